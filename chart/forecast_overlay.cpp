#include "chart/forecast_overlay.h"

#include <algorithm>

#include "chart/chart_drawing.h"
#include "record/number_text.h"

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
constexpr int kBarHeight = 60;
constexpr double kLargestValue = 1600.0;

int RowTop(int month) {
  return 380 - 70 * month;
}

void Line(platform::Canvas& dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

void DrawEstimatedBar(platform::Canvas& dc, int month, int length) {
  const int top = RowTop(month);
  const int bottom = top - kBarHeight;
  dc.SelectPen(kHatchPen);
  // Rising lines at 45 degrees, cut at the bar's ends.
  for (int start = -kBarHeight; start < length; start += kHatchStep) {
    const int x1 = std::max(start, 0);
    const int x2 = std::min(start + kBarHeight, length);
    if (x1 < x2) Line(dc, x1, bottom + (x1 - start), x2, bottom + (x2 - start));
  }
  // The axis stands for the left edge: covered, it would no longer show
  // where the chart begins.
  dc.SelectPen(kOutlinePen);
  Line(dc, 0, top, length, top);
  Line(dc, length, top, length, bottom);
  Line(dc, length, bottom, 0, bottom);
}

}  // namespace

std::optional<Forecast> ChartForecast(const std::array<double, 12>& kwh, const ChartLabels& labels,
                                      const ForecastOverlaySource& source) {
  YearFigures year;
  year.kwh = kwh;
  year.kwhText = labels.kwh;
  year.euroText = labels.euro;
  BillingSettings settings = source.settings;
  // The months do not depend on the advance; a missing one must not hide
  // them, nor must a settings file that no longer holds.
  if (!CheckBillingTexts(TextsOf(settings)).settings) settings.advance = "1";
  if (!CheckBillingTexts(TextsOf(settings)).settings) {
    settings = BillingSettings{};
    settings.advance = "1";
  }
  const InputCheck input = PrepareForecast(year, source.tariff, settings, source.previousYearKwh);
  if (!input.input) return std::nullopt;
  return ForecastBill(*input.input);
}

void DrawForecastOverlay(platform::Canvas& dc, const Forecast& forecast, const std::string& scale) {
  const bool largeScale = scale == "OK";
  const FontSpec smallFont{"Times New Roman", 25, 900};
  dc.SelectFont(smallFont);
  dc.SetBkMode(BackgroundMode::Transparent);
  dc.SetTextColor(kEstimateColor);
  for (const ForecastMonth& month : forecast.months) {
    if (month.entered) continue;
    const int length = ChartBarLength(std::min(month.kwh, kLargestValue), largeScale);
    if (length > 0) DrawEstimatedBar(dc, month.month, length);
    dc.TextOut(-280, RowTop(month.month) - 20, "≈ " + FormatFixed(month.euro, 2) + " €");
    dc.TextOut(-280, RowTop(month.month), "≈ " + FormatFixed(month.kwh, 2) + " kWh");
  }
}
