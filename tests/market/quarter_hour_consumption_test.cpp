/*
 * Checks how energy is spread over quarter-hours. The 96-value tables of each load profile, month
 * and day type must add up to their day energy, and QuarterHourWeights shortens or lengthens a
 * table on clock-change days. YearByDayWeights shares a year's kWh over its days, and
 * QuarterHoursOfDays then shares each day over its quarter-hours in UTC order.
 * QuarterHoursOfLastgang keeps measured quarter-hours and splits longer intervals by the table.
 */
#include "market/quarter_hour_consumption.h"

#include <gtest/gtest.h>

#include <numeric>

#include "market/quarter_hour_profile.h"

namespace {

// Starting from 0.0 makes std::accumulate add in double; an int start would truncate every partial
// sum.
double Sum(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0);
}

TEST(QuarterHourProfile, EachTableSumsToTheDayEnergyOfItsMonthAndType) {
  // The published day energies are the sums of the 96 values (three
  // decimals each, so the sum is exact to 0.0005 × 96).
  for (LoadProfile profile : {LoadProfile::H25, LoadProfile::P25}) {
    for (int month = 1; month <= 12; ++month) {
      for (DayType type : {DayType::Workday, DayType::Saturday, DayType::Holiday}) {
        const std::vector<double>& table = QuarterHourTable(profile, month, type);
        ASSERT_EQ(table.size(), 96u);
        EXPECT_NEAR(Sum(table), ProfileDayEnergy(profile, month, type), 0.05);
      }
    }
  }
  // H25, January, workday, 00:00–00:15 as the table prints it.
  EXPECT_DOUBLE_EQ(QuarterHourTable(LoadProfile::H25, 1, DayType::Workday)[0], 20.126);
}

TEST(QuarterHourProfile, ClockChangeDaysLeaveOutOrRepeatTheTablesTwoOClockHour) {
  const std::vector<double>& march = QuarterHourTable(LoadProfile::H25, 3, DayType::Holiday);
  // On 31.03.2024 the table's indices 8 to 11 are skipped, leaving 92 weights: weight 7 still
  // matches table 7, weight 8 takes table 12 and the last weight, 91, takes table 95.
  const std::vector<double> m = QuarterHourWeights(LoadProfile::H25, DayOf(2024, 3, 31));
  ASSERT_EQ(m.size(), 92u);
  EXPECT_EQ(m[7], march[7]);   // 01:45 MEZ
  EXPECT_EQ(m[8], march[12]);  // 03:00 MESZ follows it
  EXPECT_EQ(m[91], march[95]);

  const std::vector<double>& october = QuarterHourTable(LoadProfile::H25, 10, DayType::Holiday);
  const std::vector<double> o = QuarterHourWeights(LoadProfile::H25, DayOf(2024, 10, 27));
  // The 25-hour day repeats table indices 8 to 11, so weights 8 to 15 hold them twice and weight
  // 16 resumes at table 12.
  ASSERT_EQ(o.size(), 100u);
  for (int q = 0; q < 4; ++q) {
    EXPECT_EQ(o[8 + q], october[8 + q]);   // 02:xx MESZ
    EXPECT_EQ(o[12 + q], october[8 + q]);  // 02:xx MEZ, the same values again
  }
  EXPECT_EQ(o[16], october[12]);
  EXPECT_EQ(QuarterHourWeights(LoadProfile::H25, DayOf(2024, 1, 2)).size(), 96u);
}

