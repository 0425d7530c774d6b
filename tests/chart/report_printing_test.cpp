/*
 * Checks the printed consumption report and the chart on a printed page by recording their drawing
 * calls. DrawConsumptionReport is compared call by call on a RecordingCanvas sized in millimetres,
 * its frame is checked against several paper sizes, and the date, time and title helpers are
 * checked on their own. The report is also painted through QPainter onto an image so that pixel
 * positions can be checked. DrawChartOnPage must differ from DrawChart only in its first call, an
 * isotropic mapping.
 */
#include "chart/report_printing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "chart/chart_drawing.h"
#include "platform/drawing/canvas.h"

namespace {

using platform::BackgroundMode;
using platform::FontSpec;
using platform::RecordingCanvas;
using platform::TextAlign;
namespace rec = platform::rec;

constexpr platform::ColorRef kBlack = 0x000000;
// The rendered-page test looks for Qt::blue where the title is drawn with this value.
constexpr platform::ColorRef kBlue = 0xFF0000;

// These must match byte for byte the text that the report draws at x 500 on each month's row.
const char* const kMonthLabels[12] = {
    "Januar:", "Februar:", "M\xC3\xA4rz:", "April:",   "Mai:",      "Juni:",
    "Juli:",   "August:",  "September:",   "Oktober:", "November:", "Dezember:"};

// 09:05 on 3 March 2014.
std::tm MorningOfThirdMarch2014() {
  // Zero-initialising leaves the seconds and the other unset fields at 0. tm_year counts from 1900
  // and tm_mon from 0, so 2 is March.
  std::tm time{};
  time.tm_year = 2014 - 1900;
  time.tm_mon = 2;
  time.tm_mday = 3;
  time.tm_hour = 9;
  time.tm_min = 5;
  return time;
}

ChartLabels SomeLabels() {
  ChartLabels labels;
  for (int m = 0; m < 12; ++m) {
    // Each month gets a different text, for example "111.00 kWh" for December, so a row drawn in
    // the wrong place fails the comparison.
    labels.kwh[m] = std::to_string(100 + m) + ".00 kWh";
    labels.euro[m] = std::to_string(20 + m) + ".50 \xE2\x82\xAC";
  }
  labels.totalKwh = "Gesamt: 1266.00 kWh";
  labels.totalEuro = "Gesamt: 312.00 \xE2\x82\xAC";
  return labels;
}

TEST(ReportPrinting, OnePageInTenthsOfMillimetres) {
  // The canvas reports a printable area of 200 × 287 mm, and the frame's right and bottom edges
  // are derived from that size.
  RecordingCanvas dc(QSizeF(200.0, 287.0));
  const ChartLabels labels = SomeLabels();
  DrawConsumptionReport(dc, "ZUZUVIRODOROVU - Unbenannt", MorningOfThirdMarch2014(), labels);

  // right = 10 x 200 - 40, bottom = 490 - 10 x 287
  const int right = 1960;
  // y grows upward in this mapping, so everything below the page top is negative.
  const int bottom = -2380;
  std::vector<rec::Call> expected = {
      rec::SetLoMetricMapping{},
      rec::SelectFont{FontSpec{"Arial", -50, 600}},
      rec::SetTextColor{kBlue},
      rec::TextOut{50, -100, "ZUZUVIRODOROVU - Unbenannt"},
      rec::SelectFont{FontSpec{"Times New Roman", -50, 100}},
      rec::SetBkMode{BackgroundMode::Transparent},
      rec::SetTextAlign{TextAlign::BaselineLeft},
      rec::SetTextColor{kBlack},
      // the frame, its top edge drawn twice
      rec::MoveTo{50, -500},
      rec::LineTo{right, -500},
      rec::MoveTo{50, bottom},
      rec::LineTo{right, bottom},
      rec::MoveTo{right, -500},
      rec::LineTo{right, bottom},
      rec::MoveTo{50, -500},
      rec::LineTo{50, bottom},
      rec::MoveTo{50, -500},
      rec::LineTo{right, -500},
      rec::TextOut{50, -350, "Datum: 03.03.2014 "},
      rec::TextOut{50, -400, "Uhrzeit: 09:05"},
  };
  for (int m = 0; m < 12; ++m) {
    // Rows are 100 units (10 mm) apart: January is at -750 and December at -1850, which leaves the
    // totals at -2050 and -2150.
    const int y = -750 - 100 * m;
    expected.push_back(rec::TextOut{500, y, kMonthLabels[m]});
    expected.push_back(rec::TextOut{900, y, labels.euro[m]});
    expected.push_back(rec::TextOut{1300, y, labels.kwh[m]});
  }
  expected.push_back(rec::SetTextColor{kBlue});
  expected.push_back(rec::TextOut{500, -2050, labels.totalKwh});
  expected.push_back(rec::TextOut{500, -2150, labels.totalEuro});

  // The sizes are compared first so that a missing or extra call fails before the loop indexes
  // into both vectors.
  ASSERT_EQ(dc.Calls().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(dc.Calls()[i], expected[i]) << "call " << i << ": " << rec::ToString(dc.Calls()[i]);
  }
  // The totals stand inside the frame.
  EXPECT_GT(-2150, bottom);
}

TEST(ReportPrinting, FrameFollowsThePrintableArea) {
  struct Case {
    QSizeF sizeMm;
    int right, bottom;
  };
  // Sizes are rounded to whole millimetres first. For example, 203.2 becomes 203, giving 2030 − 40
  // = 1990, and 271.6 becomes 272, giving 490 − 2720 = −2230.
  const Case cases[] = {
      {{200.0, 287.0}, 1960, -2380},
      {{210.0, 297.0}, 2060, -2480},
      {{203.2, 271.6}, 1990, -2230},  // whole millimetres, rounded
      {{279.4, 203.2}, 2750, -1540},  // landscape letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sizeMm.width() << " x " << c.sizeMm.height());
    RecordingCanvas dc(c.sizeMm);
    DrawConsumptionReport(dc, "t", MorningOfThirdMarch2014(), ChartLabels{});
    const std::vector<rec::LineTo> lines = dc.CallsOf<rec::LineTo>();
    // The five lines are top, bottom, right, left and the top again. Only indices 0, 1 and 3 end
    // at a corner that moves with the page size.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], (rec::LineTo{c.right, -500}));
    EXPECT_EQ(lines[1], (rec::LineTo{c.right, c.bottom}));
    EXPECT_EQ(lines[3], (rec::LineTo{50, c.bottom}));
  }
}

TEST(ReportPrinting, DateAndTimeLines) {
  struct Case {
    int year, month, day, hour, minute;
    const char* date;
    const char* time;
  };
  const Case cases[] = {
      {2014, 3, 3, 9, 5, "Datum: 03.03.2014 ", "Uhrzeit: 09:05"},
      {1999, 12, 31, 23, 59, "Datum: 31.12.1999 ", "Uhrzeit: 23:59"},
      {2024, 2, 29, 0, 0, "Datum: 29.02.2024 ", "Uhrzeit: 00:00"},
  };
  for (const Case& c : cases) {
    std::tm time{};
    time.tm_year = c.year - 1900;
    time.tm_mon = c.month - 1;
    time.tm_mday = c.day;
    time.tm_hour = c.hour;
    time.tm_min = c.minute;
    // The date line keeps its trailing space, exactly as it is printed.
    EXPECT_EQ(ReportDateLine(time), c.date);
    EXPECT_EQ(ReportTimeLine(time), c.time);
  }
}

TEST(ReportPrinting, TitleLine) {
  // The file name is appended unchanged, extension included.
  EXPECT_EQ(ReportTitle("Unbenannt"), "ZUZUVIRODOROVU - Unbenannt");
  EXPECT_EQ(ReportTitle("Jahr 2014.kwh"), "ZUZUVIRODOROVU - Jahr 2014.kwh");
}

TEST(ReportPrinting, DrawnOnAPageTheTextsStandWhereTheyBelong) {
  // A page of 100 x 150 mm at 10 dots per millimetre.
  QImage page(1000, 1500, QImage::Format_RGB32);
  // 10000 dots per metre is 10 per millimetre, so one report unit of a tenth of a millimetre is
  // one pixel. The frame's top at −500 lands on row 500.
  page.setDotsPerMeterX(10000);
  page.setDotsPerMeterY(10000);
  page.fill(Qt::white);
  {
    // The painter is scoped so that it ends, and the drawing is finished, before any pixel is
    // read.
    QPainter painter(&page);
    platform::PainterCanvas dc(painter);
    ChartLabels labels;
    labels.totalKwh = "Gesamt: 10.00 kWh";
    DrawConsumptionReport(dc, "ZUZUVIRODOROVU - Unbenannt", MorningOfThirdMarch2014(), labels);
  }
  // The frame: 5 mm from the left, 50 mm from the top, right = 960 -> 96 mm,
  // bottom = 490 - 1500 -> 101 mm.
  EXPECT_EQ(page.pixelColor(50, 800), QColor(Qt::black)) << "left edge";
  EXPECT_EQ(page.pixelColor(500, 500), QColor(Qt::black)) << "top edge";
  EXPECT_EQ(page.pixelColor(960, 800), QColor(Qt::black)) << "right edge";
  EXPECT_EQ(page.pixelColor(500, 1010), QColor(Qt::black)) << "bottom edge";
  // The title in blue, its top 10 mm below the top of the page.
  bool blueTitle = false;
  // The title is drawn at y −100 with a 5 mm font, so scanning rows 100 to 159 covers its glyphs.
  for (int y = 100; y < 160 && !blueTitle; ++y) {
    for (int x = 50; x < 600 && !blueTitle; ++x) blueTitle = page.pixelColor(x, y) == Qt::blue;
  }
  EXPECT_TRUE(blueTitle);
}

// ---------------------------------------------------------------------------
// The chart on a printed page

std::vector<rec::Call> ChartCalls(int clientWidth, int clientHeight, int pageWidth,
                                  int pageHeight) {
  RecordingCanvas dc;
  // January is 120 kWh and February 80 kWh; the other months are zero.
  std::array<double, 12> kwh{120, 80};
  ChartLabels labels = SomeLabels();
  // A negative page width selects the plain screen drawing, which serves as the reference.
  if (pageWidth < 0) {
    DrawChart(dc, clientWidth, clientHeight, kwh, "", "", labels);
  } else {
    DrawChartOnPage(dc, clientWidth, clientHeight, pageWidth, pageHeight, kwh, "", "", labels);
  }
  return dc.Calls();
}

TEST(ChartOnAPage, TheWindowsPictureFillsThePage) {
  struct Case {
    const char* name;
    int clientWidth, clientHeight, pageWidth, pageHeight;
    rec::SetIsotropicMapping mapping;
  };
  // The scale factor is the smaller of page width ÷ client width and page height ÷ client height.
  // For landscape, 9900 / 1200 = 8.25 and 6000 / 800 = 7.5, so 7.5 gives 9000 by 6000, with the
  // height negated.
  const Case cases[] = {
      // A portrait page: the width decides, 4 device units per window pixel.
      {"portrait", 1200, 800, 4800, 6600, {1000, 1000, 4800, -3200, 1200, 1600}},
      // A landscape page: the height decides.
      {"landscape", 1200, 800, 9900, 6000, {1000, 1000, 9000, -6000, 2250, 3000}},
      {"a window as large as the page", 1200, 800, 1200, 800, {1000, 1000, 1200, -800, 300, 400}},
      {"odd sizes", 1201, 799, 2402, 3000, {1000, 1000, 2402, -1598, 600, 798}},
      {"no window: the page itself", 0, 0, 4800, 6600, {1000, 1000, 4800, -6600, 2100, 3300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<rec::Call> onPage =
        ChartCalls(c.clientWidth, c.clientHeight, c.pageWidth, c.pageHeight);
    ASSERT_FALSE(onPage.empty());
    EXPECT_EQ(onPage.front(), rec::Call(c.mapping)) << rec::ToString(onPage.front());
    // Everything after the mapping is the screen's drawing.
    std::vector<rec::Call> screen = ChartCalls(1200, 800, -1, -1);
    // With the first call of each list dropped, the rest must be equal. The page version therefore
    // changes only the mapping, whatever the client size.
    EXPECT_EQ(std::vector<rec::Call>(onPage.begin() + 1, onPage.end()),
              std::vector<rec::Call>(screen.begin() + 1, screen.end()));
  }
}

}  // namespace
