#pragma once

// The euro of a month taken over from the readings, once the household
// keeps its tariffs on dates (Tarife.csv): each day's kWh at the
// Arbeitspreis in force that day, and each tariff's Grundpreis for its share
// of the month's days (per month × its days / the month's days; a yearly
// Grundpreis counts as a twelfth per month). Not rounded: the month's text
// rounds as every euro text does.

#include <optional>
#include <string>
#include <vector>

#include "billing/tariff_row.h"
#include "readings/reading_spread.h"

struct MonthTariffEuro {
  std::optional<double> euro;
  std::string message;  // German, naming the first day without a tariff
};

// `days` are the month's days (BezugDays from its first day to the day
// after its last); rows sorted by date, as Tarife.csv holds them.
MonthTariffEuro MonthEuroByTariffs(const std::vector<TariffRow>& rows, const DaySeries& days,
                                   int year, int month);
