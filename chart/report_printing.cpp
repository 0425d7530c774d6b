// The consumption report: the year's texts as a table on one printed page.
#include "chart/report_printing.h"

#include <cmath>

#include "record/months.h"

namespace {

using platform::BackgroundMode;
using platform::ColorRef;
using platform::FontSpec;
using platform::TextAlign;

constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kBlue = 0xFF0000;

// Character height 5 mm in both.
const FontSpec kTitleFont{"Arial", -50, 600};
const FontSpec kBodyFont{"Times New Roman", -50, 100};

std::string FormatTime(const char* format, const std::tm& localTime) {
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &localTime);
  return std::string(buffer, length);
}

// Whole millimetres, as a printer reports its printable area.
int WholeMm(double mm) {
  if (!std::isfinite(mm)) return 0;
  return static_cast<int>(std::lround(mm));
}

}  // namespace

std::string ReportDateLine(const std::tm& localTime) {
  return FormatTime("Datum: %d.%m.%Y ", localTime);
}

std::string ReportTimeLine(const std::tm& localTime) {
  return FormatTime("Uhrzeit: %H:%M", localTime);
}

// "Zuzuvirodorovu" is the program's own word for its figures (see kPriceFile).
std::string ReportTitle(const std::string& documentTitle) {
  return "ZUZUVIRODOROVU - " + documentTitle;
}

void DrawConsumptionReport(platform::Canvas& dc, const std::string& title, const std::tm& localTime,
                           const ChartLabels& labels) {
  dc.SetLoMetricMapping();
  const int horzSize = WholeMm(dc.DeviceSizeMm().width());
  const int vertSize = WholeMm(dc.DeviceSizeMm().height());
  const int right = 10 * horzSize - 40;
  const int bottom = 490 - 10 * vertSize;

  // The title: top left corner at the point, opaque background.
  dc.SelectFont(kTitleFont);
  dc.SetTextColor(kBlue);
  dc.TextOut(50, -100, title);

  // Everything else stands on its base line.
  dc.SelectFont(kBodyFont);
  dc.SetBkMode(BackgroundMode::Transparent);
  dc.SetTextAlign(TextAlign::BaselineLeft);
  dc.SetTextColor(kBlack);

  dc.MoveTo(50, -500);
  dc.LineTo(right, -500);
  dc.MoveTo(50, bottom);
  dc.LineTo(right, bottom);
  dc.MoveTo(right, -500);
  dc.LineTo(right, bottom);
  dc.MoveTo(50, -500);
  dc.LineTo(50, bottom);
  dc.MoveTo(50, -500);
  dc.LineTo(right, -500);

  dc.TextOut(50, -350, ReportDateLine(localTime));
  dc.TextOut(50, -400, ReportTimeLine(localTime));

  for (int m = 0; m < 12; ++m) {
    const int y = -750 - 100 * m;
    dc.TextOut(500, y, std::string(kMonthNames[m]) + ":");
    dc.TextOut(900, y, labels.euro[m]);
    dc.TextOut(1300, y, labels.kwh[m]);
  }

  dc.SetTextColor(kBlue);
  dc.TextOut(500, -2050, labels.totalKwh);
  dc.TextOut(500, -2150, labels.totalEuro);
}
