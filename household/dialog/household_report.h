#pragma once

// The printed "Haushaltsvergleich": one A4 page with the year, the date and
// time, the table's name, where the kWh come from, and the picture of the
// classes with the household's mark and its figures below, drawn in 0.1 mm
// units from the top left corner of the printable area as the other
// printouts are.

#include <QSize>
#include <ctime>
#include <string>

#include "household/household_comparison.h"
#include "platform/drawing/canvas.h"

void DrawHouseholdReport(platform::Canvas& dc, QSize printableArea, const ComparisonResult& result,
                         const std::string& basis, const std::tm& localTime);
