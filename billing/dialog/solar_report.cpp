#include "billing/dialog/solar_report.h"

#include <QRect>
#include <array>
#include <string>

#include "billing/dialog/solar_chart.h"
#include "billing/solar/solar_texts.h"

namespace {

using platform::ColorRef;
using platform::FontSpec;

constexpr ColorRef kBlack = platform::Rgb(0, 0, 0);
constexpr ColorRef kBlue = platform::Rgb(0, 0, 255);

// The fonts of the other printouts; the table is smaller to hold nine columns.
const FontSpec kTitleFont{"Arial", -50, 600};
const FontSpec kBodyFont{"Times New Roman", -40, 400};
const FontSpec kTableFont{"Times New Roman", -32, 400};

// Short enough for 19.5 mm each; the units stand on the line below.
constexpr std::array<const char*, 8> kHeadings = {"Erzeugung", "Eigenverbr.", "Einspeisung",
                                                  "Bezug",     "Hausverbr.",  "EV-Quote",
                                                  "Autarkie",  "Ersparnis"};
constexpr std::array<const char*, 8> kUnits = {"kWh", "kWh", "kWh", "kWh", "kWh", "%", "%", "€"};
constexpr int kMonthX = 50;
constexpr int kFirstColumnX = 300;
constexpr int kColumnStep = 195;
constexpr int kHeadingY = -330;
constexpr int kFirstRowY = -460;
constexpr int kRowStep = 60;
constexpr int kAfterTableY = kFirstRowY - 13 * kRowStep - 40;
// The chart: 180 mm × 90 mm, 150 mm below the top.
constexpr double kChartLeftMm = 5;
constexpr double kChartTopMm = 150;
constexpr double kChartWidthMm = 180;
constexpr double kChartHeightMm = 90;

std::string FormatTime(const char* format, const std::tm& localTime) {
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &localTime);
  return std::string(buffer, length);
}

void Row(platform::Canvas& dc, int y, const SolarMonth& row) {
  dc.TextOut(kMonthX, y, SolarRowLabel(row));
  const std::array<std::string, 8> cells = SolarScreenCells(row);
  for (std::size_t c = 0; c < cells.size(); ++c)
    dc.TextOut(kFirstColumnX + kColumnStep * static_cast<int>(c), y, cells[c]);
}

}  // namespace

void DrawSolarReport(platform::Canvas& dc, QSize printableArea, const SolarBalance& balance,
                     const std::tm& localTime) {
  dc.SetLoMetricMapping();
  dc.SelectFont(kTitleFont);
  dc.SetTextColor(kBlue);
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  dc.TextOut(50, -100, "Solarbilanz " + std::to_string(balance.year));

  dc.SelectFont(kBodyFont);
  dc.SetTextAlign(platform::TextAlign::BaselineLeft);
  dc.SetTextColor(kBlack);
  dc.TextOut(50, -230, FormatTime("Datum: %d.%m.%Y   Uhrzeit: %H:%M", localTime));

  dc.SelectFont(kTableFont);
  dc.TextOut(kMonthX, kHeadingY, "Monat");
  for (std::size_t c = 0; c < kHeadings.size(); ++c) {
    const int x = kFirstColumnX + kColumnStep * static_cast<int>(c);
    dc.TextOut(x, kHeadingY, kHeadings[c]);
    dc.TextOut(x, kHeadingY - 45, kUnits[c]);
  }
  dc.MoveTo(kMonthX, kHeadingY - 65);
  dc.LineTo(kFirstColumnX + kColumnStep * 8, kHeadingY - 65);
  for (std::size_t i = 0; i < balance.months.size(); ++i)
    Row(dc, kFirstRowY - kRowStep * static_cast<int>(i), balance.months[i]);
  const int totalY = kFirstRowY - kRowStep * 12;
  dc.MoveTo(kMonthX, totalY + 45);
  dc.LineTo(kFirstColumnX + kColumnStep * 8, totalY + 45);
  dc.SetTextColor(kBlue);
  Row(dc, totalY, balance.total);
  dc.SetTextColor(kBlack);
  if (balance.amortisation) {
    // Its two sentences on two lines: one would run off the page.
    const std::string text = AmortisationText(*balance.amortisation);
    const std::size_t cut = text.find(". ");
    dc.TextOut(kMonthX, kAfterTableY, text.substr(0, cut + 1));
    if (cut != std::string::npos) dc.TextOut(kMonthX, kAfterTableY - 50, text.substr(cut + 2));
  }

  const QSizeF page = dc.DeviceSizeMm();
  if (page.width() <= 0 || page.height() <= 0) return;
  const double perMmX = printableArea.width() / page.width();
  const double perMmY = printableArea.height() / page.height();
  DrawSolarChart(
      dc, balance.months,
      QRect(static_cast<int>(kChartLeftMm * perMmX), static_cast<int>(kChartTopMm * perMmY),
            static_cast<int>(kChartWidthMm * perMmX), static_cast<int>(kChartHeightMm * perMmY)));
}
