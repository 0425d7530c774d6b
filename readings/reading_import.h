#pragma once

// "Importieren...": readings from a CSV file as spreadsheets and meter apps
// write it (see reading_table.h for the forms it reads), checked against the
// Zählerbuch before anything is added.
//
// A file without a meter column gives each row the meter in service on its
// date. A reading below the one before it in its series is no reading: it
// is proposed as the place of a Zählerwechsel, and once the household
// answers the proposal (the old meter's last reading, the new meter's
// number) the exchange is read with it. A row that would contradict the
// Zählerbuch or another row is refused with its line and reason. A reading
// the Zählerbuch holds already is recognised but not added again, so that
// importing the same file twice adds nothing.
//
// The command line reads a readings file through the same function with an
// empty book.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readings/reading.h"

struct ImportedReading {
  int line = 0;
  Reading reading;
  bool present = false;  // the Zählerbuch holds it already
};

struct RefusedLine {
  int line = 0;
  std::string text;    // the row as it stands in the file
  std::string reason;  // German
};

// The row at `line` falls below the previous reading of its register's
// meter: the old meter left and a new one came on `day`, or so it seems.
struct ProposedExchange {
  int line = 0;
  Register reg = Register::Bezug;
  std::string oldMeter;  // the meter in service before
  DayNumber previousDay = 0;
  MilliKwh previous = 0;  // the old meter's reading before
  DayNumber day = 0;
  MilliKwh firstNew = 0;  // the row's value: the new meter's first reading
};

// The household's answer to a proposal: the exchange happened, with these.
// On a day before the row's, the old meter's Ausbau and the new meter's
// Einbau (firstNew) stand on that day and the row is the new meter's next
// reading, so that the kWh the new meter counted up to the row are not
// lost; on the row's day (or without a day) the row itself is the Einbau.
// An answer whose day is not after the reading before the row and not
// up to the row's day answers nothing.
struct ExchangeAnswer {
  int line = 0;
  Register reg = Register::Bezug;
  MilliKwh oldLast = 0;  // the old meter's Ausbau reading on the day
  std::string newMeter;
  DayNumber day = 0;      // the day of the exchange; 0: the row's
  MilliKwh firstNew = 0;  // the new meter's Einbau reading, on a day before the row's
};

struct ImportOptions {
  std::optional<char> decimal;  // the user's choice when the file leaves it open
  std::vector<ExchangeAnswer> answers;
};

struct ImportResult {
  // Not empty: the file holds no table of readings at all (German).
  std::string message;
  char separator = ';';
  char decimal = ',';
  bool decimalOpen = false;  // the preview should ask; `decimal` was assumed
  // The first reading that reads differently under ',' and '.', as the file
  // has it, and its line (see ReadingTable).
  std::string ambiguousValue;
  int ambiguousLine = 0;
  std::vector<ImportedReading> readings;  // recognised, in the order of ReadingBefore
  std::vector<RefusedLine> refused;       // by line
  std::vector<ProposedExchange> exchanges;
  // The readings that importing adds.
  std::size_t NewCount() const;
};

// `book` in the order of ReadingBefore.
ImportResult ParseImport(std::string_view bytes, const std::vector<Reading>& book,
                         const ImportOptions& options);

// The book with the import's new readings, sorted.
std::vector<Reading> MergeImport(const std::vector<Reading>& book, const ImportResult& result);

// "Zeile 7: „31.02.2026“ ist kein Datum." one line each.
std::string RefusedLinesText(const std::vector<RefusedLine>& refused);
