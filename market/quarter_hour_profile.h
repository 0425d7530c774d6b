#pragma once

// The shape of a day's consumption over its quarter-hours, from the load
// profile's quarter-hour table of the day's month and day type (national
// holidays count as Sundays). A German day has 96 quarter-hours, the last
// Sunday of March 92 (the table's 02:00–03:00 is left out) and the last
// Sunday of October 100 (the table's 02:00–03:00 comes twice, in summer time
// and again in winter time); the weights follow the day's UTC order.

#include <vector>

#include "readings/calendar.h"
#include "readings/load_profile.h"

// The table's 96 values of a month (1..12) and day type, from 00:00 on.
const std::vector<double>& QuarterHourTable(LoadProfile profile, int month, DayType type);

// The table's values for each quarter-hour the day has, in UTC order.
std::vector<double> QuarterHourWeights(LoadProfile profile, DayNumber day);
