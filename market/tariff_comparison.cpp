/*
 * Compares a dynamic tariff with fixed tariffs over the days from..to. CompareTariffs checks the
 * inputs, then walks every UTC quarter-hour of the period. It matches consumption by start, looks
 * up the exchange price of the dynamic terms' region, and accumulates monthly and total sums,
 * per-day kWh and cost intervals. Each month then gets its dynamic cost, energy plus the monthly
 * base fee by days, and its fixed cost, work and NT prices plus base fee per tariff period.
 * Totals, whole-percent shares of the consumption bases and the ten costliest intervals complete
 * the result.
 */
#include "market/tariff_comparison.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "billing/cents.h"

namespace {

// Beyond this no household's kWh go; a figure above it is a fault upstream.
constexpr double kKwhLimit = 1e9;

// A yearly amount for the days from..to, each day at year / 365, or / 366
// in a leap year: year × (366 a + 365 b) / (365 × 366) for a days of common
// and b days of leap years, rounded once, as the bill by days counts it.
long long ByDays(long long yearlyCents, DayNumber from, DayNumber to) {
  // Example: 12000 cents a year over 31 days of a common year gives 12000 × 366 × 31 / (365 × 366)
  // ≈ 1019.18, rounded once.
  long long common = 0;
  long long leap = 0;
  // Walks year by year; `yearEnd` is the year's last day or `to`, whichever comes first, so a
  // period spanning New Year counts both years' days.
  for (DayNumber day = from; day <= to;) {
    const int year = DateOf(day).year;
    const DayNumber yearEnd = std::min(DayOf(year + 1, 1, 1) - 1, to);
    (IsLeapYear(year) ? leap : common) += yearEnd - day + 1;
    day = yearEnd + 1;
  }
  return RoundQuotient(yearlyCents * (366 * common + 365 * leap), 365LL * 366);
}

struct Span {
  DayNumber from = 0;
  DayNumber to = 0;
};

// The days of a row on dates within from..to: from its date (or from) to
// the day before the next row's (or to).
template <typename Row>
std::vector<std::pair<Span, const Row*>> Periods(const std::vector<Row>& rows, DayNumber from,
                                                 DayNumber to) {
  // `rows` must be sorted by validFrom. Example: rows valid from 1 Jan and 1 Mar over 15 Feb–15
  // Mar give 15 Feb to the last day of February and 1–15 Mar. The pairs point into `rows`.
  std::vector<std::pair<Span, const Row*>> periods;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const DayNumber begin = std::max(rows[i].validFrom, from);
    const DayNumber end = i + 1 < rows.size() ? std::min(rows[i + 1].validFrom - 1, to) : to;
    if (begin <= end) periods.push_back({{begin, end}, &rows[i]});
  }
  return periods;
}

std::string NoTermsMessage(const std::vector<DynamicTariffRow>& terms, DayNumber day) {
  if (terms.empty())
    return "Es ist kein dynamischer Tarif eingetragen: bitte geben Sie seine Aufschl\xC3\xA4ge "
           "ein.";
  return "F\xC3\xBCr den " + GermanDate(day) +
         " gibt es keinen dynamischen Tarif: der erste gilt ab " +
         GermanDate(terms.front().validFrom) + ".";
}

// Checks in order: no tariff at all, no tariff on `from`, then a period whose price is not finite
// and positive; the row dated kSettingsTariffFrom gets its own text. An empty result means no
// problem.
std::string FixedTariffProblem(const std::vector<TariffRow>& rows, DayNumber from, DayNumber to) {
  if (rows.empty())
    return "Es ist kein Tarif eingetragen: bitte legen Sie unter \xE2\x80\x9ETarife...\xE2\x80\x9C "
           "einen an.";
  if (TariffOn(rows, from) == nullptr)
    return "F\xC3\xBCr den " + GermanDate(from) + " gibt es keinen Tarif: der erste gilt ab " +
           GermanDate(rows.front().validFrom) + ".";
  for (const auto& [span, row] : Periods(rows, from, to)) {
    if (!(std::isfinite(row->price) && row->price > 0)) {
      if (row->validFrom == kSettingsTariffFrom)
        return "Es ist kein Strompreis eingetragen: bitte geben Sie einen Preis pro kWh oder "
               "unter \xE2\x80\x9ETarife...\xE2\x80\x9C einen Tarif ein.";
      return TariffName(*row) + " hat keinen Arbeitspreis.";
    }
  }
  return {};
}

