#pragma once

// The printed "Solarbilanz": one A4 page with the year, the date and time,
// the table of the twelve months and the year's line, the amortisation
// when a device price is given, the chart of the months below, and under
// it why each "—" is one and which months the year's line sums; the table
// drawn in 0.1 mm units from the top left corner of the printable area as
// the other printouts are.

#include <QSize>
#include <ctime>

#include "billing/solar/solar_balance.h"
#include "platform/drawing/canvas.h"

void DrawSolarReport(platform::Canvas& dc, QSize printableArea, const SolarBalance& balance,
                     const std::tm& localTime);
