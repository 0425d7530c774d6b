#pragma once

// What the chart draws apart from the year's figures ("Prognose im
// Diagramm", "Hausverbrauch im Diagramm"): a bar of a month's row, hatched
// with rising lines and outlined in a grey that no month's bar has, so that
// it never passes for a figure. Only its left edge is left open: there
// stands the axis or the bar it extends, and covered they would no longer
// show where the chart or the figure begins.

#include "platform/drawing/canvas.h"

struct YearComparison;

inline constexpr platform::ColorRef kHatchedGrey = platform::Rgb(127, 127, 127);

// The top of a month's row (calendar index, January = 0) in the chart's
// logical coordinates, as DrawChart places the year's bars.
int HatchedRowTop(int month);

// The height of the open year's bars: the whole row, or the open year's
// part of it when other years share the row.
int HatchedBarHeight(const YearComparison* comparison);

// A hatched bar of a row from x = from to x = to; beyond: it goes on past
// the axis end, so it has no right edge but the mark instead.
struct HatchedBar {
  int month = 0;
  int from = 0;
  int to = 0;
  int height = 0;
  bool beyond = false;
};

// The order its outline is drawn in. An estimate goes round its bar in one
// stroke (top, right edge, back along the bottom); an extension draws its
// two sides, then its end. Each keeps its order so that a print of either
// stays line for line as it was.
enum class HatchedOutline { Round, SidesThenEnd };

// The hatch lies on one grid for every bar (anchored at the axis), so that
// an extension continues the pattern of what lies beside it. Leaves the
// pen changed.
void DrawHatchedBar(platform::Canvas& dc, const HatchedBar& bar, HatchedOutline outline);
