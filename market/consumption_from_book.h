#pragma once

// The days of a period from the Zählerbuch, as the bill by days sees them:
// a day between two readings is measured ("Zählerstände"), every other day
// estimated as the bill estimates it, the household's rate × the day's
// weight ("Schätzung"). HT and NT count together; a day measured in both
// keeps its NT kWh apart as well. The profile is the one
// the readings are spread with (P25 once there are solar readings).

#include <string>
#include <vector>

#include "loadcurve/lastgang_days.h"
#include "market/quarter_hour_consumption.h"
#include "readings/reading.h"

struct BookDays {
  std::vector<DayKwh> days;  // every day of the period, or none
  LoadProfile profile = LoadProfile::H25;
  std::string message;  // German: why there are none
};

// With the Lastgang's complete days, the bill's own merge: those days are
// measured with the Lastgang's kWh, and a reading interval gives its other
// days what is left of it.
BookDays DaysFromBook(const std::vector<Reading>& readings, DayNumber from, DayNumber to,
                      const LastgangDays& lastgang = {});
