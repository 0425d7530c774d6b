// The readings spread over days and months, case by worked case; each
// case's figures are worked out by hand in its comment.
#include "readings/reading_spread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

Reading At(int year, int month, int day, Register reg, double kwh, const char* meter = "",
           ReadingKind kind = ReadingKind::Ordinary) {
  return {DayOf(year, month, day),
          meter,
          reg,
          static_cast<MilliKwh>(std::llround(kwh * 1000)),
          kind,
          ""};
}

struct MonthExpected {
  int year;
  int month;
  double kwh;
  const char* state;
};

struct WorkedCase {
  const char* what;
  std::vector<Reading> readings;
  SpreadMode mode;
  std::vector<MonthExpected> months;  // the Bezug of these months
};

std::vector<WorkedCase> WorkedCases() {
  const Register B = Register::Bezug;
  return {
      // 06.01. = 1000 and 06.02. = 1310: 310 kWh on the 31 days 07.01. to
      // 06.02., 10 a day: January's 25 days 250, February's 6 days 60.
      {"gleichmäßig: January 250, February 60",
       {At(2026, 1, 6, B, 1000), At(2026, 2, 6, B, 1310)},
       SpreadMode::Even,
       {{2026, 1, 250, "teilweise 25/31 Tage"}, {2026, 2, 60, "teilweise 6/28 Tage"}}},
      // H25 weights (profile energy × F(t)): 07.01.–31.01. has 18 WT, 4 SA,
      // 3 FT (Sundays and no holiday) and sums to 81077.151; 01.02.–06.02.
      // has 5 WT and 1 FT and sums to 18854.651. January gets
      // 310 × 81077.151 / 99931.802 = 251.51, February 310 − 251.51 = 58.49.
      {"nach Standardlastprofil: January 251.51, February 58.49",
       {At(2026, 1, 6, B, 1000), At(2026, 2, 6, B, 1310)},
       SpreadMode::Profile,
       {{2026, 1, 251.51, "teilweise 25/31 Tage"}, {2026, 2, 58.49, "teilweise 6/28 Tage"}}},
      // The old meter counts 30.04.–14.05. (14 days, 210 kWh), the new one
      // from 0.3 on 14.05. to 150.3 on 31.05. (17 days, 150 kWh): May has
      // 210 + 150 = 360 kWh, every day measured, nothing lost.
      {"a meter exchange on 14.05. loses nothing",
       {At(2026, 4, 30, B, 45000, "alt"), At(2026, 5, 14, B, 45210, "alt", ReadingKind::Ausbau),
        At(2026, 5, 14, B, 0.3, "neu", ReadingKind::Einbau), At(2026, 5, 31, B, 150.3, "neu")},
       SpreadMode::Even,
       {{2026, 4, 0, "leer"}, {2026, 5, 360, "vollständig"}, {2026, 6, 0, "leer"}}},
      // HT 3000 → 3200 and NT 2000 → 2110 over January: 200 + 110 = 310.
      // The meter's own 1.8.0 (5000 → 5310) is a check, not added again.
      {"HT and NT summed, the two-tariff meter's 1.8.0 not added",
       {At(2025, 12, 31, B, 5000, "2T"), At(2025, 12, 31, Register::BezugHT, 3000, "2T"),
        At(2025, 12, 31, Register::BezugNT, 2000, "2T"), At(2026, 1, 31, B, 5310, "2T"),
        At(2026, 1, 31, Register::BezugHT, 3200, "2T"),
        At(2026, 1, 31, Register::BezugNT, 2110, "2T")},
       SpreadMode::Even,
       {{2026, 1, 310, "vollständig"}}},
      // HT alone does not make a month complete: NT is missing.
      {"HT without NT is not complete",
       {At(2025, 12, 31, Register::BezugHT, 3000), At(2026, 1, 31, Register::BezugHT, 3200)},
       SpreadMode::Even,
       {{2026, 1, 200, "leer"}}},
      // 16.12.2025 = 0, 15.01.2026 = 300: 30 days at 10 a day, 17.–31.12.
      // (15 days) in 2025 and 01.–15.01. (15 days) in 2026.
      {"an interval over New Year is split between the years",
       {At(2025, 12, 16, B, 0), At(2026, 1, 15, B, 300)},
       SpreadMode::Even,
       {{2025, 12, 150, "teilweise 15/31 Tage"}, {2026, 1, 150, "teilweise 15/31 Tage"}}},
      // 28.02.2024 = 100, 01.03.2024 = 102: the days 29.02. and 01.03.
      {"29 February is a day of its own",
       {At(2024, 2, 28, B, 100), At(2024, 3, 1, B, 102)},
       SpreadMode::Even,
       {{2024, 2, 1, "teilweise 1/29 Tage"}, {2024, 3, 1, "teilweise 1/31 Tage"}}},
      // 19.01. = 0, 31.01. = 12: the 12 days 20.–31.01.
      {"a month teilweise 12/31",
       {At(2026, 1, 19, B, 0), At(2026, 1, 31, B, 12)},
       SpreadMode::Even,
       {{2026, 1, 12, "teilweise 12/31 Tage"}}},
      // A netting meter in a sunny month: 500 → 480 over June, −20 kWh.
      {"Saldo may fall",
       {At(2026, 5, 31, Register::Saldo, 500), At(2026, 6, 30, Register::Saldo, 480)},
       SpreadMode::Even,
       {{2026, 6, -20, "vollständig"}}},
  };
}

