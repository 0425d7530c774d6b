#pragma once

// "Tarife.csv": the household's tariffs on dates, beside the Zählerbuch in
// the data folder, in the form a spreadsheet opens as it is: UTF-8 with a
// BOM, ';' between fields, CR LF, a decimal comma, dates TT.MM.JJJJ, rows
// sorted by date under the header kTariffHeader.
//
// Read with a spreadsheet's liberties (no BOM, Windows-1252, LF, quoted
// fields, a decimal point, TT.MM.JJ): a line that still gives no tariff is
// reported with its number, never used, and kept as it was after the sorted
// rows when the file is written again.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "billing/tariffs/tariff_row.h"
#include "readings/damaged_line.h"
#include "record/data_folders.h"
#include "record/guarded_file.h"

inline constexpr std::string_view kTariffFile = "Tarife.csv";
inline constexpr std::string_view kTariffHeader =
    "Gültig ab;Arbeitspreis;Arbeitspreis NT;Grundpreis pro Monat;Grundpreis pro Jahr;"
    "Einspeisevergütung;Gutschrift pro Jahr";

using DamagedTariffLine = DamagedLine;

struct TariffFile {
  std::vector<TariffRow> rows;  // sorted by date, one a date
  std::vector<DamagedTariffLine> damaged;
  bool operator==(const TariffFile&) const = default;
};

TariffFile DecodeTariffFile(std::string_view bytes);

// The spreadsheet's liberties, for every household file of rows on dates:
// the text as UTF-8 (without its BOM; Windows-1252 converted), the fields
// of a line (';' between, a field in double quotes may hold ';' and doubled
// quotes; nullopt for a quote never closed or text after a closing one),
// and a date written 1.1.2025, 01.01.25 or 2025-01-01 as TT.MM.JJJJ
// (nullopt for a text of another shape).
std::string SpreadsheetText(std::string_view bytes);
std::optional<std::vector<std::string>> SplitSpreadsheetFields(std::string_view line);
std::optional<std::string> SpreadsheetDateText(std::string_view text);
std::string EncodeTariffFile(const TariffFile& file);

// "Tarife.csv: Zeile 3 wird nicht verwendet: ..." with one line for each
// damaged line; empty when there is none.
std::string DamagedTariffMessage(const std::vector<DamagedTariffLine>& damaged);

std::filesystem::path TariffFilePath(DataFolder folder);

struct TariffFileRead {
  TariffFile file;
  bool readable = true;  // false: the file is there but cannot be read
  std::string message;   // German: why it cannot be read, or its damaged lines
  FileBytes bytes;       // as read: what a write over it expects to find
};
// A missing file holds no tariff and is not made.
TariffFileRead ReadTariffFile(const std::filesystem::path& path);
// Replaces the file safely; false when it could not be written.
bool WriteTariffFile(const std::filesystem::path& path, const TariffFile& file);
// The same, only while the file still holds `expected` (the bytes a window
// read; nullopt: it had no file); otherwise nothing is written and `now`
// holds the file as it stands (see record/guarded_file.h).
GuardedWrite UpdateTariffFile(const std::filesystem::path& path, const FileBytes& expected,
                              const TariffFile& file);
