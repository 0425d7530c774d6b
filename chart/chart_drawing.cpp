/*
 * Draws the year's horizontal bar chart in logical units, 1000 of them to the shorter side of the
 * window. DrawChart sets that mapping from the window, and DrawChartOnPage sets the same mapping
 * scaled up to a page; then DrawChartContents draws the axes, the grid, the bars, an optional year
 * comparison and the texts. Both pass RightEdge, computed from the window's size, so a comparison
 * knows where the window ends. Bar values above 1600 are lowered in the caller's array.
 */
#include "chart/chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "chart/year_comparison.h"
#include "record/months.h"
#include "record/pelmo1_doc.h"

namespace {

using platform::BackgroundMode;
using platform::ColorRef;
using platform::FontSpec;
using platform::PenSpec;

constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kBlue = 0xFF0000;

constexpr PenSpec kAxisPen{4, kBlue};
constexpr PenSpec kGridPen{2, kBlack};
constexpr PenSpec kOutlinePen{1, kBlack};

// One bar colour per month, January first.
constexpr std::array<ColorRef, 12> kBarColors = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                                 0xFFFF00, 0xFF00FF, 0x0078FF, 0x577821,
                                                 0x0078B7, 0x003A75, 0x700078, 0x000A00};

// Values are cut at the end of the large scale. On the small scale a bar of 1600 still reaches
// 1600 units, twice as far as the axis end at 800.
constexpr double kLargestValue = 1600.0;
// Far outside any window, yet a comfortable int for every later sum.
constexpr double kLongestBar = 1'000'000.0;

// The labels at x = 100, 200, ..., 800 along the top.
constexpr std::array<std::string_view, 8> kSmallScaleLabels = {
    "100 kWh", "200 kWh", "300 kWh", "400 kWh", "500 kWh", "600 kWh", "700 kWh", "800 kWh"};
constexpr std::array<std::string_view, 8> kLargeScaleLabels = {
    "200 kWh", "400 kWh", "600 kWh", "800 kWh", "1000 kWh", "1200 kWh", "1400 kWh", "1600 kWh"};

FontSpec ChartFont(int height) {
  return FontSpec{"Times New Roman", height, 900};
}

// January's row starts at 380 and each month lies 70 lower, so December's starts at -390. With
// 60-unit bars it ends at -450, above the line at -470.
int RowTop(int month) {
  return 380 - 70 * month;
}

}  // namespace

// Example: 1234.5 kWh gives 617 on the large scale and 1234 on the small one; -0.7 gives 0.
int ChartBarLength(double value, bool largeScale) {
  const double length = largeScale ? value * 0.5 : value;
  if (std::isnan(length)) return 0;
  if (length <= -kLongestBar) return -static_cast<int>(kLongestBar);
  if (length >= kLongestBar) return static_cast<int>(kLongestBar);
  return static_cast<int>(length);  // truncates towards zero
}

// Example: top 380 and bottom 320 give a height of 60, a tip at 796 and a back at 766. The
// arrowhead runs from (766, 379) to (796, 350) to (766, 321). Below a height of 8 its depth stays
// at 4.
void DrawBeyondScaleMark(platform::Canvas& dc, int top, int bottom) {
  constexpr int kAxisEnd = 800;
  // Its tip stays clear of the axis end by more than its pen's half width.
  constexpr int kTipGap = 4;
  const int height = top - bottom;
  const int tip = kAxisEnd - kTipGap;
  const int back = tip - std::max(height / 2, 4);
  dc.SelectPen(PenSpec{3, kBlack});
  dc.MoveTo(back, top - 1);
  dc.LineTo(tip, bottom + height / 2);
  dc.LineTo(back, bottom + 1);
}

