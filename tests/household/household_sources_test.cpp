// Where the comparison takes its kWh and its price from: the solar
// balance's Hausverbrauch, the Zählerbuch's Bezug when every day of the year
// is measured, an open year file with twelve months and the year in its
// name, and the Arbeitspreis in force on the year's last day.
#include "household/household_sources.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

DayNumber D(int day, int month, int year) {
  return DayOf(year, month, day);
}

Reading At(DayNumber day, Register reg, double kwh) {
  return {day, "", reg, static_cast<MilliKwh>(std::llround(kwh * 1000)), ReadingKind::Ordinary, ""};
}

TEST(HouseholdYear, TheBezugWhenEveryDayIsMeasured) {
  // Read at the end of 31.12.2023 and of 31.12.2024: 4500 − 1000 = 3500 kWh,
  // every day of 2024 between them.
  YearSources sources;
  sources.readings = {At(D(31, 12, 2023), Register::Bezug, 1000),
                      At(D(31, 12, 2024), Register::Bezug, 4500)};
  const YearKwhOutcome year = YearConsumption(sources, 2024);
  ASSERT_TRUE(year.kwh) << year.message;
  EXPECT_EQ(year.kwh->consumptionKwh, 3500);
  EXPECT_EQ(year.kwh->gridKwh, 3500);
  EXPECT_FALSE(year.kwh->selfUsedKwh);
  EXPECT_EQ(year.kwh->basis, "Bezug laut Zählerbuch");
  // HT and NT of a two-tariff meter together: 2000 + 1000 kWh.
  sources.readings = {
      At(D(31, 12, 2023), Register::BezugHT, 0), At(D(31, 12, 2023), Register::BezugNT, 0),
      At(D(31, 12, 2024), Register::BezugHT, 2000), At(D(31, 12, 2024), Register::BezugNT, 1000)};
  EXPECT_EQ(YearConsumption(sources, 2024).kwh.value_or(YearKwh{}).consumptionKwh, 3000);
}

TEST(HouseholdYear, ADayNotMeasuredGivesNoFigure) {
  YearSources sources;
  // 1 January is not measured: the first reading counts at its end.
  sources.readings = {At(D(1, 1, 2024), Register::Bezug, 1000),
                      At(D(31, 12, 2024), Register::Bezug, 4500)};
  YearKwhOutcome year = YearConsumption(sources, 2024);
  EXPECT_FALSE(year.kwh);
  EXPECT_EQ(year.message, "Für 2024 ist der Verbrauch nicht für jeden Tag bekannt.");
  // Nothing read at all, and another year than the readings'.
  EXPECT_FALSE(YearConsumption(YearSources{}, 2024).kwh);
  sources.readings = {At(D(31, 12, 2023), Register::Bezug, 1000),
                      At(D(31, 12, 2024), Register::Bezug, 4500)};
  year = YearConsumption(sources, 2023);
  EXPECT_EQ(year.message, "Für 2023 ist der Verbrauch nicht für jeden Tag bekannt.");
}

TEST(HouseholdYear, TheHausverbrauchOfTheSolarBalance) {
  // Bezug 2400 kWh, Erzeugung 1000, Einspeisung 400 over the whole of 2024:
  // Eigenverbrauch 1000 − 400 = 600, Hausverbrauch 2400 + 600 = 3000.
  YearSources sources;
  sources.readings = {
      At(D(31, 12, 2023), Register::Bezug, 0),
      At(D(31, 12, 2023), Register::Erzeugung, 0),
      At(D(31, 12, 2023), Register::Einspeisung, 0),
      At(D(31, 12, 2024), Register::Bezug, 2400),
      At(D(31, 12, 2024), Register::Erzeugung, 1000),
      At(D(31, 12, 2024), Register::Einspeisung, 400),
  };
  const YearKwhOutcome year = YearConsumption(sources, 2024);
  ASSERT_TRUE(year.kwh) << year.message;
  EXPECT_EQ(year.kwh->consumptionKwh, 3000);
  EXPECT_EQ(year.kwh->gridKwh, 2400);
  EXPECT_EQ(year.kwh->selfUsedKwh, 600);
  EXPECT_EQ(year.kwh->basis, "Hausverbrauch laut Solarbilanz");
  // Erzeugung known only from mid-year: no Hausverbrauch for every month,
  // so the Bezug of every day counts, 2400 kWh.
  sources.readings[1] = At(D(30, 6, 2024), Register::Erzeugung, 0);
  const YearKwhOutcome bezug = YearConsumption(sources, 2024);
  ASSERT_TRUE(bezug.kwh) << bezug.message;
  EXPECT_EQ(bezug.kwh->consumptionKwh, 2400);
  EXPECT_EQ(bezug.kwh->basis, "Bezug laut Zählerbuch");
}

