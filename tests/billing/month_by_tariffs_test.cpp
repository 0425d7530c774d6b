// A month taken from the readings, priced by the tariffs on dates: each
// day's kWh at its day's Arbeitspreis (its NT kWh at the Arbeitspreis NT),
// each tariff's Grundpreis for its share of the month's days. The comments
// show the hand computation.
#include "billing/tariffs/month_by_tariffs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TariffRow Tariff(DayNumber from, double price, std::optional<double> perMonth,
                 std::optional<double> perYear = std::nullopt) {
  TariffRow row;
  row.validFrom = from;
  row.price = price;
  row.baseFeeMonth = perMonth;
  row.baseFeeYear = perYear;
  return row;
}

TariffRow TwoTariffs(DayNumber from, double ht, double nt, std::optional<double> perMonth) {
  TariffRow row = Tariff(from, ht, perMonth);
  row.priceNt = nt;
  return row;
}

// A month's days at `kwh` each, from its first day.
DaySeries Days(int year, int month, double kwh) {
  DaySeries days;
  days.first = MonthBegin(year, month);
  days.kwh.assign(static_cast<std::size_t>(DaysInMonth(year, month)), kwh);
  days.measured.assign(days.kwh.size(), 1);
  return days;
}

// The NT register's days of a meter without one, as the spread gives them:
// every day 0 kWh and not measured.
DaySeries NoNtRegister(int year, int month) {
  DaySeries days = Days(year, month, 0);
  days.measured.assign(days.kwh.size(), 0);
  return days;
}

const char* const kNoNtPriceFrom2025 =
    "Der Tarif ab 01.01.2025 hat keinen Arbeitspreis NT, es gibt aber Zählerstände des "
    "Niedertarifs (NT): bitte ergänzen Sie ihn unter „Tarife...“.";

struct Case {
  const char* name;
  std::vector<TariffRow> rows;
  int year, month;
  double kwhPerDay;                // HT, or the one tariff's kWh
  std::optional<double> ntPerDay;  // none: a meter without an NT register
  std::optional<double> euro;
  std::string message;
};

