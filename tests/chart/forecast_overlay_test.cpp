// "Prognose im Diagramm" as drawing calls: outlined, hatched bars and "≈"
// texts for the months not entered, nothing for the entered ones.
#include "chart/forecast_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/drawing/canvas.h"

namespace {

using platform::RecordingCanvas;
namespace rec = platform::rec;

ChartLabels JanuaryLabels() {
  ChartLabels labels;
  labels.kwh[0] = "400.00 kWh";
  labels.euro[0] = "130.00 €";
  return labels;
}

ForecastOverlaySource Source() {
  ForecastOverlaySource source;
  source.tariff = {0.30, 10};
  return source;  // no advance stored: the months do not need one
}

bool Drawn(const std::vector<rec::TextOut>& texts, int x, int y, const std::string& prefix) {
  return std::any_of(texts.begin(), texts.end(), [&](const rec::TextOut& t) {
    return t.x == x && t.y == y && t.text.rfind(prefix, 0) == 0;
  });
}

TEST(ForecastOverlay, EstimatedMonthsAreOutlinedHatchedAndMarked) {
  std::array<double, 12> kwh{};
  kwh[0] = 400;
  const std::optional<Forecast> forecast = ChartForecast(kwh, JanuaryLabels(), Source());
  ASSERT_TRUE(forecast);
  for (const char* scale : {"", "OK"}) {
    SCOPED_TRACE(scale);
    RecordingCanvas dc;
    DrawForecastOverlay(dc, *forecast, scale);
    EXPECT_TRUE(dc.CallsOf<rec::Rectangle>().empty()) << "no filled bars";
    const std::vector<rec::TextOut> texts = dc.CallsOf<rec::TextOut>();
    EXPECT_EQ(texts.size(), 22u) << "two texts for each of the eleven estimated months";
    EXPECT_FALSE(Drawn(texts, -280, 380, "")) << "January is entered";
    EXPECT_TRUE(Drawn(texts, -280, 310, "≈ 350.95 kWh"));
    EXPECT_TRUE(Drawn(texts, -280, 290, "≈ 115.29 €"));
    EXPECT_TRUE(Drawn(texts, -280, 380 - 70 * 11, "≈ 386.84 kWh"));

    // February: 350.95 kWh, a bar of 350 units (175 on the large scale)
    // from y 310 down to 250, outlined on three sides: the axis is the fourth.
    const int length = std::string(scale) == "OK" ? 175 : 350;
    const std::vector<rec::Call>& calls = dc.Calls();
    const auto has = [&](rec::MoveTo from, rec::LineTo to) {
      for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        if (calls[i] == rec::Call(from) && calls[i + 1] == rec::Call(to)) return true;
      }
      return false;
    };
    EXPECT_TRUE(has({0, 310}, {length, 310}));
    EXPECT_TRUE(has({length, 310}, {length, 250}));
    EXPECT_TRUE(has({length, 250}, {0, 250}));
    EXPECT_FALSE(has({0, 250}, {0, 310})) << "the axis stays visible";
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

TEST(ForecastOverlay, NothingToEstimateDrawsNothing) {
  EXPECT_FALSE(ChartForecast({}, ChartLabels{}, Source())) << "no month entered";
  std::array<double, 12> kwh{};
  ChartLabels labels;
  for (int m = 0; m < 12; ++m) {
    kwh[m] = 300;
    labels.kwh[m] = "300.00 kWh";
    labels.euro[m] = "100.00 €";
  }
  const std::optional<Forecast> full = ChartForecast(kwh, labels, Source());
  ASSERT_TRUE(full);
  RecordingCanvas dc;
  DrawForecastOverlay(dc, *full, "");
  EXPECT_TRUE(dc.CallsOf<rec::TextOut>().empty());
  EXPECT_TRUE(dc.CallsOf<rec::LineTo>().empty());

  kwh[0] = 1e308;  // a hand-made file: nothing estimated from it
  labels.kwh[1].clear();
  EXPECT_FALSE(ChartForecast(kwh, labels, Source()));
}

}  // namespace
