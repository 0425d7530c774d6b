#pragma once

// The solar balance of a household with a plug-in device or a roof system,
// month by month from its Zählerbuch:
//
//   Eigenverbrauch       = Erzeugung − Einspeisung
//   Hausverbrauch        = Bezug + Eigenverbrauch
//   Eigenverbrauchsquote = Eigenverbrauch / Erzeugung
//   Autarkiegrad         = Eigenverbrauch / Hausverbrauch
//   Ersparnis            = Σ over the days: Eigenverbrauch × Arbeitspreis
//                          + Einspeisung × Einspeisevergütung, each day at
//                          the tariff in force that day
//
// A day on a meter that runs backwards (its readings in the Saldo register)
// has only the net import: Einspeisung and so Eigenverbrauch are unknown,
// Hausverbrauch = net + Erzeugung, and every kWh made is a kWh not bought,
// so its Ersparnis is Erzeugung × Arbeitspreis.
//
// Every figure is spread to days as the Zählerbuch spreads it and summed to
// months; a month's figure is known only when every day of it is measured.
// kWh are rounded to hundredths per month and the derived figures are
// computed from the rounded ones, so that a row adds up as shown
// (Hausverbrauch = Bezug + Eigenverbrauch to the last digit). The year's
// line sums the month rows shown, every column over the same months: those
// whose kWh are all known (on a Saldo meter all but Einspeisung and
// Eigenverbrauch, which it cannot tell), so that the year adds up as a
// month does; a column unknown in one of them is unknown for the year. A
// figure that cannot be known is nullopt with its reason, never 0.

#include <optional>
#include <string>
#include <vector>

#include "billing/tariffs/tariff_row.h"
#include "readings/reading.h"
#include "readings/reading_spread.h"

struct SolarMonth {
  int year = 0;
  int month = 0;  // 1 = January; 0 for the year's line
  // Hundredths of a kWh.
  std::optional<long long> erzeugung;
  std::optional<long long> eigenverbrauch;
  std::optional<long long> einspeisung;
  std::optional<long long> bezug;  // the net import on a meter that runs backwards
  std::optional<long long> hausverbrauch;
  // Tenths of a percent, rounded half away from zero.
  std::optional<long long> eigenverbrauchsquote;
  std::optional<long long> autarkiegrad;
  std::optional<long long> ersparnis;  // cents
  bool netting = false;                // a day of it was read on a Saldo register
  // Why figures of the row are unknown, one German sentence each.
  std::vector<std::string> reasons;
};

// "Amortisation": when the device has paid for itself, with the savings so
// far extended at the rate of a whole year. Fewer months would take the
// sunny half of a year for all of it, so the rate needs twelve complete
// months in a row (a known Ersparnis each).
struct SolarAmortisation {
  long long priceCents = 0;
  long long savedCents = 0;  // every month with a known Ersparnis
  int savedMonths = 0;
  // The sum of the last twelve complete months in a row; 0 without them.
  long long yearRateCents = 0;
  bool paid = false;  // the savings so far cover the price
  // Years from the end of the rate's last month on; nullopt when it is
  // paid, cannot be estimated, or never will be at the rate (a rate of 0).
  std::optional<double> yearsLeft;
  // The first of the rate's twelve months; 0 when there are none.
  int rateFromYear = 0;
  int rateFromMonth = 0;
};

struct SolarBalance {
  int year = 0;
  std::vector<SolarMonth> months;  // the twelve months of the year
  SolarMonth total;                // the year's line
  std::vector<int> totalMonths;    // the months (1 = January) that the year's line sums
  std::optional<SolarAmortisation> amortisation;
};

struct SolarInput {
  std::vector<Reading> readings;
  SpreadMode mode = SpreadMode::Profile;
  // TariffsOrSettings: the rows of Tarife.csv, or the settings' price.
  std::vector<TariffRow> tariffs;
  int year = 0;
  std::optional<long long> devicePriceCents;
};

struct SolarOutcome {
  std::optional<SolarBalance> balance;
  std::string message;  // German: why there is no balance
};

// Any reading of Erzeugung, Einspeisung or Saldo.
bool HasSolarReadings(const std::vector<Reading>& readings);
// What a household without them has to enter.
std::string NoSolarReadingsMessage();

// Refused with a message: no solar readings; more Einspeisung than
// Erzeugung between two days on which both were read (naming the days).
SolarOutcome ComputeSolarBalance(const SolarInput& input);

// "Januar", "April bis Juni", "Januar, März bis Mai und Juli": months
// (1 = January, ascending) as the notes name them.
std::string MonthListText(const std::vector<int>& months);

// The device's price as typed: empty is no price (no amortisation); else a
// positive euro amount, or the message why not.
struct DevicePriceCheck {
  std::optional<long long> cents;
  std::string message;  // set when the text is refused
};
DevicePriceCheck CheckDevicePrice(const std::string& text);
