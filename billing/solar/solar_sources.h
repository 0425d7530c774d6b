#pragma once

// Where the solar balance takes its prices from: the data folder's
// Tarife.csv, and without a single row there the price per kWh of the
// settings files (with no Einspeisevergütung). Read when the balance is
// asked for, never at start-up.

#include <string>
#include <string_view>
#include <vector>

#include "billing/tariffs/tariff_row.h"
#include "record/data_folders.h"

// The device's price as typed, kept like the price per kWh: a settings file
// of the data folders, written when "Berechnen" takes a valid price.
inline constexpr std::string_view kSolarDeviceFile = "Solargeraet.ini";

struct SolarTariffs {
  std::vector<TariffRow> rows;  // empty when neither gives a price
  bool readable = true;         // false: Tarife.csv is there but cannot be read
  std::string message;          // German: why not, or its damaged lines
};

SolarTariffs ReadSolarTariffs(DataFolder folder);
