#pragma once

// One way to the forecast for the dialog and for the chart's overlay, so
// that both always show the same figures: the year files beside the open one
// are found and read at every request, the settings checked, the forecast
// computed and written as the dialog shows it.

#include <filesystem>
#include <optional>
#include <string>

#include "billing/forecast/forecast_input.h"
#include "billing/forecast/forecast_texts.h"
#include "billing/forecast/year_forecast.h"

struct ForecastRequest {
  YearFigures year;
  Tariff tariff;
  BillingSettings settings;
  std::filesystem::path openFile;          // empty for a new document
  std::filesystem::path previousYearFile;  // empty: no previous year
  int currentYear = 2025;                  // the profile's year for a file without one in its name
};

struct ForecastOutcome {
  std::optional<Forecast> forecast;
  ForecastTexts texts;  // of the forecast
  std::string message;  // without a forecast: why not
  // With a forecast: the next year's file that could not be read, named;
  // its months are estimated.
  std::string notice;
};

ForecastOutcome RunForecast(const ForecastRequest& request);

// The calendar year of the local clock.
int CurrentYear();
