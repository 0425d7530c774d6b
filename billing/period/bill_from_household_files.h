#pragma once

// The bill by days from what the household keeps: the Zählerbuch's readings,
// the rows of Tarife.csv (or, without any, the price and base fee of the
// settings files) and the billing settings. The dialog and the command line
// both come here, so that they show the same figures.

#include <optional>
#include <string>
#include <vector>

#include "billing/forecast/forecast_input.h"
#include "billing/period/bill_by_days.h"
#include "billing/period/billing_period.h"
#include "billing/period/period_settings_file.h"
#include "billing/tariffs/tariff_row.h"
#include "loadcurve/lastgang_days.h"
#include "readings/reading.h"

// The Bezug side of the readings, one series per price zone, from `from` to
// `to` inclusive: Arbeitspreis from Bezug and Saldo (a two-tariff meter's own
// Bezug is not added, it is HT + NT), Arbeitspreis HT and NT from Bezug HT
// and NT; a zone only when a reading gives it. Across an exchange from a
// one-tariff to a two-tariff meter, or back, a day on which the household's
// Bezug is measured counts as measured with 0 kWh in the zones of the meter
// that is not in service, so that no day is estimated beside the one that is
// measured, and none counts twice. The profile is the one the readings are
// spread with: P25 once there are Saldo, Einspeisung or Erzeugung readings.
// The Lastgang's complete days count as MergedBezug counts them, at the
// Arbeitspreis: a household with a Lastgang has that zone.
struct BookZones {
  std::vector<ZoneDays> zones;
  LoadProfile profile = LoadProfile::H25;
};
BookZones ZonesOfReadings(const std::vector<Reading>& readings, DayNumber from, DayNumber to,
                          const LastgangDays& lastgang = {});

// The fields as they open: the advance and their number from the
// forecast's settings, the rest from the bill's own; the period the
// household stored, else the one proposed after the last billing reading
// (empty without readings).
BillTexts StoredBillTexts(const BillingSettings& billing, const BillPeriodSettings& period,
                          const std::vector<Reading>& readings);

// What is stored of a plan that passed the check: the period, the due day
// and the change of the advance as typed.
BillPeriodSettings PeriodSettingsOf(const BillPlan& plan, const BillTexts& texts);

struct BookBillRequest {
  std::vector<Reading> readings;
  std::vector<TariffRow> tariffRows;  // of Tarife.csv
  double settingsPrice = 0;           // € per kWh, when there are no rows
  double settingsBaseFee = 0;         // € per month, when there are no rows
  BillTexts texts;
  LastgangDays lastgang = {};  // the complete days of Lastgang.csv
};

// The bill, or the German message of the first thing that stops it: a field
// that does not hold, a day without a tariff, NT readings without an
// Arbeitspreis NT, a period without a measured day.
BillOutcome BillFromBook(const BookBillRequest& request);
