#pragma once

// The parts every one-page report of the program shares: its title in blue
// Arial at the top, the time it was printed below it in the body's font,
// and the place of a picture given in millimetres from the page's top left.

#include <QRect>
#include <QSize>
#include <ctime>
#include <optional>
#include <string>

namespace platform {

class Canvas;

struct ReportHead {
  std::string title;
  int bodyHeight = -40;  // the body's Times New Roman, in tenths of a mm
  int timeY = -230;      // the baseline of "Datum: … Uhrzeit: …"
};

// Switches to tenths of a millimetre, draws the title and the time, and
// leaves the body's font, black and baseline alignment selected for the
// lines that follow.
void DrawReportHead(Canvas& dc, const ReportHead& head, const std::tm& localTime);

struct PageMm {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// The rectangle in the device units of the printable area; nullopt while
// the canvas knows no page size (a screen or a recording).
std::optional<QRect> PageRect(const Canvas& dc, QSize printableArea, const PageMm& mm);

}  // namespace platform
