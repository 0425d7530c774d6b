#pragma once

// The household's consumption of each quarter-hour of a period, day by day
// from the best source that has the day:
//
//   1. a day the Lastgang covers completely (every quarter-hour of the
//      German day by Bezug values gemessen or Ersatzwert, of any length),
//      with the Lastgang's own quarter-hours;
//   2. a day the Zählerbuch measures, shaped by the quarter-hour table (a
//      reading interval with Lastgang days gives its other days what the
//      readings leave, as the bill by days counts them);
//   3. with the open year file's months: the month's kWh less what 1 and 2
//      give of it, spread over its other days by the day weights (a month
//      left at 0 is not entered yet and gives nothing);
//   4. otherwise estimated as the bill by days estimates (rate × weight);
//      without readings the rate is that of the days 1 to 3 give.
//
// A period without a day from 1 to 3 has no consumption to compare.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "loadcurve/interval.h"
#include "market/quarter_hour_consumption.h"
#include "readings/reading.h"

struct ConsumptionSources {
  std::vector<LoadInterval> lastgang;  // sorted by start
  std::vector<Reading> readings;
  std::optional<std::array<double, 12>> openYearKwh;  // the open year file's months
  int openYear = 0;                                   // the year its name gives
};

struct PeriodQuarterHours {
  std::vector<QuarterHourKwh> quarters;  // sorted by start, one a quarter-hour
  LoadProfile profile = LoadProfile::H25;
  // The days the Zählerbuch measures in HT and NT, with their NT kWh.
  std::vector<DayKwh> lowTariffDays;
  std::string message;  // German, when `quarters` is empty: why
};

PeriodQuarterHours ConsumptionOfPeriod(const ConsumptionSources& sources, DayNumber from,
                                       DayNumber to);
