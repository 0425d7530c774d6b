/*
 * Draws one day's Tagesverlauf and gives its spoken description. DrawDayCurve computes the profile
 * line with DayProfileLine before anything is drawn, so DayAxisTop can scale the axis to both the
 * bars and the line. ValueY and DayBarLeft then place the bars, the line and the hour labels. All
 * heights are kept in millionths of the shown unit, which InUnit gets by multiplying µkWh by 4 for
 * kW.
 */
#include "loadcurve/dialog/day_curve_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>

#include "loadcurve/dialog/year_picture.h"
#include "loadcurve/energy_number.h"

namespace {

using platform::ColorRef;

constexpr ColorRef kBlack = platform::Rgb(0, 0, 0);
constexpr ColorRef kGrid = platform::Rgb(200, 200, 200);
constexpr ColorRef kWhite = platform::Rgb(255, 255, 255);
const platform::FontSpec kTitleFont{"Arial", 34, 700};
const platform::FontSpec kLabelFont{"Arial", 24, 400};
constexpr int kAxisSteps = 5;

// µkWh of a quarter-hour in the unit shown, still in millionths.
double InUnit(double energy, DayUnit unit) {
  // A quarter-hour's kWh × 4 is its mean power in kW; 587,500 µkWh becomes 2,350,000 millionths of
  // a kW.
  return unit == DayUnit::Kw ? energy * 4 : energy;
}

// "0.250 kWh", "1.25 kW": a value of the axis, given in millionths of the
// unit; written with a decimal point whatever the locale.
std::string AxisText(MicroKwh micro, DayUnit unit) {
  if (unit == DayUnit::Kwh) return KwhText(micro) + " kWh";
  // Axis values are never negative here, so no sign is handled: 1,250,000 millionths give 125
  // hundredths, "1.25 kW".
  const std::int64_t hundredths = DivideRounded(micro, 10000);
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld kW", static_cast<long long>(hundredths / 100),
                static_cast<long long>(hundredths % 100));
  return text;
}

int ValueY(double micro, MicroKwh top) {
  if (top <= 0) return kDayBottom;
  // 0 sits on kDayBottom and the top on kDayTop; with top 2,500,000, a value of 1,250,000 gives
  // 880 - 380 = 500.
  return kDayBottom - static_cast<int>(std::lround(micro * (kDayBottom - kDayTop) / top));
}

}  // namespace

std::vector<double> DayProfileLine(const LastgangDay& day, const std::vector<double>& weights) {
  // Weights built for another number of quarter-hours, such as 96 on a 92-quarter day, give no
  // line.
  if (weights.size() != day.energy.size()) return {};
  double weightSum = 0;
  // Only weights where the day has a value count, so the line's sum over those quarter-hours
  // equals the bars' sum.
  for (std::size_t i = 0; i < weights.size(); ++i)
    if (day.sources[i] != QuarterSource::None) weightSum += weights[i];
  if (!(weightSum > 0) || MissingQuarters(day) == static_cast<int>(day.energy.size())) return {};
  // With a day sum of 6,942,000 µkWh and weights adding to 2.0, a weight of 0.01 becomes 34,710
  // µkWh; quarter-hours without a value still get their point.
  const double scale = static_cast<double>(DaySum(day)) / weightSum;
  std::vector<double> line;
  line.reserve(weights.size());
  for (double weight : weights) line.push_back(weight * scale);
  return line;
}

MicroKwh DayAxisTop(MicroKwh largest) {
  MicroKwh magnitude = 1;
  while (true) {
    for (const MicroKwh factor : {1, 2, 5}) {
      const MicroKwh step = factor * magnitude;
      // 2,350,000 passes every smaller step and stops at factor 5 of 100,000, a step of 500,000
      // and a top of 2,500,000.
      if (step * kAxisSteps >= largest) return step * kAxisSteps;
    }
    magnitude *= 10;
  }
}

int DayBarLeft(int index, int count) {
  if (count <= 0) return kDayLeft;
  return kDayLeft + index * (kDayRight - kDayLeft) / count;
}

void DrawDayHours(platform::Canvas& dc, DayNumber day, int count) {
  dc.SelectPen({0, kBlack});
  int nextHour = 0;
  for (int q = 0; q < count; ++q) {
    const std::string start = QuarterStartText(day, q);
    const int hour = std::stoi(start.substr(0, 2));
    // Only full hours divisible by three are labeled; nextHour keeps an hour that appears again on
    // the clock from being labeled twice.
    if (start.compare(3, 2, "00") != 0 || hour < nextHour || hour % 3 != 0) continue;
    const int x = DayBarLeft(q, count);
    dc.MoveTo(x, kDayBottom);
    dc.LineTo(x, kDayBottom + 10);
    // The first five characters drop the zone name that the repeated hour's text carries.
    dc.TextOut(x - 30, kDayBottom + 14, start.substr(0, 5));
    nextHour = hour + 3;
  }
}

