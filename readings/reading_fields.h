#pragma once

// The fields of a readings file as households' spreadsheets and meter apps
// write them: dates in German or ISO form, with or without a time; readings
// with a decimal comma or point, thousands separators and a unit; registers
// by name or by their OBIS code; and the words their header lines use.

#include <optional>
#include <string>
#include <string_view>

#include "readings/calendar.h"
#include "readings/reading.h"

// Blanks and tabs off both ends.
inline std::string_view TrimField(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "TT.MM.JJJJ", "TT.MM.JJ" (the 2000s), "JJJJ-MM-TT", day and month also
// with one digit, each optionally followed by a time ("06.01.2026 08:15",
// "2026-01-06T08:15:00Z"). nullopt for anything else, a day that does not
// exist, and a year outside the years a reading may carry.
std::optional<DayNumber> ParseReadingDate(std::string_view text);

// What a reading's text says about the file's decimal separator.
enum class DecimalHint {
  None,       // no separator at all: "45210"
  Comma,      // only a decimal comma makes sense: "45210,5", "45.210,5", "1.234.567"
  Point,      // only a decimal point: "45210.5", "45,210.5", "1,234,567"
  Ambiguous,  // a lone separator before exactly three digits: "45,210", "1.234"
  NotANumber  // no reading at all
};
DecimalHint DecimalHintOf(std::string_view text);

enum class ValueProblem {
  None,
  Empty,
  NotANumber,
  Negative,
  Grouping,  // thousands separators out of place, or against the file's decimal separator
  TooLarge,
};

struct ValueField {
  MilliKwh milli = 0;  // set when problem is None
  ValueProblem problem = ValueProblem::None;
};

// A reading's text with the file's decimal separator (',' or '.'); the
// other one may only group thousands. Blanks (also the no-break ones) between
// groups of digits and a trailing "kWh" are allowed. More than three
// decimals are rounded to the thousandth, half up.
ValueField ParseValueField(std::string_view text, char decimal);

// The reason a value field was refused, for a row of an import preview:
// "„abc“ ist kein Zählerstand".
std::string ValueProblemText(std::string_view text, ValueProblem problem);

// A register by its name as the file writes it (any case), by its OBIS code
// (1.8.0 Bezug, 1.8.1 Bezug HT, 1.8.2 Bezug NT, 2.8.0 Einspeisung, also as
// "1-0:1.8.0*255"), or "HT"/"NT". nullopt for anything else.
std::optional<Register> ParseRegisterField(std::string_view text);

// An empty field and "Ablesung" are ordinary readings; the other kinds by
// their names, in any case.
std::optional<ReadingKind> ParseKindField(std::string_view text);

// What a header cell names.
enum class ColumnRole { Unknown, Ignored, Date, Value, Meter, Register, Kind, Note };
struct HeaderCell {
  ColumnRole role = ColumnRole::Unknown;
  std::optional<Register> reg;  // a value column of one register ("1.8.1", "Zählerstand HT")
};
// Datum/Ablesedatum/Date, Zählerstand/Stand/Wert/kWh/Reading/Value,
// Zähler/Zählernummer/Meter, Zählwerk/OBIS/Register, Art, Notiz/Bemerkung/
// Kommentar/Note; a cell that names an OBIS code or a register is a value
// column of it. Consumption, costs and prices are no readings: Ignored.
HeaderCell ClassifyHeaderCell(std::string_view text);