// The prices of each region by start, found by the instant they cover.
class PriceIndex {
 public:
  // Holds pointers into `prices`, so the index must not outlive that vector; each region's list is
  // sorted by start, stably.
  explicit PriceIndex(const std::vector<ExchangePrice>& prices) {
    for (const ExchangePrice& price : prices) m_byRegion[price.region].push_back(&price);
    for (auto& [region, list] : m_byRegion)
      std::stable_sort(
          list.begin(), list.end(),
          [](const ExchangePrice* a, const ExchangePrice* b) { return a->start < b->start; });
  }
  // Asked in the order of time, the next answer lies at or just after the
  // last one: looked for there first.
  const ExchangePrice* At(PriceRegion region, UtcMinutes instant) {
    const auto it = m_byRegion.find(region);
    if (it == m_byRegion.end()) return nullptr;
    const std::vector<const ExchangePrice*>& list = it->second;
    std::size_t& hint = m_hint[region];
    // Tries the hinted entry and the one after it. Example: hourly prices at 10:00 and 11:00 with
    // hint 0, asked for 11:15, find the 11:00 price at i = 1 without a search.
    for (std::size_t i = hint; i < list.size() && i < hint + 2; ++i) {
      if (list[i]->start <= instant && instant < list[i]->start + list[i]->minutes) {
        hint = i;
        return list[i];
      }
    }
    auto after =
        std::upper_bound(list.begin(), list.end(), instant,
                         [](UtcMinutes t, const ExchangePrice* price) { return t < price->start; });
    // No price of the region starts at or before the instant.
    if (after == list.begin()) return nullptr;
    const ExchangePrice* price = *(after - 1);
    // The last price starting before the instant has already ended, so the instant lies in a gap.
    if (!(instant < price->start + price->minutes)) return nullptr;
    hint = static_cast<std::size_t>(after - 1 - list.begin());
    return price;
  }

 private:
  std::map<PriceRegion, std::vector<const ExchangePrice*>> m_byRegion;
  std::map<PriceRegion, std::size_t> m_hint;
};

// e is kWh, s the exchange price in €/MWh, and p the dynamic price whose product with kWh is
// counted as cents.
struct Sums {
  double kwh = 0;
  double energyCents = 0;    // Σ E·p
  double kwhTimesPrice = 0;  // Σ E·s, kWh·€/MWh
  double prices = 0;         // Σ s over quarter-hours
  long long quarters = 0;
  void Add(double e, double s, double p) {
    kwh += e;
    energyCents += e * p;
    kwhTimesPrice += e * s;
    prices += s;
    ++quarters;
  }
  // €/MWh = 0.1 ct/kWh.
  double PlainMeanCents() const {
    // Example: a mean of 50 €/MWh gives 5 ct/kWh; no quarters give 0.
    return quarters ? prices / static_cast<double>(quarters) / 10 : 0;
  }
  // Weighted by kWh; a month with zero kWh gives 0.
  double WeightedMeanCents() const { return kwh != 0 ? kwhTimesPrice / kwh / 10 : 0; }
};

// Bases with positive kWh are listed in enum order. Each percent is floored, and the missing
// points go to the largest fractional parts, with ties to the earlier basis. Example: three equal
// bases give 33.33 each, so 33, 33, 33, and the first gets the 100th point.
void ShareBases(TariffComparison& result, const double (&kwh)[3]) {
  double total = 0;
  for (double k : kwh) total += std::max(k, 0.0);
  for (int b = 0; b < 3; ++b) {
    if (kwh[b] > 0) result.bases.push_back({static_cast<ConsumptionBasis>(b), kwh[b], 0});
  }
  if (result.bases.empty() || !(total > 0)) return;
  int given = 0;
  std::vector<std::pair<double, std::size_t>> remainders;
  for (std::size_t i = 0; i < result.bases.size(); ++i) {
    const double exact = 100 * result.bases[i].kwh / total;
    result.bases[i].percent = static_cast<int>(std::floor(exact));
    given += result.bases[i].percent;
    remainders.push_back({exact - std::floor(exact), i});
  }
  std::stable_sort(remainders.begin(), remainders.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t k = 0; given < 100 && k < remainders.size(); ++k, ++given)
    ++result.bases[remainders[k].second].percent;
}

}  // namespace

