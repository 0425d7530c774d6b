/*
 * Uses the settings price only when there are no tariff rows at all; otherwise the row in force on
 * lastDay decides, and a missing, non-positive or non-finite price gives nullopt.
 */
#include "loadcurve/dialog/base_load_price.h"

#include <cmath>

std::optional<double> BaseLoadPrice(const std::vector<TariffRow>& rows, double settingsPrice,
                                    DayNumber lastDay) {
  if (rows.empty()) {
    if (settingsPrice > 0 && std::isfinite(settingsPrice)) return settingsPrice;
    return std::nullopt;
  }
  const TariffRow* row = TariffOn(rows, lastDay);
  if (row == nullptr || !(row->price > 0) || !std::isfinite(row->price)) return std::nullopt;
  return row->price;
}
