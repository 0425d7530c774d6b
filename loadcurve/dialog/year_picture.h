#pragma once

// "Jahresbild": every day of the Lastgang a column of one height, split into
// as many equal cells as the day has quarter-hours (92, 96 or 100), 00:00 at
// the top; each cell coloured by its kWh on a scale of kYearColorSteps from
// 0 to the period's largest quarter-hour, which a legend below shows; a
// cell without a value hatched. Drawn through the Canvas in logical units
// of kLastgangPictureWidth × kLastgangPictureHeight.

#include <QRect>
#include <QString>
#include <vector>

#include "loadcurve/day_curve.h"
#include "platform/drawing/canvas.h"

inline constexpr int kLastgangPictureWidth = 2000;
inline constexpr int kLastgangPictureHeight = 1000;

// The cells' field: a 100-quarter-hour day's cells are 8 units high.
inline constexpr int kYearLeft = 100;
inline constexpr int kYearRight = 1900;
inline constexpr int kYearTop = 80;
inline constexpr int kYearBottom = 880;

inline constexpr int kYearColorSteps = 20;
// A missing cell: this ground and a line from corner to corner.
inline constexpr platform::ColorRef kMissingGround = platform::Rgb(225, 225, 225);
inline constexpr platform::ColorRef kMissingHatch = platform::Rgb(110, 110, 110);

// The colour step of a quarter-hour's energy: step k holds the energies from
// k/20 of the largest up to (k+1)/20, the largest itself in the last.
int YearColorStep(MicroKwh energy, MicroKwh largest);
platform::ColorRef YearStepColor(int step);

// The largest quarter-hour of the days; 0 without any value.
MicroKwh LargestQuarter(const std::vector<LastgangDay>& days);

// Column i of n: from YearColumnLeft(i, n) to YearColumnLeft(i + 1, n);
// cell q of a day of `count`: from YearCellTop(q, count) to
// YearCellTop(q + 1, count).
int YearColumnLeft(int index, int columns);
int YearCellTop(int index, int count);

// Maps the logical picture onto `area` (device units) and draws it.
void DrawYearPicture(platform::Canvas& dc, const std::vector<LastgangDay>& days, QRect area);

// The period, the largest and the smallest quarter-hour with day and time,
// and how many have no value.
QString YearPictureDescription(const std::vector<LastgangDay>& days);
