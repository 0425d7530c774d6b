/*
 * Draws the Grundlast picture for a BaseLoadView and gives the same figures as text.
 * DrawBaseLoadPicture maps the logical picture onto the area, writes the title and sentence, and
 * scales the W axis to the highest night through BaseAxisTopWatts. It then draws the grid, one bar
 * per night in its day's column from BaseDayLeft, the monthly line, the period's level, the month
 * labels and the legend. BaseLoadDescription reads the same nights through BaseLoadWatts and
 * MonthlyBaseLoad.
 */
#include "loadcurve/dialog/base_load_picture.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "loadcurve/dialog/year_picture.h"

namespace {

using platform::ColorRef;

constexpr ColorRef kBlack = platform::Rgb(0, 0, 0);
constexpr ColorRef kGrid = platform::Rgb(200, 200, 200);
constexpr ColorRef kWhite = platform::Rgb(255, 255, 255);
const platform::FontSpec kTitleFont{"Arial", 34, 700};
const platform::FontSpec kLabelFont{"Arial", 24, 400};
constexpr int kAxisSteps = 5;
constexpr std::array<const char*, 12> kMonthShort = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                                     "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

// Maps W to picture y: 0 W sits on kBaseBottom and the axis top on kBaseTop; with top 500 W, 250 W
// gives 880 - 370 = 510. A non-positive top puts everything on the bottom.
int WattsY(double watts, long long top) {
  if (top <= 0) return kBaseBottom;
  return kBaseBottom - static_cast<int>(std::lround(watts * (kBaseBottom - kBaseTop) / top));
}

std::string MonthText(const MonthBaseLoad& month) {
  char label[16];
  // For example "03.2024: 85 W", or "03.2024: zu wenige Nächte" for a month without a figure.
  std::snprintf(label, sizeof label, "%02d.%04d", month.month, month.year);
  return std::string(label) + ": " +
         (month.watts ? std::to_string(*month.watts) + " W" : std::string("zu wenige Nächte"));
}

}  // namespace

int BaseDayLeft(int index, int days) {
  if (days <= 0) return kBaseLeft;
  // The product is taken in long long; day 10 of 365 starts at 150 + 17,500 / 365 = 197.
  return kBaseLeft +
         static_cast<int>(static_cast<long long>(index) * (kBaseRight - kBaseLeft) / days);
}

long long BaseAxisTopWatts(long long highest) {
  long long magnitude = 1;
  while (true) {
    // Tries 1, 2, 5 × 10^k in rising order: 730 W passes 5, 10, 25, 50, 100, 250 and 500 and
    // returns 1,000.
    for (const long long factor : {1, 2, 5}) {
      const long long step = factor * magnitude;
      if (step * kAxisSteps >= highest) return step * kAxisSteps;
    }
    magnitude *= 10;
  }
}

