#pragma once

// "Boersenpreise.csv": the exchange prices the household imported, beside
// the Zählerbuch in the data folder, in the form a spreadsheet opens as it
// is: UTF-8 with a BOM, ';', CR LF, a decimal comma, one price a line under
// kExchangePriceHeader, sorted by UTC start (Deutschland/Luxemburg before
// Österreich at the same start):
//
//   27.10.2024 02:00;MESZ;60;DE-LU;83,49
//
// `Beginn` is German local time, `Zeit` the zone of that start, so that the
// October hour shown twice is two different lines. A line that gives no
// price is named with its number, never used, and kept as it was after the
// sorted rows when the file is written again.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "market/exchange_price.h"
#include "record/data_folders.h"

inline constexpr std::string_view kExchangePriceFile = "Boersenpreise.csv";
inline constexpr std::string_view kExchangePriceHeader = "Beginn;Zeit;Minuten;Gebiet;Euro pro MWh";

struct ExchangePriceFile {
  std::vector<ExchangePrice> prices;  // sorted by start, then region; none overlapping
  std::vector<DamagedPriceLine> damaged;
  bool operator==(const ExchangePriceFile&) const = default;
};

ExchangePriceFile DecodeExchangePriceFile(std::string_view bytes);
std::string EncodeExchangePriceFile(const ExchangePriceFile& file);

// An import taken into the stored prices: a price replaces the stored one
// of the same start, region and length, a quarter-hour price replaces the
// hour it lies in; an hour never replaces the quarter-hours stored in it.
// Returns how many prices are new or changed (0: the file stays as it is).
int MergePrices(ExchangePriceFile& file, const std::vector<ExchangePrice>& imported);

// The prices of one region whose interval meets [from, to).
std::vector<ExchangePrice> PricesOf(const ExchangePriceFile& file, PriceRegion region,
                                    UtcMinutes from, UtcMinutes to);

// "Boersenpreise.csv: Zeile 3 wird nicht verwendet: ..." for each damaged
// line; empty when there is none.
std::string DamagedPriceMessage(const std::vector<DamagedPriceLine>& damaged);

std::filesystem::path ExchangePriceFilePath(DataFolder folder);

struct ExchangePriceFileRead {
  ExchangePriceFile file;
  bool readable = true;
  std::string message;  // German: why it cannot be read, or its damaged lines
};
// A missing file holds no price and is not made.
ExchangePriceFileRead ReadExchangePriceFile(const std::filesystem::path& path);
// The one way the file is written: replaced safely, false when it could not be.
bool WriteExchangePriceFile(const std::filesystem::path& path, const ExchangePriceFile& file);
