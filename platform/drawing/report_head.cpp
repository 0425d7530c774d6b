/*
 * Draws a report head in LoMetric units and converts a rectangle given in millimetres into device
 * units of the printable area.
 */
#include "platform/drawing/report_head.h"

#include "platform/drawing/canvas.h"

namespace platform {

namespace {

constexpr ColorRef kBlack = Rgb(0, 0, 0);
constexpr ColorRef kBlue = Rgb(0, 0, 255);

// strftime returns 0 when the result plus its terminator does not fit in 128 bytes; the text is
// then empty and TextOut draws nothing.
std::string FormatTime(const char* format, const std::tm& localTime) {
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &localTime);
  return std::string(buffer, length);
}

}  // namespace

void DrawReportHead(Canvas& dc, const ReportHead& head, const std::tm& localTime) {
  dc.SetLoMetricMapping();
  // An em height of 50 units, which is 5 mm under the LoMetric mapping.
  dc.SelectFont(FontSpec{"Arial", -50, 600});
  dc.SetTextColor(kBlue);
  dc.SetBkMode(BackgroundMode::Transparent);
  dc.TextOut(50, -100, head.title);

  dc.SelectFont(FontSpec{"Times New Roman", head.bodyHeight, 400});
  // This alignment stays in force after the call, and head.timeY is the baseline of the time line.
  dc.SetTextAlign(TextAlign::BaselineLeft);
  dc.SetTextColor(kBlack);
  dc.TextOut(50, head.timeY, FormatTime("Datum: %d.%m.%Y   Uhrzeit: %H:%M", localTime));
}

std::optional<QRect> PageRect(const Canvas& dc, QSize printableArea, const PageMm& mm) {
  const QSizeF page = dc.DeviceSizeMm();
  // A zero-sized page yields no rectangle instead of dividing by zero.
  if (page.width() <= 0 || page.height() <= 0) return std::nullopt;
  // Example: 4960 pixels across a 210 mm page give about 23.62 per mm, so a left of 20 mm becomes
  // 472, truncated toward zero.
  const double perMmX = printableArea.width() / page.width();
  const double perMmY = printableArea.height() / page.height();
  return QRect(static_cast<int>(mm.left * perMmX), static_cast<int>(mm.top * perMmY),
               static_cast<int>(mm.width * perMmX), static_cast<int>(mm.height * perMmY));
}

}  // namespace platform