TEST(HouseholdYear, AnOpenYearFileWithTwelveMonthsAndItsYear) {
  YearSources sources;
  std::array<double, 12> months;
  months.fill(300.4);
  sources.openYearKwh = months;
  sources.openYear = 2024;
  // 12 × 300.4 = 3604.8 → 3605 kWh.
  const YearKwhOutcome year = YearConsumption(sources, 2024);
  ASSERT_TRUE(year.kwh) << year.message;
  EXPECT_EQ(year.kwh->consumptionKwh, 3605);
  EXPECT_EQ(year.kwh->basis, "Jahresdatei 2024");
  EXPECT_FALSE(YearConsumption(sources, 2023).kwh);  // its name says 2024
  months[11] = 0;                                    // December not entered
  sources.openYearKwh = months;
  EXPECT_FALSE(YearConsumption(sources, 2024).kwh);
  sources.openYearKwh.reset();
  EXPECT_FALSE(YearConsumption(sources, 2024).kwh);
}

TEST(HouseholdPrice, TheArbeitspreisOnTheYearsLastDay) {
  TariffRow first;
  first.validFrom = D(1, 1, 2024);
  first.price = 0.30;
  TariffRow twoTariffs;
  twoTariffs.validFrom = D(31, 12, 2024);
  twoTariffs.price = 0.36;  // HT
  twoTariffs.priceNt = 0.25;
  TariffRow later;
  later.validFrom = D(1, 1, 2025);
  later.price = 0.40;
  EXPECT_EQ(PriceAtYearEnd({first, later}, 0.5, 2024), 0.30);
  EXPECT_EQ(PriceAtYearEnd({first, twoTariffs, later}, 0.5, 2024), 0.36);
  EXPECT_EQ(PriceAtYearEnd({first, later}, 0.5, 2025), 0.40);
  EXPECT_EQ(PriceAtYearEnd({later}, 0.5, 2024), std::nullopt);  // no row in force then
  EXPECT_EQ(PriceAtYearEnd({}, 0.32, 2024), 0.32);              // the settings' price
  EXPECT_EQ(PriceAtYearEnd({}, 0, 2024), std::nullopt);
}

}  // namespace

namespace {

// The Lastgang's complete days, `kwh` each, from `first` to `last`.
LastgangDays LastgangFrom(DayNumber first, DayNumber last, double kwh) {
  LastgangDays days;
  for (DayNumber day = first; day <= last; ++day)
    days[day] = static_cast<MicroKwh>(std::llround(kwh * 1e6));
  return days;
}

TEST(HouseholdYear, TheLastgangsDays) {
  struct Case {
    const char* what;
    std::vector<Reading> readings;
    LastgangDays lastgang;
    long long kwh;  // -1: no figure
    const char* basis;
  };
  const std::vector<Case> cases = {
      // 365 days × 8.2 kWh = 2993 kWh.
      {"every day in the Lastgang",
       {},
       LastgangFrom(D(1, 1, 2025), D(31, 12, 2025), 8.2),
       2993,
       "Bezug laut Lastgang"},
      // 364 days × 8.2 = 2984.8 kWh, and 31.12. not known.
      {"one day short", {}, LastgangFrom(D(1, 1, 2025), D(30, 12, 2025), 8.2), -1, ""},
      // The readings give 01.01.–30.06. (181 days) 1500 kWh, the Lastgang
      // 01.07.–31.12. (184 days × 5) 920 kWh: 2420 kWh.
      {"half readings, half Lastgang",
       {At(D(31, 12, 2024), Register::Bezug, 0), At(D(30, 6, 2025), Register::Bezug, 1500)},
       LastgangFrom(D(1, 7, 2025), D(31, 12, 2025), 5),
       2420,
       "Bezug laut Zählerbuch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    YearSources sources;
    sources.readings = c.readings;
    sources.lastgang = c.lastgang;
    const YearKwhOutcome year = YearConsumption(sources, 2025);
    if (c.kwh < 0) {
      EXPECT_FALSE(year.kwh);
      EXPECT_EQ(year.message, "Für 2025 ist der Verbrauch nicht für jeden Tag bekannt.");
      continue;
    }
    ASSERT_TRUE(year.kwh) << year.message;
    EXPECT_EQ(year.kwh->consumptionKwh, c.kwh);
    EXPECT_EQ(year.kwh->gridKwh, c.kwh);
    EXPECT_EQ(year.kwh->basis, c.basis);
  }
}

}  // namespace
