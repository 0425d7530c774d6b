#pragma once

// A billing period's consumption day by day. Each priced zone (one tariff,
// or HT and NT) comes as a series of days, each with its kWh and whether it
// is measured (it lies in an interval between two readings); every day of
// the period that is not measured is estimated as the household's rate ×
// the day's weight:
//
//   rate = Σ measured kWh / Σ weight over the measured days among the 365
//          days before the estimated day, or over all measured days of the
//          zone when none of those 365 is measured;
//
// each estimated day and each zone has its own rate. The weights are the
// load profile's (H25, or P25 for a household with solar readings) unless
// every zone is measured on all 365 days before the period's first day A:
// then that year's own kWh are the weights ("Vorjahr"). A day d takes the
// kWh of the day at the same place in that year, A − 365 + ((d − A) mod
// 365) (for d in the period's first year: d − 365), and so does each measured
// day in the rate's window, so the rate compares the household's last 365
// days with the same days a year before them. A year with a negative day (a
// netting meter that ran backwards) or without any kWh gives no shape; the
// profile holds then. When a window's measured days weigh nothing, the rate
// comes from all measured days of the zone.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readings/calendar.h"
#include "readings/load_profile.h"

// What a zone's kWh are priced at: the Arbeitspreis (one tariff), its HT
// price, or the Arbeitspreis NT.
enum class PriceZone { Single, High, Low };

// "Arbeitspreis", "Arbeitspreis HT", "Arbeitspreis NT".
std::string_view PriceLabel(PriceZone zone);

struct ConsumptionDay {
  double kwh = 0;
  bool measured = false;
};

// One series per zone: the days from `first` on. A day outside the series,
// or one whose kWh is not a finite number, counts as not measured.
struct ZoneDays {
  PriceZone zone = PriceZone::Single;
  DayNumber first = 0;
  std::vector<ConsumptionDay> days;
};

enum class EstimateBasis { LoadProfile, PreviousYear };

struct ZoneConsumption {
  PriceZone zone = PriceZone::Single;
  std::vector<ConsumptionDay> days;  // every day of the period, from its first
};

struct PeriodConsumption {
  DayNumber from = 0;
  DayNumber to = 0;
  std::vector<ZoneConsumption> zones;  // in the order given
  EstimateBasis basis = EstimateBasis::LoadProfile;
};

struct ConsumptionOutcome {
  std::optional<PeriodConsumption> consumption;
  std::string message;  // German: why nothing could be computed
};

// Refused: a period without a single measured day (of any zone), and a zone
// with a day to estimate but no measured day at all. The period is from ≤ to
// and no longer than the bill allows.
ConsumptionOutcome ConsumptionByDays(const std::vector<ZoneDays>& zones, LoadProfile profile,
                                     DayNumber from, DayNumber to);
