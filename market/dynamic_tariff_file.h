#pragma once

// "DynamischerTarif.csv": the household's dynamic tariff on dates, beside
// "Tarife.csv" and written as it is (UTF-8 with a BOM, ';', CR LF, a decimal
// comma, dates TT.MM.JJJJ, rows sorted by date under kDynamicTariffHeader)
// and read with the same spreadsheet's liberties. A line that gives no row
// is reported with its number, never used, and kept as it was after the
// sorted rows when the file is written again.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "market/dynamic_tariff_row.h"
#include "readings/damaged_line.h"
#include "record/data_folders.h"

inline constexpr std::string_view kDynamicTariffFile = "DynamischerTarif.csv";
inline constexpr std::string_view kDynamicTariffHeader =
    "G\xC3\xBCltig ab;Gebiet;Aufschlag netto;Faktor;Mehrwertsteuer;Grundpreis pro Monat;"
    "Obergrenze;Untergrenze";

using DamagedDynamicTariffLine = DamagedLine;

struct DynamicTariffFile {
  std::vector<DynamicTariffRow> rows;  // sorted by date, one a date
  std::vector<DamagedDynamicTariffLine> damaged;
  bool operator==(const DynamicTariffFile&) const = default;
};

DynamicTariffFile DecodeDynamicTariffFile(std::string_view bytes);
std::string EncodeDynamicTariffFile(const DynamicTariffFile& file);

// "DynamischerTarif.csv: Zeile 3 wird nicht verwendet: ..." for each damaged
// line; empty when there is none.
std::string DamagedDynamicTariffMessage(const std::vector<DamagedDynamicTariffLine>& damaged);

std::filesystem::path DynamicTariffFilePath(DataFolder folder);

struct DynamicTariffFileRead {
  DynamicTariffFile file;
  bool readable = true;
  std::string message;
};
// A missing file holds no row and is not made.
DynamicTariffFileRead ReadDynamicTariffFile(const std::filesystem::path& path);
// The one way the file is written: replaced safely, false when it could not be.
bool WriteDynamicTariffFile(const std::filesystem::path& path, const DynamicTariffFile& file);
