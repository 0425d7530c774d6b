#pragma once

// Where the comparison takes the household's year from, read when it is
// asked for, never at start-up:
//
// - the kWh: the calendar year's Hausverbrauch where the solar balance knows
//   all twelve months of it (Bezug and solar Eigenverbrauch), else its Bezug
//   as the bill by days counts it from the Zählerbuch's readings, and only
//   when every day of the year is measured; else an open year file whose
//   name holds the year and whose twelve months are all filled;
// - the price: the Arbeitspreis of the Tarife.csv row in force on the year's
//   last day (the HT price of a two-tariff row), without any row the price
//   of the settings files;
// - the table: Stromspiegel.csv when it holds, else the built-in one.
//
// Interval values (the grid operator's Lastgang beside the Zählerbuch) count
// first where they cover every day of the year; else their complete days
// count among the readings' days as the bill by days counts them.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "billing/tariffs/tariff_row.h"
#include "household/stromspiegel.h"
#include "loadcurve/lastgang_days.h"
#include "readings/reading.h"
#include "record/data_folders.h"

struct YearSources {
  std::vector<Reading> readings;  // the Zählerbuch's
  // The year's Bezug from interval values when they cover every day of it;
  // without it, taken from `lastgang` when that covers every day.
  std::optional<long long> lastgangKwh;
  // The open year file's twelve months and the year its name gives (0: none).
  std::optional<std::array<double, 12>> openYearKwh;
  int openYear = 0;
  LastgangDays lastgang = {};  // the complete days of Lastgang.csv
};

struct YearKwh {
  long long consumptionKwh = 0;          // what is compared, before the deduction
  long long gridKwh = 0;                 // bought from the grid
  std::optional<long long> selfUsedKwh;  // solar Eigenverbrauch, where known
  std::string basis;                     // German: where the figure comes from
};

struct YearKwhOutcome {
  std::optional<YearKwh> kwh;
  std::string message;  // "Für 2024 ist der Verbrauch nicht für jeden Tag bekannt."
};

YearKwhOutcome YearConsumption(const YearSources& sources, int year);
std::string UnknownYearMessage(int year);

// The Arbeitspreis in force on 31.12. of the year; nullopt when no row is in
// force then, or neither rows nor a price above 0 are there.
std::optional<double> PriceAtYearEnd(const std::vector<TariffRow>& rows, double settingsPrice,
                                     int year);

// What the data folder holds for the comparison; `problems` names what
// could not be used (an unreadable Zählerbuch, Lastgang.csv or Tarife.csv, a
// Stromspiegel.csv that does not hold), one German line each.
struct HouseholdFolder {
  std::vector<Reading> readings;
  bool bookFound = false;
  std::vector<TariffRow> tariffRows;
  double settingsPrice = 0;
  StromspiegelTable table;
  LastgangDays lastgang;  // none when Lastgang.csv is missing or cannot be read
  std::vector<std::string> problems;
};
HouseholdFolder ReadHouseholdFolder(DataFolder folder);
