#pragma once

// A day-ahead exchange price: the price of one delivery interval (an hour,
// or a quarter-hour since the market priced quarter-hours) in one bidding
// zone, keyed by the interval's UTC start as every interval value is.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loadcurve/local_time.h"
#include "readings/damaged_line.h"

// The bidding zones a household in Germany or Austria buys in.
enum class PriceRegion { DeLu, At };

struct ExchangePrice {
  UtcMinutes start = 0;
  int minutes = 60;  // 60 or 15
  PriceRegion region = PriceRegion::DeLu;
  double euroPerMwh = 0;  // may be negative
  bool operator==(const ExchangePrice&) const = default;
};

// "DE-LU", "AT": the code the household's files keep.
std::string_view RegionCode(PriceRegion region);
// "Deutschland/Luxemburg", "Österreich": the name a message and a line show.
std::string_view RegionName(PriceRegion region);
// The code read back; nullopt for any other text.
std::optional<PriceRegion> RegionOfCode(std::string_view code);

// A line of a price file that gives no price.
using DamagedPriceLine = DamagedLine;

// "104,96", "-5,01", "1.234,56", "0.10": a price in €/MWh, or nullopt for a
// text that is none. Of '.' and ',' both present, the later is the decimal
// separator; one of them alone, once, is.
std::optional<double> ParsePriceText(std::string_view text);

// A stretch of time without a price.
struct PriceGap {
  UtcMinutes from = 0;
  UtcMinutes to = 0;  // exclusive
  bool operator==(const PriceGap&) const = default;
};

// "vom 27.10.2024 02:00 bis 27.10.2024 03:00" in German local time, the
// zone named where the wall clock shows the hour twice.
std::string GapText(const PriceGap& gap);

// Before this instant (01.10.2025 00:00 German time) the day-ahead market
// priced whole hours only.
UtcMinutes QuarterHourPricesBegin();

// The prices of one region sorted by start, and the stretches between its
// first and last price that none of them covers.
std::vector<PriceGap> PriceGaps(const std::vector<ExchangePrice>& prices, PriceRegion region);
