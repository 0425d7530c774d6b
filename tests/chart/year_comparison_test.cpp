// Other years in the chart: thin bars in the month rows, the change beside
// each month, the legend; and the chart of old when there are none.
#include "chart/year_comparison.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "chart/chart_drawing.h"
#include "platform/drawing/canvas.h"

namespace {

using platform::ColorRef;
using platform::RecordingCanvas;
namespace rec = platform::rec;

const std::string kMinus = "\xE2\x88\x92";

// The open year: 100 kWh a month, only the first half of the year entered.
struct OpenYear {
  std::array<double, 12> kwh{};
  std::string scale;
  std::string marker;
  ChartLabels labels;
};

OpenYear FirstHalfYear() {
  OpenYear year;
  for (int m = 0; m < 6; ++m) {
    year.kwh[m] = 100.0 + 10 * m;
    year.labels.kwh[m] = std::to_string(100 + 10 * m) + ".00 kWh";
    year.labels.euro[m] = "30.00 \xE2\x82\xAC";
  }
  year.labels.totalKwh = "Gesamt: 750.00 kWh";
  return year;
}

ComparedYear Year(const std::string& title, double kwh) {
  ComparedYear year;
  year.title = title;
  for (int m = 0; m < 12; ++m) {
    year.kwh[m] = kwh;
    year.kwhTexts[m] = std::to_string(static_cast<int>(kwh)) + ".00 kWh";
  }
  return year;
}

YearComparison Years(std::size_t count) {
  const ComparedYear all[] = {Year("2024.kwh", 200), Year("2023.kwh", 300), Year("2022.kwh", 400)};
  YearComparison comparison;
  for (std::size_t i = 0; i < count; ++i) comparison.years.push_back(all[i]);
  return comparison;
}

RecordingCanvas Record(OpenYear year, const YearComparison* comparison, int width = 1200,
                       int height = 800) {
  RecordingCanvas dc;
  DrawChart(dc, width, height, year.kwh, year.scale, year.marker, year.labels, comparison);
  return dc;
}

QImage Render(OpenYear year, const YearComparison* comparison, int width = 1200, int height = 800) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  platform::PainterCanvas dc(painter);
  DrawChart(dc, width, height, year.kwh, year.scale, year.marker, year.labels, comparison);
  return image;
}

TEST(YearComparisonDrawing, WithoutOtherYearsTheChartIsTheYearAlone) {
  const YearComparison none;
  for (const QSize size : {QSize(1200, 800), QSize(1920, 1000), QSize(500, 300)}) {
    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
    EXPECT_EQ(Record(FirstHalfYear(), &none, size.width(), size.height()).Calls(),
              Record(FirstHalfYear(), nullptr, size.width(), size.height()).Calls());
    EXPECT_EQ(Render(FirstHalfYear(), &none, size.width(), size.height()),
              Render(FirstHalfYear(), nullptr, size.width(), size.height()));
  }
  EXPECT_EQ(OpenYearBarHeight(none), 60);
}

