#pragma once

// The dialogs' one colour scheme. Each control of a dialog wears one role:
// its text background, its text colour and the brush that paints it. A
// dialog's OnCtlColor is a table of {control ids, role} rows.

#include "platform/dialogs/dialog.h"
#include "platform/drawing/color.h"

namespace palette {

using platform::ColorRef;
using platform::Rgb;

inline constexpr ColorRef kBackgroundColor = Rgb(247, 255, 85);  // light yellow
inline constexpr ColorRef kLabelColor = Rgb(247, 255, 87);
inline constexpr ColorRef kLabelTextColor = Rgb(208, 45, 33);  // red-brown
inline constexpr ColorRef kWhite = Rgb(255, 255, 255);
inline constexpr ColorRef kBlack = Rgb(0, 0, 0);
inline constexpr ColorRef kInputColor = Rgb(0, 255, 0);       // green, for prices typed in
inline constexpr ColorRef kResultColor = Rgb(138, 255, 196);  // light green
inline constexpr ColorRef kResultTextColor = Rgb(0, 0, 255);  // blue
// Two values that stand out and are kept as the dialogs have always shown
// them: the labels' text background of three dialogs is a shade off their
// brush (F5 where the brush has F7), and the comparison shows the other
// provider's price on yellow-green.
inline constexpr ColorRef kLabelTextBackgroundShade = Rgb(245, 255, 87);
inline constexpr ColorRef kOtherPriceColor = Rgb(201, 255, 0);

using Role = platform::ControlColors;

// The dialog itself: its background brush, with the text background some
// dialogs give it.
inline constexpr Role kBackground{std::nullopt, std::nullopt, kBackgroundColor};
inline constexpr Role kBackgroundOnLabel{kLabelColor, std::nullopt, kBackgroundColor};
inline constexpr Role kBackgroundOnInput{kInputColor, std::nullopt, kBackgroundColor};
// Labels, red-brown on yellow.
inline constexpr Role kLabel{kLabelColor, kLabelTextColor, kLabelColor};
inline constexpr Role kLabelShaded{kLabelTextBackgroundShade, kLabelTextColor, kLabelColor};
// Buttons and ordinary inputs, black on white.
inline constexpr Role kPlain{kWhite, kBlack, kWhite};
// Price inputs, black on green.
inline constexpr Role kInput{kInputColor, kBlack, kInputColor};
// Computed results, blue on light green.
inline constexpr Role kResult{kResultColor, kResultTextColor, kResultColor};
inline constexpr Role kOtherPrice{kOtherPriceColor, kResultTextColor, kOtherPriceColor};
// White all over: the About box.
inline constexpr Role kWhiteOnWhite{kWhite, std::nullopt, kWhite};

}  // namespace palette
