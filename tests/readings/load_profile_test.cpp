/*
 * Tests the calendar arithmetic on day numbers and the load-profile weights built on it. Dates
 * convert to and from a day count that is 0 on 1 January 1970, and German dd.mm.yyyy text parses
 * only for dates that exist. Holidays and weekdays choose a day type, and DayWeight scales that
 * type's table value by Dynamisation of the day of the year. MonthShares and DayWeights are
 * checked against stored percentages and, day by day, against DayWeight.
 */
#include "readings/load_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "readings/calendar.h"

namespace {

// Each case pins one date to its day number and weekday, so DayOf, DateOf and Weekday are checked
// in both directions. The cases cross the start of 1970 (31.12.1969 is -1), the leap days of 2000
// and 2024, and 1 March 2100, which follows a February without a 29th.
TEST(readings_Calendar, DaysAndDatesRoundTrip) {
  struct Case {
    int year, month, day;
    DayNumber number;
    // With 0 as Monday, 1 January 1970 has weekday 3, a Thursday.
    int weekday;  // 0 = Monday
  };
  const Case cases[] = {
      {1970, 1, 1, 0, 3},       {2000, 2, 29, 11016, 1}, {2024, 2, 29, 19782, 3},
      {2025, 12, 31, 20453, 2}, {2026, 1, 1, 20454, 3},  {1969, 12, 31, -1, 2},
      {2100, 3, 1, 47541, 0},
  };
  for (const Case& c : cases) {
    // The date text is streamed after each expectation so that a failure names its case.
    const std::string at =
        std::to_string(c.day) + "." + std::to_string(c.month) + "." + std::to_string(c.year);
    EXPECT_EQ(DayOf(c.year, c.month, c.day), c.number) << at;
    // The extra parentheses keep the commas of the braced initializer from splitting the macro's
    // arguments.
    EXPECT_EQ(DateOf(c.number), (CivilDate{c.year, c.month, c.day})) << at;
    EXPECT_EQ(Weekday(c.number), c.weekday) << at;
  }
  // DayOfYear counts from 1, so the last day of a year gives its length: 366 for the leap year
  // 2024, 365 for 2026.
  EXPECT_EQ(DayOfYear(DayOf(2024, 12, 31)), 366);
  EXPECT_EQ(DayOfYear(DayOf(2026, 12, 31)), 365);
  // 2100 is divisible by 100 but not by 400, so its February has 28 days; 2000 is divisible by 400
  // and has 29.
  EXPECT_EQ(DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
}

TEST(readings_Calendar, GermanDatesReadOnlyWhenTheyExist) {
  // ParseGermanDate returns an optional, which compares equal to a DayNumber only when it holds
  // that value.
  EXPECT_EQ(ParseGermanDate("06.01.2026"), DayOf(2026, 1, 6));
  EXPECT_EQ(ParseGermanDate("29.02.2024"), DayOf(2024, 2, 29));
  // The refused forms are a 29 February outside a leap year, 31 April, single-digit day and month,
  // dashes, a two-digit year, day 00, month 13, a trailing blank, letters and the empty string.
  // Together they show that only two, two and four digits joined by points are read.
  for (const char* bad : {"29.02.2026", "31.04.2026", "6.1.2026", "06-01-2026", "06.01.26",
                          "00.01.2026", "06.13.2026", "06.01.2026 ", "aa.bb.cccc", ""}) {
    EXPECT_FALSE(ParseGermanDate(bad)) << bad;
  }
  // GermanDate writes day and month with leading zeros.
  EXPECT_EQ(GermanDate(DayOf(2026, 5, 14)), "14.05.2026");
}

TEST(readings_LoadProfile, NationalHolidaysAndDayTypes) {
  // Easter Sunday 2026 is 5 April, 2025 20 April.
  EXPECT_EQ(EasterSunday(2026), DayOf(2026, 4, 5));
  EXPECT_EQ(EasterSunday(2025), DayOf(2025, 4, 20));
  // 2024 checks an Easter in March beside the two in April.
  EXPECT_EQ(EasterSunday(2024), DayOf(2024, 3, 31));
  // These are the nine holidays as month and day pairs. With Easter Sunday on 5 April, Good Friday
  // is two days before it, Easter Monday one day after, Ascension 39 days after (14 May) and Whit
  // Monday 50 days after (25 May).
  const int holidays2026[][2] = {{1, 1},  {4, 3},  {4, 6},   {5, 1},  {5, 14},
                                 {5, 25}, {10, 3}, {12, 25}, {12, 26}};
  int count = 0;
  // The loop counts over the half-open range from 1 January 2026 to 1 January 2027. A count of
  // exactly nine shows that no other day of the year is a holiday.
  for (DayNumber day = DayOf(2026, 1, 1); day < DayOf(2027, 1, 1); ++day) {
    if (IsNationalHoliday(day)) ++count;
  }
  EXPECT_EQ(count, 9);
  for (const auto& h : holidays2026) {
    // h[1] is the day and h[0] the month, so the failure message reads day.month.
    EXPECT_TRUE(IsNationalHoliday(DayOf(2026, h[0], h[1]))) << h[1] << "." << h[0];
    EXPECT_EQ(DayTypeOf(DayOf(2026, h[0], h[1])), DayType::Holiday);
  }
  EXPECT_EQ(DayTypeOf(DayOf(2026, 1, 5)), DayType::Workday);  // a Monday
  EXPECT_EQ(DayTypeOf(DayOf(2026, 1, 10)), DayType::Saturday);
  // Sundays share the Holiday day type with the public holidays.
  EXPECT_EQ(DayTypeOf(DayOf(2026, 1, 11)), DayType::Holiday);  // a Sunday
  // Reformation Day and Corpus Christi are regional, not nationwide.
  EXPECT_EQ(DayTypeOf(DayOf(2026, 10, 30)), DayType::Workday);
  EXPECT_EQ(DayTypeOf(DayOf(2026, 6, 4)), DayType::Workday);
}

TEST(readings_LoadProfile, DynamisationAtItsEnds) {
  // F(1) = 1.24 + 0.0021 - 0.0000702 + 0.00000032 - 0.000000000392
  EXPECT_NEAR(Dynamisation(1), 1.2420301, 1e-7);
  // Deep in summer the profile is scaled down, at the year's end up again.
  EXPECT_NEAR(Dynamisation(200), 0.7848, 1e-9);
  EXPECT_NEAR(Dynamisation(365), 1.257215955, 1e-9);
}

// The shares BDEW's tables give with the nationwide holidays, to 0.01 points.
TEST(readings_LoadProfile, MonthSharesToAHundredthOfAPoint) {
  // Each case gives a profile, a year and the twelve expected monthly shares in percent, to two
  // decimals.
  struct Case {
    LoadProfile profile;
    int year;
    double percent[12];
  };
  const Case cases[] = {
      {LoadProfile::H25,
       2025,
       {10.07, 8.78, 8.85, 8.19, 7.77, 7.18, 7.38, 7.36, 7.26, 8.33, 8.86, 9.96}},
      {LoadProfile::H25,
       2026,
       {10.13, 8.79, 8.81, 8.20, 7.85, 7.11, 7.38, 7.36, 7.27, 8.34, 8.83, 9.93}},
      {LoadProfile::P25,
       2026,
       {14.54, 10.56, 9.48, 7.18, 4.51, 4.04, 4.19, 4.68, 5.33, 7.86, 11.51, 16.12}},
  };
  for (const Case& c : cases) {
    // MonthShares returns twelve fractions of the year's total.
    const std::array<double, 12> shares = MonthShares(c.profile, c.year);
    // The 0.0 start keeps the sum in double; an int 0 would truncate every partial sum.
    EXPECT_NEAR(std::accumulate(shares.begin(), shares.end(), 0.0), 1.0, 1e-12);
    for (int m = 0; m < 12; ++m) {
      // A share of 0.10134 becomes 1013.4, rounds to 1013, and 1013 / 100 gives 10.13. That
      // division yields the double nearest the two-decimal value, the same double the literal
      // stands for, so exact equality holds.
      EXPECT_EQ(std::round(shares[m] * 10000) / 100, c.percent[m])
          << ProfileName(c.profile) << " " << c.year << " month " << m + 1;
    }
  }
}

TEST(readings_LoadProfile, DayWeightIsTableTimesDynamisation) {
  // 07.01.2026, a Wednesday: H25 January WT 2476.450 × F(7).
  EXPECT_DOUBLE_EQ(DayWeight(LoadProfile::H25, DayOf(2026, 1, 7)), 2476.450 * Dynamisation(7));
  // 06.04.2026, Easter Monday: the holiday column.
  EXPECT_DOUBLE_EQ(DayWeight(LoadProfile::P25, DayOf(2026, 4, 6)), 2465.958 * Dynamisation(96));
  EXPECT_EQ(ProfileName(LoadProfile::H25), "Standardlastprofil H25");
  EXPECT_EQ(ProfileName(LoadProfile::P25), "Standardlastprofil P25");
}

// DayWeights over the half-open range [from, to) must match DayWeight day by day.
TEST(readings_LoadProfile, DayWeightsAYearAtATimeAreTheDaysOwn) {
  // Over a leap year, a year end and Easter in March and in April.
  for (const LoadProfile profile : {LoadProfile::H25, LoadProfile::P25}) {
    const DayNumber from = DayOf(2023, 12, 30);
    const DayNumber to = DayOf(2025, 4, 30);
    const std::vector<double> weights = DayWeights(profile, from, to);
    // There is one weight per day, and the day to itself is left out.
    ASSERT_EQ(weights.size(), static_cast<std::size_t>(to - from));
    for (DayNumber day = from; day < to; ++day) {
      EXPECT_EQ(weights[static_cast<std::size_t>(day - from)], DayWeight(profile, day))
          << GermanDate(day);
    }
  }
  // A range whose start equals its end yields no weights.
  EXPECT_TRUE(DayWeights(LoadProfile::H25, 10, 10).empty());
}

}  // namespace
