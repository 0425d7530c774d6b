/*
 * Computes the year-end forecast in three steps. KnownRows lays the twelve billing positions over
 * calendar months and takes the figures from the open year, or from the next year's file for
 * months past December. ChooseWeights takes the seasonal shape from a previous year that passes
 * its checks, or else from the load profile, and records why a given previous year was refused.
 * ForecastBill then scales that shape to the kWh already known and prices each estimated month at
 * the tariff in force. It rounds every row to hundredths before summing, so the totals are sums of
 * the shown figures.
 */
#include "billing/forecast/year_forecast.h"

#include <algorithm>
#include <cmath>

#include "readings/load_profile.h"

namespace {

// The calendar the profile knows.
int ProfileYear(int year) {
  // Every year number is clamped to 1 through 9998 before the profile is asked for it.
  return std::clamp(year, 1, 9998);
}

// Whole euros, rounded up, of a sum of cents shared among count advances.
long long CeilDivide(long long cents, long long parts) {
  // Rounds up only on a positive remainder. For example, 116634 cents over 1200 is 97 with 234
  // left, which gives 98 €.
  const long long quotient = cents / parts;
  return quotient + ((cents % parts) > 0 ? 1 : 0);
}

struct Row {
  int month;
  bool inNextYear;
  MonthSource source;
  double kwh;
  double euro;
};

// Each position of the billing year with the figures a file gives it.
std::array<Row, 12> KnownRows(const ForecastInput& input) {
  std::array<Row, 12> rows{};
  for (int position = 0; position < 12; ++position) {
    Row& row = rows[position];
    row.month = BillingMonth(input.firstMonth, position);
    row.inNextYear = InNextYear(input.firstMonth, position);
    row.source = MonthSource::Estimated;
    // An open-year month at a position past December never counts as entered: that position
    // belongs to the next calendar year.
    if (!row.inNextYear && input.entered[row.month]) {
      row.source = MonthSource::Entered;
      row.kwh = input.kwh[row.month];
      row.euro = input.euro[row.month];
    } else if (row.inNextYear && input.nextYear && input.nextYear->entered[row.month]) {
      row.source = MonthSource::NextYearFile;
      row.kwh = input.nextYear->kwh[row.month];
      row.euro = input.nextYear->euro[row.month];
    }
  }
  return rows;
}

bool Usable(double kwh) {
  return std::isfinite(kwh) && kwh >= 0 && kwh <= kHouseholdLimit;
}

// The weight of each position, and where it comes from: the previous year
// when it has all twelve months, each within a household's figures, weighs
// something where this billing year has figures and carries none of them
// beyond a household's figures; the load profile otherwise.
std::array<double, 12> ChooseWeights(const ForecastInput& input, const std::array<Row, 12>& rows,
                                     Forecast& result) {
  double knownKwh = 0;
  for (const Row& row : rows) {
    if (row.source != MonthSource::Estimated) knownKwh += row.kwh;
  }
  if (input.previousYear) {
    const YearMonths& previous = *input.previousYear;
    for (int m = 0; m < 12; ++m) result.previousYearMissing[m] = !previous.entered[m];
    const bool complete = std::none_of(result.previousYearMissing.begin(),
                                       result.previousYearMissing.end(), [](bool b) { return b; });
    const bool valid = std::all_of(previous.kwh.begin(), previous.kwh.end(), Usable);
    double knownWeight = 0;
    double heaviest = 0;
    for (const Row& row : rows) {
      // knownWeight is the previous year's kWh at the positions that have figures, and heaviest is
      // its largest month.
      if (row.source != MonthSource::Estimated) knownWeight += previous.kwh[row.month];
      heaviest = std::max(heaviest, previous.kwh[row.month]);
    }
    if (!complete) {
      result.previousProblem = PreviousYearProblem::Incomplete;
    } else if (!valid) {
      result.previousProblem = PreviousYearProblem::Invalid;
    } else if (!(knownWeight > 0) || heaviest * knownKwh / knownWeight > kHouseholdLimit) {
      result.previousProblem = PreviousYearProblem::NoWeight;
    } else {
      result.basis = WeightBasis::PreviousYear;
      std::array<double, 12> weights{};
      for (int position = 0; position < 12; ++position)
        weights[position] = previous.kwh[rows[position].month];
      return weights;
    }
  }
  // This is reached with no previous year or with a refused one, and a refusal keeps its
  // previousProblem.
  result.basis = WeightBasis::LoadProfile;
  const std::array<double, 12> thisYear = LoadProfileWeights(input.year);
  const std::array<double, 12> nextYear = LoadProfileWeights(input.year + 1);
  std::array<double, 12> weights{};
  for (int position = 0; position < 12; ++position) {
    const Row& row = rows[position];
    // Positions past December take their weight from the next year's profile.
    weights[position] = (row.inNextYear ? nextYear : thisYear)[row.month];
  }
  return weights;
}

}  // namespace

