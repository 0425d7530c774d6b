#pragma once

// Colours as the program states them: COLORREF values 0x00BBGGRR.

#include <QColor>
#include <cstdint>

namespace platform {

// A colour as Windows writes it: 0x00BBGGRR.
using ColorRef = std::uint32_t;

// The same colour from its red, green and blue parts, so that a reader need
// not swap the bytes in their head.
constexpr ColorRef Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return ColorRef{red} | ColorRef{green} << 8 | ColorRef{blue} << 16;
}

// Defined once, beside the canvas that draws with these colours.
QColor ToQColor(ColorRef color);

}  // namespace platform