TEST(QuarterHourConsumption, AYearSpreadByDayWeightsAndTheQuarterHourTable) {
  // 2024 is a leap year, so one DayKwh per day gives 366 entries.
  const std::vector<DayKwh> days = YearByDayWeights(2500, 2024, LoadProfile::H25);
  ASSERT_EQ(days.size(), 366u);
  double total = 0;
  for (const DayKwh& d : days) total += d.kwh;
  EXPECT_NEAR(total, 2500, 1e-9);
  // Each day's share is its weight over the year's.
  const std::vector<double> weights =
      DayWeights(LoadProfile::H25, DayOf(2024, 1, 1), DayOf(2025, 1, 1));
  // Day 40 is checked against a share computed independently from DayWeights, with the range
  // ending at 1.1.2025.
  EXPECT_NEAR(days[40].kwh, 2500 * weights[40] / Sum(weights), 1e-12);

  const std::vector<QuarterHourKwh> quarters = QuarterHoursOfDays(days, LoadProfile::H25);
  // 366 days × 96: the 92 of March and the 100 of October make 192 = 2 × 96.
  ASSERT_EQ(quarters.size(), 35136u);
  EXPECT_EQ(quarters.front().start, GermanDayBeginUtc(DayOf(2024, 1, 1)));
  // Each start lies 15 minutes after the one before across both clock changes, so the UTC timeline
  // has neither a gap nor an overlap.
  for (std::size_t i = 1; i < quarters.size(); ++i)
    ASSERT_EQ(quarters[i].start, quarters[i - 1].start + 15);
  double quarterTotal = 0;
  for (const QuarterHourKwh& q : quarters) quarterTotal += q.kwh;
  EXPECT_NEAR(quarterTotal, 2500, 1e-9);
  // Days made by YearByDayWeights arrive as estimates, and each quarter keeps the basis of its
  // day.
  EXPECT_EQ(quarters[100].basis, ConsumptionBasis::Schaetzung);
}

TEST(QuarterHourConsumption, ADayIsSharedInProportionToItsTable) {
  // 02.01.2024, a Tuesday in January: 9.6 kWh × 20.126 / 2476.450 =
  // 0.0780187769 kWh from 00:00 to 00:15.
  const std::vector<QuarterHourKwh> q = QuarterHoursOfDays(
      {{DayOf(2024, 1, 2), 9.6, ConsumptionBasis::Zaehlerstaende}}, LoadProfile::H25);
  ASSERT_EQ(q.size(), 96u);
  EXPECT_NEAR(q[0].kwh, 0.0780187769, 1e-10);
  EXPECT_EQ(q[0].basis, ConsumptionBasis::Zaehlerstaende);
}

TEST(QuarterHourConsumption, ALastgangsHoursAreSharedByTheTableAndItsQuartersKept) {
  // 27.10.2024 02:00 MEZ (01:00 UTC), one hour of 1 kWh: October's Sunday
  // 02:00–03:00 weighs 17.174 + 16.911 + 16.629 + 16.405 = 67.119; its first
  // quarter gets 17.174 / 67.119 = 0.2558738956 kWh.
  const UtcMinutes hour = UtcOf(DayOf(2024, 10, 27), 60, 0);
  // The leading 15-minute interval passes through unchanged (250000 gives 0.25 kWh) and the
  // 60-minute Bezug hour is split into four quarters. The Einspeisung hour and the missing Fehlt
  // quarter yield nothing, which leaves five quarters in all.
  const std::vector<LoadInterval> lastgang = {
      {hour - 15, 15, LoadRegister::Bezug, 250000, LoadQuality::Gemessen},
      {hour, 60, LoadRegister::Bezug, 1000000, LoadQuality::Gemessen},
      {hour, 60, LoadRegister::Einspeisung, 5000000, LoadQuality::Gemessen},
      {hour + 60, 15, LoadRegister::Bezug, std::nullopt, LoadQuality::Fehlt},
  };
  const std::vector<QuarterHourKwh> q = QuarterHoursOfLastgang(lastgang, LoadProfile::H25);
  ASSERT_EQ(q.size(), 5u);
  EXPECT_DOUBLE_EQ(q[0].kwh, 0.25);
  EXPECT_EQ(q[1].start, hour);
  EXPECT_NEAR(q[1].kwh, 0.2558738956, 1e-10);
  EXPECT_EQ(q[4].start, hour + 45);
  // Splitting keeps the hour's energy: the four shares add up to its 1 kWh.
  EXPECT_NEAR(q[1].kwh + q[2].kwh + q[3].kwh + q[4].kwh, 1.0, 1e-12);
  EXPECT_EQ(q[4].basis, ConsumptionBasis::Lastgang);
}

}  // namespace
