/*
 * Estimates the months of a billing year that are not yet entered, then totals the year.
 * ForecastBill takes a seasonal weight for each calendar month, either the previous year's kWh
 * through ChooseWeights or the summed dynamisation factors from LoadProfileWeights. It scales
 * those weights so that the entered months' weights stand for their entered kWh. Each estimated
 * month is costed at the current tariff, or at the changed one from the price-change position on
 * in billing order. The year's euros are then set against the advances and rounded up to a
 * suggested whole-euro advance.
 */
#include "billing/bill_forecast.h"

#include <cmath>

namespace {

// Days of a non-leap year, so the day count in LoadProfileWeights runs from 1 to 365.
constexpr std::array<int, 12> kDaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The dynamisation function of the H0 profile; t is the day of the year.
double DynamisationFactor(int t) {
  const double d = t;
  return -3.92e-10 * d * d * d * d + 3.2e-7 * d * d * d - 7.02e-5 * d * d + 2.1e-3 * d + 1.24;
}

// basis is written as a side result; any negative or non-finite month disqualifies the previous
// year.
std::array<double, 12> ChooseWeights(const ForecastInput& input, WeightBasis& basis) {
  if (input.previousYearKwh) {
    const std::array<double, 12>& previous = *input.previousYearKwh;
    double enteredWeight = 0;
    bool usable = true;
    for (int m = 0; m < 12; ++m) {
      if (!std::isfinite(previous[m]) || previous[m] < 0) usable = false;
      if (input.entered[m]) enteredWeight += previous[m];
    }
    // A year that weighs nothing where this one has figures cannot carry them over.
    if (usable && enteredWeight > 0) {
      basis = WeightBasis::PreviousYear;
      return previous;
    }
  }
  basis = WeightBasis::LoadProfile;
  return LoadProfileWeights();
}

// Whole euros, rounded up, of a sum of cents shared among count advances.
long long CeilDivide(long long cents, long long parts) {
  const long long quotient = cents / parts;
  return quotient + ((cents % parts) > 0 ? 1 : 0);
}

}  // namespace

// The weights are unnormalised day sums; only their ratios matter, because ForecastBill divides by
// the entered months' weight.
std::array<double, 12> LoadProfileWeights() {
  std::array<double, 12> weights{};
  int day = 1;
  for (int m = 0; m < 12; ++m) {
    for (int i = 0; i < kDaysInMonth[m]; ++i, ++day) weights[m] += DynamisationFactor(day);
  }
  return weights;
}

Forecast ForecastBill(const ForecastInput& input) {
  Forecast result;
  bool anyEstimated = false;
  double enteredKwh = 0;
  for (int m = 0; m < 12; ++m) {
    if (input.entered[m])
      enteredKwh += input.kwh[m];
    else
      anyEstimated = true;
  }

  std::array<double, 12> weights{};
  // With every month entered the weights stay zero and basis stays None; no month is estimated
  // then.
  if (anyEstimated) weights = ChooseWeights(input, result.basis);
  double enteredWeight = 0;
  for (int m = 0; m < 12; ++m) {
    if (input.entered[m]) enteredWeight += weights[m];
  }

  // 12 matches no position, so with a priceChangeMonth of -1 no month takes the changed tariff.
  int changePosition = 12;
  for (int position = 0; position < 12; ++position) {
    if (BillingMonth(input.firstMonth, position) == input.priceChangeMonth)
      changePosition = position;
  }

  for (int position = 0; position < 12; ++position) {
    const int m = BillingMonth(input.firstMonth, position);
    ForecastMonth& month = result.months[position];
    month.month = m;
    month.entered = input.entered[m];
    if (month.entered) {
      month.kwh = input.kwh[m];
      month.euro = input.euro[m];
    } else {
      const Tariff& tariff = position >= changePosition ? input.changed : input.current;
      // A month's weight times the entered kWh per unit of weight: with entered weights summing to
      // 200 and 1000 kWh entered, a month weighing 50 gets 250 kWh.
      month.kwh = enteredWeight > 0 ? weights[m] * enteredKwh / enteredWeight : 0;
      month.euro = month.kwh * tariff.price + tariff.baseFee;
    }
    result.yearKwh += month.kwh;
    result.yearEuro += month.euro;
  }

  result.advance = input.advance;
  result.advanceCount = input.advanceCount;
  result.advances = input.advance * input.advanceCount;
  result.difference = result.yearEuro - result.advances;
  if (input.advanceCount > 0) {
    // With 1023.45 € over 12 advances, 102345 cents divided by 1200 is 85 remainder 345, which
    // rounds up to 86.
    const long long cents = std::llround(result.yearEuro * 100);
    result.suggestedAdvance = CeilDivide(cents, 100LL * input.advanceCount);
  }
  return result;
}