TEST(YearComparisonDrawing, TheThinBarsShareEachMonthsRow) {
  struct Case {
    std::size_t years;
    int openHeight;
    int thinHeight;
  };
  const Case cases[] = {{1, 40, 20}, {2, 30, 15}, {3, 24, 12}};
  const ColorRef colors[] = {0x808080, 0xD28C96, 0xBEAAE6};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.years << " other years");
    const YearComparison comparison = Years(c.years);
    EXPECT_EQ(OpenYearBarHeight(comparison), c.openHeight);
    const RecordingCanvas dc = Record(FirstHalfYear(), &comparison);

    // The year's own bars, in their colours, keep the top of their rows;
    // then each other year's twelve bars in its colour, newest first,
    // filling the row down to its lower edge.
    std::vector<rec::Call> expected;
    const std::vector<rec::Call>& calls = dc.Calls();
    std::size_t first = 0;
    while (first < calls.size() && !std::holds_alternative<rec::SelectBrush>(calls[first])) ++first;
    const OpenYear open = FirstHalfYear();
    const ColorRef monthColors[12] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00, 0xFF00FF,
                                      0x0078FF, 0x577821, 0x0078B7, 0x003A75, 0x700078, 0x000A00};
    for (int m = 0; m < 12; ++m) {
      expected.push_back(rec::SelectBrush{monthColors[m]});
      const int top = 380 - 70 * m;
      expected.push_back(rec::Rectangle{0, top, static_cast<int>(open.kwh[m]), top - c.openHeight});
    }
    expected.push_back(rec::SelectPen{{1, 0x000000}});
    for (std::size_t i = 0; i < c.years; ++i) {
      expected.push_back(rec::SelectBrush{colors[i]});
      const int length = 200 + 100 * static_cast<int>(i);
      for (int m = 0; m < 12; ++m) {
        const int top = 380 - 70 * m - c.openHeight - static_cast<int>(i) * c.thinHeight;
        expected.push_back(rec::Rectangle{0, top, length, top - c.thinHeight});
      }
    }
    ASSERT_GE(calls.size(), first + expected.size());
    EXPECT_EQ(std::vector<rec::Call>(
                  calls.begin() + static_cast<std::ptrdiff_t>(first),
                  calls.begin() + static_cast<std::ptrdiff_t>(first + expected.size())),
              expected);
    // The last thin bar ends where the row's bar always ended.
    EXPECT_EQ(c.openHeight + static_cast<int>(c.years) * c.thinHeight, 60);
  }
}

TEST(YearComparisonDrawing, OtherYearsFollowTheScaleAndTheChartsEnd) {
  YearComparison comparison;
  ComparedYear year = Year("2024.kwh", 0);
  year.kwh[0] = 1700.0;  // beyond the large scale
  year.kwh[1] = 300.0;
  year.kwh[2] = std::nan("");
  year.kwh[3] = -50.0;
  comparison.years = {year};
  OpenYear open = FirstHalfYear();
  open.scale = "OK";
  const RecordingCanvas dc = Record(open, &comparison);
  const std::vector<rec::Rectangle> rects = dc.CallsOf<rec::Rectangle>();
  ASSERT_GE(rects.size(), 24u + 1u);
  // After the year's own twelve: January at the large scale's end, February
  // halved, no width for what is no number, a negative value left of the axis.
  EXPECT_EQ(rects[12], (rec::Rectangle{0, 340, 800, 320}));
  EXPECT_EQ(rects[13], (rec::Rectangle{0, 270, 150, 250}));
  EXPECT_EQ(rects[14], (rec::Rectangle{0, 200, 0, 180}));
  EXPECT_EQ(rects[15], (rec::Rectangle{0, 130, -25, 110}));
  EXPECT_EQ(comparison.years[0].kwh[0], 1700.0) << "the other year's figures stay as they were";
}

// On the 0 to 800 kWh scale a year of 900 kWh months would run past the axis
// end into the changes: each bar ends at x = 800 with an arrowhead inside
// its end (thin bars of 20 units: from 786 to the tip at 796 and back).
TEST(YearComparisonDrawing, ABarBeyondTheScaleEndsAtTheAxisEndMarked) {
  YearComparison comparison;
  comparison.years = {Year("2024.kwh", 900)};
  comparison.years[0].kwh[1] = 800;  // exactly the end: no mark
  const RecordingCanvas dc = Record(FirstHalfYear(), &comparison);
  const std::vector<rec::Rectangle> rects = dc.CallsOf<rec::Rectangle>();
  ASSERT_GE(rects.size(), 24u);
  for (int m = 0; m < 12; ++m) {
    const int top = 380 - 70 * m - 40;
    EXPECT_EQ(rects[12 + m], (rec::Rectangle{0, top, 800, top - 20})) << m;
  }
  const std::vector<rec::Call>& calls = dc.Calls();
  int marks = 0;
  for (std::size_t i = 0; i + 2 < calls.size(); ++i) {
    const auto* from = std::get_if<rec::MoveTo>(&calls[i]);
    if (from == nullptr || from->x != 786) continue;
    ++marks;
    const int top = from->y + 1;
    EXPECT_EQ(calls[i - 1], rec::Call(rec::SelectPen{{3, 0x000000}}));
    EXPECT_EQ(calls[i + 1], rec::Call(rec::LineTo{796, top - 10}));
    EXPECT_EQ(calls[i + 2], rec::Call(rec::LineTo{786, top - 19}));
    EXPECT_NE(top, 380 - 70 - 40) << "not February, which ends at the axis end";
  }
  EXPECT_EQ(marks, 11);
  for (const rec::Call& call : calls) {
    if (const auto* to = std::get_if<rec::LineTo>(&call)) {
      if (to->y < 400) {
        EXPECT_LE(to->x, 800) << "nothing past the axis end";
      }
    }
  }
}