void DrawBaseLoadPicture(platform::Canvas& dc, const BaseLoadView& view, QRect area) {
  // From here on all coordinates are in the picture's logical units.
  dc.SetIsotropicMapping(kLastgangPictureWidth, kLastgangPictureHeight, area.width(), area.height(),
                         area.x(), area.y());
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  dc.SetTextAlign(platform::TextAlign::TopLeft);
  dc.SetTextColor(kBlack);
  dc.SelectFont(kTitleFont);
  const std::optional<long long> watts = BaseLoadWatts(view.nights);
  dc.TextOut(kBaseLeft, 10,
             "Grundlast " + GermanDate(view.first) + " bis " + GermanDate(view.last));
  dc.TextOut(kBaseLeft, 60, BaseLoadSentence(watts, view.price));

  long long highest = 0;
  for (const BaseLoadNight& night : view.nights)
    highest = std::max<long long>(highest, (night.energy + 999) / 1000);
  const long long top = BaseAxisTopWatts(std::max(1LL, highest));
  const int days = std::max(1, view.last - view.first + 1);

  dc.SelectFont(kLabelFont);
  dc.SelectPen({0, kBlack});
  dc.SelectBrush(kWhite);
  dc.Rectangle(kBaseLeft, kBaseTop, kBaseRight, kBaseBottom);
  for (int step = 0; step <= kAxisSteps; ++step) {
    // The axis top is five whole steps, so this division is exact.
    const long long value = top / kAxisSteps * step;
    const int y = WattsY(static_cast<double>(value), top);
    // Only inner lines are drawn; the frame already draws the bottom and the top.
    if (step > 0 && step < kAxisSteps) {
      dc.SelectPen({0, kGrid});
      dc.MoveTo(kBaseLeft, y);
      dc.LineTo(kBaseRight, y);
    }
    dc.TextOut(20, y - 12, std::to_string(value) + " W");
  }

  // The nights: a bar of the night's W (its lowest hour's Wh).
  dc.SelectPen({0, kNightColor});
  dc.SelectBrush(kNightColor);
  for (const BaseLoadNight& night : view.nights) {
    const int index = night.day - view.first;
    // Nights outside the period have no column.
    if (index < 0 || index >= days) continue;
    const int y = WattsY(static_cast<double>(night.energy) / 1000.0, top);
    // A night at zero height gets no rectangle.
    if (y < kBaseBottom)
      dc.Rectangle(BaseDayLeft(index, days), y, BaseDayLeft(index + 1, days), kBaseBottom);
  }

  // The months' base load through the middle of each month's days; a month
  // with too few nights breaks the line.
  const std::vector<MonthBaseLoad> months = MonthlyBaseLoad(view.nights);
  dc.SelectPen({4, kMonthLineColor});
  bool drawing = false;
  for (const MonthBaseLoad& month : months) {
    // Moving instead of drawing to the next month leaves a gap where a month lacks a figure.
    if (!month.watts) {
      drawing = false;
      continue;
    }
    // The month is clipped to the period, so a partly shown month's point sits in the middle of
    // its shown columns.
    const DayNumber from = std::max(view.first, MonthBegin(month.year, month.month));
    const DayNumber to = std::min(view.last, MonthEnd(month.year, month.month));
    const int x =
        (BaseDayLeft(from - view.first, days) + BaseDayLeft(to - view.first + 1, days)) / 2;
    const int y = WattsY(static_cast<double>(*month.watts), top);
    if (drawing)
      dc.LineTo(x, y);
    else
      dc.MoveTo(x, y);
    drawing = true;
  }

  // The period's figure as a level across.
  if (watts) {
    const int y = WattsY(static_cast<double>(*watts), top);
    dc.SelectPen({2, kBaseLevelColor});
    dc.MoveTo(kBaseLeft, y);
    dc.LineTo(kBaseRight, y);
  }

  // Each month's name under its first day.
  dc.SelectPen({0, kBlack});
  for (DayNumber day = view.first; day <= view.last; ++day) {
    const CivilDate date = DateOf(day);
    // Besides each 1st, the period's first day is labeled, so a period starting mid-month still
    // names that month.
    if (date.day != 1 && day != view.first) continue;
    const int x = BaseDayLeft(day - view.first, days);
    dc.MoveTo(x, kBaseBottom);
    dc.LineTo(x, kBaseBottom + 10);
    dc.TextOut(x + 4, kBaseBottom + 14, kMonthShort[static_cast<std::size_t>(date.month - 1)]);
  }

  const int legendY = kBaseBottom + 60;
  dc.SelectPen({0, kNightColor});
  dc.SelectBrush(kNightColor);
  dc.Rectangle(kBaseLeft, legendY, kBaseLeft + 40, legendY + 24);
  dc.TextOut(kBaseLeft + 55, legendY, "Nächte (niedrigste Stunde 00:00–05:00)");
  dc.SelectPen({4, kMonthLineColor});
  dc.MoveTo(kBaseLeft + 900, legendY + 12);
  dc.LineTo(kBaseLeft + 940, legendY + 12);
  dc.TextOut(kBaseLeft + 955, legendY, "Grundlast je Monat");
}

QString BaseLoadDescription(const BaseLoadView& view) {
  QStringList parts;
  parts << QString::fromStdString(BaseLoadSentence(BaseLoadWatts(view.nights), view.price));
  // Singular for exactly one night.
  parts << (view.nights.size() == 1
                ? QStringLiteral("1 vollständige Nacht")
                : QStringLiteral("%1 vollständige Nächte").arg(view.nights.size()));
  for (const MonthBaseLoad& month : MonthlyBaseLoad(view.nights))
    parts << QString::fromStdString(MonthText(month));
  return parts.join(QStringLiteral("; "));
}
