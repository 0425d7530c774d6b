// "Hausverbrauch im Diagramm" as drawing calls: each month's bar made
// longer by its Eigenverbrauch, hatched and outlined in the overlay grey
// with its kWh beside it; nothing for a month without a bar; an extension
// beyond the scale ends at the axis end with its mark; with other years
// compared it keeps to the open year's part of the row. The extensions come
// from the solar balance: Hausverbrauch − Bezug.
#include "chart/house_consumption_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/year_comparison.h"
#include "platform/drawing/canvas.h"

namespace {

using platform::RecordingCanvas;
namespace rec = platform::rec;

constexpr platform::ColorRef kGrey = platform::Rgb(127, 127, 127);
constexpr platform::PenSpec kOutlinePen{3, kGrey};
constexpr platform::PenSpec kHatchPen{2, kGrey};
constexpr platform::PenSpec kMarkPen{3, 0x000000};

struct Line {
  platform::PenSpec pen;
  int x1, y1, x2, y2;
  bool operator==(const Line&) const = default;
};

// Every line drawn, with the pen it was drawn with.
std::vector<Line> LinesOf(const RecordingCanvas& dc) {
  std::vector<Line> lines;
  platform::PenSpec pen{0, 0};
  rec::MoveTo at{0, 0};
  for (const rec::Call& call : dc.Calls()) {
    if (const auto* select = std::get_if<rec::SelectPen>(&call)) pen = select->pen;
    if (const auto* move = std::get_if<rec::MoveTo>(&call)) at = *move;
    if (const auto* line = std::get_if<rec::LineTo>(&call)) {
      lines.push_back({pen, at.x, at.y, line->x, line->y});
      at = {line->x, line->y};
    }
  }
  return lines;
}

std::vector<Line> WithPen(const std::vector<Line>& lines, platform::PenSpec pen) {
  std::vector<Line> found;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
               [&](const Line& l) { return l.pen == pen; });
  return found;
}

TEST(HouseConsumptionOverlay, ExtensionsFollowTheBars) {
  std::array<double, 12> kwh{};
  kwh[5] = 180;  // June
  kwh[6] = 750;  // July, close to the axis end
  kwh[7] = 0;    // August: no bar
  const std::vector<HouseExtension> extensions = {{5, 5000}, {6, 9050}, {7, 3000}};
  struct Case {
    const char* scale;
    // June's extension 180 → 230 kWh, July's 750 → 840.50 kWh.
    int juneFrom, juneTo;
    bool julyBeyond;
    int julyFrom, julyTo;
  };
  const Case cases[] = {
      // 0 to 800 kWh: a kWh is a unit; July goes on beyond 800.
      {"", 180, 230, true, 750, 800},
      // 0 to 1600 kWh: half a unit each; 840.50 / 2 = 420.25 → 420.
      {"OK", 90, 115, false, 375, 420},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    RecordingCanvas dc;
    DrawHouseConsumptionOverlay(dc, kwh, extensions, c.scale);
    EXPECT_TRUE(dc.CallsOf<rec::Rectangle>().empty()) << "no filled bars";
    const std::vector<Line> lines = LinesOf(dc);
    // June's row runs from y = 30 down to y = -30.
    const std::vector<Line> outline = WithPen(lines, kOutlinePen);
    EXPECT_NE(
        std::find(outline.begin(), outline.end(), Line{kOutlinePen, c.juneFrom, 30, c.juneTo, 30}),
        outline.end());
    EXPECT_NE(std::find(outline.begin(), outline.end(),
                        Line{kOutlinePen, c.juneFrom, -30, c.juneTo, -30}),
              outline.end());
    EXPECT_NE(
        std::find(outline.begin(), outline.end(), Line{kOutlinePen, c.juneTo, 30, c.juneTo, -30}),
        outline.end())
        << "June ends inside the scale";
    // The hatch stays between the bar's end and the extension's end.
    const std::vector<Line> hatch = WithPen(lines, kHatchPen);
    ASSERT_FALSE(hatch.empty());
    for (const Line& l : hatch) {
      const bool june = l.y1 >= -30 && l.y2 <= 30 && l.y1 < 30;
      const int from = june ? c.juneFrom : c.julyFrom;
      const int to = june ? c.juneTo : c.julyTo;
      EXPECT_GE(l.x1, from);
      EXPECT_LE(l.x2, to);
      EXPECT_EQ(l.x2 - l.x1, l.y2 - l.y1) << "rising at 45 degrees";
    }
    // July's row: y = -40 down to -100. Beyond the scale: no right edge,
    // the mark instead.
    const bool julyEdge =
        std::find(outline.begin(), outline.end(),
                  Line{kOutlinePen, c.julyTo, -40, c.julyTo, -100}) != outline.end();
    EXPECT_EQ(julyEdge, !c.julyBeyond);
    EXPECT_EQ(WithPen(lines, kMarkPen).empty(), !c.julyBeyond);
    // The kWh beside each extension, none for August.
    const std::vector<rec::TextOut> texts = dc.CallsOf<rec::TextOut>();
    EXPECT_EQ(texts,
              (std::vector<rec::TextOut>{{c.juneTo + 10, 13, "+ 50.00 kWh Eigenverbrauch"},
                                         {c.julyTo + 10, -57, "+ 90.50 kWh Eigenverbrauch"}}));
    for (const Line& l : lines) EXPECT_FALSE(l.y1 < -170 && l.y1 > -230) << "August";
  }
}

