// The period's days measured or estimated: which shape the estimate
// follows, and that each estimated day's rate comes from the measured days
// of the 365 before it.
#include "billing/period/consumption_by_days.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

DayNumber D(int day, int month, int year) {
  return DayOf(year, month, day);
}

ZoneDays Flat(PriceZone zone, DayNumber from, DayNumber to, double kwhPerDay) {
  ZoneDays days{zone, from, {}};
  for (DayNumber day = from; day <= to; ++day) days.days.push_back({kwhPerDay, true});
  return days;
}

double Estimated(const PeriodConsumption& consumption) {
  double kwh = 0;
  for (const ZoneConsumption& zone : consumption.zones) {
    for (const ConsumptionDay& day : zone.days) kwh += day.measured ? 0 : day.kwh;
  }
  return kwh;
}

// The period 15.05.2025 – 14.05.2026; the year before it is 15.05.2024 –
// 14.05.2025.
TEST(BillDays, ThePreviousYearGivesTheShapeOnlyWhenEveryZoneHasAllOfIt) {
  const DayNumber from = D(15, 5, 2025);
  const DayNumber to = D(14, 5, 2026);
  const ZoneDays whole = Flat(PriceZone::Single, D(15, 5, 2024), D(3, 2, 2026), 8);
  ZoneDays gap = whole;
  gap.days[100].measured = false;  // 23.08.2024
  ZoneDays negative = whole;
  negative.days[40].kwh = -2;  // a sunny day on a netting meter
  ZoneDays silent = Flat(PriceZone::Single, D(15, 5, 2024), D(3, 2, 2026), 8);
  for (int i = 0; i < 365; ++i) silent.days[static_cast<std::size_t>(i)].kwh = 0;
  const ZoneDays startsLate = Flat(PriceZone::Single, D(16, 5, 2024), D(3, 2, 2026), 8);
  ZoneDays high = whole;
  high.zone = PriceZone::High;
  const ZoneDays lowThisYear = Flat(PriceZone::Low, from, D(3, 2, 2026), 3);
  const struct {
    const char* what;
    std::vector<ZoneDays> zones;
    EstimateBasis basis;
  } cases[] = {
      {"all 365 days measured", {whole}, EstimateBasis::PreviousYear},
      {"one day of them not measured", {gap}, EstimateBasis::LoadProfile},
      {"the first of them not measured", {startsLate}, EstimateBasis::LoadProfile},
      {"a day below zero", {negative}, EstimateBasis::LoadProfile},
      {"a year without any kWh", {silent}, EstimateBasis::LoadProfile},
      {"HT all year, NT only this year", {high, lowThisYear}, EstimateBasis::LoadProfile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ConsumptionOutcome outcome = ConsumptionByDays(c.zones, LoadProfile::H25, from, to);
    ASSERT_TRUE(outcome.consumption) << outcome.message;
    EXPECT_EQ(outcome.consumption->basis, c.basis);
  }
}

// Measured: January 2023 at 20 kWh a day and March 2024 at 10 kWh a day;
// April 2024 estimated. Each April day's 365 days before it reach back to
// April 2023 at the earliest, so only March 2024 counts: H25 weights of
// March 2024 sum to 88611.843, of April 2024 to 81061.555, and April is
// 310 × 81061.555 / 88611.843 = 283.5860 kWh. (Taking January 2023 in as
// well, weighing 100658.999, would give 930 × 81061.555 / 189270.842 =
// 398.3035 kWh.)
TEST(BillDays, TheRateComesFromTheMeasuredDaysOfTheYearBefore) {
  const std::vector<ZoneDays> zones = {
      [] {
        ZoneDays days = Flat(PriceZone::Single, D(1, 1, 2023), D(31, 3, 2024), 0);
        for (ConsumptionDay& day : days.days) day.measured = false;
        for (int i = 0; i < 31; ++i) days.days[static_cast<std::size_t>(i)] = {20, true};
        for (DayNumber day = D(1, 3, 2024); day <= D(31, 3, 2024); ++day)
          days.days[static_cast<std::size_t>(day - days.first)] = {10, true};
        return days;
      }(),
  };
  const ConsumptionOutcome outcome =
      ConsumptionByDays(zones, LoadProfile::H25, D(1, 3, 2024), D(30, 4, 2024));
  ASSERT_TRUE(outcome.consumption) << outcome.message;
  EXPECT_NEAR(Estimated(*outcome.consumption), 283.5860, 1e-4);
  const std::vector<ConsumptionDay>& days = outcome.consumption->zones[0].days;
  ASSERT_EQ(days.size(), 61u);
  EXPECT_TRUE(days[30].measured);   // 31.03.2024
  EXPECT_FALSE(days[31].measured);  // 01.04.2024
}

}  // namespace