// What the changes refer to stands above them; long names are shortened in
// the middle to what the window has room for right of the chart, keeping
// the year: 1200 x 800 pixels end at x = 1125, 1920 x 1000 at x = 1260, and
// a character of the legend takes about 12 units.
TEST(YearComparisonDrawing, TheLegendSaysWhatTheChangesReferToAndShortensLongNames) {
  YearComparison comparison;
  comparison.years = {Year("Haushalt 2026.kwh", 100),
                      Year("Haushalt Familie Mustermann 2024.kwh", 200)};
  comparison.reference = 1;
  comparison.referenceName = "2024";
  const struct {
    QSize size;
    const char* newest;  // (1125 − 960) / 12 = 13 or (1260 − 960) / 12 = 25 characters
    const char* longest;
  } cases[] = {
      {QSize(1200, 800), "Haus…2026.kwh", "Haus…2024.kwh"},
      {QSize(1920, 1000), "Haushalt 2026.kwh", "Haushalt Fam…ann 2024.kwh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size.width());
    const RecordingCanvas dc =
        Record(FirstHalfYear(), &comparison, c.size.width(), c.size.height());
    std::vector<rec::TextOut> legend;
    std::vector<std::string> changes;
    for (const rec::TextOut& text : dc.CallsOf<rec::TextOut>()) {
      if (text.x >= 820 && (text.x >= 920 || text.y > 400)) legend.push_back(text);
      if (text.x == 820 && text.y < 400) changes.push_back(text.text);
    }
    const std::vector<rec::TextOut> expected = {
        {960, 380, c.newest}, {960, 345, c.longest}, {820, 415, "Änderung gegenüber 2024"}};
    EXPECT_EQ(legend, expected);
    // Against 2024's 200 kWh, not the newest's 100: January 100 kWh is −50 %.
    ASSERT_EQ(changes.size(), 12u);
    EXPECT_EQ(changes[0], kMinus + "50 %");
  }
}

TEST(YearComparisonDrawing, ChangesBesideTheMonthsAndTheLegend) {
  YearComparison comparison = Years(3);
  comparison.referenceName = "2024";
  const RecordingCanvas dc = Record(FirstHalfYear(), &comparison);
  std::vector<rec::TextOut> changes;
  std::vector<rec::TextOut> legend;
  for (const rec::TextOut& text : dc.CallsOf<rec::TextOut>()) {
    if (text.x == 820 && text.y < 400) changes.push_back(text);
    if (text.x == 960) legend.push_back(text);
  }
  // Against the newest, 200 kWh a month: 100, 110, ... 150 kWh; nothing for
  // the months the open year has no entry for.
  const std::vector<rec::TextOut> expectedChanges = {{820, 362, kMinus + "50 %"},
                                                     {820, 292, kMinus + "45 %"},
                                                     {820, 222, kMinus + "40 %"},
                                                     {820, 152, kMinus + "35 %"},
                                                     {820, 82, kMinus + "30 %"},
                                                     {820, 12, kMinus + "25 %"},
                                                     {820, -58, ""},
                                                     {820, -128, ""},
                                                     {820, -198, ""},
                                                     {820, -268, ""},
                                                     {820, -338, ""},
                                                     {820, -408, ""}};
  EXPECT_EQ(changes, expectedChanges);
  const std::vector<rec::TextOut> expectedLegend = {
      {960, 380, "2024.kwh"}, {960, 345, "2023.kwh"}, {960, 310, "2022.kwh"}};
  EXPECT_EQ(legend, expectedLegend);
  // Above the changes, what they refer to.
  const std::vector<rec::TextOut> texts = dc.CallsOf<rec::TextOut>();
  EXPECT_NE(
      std::find(texts.begin(), texts.end(), rec::TextOut{820, 415, "Änderung gegenüber 2024"}),
      texts.end());
  // Each title beside a swatch of its year's colour.
  const std::vector<rec::Rectangle> rects = dc.CallsOf<rec::Rectangle>();
  ASSERT_GE(rects.size(), 3u);
  EXPECT_EQ(rects[rects.size() - 3], (rec::Rectangle{920, 378, 950, 358}));
  EXPECT_EQ(rects[rects.size() - 1], (rec::Rectangle{920, 308, 950, 288}));
}

// Which chart row a pixel row lies in; -1 between the rows.
int MonthAt(int pixelRow, int width, int height) {
  const double unit = std::min(width, height) / 1000.0;
  const double y = (height / 2 - pixelRow) / unit;
  // A pixel's rounding may reach half a pixel past the edge.
  const double slack = 1.0 / unit;
  for (int m = 0; m < 12; ++m) {
    if (y <= 380 - 70 * m + slack && y >= 320 - 70 * m - slack) return m;
  }
  return -1;
}

TEST(YearComparisonPicture, ThinBarsStayInTheirRowsAtEverySize) {
  const YearComparison comparison = Years(3);
  const std::array<QRgb, 3> colors = {qRgb(128, 128, 128), qRgb(150, 140, 210),
                                      qRgb(230, 170, 190)};
  const QSize sizes[] = {QSize(1920, 1000), QSize(1200, 800), QSize(800, 1200), QSize(640, 400),
                         QSize(320, 200)};
  for (const QSize size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
    const QImage image = Render(FirstHalfYear(), &comparison, size.width(), size.height());
    const double unit = std::min(size.width(), size.height()) / 1000.0;
    const int originX = size.width() / 2 - 300;
    // Every pixel of the thin bars' colours left of the legend lies in a
    // month's row; where the bars are a few pixels high, each row shows all
    // three colours.
    std::array<std::set<int>, 3> monthsSeen;
    const int legendLeft = originX + static_cast<int>(900 * unit);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < std::min(image.width(), legendLeft); ++x) {
        for (std::size_t i = 0; i < colors.size(); ++i) {
          if (image.pixel(x, y) != colors[i]) continue;
          const int month = MonthAt(y, size.width(), size.height());
          ASSERT_GE(month, 0) << "colour " << i << " at " << x << "," << y;
          monthsSeen[i].insert(month);
        }
      }
    }
    if (12 * unit >= 4) {
      for (std::size_t i = 0; i < colors.size(); ++i) EXPECT_EQ(monthsSeen[i].size(), 12u) << i;
    }
  }
}

TEST(YearComparisonPicture, BarsFromTopToBottomInEachRow) {
  // 1200 x 800: 0.8 pixels a unit, origin (300, 400). January's row spans
  // rows 96 to 143: the year's red bar (24 units), then grey, lavender, rose.
  const YearComparison comparison = Years(3);
  const QImage image = Render(FirstHalfYear(), &comparison);
  // Kept beside the test program, to be looked at.
  const QString path =
      QDir(QCoreApplication::applicationDirPath()).filePath("chart_comparison.png");
  ASSERT_TRUE(image.save(path)) << path.toStdString();
  const int column = 300 + 50;  // x = 62: inside all four bars
  std::vector<QRgb> bands;
  for (int y = 96; y <= 143; ++y) {
    const QRgb pixel = image.pixel(column, y);
    if (pixel == qRgb(0, 0, 0)) continue;  // outlines
    if (bands.empty() || bands.back() != pixel) bands.push_back(pixel);
  }
  const std::vector<QRgb> expected = {qRgb(255, 0, 0), qRgb(128, 128, 128), qRgb(150, 140, 210),
                                      qRgb(230, 170, 190)};
  EXPECT_EQ(bands, expected);
}

}  // namespace
