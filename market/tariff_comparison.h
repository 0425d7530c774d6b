#pragma once

// Would a dynamic tariff have cost less? The household's consumption of
// each quarter-hour priced at the dynamic tariff in force that day, set
// against the fixed tariffs of Tarife.csv, month by month:
//
// - dynamic: Σ E·p / 100 over the month's quarter-hours (p never rounded),
//   rounded to the cent, plus the monthly base fee of each terms period
//   meeting the month by its days (each day a 365th or 366th of twelve
//   months' fee, as the bill by days prorates it), rounded;
// - fixed: for each tariff period meeting the month its kWh (not rounded) ×
//   its Arbeitspreis, rounded, plus its Grundpreis by days, rounded, half
//   away from zero each. Every kWh is priced at the Arbeitspreis (HT) but
//   the NT kWh of days whose readings give HT and NT, which are priced at
//   the period's Arbeitspreis NT (rounded apart); the §14a credit counts on
//   neither side.
//
// A quarter-hour with an hourly price takes its hour's price. The year's
// kWh and euro are the sums of the months as shown (kWh to the hundredth),
// its means are over the whole period.

#include <optional>
#include <string>
#include <vector>

#include "billing/tariffs/tariff_row.h"
#include "market/dynamic_tariff_row.h"
#include "market/exchange_price.h"
#include "market/quarter_hour_consumption.h"
#include "readings/load_profile.h"

struct ComparisonInput {
  DayNumber from = 0;
  DayNumber to = 0;                         // inclusive
  std::vector<ExchangePrice> prices;        // sorted by start, then region
  std::vector<DynamicTariffRow> terms;      // sorted by date
  std::vector<QuarterHourKwh> consumption;  // sorted by start, one a quarter-hour
  std::vector<TariffRow> fixedTariffs;      // TariffsOrSettings, sorted by date
  // Days whose HT and NT readings give their NT kWh (lowKwh), sorted.
  std::vector<DayKwh> lowTariffDays;
  LoadProfile profile = LoadProfile::H25;  // what shaped the days, for the basis line
};

struct MonthComparison {
  int year = 0;
  int month = 0;
  double kwh = 0;                // not rounded
  double plainMeanCents = 0;     // exchange price, each quarter-hour once, ct/kWh
  double weightedMeanCents = 0;  // Σ E·s / Σ E, ct/kWh
  long long dynamicCents = 0;
  long long fixedCents = 0;
};

struct CostlyInterval {
  UtcMinutes start = 0;
  int minutes = 15;  // 15, or 60 where priced by the hour
  double euroPerMwh = 0;
  double priceCents = 0;  // p, ct/kWh gross
  double kwh = 0;
  double costCents = 0;  // E·p
};

struct BasisShare {
  ConsumptionBasis basis = ConsumptionBasis::Schaetzung;
  double kwh = 0;
  int percent = 0;  // whole, the largest remainders taking the rest to 100
};

struct TariffComparison {
  DayNumber from = 0;
  DayNumber to = 0;
  LoadProfile profile = LoadProfile::H25;
  std::vector<MonthComparison> months;
  long long kwhHundredths = 0;  // the months' kWh as shown, summed
  long long dynamicCents = 0;
  long long fixedCents = 0;
  double plainMeanCents = 0;
  double weightedMeanCents = 0;
  int hourPrices = 0;  // price intervals of the period by length
  int quarterPrices = 0;
  std::vector<BasisShare> bases;          // those with kWh, in the enum's order
  std::vector<CostlyInterval> costliest;  // at most ten, the highest E·p first
  long long DifferenceCents() const { return dynamicCents - fixedCents; }
};

struct TariffComparisonOutcome {
  std::optional<TariffComparison> comparison;
  std::string message;  // German: why nothing was computed
};

// Refused with a message: no consumption in the period, a day without
// dynamic terms or without a fixed tariff, a fixed tariff without an
// Arbeitspreis, a quarter-hour of the period without an exchange price
// (the first is named).
TariffComparisonOutcome CompareTariffs(const ComparisonInput& input);
