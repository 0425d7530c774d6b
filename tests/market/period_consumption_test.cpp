#include "market/period_consumption.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>

#include "loadcurve/lastgang_days.h"
#include "readings/load_profile.h"

namespace {

// Every quarter-hour of the German days from..to with the same kWh.
std::vector<LoadInterval> Quarters(DayNumber from, DayNumber to, double kwh,
                                   LoadQuality quality = LoadQuality::Gemessen) {
  std::vector<LoadInterval> intervals;
  for (UtcMinutes q = GermanDayBeginUtc(from); q < GermanDayEndUtc(to); q += 15)
    intervals.push_back(
        {q, 15, LoadRegister::Bezug, static_cast<MicroKwh>(std::llround(kwh * 1e6)), quality});
  return intervals;
}

Reading Bezug(DayNumber day, double kwh) {
  Reading reading;
  reading.day = day;
  reading.reg = Register::Bezug;
  reading.value = *MilliOf(kwh);
  return reading;
}

// kWh and basis of each German day.
struct DaySum {
  double kwh = 0;
  std::map<ConsumptionBasis, int> quarters;
};
std::map<DayNumber, DaySum> ByDay(const std::vector<QuarterHourKwh>& quarters) {
  std::map<DayNumber, DaySum> days;
  for (const QuarterHourKwh& q : quarters) {
    DaySum& day = days[GermanDay(q.start)];
    day.kwh += q.kwh;
    ++day.quarters[q.basis];
  }
  return days;
}

TEST(CompleteLastgangDays, ADayCountsWhenEveryQuarterHourIsCovered) {
  const DayNumber jan = DayOf(2024, 1, 15);
  const DayNumber march = DayOf(2024, 3, 31);     // 92 quarter-hours
  const DayNumber october = DayOf(2024, 10, 27);  // 100 quarter-hours
  auto without = [](std::vector<LoadInterval> v, std::size_t i) {
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
    return v;
  };
  auto hours = [](DayNumber day) {
    std::vector<LoadInterval> v;
    for (UtcMinutes h = GermanDayBeginUtc(day); h < GermanDayEndUtc(day); h += 60)
      v.push_back({h, 60, LoadRegister::Bezug, 500000, LoadQuality::Ersatzwert});
    return v;
  };
  auto feedIn = [](std::vector<LoadInterval> v) {
    for (LoadInterval& i : v) i.reg = LoadRegister::Einspeisung;
    return v;
  };
  auto missing = [](std::vector<LoadInterval> v) {
    v[5].quality = LoadQuality::Fehlt;
    v[5].energy.reset();
    return v;
  };
  struct Case {
    const char* name;
    std::vector<LoadInterval> intervals;
    std::vector<DayNumber> complete;
  };
  const Case cases[] = {
      {"96 quarters", Quarters(jan, jan, 0.1), {jan}},
      {"95 quarters", without(Quarters(jan, jan, 0.1), 40), {}},
      {"24 hours, Ersatzwert", hours(jan), {jan}},
      {"one day value",
       {{GermanDayBeginUtc(jan), 1440, LoadRegister::Bezug, 9000000, LoadQuality::Gemessen}},
       {jan}},
      {"the 92-quarter day", Quarters(march, march, 0.1), {march}},
      {"the 100-quarter day", Quarters(october, october, 0.1), {october}},
      {"the 100-quarter day's 23 hours are not all", hours(october), {october}},
      {"96 quarters of the 100-quarter day",
       without(without(without(without(Quarters(october, october, 0.1), 99), 98), 97), 96),
       {}},
      {"feed-in only", feedIn(Quarters(jan, jan, 0.1)), {}},
      {"a quarter fehlt", missing(Quarters(jan, jan, 0.1)), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DayNumber> complete;
    for (const auto& [day, energy] : CompleteLastgangDays(c.intervals)) complete.push_back(day);
    EXPECT_EQ(complete, c.complete);
  }
}

TEST(ConsumptionOfPeriod, TheLastgangsCompleteDaysComeBeforeTheReadings) {
  // Readings at the end of 31.12.2023 and of 31.01.2024: 310 kWh over 31
  // days. The Lastgang covers 10.01. whole (96 × 0.25 = 24 kWh) and 11.01.
  // but for one quarter: 10.01. is the Lastgang's, 11.01. the Zählerbuch's.
  ConsumptionSources sources;
  sources.readings = {Bezug(DayOf(2023, 12, 31), 1000), Bezug(DayOf(2024, 1, 31), 1310)};
  const DayNumber tenth = DayOf(2024, 1, 10);
  sources.lastgang = Quarters(tenth, tenth + 1, 0.25);
  sources.lastgang.pop_back();
  const PeriodQuarterHours c = ConsumptionOfPeriod(sources, DayOf(2024, 1, 1), DayOf(2024, 1, 31));
  ASSERT_EQ(c.message, "");
  ASSERT_EQ(c.quarters.size(), 31u * 96);
  const auto days = ByDay(c.quarters);
  EXPECT_NEAR(days.at(tenth).kwh, 24, 1e-9);
  EXPECT_EQ(days.at(tenth).quarters.at(ConsumptionBasis::Lastgang), 96);
  EXPECT_EQ(days.at(tenth + 1).quarters.at(ConsumptionBasis::Zaehlerstaende), 96);
  // Each quarter of the Lastgang's day is its own.
  for (const QuarterHourKwh& q : c.quarters) {
    if (GermanDay(q.start) == tenth) {
      EXPECT_DOUBLE_EQ(q.kwh, 0.25);
    }
  }
  // The other days are the Zählerbuch's as the bill by days merges them:
  // the interval's 310 kWh less the Lastgang's 24 = 286 kWh over the other
  // 30 days by their weights, so January is the readings' 310 kWh.
  const std::vector<double> w = DayWeights(LoadProfile::H25, DayOf(2024, 1, 1), DayOf(2024, 2, 1));
  const double rest = std::accumulate(w.begin(), w.end(), 0.0) - w[9];
  double others = 0;
  for (const auto& [day, sum] : days) others += day == tenth ? 0 : sum.kwh;
  EXPECT_NEAR(others, 286, 1e-6);
  EXPECT_NEAR(days.at(tenth + 1).kwh, 286 * w[10] / rest, 1e-6);
}

TEST(ConsumptionOfPeriod, TheOpenYearsMonthLessTheLastgangGoesToItsOtherDays) {
  // January 2024 of the year file: 310 kWh. The Lastgang covers 01.–10.01.
  // with 0.1 kWh a quarter: 10 × 9.6 = 96 kWh, so 214 kWh go over 11.–31.01.
  // by the day weights. February's 100 kWh are below nothing: all of them
  // go over its days. A month the Lastgang exceeds leaves its other days 0.
  ConsumptionSources sources;
  sources.lastgang = Quarters(DayOf(2024, 1, 1), DayOf(2024, 1, 10), 0.1);
  const auto march = Quarters(DayOf(2024, 3, 1), DayOf(2024, 3, 2), 0.5);  // 2 × 48 = 96 kWh
  sources.lastgang.insert(sources.lastgang.end(), march.begin(), march.end());
  sources.openYearKwh = std::array<double, 12>{310, 100, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  sources.openYear = 2024;
  const PeriodQuarterHours c = ConsumptionOfPeriod(sources, DayOf(2024, 1, 1), DayOf(2024, 3, 31));
  ASSERT_EQ(c.message, "");
  const auto days = ByDay(c.quarters);
  double january = 0;
  double february = 0;
  double march31 = 0;
  for (const auto& [day, sum] : days) {
    const CivilDate date = DateOf(day);
    if (date.month == 1) january += sum.kwh;
    if (date.month == 2) february += sum.kwh;
    if (date.month == 3) march31 += sum.kwh;
  }
  EXPECT_NEAR(january, 310, 1e-6);
  EXPECT_NEAR(february, 100, 1e-6);
  EXPECT_NEAR(march31, 96, 1e-6);  // the Lastgang's 96, not the file's 50
  // 11.01. and 12.01. (a Thursday and a Friday) share by their weights.
  const DayNumber eleventh = DayOf(2024, 1, 11);
  EXPECT_NEAR(days.at(eleventh + 1).kwh / days.at(eleventh).kwh,
              DayWeight(LoadProfile::H25, eleventh + 1) / DayWeight(LoadProfile::H25, eleventh),
              1e-9);
  EXPECT_EQ(days.at(eleventh).quarters.at(ConsumptionBasis::Zaehlerstaende), 96);
  EXPECT_NEAR(days.at(DayOf(2024, 3, 3)).kwh, 0, 1e-12);

  // April is left at 0 in the file: not entered, so its days are estimated
  // at the rate of the days known, never 0 kWh.
  const PeriodQuarterHours withApril =
      ConsumptionOfPeriod(sources, DayOf(2024, 1, 1), DayOf(2024, 4, 30));
  ASSERT_EQ(withApril.message, "");
  const auto april = ByDay(withApril.quarters).at(DayOf(2024, 4, 15));
  EXPECT_GT(april.kwh, 1);
  EXPECT_EQ(april.quarters.at(ConsumptionBasis::Schaetzung), 96);
}

TEST(ConsumptionOfPeriod, WithoutReadingsTheLastgangsRateEstimatesTheOtherDays) {
  // One complete day, 15.01.2024, of 96 × 0.1 = 9.6 kWh: 16.01. is
  // estimated at 9.6 × w(16.01.) / w(15.01.).
  ConsumptionSources sources;
  const DayNumber day = DayOf(2024, 1, 15);
  sources.lastgang = Quarters(day, day, 0.1);
  const PeriodQuarterHours c = ConsumptionOfPeriod(sources, day, day + 1);
  ASSERT_EQ(c.message, "");
  const auto days = ByDay(c.quarters);
  EXPECT_NEAR(days.at(day + 1).kwh,
              9.6 * DayWeight(LoadProfile::H25, day + 1) / DayWeight(LoadProfile::H25, day), 1e-9);
  EXPECT_EQ(days.at(day + 1).quarters.at(ConsumptionBasis::Schaetzung), 96);
}

TEST(ConsumptionOfPeriod, APeriodWithoutALastgangReadingsOrMonthsHasNone) {
  ConsumptionSources sources;
  sources.lastgang = Quarters(DayOf(2024, 1, 15), DayOf(2024, 1, 15), 0.1);
  sources.lastgang.pop_back();  // not complete
  const PeriodQuarterHours c = ConsumptionOfPeriod(sources, DayOf(2024, 1, 1), DayOf(2024, 1, 31));
  EXPECT_TRUE(c.quarters.empty());
  EXPECT_EQ(
      c.message.rfind("F\xC3\xBCr den Zeitraum vom 01.01.2024 bis 31.01.2024 gibt es "
                      "weder Lastgang noch Z\xC3\xA4hlerst\xC3\xA4nde noch Monate des Jahres.",
                      0),
      0u)
      << c.message;
}

}  // namespace
