#pragma once

// The colour schemes of the command surface: one style sheet template among
// the program's resources, filled from the palette of each look.

#include <QColor>
#include <QString>

namespace resources {

// The surface's shape followed by the colours of one scheme: "blue", "black",
// "silver", "aqua", "windows2000", "officexp", "windowsxp", "office2003",
// "vs2005" or "vs2008". Empty for an unknown scheme.
QString LookStyleSheet(const QString& scheme);

// The colour of the frame around the view in that scheme; invalid for an
// unknown scheme.
QColor LookFrameColor(const QString& scheme);

}  // namespace resources