namespace {

// Everything after the mapping.
void DrawChartContents(platform::Canvas& dc, std::array<double, 12>& kwh, const std::string& scale,
                       const std::string& marker, const ChartLabels& labels,
                       const YearComparison* comparison, int rightEdge) {
  // The vertical axis runs from 400 down to -470, and the horizontal line runs along -470 out to
  // 800.
  dc.SelectPen(kAxisPen);
  dc.MoveTo(0, 400);
  dc.LineTo(0, -470);
  dc.MoveTo(0, -470);
  dc.LineTo(800, -470);

  dc.SelectPen(kGridPen);
  // Eight grid lines, at 100 to 800, one under each scale label.
  for (int x = 100; x <= 800; x += 100) {
    dc.MoveTo(x, 400);
    dc.LineTo(x, -470);
  }

  dc.SelectPen(kOutlinePen);
  // The lowered value stays in the caller's array.
  for (double& value : kwh) {
    if (value > kLargestValue) value = kLargestValue;
  }

  const bool largeScale = IsLargeScale(scale);
  // In a comparison the open year takes only part of the row, as OpenYearBarHeight decides, so
  // that the other years fit; alone, its bar is 60 units high.
  const int barHeight = comparison != nullptr ? OpenYearBarHeight(*comparison) : 60;
  for (int m = 0; m < 12; ++m) {
    dc.SelectBrush(kBarColors[m]);
    dc.Rectangle(0, RowTop(m), ChartBarLength(kwh[m], largeScale), RowTop(m) - barHeight);
  }
  if (comparison != nullptr) DrawYearComparison(dc, *comparison, labels.kwh, largeScale, rightEdge);

  const FontSpec smallFont = ChartFont(25);
  const FontSpec monthFont = ChartFont(30);
  const FontSpec markerFont = ChartFont(100);

  dc.SelectFont(markerFont);
  dc.SetBkMode(BackgroundMode::Transparent);
  dc.SetTextColor(kBlack);
  dc.TextOut(550, 250, marker);

  dc.SelectFont(smallFont);
  dc.SetBkMode(BackgroundMode::Transparent);
  dc.TextOut(-25, 450, "0 kWh");
  const auto& scaleLabels = largeScale ? kLargeScaleLabels : kSmallScaleLabels;
  for (int i = 0; i < 8; ++i) {
    dc.TextOut(100 * (i + 1), 450, std::string(scaleLabels[i]));
  }

  dc.SelectFont(monthFont);
  dc.SetBkMode(BackgroundMode::Transparent);
  dc.SetTextColor(kBlack);
  for (int m = 0; m < 12; ++m) {
    dc.TextOut(-130, RowTop(m) - 10, std::string(kMonthNames[m]));
  }

  dc.SelectFont(smallFont);
  dc.SetBkMode(BackgroundMode::Transparent);
  // Each month's euro text sits 20 units above its kWh text, at x = -280.
  for (int m = 0; m < 12; ++m) dc.TextOut(-280, RowTop(m) - 20, labels.euro[m]);
  for (int m = 0; m < 12; ++m) dc.TextOut(-280, RowTop(m), labels.kwh[m]);

  // The totals are drawn in blue at y 460 and 480, above January's row.
  dc.SetTextColor(kBlue);
  dc.TextOut(-280, 460, labels.totalEuro);
  dc.TextOut(-280, 480, labels.totalKwh);
}

// The logical x where a window of this size ends on the right.
int RightEdge(int clientWidth, int clientHeight) {
  // unit is the number of pixels per logical unit, and the origin lies clientWidth / 2 - 300
  // pixels from the left. Example: for 1200 x 800, unit is 0.8, the origin lies at 300 pixels, and
  // the edge is (1200 - 300) / 0.8 = 1125. A window with a side of 0 gives kLongestBar.
  const double unit = std::min(std::abs(clientWidth), std::abs(clientHeight)) / 1000.0;
  if (unit <= 0) return static_cast<int>(kLongestBar);
  return static_cast<int>((std::abs(clientWidth) - (clientWidth / 2 - 300)) / unit);
}

}  // namespace

void DrawChart(platform::Canvas& dc, int clientWidth, int clientHeight, std::array<double, 12>& kwh,
               const std::string& scale, const std::string& marker, const ChartLabels& labels,
               const YearComparison* comparison) {
  // y grows upward; (0, 0) lies 300 pixels left of the window's centre.
  dc.SetIsotropicMapping(1000, 1000, clientWidth, -clientHeight, clientWidth / 2 - 300,
                         clientHeight / 2);
  DrawChartContents(dc, kwh, scale, marker, labels, comparison,
                    RightEdge(clientWidth, clientHeight));
}

void DrawChartOnPage(platform::Canvas& dc, int clientWidth, int clientHeight, int pageWidth,
                     int pageHeight, std::array<double, 12>& kwh, const std::string& scale,
                     const std::string& marker, const ChartLabels& labels,
                     const YearComparison* comparison) {
  if (clientWidth <= 0 || clientHeight <= 0) {
    // No window to take the proportions from: the page stands in for it.
    DrawChart(dc, pageWidth, pageHeight, kwh, scale, marker, labels, comparison);
    return;
  }
  // Device units per window pixel. Every length of the window's mapping,
  // the 300 pixels of the origin included, grows by it.
  const double fit = std::min(static_cast<double>(pageWidth) / clientWidth,
                              static_cast<double>(pageHeight) / clientHeight);
  const auto scaled = [fit](double pixels) { return static_cast<int>(std::lround(pixels * fit)); };
  dc.SetIsotropicMapping(1000, 1000, scaled(clientWidth), -scaled(clientHeight),
                         scaled(clientWidth / 2 - 300), scaled(clientHeight / 2));
  DrawChartContents(dc, kwh, scale, marker, labels, comparison,
                    RightEdge(clientWidth, clientHeight));
}
