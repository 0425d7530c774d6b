#pragma once

// "Kostenverlauf": a bill's cumulative cost day by day (solid where the days
// are measured, dashed where they are estimated) against the cumulative
// advances (a step line at each due date), today marked, the difference at
// the end written above it, dates below and euros beside. Drawn through the
// Canvas, so that the dialog and the printed page show the same line.

#include <optional>
#include <string>

#include "billing/period/bill_by_days.h"
#include "platform/drawing/canvas.h"

// Where the plot goes, in the canvas's logical units: its top left corner,
// its size, and which way y grows (+1 down as on the screen, -1 up as in
// the printed page's 0.1 mm units); the text height and the line width in
// the same units.
struct CostLineBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int down = 1;
  int textHeight = 12;
  int penWidth = 2;
};

// A day from `today` on within the period gets the mark "heute".
void DrawCostLine(platform::Canvas& dc, const Bill& bill, std::optional<DayNumber> today,
                  const CostLineBox& box);

// What a screen reader says of the drawing: "Kostenverlauf 01.04.2025 –
// 31.03.2026: Kosten 852.81 €, Abschläge 960.00 €, Voraussichtliches
// Guthaben: 107.19 €".
std::string CostLineDescription(const Bill& bill);

// The top of the euro axis: a round figure at or above the larger of cost
// and advances, in whole euros, and the step of its labels.
struct EuroScale {
  long long top = 1;
  long long step = 1;
};
EuroScale EuroScaleFor(long long largestCents);
