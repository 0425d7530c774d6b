#pragma once

// "Prognose im Diagramm": the months of the open year that the forecast
// estimates, drawn over the chart as outlined, hatched bars of their
// estimated kWh, with texts marked "≈". The estimate is drawn only: it never
// enters the label table, the view's bar values or the document. It is the
// forecast that "Abrechnung und Prognose..." shows for the stored settings,
// computed anew whenever the chart is drawn, so that it follows the year,
// the tariff, the settings and the year files beside the open one.

#include <optional>
#include <string>
#include <vector>

#include "billing/forecast/forecast_request.h"
#include "platform/drawing/canvas.h"

struct YearComparison;

// The forecast the dialog would show for the request. The advance does not
// shape the months: a missing or refused one is left aside. nullopt when the
// dialog would refuse (it then shows a message instead).
std::optional<ForecastOutcome> ChartForecast(ForecastRequest request);

// An estimated month of the open calendar year as the chart shows it.
struct ChartEstimate {
  int month = 0;         // calendar index
  double kwh = 0;        // as shown
  std::string kwhText;   // "≈ 330.00 kWh"
  std::string euroText;  // "≈ 142.00 €"
};
std::vector<ChartEstimate> ChartEstimates(const ForecastOutcome& outcome);

// Draws the estimated months of the open calendar year in the chart's
// logical coordinates; the chart's mapping must be set (DrawChart leaves it
// set). scale as for DrawChart; with other years compared, an estimate takes
// the open year's part of its row, as the year's own bars do. An estimate
// beyond the scale ends at the axis end, marked as going on.
void DrawForecastOverlay(platform::Canvas& dc, const ForecastOutcome& outcome,
                         const std::string& scale, const YearComparison* comparison = nullptr);
