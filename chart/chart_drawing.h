#pragma once

#include <array>
#include <string>

#include "chart/chart_labels.h"
#include "platform/drawing/canvas.h"

struct YearComparison;

// Draws the year as a horizontal bar chart onto dc: January at the top,
// December at the bottom, bars growing to the right from the axis, the kWh
// scale along the top, month names and each month's texts left of the axis,
// the two totals at the top left and the marker text ("Demo") in the right
// half.
//
// clientWidth and clientHeight are the view window's client size in pixels,
// also when dc belongs to a printer. kwh holds the bar values; values above
// 1600 are lowered to 1600 in place. scale "OK" (exactly) selects the 0 to
// 1600 kWh scale with bars at half length, anything else 0 to 800 kWh.
// Other years of a comparison share the month rows with the year's bars;
// without one the chart is the year alone.
void DrawChart(platform::Canvas& dc, int clientWidth, int clientHeight, std::array<double, 12>& kwh,
               const std::string& scale, const std::string& marker, const ChartLabels& labels,
               const YearComparison* comparison = nullptr);

// The same picture as DrawChart for that view window, scaled to fill the
// printable area of a page (pageWidth x pageHeight device units) in width or
// height, at its top left corner. Used for printing and the print preview:
// taken literally, the window's pixels would make the chart a few
// centimetres wide on a printer.
void DrawChartOnPage(platform::Canvas& dc, int clientWidth, int clientHeight, int pageWidth,
                     int pageHeight, std::array<double, 12>& kwh, const std::string& scale,
                     const std::string& marker, const ChartLabels& labels,
                     const YearComparison* comparison = nullptr);

// The bar length in logical units for a value: truncated towards zero,
// halved on the large scale. Values no integer can hold saturate instead of
// overflowing: NaN gives 0, the rest stays within +-1,000,000.
int ChartBarLength(double value, bool largeScale);

// The kWh at the end of the axis: 800, or 1600 on the large scale.
inline double ScaleEnd(bool largeScale) {
  return largeScale ? 1600.0 : 800.0;
}

// The mark of a bar that goes on beyond the axis end (x = 800), where it is
// cut: a black arrowhead pointing right, inside the bar's end between top
// and bottom. Leaves the pen changed.
void DrawBeyondScaleMark(platform::Canvas& dc, int top, int bottom);
