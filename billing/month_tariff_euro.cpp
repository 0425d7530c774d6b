/*
 * Sums a month's euro day by day. Each day looks up its tariff with TariffOn, adds that day's kWh
 * at the tariff's price, and adds its share of the monthly Grundpreis. The first day without a
 * tariff stops the sum: euro stays empty and a German message names that day.
 */
#include "billing/month_tariff_euro.h"

MonthTariffEuro MonthEuroByTariffs(const std::vector<TariffRow>& rows, const DaySeries& days,
                                   int year, int month) {
  MonthTariffEuro result;
  const DayNumber first = MonthBegin(year, month);
  const int length = DaysInMonth(year, month);
  double euro = 0;
  for (int i = 0; i < length; ++i) {
    const DayNumber day = first + i;
    const TariffRow* tariff = TariffOn(rows, day);
    if (tariff == nullptr) {
      result.message =
          "Für den " + GermanDate(day) + " gilt noch kein Tarif aus Tarife.csv" +
          (rows.empty() ? std::string(".")
                        : "; der erste gilt ab dem " + GermanDate(rows.front().validFrom) + ".");
      return result;
    }
    // A day before days.first or past the end of days.kwh adds no energy, only its share of the
    // Grundpreis.
    const std::size_t at = static_cast<std::size_t>(day - days.first);
    if (day >= days.first && at < days.kwh.size()) euro += days.kwh[at] * tariff->price;
    // With only baseFeeYear = 120, perMonth is 10. In a 30-day month each day adds 10 / 30, so a
    // month under one tariff carries exactly 10 €.
    const double perMonth = tariff->baseFeeMonth  ? *tariff->baseFeeMonth
                            : tariff->baseFeeYear ? *tariff->baseFeeYear / 12
                                                  : 0.0;
    euro += perMonth / length;
  }
  result.euro = euro;
  return result;
}
