/*
 * Checks the German civil-time helpers against hand-worked dates: which Sundays switch the clock,
 * how many quarter-hours a local day holds and when it begins in UTC, how UTC instants print with
 * their zone name, and which stamp texts ParseStamp accepts. GermanWallTimeResolver keeps state
 * between calls, so each test feeds one fresh resolver its wall times in the order a file would
 * list them, and a repeated October hour resolves first to CEST and then to CET.
 */
#include "loadcurve/local_time.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Turns a UTC calendar day and minute of day into the UtcMinutes value the library compares,
// passing 0 as UtcOf's third argument in every case.
UtcMinutes Utc(int year, int month, int day, int hour, int minute) {
  return UtcOf(DayOf(year, month, day), hour * 60 + minute, 0);
}

// A wall time as a file writes it, a local day plus minutes after midnight (02:45 is 165), with no
// offset attached yet.
LocalTime Wall(int year, int month, int day, int hour, int minute) {
  return {DayOf(year, month, day), hour * 60 + minute};
}

TEST(LocalTimeTest, SwitchDaysAreTheLastSundays) {
  struct Case {
    int year;
    int marchDay;
    int octoberDay;
  };
  // Calendars of the years: 31.03.2024 and 27.10.2024 are Sundays, so are
  // 26.03.2023/29.10.2023, 30.03.2025/26.10.2025 and 29.03.2026/25.10.2026.
  for (const Case& c :
       std::vector<Case>{{2023, 26, 29}, {2024, 31, 27}, {2025, 30, 26}, {2026, 29, 25}}) {
    EXPECT_EQ(SummerTimeBegins(c.year), DayOf(c.year, 3, c.marchDay)) << c.year;
    EXPECT_EQ(SummerTimeEnds(c.year), DayOf(c.year, 10, c.octoberDay)) << c.year;
  }
}

// 31.03.2024 loses an hour, 96 − 4 = 92; 27.10.2024 repeats one, 96 + 4 = 100; the day before a
// switch and ordinary winter and summer days keep 96.
TEST(LocalTimeTest, DaysHaveTheirQuarterHours) {
  EXPECT_EQ(QuarterHoursOfGermanDay(DayOf(2024, 3, 31)), 92);
  EXPECT_EQ(QuarterHoursOfGermanDay(DayOf(2024, 10, 27)), 100);
  EXPECT_EQ(QuarterHoursOfGermanDay(DayOf(2024, 10, 26)), 96);
  EXPECT_EQ(QuarterHoursOfGermanDay(DayOf(2024, 1, 1)), 96);
  EXPECT_EQ(QuarterHoursOfGermanDay(DayOf(2024, 7, 1)), 96);
  // 01.01.2024 00:00 MEZ is 31.12.2023 23:00 UTC; 01.07.2024 00:00 MESZ is 22:00 UTC.
  EXPECT_EQ(GermanDayBeginUtc(DayOf(2024, 1, 1)), Utc(2023, 12, 31, 23, 0));
  EXPECT_EQ(GermanDayBeginUtc(DayOf(2024, 7, 1)), Utc(2024, 6, 30, 22, 0));
}

TEST(LocalTimeTest, InstantsShowInGermanTime) {
  struct Case {
    UtcMinutes instant;
    const char* stamp;
    const char* zone;
  };
  // 01:00 UTC on 27.10.2024 prints as 02:00 again, like 00:00 UTC, so only the zone name tells the
  // two passes apart.
  const std::vector<Case> cases = {
      {Utc(2024, 3, 31, 0, 45), "31.03.2024 01:45", "MEZ"},
      {Utc(2024, 3, 31, 1, 0), "31.03.2024 03:00", "MESZ"},
      {Utc(2024, 10, 27, 0, 0), "27.10.2024 02:00", "MESZ"},
      {Utc(2024, 10, 27, 0, 45), "27.10.2024 02:45", "MESZ"},
      {Utc(2024, 10, 27, 1, 0), "27.10.2024 02:00", "MEZ"},
      {Utc(2024, 12, 31, 23, 15), "01.01.2025 00:15", "MEZ"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GermanStamp(c.instant), c.stamp);
    EXPECT_STREQ(GermanZoneName(c.instant), c.zone) << c.stamp;
  }
}

