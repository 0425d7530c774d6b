#include "loadcurve/dialog/lastgang_picture_report.h"

#include <QRect>
#include <QStringList>

#include "loadcurve/dialog/lastgang_picture_widget.h"

namespace {

using platform::ColorRef;
using platform::FontSpec;

constexpr ColorRef kBlack = platform::Rgb(0, 0, 0);
constexpr ColorRef kBlue = platform::Rgb(0, 0, 255);

// The fonts of the other printouts.
const FontSpec kTitleFont{"Arial", -50, 600};
const FontSpec kBodyFont{"Times New Roman", -40, 400};

// The picture: 190 mm × 95 mm (its 2:1), 40 mm below the top.
constexpr double kPictureLeftMm = 5;
constexpr double kPictureTopMm = 40;
constexpr double kPictureWidthMm = 190;
constexpr double kPictureHeightMm = 95;
// The lines below it, from 145 mm on, 7 mm apart.
constexpr int kFirstLineY = -1450;
constexpr int kLineStep = 70;

std::string FormatTime(const char* format, const std::tm& localTime) {
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &localTime);
  return std::string(buffer, length);
}

}  // namespace

void DrawLastgangPictureReport(platform::Canvas& dc, QSize printableArea,
                               const LastgangPictureWidget& picture, const std::tm& localTime) {
  dc.SetLoMetricMapping();
  dc.SelectFont(kTitleFont);
  dc.SetTextColor(kBlue);
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  dc.TextOut(50, -100, "Lastgang: " + picture.Title());

  dc.SelectFont(kBodyFont);
  dc.SetTextAlign(platform::TextAlign::BaselineLeft);
  dc.SetTextColor(kBlack);
  dc.TextOut(50, -230, FormatTime("Datum: %d.%m.%Y   Uhrzeit: %H:%M", localTime));
  int y = kFirstLineY;
  for (const QString& line : picture.Description().split(QStringLiteral("; "))) {
    dc.TextOut(50, y, line.toStdString());
    y -= kLineStep;
  }

  const QSizeF page = dc.DeviceSizeMm();
  if (page.width() <= 0 || page.height() <= 0) return;
  const double perMmX = printableArea.width() / page.width();
  const double perMmY = printableArea.height() / page.height();
  picture.Draw(
      dc, QRect(static_cast<int>(kPictureLeftMm * perMmX), static_cast<int>(kPictureTopMm * perMmY),
                static_cast<int>(kPictureWidthMm * perMmX),
                static_cast<int>(kPictureHeightMm * perMmY)));
}
