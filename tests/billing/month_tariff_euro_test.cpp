// A month taken from the readings, priced by the tariffs on dates: each
// day's kWh at its day's Arbeitspreis, each tariff's Grundpreis for its
// share of the month's days. The comments show the hand computation.
#include "billing/month_tariff_euro.h"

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

// A month's days at `kwh` each, from its first day.
DaySeries Days(int year, int month, double kwh) {
  DaySeries days;
  days.first = MonthBegin(year, month);
  days.kwh.assign(static_cast<std::size_t>(DaysInMonth(year, month)), kwh);
  days.measured.assign(days.kwh.size(), 1);
  return days;
}

struct Case {
  const char* name;
  std::vector<TariffRow> rows;
  int year, month;
  double kwhPerDay;
  std::optional<double> euro;
  std::string message;
};

TEST(MonthTariffEuro, EnergyByTheDayAndBaseFeeByItsShareOfTheMonth) {
  const Case cases[] = {
      // 30 days × 10 kWh × 0.30 = 90, + 12 = 102.
      {"one tariff all month", {Tariff(DayOf(2025, 1, 1), 0.30, 12)}, 2026, 4, 10, 102.0, ""},
      // 15 days at 0.30 and 15 at 0.40: 45 + 60 = 105; base 12 × 15/30 + 15 × 15/30 = 13.5.
      {"a change on the 16th",
       {Tariff(DayOf(2025, 1, 1), 0.30, 12), Tariff(DayOf(2026, 4, 16), 0.40, 15)},
       2026,
       4,
       10,
       118.5,
       ""},
      // 28 days × 5 × 0.25 = 35, + 120 / 12 = 10 a month.
      {"a yearly Grundpreis", {Tariff(DayOf(2025, 6, 1), 0.25, {}, 120)}, 2026, 2, 5, 45.0, ""},
      // 29 days in a leap February: 29 × 1 × 0.50 = 14.5, + 6.
      {"29 February", {Tariff(DayOf(2024, 1, 1), 0.50, 6)}, 2024, 2, 1, 20.5, ""},
      {"a day before the first tariff",
       {Tariff(DayOf(2026, 1, 16), 0.40, 12)},
       2026,
       1,
       10,
       std::nullopt,
       "Für den 01.01.2026 gilt noch kein Tarif aus Tarife.csv; der erste gilt ab dem "
       "16.01.2026."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MonthTariffEuro result =
        MonthEuroByTariffs(c.rows, Days(c.year, c.month, c.kwhPerDay), c.year, c.month);
    EXPECT_EQ(result.message, c.message);
    ASSERT_EQ(result.euro.has_value(), c.euro.has_value());
    if (c.euro) {
      EXPECT_NEAR(*result.euro, *c.euro, 1e-9);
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
  const MonthTariffEuro result =
      MonthEuroByTariffs({Tariff(DayOf(2026, 1, 1), 0.30, 12)}, days, 2026, 4);
  ASSERT_TRUE(result.euro);
  EXPECT_NEAR(*result.euro, 42.0, 1e-9);
}

}  // namespace
