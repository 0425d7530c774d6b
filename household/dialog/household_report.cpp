#include "household/dialog/household_report.h"

#include <QRect>

#include "household/dialog/household_picture.h"

namespace {

using platform::ColorRef;
using platform::FontSpec;

constexpr ColorRef kBlack = platform::Rgb(0, 0, 0);
constexpr ColorRef kBlue = platform::Rgb(0, 0, 255);

// The fonts of the other printouts.
const FontSpec kTitleFont{"Arial", -50, 600};
const FontSpec kBodyFont{"Times New Roman", -40, 400};

// The picture: 180 mm × 75 mm, 55 mm below the top.
constexpr double kPictureLeftMm = 5;
constexpr double kPictureTopMm = 55;
constexpr double kPictureWidthMm = 180;
constexpr double kPictureHeightMm = 75;

std::string FormatTime(const char* format, const std::tm& localTime) {
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &localTime);
  return std::string(buffer, length);
}

}  // namespace

void DrawHouseholdReport(platform::Canvas& dc, QSize printableArea, const ComparisonResult& result,
                         const std::string& basis, const std::tm& localTime) {
  dc.SetLoMetricMapping();
  dc.SelectFont(kTitleFont);
  dc.SetTextColor(kBlue);
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  dc.TextOut(50, -100, "Haushaltsvergleich " + std::to_string(result.answers.year));

  dc.SelectFont(kBodyFont);
  dc.SetTextAlign(platform::TextAlign::BaselineLeft);
  dc.SetTextColor(kBlack);
  dc.TextOut(50, -230, FormatTime("Datum: %d.%m.%Y   Uhrzeit: %H:%M", localTime));
  dc.TextOut(
      50, -310,
      "Stromspiegel für Deutschland (" + result.edition + ", Quelle: " + result.source + ")");
  dc.TextOut(50, -370,
             "Verbrauch: " + std::to_string(result.consumptionKwh) + " kWh (" + basis + ")");

  const QSizeF page = dc.DeviceSizeMm();
  if (page.width() <= 0 || page.height() <= 0) return;
  const double perMmX = printableArea.width() / page.width();
  const double perMmY = printableArea.height() / page.height();
  DrawHouseholdPicture(
      dc, result,
      QRect(static_cast<int>(kPictureLeftMm * perMmX), static_cast<int>(kPictureTopMm * perMmY),
            static_cast<int>(kPictureWidthMm * perMmX),
            static_cast<int>(kPictureHeightMm * perMmY)));
}
