#include "billing/tariffs/month_by_tariffs.h"

namespace {

// The series' entry for the day, or nullopt outside it.
std::optional<std::size_t> IndexOf(const DaySeries& series, DayNumber day) {
  if (day < series.first) return std::nullopt;
  const std::size_t at = static_cast<std::size_t>(day - series.first);
  if (at >= series.kwh.size()) return std::nullopt;
  return at;
}

}  // namespace

MonthTariffEuro MonthEuroByTariffs(const std::vector<TariffRow>& rows, const DaySeries& bezug,
                                   const DaySeries& nt, int year, int month) {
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
    // As the bill by days does: a day in an NT interval needs its tariff's
    // NT price, even when its NT kWh happen to be 0; NT kWh are never priced
    // at nothing.
    const std::optional<std::size_t> ntAt = IndexOf(nt, day);
    const bool ntMeasured = ntAt && *ntAt < nt.measured.size() && nt.measured[*ntAt] != 0;
    const double ntKwh = ntAt ? nt.kwh[*ntAt] : 0.0;
    if ((ntMeasured || ntKwh != 0) && !PricesNt(*tariff)) {
      result.message = NoPriceNtMessage(*tariff);
      return result;
    }
    if (const std::optional<std::size_t> at = IndexOf(bezug, day)) {
      // Nothing on the NT register leaves the one-tariff figure as it was.
      euro += (bezug.kwh[*at] - ntKwh) * tariff->price;
    }
    if (ntKwh != 0) euro += ntKwh * *tariff->priceNt;
    const double perMonth = tariff->baseFeeMonth  ? *tariff->baseFeeMonth
                            : tariff->baseFeeYear ? *tariff->baseFeeYear / 12
                                                  : 0.0;
    euro += perMonth / length;
  }
  result.euro = euro;
  return result;
}
