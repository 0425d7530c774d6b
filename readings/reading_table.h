#pragma once

// A table of readings in any of the forms households keep them: the
// Zählerbuch's own file, a spreadsheet's export, a meter app's export. The
// columns are found by their header words, and the separator is the one
// under which the header shows (guessed from the lines without one); the
// decimal separator is decided once for the whole file from its readings,
// and each row becomes its readings or the reason why it cannot.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readings/reading.h"

enum class TableMode {
  // The Zählerbuch: without a header line the program's own column order
  // holds, and a field the program has no column for makes its row
  // damaged, so that rewriting the file never drops it.
  Zaehlerbuch,
  // Any export: the header line is needed, other columns and the lines
  // above the header are left alone.
  Import,
};

struct TableOptions {
  TableMode mode = TableMode::Import;
  // The decimal separator as the user chose it; empty: decided from the file.
  std::optional<char> decimal;
};

// A row that gives no reading: a line of the file that is no header, not
// blank and (in an import) not above the header.
struct RefusedRow {
  int line = 0;        // where the row begins, 1 for the file's first line
  std::string text;    // the row as it stands (UTF-8), without its line end
  std::string reason;  // German
};

struct ReadingTable {
  char separator = ';';
  char decimal = ',';
  // No reading tells whether ',' or '.' is the decimal separator, and some
  // ("45,210") read differently under the two; `decimal` was assumed.
  bool decimalOpen = false;
  // The first reading that reads differently under the two separators, as
  // it stands in the file, and its line; empty when there is none.
  std::string ambiguousValue;
  int ambiguousLine = 0;
  bool headerFound = false;
  bool meterGiven = false;  // the file has a meter column
  // One reading per register a row holds a value for, in file order, with
  // the line of its row; in an import also the row as it stands.
  std::vector<Reading> readings;
  std::vector<int> lines;
  std::vector<std::string> texts;
  std::vector<RefusedRow> refused;  // in file order
};

ReadingTable ParseReadingTable(std::string_view bytes, const TableOptions& options);

// The program's own header line, without its line end.
inline constexpr std::string_view kZaehlerbuchHeader = "Datum;Zähler;Zählwerk;Stand;Art;Notiz";
