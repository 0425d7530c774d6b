#pragma once

// Colours as the program states them: COLORREF values 0x00BBGGRR.

#include <QColor>
#include <cstdint>

namespace platform {

// A colour as Windows writes it: 0x00BBGGRR.
using ColorRef = std::uint32_t;

// Defined once, beside the canvas that draws with these colours.
QColor ToQColor(ColorRef color);

}  // namespace platform
