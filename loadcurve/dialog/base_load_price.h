#pragma once

// The Arbeitspreis a Grundlast's euro are counted at: the one in force on
// the period's last day by Tarife.csv (a two-tariff row's HT price), or,
// without any row, the settings file's price; nullopt when neither gives one.

#include <optional>
#include <vector>

#include "billing/tariffs/tariff_row.h"
#include "readings/calendar.h"

std::optional<double> BaseLoadPrice(const std::vector<TariffRow>& rows, double settingsPrice,
                                    DayNumber lastDay);
