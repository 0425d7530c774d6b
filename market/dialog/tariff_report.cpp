#include "market/dialog/tariff_report.h"

#include <QRect>
#include <string>

#include "market/comparison_texts.h"
#include "market/dialog/tariff_chart.h"

namespace {

using platform::ColorRef;
using platform::FontSpec;

constexpr ColorRef kBlack = platform::Rgb(0, 0, 0);
constexpr ColorRef kBlue = platform::Rgb(0, 0, 255);

// The fonts of the other printouts; the lines smaller, as many as fit.
const FontSpec kTitleFont{"Arial", -50, 600};
const FontSpec kBodyFont{"Times New Roman", -34, 400};

constexpr int kLineStep = 42;
// The chart: 180 mm × 75 mm below the lines, the dearest intervals below it.
constexpr double kChartLeftMm = 5;
constexpr double kChartTopMm = 118;
constexpr double kChartWidthMm = 180;
constexpr double kChartHeightMm = 75;
constexpr int kDearestTop = -2000;

std::string FormatTime(const char* format, const std::tm& localTime) {
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &localTime);
  return std::string(buffer, length);
}

}  // namespace

void DrawTariffReport(platform::Canvas& dc, QSize printableArea, const TariffComparison& comparison,
                      PriceRegion region, const std::tm& localTime) {
  dc.SetLoMetricMapping();
  dc.SelectFont(kTitleFont);
  dc.SetTextColor(kBlue);
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  dc.TextOut(50, -100, "Dynamischer Tarif: " + PeriodLabel(comparison));

  dc.SelectFont(kBodyFont);
  dc.SetTextAlign(platform::TextAlign::BaselineLeft);
  dc.SetTextColor(kBlack);
  dc.TextOut(50, -200, FormatTime("Datum: %d.%m.%Y   Uhrzeit: %H:%M", localTime));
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

  const QSizeF page = dc.DeviceSizeMm();
  if (page.width() <= 0 || page.height() <= 0) return;
  const double perMmX = printableArea.width() / page.width();
  const double perMmY = printableArea.height() / page.height();
  DrawTariffChart(
      dc, comparison,
      QRect(static_cast<int>(kChartLeftMm * perMmX), static_cast<int>(kChartTopMm * perMmY),
            static_cast<int>(kChartWidthMm * perMmX), static_cast<int>(kChartHeightMm * perMmY)));
}
