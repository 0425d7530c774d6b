#pragma once

// The printed comparison of a dynamic tariff: one A4 page with the period,
// the date and time, the prices line, the months, the year line and the
// basis, the chart of the months and the dearest intervals, drawn in 0.1 mm
// units from the top left corner of the printable area as the other
// printouts are.

#include <QSize>
#include <ctime>

#include "market/exchange_price.h"
#include "market/tariff_comparison.h"
#include "platform/drawing/canvas.h"

void DrawTariffReport(platform::Canvas& dc, QSize printableArea, const TariffComparison& comparison,
                      PriceRegion region, const std::tm& localTime);