TEST(HouseConsumptionOverlay, BesideOtherYearsTheOpenYearKeepsItsPart) {
  std::array<double, 12> kwh{};
  kwh[0] = 300;
  YearComparison comparison;
  comparison.years.resize(2);  // the open year keeps 30 of the 60 units
  RecordingCanvas dc;
  DrawHouseConsumptionOverlay(dc, kwh, {{0, 10000}}, "", &comparison);
  const std::vector<Line> outline = WithPen(LinesOf(dc), kOutlinePen);
  // January: 380 down to 350, from 300 to 400 kWh.
  EXPECT_EQ(outline, (std::vector<Line>{{kOutlinePen, 300, 380, 400, 380},
                                        {kOutlinePen, 300, 350, 400, 350},
                                        {kOutlinePen, 400, 380, 400, 350}}));
}

// The kWh text lies across the grid lines at every 100 units: it stands on
// its own white, inside the open year's part of the row, so that the white
// hides no other year's bar.
TEST(HouseConsumptionOverlay, TheTextStandsOnWhiteWithinTheOpenYearsPart) {
  std::array<double, 12> kwh{};
  kwh[0] = 250;
  // Other years compared: none, 1, 2, 3. January's row top is y = 380; the
  // open year keeps 60, 60 − 20, 60 − 2 × 15, 60 − 3 × 12 units of it.
  const struct {
    int years;
    int openHeight;
  } cases[] = {{0, 60}, {1, 40}, {2, 30}, {3, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.years);
    YearComparison comparison;
    comparison.years.resize(static_cast<std::size_t>(c.years));
    RecordingCanvas dc;
    DrawHouseConsumptionOverlay(dc, kwh, {{0, 5000}}, "", c.years > 0 ? &comparison : nullptr);
    platform::BackgroundMode mode = platform::BackgroundMode::Opaque;
    int fontHeight = 0;
    int texts = 0;
    for (const rec::Call& call : dc.Calls()) {
      if (const auto* bk = std::get_if<rec::SetBkMode>(&call)) mode = bk->mode;
      if (const auto* font = std::get_if<rec::SelectFont>(&call)) fontHeight = font->font.height;
      const auto* text = std::get_if<rec::TextOut>(&call);
      if (text == nullptr) continue;
      ++texts;
      EXPECT_EQ(mode, platform::BackgroundMode::Opaque) << text->text;
      EXPECT_EQ(text->x, 310) << "10 right of the extension's end at 300 kWh";
      // The cell runs from y down to y − font height (y grows upward).
      EXPECT_LE(text->y, 380);
      EXPECT_GE(text->y - fontHeight, 380 - c.openHeight);
      EXPECT_GE(fontHeight, std::min(25, c.openHeight));
    }
    EXPECT_EQ(texts, 1);
  }
}

TEST(HouseConsumptionOverlay, TheExtensionIsHausverbrauchLessBezug) {
  SolarBalance balance;
  balance.months.resize(12);
  for (int m = 0; m < 12; ++m) balance.months[static_cast<std::size_t>(m)].month = m + 1;
  // June: Bezug 180, Hausverbrauch 230 (Eigenverbrauch 50).
  balance.months[5].bezug = 18000;
  balance.months[5].eigenverbrauch = 5000;
  balance.months[5].hausverbrauch = 23000;
  // July on a backwards meter: net 160, Hausverbrauch 230 (the Erzeugung
  // 70, how much of it the house used is unknown).
  balance.months[6].bezug = 16000;
  balance.months[6].hausverbrauch = 23000;
  balance.months[6].netting = true;
  // August: Hausverbrauch unknown; September: nothing of its own.
  balance.months[7].bezug = 10000;
  balance.months[8].bezug = 10000;
  balance.months[8].hausverbrauch = 10000;
  const std::vector<HouseExtension> extensions = HouseExtensions(balance);
  ASSERT_EQ(extensions.size(), 2u);
  EXPECT_EQ(extensions[0].month, 5);
  EXPECT_EQ(extensions[0].hundredths, 5000);
  EXPECT_EQ(extensions[1].month, 6);
  EXPECT_EQ(extensions[1].hundredths, 7000);
  // The label says what the extension is: only the Solarbilanz's
  // Eigenverbrauch is called so.
  EXPECT_EQ(HouseExtensionText(extensions[0]), "+ 50.00 kWh Eigenverbrauch");
  EXPECT_EQ(HouseExtensionText(extensions[1]), "+ 70.00 kWh Erzeugung (Eigenverbrauch unbekannt)");
}

}  // namespace
