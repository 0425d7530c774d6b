#pragma once

// The colour schemes of the command surface, kept as style sheets among the
// program's resources.

#include <QString>

namespace resources {

// The surface's shape followed by the colours of one scheme: "blue", "black",
// "silver", "aqua", "windows2000", "officexp", "windowsxp", "office2003",
// "vs2005" or "vs2008". Empty for an unknown scheme.
QString LookStyleSheet(const QString& scheme);

}  // namespace resources
