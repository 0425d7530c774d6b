#include "market/dialog/dynamic_day_report.h"

#include <QRect>
#include <optional>
#include <string>

#include "market/dialog/dynamic_day_chart.h"
#include "platform/drawing/report_head.h"

namespace {

// The chart: 190 mm × 95 mm (its 2:1), 40 mm below the top; the lines below
// it from 145 mm on, 7 mm apart.
constexpr double kChartLeftMm = 5;
constexpr double kChartTopMm = 40;
constexpr double kChartWidthMm = 190;
constexpr double kChartHeightMm = 95;
constexpr int kFirstLineY = -1450;
constexpr int kLineStep = 70;

}  // namespace

void DrawDynamicDayReport(platform::Canvas& dc, QSize printableArea, const DynamicDay& day,
                          const std::tm& localTime) {
  platform::DrawReportHead(dc, {"Dynamischer Tarif: Tagesverlauf " + GermanDate(day.day)},
                           localTime);
  int y = kFirstLineY;
  const std::string summary = DynamicDaySummary(day);
  // The summary in two lines: the day's figures, then its dearest quarter-hour.
  const std::size_t dearest = summary.find(", teuerste");
  dc.TextOut(50, y, summary.substr(0, dearest));
  if (dearest != std::string::npos) dc.TextOut(50, y - kLineStep, summary.substr(dearest + 2));

  const std::optional<QRect> place = platform::PageRect(
      dc, printableArea, {kChartLeftMm, kChartTopMm, kChartWidthMm, kChartHeightMm});
  if (place) DrawDynamicDay(dc, day, *place);
}