TEST(readings_Spread, WorkedCases) {
  for (const WorkedCase& c : WorkedCases()) {
    const ReadingSpread spread(c.readings, c.mode);
    for (const MonthExpected& m : c.months) {
      const MonthFigure figure = spread.BezugMonth(m.year, m.month);
      EXPECT_NEAR(figure.kwh, m.kwh, 0.005) << c.what << ", month " << m.month;
      EXPECT_EQ(MonthStateText(figure), m.state) << c.what << ", month " << m.month;
    }
  }
}

// One interval over all of 2026 of 10 000 kWh gives each month its share
// of the year's profile weights: the shares of 2026 (10.13 % for January
// and so on), to 0.01 points.
TEST(readings_Spread, AYearSpreadByTheProfileFollowsItsMonthlyShares) {
  const ReadingSpread spread(
      {At(2025, 12, 31, Register::Bezug, 0), At(2026, 12, 31, Register::Bezug, 10000)},
      SpreadMode::Profile);
  const double percent[12] = {10.13, 8.79, 8.81, 8.20, 7.85, 7.11,
                              7.38,  7.36, 7.27, 8.34, 8.83, 9.93};
  double sum = 0;
  for (int m = 1; m <= 12; ++m) {
    const double kwh = spread.BezugMonth(2026, m).kwh;
    EXPECT_NEAR(kwh / 100, percent[m - 1], 0.005) << "month " << m;
    sum += kwh;
  }
  EXPECT_NEAR(sum, 10000, 0.001);
  EXPECT_EQ(spread.profile(), LoadProfile::H25);
}

// Readings at the end of each month (a reading dated D counts at the end of
// D): every month is one interval, and its kWh are exactly the difference
// of its readings whatever the weights.
TEST(readings_Spread, ReadingsAtEachMonthsEndGiveTheDifferencesExactly) {
  const double values[13] = {1000,    1290.5, 1540.25, 1801, 2030.125, 2222,  2400,
                             2577.75, 2760.5, 2990,    3260, 3550.375, 3890.5};
  std::vector<Reading> readings = {At(2025, 12, 31, Register::Bezug, values[0])};
  for (int m = 1; m <= 12; ++m) {
    readings.push_back(
        At(2026, m, DaysInMonth(2026, m), Register::Bezug, values[static_cast<std::size_t>(m)]));
  }
  for (const SpreadMode mode : {SpreadMode::Even, SpreadMode::Profile}) {
    const ReadingSpread spread(readings, mode);
    for (int m = 1; m <= 12; ++m) {
      const MonthFigure figure = spread.BezugMonth(2026, m);
      EXPECT_NEAR(figure.kwh, values[m] - values[m - 1], 1e-9)
          << SpreadModeName(mode) << ", month " << m;
      EXPECT_EQ(figure.state, MonthState::Complete);
    }
  }
  // Readings on the first of each month count at the end of the first:
  // January then holds the last day of the interval before and 30 days of
  // its own, so only the sum of the months equals the differences.
  std::vector<Reading> firsts;
  for (int m = 1; m <= 12; ++m) firsts.push_back(At(2026, m, 1, Register::Bezug, values[m - 1]));
  firsts.push_back(At(2027, 1, 1, Register::Bezug, values[12]));
  const ReadingSpread spread(firsts, SpreadMode::Profile);
  double sum = 0;
  for (int m = 1; m <= 12; ++m) sum += spread.BezugMonth(2026, m).kwh;
  sum += spread.BezugMonth(2027, 1).kwh;
  EXPECT_NEAR(sum, values[12] - values[0], 0.001);
  EXPECT_NE(std::round(spread.BezugMonth(2026, 2).kwh * 100),
            std::round((values[2] - values[1]) * 100));
}

