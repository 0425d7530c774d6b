#pragma once

// What a screen reader meets on the command surface: a popup is a menu named
// by what opened it and sits below that button; the entries inside a popup
// are menu items; a button that opens a popup says so.

namespace platform {

// Makes the surface's widgets known to Qt's accessibility (once per process).
void InstallSurfaceAccessibility();

}  // namespace platform
