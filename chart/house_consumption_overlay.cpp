#include "chart/house_consumption_overlay.h"

#include <algorithm>

#include "billing/cents.h"
#include "chart/chart_drawing.h"
#include "chart/year_comparison.h"
#include "readings/zaehlerbuch_file.h"
#include "record/pelmo1_doc.h"

namespace {

using platform::ColorRef;
using platform::PenSpec;

// The estimate's grey of "Prognose im Diagramm": what is drawn apart looks
// apart in the same way, and no month's bar has it.
constexpr ColorRef kOverlayColor = platform::Rgb(127, 127, 127);
constexpr PenSpec kOutlinePen{3, kOverlayColor};
constexpr PenSpec kHatchPen{2, kOverlayColor};
constexpr int kHatchStep = 16;
constexpr int kRowBarHeight = 60;
constexpr int kTextGap = 10;
constexpr int kTextHeight = 25;

int RowTop(int month) {
  return 380 - 70 * month;
}

void Line(platform::Canvas& dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

// Hatched from `from` to `to`; the left edge is the bar's own end.
void DrawExtension(platform::Canvas& dc, int month, int from, int to, int height, bool beyond) {
  const int top = RowTop(month);
  const int bottom = top - height;
  dc.SelectPen(kHatchPen);
  // Rising lines at 45 degrees on the same grid as the estimate's, cut at
  // the extension's ends.
  for (int start = -height; start < to; start += kHatchStep) {
    const int x1 = std::max(start, from);
    const int x2 = std::min(start + height, to);
    if (x1 < x2) Line(dc, x1, bottom + (x1 - start), x2, bottom + (x2 - start));
  }
  dc.SelectPen(kOutlinePen);
  Line(dc, from, top, to, top);
  Line(dc, from, bottom, to, bottom);
  if (beyond) {
    DrawBeyondScaleMark(dc, top, bottom);
  } else {
    Line(dc, to, top, to, bottom);
  }
}

}  // namespace

std::vector<HouseExtension> HouseExtensions(const SolarBalance& balance) {
  std::vector<HouseExtension> extensions;
  for (const SolarMonth& m : balance.months) {
    if (!m.hausverbrauch || !m.bezug) continue;
    const long long own = *m.hausverbrauch - *m.bezug;
    if (own > 0) extensions.push_back({m.month - 1, own});
  }
  return extensions;
}

std::vector<HouseExtension> ReadHouseExtensions(DataFolder folder, int year) {
  if (year < kFirstReadingYear || year > kLastReadingYear) return {};
  const ZaehlerbuchFile book = ReadZaehlerbuch(ZaehlerbuchPath(folder));
  if (!book.readable || !HasSolarReadings(book.book.readings)) return {};
  SolarInput input;
  input.readings = book.book.readings;
  input.year = year;
  const SolarOutcome outcome = ComputeSolarBalance(input);
  if (!outcome.balance) return {};
  return HouseExtensions(*outcome.balance);
}

std::string HouseExtensionText(const HouseExtension& extension) {
  return "+ " + EuroText(extension.hundredths) + " kWh Eigenverbrauch";
}

void DrawHouseConsumptionOverlay(platform::Canvas& dc, const std::array<double, 12>& kwh,
                                 const std::vector<HouseExtension>& extensions,
                                 const std::string& scale, const YearComparison* comparison) {
  const bool largeScale = IsLargeScale(scale);
  const double scaleEnd = ScaleEnd(largeScale);
  const int height = comparison != nullptr ? OpenYearBarHeight(*comparison) : kRowBarHeight;
  // The text stands on white of its own, so that no grid line runs through
  // it, and within the open year's part of the row, so that the white
  // covers no other year's bar.
  const int textHeight = std::min(kTextHeight, height);
  const int textDrop = (height - textHeight) / 2;
  dc.SelectFont({"Times New Roman", textHeight, 900});
  dc.SetBkMode(platform::BackgroundMode::Opaque);
  dc.SetTextColor(kOverlayColor);
  for (const HouseExtension& extension : extensions) {
    if (extension.month < 0 || extension.month > 11) continue;
    const double bar = kwh[static_cast<std::size_t>(extension.month)];
    // A month without a bar has nothing to extend; a bar at the axis end
    // has no room left.
    if (!(bar > 0) || bar >= scaleEnd) continue;
    const double whole = bar + static_cast<double>(extension.hundredths) / 100;
    const bool beyond = whole > scaleEnd;
    const int from = ChartBarLength(bar, largeScale);
    const int to = ChartBarLength(std::min(whole, scaleEnd), largeScale);
    if (to <= from) continue;
    DrawExtension(dc, extension.month, from, to, height, beyond);
    dc.TextOut(to + kTextGap, RowTop(extension.month) - textDrop, HouseExtensionText(extension));
  }
}
