#pragma once

// The CO2 of a household's electricity from the grid: every kWh bought
// (a heat pump's and a wallbox's too) times the grams per kWh of its year.
//
// The German mix's direct emissions per kWh consumed are built in from the
// Umweltbundesamt (2022 433, 2023 386 preliminary, 2024 363 estimated); a
// later year takes the latest known until a new edition gives its own, and
// an earlier one has none. The figure that a supplier prints on its bill
// (its Stromkennzeichnung, 0 for a green tariff) replaces it for that year.
//
// Figures are kept in tenths of a g/kWh, so that what is typed is what is
// computed with; grams are whole (half away from zero), kg are shown with
// one decimal, half away from zero, and so is each person's share of the
// grams.

#include <optional>
#include <string>

struct Co2Factor {
  long long tenthsPerKwh = 0;  // tenths of a gram of CO2 per kWh
  bool supplier = false;       // the household's own figure from its bill
  int sourceYear = 0;          // the Umweltbundesamt's year it was taken from
};

// The built-in figure for a year, or nullopt before the first known one.
std::optional<Co2Factor> BuiltInCo2Factor(int year);

// The household's figure when it gave one, else the built-in one.
std::optional<Co2Factor> Co2FactorFor(int year, std::optional<long long> supplierTenths);

// kWh × g/kWh in whole grams, half away from zero.
long long Co2Grams(long long kwh, const Co2Factor& factor);

// "1270.5": grams as kg with one decimal, half away from zero.
std::string KgText(long long grams);
// The grams each of `persons` is responsible for, as kg with one decimal.
std::string KgPerPersonText(long long grams, int persons);

// "363", "363.5": g/kWh as typed back.
std::string GramsPerKwhText(const Co2Factor& factor);
// "Umweltbundesamt 2024" or "laut Stromkennzeichnung Ihres Lieferanten".
std::string Co2SourceText(const Co2Factor& factor);

// A typed g/kWh: a number ≥ 0 with ',' or '.', at most one decimal; empty
// means the built-in figure. The German message when it is refused.
struct Co2Check {
  std::optional<long long> tenths;  // nullopt with an empty message: none typed
  std::string message;
};
Co2Check CheckCo2Text(const std::string& text);
