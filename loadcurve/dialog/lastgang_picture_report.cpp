/*
 * Lays out the printed page of a Lastgang picture: the report head with the picture's title, then
 * the picture's description one part per line, then the picture itself in a fixed rectangle on the
 * page.
 */
#include "loadcurve/dialog/lastgang_picture_report.h"

#include <QRect>
#include <QStringList>
#include <optional>

#include "loadcurve/dialog/lastgang_picture_widget.h"
#include "platform/drawing/report_head.h"

namespace {

// The picture: 190 mm × 95 mm (its 2:1), 40 mm below the top.
constexpr double kPictureLeftMm = 5;
constexpr double kPictureTopMm = 40;
constexpr double kPictureWidthMm = 190;
constexpr double kPictureHeightMm = 95;
// The lines below it, from 145 mm on, 7 mm apart.
constexpr int kFirstLineY = -1450;
constexpr int kLineStep = 70;

}  // namespace

void DrawLastgangPictureReport(platform::Canvas& dc, QSize printableArea,
                               const LastgangPictureWidget& picture, const std::tm& localTime) {
  platform::DrawReportHead(dc, {"Lastgang: " + picture.Title()}, localTime);
  int y = kFirstLineY;
  for (const QString& line : picture.Description().split(QStringLiteral("; "))) {
    dc.TextOut(50, y, line.toStdString());
    y -= kLineStep;
  }

  // When PageRect yields no rectangle the picture is left out, while the head and the lines are
  // still printed.
  const std::optional<QRect> place = platform::PageRect(
      dc, printableArea, {kPictureLeftMm, kPictureTopMm, kPictureWidthMm, kPictureHeightMm});
  if (place) picture.Draw(dc, *place);
}