long long Hundredths(double value) {
  // Beyond any household's figures a long long still holds the rounding.
  const double limited = std::clamp(value, -1e15, 1e15);
  // NaN passes through the clamp unchanged and is shown as 0.
  return std::isnan(limited) ? 0 : std::llround(limited * 100);
}

std::array<double, 12> LoadProfileWeights(int year) {
  return MonthShares(LoadProfile::H25, ProfileYear(year));
}

Forecast ForecastBill(const ForecastInput& input) {
  Forecast result;
  result.current = input.current;
  result.priceChangeMonth = input.priceChangeMonth;
  result.changed = input.changed;

  const std::array<Row, 12> rows = KnownRows(input);
  const bool anyEstimated = std::any_of(rows.begin(), rows.end(), [](const Row& row) {
    return row.source == MonthSource::Estimated;
  });
  std::array<double, 12> weights{};
  // When every position has figures, the weights stay zero and the basis stays None.
  if (anyEstimated) weights = ChooseWeights(input, rows, result);
  double knownKwh = 0;
  double knownWeight = 0;
  for (int position = 0; position < 12; ++position) {
    if (rows[position].source == MonthSource::Estimated) continue;
    knownKwh += rows[position].kwh;
    knownWeight += weights[position];
  }

  // Stays 12 when priceChangeMonth is -1, so no position reaches the new tariff. Any month from 0
  // to 11 is found, because the positions cover all twelve.
  int changePosition = 12;
  for (int position = 0; position < 12; ++position) {
    if (rows[position].month == input.priceChangeMonth) changePosition = position;
  }

  for (int position = 0; position < 12; ++position) {
    const Row& row = rows[position];
    ForecastMonth& month = result.months[position];
    month.month = row.month;
    month.inNextYear = row.inNextYear;
    month.source = row.source;
    if (row.source != MonthSource::Estimated) {
      month.kwh = row.kwh;
      month.euro = row.euro;
    } else {
      // The change applies in billing order. With firstMonth 6 and a change in month 0, (6 + p) %
      // 12 is 0 at p = 6, so positions 6 to 11 use the changed tariff.
      const Tariff& tariff = position >= changePosition ? input.changed : input.current;
      // The weight times kWh per unit of known weight: a weight of 80 against 1200 kWh over 1000
      // gives 96 kWh. With no known weight the estimate is 0.
      month.kwh = knownWeight > 0 ? weights[position] * knownKwh / knownWeight : 0;
      month.euro = month.kwh * tariff.price + tariff.baseFee;
    }
    // Each row is rounded before it is added, so the year's sums equal the shown rows.
    month.kwhHundredths = Hundredths(month.kwh);
    month.euroCents = Hundredths(month.euro);
    result.yearKwhHundredths += month.kwhHundredths;
    result.yearEuroCents += month.euroCents;
  }

  result.advanceCents = Hundredths(input.advance);
  result.advanceCount = input.advanceCount;
  // The typed advance has whole cents, so the product is exact.
  result.advancesCents = result.advanceCents * input.advanceCount;
  result.differenceCents = result.yearEuroCents - result.advancesCents;
  // A count of 0 leaves the suggestion at 0 and divides by nothing.
  if (input.advanceCount > 0)
    result.suggestedAdvance = CeilDivide(result.yearEuroCents, 100LL * input.advanceCount);
  return result;
}
