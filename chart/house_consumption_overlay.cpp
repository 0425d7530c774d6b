#include "chart/house_consumption_overlay.h"

#include <algorithm>

#include "billing/cents.h"
#include "chart/chart_drawing.h"
#include "chart/hatched_bar.h"
#include "readings/zaehlerbuch_file.h"
#include "record/pelmo1_doc.h"

namespace {

constexpr int kTextGap = 10;
constexpr int kTextHeight = 25;

int RowTop(int month) {
  return HatchedRowTop(month);
}

// Hatched from `from` to `to`; the left edge is the bar's own end.
void DrawExtension(platform::Canvas& dc, int month, int from, int to, int height, bool beyond) {
  DrawHatchedBar(dc, {month, from, to, height, beyond}, HatchedOutline::SidesThenEnd);
}

}  // namespace

std::vector<HouseExtension> HouseExtensions(const SolarBalance& balance) {
  std::vector<HouseExtension> extensions;
  for (const SolarMonth& m : balance.months) {
    if (!m.hausverbrauch || !m.bezug) continue;
    const long long own = *m.hausverbrauch - *m.bezug;
    if (own > 0) extensions.push_back({m.month - 1, own, m.eigenverbrauch.has_value()});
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
  return "+ " + EuroText(extension.hundredths) +
         (extension.ownUseKnown ? " kWh Eigenverbrauch"
                                : " kWh Erzeugung (Eigenverbrauch unbekannt)");
}

void DrawHouseConsumptionOverlay(platform::Canvas& dc, const std::array<double, 12>& kwh,
                                 const std::vector<HouseExtension>& extensions,
                                 const std::string& scale, const YearComparison* comparison) {
  const bool largeScale = IsLargeScale(scale);
  const double scaleEnd = ScaleEnd(largeScale);
  const int height = HatchedBarHeight(comparison);
  // The text stands on white of its own, so that no grid line runs through
  // it, and within the open year's part of the row, so that the white
  // covers no other year's bar.
  const int textHeight = std::min(kTextHeight, height);
  const int textDrop = (height - textHeight) / 2;
  dc.SelectFont({"Times New Roman", textHeight, 900});
  dc.SetBkMode(platform::BackgroundMode::Opaque);
  dc.SetTextColor(kHatchedGrey);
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
