#pragma once

// The pictures and style sheets compiled into the program.

#include <QIcon>
#include <QPixmap>

namespace resources {

// Makes the compiled-in files reachable under ":/wattimo/" (once per process).
void InitAppResources();

// Where the program's own version resource lies among them.
inline constexpr char kVersionResourcePath[] = ":/wattimo/version/wattimo.version";

// A bitmap by its resource number (IDB_...), at its own size; a null pixmap
// for a number without one.
QPixmap LoadBitmap(int id);
// The icon by its resource number (IDR_MAINFRAME); a null icon otherwise.
QIcon LoadIcon(int id);

}  // namespace resources
