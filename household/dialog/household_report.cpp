/*
 * Lays out the printed household comparison page. The report head is titled with the year. Two
 * text lines follow, naming the table's edition and source, and the consumption with its basis.
 * The picture then goes into a rectangle given in millimetres on the page.
 */
#include "household/dialog/household_report.h"

#include <QRect>
#include <optional>

#include "household/dialog/household_picture.h"
#include "platform/drawing/report_head.h"

namespace {

// The picture: 180 mm × 75 mm, 55 mm below the top.
constexpr double kPictureLeftMm = 5;
constexpr double kPictureTopMm = 55;
constexpr double kPictureWidthMm = 180;
constexpr double kPictureHeightMm = 75;

}  // namespace

void DrawHouseholdReport(platform::Canvas& dc, QSize printableArea, const ComparisonResult& result,
                         const std::string& basis, const std::tm& localTime) {
  platform::DrawReportHead(dc, {"Haushaltsvergleich " + std::to_string(result.answers.year)},
                           localTime);
  dc.TextOut(
      50, -310,
      "Stromspiegel für Deutschland (" + result.edition + ", Quelle: " + result.source + ")");
  dc.TextOut(50, -370,
             "Verbrauch: " + std::to_string(result.consumptionKwh) + " kWh (" + basis + ")");

  // PageRect may give no rectangle, and then the page goes out without the picture.
  const std::optional<QRect> place = platform::PageRect(
      dc, printableArea, {kPictureLeftMm, kPictureTopMm, kPictureWidthMm, kPictureHeightMm});
  if (place) DrawHouseholdPicture(dc, result, *place);
}
