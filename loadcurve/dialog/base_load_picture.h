#pragma once

// "Grundlast": each complete night of the Lastgang as a bar of its W, the
// months' own base load as a line over the year, the period's as a level
// line, and the sentence with its kWh and euro per year above. Drawn through
// the Canvas in logical units of kLastgangPictureWidth ×
// kLastgangPictureHeight.

#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "loadcurve/base_load.h"
#include "platform/drawing/canvas.h"

inline constexpr int kBaseLeft = 150;
inline constexpr int kBaseRight = 1900;
inline constexpr int kBaseTop = 140;
inline constexpr int kBaseBottom = 880;

inline constexpr platform::ColorRef kNightColor = platform::Rgb(120, 120, 200);
inline constexpr platform::ColorRef kMonthLineColor = platform::Rgb(200, 30, 30);
inline constexpr platform::ColorRef kBaseLevelColor = platform::Rgb(0, 140, 60);

struct BaseLoadView {
  DayNumber first = 0;  // the period's days, each a column
  DayNumber last = 0;
  std::vector<BaseLoadNight> nights;
  std::optional<double> price;  // €/kWh in force on the period's last day
};

// The column of a day: from BaseDayLeft(day - first, days) to the next.
int BaseDayLeft(int index, int days);

// The W axis's top: five equal steps of 1, 2 or 5 × 10^k W that reach the
// highest night.
long long BaseAxisTopWatts(long long highest);

void DrawBaseLoadPicture(platform::Canvas& dc, const BaseLoadView& view, QRect area);

// The sentence, the number of complete nights and each month's figure.
QString BaseLoadDescription(const BaseLoadView& view);
