#pragma once

// The day of a comparison printed: one A4 page with its title, the date and
// time, the chart 190 mm wide below, and what a screen reader hears of it
// as lines under the chart, in 0.1 mm units from the top left corner of the
// printable area as the Lastgang's pictures are printed.

#include <QSize>
#include <ctime>

#include "market/dynamic_day.h"
#include "platform/drawing/canvas.h"

void DrawDynamicDayReport(platform::Canvas& dc, QSize printableArea, const DynamicDay& day,
                          const std::tm& localTime);
