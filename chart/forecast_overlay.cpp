/*
 * Links the forecast to the chart. ChartForecast runs the forecast for the stored settings,
 * ChartEstimates picks out the estimated months of the open year with "≈" texts, and
 * DrawForecastOverlay draws them as hatched bars over a chart whose mapping is already set.
 * Nothing is written back to the labels, the bar values or the document.
 */
#include "chart/forecast_overlay.h"

#include <algorithm>

#include "chart/chart_drawing.h"
#include "chart/hatched_bar.h"
#include "record/pelmo1_doc.h"

namespace {

using platform::BackgroundMode;
using platform::FontSpec;

}  // namespace

std::optional<ForecastOutcome> ChartForecast(ForecastRequest request) {
  // When the settings fail their check, they are tried again with an advance of "1". That change
  // is kept only if the check then passes; otherwise RunForecast gets the settings as they were.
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
    // kwhHundredths is divided by 100, so 33000 becomes 330.0 kWh; month.month is the calendar
    // index, not the position in the forecast.
    estimates.push_back({month.month, static_cast<double>(month.kwhHundredths) / 100,
                         "≈ " + row.kwh, "≈ " + row.euro});
  }
  return estimates;
}

void DrawForecastOverlay(platform::Canvas& dc, const ForecastOutcome& outcome,
                         const std::string& scale, const YearComparison* comparison) {
  const bool largeScale = IsLargeScale(scale);
  const double scaleEnd = ScaleEnd(largeScale);
  const int height = HatchedBarHeight(comparison);
  const FontSpec smallFont{"Times New Roman", 25, 900};
  dc.SelectFont(smallFont);
  dc.SetBkMode(BackgroundMode::Transparent);
  dc.SetTextColor(kHatchedGrey);
  for (const ChartEstimate& estimate : ChartEstimates(outcome)) {
    // Example: 950 kWh on the small scale is cut to 800, drawn 800 units long and marked beyond;
    // on the large scale it gives 475 units and no mark.
    const bool beyond = estimate.kwh > scaleEnd;
    const int length = ChartBarLength(std::min(estimate.kwh, scaleEnd), largeScale);
    // A length of 0 draws no bar, but the month's texts are still written.
    if (length > 0) {
      DrawHatchedBar(dc, {estimate.month, 0, length, height, beyond}, HatchedOutline::Round);
    }
    dc.TextOut(-280, HatchedRowTop(estimate.month) - 20, estimate.euroText);
    dc.TextOut(-280, HatchedRowTop(estimate.month), estimate.kwhText);
  }
}
