#pragma once

// A Lastgang picture printed: one A4 page with the picture's title, the date
// and time, the picture 190 mm wide below, and what a screen reader hears of
// it as lines under the picture, drawn in 0.1 mm units from the top left
// corner of the printable area as the other printouts are.

#include <QSize>
#include <ctime>
#include <string>

#include "platform/drawing/canvas.h"

class LastgangPictureWidget;

void DrawLastgangPictureReport(platform::Canvas& dc, QSize printableArea,
                               const LastgangPictureWidget& picture, const std::tm& localTime);