TariffComparisonOutcome CompareTariffs(const ComparisonInput& input) {
  TariffComparisonOutcome outcome;
  if (input.to < input.from) {
    outcome.message = "Der Zeitraum endet vor seinem Beginn.";
    return outcome;
  }
  if (DynamicTariffOn(input.terms, input.from) == nullptr) {
    outcome.message = NoTermsMessage(input.terms, input.from);
    return outcome;
  }
  outcome.message = FixedTariffProblem(input.fixedTariffs, input.from, input.to);
  if (!outcome.message.empty()) return outcome;

  // Spans the German days of from..to in UTC, so each day contributes 92, 96 or 100 quarters.
  const UtcMinutes begin = GermanDayBeginUtc(input.from);
  const UtcMinutes end = GermanDayEndUtc(input.to);
  const std::size_t dayCount = static_cast<std::size_t>(input.to - input.from + 1);
  std::vector<double> dayKwh(dayCount, 0.0);
  double basisKwh[3] = {0, 0, 0};
  bool anyConsumption = false;

  TariffComparison result;
  result.from = input.from;
  result.to = input.to;
  result.profile = input.profile;
  std::map<std::pair<int, int>, Sums> monthSums;
  Sums total;
  std::vector<CostlyInterval> intervals;
  PriceIndex index(input.prices);

  // `input.consumption` must be sorted by start; the cursor only moves forward from the first
  // entry at or after `begin`.
  auto consumption =
      std::lower_bound(input.consumption.begin(), input.consumption.end(), begin,
                       [](const QuarterHourKwh& q, UtcMinutes t) { return q.start < t; });
  const ExchangePrice* lastPrice = nullptr;
  DayNumber day = input.from;
  UtcMinutes dayEnd = GermanDayEndUtc(day);
  const DynamicTariffRow* terms = DynamicTariffOn(input.terms, day);
  const auto monthOf = [&monthSums](DayNumber d) {
    const CivilDate date = DateOf(d);
    return &monthSums[{date.year, date.month}];
  };
  Sums* month = monthOf(day);
  for (UtcMinutes quarter = begin; quarter < end; quarter += 15) {
    // A new German day starts when the quarter reaches the current day's UTC end; its terms and
    // month are fetched again.
    if (quarter >= dayEnd) {
      ++day;
      dayEnd = GermanDayEndUtc(day);
      terms = DynamicTariffOn(input.terms, day);
      month = monthOf(day);
    }
    double e = 0;
    // Consumes every entry starting before this quarter's end; only entries starting exactly on
    // the quarter count, so off-grid entries are passed over, and entries sharing a start add up.
    while (consumption != input.consumption.end() && consumption->start < quarter + 15) {
      if (consumption->start == quarter) {
        e += consumption->kwh;
        basisKwh[static_cast<int>(consumption->basis)] += consumption->kwh;
        anyConsumption = true;
      }
      ++consumption;
    }
    // The negated comparison also catches NaN.
    if (!(std::fabs(e) <= kKwhLimit)) {
      outcome.message = "Der Verbrauch am " + GermanDate(day) +
                        " ist f\xC3\xBCr einen Haushalt zu "
                        "gro\xC3\x9F.";
      return outcome;
    }
    const ExchangePrice* price = index.At(terms->region, quarter);
    if (price == nullptr) {
      outcome.message = "F\xC3\xBCr die Viertelstunde ab " + GermanStamp(quarter) + " " +
                        GermanZoneName(quarter) + " fehlt der B\xC3\xB6rsenpreis (" +
                        std::string(RegionName(terms->region)) +
                        "): bitte importieren Sie die Preise des ganzen Zeitraums.";
      return outcome;
    }
    const double p = DynamicPrice(*terms, price->euroPerMwh);
    month->Add(e, price->euroPerMwh, p);
    total.Add(e, price->euroPerMwh, p);
    dayKwh[static_cast<std::size_t>(day - input.from)] += e;
    // An interval is the price's: a quarter-hour, or its hour.
    if (price != lastPrice || intervals.empty()) {
      (price->minutes == 60 ? result.hourPrices : result.quarterPrices) += 1;
      intervals.push_back({std::max(price->start, quarter), price->minutes == 60 ? 60 : 15,
                           price->euroPerMwh, p, 0, 0});
      lastPrice = price;
    }
    intervals.back().kwh += e;
    intervals.back().costCents += e * p;
  }
  if (!anyConsumption) {
    outcome.message = "F\xC3\xBCr den Zeitraum vom " + GermanDate(input.from) + " bis " +
                      GermanDate(input.to) + " gibt es keinen Verbrauch.";
    return outcome;
  }

  const auto termsPeriods = Periods(input.terms, input.from, input.to);
  const auto tariffPeriods = Periods(input.fixedTariffs, input.from, input.to);
  // The map is ordered by (year, month), so months come out in date order.
  for (const auto& [key, sums] : monthSums) {
    MonthComparison month;
    month.year = key.first;
    month.month = key.second;
    month.kwh = sums.kwh;
    month.plainMeanCents = sums.PlainMeanCents();
    month.weightedMeanCents = sums.WeightedMeanCents();
    const DayNumber first = std::max(MonthBegin(month.year, month.month), input.from);
    // MonthEnd less one is taken as the month's last day, clipped to the period.
    const DayNumber last = std::min(MonthEnd(month.year, month.month) - 1, input.to);
    // Energy cost is rounded once per month; each dynamic terms period inside the month then adds
    // its monthly base fee × 12 as a yearly amount by days.
    month.dynamicCents = RoundCents(sums.energyCents);
    for (const auto& [span, row] : termsPeriods) {
      const DayNumber a = std::max(span.from, first);
      const DayNumber b = std::min(span.to, last);
      if (a <= b && row->baseFeeMonth)
        month.dynamicCents += ByDays(CentsOf(*row->baseFeeMonth) * 12, a, b);
    }
    for (const auto& [span, row] : tariffPeriods) {
      const DayNumber a = std::max(span.from, first);
      const DayNumber b = std::min(span.to, last);
      if (a > b) continue;
      double kwh = 0;
      // Fixed kWh come from the per-day totals, so a tariff change within a month splits its kWh
      // at the change's day.
      for (DayNumber d = a; d <= b; ++d) kwh += dayKwh[static_cast<std::size_t>(d - input.from)];
      double low = 0;
      // NT kWh count only when the tariff has an NT price; the work price applies to the rest.
      if (row->priceNt) {
        for (const DayKwh& day : input.lowTariffDays) {
          if (day.day >= a && day.day <= b) low += day.lowKwh;
        }
      }
      // Whole ten-thousandths keep a price of 0.145 €/kWh exact.
      month.fixedCents +=
          RoundCents((kwh - low) * static_cast<double>(TenThousandthsOf(row->price)) / 100);
      if (low != 0)
        month.fixedCents +=
            RoundCents(low * static_cast<double>(TenThousandthsOf(*row->priceNt)) / 100);
      month.fixedCents += ByDays(YearlyBaseFeeCents(*row), a, b);
    }
    // Adds each month's kWh rounded to hundredths, so the total matches the sum of the shown
    // months.
    result.kwhHundredths += std::llround(month.kwh * 100);
    result.dynamicCents += month.dynamicCents;
    result.fixedCents += month.fixedCents;
    result.months.push_back(month);
  }
  result.plainMeanCents = total.PlainMeanCents();
  result.weightedMeanCents = total.WeightedMeanCents();
  ShareBases(result, basisKwh);

  // Only the first ten positions are sorted: highest cost first, and equal costs by earlier start.
  const std::size_t shown = std::min<std::size_t>(10, intervals.size());
  std::partial_sort(intervals.begin(), intervals.begin() + static_cast<std::ptrdiff_t>(shown),
                    intervals.end(), [](const CostlyInterval& a, const CostlyInterval& b) {
                      if (a.costCents != b.costCents) return a.costCents > b.costCents;
                      return a.start < b.start;
                    });
  result.costliest.assign(intervals.begin(),
                          intervals.begin() + static_cast<std::ptrdiff_t>(shown));
  outcome.comparison = std::move(result);
  outcome.message.clear();
  return outcome;
}
