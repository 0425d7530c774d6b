#pragma once

// The household's consumption of each quarter-hour, the series a dynamic
// tariff is priced over, and where each figure comes from. A Lastgang's
// quarter-hours are taken as they are; an hour or a day of it, a day's kWh
// from the Zählerbuch and an estimated day are shared over their
// quarter-hours in proportion to the load profile's quarter-hour table.

#include <vector>

#include "loadcurve/interval.h"
#include "loadcurve/local_time.h"
#include "readings/calendar.h"
#include "readings/load_profile.h"

enum class ConsumptionBasis {
  Lastgang,        // measured quarter-hours (or hours, days) of a Lastgang
  Zaehlerstaende,  // a day the Zählerbuch measures, shaped by the profile
  Schaetzung,      // an estimated day, shaped by the profile
};

struct QuarterHourKwh {
  UtcMinutes start = 0;  // a quarter-hour
  double kwh = 0;        // not rounded
  ConsumptionBasis basis = ConsumptionBasis::Schaetzung;
};

struct DayKwh {
  DayNumber day = 0;
  double kwh = 0;
  ConsumptionBasis basis = ConsumptionBasis::Schaetzung;
  // Of kwh, the NT register's, where readings measure the day's HT and NT.
  double lowKwh = 0;
};

// The year's kWh over its days, each day's share its day weight (H25 or P25
// with the dynamisation) over the year's, as the load profile spreads a
// year; every day estimated.
std::vector<DayKwh> YearByDayWeights(double kwh, int year, LoadProfile profile);

// Each day over its 92, 96 or 100 quarter-hours, in UTC order, in
// proportion to the table of its month and day type.
std::vector<QuarterHourKwh> QuarterHoursOfDays(const std::vector<DayKwh>& days,
                                               LoadProfile profile);

// A Lastgang's Bezug as quarter-hours: a quarter-hour as it is, an hour or
// a day shared over its quarter-hours by the table; values without energy
// and the feed-in register left out. Intervals sorted by start.
std::vector<QuarterHourKwh> QuarterHoursOfLastgang(const std::vector<LoadInterval>& intervals,
                                                   LoadProfile profile);
