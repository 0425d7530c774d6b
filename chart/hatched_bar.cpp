/*
 * Draws a hatched bar in a month's chart row. The row top comes from the month and the height from
 * the comparison or the full 60. Hatch lines are clipped to the bar's span, then the grey outline
 * follows in the chosen order.
 */
#include "chart/hatched_bar.h"

#include <algorithm>

#include "chart/chart_drawing.h"
#include "chart/year_comparison.h"

namespace {

using platform::PenSpec;

constexpr PenSpec kOutlinePen{3, kHatchedGrey};
constexpr PenSpec kHatchPen{2, kHatchedGrey};
constexpr int kHatchStep = 16;
constexpr int kRowBarHeight = 60;

void Line(platform::Canvas& dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

}  // namespace

// January's row tops at 380 and each later month 70 lower, so December's top is at -390.
int HatchedRowTop(int month) {
  return 380 - 70 * month;
}

int HatchedBarHeight(const YearComparison* comparison) {
  return comparison != nullptr ? OpenYearBarHeight(*comparison) : kRowBarHeight;
}

void DrawHatchedBar(platform::Canvas& dc, const HatchedBar& bar, HatchedOutline outline) {
  const int top = HatchedRowTop(bar.month);
  const int bottom = top - bar.height;
  dc.SelectPen(kHatchPen);
  // Rising lines at 45 degrees, cut at the bar's ends.
  for (int start = -bar.height; start < bar.to; start += kHatchStep) {
    const int x1 = std::max(start, bar.from);
    const int x2 = std::min(start + bar.height, bar.to);
    if (x1 < x2) Line(dc, x1, bottom + (x1 - start), x2, bottom + (x2 - start));
  }
  dc.SelectPen(kOutlinePen);
  Line(dc, bar.from, top, bar.to, top);
  if (outline == HatchedOutline::Round) {
    if (!bar.beyond) Line(dc, bar.to, top, bar.to, bottom);
    Line(dc, bar.to, bottom, bar.from, bottom);
  } else {
    Line(dc, bar.from, bottom, bar.to, bottom);
    if (!bar.beyond) Line(dc, bar.to, top, bar.to, bottom);
  }
  if (bar.beyond) DrawBeyondScaleMark(dc, top, bottom);
}
