#pragma once

#include <array>
#include <string>

#include "chart/year_comparison_figures.h"
#include "platform/drawing/canvas.h"

// Other years in the chart. Each month's row keeps its 60 units of bar
// height: the open year's bar takes the top of it and one thin bar per other
// year lies below, newest first, so that they fit the row at any window
// size. Without other years the open year's bar has the whole row.
int OpenYearBarHeight(const YearComparison& comparison);

// The colour of the other year at index (0 = newest).
platform::ColorRef ComparedYearColor(std::size_t index);

// Draws the other years into the chart whose mapping dc holds: their thin
// bars (a bar beyond the scale ends at the axis end, marked as going on),
// beside each month the change against the comparison's reference year
// under a heading that names that year, and a legend right of the chart
// with the files' titles. kwhTexts are the open year's texts beside the
// months; the change is read from them. rightEdge is the logical x where the
// window ends: titles and the heading are shortened in the middle to fit
// before it. Draws nothing when no other year is shown.
void DrawYearComparison(platform::Canvas& dc, const YearComparison& comparison,
                        const std::array<std::string, 12>& kwhTexts, bool largeScale,
                        int rightEdge);
