#pragma once

// The euro of a month taken over from the readings, once the household
// keeps its tariffs on dates (Tarife.csv): each day's kWh at the
// Arbeitspreis in force that day (its NT kWh at that day's Arbeitspreis
// NT, as the bill by days prices them), and each tariff's Grundpreis for
// its share of the month's days (per month × its days / the month's days; a
// yearly Grundpreis counts as a twelfth per month). Not rounded: the month's
// text rounds as every euro text does.

#include <optional>
#include <string>
#include <vector>

#include "billing/tariffs/tariff_row.h"
#include "readings/reading_spread.h"

struct MonthTariffEuro {
  std::optional<double> euro;
  // German, naming the first day without a tariff, or the tariff without an
  // Arbeitspreis NT of the first day with NT readings under it.
  std::string message;
};

// `bezug` is the month's whole Bezug (BezugDays from its first day to the
// day after its last), `nt` the part of it on the NT register (Days of
// Bezug NT over the same days; empty for a meter without one); the rest of
// the Bezug is priced at the Arbeitspreis. Rows sorted by date, as
// Tarife.csv holds them.
MonthTariffEuro MonthEuroByTariffs(const std::vector<TariffRow>& rows, const DaySeries& bezug,
                                   const DaySeries& nt, int year, int month);
