#pragma once

// Where a Lastgang's values stand in its rows: which column holds the time
// (one stamp, or a date and a time of day; the interval's start, its end or
// both), which the energy or the register readings of each register, the
// quality, the unit, and which columns are there but not taken. A layout
// comes from a portal's preset or from the household's own column mapping;
// the header row names it, wherever the preamble ends, and a header whose
// columns stand twice side by side is read in the block of quarter-hours.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loadcurve/csv_rows.h"
#include "loadcurve/interval.h"

enum class ColumnRole {
  Ignore,
  StartStamp,  // date and time of the interval's start
  EndStamp,    // date and time of its end
  StartDate,   // a date, with StartTime beside it
  StartTime,
  EndDate,
  EndTime,
  Energy,        // the interval's energy (or mean power: see the unit)
  Reading,       // the register at the end of every interval
  DailyReading,  // the register now and then: a check only
  Quality,
  Unit,  // "KWH", "KW", "W" per row
  Obis,  // "1-0:1.8.0" Bezug, "1-0:2.8.0" Einspeisung per row
  Zaehlpunkt,
  NotTaken,  // HT/NT, an energy community's shares: named, not read
};

enum class LoadUnit {
  Kwh,
  Kw,
  W,
  Zaehlerstand,
};

// How the quality column speaks.
enum class QualityRule {
  Codes,           // "L1", "VAL", "Wert ist gültig", "EST" ...: see QualityOfCode
  ErsatzwertFlag,  // a column "Ersatzwert": empty is measured, anything else a substitute
  AllMeasured,     // a code the portal writes on every row whatever it means
};

struct LastgangColumn {
  int index = 0;
  ColumnRole role = ColumnRole::Ignore;
  LoadRegister reg = LoadRegister::Bezug;
  std::string title;  // as the header writes it
};

struct LastgangLayout {
  std::string name;  // "E-Control (Ende der Viertelstunde)", "eigene Zuordnung (…)"
  std::vector<LastgangColumn> columns;
  LoadUnit unit = LoadUnit::Kwh;  // where no unit column says otherwise
  QualityRule quality = QualityRule::Codes;
  char decimal = 0;  // ',' or '.'; 0: as the file's values show
  bool fromMapping = false;

  const LastgangColumn* Find(ColumnRole role) const;
};

// The header cells without their spaces and the empty cells at the end,
// joined by ';': the key of a household's column mapping.
std::string HeaderLineText(const CellRow& row);

// The register a column's title speaks of: "Einspeisung", "Einspeiser",
// "2.8.0" feed-in, everything else offtake.
LoadRegister RegisterOfTitle(std::string_view title);

// "AT" or "DE" and 31 letters or digits anywhere in a text.
std::string ZaehlpunktIn(std::string_view text);

struct LastgangMapping;

// Rows searched for a header: longer preambles than this are not written.
constexpr std::size_t kLastgangHeaderSearch = 200;

struct RecognisedLayout {
  LastgangLayout layout;
  std::size_t headerRow = 0;  // its index among the rows
};

// The first row that a preset or one of the mappings knows as its header.
std::optional<RecognisedLayout> RecogniseLayout(const std::vector<CellRow>& rows,
                                                const std::vector<LastgangMapping>& mappings);

// Whether a row is a header a preset or mapping knows (to find the separator).
bool IsKnownHeader(const CellRow& row, const std::vector<LastgangMapping>& mappings);

// The row a column mapping would be made for: the last row before the first
// one with a date in a cell; nullopt when no row has a date.
std::optional<std::size_t> LikelyHeaderRow(const std::vector<CellRow>& rows);
