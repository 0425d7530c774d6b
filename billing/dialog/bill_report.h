#pragma once

// The printed bill by days: one page with the file's title, the date and
// time, the results as the command line prints them, the bill's lines as a
// supplier prints them and the cost line, drawn in 0.1 mm units from the
// top left corner of the printable area.

#include <ctime>
#include <optional>
#include <string>

#include "billing/period/bill_by_days.h"
#include "platform/drawing/canvas.h"

void DrawBillReport(platform::Canvas& dc, const std::string& documentTitle,
                    const std::tm& localTime, const Bill& bill, std::optional<DayNumber> today);
