// "Prognose im Diagramm" as drawing calls: outlined, hatched bars and "≈"
// texts for the estimated months of the open year, nothing for the entered
// ones; an estimate beyond the scale ends at the axis end with its mark; with
// other years compared it keeps to the open year's part of the row.
#include "chart/forecast_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/year_comparison.h"
#include "platform/drawing/canvas.h"

namespace {

using platform::RecordingCanvas;
namespace rec = platform::rec;

constexpr platform::PenSpec kOutlinePen{3, platform::Rgb(127, 127, 127)};
constexpr platform::PenSpec kMarkPen{3, 0x000000};

// A 2025 file with one month entered, at 0.30 € per kWh and 10 € a month;
// no advance stored: the months do not need one.
ForecastRequest OneMonth(int month, double kwh, const char* kwhText, const char* euroText) {
  ForecastRequest request;
  request.year.kwh[month] = kwh;
  request.year.kwhText[month] = kwhText;
  request.year.euroText[month] = euroText;
  request.tariff = {0.30, 10};
  request.currentYear = 2025;
  return request;
}

bool Drawn(const std::vector<rec::TextOut>& texts, int x, int y, const std::string& text) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const rec::TextOut& t) { return t.x == x && t.y == y && t.text == text; });
}

// Whether the calls hold this line, drawn as a MoveTo and a LineTo.
bool HasLine(const std::vector<rec::Call>& calls, rec::MoveTo from, rec::LineTo to) {
  for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
    if (calls[i] == rec::Call(from) && calls[i + 1] == rec::Call(to)) return true;
  }
  return false;
}

TEST(ForecastOverlay, EstimatedMonthsAreOutlinedHatchedAndMarked) {
  // January 400 kWh is 0.10073797 of 2025's H25 year (3970.6973 kWh):
  // February 0.08784156 × 3970.6973 = 348.79 kWh, × 0.30 + 10 = 114.64 €;
  // December 0.09962340 × 3970.6973 = 395.57 kWh.
  const std::optional<ForecastOutcome> outcome =
      ChartForecast(OneMonth(0, 400, "400.00 kWh", "130.00 €"));
  ASSERT_TRUE(outcome);
  for (const char* scale : {"", "OK"}) {
    SCOPED_TRACE(scale);
    RecordingCanvas dc;
    DrawForecastOverlay(dc, *outcome, scale);
    EXPECT_TRUE(dc.CallsOf<rec::Rectangle>().empty()) << "no filled bars";
    const std::vector<rec::TextOut> texts = dc.CallsOf<rec::TextOut>();
    EXPECT_EQ(texts.size(), 22u) << "two texts for each of the eleven estimated months";
    EXPECT_FALSE(std::any_of(texts.begin(), texts.end(), [](const rec::TextOut& t) {
      return t.y == 380 || t.y == 360;
    })) << "January is entered";
    EXPECT_TRUE(Drawn(texts, -280, 310, "≈ 348.79 kWh"));
    EXPECT_TRUE(Drawn(texts, -280, 290, "≈ 114.64 €"));
    EXPECT_TRUE(Drawn(texts, -280, 380 - 70 * 11, "≈ 395.57 kWh"));

    // February: a bar of 348 units (174 on the large scale) from y 310 down
    // to 250, outlined on three sides: the axis is the fourth.
    const int length = std::string(scale) == "OK" ? 174 : 348;
    const std::vector<rec::Call>& calls = dc.Calls();
    EXPECT_TRUE(HasLine(calls, {0, 310}, {length, 310}));
    EXPECT_TRUE(HasLine(calls, {length, 310}, {length, 250}));
    EXPECT_TRUE(HasLine(calls, {length, 250}, {0, 250}));
    EXPECT_FALSE(HasLine(calls, {0, 250}, {0, 310})) << "the axis stays visible";
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const rec::Call& call) {
      return call == rec::Call(rec::SelectPen{kMarkPen});
    })) << "nothing goes beyond the scale";
    // Hatching: rising lines that stay inside the bar.
    int hatches = 0;
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
      const auto* from = std::get_if<rec::MoveTo>(&calls[i]);
      const auto* to = std::get_if<rec::LineTo>(&calls[i + 1]);
      if (from == nullptr || to == nullptr || from->y < 250 || from->y > 310) continue;
      if (to->y - from->y != to->x - from->x || to->x == from->x) continue;
      EXPECT_GE(from->x, 0);
      EXPECT_LE(to->x, length);
      EXPECT_LE(to->y, 310);
      ++hatches;
    }
    EXPECT_GT(hatches, length / 20);
  }
}

