/*
 * Rebuilds one German day from a comparison's input. It walks the day's quarter-hours from its UTC
 * begin to its end, so a clock-change day has 92 or 100 of them. Each quarter sums the consumption
 * entries that start on it and is priced with the terms in force that day, using that region's
 * exchange price covering the instant. Totals, the day's cost and the dearest quarter are all
 * derived from these quarters.
 */
#include "market/dynamic_day.h"

#include <algorithm>
#include <cmath>

#include "billing/cents.h"
#include "loadcurve/day_curve.h"
#include "record/number_text.h"

namespace {

// The price of `region` whose interval covers `instant`; the prices are
// sorted by start, and none is longer than an hour.
const ExchangePrice* PriceAt(const std::vector<ExchangePrice>& prices, PriceRegion region,
                             UtcMinutes instant) {
  // upper_bound finds the first price starting after the instant; the loop then walks back over
  // prices that started at or before it. Because no price lasts more than an hour, the walk stops
  // at the first price that started 60 or more minutes earlier. Example: for 10:15, a price
  // starting 9:15 ends the walk, while a 60-minute price of the region starting 10:00 matches.
  auto it =
      std::upper_bound(prices.begin(), prices.end(), instant,
                       [](UtcMinutes t, const ExchangePrice& price) { return t < price.start; });
  while (it != prices.begin()) {
    --it;
    if (it->start + 60 <= instant) break;
    if (it->region == region && instant < it->start + it->minutes) return &*it;
  }
  return nullptr;
}

}  // namespace

DynamicDay DynamicDayOf(const ComparisonInput& input, DayNumber day) {
  DynamicDay result;
  result.day = day;
  const UtcMinutes begin = GermanDayBeginUtc(day);
  const UtcMinutes end = GermanDayEndUtc(day);
  const DynamicTariffRow* terms = DynamicTariffOn(input.terms, day);
  // One iterator serves the whole day and only moves forward, so the input must be sorted by
  // start. Several entries with the same start are summed, and an entry inside a quarter but not
  // on its start is passed over.
  auto consumption =
      std::lower_bound(input.consumption.begin(), input.consumption.end(), begin,
                       [](const QuarterHourKwh& q, UtcMinutes t) { return q.start < t; });
  for (UtcMinutes quarter = begin; quarter < end; quarter += 15) {
    DynamicDayQuarter q;
    q.start = quarter;
    for (; consumption != input.consumption.end() && consumption->start < quarter + 15;
         ++consumption)
      if (consumption->start == quarter) q.kwh += consumption->kwh;
    // Without terms for the day, or without a covering price, the quarter keeps no price.
    if (terms != nullptr) {
      if (const ExchangePrice* price = PriceAt(input.prices, terms->region, quarter))
        q.priceCents = DynamicPrice(*terms, price->euroPerMwh);
    }
    result.quarters.push_back(q);
  }
  return result;
}

double DynamicDayKwh(const DynamicDay& day) {
  double kwh = 0;
  for (const DynamicDayQuarter& q : day.quarters) kwh += q.kwh;
  return kwh;
}

long long DynamicDayCents(const DynamicDay& day) {
  // Quarters without a price add nothing; the unrounded sum is rounded to the cent only once.
  double cents = 0;
  for (const DynamicDayQuarter& q : day.quarters)
    if (q.priceCents) cents += q.kwh * *q.priceCents;
  return RoundCents(cents);
}

std::optional<int> DearestQuarter(const DynamicDay& day) {
  std::optional<int> dearest;
  for (std::size_t i = 0; i < day.quarters.size(); ++i) {
    const std::optional<double>& p = day.quarters[i].priceCents;
    // The strict > keeps the first of equal prices.
    if (p && (!dearest || *p > *day.quarters[static_cast<std::size_t>(*dearest)].priceCents))
      dearest = static_cast<int>(i);
  }
  return dearest;
}

std::string DynamicDaySummary(const DynamicDay& day) {
  std::string text = GermanDate(day.day) + ": " + FormatFixed(DynamicDayKwh(day), 3) + " kWh";
  const std::optional<int> dearest = DearestQuarter(day);
  if (!dearest) return text + ", keine B\xC3\xB6rsenpreise";
  return text + ", dynamisch " + EuroText(DynamicDayCents(day)) +
         " \xE2\x82\xAC, teuerste Viertelstunde " + QuarterStartText(day.day, *dearest) + " mit " +
         FormatFixed(*day.quarters[static_cast<std::size_t>(*dearest)].priceCents, 2) + " ct/kWh";
}
