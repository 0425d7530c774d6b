#pragma once

// The bill by days, as a supplier computes it: every day of the billing
// period is priced at the tariff in force that day. For each tariff period
// inside the billing period (from its first day, or a tariff's "Gültig ab",
// to the day before the next tariff, or its last day) the bill has a line
// per zone, its kWh (measured and estimated days together, not rounded) ×
// its Arbeitspreis; a line of the Grundpreis for the tariff period's days,
// each day at per month × 12 / 365, or per year / 365 (/ 366 for a day of a
// leap year); and the yearly credit by the same rule, subtracted. Each line
// is rounded to the cent, half away from zero; the cost is the sum of the
// lines. The advances of the period are set against it.

#include <optional>
#include <string>
#include <vector>

#include "billing/period/advances.h"
#include "billing/period/consumption_by_days.h"
#include "billing/tariffs/tariff_row.h"
#include "readings/calendar.h"
#include "readings/load_profile.h"

struct BillInput {
  DayNumber from = 0;
  DayNumber to = 0;  // inclusive
  std::vector<ZoneDays> zones;
  LoadProfile profile = LoadProfile::H25;
  // TariffsOrSettings: the rows of Tarife.csv, or the settings' price and fee.
  std::vector<TariffRow> tariffs;
  AdvancePlan advances;
};

enum class BillLineKind { Energy, BaseFee, Credit };

struct BillLine {
  BillLineKind kind = BillLineKind::Energy;
  DayNumber from = 0;
  DayNumber to = 0;
  PriceZone zone = PriceZone::Single;  // energy lines
  double kwh = 0;                      // energy lines, not rounded
  double price = 0;                    // energy lines, €/kWh
  int days = 0;                        // Grundpreis and credit lines
  std::optional<double> perMonth;      // the Grundpreis as the tariff gives it ...
  double perYear = 0;                  // ... and per year (the credit's too)
  long long cents = 0;                 // rounded; negative for the credit
};

// A day for the cost line: its kWh, whether every zone is measured on it,
// and what it costs at its tariff (not rounded).
struct BillDay {
  DayNumber day = 0;
  double kwh = 0;
  bool measured = false;
  double euro = 0;
};

struct Bill {
  DayNumber from = 0;
  DayNumber to = 0;
  double measuredKwh = 0;
  double estimatedKwh = 0;
  std::vector<BillLine> lines;
  long long costCents = 0;  // the sum of the lines
  std::vector<AdvanceDue> advances;
  long long plannedAdvanceCents = 0;
  long long advancesCents = 0;
  long long differenceCents = 0;  // cost − advances: > 0 Nachzahlung, < 0 Guthaben
  int advanceCount = 12;
  long long suggestedAdvance = 0;  // whole euros: the cost ÷ 11 or 12, rounded up
  int days = 0;
  int measuredDays = 0;     // every zone measured
  int measuredPercent = 0;  // whole percent, half up
  EstimateBasis basis = EstimateBasis::LoadProfile;
  LoadProfile profile = LoadProfile::H25;
  std::vector<BillDay> daily;
};

struct BillOutcome {
  std::optional<Bill> bill;
  std::string message;  // German: why the bill is refused
};

// Refused, with a message naming what is wrong: the period's checks, a
// period without a measured day, a day before the first tariff, a tariff
// without an Arbeitspreis, NT kWh under a tariff without an Arbeitspreis NT.
BillOutcome ComputeBill(const BillInput& input);
