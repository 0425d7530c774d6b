#include "market/dialog/dynamic_day_report.h"

#include <QRect>
#include <string>

#include "market/dialog/dynamic_day_chart.h"

namespace {

using platform::ColorRef;
using platform::FontSpec;

constexpr ColorRef kBlack = platform::Rgb(0, 0, 0);
constexpr ColorRef kBlue = platform::Rgb(0, 0, 255);

// The fonts of the other printouts.
const FontSpec kTitleFont{"Arial", -50, 600};
const FontSpec kBodyFont{"Times New Roman", -40, 400};

// The chart: 190 mm × 95 mm (its 2:1), 40 mm below the top; the lines below
// it from 145 mm on, 7 mm apart.
constexpr double kChartLeftMm = 5;
constexpr double kChartTopMm = 40;
constexpr double kChartWidthMm = 190;
constexpr double kChartHeightMm = 95;
constexpr int kFirstLineY = -1450;
constexpr int kLineStep = 70;

std::string FormatTime(const char* format, const std::tm& localTime) {
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &localTime);
  return std::string(buffer, length);
}

}  // namespace

void DrawDynamicDayReport(platform::Canvas& dc, QSize printableArea, const DynamicDay& day,
                          const std::tm& localTime) {
  dc.SetLoMetricMapping();
  dc.SelectFont(kTitleFont);
  dc.SetTextColor(kBlue);
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  dc.TextOut(50, -100, "Dynamischer Tarif: Tagesverlauf " + GermanDate(day.day));

  dc.SelectFont(kBodyFont);
  dc.SetTextAlign(platform::TextAlign::BaselineLeft);
  dc.SetTextColor(kBlack);
  dc.TextOut(50, -230, FormatTime("Datum: %d.%m.%Y   Uhrzeit: %H:%M", localTime));
  int y = kFirstLineY;
  const std::string summary = DynamicDaySummary(day);
  // The summary in two lines: the day's figures, then its dearest quarter-hour.
  const std::size_t dearest = summary.find(", teuerste");
  dc.TextOut(50, y, summary.substr(0, dearest));
  if (dearest != std::string::npos) dc.TextOut(50, y - kLineStep, summary.substr(dearest + 2));

  const QSizeF page = dc.DeviceSizeMm();
  if (page.width() <= 0 || page.height() <= 0) return;
  const double perMmX = printableArea.width() / page.width();
  const double perMmY = printableArea.height() / page.height();
  DrawDynamicDay(
      dc, day,
      QRect(static_cast<int>(kChartLeftMm * perMmX), static_cast<int>(kChartTopMm * perMmY),
            static_cast<int>(kChartWidthMm * perMmX), static_cast<int>(kChartHeightMm * perMmY)));
}