TEST(MonthTariffEuro, EnergyByTheDayAndBaseFeeByItsShareOfTheMonth) {
  const Case cases[] = {
      // 30 days × 10 kWh × 0.30 = 90, + 12 = 102.
      {"one tariff all month", {Tariff(DayOf(2025, 1, 1), 0.30, 12)}, 2026, 4, 10, {}, 102.0, ""},
      // 15 days at 0.30 and 15 at 0.40: 45 + 60 = 105; base 12 × 15/30 + 15 × 15/30 = 13.5.
      {"a change on the 16th",
       {Tariff(DayOf(2025, 1, 1), 0.30, 12), Tariff(DayOf(2026, 4, 16), 0.40, 15)},
       2026,
       4,
       10,
       {},
       118.5,
       ""},
      // 28 days × 5 × 0.25 = 35, + 120 / 12 = 10 a month.
      {"a yearly Grundpreis", {Tariff(DayOf(2025, 6, 1), 0.25, {}, 120)}, 2026, 2, 5, {}, 45.0, ""},
      // 29 days in a leap February: 29 × 1 × 0.50 = 14.5, + 6.
      {"29 February", {Tariff(DayOf(2024, 1, 1), 0.50, 6)}, 2024, 2, 1, {}, 20.5, ""},
      {"a day before the first tariff",
       {Tariff(DayOf(2026, 1, 16), 0.40, 12)},
       2026,
       1,
       10,
       {},
       std::nullopt,
       "Für den 01.01.2026 gilt noch kein Tarif aus Tarife.csv; der erste gilt ab dem "
       "16.01.2026."},
      // A one-tariff meter pays no heed to an NT price: 30 × 10 × 0.30 = 90, + 12.
      {"an NT price and no NT register",
       {TwoTariffs(DayOf(2025, 1, 1), 0.30, 0.20, 12)},
       2026,
       4,
       10,
       {},
       102.0,
       ""},
      // HT 30 × 6 × 0.30 = 54, NT 30 × 4 × 0.20 = 24, + 12: 90 (not 30 × 10 × 0.30 + 12 = 102).
      {"two tariffs all month",
       {TwoTariffs(DayOf(2025, 1, 1), 0.30, 0.20, 12)},
       2026,
       4,
       6,
       4,
       90.0,
       ""},
      // The 1st to the 10th: HT 10 × 6 × 0.30 = 18, NT 10 × 4 × 0.20 = 8; the 11th to the
      // 30th: HT 20 × 6 × 0.35 = 42, NT 20 × 4 × 0.25 = 20; base 12 × 10/30 + 15 × 20/30 =
      // 4 + 10 = 14. 18 + 8 + 42 + 20 + 14 = 102.
      {"two tariffs, both prices change on the 11th",
       {TwoTariffs(DayOf(2025, 1, 1), 0.30, 0.20, 12),
        TwoTariffs(DayOf(2026, 4, 11), 0.35, 0.25, 15)},
       2026,
       4,
       6,
       4,
       102.0,
       ""},
      // Leap February: HT 29 × 3 × 0.40 = 34.8, NT 29 × 2 × 0.25 = 14.5, + 180 / 12 = 15:
      // 64.3.
      {"two tariffs in a leap February, a yearly Grundpreis",
       {[] {
         TariffRow row = Tariff(DayOf(2024, 1, 1), 0.40, {}, 180);
         row.priceNt = 0.25;
         return row;
       }()},
       2024,
       2,
       3,
       2,
       64.3,
       ""},
      // As the bill by days: NT kWh under a row without an Arbeitspreis NT are refused, not
      // priced at the HT price.
      {"NT readings, no NT price",
       {Tariff(DayOf(2025, 1, 1), 0.30, 12)},
       2026,
       4,
       6,
       4,
       std::nullopt,
       kNoNtPriceFrom2025},
      // Days in an NT interval need the NT price even when their NT kWh are 0.
      {"NT readings of 0 kWh, no NT price",
       {Tariff(DayOf(2025, 1, 1), 0.30, 12)},
       2026,
       4,
       6,
       0,
       std::nullopt,
       kNoNtPriceFrom2025},
      // The first day under the row without it is named by that row.
      {"the NT price missing from the 16th",
       {TwoTariffs(DayOf(2025, 1, 1), 0.30, 0.20, 12), Tariff(DayOf(2026, 4, 16), 0.40, 15)},
       2026,
       4,
       6,
       4,
       std::nullopt,
       "Der Tarif ab 16.04.2026 hat keinen Arbeitspreis NT, es gibt aber Zählerstände des "
       "Niedertarifs (NT): bitte ergänzen Sie ihn unter „Tarife...“."},
      // An Arbeitspreis NT of 0 prices nothing either.
      {"an NT price of 0",
       {TwoTariffs(DayOf(2025, 1, 1), 0.30, 0, 12)},
       2026,
       4,
       6,
       4,
       std::nullopt,
       kNoNtPriceFrom2025},
      // No tariff is the first fault of the 1st, before the missing NT price.
      {"two tariffs, a day before the first tariff",
       {Tariff(DayOf(2026, 4, 2), 0.30, 12)},
       2026,
       4,
       6,
       4,
       std::nullopt,
       "Für den 01.04.2026 gilt noch kein Tarif aus Tarife.csv; der erste gilt ab dem "
       "02.04.2026."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The Bezug is the whole of HT and NT, as the readings' months show it.
    const DaySeries bezug = Days(c.year, c.month, c.kwhPerDay + c.ntPerDay.value_or(0));
    const DaySeries nt =
        c.ntPerDay ? Days(c.year, c.month, *c.ntPerDay) : NoNtRegister(c.year, c.month);
    const MonthTariffEuro result = MonthEuroByTariffs(c.rows, bezug, nt, c.year, c.month);
    EXPECT_EQ(result.message, c.message);
    ASSERT_EQ(result.euro.has_value(), c.euro.has_value());
    if (c.euro) {
      EXPECT_NEAR(*result.euro, *c.euro, 1e-9);
    }
    if (!c.ntPerDay) {
      // Without an NT register, an NT series of no days at all is the same.
      const MonthTariffEuro empty = MonthEuroByTariffs(c.rows, bezug, {}, c.year, c.month);
      EXPECT_EQ(empty.euro, result.euro);
      EXPECT_EQ(empty.message, result.message);
    }
  }
}

TEST(MonthTariffEuro, DaysWithoutReadingsCostOnlyTheirBaseFee) {
  DaySeries days = Days(2026, 4, 10);
  // Only the last ten days measured: 100 kWh × 0.30 = 30, + the whole 12.
  for (std::size_t i = 0; i < 20; ++i) {
    days.kwh[i] = 0;
    days.measured[i] = 0;
  }
  const MonthTariffEuro result = MonthEuroByTariffs({Tariff(DayOf(2026, 1, 1), 0.30, 12)}, days,
                                                    NoNtRegister(2026, 4), 2026, 4);
  ASSERT_TRUE(result.euro);
  EXPECT_NEAR(*result.euro, 42.0, 1e-9);
}

TEST(MonthTariffEuro, TwoTariffDaysWithoutReadingsNeedNoNtPrice) {
  // The readings begin on the 20th: the 1st to the 20th lie under a row
  // without an NT price and are not measured, the 21st to the 30th under one
  // with it. HT 10 × 6 × 0.35 = 21, NT 10 × 4 × 0.25 = 10, base 12 × 20/30 +
  // 15 × 10/30 = 8 + 5 = 13: 44.
  DaySeries bezug = Days(2026, 4, 10);
  DaySeries nt = Days(2026, 4, 4);
  for (std::size_t i = 0; i < 20; ++i) {
    bezug.kwh[i] = nt.kwh[i] = 0;
    bezug.measured[i] = nt.measured[i] = 0;
  }
  const MonthTariffEuro result = MonthEuroByTariffs(
      {Tariff(DayOf(2026, 1, 1), 0.30, 12), TwoTariffs(DayOf(2026, 4, 21), 0.35, 0.25, 15)}, bezug,
      nt, 2026, 4);
  EXPECT_EQ(result.message, "");
  ASSERT_TRUE(result.euro);
  EXPECT_NEAR(*result.euro, 44.0, 1e-9);
}

}  // namespace