// Irregular readings over three years with a leap year between: the months
// add up to the last reading minus the first, in both modes.
TEST(readings_Spread, MonthsAddUpToTheReadingsOverLeapYears) {
  std::vector<Reading> readings;
  double value = 12345.678;
  int k = 0;
  for (DayNumber day = DayOf(2023, 3, 17); day < DayOf(2026, 2, 1); day += 9 + (k++ % 40)) {
    const CivilDate date = DateOf(day);
    readings.push_back(At(date.year, date.month, date.day, Register::Bezug, value));
    value += 3.141 * (9 + k % 7);
  }
  const double total = KwhOf(readings.back().value - readings.front().value);
  for (const SpreadMode mode : {SpreadMode::Even, SpreadMode::Profile}) {
    const ReadingSpread spread(readings, mode);
    double sum = 0;
    for (int year = 2023; year <= 2026; ++year) {
      for (int m = 1; m <= 12; ++m) sum += spread.Month(Register::Bezug, year, m).kwh;
    }
    EXPECT_NEAR(sum, total, 0.001) << SpreadModeName(mode);
    EXPECT_EQ(spread.BezugMonth(2024, 2).days, 29);
    EXPECT_EQ(spread.BezugMonth(2024, 2).state, MonthState::Complete);
  }
}

TEST(readings_Spread, SolarReadingsChooseP25AndAreSpreadEvenly) {
  // Einspeisung 0 → 31 over January: 1 a day in any mode; Bezug by P25.
  const std::vector<Reading> readings = {
      At(2025, 12, 31, Register::Bezug, 0), At(2026, 1, 31, Register::Bezug, 310),
      At(2025, 12, 31, Register::Einspeisung, 0), At(2026, 1, 31, Register::Einspeisung, 31)};
  const ReadingSpread spread(readings, SpreadMode::Profile);
  EXPECT_EQ(spread.profile(), LoadProfile::P25);
  const DaySeries feed = spread.Days(Register::Einspeisung, DayOf(2026, 1, 1), DayOf(2026, 2, 1));
  for (std::size_t i = 0; i < feed.kwh.size(); ++i) EXPECT_NEAR(feed.kwh[i], 1.0, 1e-12) << i;
  // Bezug by P25: 01.01. is a holiday (FT 3826.787), 02.01. a Friday (WT
  // 3676.576); their ratio is the profile's times the dynamisation's.
  const DaySeries bezug = spread.BezugDays(DayOf(2026, 1, 1), DayOf(2026, 1, 3));
  EXPECT_NEAR(bezug.kwh[0] / bezug.kwh[1],
              3826.787 * Dynamisation(1) / (3676.576 * Dynamisation(2)), 1e-12);
  // Einspeisung is no Bezug.
  EXPECT_NEAR(spread.BezugMonth(2026, 1).kwh, 310, 1e-9);
  EXPECT_EQ(ProfileOf({At(2026, 1, 1, Register::BezugHT, 1)}), LoadProfile::H25);
  EXPECT_EQ(ProfileOf({At(2026, 1, 1, Register::Saldo, 1)}), LoadProfile::P25);
}

