#include "chart/forecast_overlay.h"

#include <algorithm>

#include "chart/chart_drawing.h"
#include "chart/year_comparison.h"
#include "record/pelmo1_doc.h"

namespace {

using platform::BackgroundMode;
using platform::ColorRef;
using platform::FontSpec;
using platform::PenSpec;

// A grey that no month's bar has, so an estimate never passes for a figure.
constexpr ColorRef kEstimateColor = platform::Rgb(127, 127, 127);
constexpr PenSpec kOutlinePen{3, kEstimateColor};
constexpr PenSpec kHatchPen{2, kEstimateColor};
constexpr int kHatchStep = 16;
constexpr int kRowBarHeight = 60;

int RowTop(int month) {
  return 380 - 70 * month;
}

void Line(platform::Canvas& dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

void DrawEstimatedBar(platform::Canvas& dc, int month, int length, int height, bool beyond) {
  const int top = RowTop(month);
  const int bottom = top - height;
  dc.SelectPen(kHatchPen);
  // Rising lines at 45 degrees, cut at the bar's ends.
  for (int start = -height; start < length; start += kHatchStep) {
    const int x1 = std::max(start, 0);
    const int x2 = std::min(start + height, length);
    if (x1 < x2) Line(dc, x1, bottom + (x1 - start), x2, bottom + (x2 - start));
  }
  // The axis stands for the left edge: covered, it would no longer show
  // where the chart begins. A bar that goes on has no right edge either.
  dc.SelectPen(kOutlinePen);
  Line(dc, 0, top, length, top);
  if (beyond) {
    Line(dc, length, bottom, 0, bottom);
    DrawBeyondScaleMark(dc, top, bottom);
  } else {
    Line(dc, length, top, length, bottom);
    Line(dc, length, bottom, 0, bottom);
  }
}

}  // namespace

std::optional<ForecastOutcome> ChartForecast(ForecastRequest request) {
  if (!CheckBillingTexts(TextsOf(request.settings)).settings) {
    BillingSettings withAdvance = request.settings;
    withAdvance.advance = "1";
    if (CheckBillingTexts(TextsOf(withAdvance)).settings) request.settings = withAdvance;
  }
  ForecastOutcome outcome = RunForecast(request);
  if (!outcome.forecast) return std::nullopt;
  return outcome;
}

std::vector<ChartEstimate> ChartEstimates(const ForecastOutcome& outcome) {
  std::vector<ChartEstimate> estimates;
  if (!outcome.forecast) return estimates;
  for (int position = 0; position < 12; ++position) {
    const ForecastMonth& month = outcome.forecast->months[position];
    // The chart shows the open calendar year only.
    if (month.source != MonthSource::Estimated || month.inNextYear) continue;
    const ForecastRowTexts& row = outcome.texts.rows[position];
    estimates.push_back({month.month, static_cast<double>(month.kwhHundredths) / 100,
                         "≈ " + row.kwh, "≈ " + row.euro});
  }
  return estimates;
}

void DrawForecastOverlay(platform::Canvas& dc, const ForecastOutcome& outcome,
                         const std::string& scale, const YearComparison* comparison) {
  const bool largeScale = IsLargeScale(scale);
  const double scaleEnd = ScaleEnd(largeScale);
  const int height = comparison != nullptr ? OpenYearBarHeight(*comparison) : kRowBarHeight;
  const FontSpec smallFont{"Times New Roman", 25, 900};
  dc.SelectFont(smallFont);
  dc.SetBkMode(BackgroundMode::Transparent);
  dc.SetTextColor(kEstimateColor);
  for (const ChartEstimate& estimate : ChartEstimates(outcome)) {
    const bool beyond = estimate.kwh > scaleEnd;
    const int length = ChartBarLength(std::min(estimate.kwh, scaleEnd), largeScale);
    if (length > 0) DrawEstimatedBar(dc, estimate.month, length, height, beyond);
    dc.TextOut(-280, RowTop(estimate.month) - 20, estimate.euroText);
    dc.TextOut(-280, RowTop(estimate.month), estimate.kwhText);
  }
}