TEST(LocalTimeTest, WallTimesResolveInFileOrder) {
  // Start stamps of the October day's hour 02:00–03:00 written twice:
  // 02:00 … 02:45 CEST (00:00 … 00:45 UTC), then 02:00 … 02:45 CET.
  GermanWallTimeResolver resolver;
  std::vector<UtcMinutes> got;
  // The same four wall times are fed twice; the expected results run on without a gap, 00:00 …
  // 00:45 UTC for the first pass and 01:00 … 01:45 for the second.
  for (int pass = 0; pass < 2; ++pass) {
    for (int quarter = 0; quarter < 4; ++quarter) {
      got.push_back(*resolver.Resolve(Wall(2024, 10, 27, 2, quarter * 15)));
    }
  }
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(got[i], Utc(2024, 10, 27, 0, i * 15)) << i;
  }
  // After both passes the clock is on CET, so 03:00 is 02:00 UTC.
  EXPECT_EQ(*resolver.Resolve(Wall(2024, 10, 27, 3, 0)), Utc(2024, 10, 27, 2, 0));
  // An hourly file: 02:00 twice.
  GermanWallTimeResolver hours;
  // An hourly sequence: 01:00 CEST is 23:00 UTC of the previous day, and the second 02:00 lands
  // one hour after the first.
  EXPECT_EQ(*hours.Resolve(Wall(2024, 10, 27, 1, 0)), Utc(2024, 10, 26, 23, 0));
  EXPECT_EQ(*hours.Resolve(Wall(2024, 10, 27, 2, 0)), Utc(2024, 10, 27, 0, 0));
  EXPECT_EQ(*hours.Resolve(Wall(2024, 10, 27, 2, 0)), Utc(2024, 10, 27, 1, 0));
}

TEST(LocalTimeTest, MarchHourDoesNotExist) {
  GermanWallTimeResolver starts;
  EXPECT_EQ(*starts.Resolve(Wall(2024, 3, 31, 1, 45)), Utc(2024, 3, 31, 0, 45));
  // 02:15 on 31.03.2024 falls in the skipped hour, so Resolve gives an empty optional.
  EXPECT_FALSE(starts.Resolve(Wall(2024, 3, 31, 2, 15)));
  EXPECT_EQ(*starts.Resolve(Wall(2024, 3, 31, 3, 0)), Utc(2024, 3, 31, 1, 0));
  // End stamps: "02:00" right after "01:45" is the end of 01:45–03:00.
  GermanWallTimeResolver ends(true);
  EXPECT_EQ(*ends.Resolve(Wall(2024, 3, 31, 1, 45)), Utc(2024, 3, 31, 0, 45));
  EXPECT_EQ(*ends.Resolve(Wall(2024, 3, 31, 2, 0)), Utc(2024, 3, 31, 1, 0));
  EXPECT_FALSE(ends.Resolve(Wall(2024, 3, 31, 2, 15)));
}

TEST(LocalTimeTest, StampsParse) {
  struct Case {
    const char* text;
    bool ok;
    LocalTime wall;
    std::optional<int> offset;
  };
  // A stamp ending in :59 seconds rounds up to the next minute, even across midnight; 24:00 is the
  // next day's 00:00; an ISO offset is returned in minutes (+01:00 → 60, Z → 0) and absent
  // otherwise; a one-digit offset is refused.
  const std::vector<Case> cases = {
      {"01.01.2024 00:15", true, Wall(2024, 1, 1, 0, 15), std::nullopt},
      {"1.2.2026 7:05", true, Wall(2026, 2, 1, 7, 5), std::nullopt},
      {"22.06.2023", true, Wall(2023, 6, 22, 0, 0), std::nullopt},
      {"2024-01-01T00:15+01:00", true, Wall(2024, 1, 1, 0, 15), 60},
      {"2026-03-01T00:15:00.000+01:00", true, Wall(2026, 3, 1, 0, 15), 60},
      {"2023-06-08 00:00:00", true, Wall(2023, 6, 8, 0, 0), std::nullopt},
      {"\"01.01.2026 00:14:59\"", true, Wall(2026, 1, 1, 0, 15), std::nullopt},
      {"31.12.2025 23:59:59", true, Wall(2026, 1, 1, 0, 0), std::nullopt},
      {"31.12.2025 24:00", true, Wall(2026, 1, 1, 0, 0), std::nullopt},
      {"2024-07-01T10:00Z", true, Wall(2024, 7, 1, 10, 0), 0},
      {"30.02.2024 00:00", false, {}, std::nullopt},
      {"01.01.2024 25:00", false, {}, std::nullopt},
      {"01.01.2024 00:60", false, {}, std::nullopt},
      {"Datum", false, {}, std::nullopt},
      {"", false, {}, std::nullopt},
      {"2024-01-01T00:15+1", false, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<ParsedStamp> got = ParseStamp(c.text);
    ASSERT_EQ(got.has_value(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(got->wall, c.wall) << c.text;
      EXPECT_EQ(got->offsetMinutes, c.offset) << c.text;
    }
  }
}

}  // namespace
