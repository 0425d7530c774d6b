/*
 * Tests the base-load figures that are built from a Lastgang. Each night's energy is the lowest
 * run of four consecutive quarter-hours starting between 00:00 and 04:00 wall time, and it counts
 * only when every quarter-hour up to 05:00 comes from quarter-hour or hour data. The median of at
 * least seven such nights, in µkWh over one hour, becomes watts rounded half up, overall and per
 * calendar month. Those watts then become yearly tenths of kWh, cents and a German sentence.
 */
#include "loadcurve/base_load.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A day whose quarter-hours all hold `background`, with `values` from
// quarter-hour `from` on.
LastgangDay Day(DayNumber day, MicroKwh background, int from = 0,
                std::vector<MicroKwh> values = {}) {
  // Every quarter-hour is marked as measured by quarter so that NightOf accepts the day unless a
  // test knocks out one source. The `values` are written from `from` on, so `from` plus their
  // count must stay within the day's quarter-hours.
  LastgangDay result = EmptyLastgangDay(day);
  for (std::size_t i = 0; i < result.energy.size(); ++i) {
    result.energy[i] = background;
    result.sources[i] = QuarterSource::Quarter;
  }
  for (std::size_t i = 0; i < values.size(); ++i)
    result.energy[static_cast<std::size_t>(from) + i] = values[i];
  return result;
}

// Nights fall on consecutive days from 1.1.2024 in the order given, so unsorted energies test that
// BaseLoadWatts sorts them itself.
std::vector<BaseLoadNight> Nights(std::vector<MicroKwh> energies) {
  std::vector<BaseLoadNight> nights;
  DayNumber day = DayOf(2024, 1, 1);
  for (MicroKwh energy : energies) nights.push_back({day++, energy});
  return nights;
}

TEST(BaseLoad, ANightIsItsLowestHourBetweenMidnightAndFive) {
  const DayNumber january = DayOf(2024, 1, 15);
  const DayNumber march = DayOf(2024, 3, 31);
  const DayNumber october = DayOf(2024, 10, 27);
  struct Case {
    const char* what;
    LastgangDay day;
    MicroKwh lowest;
  };
  // The background is 30 Wh per quarter-hour, so a window of background alone is 120000 µkWh. The
  // cases that expect 120000 therefore show that the low values lay outside every window that may
  // start. On 31.03 the skipped 02:00 makes index 16 already 05:00.
  const Case cases[] = {
      // 02:00–02:45 (quarter-hours 8..11): 20 + 21 + 22 + 22 = 85 Wh; the
      // windows beside it hold a 30 (93 and 95 Wh).
      {"lowest hour inside", Day(january, 30000, 8, {20000, 21000, 22000, 22000}), 85000},
      // 05:00–05:45 (16 passed quarter-hours on 31.03.) is no longer night.
      {"after five on the short day", Day(march, 30000, 16, {0, 0, 0, 0}), 120000},
      // 04:00 starts the last window: 04:00–04:45 = 4 × 10 Wh.
      {"04:00 the last start", Day(january, 30000, 16, {10000, 10000, 10000, 10000}), 40000},
      {"05:00 too late", Day(january, 30000, 20, {0, 0, 0, 0}), 120000},
      // 27.10.: 24 quarter-hours to 05:00; 04:00–04:45 are 20..23.
      {"the long night", Day(october, 30000, 20, {5000, 5000, 5000, 5000}), 20000},
      // Windows across the first and second 02:00: 14..17 = 1+1+1+1.
      {"across the repeated hour", Day(october, 30000, 14, {1000, 1000, 1000, 1000}), 4000},
  };
  for (const Case& c : cases) {
    // The night keeps the date of the LastgangDay it came from.
    const std::optional<BaseLoadNight> night = NightOf(c.day);
    ASSERT_TRUE(night) << c.what;
    EXPECT_EQ(night->energy, c.lowest) << c.what;
    EXPECT_EQ(night->day, c.day.day) << c.what;
  }
}

// A gap or a shared daily value before 05:00 rejects the night, while hour data does not, and a
// gap from 05:00 on (index 20) is tolerated. NightsOf therefore keeps hourly and afterFive and
// drops the other two.
TEST(BaseLoad, ANightNeedsEveryQuarterHourUntilFive) {
  const DayNumber day = DayOf(2024, 1, 15);
  LastgangDay gap = Day(day, 30000);
  gap.sources[19] = QuarterSource::None;  // 04:45
  EXPECT_FALSE(NightOf(gap));
  LastgangDay shared = Day(day, 30000);
  shared.sources[3] = QuarterSource::Day;  // a daily value tells nothing of the night
  EXPECT_FALSE(NightOf(shared));
  LastgangDay hourly = Day(day, 30000);
  for (int i = 4; i < 8; ++i) hourly.sources[static_cast<std::size_t>(i)] = QuarterSource::Hour;
  EXPECT_TRUE(NightOf(hourly));
  LastgangDay afterFive = Day(day, 30000);
  afterFive.sources[20] = QuarterSource::None;  // 05:00 may be missing
  EXPECT_TRUE(NightOf(afterFive));
  EXPECT_EQ(NightsOf({gap, hourly, shared, afterFive}).size(), 2u);
}

