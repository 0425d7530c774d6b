// The forecast's arithmetic, case by worked case: what is entered stays, what
// is missing follows the season, each month costs what its tariff says, and
// the advances are set against the year.
#include "billing/bill_forecast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>

namespace {

constexpr std::array<double, 12> kFlat300 = {300, 300, 300, 300, 300, 300,
                                             300, 300, 300, 300, 300, 300};

// Months entered from..to (calendar indexes) with the given kWh and euro each.
ForecastInput Entered(int from, int to, double kwh, double euro) {
  ForecastInput input;
  // Every helper input starts from the current tariff of 0.30 € per kWh plus 10 € a month, so a
  // forecast month of 300 kWh costs 300 × 0.30 + 10 = 100 €; the month indexes are calendar months
  // with 0 for January.
  input.current = {0.30, 10};
  for (int m = from; m <= to; ++m) {
    input.entered[m] = true;
    input.kwh[m] = kwh;
    input.euro[m] = euro;
  }
  return input;
}

// The expected figures of one forecast. Position 0 is the first month of the billing year, and
// months maps each position back to its calendar month.
struct WorkedCase {
  const char* what;
  ForecastInput input;
  WeightBasis basis;
  std::array<double, 12> kwh;   // in billing order
  std::array<double, 12> euro;  // in billing order
  std::array<int, 12> months;   // calendar index of each billing position
  double yearEuro;
  double advances;
  // Expected to be yearEuro minus advances: positive means more to pay, negative means a credit.
  double difference;
  // The expected advance is yearEuro divided by the advance count and rounded up to whole euros,
  // as in (sum + 11) / 12.
  long long suggested;
};

constexpr std::array<int, 12> kCalendar = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

WorkedCase AllEntered() {
  // Entered months keep their own euros, so December's 99.34 stays as entered. That gives 11 × 97
  // + 99.34 = 1166.34, against 12 × 85 = 1020 in advances, and 1166.34 / 12 = 97.195 rounds up to
  // 98.
  ForecastInput input = Entered(0, 11, 290, 97);
  input.euro[11] = 99.34;
  input.advance = 85;
  return {"all twelve entered: the sum itself",
          input,
          WeightBasis::None,
          {290, 290, 290, 290, 290, 290, 290, 290, 290, 290, 290, 290},
          {97, 97, 97, 97, 97, 97, 97, 97, 97, 97, 97, 99.34},
          kCalendar,
          1166.34,
          1020,
          146.34,
          98};
}

WorkedCase PreviousYearShape() {
  // January's 660 kWh against the previous January's 600 gives a factor of 1.1. Each missing month
  // is scaled by it from the previous year, so 300 becomes 330.
  ForecastInput input = Entered(0, 0, 660, 208);
  std::array<double, 12> previous = kFlat300;
  previous[0] = 600;
  input.previousYearKwh = previous;
  input.advance = 100;
  // February to December 330 kWh each at 0.30 + 10 = 109 €.
  return {"previous year: February is 300 × 660 / 600",
          input,
          WeightBasis::PreviousYear,
          {660, 330, 330, 330, 330, 330, 330, 330, 330, 330, 330, 330},
          {208, 109, 109, 109, 109, 109, 109, 109, 109, 109, 109, 109},
          kCalendar,
          208 + 11 * 109,
          1200,
          208 + 11 * 109 - 1200,
          (208 + 11 * 109 + 11) / 12};
}

WorkedCase PriceChangeFromJuly() {
  ForecastInput input = Entered(0, 5, 300, 100);
  input.previousYearKwh = kFlat300;
  // From calendar month 6 on, the changed tariff prices the forecast months: 300 × 0.40 + 12 =
  // 132. That gives 6 × 100 + 6 × 132 = 1392, and 1392 / 12 = 116.
  input.priceChangeMonth = 6;
  input.changed = {0.40, 12};
  input.advance = 100;
  return {"price change from July: July to December at 0.40 and 12",
          input,
          WeightBasis::PreviousYear,
          kFlat300,
          {100, 100, 100, 100, 100, 100, 132, 132, 132, 132, 132, 132},
          kCalendar,
          1392,
          1200,
          192,
          116};
}

WorkedCase ElevenAdvances() {
  ForecastInput input = Entered(0, 11, 300, 100);
  input.advance = 100;
  // The count drives both sides: the advances are 11 × 100 = 1100, and the suggestion divides the
  // year by 11, not 12.
  input.advanceCount = 11;
  return {"eleven advances",
          input,
          WeightBasis::None,
          kFlat300,
          {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100},
          kCalendar,
          1200,
          1100,
          100,
          110};  // 1200 / 11 = 109.09, rounded up
}

WorkedCase BillingYearFromMarch() {
  ForecastInput input = Entered(2, 5, 300, 100);
  input.previousYearKwh = kFlat300;
  // With firstMonth 2, the positions run March to February. January and February fall at positions
  // 10 and 11.
  input.firstMonth = 2;
  // In billing order January comes late: only January and February change.
  input.priceChangeMonth = 0;
  input.changed = {0.40, 12};
  // The year is 10 × 100 + 2 × 132 = 1264, against 12 × 105 = 1260 in advances. 1264 / 12 = 105.33
  // rounds up to 106.
  input.advance = 105;
  return {"billing year from March, price change in January",
          input,
          WeightBasis::PreviousYear,
          kFlat300,
          {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 132, 132},
          {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1},
          1264,
          1260,
          4,
          106};
}

WorkedCase Credit() {
  ForecastInput input = Entered(0, 11, 300, 100);
  // Advances above the cost give a difference of 1200 − 1320 = −120. The suggestion still follows
  // the cost, 1200 / 12 = 100, not the advance paid.
  input.advance = 110;
  return {"a Guthaben",
          input,
          WeightBasis::None,
          kFlat300,
          {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100},
          kCalendar,
          1200,
          1320,
          -120,
          100};
}

TEST(ForecastBill, WorkedCases) {
  for (const WorkedCase& c : {AllEntered(), PreviousYearShape(), PriceChangeFromJuly(),
                              ElevenAdvances(), BillingYearFromMarch(), Credit()}) {
    SCOPED_TRACE(c.what);
    const Forecast forecast = ForecastBill(c.input);
    EXPECT_EQ(forecast.basis, c.basis);
    double kwhSum = 0;
    for (int position = 0; position < 12; ++position) {
      SCOPED_TRACE(position);
      const ForecastMonth& month = forecast.months[position];
      EXPECT_EQ(month.month, c.months[position]);
      // The entered flag is looked up by calendar month, since the input arrays are in calendar
      // order while the forecast is in billing order.
      EXPECT_EQ(month.entered, c.input.entered[month.month]);
      EXPECT_NEAR(month.kwh, c.kwh[position], 1e-9);
      EXPECT_NEAR(month.euro, c.euro[position], 1e-9);
      kwhSum += month.kwh;
    }
    // The year's kWh must equal the sum of the twelve forecast months, whatever the basis.
    EXPECT_NEAR(forecast.yearKwh, kwhSum, 1e-9);
    EXPECT_NEAR(forecast.yearEuro, c.yearEuro, 1e-9);
    EXPECT_NEAR(forecast.advances, c.advances, 1e-9);
    EXPECT_NEAR(forecast.difference, c.difference, 1e-9);
    EXPECT_EQ(forecast.suggestedAdvance, c.suggested);
  }
}

TEST(ForecastBill, OnlyJanuaryFollowsTheLoadProfile) {
  // Only January entered and no previous year, so the months follow the load profile's shares.
  // December is 400 × 10.24 / 10.59, where 10.24 % and 10.59 % are the shares of December and
  // January.
  ForecastInput input = Entered(0, 0, 400, 130);
  input.advance = 85;
  const Forecast forecast = ForecastBill(input);
  EXPECT_EQ(forecast.basis, WeightBasis::LoadProfile);
  EXPECT_EQ(forecast.months[0].kwh, 400);
  EXPECT_NEAR(forecast.months[11].kwh, 400 * 10.24 / 10.59, 0.1);
  EXPECT_NEAR(forecast.months[1].kwh, 400 * 9.29 / 10.59, 0.1);
  EXPECT_NEAR(forecast.months[11].euro, forecast.months[11].kwh * 0.30 + 10, 1e-9);
  // Summer is the low season: a straight line would give every month 400.
  EXPECT_LT(forecast.months[6].kwh, 260);
  // January is 10.59 % of the profile's year, so the whole year is about 400 / 0.1059.
  EXPECT_NEAR(forecast.yearKwh, 400 / 0.1059, 2);
}

TEST(ForecastBill, LoadProfileSharesOfTheMonths) {
  const double expected[12] = {10.59, 9.29, 9.51, 8.25, 7.60, 6.72,
                               6.66,  6.81, 7.12, 8.24, 8.97, 10.24};
  // The weights are not normalised to a total. Each share is taken against their sum.
  const std::array<double, 12> weights = LoadProfileWeights();
  const double year = std::accumulate(weights.begin(), weights.end(), 0.0);
  for (int m = 0; m < 12; ++m) {
    // Times 10000, rounded, then divided by 100: the share as a percentage with two decimals.
    EXPECT_NEAR(std::round(weights[m] / year * 10000) / 100, expected[m], 1e-9) << m;
  }
}

TEST(ForecastBill, AnUnusablePreviousYearGivesWayToTheProfile) {
  const struct {
    const char* what;
    // Each previous year has a zero, a negative or a NaN month. With one of these the forecast
    // must fall back to the load profile, and its results must stay finite.
    std::array<double, 12> previous;
  } cases[] = {
      {"nothing where this year has figures",
       {0, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300}},
      {"a negative month", {300, -1, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300}},
      {"not a number", {300, NAN, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ForecastInput input = Entered(0, 0, 400, 130);
    input.previousYearKwh = c.previous;
    const Forecast forecast = ForecastBill(input);
    EXPECT_EQ(forecast.basis, WeightBasis::LoadProfile);
    EXPECT_TRUE(std::isfinite(forecast.yearEuro));
    EXPECT_NEAR(forecast.months[11].kwh, 400 * 10.24 / 10.59, 0.1);
  }
}

TEST(ForecastBill, SuggestedAdvanceIsNotRaisedByRoundingNoise) {
  // 0.1 + 0.2 style sums: twelve months of 85.1 make 1021.2 and not a cent more.
  ForecastInput input = Entered(0, 11, 250, 85.1);
  input.advance = 85;
  EXPECT_EQ(ForecastBill(input).suggestedAdvance, 86);
  input = Entered(0, 11, 250, 85);
  // Twelve months of exactly 85 make 1020, and 1020 / 12 is exactly 85. Rounding up must leave it
  // at 85, not raise it to 86.
  EXPECT_EQ(ForecastBill(input).suggestedAdvance, 85);
}

}  // namespace
