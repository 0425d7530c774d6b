// The forecast's arithmetic, case by worked case: what is entered stays, what
// is missing follows the season, each month costs what its tariff says, a
// billing year from May or October takes its last months from the next
// year's file or estimates them, every sum is the sum of the rounded rows,
// and the advances are set against the year.
#include "billing/forecast/year_forecast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "billing/forecast/forecast_texts.h"
#include "record/number_text.h"

namespace {

constexpr std::array<double, 12> kFlat300 = {300, 300, 300, 300, 300, 300,
                                             300, 300, 300, 300, 300, 300};

YearMonths Complete(const std::array<double, 12>& kwh) {
  YearMonths year;
  year.kwh = kwh;
  year.entered.fill(true);
  return year;
}

// Months entered from..to (calendar indexes) with the given kWh and euro
// each, at 0.30 € per kWh and 10 € a month, in 2025.
ForecastInput Entered(int from, int to, double kwh, double euro) {
  ForecastInput input;
  input.current = {0.30, 10};
  input.year = 2025;
  for (int m = from; m <= to; ++m) {
    input.entered[m] = true;
    input.kwh[m] = kwh;
    input.euro[m] = euro;
  }
  return input;
}

void Enter(ForecastInput& input, int month, double kwh, double euro) {
  input.entered[month] = true;
  input.kwh[month] = kwh;
  input.euro[month] = euro;
}

using Source = MonthSource;
constexpr Source E = MonthSource::Entered;
constexpr Source N = MonthSource::NextYearFile;
constexpr Source S = MonthSource::Estimated;

struct WorkedCase {
  const char* what;
  ForecastInput input;
  WeightBasis basis;
  std::array<int, 12> months;      // calendar index of each billing position
  std::array<Source, 12> sources;  // in billing order
  std::array<double, 12> kwh;      // in billing order, as shown
  std::array<double, 12> euro;     // in billing order, as shown
  double yearKwh;
  double yearEuro;
  double advances;
  double difference;
  long long suggested;
};

constexpr std::array<int, 12> kCalendar = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr std::array<Source, 12> kAllEntered = {E, E, E, E, E, E, E, E, E, E, E, E};

WorkedCase AllEntered() {
  ForecastInput input = Entered(0, 11, 290, 97);
  input.euro[11] = 99.34;
  input.advance = 85;
  // 11 × 97 + 99.34 = 1166.34 €; 12 × 85 = 1020; 1166.34 / 12 = 97.195 → 98.
  return {"all twelve entered: the sum itself",
          input,
          WeightBasis::None,
          kCalendar,
          kAllEntered,
          {290, 290, 290, 290, 290, 290, 290, 290, 290, 290, 290, 290},
          {97, 97, 97, 97, 97, 97, 97, 97, 97, 97, 97, 99.34},
          3480,
          1166.34,
          1020,
          146.34,
          98};
}

WorkedCase PreviousYearShape() {
  ForecastInput input = Entered(0, 0, 660, 208);
  std::array<double, 12> previous = kFlat300;
  previous[0] = 600;
  input.previousYear = Complete(previous);
  input.advance = 100;
  // February to December 300 × 660 / 600 = 330 kWh each at 0.30 + 10 = 109 €;
  // 208 + 11 × 109 = 1407 €, 1407 − 1200 = 207, 1407 / 12 = 117.25 → 118.
  return {"previous year: February is 300 × 660 / 600",
          input,
          WeightBasis::PreviousYear,
          kCalendar,
          {E, S, S, S, S, S, S, S, S, S, S, S},
          {660, 330, 330, 330, 330, 330, 330, 330, 330, 330, 330, 330},
          {208, 109, 109, 109, 109, 109, 109, 109, 109, 109, 109, 109},
          660 + 11 * 330,
          1407,
          1200,
          207,
          118};
}

WorkedCase PriceChangeFromJuly() {
  ForecastInput input = Entered(0, 5, 300, 100);
  input.previousYear = Complete(kFlat300);
  input.priceChangeMonth = 6;
  input.changed = {0.40, 12};
  input.advance = 100;
  // July to December 300 × 0.40 + 12 = 132 €: 6 × 100 + 6 × 132 = 1392 €.
  return {"price change from July: July to December at 0.40 and 12",
          input,
          WeightBasis::PreviousYear,
          kCalendar,
          {E, E, E, E, E, E, S, S, S, S, S, S},
          kFlat300,
          {100, 100, 100, 100, 100, 100, 132, 132, 132, 132, 132, 132},
          3600,
          1392,
          1200,
          192,
          116};
}

WorkedCase ElevenAdvances() {
  ForecastInput input = Entered(0, 11, 300, 100);
  input.advance = 100;
  input.advanceCount = 11;
  return {"eleven advances",
          input,
          WeightBasis::None,
          kCalendar,
          kAllEntered,
          kFlat300,
          {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100},
          3600,
          1200,
          1100,
          100,
          110};  // 1200 / 11 = 109.09, rounded up
}

WorkedCase BillingYearFromMarch() {
  ForecastInput input = Entered(2, 5, 300, 100);
  input.previousYear = Complete(kFlat300);
  input.firstMonth = 2;
  // January and February come last, from the next calendar year, which has
  // no file here: estimated, and at the new price.
  input.priceChangeMonth = 0;
  input.changed = {0.40, 12};
  input.advance = 105;
  // 10 × 100 + 2 × 132 = 1264 €; 12 × 105 = 1260; 1264 / 12 = 105.33 → 106.
  return {"billing year from March, price change in January",
          input,
          WeightBasis::PreviousYear,
          {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1},
          {E, E, E, E, S, S, S, S, S, S, S, S},
          kFlat300,
          {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 132, 132},
          3600,
          1264,
          1260,
          4,
          106};
}

WorkedCase Credit() {
  ForecastInput input = Entered(0, 11, 300, 100);
  input.advance = 110;
  return {"a Guthaben",
          input,
          WeightBasis::None,
          kCalendar,
          kAllEntered,
          kFlat300,
          {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100},
          3600,
          1200,
          1320,
          -120,
          100};
}

WorkedCase FromMayWithJanuaryToJune() {
  // January to April of 2025 belong to the billing year that ended in April:
  // entered at 500 kWh and 160 € each, they must not count. May and June
  // (300 kWh, 100 € each) are the year's only figures; with a flat previous
  // year every other month is 300 × 600 / 600 = 300 kWh.
  ForecastInput input = Entered(0, 3, 500, 160);
  Enter(input, 4, 300, 100);
  Enter(input, 5, 300, 100);
  input.previousYear = Complete(kFlat300);
  input.firstMonth = 4;
  input.priceChangeMonth = 0;
  input.changed = {0.40, 12};
  input.advance = 110;
  // July to December 2025 at the old tariff: 300 × 0.30 + 10 = 100 €;
  // January to April 2026 at the new one: 300 × 0.40 + 12 = 132 €.
  // 8 × 100 + 4 × 132 = 1328 €; 12 × 110 = 1320; 8 €; 1328 / 12 = 110.67 → 111.
  return {"from May, January to June entered, price change from January",
          input,
          WeightBasis::PreviousYear,
          {4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3},
          {E, E, S, S, S, S, S, S, S, S, S, S},
          kFlat300,
          {100, 100, 100, 100, 100, 100, 100, 100, 132, 132, 132, 132},
          3600,
          1328,
          1320,
          8,
          111};
}

// January to September of 2025 entered at 280 kWh and 94 € (the billing year
// before), October 320 kWh, 106 €, November 340 kWh, 112 €.
ForecastInput FromOctober() {
  ForecastInput input = Entered(0, 8, 280, 94);
  Enter(input, 9, 320, 106);
  Enter(input, 10, 340, 112);
  input.firstMonth = 9;
  input.advance = 95;
  return input;
}

// The H25 shares (the profile's days by month and day type, each day times
// its dynamisation factor, the nine nationwide holidays; computed apart from
// the program to eight places):
//   2025 Oktober 0.08328327  November 0.08864316  Dezember 0.09962340
//   2026 Januar 0.10125875  Februar 0.08787909  März 0.08809912
//        April 0.08202580  Mai 0.07854151  Juni 0.07107088  Juli 0.07383665
//        August 0.07364992  September 0.07268394
WorkedCase FromOctoberWithJanuaryToNovember() {
  // Known: October and November 2025, 660 kWh on 0.08328327 + 0.08864316 =
  // 0.17192643 of a year: 3838.8513 kWh a year. Each estimate is its share of
  // that, at 0.30 € + 10 €:
  //   Dezember 2025  0.09962340 × 3838.8513 = 382.4394 → 382.44 kWh, 124.7318 → 124.73 €
  //   Januar 2026    0.10125875 × … = 388.7173 → 388.72, 126.6152 → 126.62
  //   Februar        337.3548 → 337.35, 111.2064 → 111.21
  //   März           338.1994 → 338.20, 111.4598 → 111.46
  //   April          314.8849 → 314.88, 104.4655 → 104.47
  //   Mai            301.5092 → 301.51, 100.4527 → 100.45
  //   Juni           272.8305 → 272.83,  91.8492 →  91.85
  //   Juli           283.4479 → 283.45,  95.0344 →  95.03
  //   August         282.7311 → 282.73,  94.8193 →  94.82
  //   September      279.0228 → 279.02,  93.7069 →  93.71
  // Rows: 3841.13 kWh (unrounded 3841.1372 would say 3841.14) and 1272.35 €
  // (unrounded 1272.3412 would say 1272.34): the year is the rows' sum.
  // 12 × 95 = 1140; 1272.35 − 1140 = 132.35; 1272.35 / 12 = 106.03 → 107.
  return {
      "from October, January to November entered: ten months estimated by H25",
      FromOctober(),
      WeightBasis::LoadProfile,
      {9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8},
      {E, E, S, S, S, S, S, S, S, S, S, S},
      {320, 340, 382.44, 388.72, 337.35, 338.20, 314.88, 301.51, 272.83, 283.45, 282.73, 279.02},
      {106, 112, 124.73, 126.62, 111.21, 111.46, 104.47, 100.45, 91.85, 95.03, 94.82, 93.71},
      3841.13,
      1272.35,
      1140,
      132.35,
      107};
}

WorkedCase FromOctoberWithTheNextYearsFile() {
  ForecastInput input = FromOctober();
  // The 2026 file holds January to March; its April to September are empty,
  // and its October to December lie beyond this billing year.
  YearMonths next;
  const double kwh[3] = {400, 380, 350};
  const double euro[3] = {130, 124, 115};
  for (int m = 0; m < 3; ++m) {
    next.entered[m] = true;
    next.kwh[m] = kwh[m];
    next.euro[m] = euro[m];
  }
  next.entered[11] = true;
  next.kwh[11] = 999;
  next.euro[11] = 999;
  input.nextYear = next;
  // Known: 320 + 340 + 400 + 380 + 350 = 1790 kWh on 0.17192643 + 0.10125875
  // + 0.08787909 + 0.08809912 = 0.44916339 of a year: 3985.1867 kWh a year.
  //   Dezember 2025  0.09962340 × 3985.1867 = 397.0178 → 397.02 kWh, 129.1054 → 129.11 €
  //   April 2026     326.8881 → 326.89, 108.0664 → 108.07
  //   Mai            313.0026 → 313.00, 103.9008 → 103.90
  //   Juni           283.2307 → 283.23,  94.9692 →  94.97
  //   Juli           294.2528 → 294.25,  98.2758 →  98.28
  //   August         293.5087 → 293.51,  98.0526 →  98.05
  //   September      289.6591 → 289.66,  96.8977 →  96.90
  // 1316.28 €; 1316.28 − 1140 = 176.28; 1316.28 / 12 = 109.69 → 110.
  return {"from October with the next year's file: January to March from it",
          input,
          WeightBasis::LoadProfile,
          {9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8},
          {E, E, S, N, N, N, S, S, S, S, S, S},
          {320, 340, 397.02, 400, 380, 350, 326.89, 313.00, 283.23, 294.25, 293.51, 289.66},
          {106, 112, 129.11, 130, 124, 115, 108.07, 103.90, 94.97, 98.28, 98.05, 96.90},
          3987.56,
          1316.28,
          1140,
          176.28,
          110};
}

std::vector<WorkedCase> AllCases() {
  return {AllEntered(),
          PreviousYearShape(),
          PriceChangeFromJuly(),
          ElevenAdvances(),
          BillingYearFromMarch(),
          Credit(),
          FromMayWithJanuaryToJune(),
          FromOctoberWithJanuaryToNovember(),
          FromOctoberWithTheNextYearsFile()};
}

long long Cents(double value) {
  return std::llround(value * 100);
}

TEST(ForecastBill, WorkedCases) {
  for (const WorkedCase& c : AllCases()) {
    SCOPED_TRACE(c.what);
    const Forecast forecast = ForecastBill(c.input);
    EXPECT_EQ(forecast.basis, c.basis);
    for (int position = 0; position < 12; ++position) {
      SCOPED_TRACE(position);
      const ForecastMonth& month = forecast.months[position];
      EXPECT_EQ(month.month, c.months[position]);
      EXPECT_EQ(month.source, c.sources[position]);
      EXPECT_EQ(month.inNextYear, c.input.firstMonth + position >= 12);
      EXPECT_EQ(month.kwhHundredths, Cents(c.kwh[position]));
      EXPECT_EQ(month.euroCents, Cents(c.euro[position]));
    }
    EXPECT_EQ(forecast.yearKwhHundredths, Cents(c.yearKwh));
    EXPECT_EQ(forecast.yearEuroCents, Cents(c.yearEuro));
    EXPECT_EQ(forecast.advancesCents, Cents(c.advances));
    EXPECT_EQ(forecast.differenceCents, Cents(c.difference));
    EXPECT_EQ(forecast.suggestedAdvance, c.suggested);
  }
}

// The figures a household adds up by hand: every case's rows as shown sum to
// the year's figures as shown, and the advances, the difference and the
// suggested advance follow from those.
TEST(ForecastBill, TheShownRowsAddUpInEveryCase) {
  for (const WorkedCase& c : AllCases()) {
    SCOPED_TRACE(c.what);
    const Forecast forecast = ForecastBill(c.input);
    const ForecastTexts texts = FormatForecast(forecast, {"", "Haushalt 2026.kwh"});
    double kwh = 0;
    double euro = 0;
    for (const ForecastRowTexts& row : texts.rows) {
      kwh += ParseNumber(row.kwh);
      euro += ParseNumber(row.euro);
    }
    EXPECT_EQ(texts.yearKwh, "Jahresverbrauch: " + FormatFixed(kwh, 2) + " kWh");
    EXPECT_EQ(texts.yearEuro, "Jahreskosten: " + FormatFixed(euro, 2) + " €");
    const long long yearCents = Cents(euro);
    const long long advances = Cents(c.input.advance) * c.input.advanceCount;
    EXPECT_EQ(texts.advances, "Abschläge: " + std::to_string(c.input.advanceCount) + " × " +
                                  FormatFixed(c.input.advance, 2) +
                                  " € = " + FormatFixed(advances / 100.0, 2) + " €");
    EXPECT_EQ(forecast.differenceCents, yearCents - advances);
    const std::string difference = FormatFixed(std::llabs(yearCents - advances) / 100.0, 2);
    EXPECT_NE(texts.difference.find(difference + " €"), std::string::npos) << texts.difference;
    // The suggestion covers the year, and one euro less would not.
    const long long suggested = forecast.suggestedAdvance;
    EXPECT_GE(suggested * 100 * c.input.advanceCount, yearCents);
    EXPECT_LT((suggested - 1) * 100 * c.input.advanceCount, yearCents);
  }
}

TEST(ForecastBill, OnlyJanuaryFollowsTheLoadProfileOfItsYear) {
  // January 400 kWh is 0.10073797 of 2025 (0.10125875 of 2026): a year of
  // 3970.6973 (3950.2759) kWh. December 0.09962340 × 3970.6973 = 395.5743;
  // in 2026 0.09932928 × 3950.2759 = 392.3781. July 0.07378865 × 3970.6973 =
  // 292.9924: summer is the low season, a straight line would give 400.
  const struct {
    int year;
    double february;
    double july;
    double december;
    double yearKwh;
  } cases[] = {{2025, 348.79, 292.99, 395.57, 3970.68}, {2026, 347.15, 291.68, 392.38, 3950.29}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    ForecastInput input = Entered(0, 0, 400, 130);
    input.year = c.year;
    input.advance = 85;
    const Forecast forecast = ForecastBill(input);
    EXPECT_EQ(forecast.basis, WeightBasis::LoadProfile);
    EXPECT_EQ(forecast.months[0].kwhHundredths, 40000);
    EXPECT_EQ(forecast.months[1].kwhHundredths, Cents(c.february));
    EXPECT_EQ(forecast.months[6].kwhHundredths, Cents(c.july));
    EXPECT_EQ(forecast.months[11].kwhHundredths, Cents(c.december));
    EXPECT_NEAR(forecast.months[11].euro, forecast.months[11].kwh * 0.30 + 10, 1e-9);
    EXPECT_EQ(forecast.yearKwhHundredths, Cents(c.yearKwh));
  }
}

TEST(ForecastBill, LoadProfileWeightsAreTheH25SharesOfTheYear) {
  const double expected2026[12] = {10.13, 8.79, 8.81, 8.20, 7.85, 7.11,
                                   7.38,  7.36, 7.27, 8.34, 8.83, 9.93};
  const std::array<double, 12> weights = LoadProfileWeights(2026);
  EXPECT_NEAR(std::accumulate(weights.begin(), weights.end(), 0.0), 1.0, 1e-12);
  for (int m = 0; m < 12; ++m) {
    EXPECT_NEAR(std::round(weights[m] * 10000) / 100, expected2026[m], 1e-9) << m;
  }
}

TEST(ForecastBill, APreviousYearThatCannotShapeTheEstimateSaysWhy) {
  std::array<bool, 12> august{};
  august[7] = true;
  const auto withMissing = [](std::initializer_list<int> months) {
    YearMonths year = Complete(kFlat300);
    for (int m : months) year.entered[m] = false;
    return year;
  };
  const auto withValues = [](std::array<double, 12> kwh) { return Complete(kwh); };
  const struct {
    const char* what;
    YearMonths previous;
    PreviousYearProblem problem;
    std::array<bool, 12> missing;
  } cases[] = {
      {"August missing", withMissing({7}), PreviousYearProblem::Incomplete, august},
      {"nothing where this year has figures",
       withValues({0, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300}),
       PreviousYearProblem::NoWeight,
       {}},
      {"a shape that would carry this year beyond any household",
       withValues({1e-9, 1e6, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300}),
       PreviousYearProblem::NoWeight,
       {}},
      {"a negative month",
       withValues({300, -1, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300}),
       PreviousYearProblem::Invalid,
       {}},
      {"not a number",
       withValues({300, NAN, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300}),
       PreviousYearProblem::Invalid,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ForecastInput input = Entered(0, 0, 400, 130);
    input.previousYear = c.previous;
    const Forecast forecast = ForecastBill(input);
    EXPECT_EQ(forecast.basis, WeightBasis::LoadProfile);
    EXPECT_EQ(forecast.previousProblem, c.problem);
    EXPECT_EQ(forecast.previousYearMissing, c.missing);
    EXPECT_EQ(forecast.months[11].kwhHundredths, 39557) << "December by H25 2025";
  }
}

TEST(ForecastBill, SuggestedAdvanceIsNotRaisedByRoundingNoise) {
  // 0.1 + 0.2 style sums: twelve months of 85.1 make 1021.2 and not a cent more.
  ForecastInput input = Entered(0, 11, 250, 85.1);
  input.advance = 85;
  EXPECT_EQ(ForecastBill(input).suggestedAdvance, 86);
  input = Entered(0, 11, 250, 85);
  EXPECT_EQ(ForecastBill(input).suggestedAdvance, 85);
}

}  // namespace