// A night's µkWh over an hour divided by 1000 gives watts: 84500 µkWh is 84.5 W and becomes 85 W.
// At least seven nights are needed, so six give nullopt.
TEST(BaseLoad, TheMedianOfTheNightsRoundedHalfUp) {
  struct Case {
    const char* what;
    std::vector<MicroKwh> nights;
    std::optional<long long> watts;
  };
  const Case cases[] = {
      // Sorted 70, 84, 85, 85.499, 86.4, 90, 100 Wh: the fourth, 85.499 → 85 W.
      {"odd", {90000, 85000, 84000, 100000, 70000, 86400, 85499}, 85},
      // Seven nights with 84.5 in the middle: 84.5 → 85 W (half up).
      {"odd half", {80000, 81000, 82000, 84500, 90000, 91000, 92000}, 85},
      // Eight: the middle two 85.499 and 85.501, mean 85.5 → 86 W.
      {"even half", {90000, 85000, 84000, 100000, 70000, 86400, 85499, 85501}, 86},
      // Eight: the middle two 84.2 and 84.6, mean 84.4 → 84 W.
      {"even below half", {80000, 81000, 82000, 84200, 84600, 90000, 91000, 92000}, 84},
      {"six nights are too few", {80000, 81000, 82000, 84200, 84600, 90000}, std::nullopt},
      {"none", {}, std::nullopt},
  };
  // Nights() supplies each case's energies as nights on consecutive days.
  for (const Case& c : cases) EXPECT_EQ(BaseLoadWatts(Nights(c.nights)), c.watts) << c.what;
}

// Nights are grouped by calendar month in date order. A month below seven nights is still listed,
// but without watts.
TEST(BaseLoad, EachMonthItsOwnMedian) {
  // Seven January nights of 40 Wh, then three February nights: too few.
  std::vector<BaseLoadNight> nights;
  for (int d = 25; d <= 31; ++d) nights.push_back({DayOf(2024, 1, d), 40000});
  for (int d = 1; d <= 3; ++d) nights.push_back({DayOf(2024, 2, d), 60000});
  const std::vector<MonthBaseLoad> months = MonthlyBaseLoad(nights);
  ASSERT_EQ(months.size(), 2u);
  EXPECT_EQ(months[0].month, 1);
  EXPECT_EQ(months[0].nights, 7);
  EXPECT_EQ(months[0].watts, 40);
  EXPECT_EQ(months[1].month, 2);
  EXPECT_EQ(months[1].year, 2024);
  EXPECT_EQ(months[1].watts, std::nullopt);
}

// Watts times 8760 hours, kept in tenths of kWh: 85 W gives 744.6 kWh, stored as 7446.
TEST(BaseLoad, YearKwhAndEuro) {
  struct Case {
    long long watts;
    long long tenthKwh;
  };
  // 85 × 8.76 = 744.6; 1 × 8.76 = 8.76 → 8.8; 3 × 8.76 = 26.28 → 26.3;
  // 5 × 8.76 = 43.8; 0 → 0.
  for (const Case& c : {Case{85, 7446}, Case{1, 88}, Case{3, 263}, Case{5, 438}, Case{0, 0}})
    EXPECT_EQ(BaseLoadYearTenthKwh(c.watts), c.tenthKwh) << c.watts;

  // Cents are tenthKwh / 10 × price × 100, rounded half up: 1 × 0.15 gives 1.5 ct and becomes 2.
  struct Money {
    long long tenthKwh;
    double price;
    long long cents;
  };
  // 744.6 × 0.35 = 260.61 €; 744.6 × 0.3 = 223.38 €; 0.1 kWh × 0.125 =
  // 1.25 ct → 1; 0.1 × 0.15 = 1.5 ct → 2 (half up); 0.8 × 0.3125 = 25 ct.
  for (const Money& m : {Money{7446, 0.35, 26061}, Money{7446, 0.3, 22338}, Money{1, 0.125, 1},
                         Money{1, 0.15, 2}, Money{8, 0.3125, 25}})
    EXPECT_EQ(BaseLoadYearCents(m.tenthKwh, m.price), m.cents) << m.tenthKwh << " " << m.price;
}

// A missing or zero price drops the euro part. Missing watts replace the whole sentence. Numbers
// use a decimal point.
TEST(BaseLoad, TheSentence) {
  struct Case {
    std::optional<long long> watts;
    std::optional<double> price;
    const char* text;
  };
  const Case cases[] = {
      {85, 0.35, "Grundlast: 85 W, im Jahr etwa 744.6 kWh oder 260.61 €"},
      {85, std::nullopt, "Grundlast: 85 W, im Jahr etwa 744.6 kWh"},
      {85, 0.0, "Grundlast: 85 W, im Jahr etwa 744.6 kWh"},
      // 120 W × 8.76 = 1051.2 kWh × 0.3012 = 316.62 € (316.621…).
      {120, 0.3012, "Grundlast: 120 W, im Jahr etwa 1051.2 kWh oder 316.62 €"},
      {0, 0.35, "Grundlast: 0 W, im Jahr etwa 0.0 kWh oder 0.00 €"},
      {std::nullopt, 0.35, "Grundlast: zu wenige vollständige Nächte"},
  };
  for (const Case& c : cases) EXPECT_EQ(BaseLoadSentence(c.watts, c.price), c.text);
}

}  // namespace
