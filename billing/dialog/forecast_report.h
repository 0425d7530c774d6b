#pragma once

// The printed "Abrechnungsprognose": one page with the file's title, the date
// and time, the twelve months in billing order and the results, drawn in
// 0.1 mm units from the top left corner of the printable area. The tariff,
// the price change and the basis of the estimate close it: the page says
// what it was computed with.

#include <ctime>
#include <string>

#include "billing/forecast/forecast_texts.h"
#include "platform/drawing/canvas.h"

void DrawForecastReport(platform::Canvas& dc, const std::string& documentTitle,
                        const std::tm& localTime, const ForecastTexts& texts);
