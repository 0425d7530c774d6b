/*
 * Gives each printed bill page its head and its way to the printer. PrintReportPage shows the
 * print dialog and stops on cancel. Otherwise it takes the local time once and prints one page by
 * calling the caller's drawer with the canvas and that time. DrawReportHead sets the 0.1 mm
 * mapping, so the drawer calls it before placing its own text.
 */
#include "billing/dialog/report_page.h"

#include <QPrinter>

#include "platform/drawing/printing.h"

namespace {

using platform::ColorRef;
using platform::FontSpec;

constexpr ColorRef kBlack = platform::Rgb(0, 0, 0);
constexpr ColorRef kBlue = platform::Rgb(0, 0, 255);

// The consumption report's fonts, so that every printout looks alike.
const FontSpec kTitleFont{"Arial", -50, 600};

std::string FormatTime(const char* format, const std::tm& localTime) {
  char buffer[128];
  // strftime returns 0 when the result does not fit in 128 bytes, which then gives an empty
  // string.
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &localTime);
  return std::string(buffer, length);
}

}  // namespace

const FontSpec kReportBodyFont{"Times New Roman", -40, 400};

void DrawReportHead(platform::Canvas& dc, const std::string& title, const std::tm& localTime) {
  dc.SetLoMetricMapping();
  dc.SelectFont(kTitleFont);
  dc.SetTextColor(kBlue);
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  // Title at 5 mm from the left and 10 mm down; negative y because the mapping's y grows upward.
  dc.TextOut(50, -100, title);

  dc.SelectFont(kReportBodyFont);
  dc.SetTextAlign(platform::TextAlign::BaselineLeft);
  dc.SetTextColor(kBlack);
  dc.TextOut(50, -300, FormatTime("Datum: %d.%m.%Y ", localTime));
  dc.TextOut(50, -350, FormatTime("Uhrzeit: %H:%M", localTime));
}

void PrintReportPage(QWidget* parent, const ReportPageDrawer& draw) {
  QPrinter printer(QPrinter::HighResolution);
  if (!platform::DoPrintDialog(parent, printer, platform::PrintDialogKind::Print)) return;
  // The time is read only after the dialog is confirmed, so the stamp is the moment of printing.
  // The same tm reaches every call of the drawer.
  const std::time_t now = std::time(nullptr);
  std::tm localTime{};
  localtime_r(&now, &localTime);
  platform::PrintOnePage(printer, QStringLiteral("Wattimo"),
                         [&](platform::Canvas& dc, QSize) { draw(dc, localTime); });
}