TEST(ForecastOverlay, AnEstimateBeyondTheScaleEndsAtTheAxisEndMarked) {
  // June 600 kWh is 0.07176634 of 2025: January 0.10073797 × 600 / 0.07176634
  // = 842.22 kWh and December 832.90 kWh pass the 800 kWh axis end; on the
  // 1600 kWh scale they are bars of 421 and 416 units.
  const std::optional<ForecastOutcome> outcome =
      ChartForecast(OneMonth(5, 600, "600.00 kWh", "190.00 €"));
  ASSERT_TRUE(outcome);
  RecordingCanvas small;
  DrawForecastOverlay(small, *outcome, "");
  const std::vector<rec::Call>& calls = small.Calls();
  const std::vector<rec::TextOut> texts = small.CallsOf<rec::TextOut>();
  EXPECT_TRUE(Drawn(texts, -280, 380, "≈ 842.22 kWh")) << "the text gives the figure";
  for (int month : {0, 11}) {
    SCOPED_TRACE(month);
    const int top = 380 - 70 * month;
    const int bottom = top - 60;
    EXPECT_TRUE(HasLine(calls, {0, top}, {800, top}));
    EXPECT_TRUE(HasLine(calls, {800, bottom}, {0, bottom}));
    EXPECT_FALSE(HasLine(calls, {800, top}, {800, bottom})) << "open where it goes on";
    // The arrowhead: from (766, top - 1) to its tip (796, middle) and back.
    std::size_t at = 0;
    while (at + 2 < calls.size() && !(calls[at] == rec::Call(rec::MoveTo{766, top - 1}))) ++at;
    ASSERT_LT(at + 2, calls.size());
    EXPECT_EQ(calls[at - 1], rec::Call(rec::SelectPen{kMarkPen}));
    EXPECT_EQ(calls[at + 1], rec::Call(rec::LineTo{796, bottom + 30}));
    EXPECT_EQ(calls[at + 2], rec::Call(rec::LineTo{766, bottom + 1}));
  }
  for (const rec::Call& call : calls) {
    if (const auto* to = std::get_if<rec::LineTo>(&call)) {
      EXPECT_LE(to->x, 800);
    }
    if (const auto* from = std::get_if<rec::MoveTo>(&call)) {
      EXPECT_LE(from->x, 800);
    }
  }

  RecordingCanvas large;
  DrawForecastOverlay(large, *outcome, "OK");
  EXPECT_TRUE(HasLine(large.Calls(), {421, 380}, {421, 320}));
  EXPECT_TRUE(HasLine(large.Calls(), {416, 380 - 770}, {416, 320 - 770}));
}

TEST(ForecastOverlay, WithOtherYearsTheEstimateKeepsTheOpenYearsPartOfTheRow) {
  const std::optional<ForecastOutcome> outcome =
      ChartForecast(OneMonth(0, 400, "400.00 kWh", "130.00 €"));
  ASSERT_TRUE(outcome);
  YearComparison comparison;
  comparison.years.resize(2);  // the open year keeps 30 of the 60 units
  RecordingCanvas dc;
  DrawForecastOverlay(dc, *outcome, "", &comparison);
  EXPECT_TRUE(HasLine(dc.Calls(), {348, 310}, {348, 280}));
  EXPECT_TRUE(HasLine(dc.Calls(), {348, 280}, {0, 280}));
  for (const rec::Call& call : dc.Calls()) {
    const auto* to = std::get_if<rec::LineTo>(&call);
    if (to != nullptr && to->y <= 310 && to->y > 240) {
      EXPECT_GE(to->y, 280) << "February's row";
    }
  }
}

TEST(ForecastOverlay, OnlyTheOpenCalendarYearIsDrawn) {
  // A billing year from May: January to April of the next year are no rows
  // of this chart; January to April of this one belong to the year before.
  ForecastRequest request = OneMonth(5, 300, "300.00 kWh", "100.00 €");
  request.settings.firstMonth = 4;
  const std::optional<ForecastOutcome> outcome = ChartForecast(request);
  ASSERT_TRUE(outcome);
  RecordingCanvas dc;
  DrawForecastOverlay(dc, *outcome, "");
  std::vector<int> rows;
  for (const rec::TextOut& text : dc.CallsOf<rec::TextOut>()) {
    if (text.text.find("kWh") != std::string::npos) rows.push_back((380 - text.y) / 70);
  }
  EXPECT_EQ(rows, (std::vector<int>{4, 6, 7, 8, 9, 10, 11}));
}

TEST(ForecastOverlay, NothingWhereTheDialogWouldShowNoForecast) {
  EXPECT_FALSE(ChartForecast(OneMonth(0, 0, "", ""))) << "no month entered";
  ForecastRequest full = OneMonth(0, 300, "300.00 kWh", "100.00 €");
  for (int m = 0; m < 12; ++m) {
    full.year.kwh[m] = 300;
    full.year.kwhText[m] = "300.00 kWh";
    full.year.euroText[m] = "100.00 €";
  }
  const std::optional<ForecastOutcome> outcome = ChartForecast(full);
  ASSERT_TRUE(outcome);
  RecordingCanvas dc;
  DrawForecastOverlay(dc, *outcome, "");
  EXPECT_TRUE(dc.CallsOf<rec::TextOut>().empty());
  EXPECT_TRUE(dc.CallsOf<rec::LineTo>().empty());

  full.year.kwh[0] = 1e308;  // a hand-made file: nothing estimated from it
  full.year.kwhText[1].clear();
  EXPECT_FALSE(ChartForecast(full));

  ForecastRequest unsettled = OneMonth(0, 400, "400.00 kWh", "130.00 €");
  unsettled.settings.priceChangeMonth = 6;  // without a new price
  EXPECT_FALSE(ChartForecast(unsettled));
  unsettled.settings.newPrice = "0,40";
  unsettled.settings.advance = "12abc";  // the advance does not shape the months
  EXPECT_TRUE(ChartForecast(unsettled));
}

}  // namespace
