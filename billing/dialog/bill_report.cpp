/*
 * Draws the printed bill by days onto a canvas whose y falls down the page: the summary lines with
 * the difference in blue, a heading, each bill line in a smaller font, then a labelled cost line
 * in a box below them. The running y drops by a fixed step per row, so where the box starts
 * depends on how many lines the bill has.
 */
#include "billing/dialog/bill_report.h"

#include "billing/dialog/cost_line.h"
#include "billing/dialog/report_page.h"
#include "billing/period/bill_texts.h"

namespace {

using platform::ColorRef;
using platform::FontSpec;

constexpr ColorRef kBlack = platform::Rgb(0, 0, 0);
constexpr ColorRef kBlue = platform::Rgb(0, 0, 255);

// The lines of the bill a little smaller than the body, so that a year with
// several tariffs fits.
const FontSpec kLineFont{"Times New Roman", -32, 400};

constexpr int kLeft = 100;
constexpr int kRowStep = 60;
constexpr int kLineStep = 48;

}  // namespace

void DrawBillReport(platform::Canvas& dc, const std::string& documentTitle,
                    const std::tm& localTime, const Bill& bill, std::optional<DayNumber> today) {
  DrawReportHead(dc, "Abrechnung nach Tagen - " + documentTitle, localTime);

  int y = -450;
  const std::string difference = DifferenceText(bill.differenceCents);
  for (const std::string& line : BillSummaryLines(bill)) {
    // The answer to "Reicht mein Abschlag?" stands out.
    dc.SetTextColor(line == difference ? kBlue : kBlack);
    dc.TextOut(kLeft, y, line);
    y -= kRowStep;
  }
  dc.SetTextColor(kBlack);
  dc.TextOut(kLeft, y - 20, "Rechnungszeilen (Preise brutto):");
  y -= 20 + kRowStep;
  dc.SelectFont(kLineFont);
  for (const BillLine& line : bill.lines) {
    dc.TextOut(kLeft, y, BillLineText(line));
    y -= kLineStep;
  }

  dc.SelectFont(kReportBodyFont);
  dc.TextOut(kLeft, y - 40, "Kostenverlauf:");
  CostLineBox box;
  box.left = kLeft;
  box.top = y - 80;
  box.width = 1750;
  box.height = 800;
  // down is -1 because y falls down the page here; the box is 1750 by 800 units, that is 175 by 80
  // mm.
  box.down = -1;
  box.textHeight = 30;
  box.penWidth = 5;
  dc.SetTextAlign(platform::TextAlign::TopLeft);
  DrawCostLine(dc, bill, today, box);
}