TEST(readings_Spread, DaysBeyondTheReadingsAreNotMeasured) {
  const ReadingSpread spread(
      {At(2026, 1, 10, Register::Bezug, 0), At(2026, 1, 20, Register::Bezug, 100)},
      SpreadMode::Even);
  const DaySeries days = spread.Days(Register::Bezug, DayOf(2026, 1, 9), DayOf(2026, 1, 23));
  ASSERT_EQ(days.kwh.size(), 14u);
  EXPECT_EQ(days.first, DayOf(2026, 1, 9));
  // 09. and 10.: before the interval; 11.–20.: 10 a day; 21. and 22.: after.
  const std::vector<std::uint8_t> measured = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0};
  EXPECT_EQ(days.measured, measured);
  for (std::size_t i = 0; i < days.kwh.size(); ++i) {
    EXPECT_NEAR(days.kwh[i], measured[i] ? 10.0 : 0.0, 1e-12) << i;
  }
  EXPECT_TRUE(spread.Days(Register::Bezug, DayOf(2026, 1, 9), DayOf(2026, 1, 9)).kwh.empty());
  EXPECT_EQ(spread.Span(), std::make_pair(DayOf(2026, 1, 10), DayOf(2026, 1, 20)));
  EXPECT_FALSE(ReadingSpread({}, SpreadMode::Profile).Span());
}

// A file edited elsewhere may hold readings that contradict each other: the
// interval they bound is left out, its months "teilweise" with the reason.
TEST(readings_Spread, ContradictionsLeaveTheirMonthsPartialWithTheReason) {
  // 31.03. = 100, 30.04. = 90 falls: April is left out; March and May stand.
  const ReadingSpread spread(
      {At(2026, 2, 28, Register::Bezug, 0), At(2026, 3, 31, Register::Bezug, 100),
       At(2026, 4, 30, Register::Bezug, 90), At(2026, 5, 31, Register::Bezug, 200)},
      SpreadMode::Even);
  ASSERT_EQ(spread.conflicts().size(), 1u);
  const MonthFigure april = spread.BezugMonth(2026, 4);
  EXPECT_EQ(MonthStateText(april), "leer");
  EXPECT_EQ(april.reasons, (std::vector<std::string>{"Stand sinkt am 30.04.2026"}));
  EXPECT_EQ(MonthStateText(spread.BezugMonth(2026, 3)), "vollständig");
  EXPECT_TRUE(spread.BezugMonth(2026, 3).reasons.empty());
  EXPECT_NEAR(spread.BezugMonth(2026, 5).kwh, 110, 1e-9);

  // Two readings on 15.06.: the intervals on both sides are in doubt.
  const ReadingSpread twice(
      {At(2026, 5, 31, Register::Bezug, 0), At(2026, 6, 15, Register::Bezug, 50),
       At(2026, 6, 15, Register::Bezug, 60), At(2026, 6, 30, Register::Bezug, 100)},
      SpreadMode::Even);
  const MonthFigure june = twice.BezugMonth(2026, 6);
  EXPECT_EQ(MonthStateText(june), "leer");
  EXPECT_EQ(june.reasons, (std::vector<std::string>{"zwei Stände am 15.06.2026"}));
}

TEST(readings_Spread, ATwoTariffMetersDifferenceIsReported) {
  // 28.02.: 1.8.0 shows 5600, 1.8.1 + 1.8.2 = 3380 + 2219 = 5599.
  const ReadingSpread spread(
      {At(2026, 1, 31, Register::Bezug, 5310, "2T"), At(2026, 1, 31, Register::BezugHT, 3200, "2T"),
       At(2026, 1, 31, Register::BezugNT, 2110, "2T"), At(2026, 2, 28, Register::Bezug, 5600, "2T"),
       At(2026, 2, 28, Register::BezugHT, 3380, "2T"),
       At(2026, 2, 28, Register::BezugNT, 2219, "2T")},
      SpreadMode::Even);
  const std::vector<TariffDifference> differences = spread.TariffDifferences();
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_EQ(differences[0].meter, "2T");
  EXPECT_EQ(differences[0].day, DayOf(2026, 2, 28));
  EXPECT_EQ(differences[0].bezug, 5600000);
  EXPECT_EQ(differences[0].htPlusNt, 5599000);
}

TEST(readings_Spread, ModesByName) {
  EXPECT_EQ(SpreadModeName(SpreadMode::Even), "gleichmäßig");
  EXPECT_EQ(SpreadModeName(SpreadMode::Profile), "nach Standardlastprofil");
  EXPECT_EQ(SpreadModeNamed("gleichmäßig"), SpreadMode::Even);
  EXPECT_EQ(SpreadModeNamed("nach Standardlastprofil"), SpreadMode::Profile);
  EXPECT_EQ(SpreadModeNamed("profil"), std::nullopt);
}

}  // namespace
