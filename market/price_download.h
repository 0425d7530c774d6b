#pragma once

// The market data portal's download of wholesale prices ("Großhandelspreise"),
// as a household saves it: UTF-8 with a BOM, ';', a decimal comma, '-' for
// no value, German local time without an offset. Three layouts are known:
//
//   Datum von;Datum bis;Deutschland/Luxemburg [€/MWh] Originalauflösungen;…
//   Datum;Anfang;Ende;Deutschland/Luxemburg [€/MWh] Originalauflösungen
//   Start date;End date;Germany/Luxembourg [€/MWh] Original resolutions
//
// Rows are hours, or quarter-hours since the market priced them; one column
// per bidding zone. Wall times are resolved in file order: the October hour
// that the clock shows twice is summer time on its first pass. Only a row's
// start counts, so the March row whose end lies a day before its start is
// read like any other.
//
// A quarter-hour download of a time before quarter-hour prices existed
// writes the hour's price in its first quarter and '-' in the other three:
// such an hour is read as one hourly price, so that the hourly and the
// quarter-hour download of one period give the same prices.

#include <string>
#include <string_view>
#include <vector>

#include "market/exchange_price.h"

enum class PriceLayout { Current, Older, English };

struct PriceDownload {
  // Empty when the file is not a price download or lacks the region's
  // column; `message` says then what the file is.
  std::string message;
  PriceLayout layout = PriceLayout::Current;
  PriceRegion region = PriceRegion::DeLu;
  std::vector<ExchangePrice> prices;  // sorted by start
  std::vector<PriceGap> missing;      // rows with '-' or no value, joined
  std::vector<DamagedPriceLine> damaged;
};

PriceDownload ReadPriceDownload(std::string_view bytes, PriceRegion region);

// "27.10.2024 02:00 fehlt: ..." lines for the damaged rows and the rows
// without a price; empty when there are none.
std::string PriceDownloadNotes(const PriceDownload& download);
