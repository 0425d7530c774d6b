/*
 * Lays out the printed comparison page. It draws the report head, then the comparison lines going
 * down the page, then the dearest intervals from a fixed height, and then the chart in a
 * millimetre box. Y decreases going down the page, in 0.1 mm steps.
 */
#include "market/dialog/tariff_report.h"

#include <QRect>
#include <optional>
#include <string>

#include "market/comparison_texts.h"
#include "market/dialog/tariff_chart.h"
#include "platform/drawing/report_head.h"

namespace {

// 4.2 mm from one text line to the next.
constexpr int kLineStep = 42;
// The chart: 180 mm × 75 mm below the lines, the dearest intervals below it.
constexpr double kChartLeftMm = 5;
constexpr double kChartTopMm = 118;
constexpr double kChartWidthMm = 180;
constexpr double kChartHeightMm = 75;
// The dearest intervals start at 200 mm, whatever number of comparison lines was printed above
// them.
constexpr int kDearestTop = -2000;

}  // namespace

void DrawTariffReport(platform::Canvas& dc, QSize printableArea, const TariffComparison& comparison,
                      PriceRegion region, const std::tm& localTime) {
  // The lines smaller than the other reports', as many as fit.
  platform::DrawReportHead(dc, {"Dynamischer Tarif: " + PeriodLabel(comparison), -34, -200},
                           localTime);
  int y = -260;
  for (const std::string& line : ComparisonLines(comparison, region)) {
    dc.TextOut(50, y, line);
    y -= kLineStep;
  }
  y = kDearestTop;
  dc.TextOut(50, y, "Die teuersten Zeiten:");
  for (const CostlyInterval& interval : comparison.costliest) {
    y -= kLineStep;
    dc.TextOut(50, y, CostlyIntervalLine(interval));
  }

  // PageRect turns the millimetre box into device units. When it gives nothing, only the chart is
  // left out and the text stays.
  const std::optional<QRect> place = platform::PageRect(
      dc, printableArea, {kChartLeftMm, kChartTopMm, kChartWidthMm, kChartHeightMm});
  if (place) DrawTariffChart(dc, comparison, *place);
}
