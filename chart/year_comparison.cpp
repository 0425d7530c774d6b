#include "chart/year_comparison.h"

#include <algorithm>

#include "chart/chart_drawing.h"

namespace {

using platform::ColorRef;

// The chart's rows: month m's bar hangs from y = 380 - 70m, 60 units high.
constexpr int kRowBarHeight = 60;
int RowTop(int month) {
  return 380 - 70 * month;
}

// Apart from the twelve month colours, from black and from each other.
constexpr std::array<ColorRef, kMaxComparedYears> kYearColors = {
    0x808080,  // grey
    0xD28C96,  // lavender (R 150, G 140, B 210)
    0xBEAAE6,  // rose (R 230, G 170, B 190)
};

constexpr platform::PenSpec kOutlinePen{1, 0x000000};
constexpr ColorRef kBlack = 0x000000;

// Right of the bottom line's end at x = 800: the changes, then the legend.
constexpr int kChangeX = 820;
constexpr int kLegendX = 920;
constexpr int kLegendTop = 380;
constexpr int kLegendLine = 35;
// Above the changes, below the scale's labels: what the changes refer to.
constexpr int kHeadingTop = 415;
// The legend's font is about this wide a character, a little more than
// most of its letters and digits are.
constexpr int kCharacterWidth = 12;

// How many characters fit from x to the window's end; at least a few, so
// that a tiny window still shows the beginning and the year.
std::size_t Characters(int x, int rightEdge) {
  return static_cast<std::size_t>(std::max((rightEdge - x) / kCharacterWidth, 10));
}

std::size_t ShownYears(const YearComparison& comparison) {
  return std::min(comparison.years.size(), kMaxComparedYears);
}

int ThinBarHeight(std::size_t years) {
  // Twice a thin bar's height stays with the open year: 20, 15 or 12 units.
  return kRowBarHeight / static_cast<int>(years + 2);
}

}  // namespace

int OpenYearBarHeight(const YearComparison& comparison) {
  const std::size_t years = ShownYears(comparison);
  if (years == 0) return kRowBarHeight;
  return kRowBarHeight - static_cast<int>(years) * ThinBarHeight(years);
}

ColorRef ComparedYearColor(std::size_t index) {
  return kYearColors[std::min(index, kYearColors.size() - 1)];
}

void DrawYearComparison(platform::Canvas& dc, const YearComparison& comparison,
                        const std::array<std::string, 12>& kwhTexts, bool largeScale,
                        int rightEdge) {
  const std::size_t years = ShownYears(comparison);
  if (years == 0) return;

  const int thin = ThinBarHeight(years);
  const int openHeight = OpenYearBarHeight(comparison);
  const double scaleEnd = ScaleEnd(largeScale);
  dc.SelectPen(kOutlinePen);
  for (std::size_t i = 0; i < years; ++i) {
    dc.SelectBrush(ComparedYearColor(i));
    const ComparedYear& year = comparison.years[i];
    for (int m = 0; m < 12; ++m) {
      // Nothing beyond the axis end, where the changes stand: a longer bar
      // ends there, marked as going on. The other year's figures themselves
      // stay as its file has them.
      const double value = std::min(year.kwh[m], scaleEnd);
      const int top = RowTop(m) - openHeight - static_cast<int>(i) * thin;
      dc.Rectangle(0, top, ChartBarLength(value, largeScale), top - thin);
      if (year.kwh[m] > scaleEnd) {
        DrawBeyondScaleMark(dc, top, top - thin);
        dc.SelectPen(kOutlinePen);
      }
    }
  }

  dc.SelectFont(platform::FontSpec{"Times New Roman", 25, 900});
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  dc.SetTextColor(kBlack);
  const ComparedYear& reference = comparison.Reference();
  for (int m = 0; m < 12; ++m) {
    dc.TextOut(kChangeX, RowTop(m) - 18, ChangeText(kwhTexts[m], reference.kwhTexts[m]));
  }

  for (std::size_t i = 0; i < years; ++i) {
    const int top = kLegendTop - static_cast<int>(i) * kLegendLine;
    dc.SelectBrush(ComparedYearColor(i));
    dc.Rectangle(kLegendX, top - 2, kLegendX + 30, top - 22);
    dc.TextOut(kLegendX + 40, top,
               ShortTitle(comparison.years[i].title, Characters(kLegendX + 40, rightEdge)));
  }
  dc.TextOut(kChangeX, kHeadingTop,
             ChangeReferenceText(comparison, Characters(kChangeX, rightEdge)));
}
