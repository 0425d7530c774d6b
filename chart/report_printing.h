#pragma once

#include <ctime>
#include <string>

#include "chart/chart_labels.h"
#include "platform/drawing/canvas.h"

// The consumption report: one page with the title, the date and time of
// printing, each month's euro and kWh texts and the two totals, drawn in
// 0.1 mm units from the top left corner of the printable area. The frame
// runs 5 mm from the left, 4 mm inside the right edge, 50 mm below the top
// and 49 mm above the bottom of the printable area.
void DrawConsumptionReport(platform::Canvas& dc, const std::string& title, const std::tm& localTime,
                           const ChartLabels& labels);

// "Datum: 03.03.2014 " (with the blank) and "Uhrzeit: 09:05".
std::string ReportDateLine(const std::tm& localTime);
std::string ReportTimeLine(const std::tm& localTime);

// The report's title line for a document title.
std::string ReportTitle(const std::string& documentTitle);
