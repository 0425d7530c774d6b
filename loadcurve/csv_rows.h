#pragma once

// A Lastgang saved as CSV, turned into rows of cell texts (UTF-8), the same
// rows a spreadsheet's sheet gives, so that one layout recognition serves
// both. Portals save in UTF-8 with or without its mark, in Windows-1252 or
// ISO-8859-1, and one of them in UTF-16LE without a mark; the separator is
// the one that cuts the header line into its columns.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

using CellRow = std::vector<std::string>;

enum class CsvEncoding {
  Utf8,
  Windows1252,
  Utf16,
};

struct CellRows {
  std::vector<CellRow> rows;
  // The line of the file each row begins on (1 for the first), beside rows.
  std::vector<int> lines;
  char separator = ';';
  CsvEncoding encoding = CsvEncoding::Utf8;
};

// Whether a row of cells is a header the caller knows.
using HeaderTest = std::function<bool(const CellRow&)>;

// The text of the bytes in UTF-8. A text whose first bytes have every second
// byte zero is UTF-16LE even without its mark (`56 00 65 00` for "Ve").
// A view of the bytes where they are UTF-8 already, else of `storage`.
std::string_view DecodeLastgangBytes(std::string_view bytes, CsvEncoding& encoding,
                                     std::string& storage);

// ';', '\t' or ',': a first line "sep=X" names it; otherwise the first of
// the leading lines that `isHeader` accepts when cut by a candidate decides;
// failing that, the candidate that cuts one of the leading lines into the
// most cells (';' before '\t' before ',' on a tie, since ',' is the decimal
// comma of most portals).
char LastgangSeparator(std::string_view text, const HeaderTest& isHeader);

// Every record of the file with at least one character, cut into cells; the
// "sep=" line is left out. Work and memory grow with the file's size only.
CellRows ReadCsvRows(std::string_view bytes, const HeaderTest& isHeader);

// The records of a decoded text as ReadCsvRows gives them, each handed to
// `record` with the line it begins on. The cells are views valid during the
// call only: a cell that had to be unquoted lives no longer than its record.
using CsvRecordVisit = std::function<void(const std::vector<std::string_view>& cells, int line)>;
void VisitCsvRows(std::string_view text, char separator, const CsvRecordVisit& record);
