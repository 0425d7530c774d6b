#include "loadcurve/day_curve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A row of the register at the day's quarter-hour `index` (counted as the
// quarter-hours passed since the day's 00:00).
LastgangRow Row(DayNumber day, int index, int minutes, std::optional<MicroKwh> energy,
                LoadRegister reg = LoadRegister::Bezug) {
  LastgangRow row;
  row.interval.start = GermanDayBeginUtc(day) + 15 * index;
  row.interval.minutes = minutes;
  row.interval.reg = reg;
  row.interval.energy = energy;
  row.interval.quality = energy ? LoadQuality::Gemessen : LoadQuality::Fehlt;
  row.source = "export.csv";
  return row;
}

TEST(LastgangDays, EveryDayHasTheQuarterHoursItsClockHas) {
  const DayNumber march = DayOf(2024, 3, 31);
  const DayNumber october = DayOf(2023, 10, 29);
  struct Case {
    DayNumber day;
    std::size_t quarters;
  };
  for (const Case& c : {Case{march, 92}, Case{october, 100}, Case{DayOf(2024, 1, 15), 96}}) {
    const std::vector<LastgangDay> days = LastgangDaysOf({Row(c.day, 0, 15, 1000)});
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].day, c.day);
    EXPECT_EQ(days[0].energy.size(), c.quarters) << GermanDate(c.day);
    EXPECT_EQ(MissingQuarters(days[0]), static_cast<int>(c.quarters) - 1);
  }
}

TEST(LastgangDays, HoursAndDaysAreSharedSoThatTheSumStays) {
  const DayNumber first = DayOf(2023, 10, 29);
  // 1.000003 kWh over the October day's repeated hour (the second 02:00,
  // quarter-hours 12..15): 250,000 each and the 3 left over to the first
  // three. 30.10. has no row, 31.10. one daily value of 9.600001 kWh over
  // 96 quarter-hours: 100,000 each and 1 to the first. A feed-in row and a
  // "fehlt" row give nothing.
  const std::vector<LastgangDay> days = LastgangDaysOf({
      Row(first, 12, 60, 1000003),
      Row(first, 16, 15, std::nullopt),
      Row(first, 17, 15, 5000, LoadRegister::Einspeisung),
      Row(first + 2, 0, 1440, 9600001),
  });
  ASSERT_EQ(days.size(), 3u);
  const LastgangDay& october = days[0];
  EXPECT_EQ(october.energy[12], 250001);
  EXPECT_EQ(october.energy[14], 250001);
  EXPECT_EQ(october.energy[15], 250000);
  EXPECT_EQ(october.sources[12], QuarterSource::Hour);
  EXPECT_EQ(october.sources[16], QuarterSource::None);
  EXPECT_EQ(october.sources[17], QuarterSource::None);
  EXPECT_EQ(DaySum(october), 1000003);
  EXPECT_EQ(MissingQuarters(october), 96);
  EXPECT_EQ(MissingQuarters(days[1]), 96);
  EXPECT_EQ(days[2].energy[0], 100001);
  EXPECT_EQ(days[2].energy[95], 100000);
  EXPECT_EQ(days[2].sources[40], QuarterSource::Day);
  EXPECT_EQ(DaySum(days[2]), 9600001);
  EXPECT_TRUE(LastgangDaysOf({Row(first, 0, 15, 1, LoadRegister::Einspeisung)}).empty());
}

TEST(LastgangDays, AQuarterHourIsNamedByTheWallTimeItBegins) {
  struct Case {
    DayNumber day;
    int index;
    const char* text;
  };
  const Case cases[] = {
      {DayOf(2024, 1, 15), 73, "18:15"},
      {DayOf(2024, 1, 15), 0, "00:00"},
      {DayOf(2024, 3, 31), 7, "01:45"},
      {DayOf(2024, 3, 31), 8, "03:00"},  // the clock skips 02:00
      {DayOf(2023, 10, 29), 8, "02:00 MESZ"},
      {DayOf(2023, 10, 29), 15, "02:45 MEZ"},
      {DayOf(2023, 10, 29), 16, "03:00"},
      {DayOf(2023, 10, 29), 99, "23:45"},
  };
  for (const Case& c : cases) EXPECT_EQ(QuarterStartText(c.day, c.index), c.text);
}

TEST(LastgangDays, PowerIsTheQuarterHoursKwhTimesFourToTwoDecimals) {
  struct Case {
    MicroKwh energy;
    const char* kw;
  };
  // 587,500 µkWh × 4 = 2.35 kW; 1,234,375 × 4 = 4.9375 → 4.94;
  // 1,250 × 4 = 0.005 → 0.01 (half away from zero); 1,249 × 4 = 0.004996 → 0.00.
  for (const Case& c : {Case{587500, "2.35"}, Case{1234375, "4.94"}, Case{1250, "0.01"},
                        Case{1249, "0.00"}, Case{0, "0.00"}})
    EXPECT_EQ(QuarterKwText(c.energy), c.kw) << c.energy;
}

TEST(LastgangDays, TheSummaryNamesSumPeakAndGaps) {
  const DayNumber day = DayOf(2024, 1, 15);
  // 94 quarter-hours of 0.066 kWh = 6.204 kWh, one of 0.1505 and the peak
  // 0.5875 kWh at 18:15 (quarter-hour 73): 6.204 + 0.1505 + 0.5875 = 6.942
  // kWh; the peak is 0.5875 × 4 = 2.35 kW.
  std::vector<LastgangRow> rows;
  for (int i = 0; i < 96; ++i)
    rows.push_back(Row(day, i, 15, i == 73 ? 587500 : i == 10 ? 150500 : 66000));
  EXPECT_EQ(DaySummaryText(LastgangDaysOf(rows)[0]), "Summe: 6.942 kWh, Spitze: 2.35 kW um 18:15");

  // Without 00:00 and 00:15: 6.942 − 2 × 0.066 = 6.810 kWh.
  rows.erase(rows.begin(), rows.begin() + 2);
  EXPECT_EQ(DaySummaryText(LastgangDaysOf(rows)[0]),
            "Summe: 6.810 kWh, Spitze: 2.35 kW um 18:15; 2 Viertelstunden fehlen");
  rows.insert(rows.begin(), Row(day, 1, 15, 66000));
  EXPECT_EQ(DaySummaryText(LastgangDaysOf(rows)[0]),
            "Summe: 6.876 kWh, Spitze: 2.35 kW um 18:15; 1 Viertelstunde fehlt");
  EXPECT_EQ(DaySummaryText(EmptyLastgangDay(day)), "keine Werte");
}

}  // namespace
