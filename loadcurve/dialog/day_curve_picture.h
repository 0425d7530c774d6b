#pragma once

// "Tagesverlauf": one day's quarter-hours as bars, in kWh or in kW (kWh × 4),
// with the load profile's shape of that day (H25, or P25 for a household
// with solar readings) scaled to the day's kWh as a line, so that a
// household sees where its day differs from the average one. The profile's
// weights come in the day's own order: on the last Sunday of March without
// the table's 02:00–03:00, on the last Sunday of October with it twice.
// Drawn through the Canvas in logical units of kLastgangPictureWidth ×
// kLastgangPictureHeight.

#include <QRect>
#include <QString>
#include <vector>

#include "loadcurve/day_curve.h"
#include "platform/drawing/canvas.h"
#include "readings/load_profile.h"

inline constexpr int kDayLeft = 150;
inline constexpr int kDayRight = 1900;
inline constexpr int kDayTop = 120;
inline constexpr int kDayBottom = 880;

inline constexpr platform::ColorRef kDayBarColor = platform::Rgb(70, 130, 180);
inline constexpr platform::ColorRef kDayLineColor = platform::Rgb(200, 30, 30);

enum class DayUnit { Kwh, Kw };

struct DayCurve {
  LastgangDay day;
  std::vector<double> weights;  // the profile's, one per quarter-hour of the day
  LoadProfile profile = LoadProfile::H25;
  DayUnit unit = DayUnit::Kwh;
};

// The profile's line in µkWh per quarter-hour: each weight's share of the
// weights where the day has a value, times the day's sum, so that the line
// and the bars hold the same energy. Empty for a day without any value or
// weights that do not fit it.
std::vector<double> DayProfileLine(const LastgangDay& day, const std::vector<double>& weights);

// The top of the value axis in µkWh: five equal steps of 1, 2 or 5 × 10^k
// µkWh (in the unit shown) that reach the largest bar and the line.
MicroKwh DayAxisTop(MicroKwh largest);

// Bar q of n: from DayBarLeft(q, n) to DayBarLeft(q + 1, n).
int DayBarLeft(int index, int count);

// The hours under the bars of a day of `count` quarter-hours, every third
// where it is first shown on the clock, with a tick above each.
void DrawDayHours(platform::Canvas& dc, DayNumber day, int count);

void DrawDayCurve(platform::Canvas& dc, const DayCurve& curve, QRect area);

// "29.10.2023: Summe: 6.942 kWh, Spitze: 2.35 kW um 18:15".
QString DayCurveDescription(const LastgangDay& day);
