#pragma once

// "Prognose im Diagramm": the months not yet entered drawn over the chart as
// outlined, hatched bars of their estimated kWh, with texts marked "≈". The
// estimate is drawn only: it never enters the label table, the view's bar
// values or the document.

#include <array>
#include <optional>

#include "billing/bill_forecast.h"
#include "billing/billing_input.h"
#include "chart/chart_labels.h"
#include "platform/drawing/canvas.h"

// What the estimate rests on besides the chart's own figures, read when the
// overlay is switched on.
struct ForecastOverlaySource {
  Tariff tariff;
  BillingSettings settings;
  std::optional<std::array<double, 12>> previousYearKwh;
};

// The forecast for the year the chart shows (a month counts as entered when
// its kWh text is not empty); nullopt when nothing can be estimated.
std::optional<Forecast> ChartForecast(const std::array<double, 12>& kwh, const ChartLabels& labels,
                                      const ForecastOverlaySource& source);

// Draws the estimated months in the chart's logical coordinates; the chart's
// mapping must be set (DrawChart leaves it set). scale as for DrawChart.
void DrawForecastOverlay(platform::Canvas& dc, const Forecast& forecast, const std::string& scale);