void DrawDayCurve(platform::Canvas& dc, const DayCurve& curve, QRect area) {
  dc.SetIsotropicMapping(kLastgangPictureWidth, kLastgangPictureHeight, area.width(), area.height(),
                         area.x(), area.y());
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  dc.SetTextAlign(platform::TextAlign::TopLeft);
  dc.SetTextColor(kBlack);
  dc.SelectFont(kTitleFont);
  const LastgangDay& day = curve.day;
  dc.TextOut(kDayLeft, 10, "Tagesverlauf " + GermanDate(day.day) + "   " + DaySummaryText(day));

  // The line is computed before the axis so that its highest point fits under the top too.
  const std::vector<double> line = DayProfileLine(day, curve.weights);
  double largest = 0;
  for (std::size_t i = 0; i < day.energy.size(); ++i)
    if (day.sources[i] != QuarterSource::None)
      largest = std::max(largest, InUnit(static_cast<double>(day.energy[i]), curve.unit));
  for (double value : line) largest = std::max(largest, InUnit(value, curve.unit));
  // Rounded up so the top never falls below the largest value.
  const MicroKwh top = DayAxisTop(static_cast<MicroKwh>(std::ceil(largest)));

  // The grid and its values.
  dc.SelectFont(kLabelFont);
  dc.SelectBrush(kWhite);
  dc.SelectPen({0, kBlack});
  dc.Rectangle(kDayLeft, kDayTop, kDayRight, kDayBottom);
  for (int step = 0; step <= kAxisSteps; ++step) {
    const MicroKwh value = top / kAxisSteps * step;
    const int y = ValueY(static_cast<double>(value), top);
    if (step > 0 && step < kAxisSteps) {
      dc.SelectPen({0, kGrid});
      dc.MoveTo(kDayLeft, y);
      dc.LineTo(kDayRight, y);
    }
    dc.TextOut(5, y - 12, AxisText(value, curve.unit));
  }

  // The bars; a quarter-hour without a value stays empty.
  const int count = static_cast<int>(day.energy.size());
  dc.SelectPen({0, kDayBarColor});
  dc.SelectBrush(kDayBarColor);
  for (int q = 0; q < count; ++q) {
    if (day.sources[static_cast<std::size_t>(q)] == QuarterSource::None) continue;
    const int y = ValueY(
        InUnit(static_cast<double>(day.energy[static_cast<std::size_t>(q)]), curve.unit), top);
    // A zero-height bar is not drawn.
    if (y < kDayBottom) dc.Rectangle(DayBarLeft(q, count), y, DayBarLeft(q + 1, count), kDayBottom);
  }

  // The profile's line through the middle of each bar.
  if (!line.empty()) {
    dc.SelectPen({4, kDayLineColor});
    for (int q = 0; q < count; ++q) {
      const int x = (DayBarLeft(q, count) + DayBarLeft(q + 1, count)) / 2;
      const int y = ValueY(InUnit(line[static_cast<std::size_t>(q)], curve.unit), top);
      // The line runs through every quarter-hour, including those without a bar.
      if (q == 0)
        dc.MoveTo(x, y);
      else
        dc.LineTo(x, y);
    }
  }

  DrawDayHours(dc, day.day, count);

  // What the bars and the line are.
  const int legendY = kDayBottom + 60;
  dc.SelectPen({0, kDayBarColor});
  dc.SelectBrush(kDayBarColor);
  dc.Rectangle(kDayLeft, legendY, kDayLeft + 40, legendY + 24);
  dc.TextOut(kDayLeft + 55, legendY,
             curve.unit == DayUnit::Kw ? "Viertelstunden in kW" : "Viertelstunden in kWh");
  if (!line.empty()) {
    dc.SelectPen({4, kDayLineColor});
    dc.MoveTo(kDayLeft + 800, legendY + 12);
    dc.LineTo(kDayLeft + 840, legendY + 12);
    dc.TextOut(kDayLeft + 855, legendY,
               std::string(curve.profile == LoadProfile::P25 ? "P25" : "H25") +
                   ", auf die Tagessumme umgerechnet");
  }
}

QString DayCurveDescription(const LastgangDay& day) {
  // The date, then the same summary the title shows.
  return QString::fromStdString(GermanDate(day.day) + ": " + DaySummaryText(day));
}
