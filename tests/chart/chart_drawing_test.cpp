/*
 * DrawChart is checked in two ways: a RecordingCanvas captures its drawing calls for comparison
 * with expected sequences, and a PainterCanvas renders it onto a QImage whose pixels are probed.
 * The recording has a fixed order, relied on by the slices below: 24 calls for mapping, axes and
 * grid, 24 for the twelve bars, then fonts and texts. Every helper takes ChartInput by non-const
 * reference because DrawChart lowers kWh values above 1600 in the array it is given. The picture
 * tests convert logical units to pixels with a scale of the smaller side over 1000 and an origin
 * at half the width less 300 and half the height, with y growing upward.
 */
#include "chart/chart_drawing.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/drawing/canvas.h"

namespace {

using platform::BackgroundMode;
using platform::ColorRef;
using platform::FontSpec;
using platform::PenSpec;
using platform::RecordingCanvas;
namespace rec = platform::rec;

// Infinite and NaN values cover bar lengths that fit no int.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ColorRef keeps red in its low byte: kBlue, 0xFF0000, renders as kBluePixel, qRgb(0, 0, 255).
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kBlue = 0xFF0000;

// The bar colours, January first.
constexpr std::array<ColorRef, 12> kBarColors = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                                 0xFFFF00, 0xFF00FF, 0x0078FF, 0x577821,
                                                 0x0078B7, 0x003A75, 0x700078, 0x000A00};

const char* const kMonths[12] = {"Januar",    "Februar", "M\xC3\xA4rz", "April",
                                 "Mai",       "Juni",    "Juli",        "August",
                                 "September", "Oktober", "November",    "Dezember"};

// The arguments DrawChart takes besides the canvas and size; an empty scale selects the small
// scale and empty texts are still drawn.
struct ChartInput {
  std::array<double, 12> kwh{};
  std::string scale;
  std::string marker;
  ChartLabels labels;
};

// The demonstration year: 50 to 800 kWh at 0.16 euro.
ChartInput DemoYear() {
  // The euro labels use integer arithmetic, values × 16 / 100, so 50 kWh gives 8; the fixed totals
  // match 4400 kWh, the sum of the twelve values, and 4400 × 0.16 = 704.
  ChartInput input;
  const int values[12] = {50, 100, 150, 200, 250, 300, 350, 400, 500, 600, 700, 800};
  for (int m = 0; m < 12; ++m) {
    input.kwh[m] = values[m];
    input.labels.kwh[m] = std::to_string(values[m]) + " kWh";
    input.labels.euro[m] = std::to_string(values[m] * 16 / 100) + " \xE2\x82\xAC";
  }
  input.labels.totalKwh = "Gesamt: 4400 kWh";
  input.labels.totalEuro = "Gesamt: 704 \xE2\x82\xAC";
  input.marker = "Demo";
  return input;
}

// Returns the whole recording; input.kwh may have been lowered once this returns.
RecordingCanvas Record(ChartInput& input, int width = 1200, int height = 800) {
  RecordingCanvas dc;
  DrawChart(dc, width, height, input.kwh, input.scale, input.marker, input.labels);
  return dc;
}

std::vector<rec::Call> Slice(const std::vector<rec::Call>& calls, std::size_t from,
                             std::size_t count) {
  // Clamping makes a short recording yield a short vector, so the comparison fails instead of
  // reading past the end.
  if (from >= calls.size()) return {};
  count = std::min(count, calls.size() - from);
  return {calls.begin() + static_cast<std::ptrdiff_t>(from),
          calls.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// ---------------------------------------------------------------------------
// The primitives

TEST(ChartDrawingPrimitives, BeginsWithMappingAxesAndGrid) {
  struct Case {
    int width, height;
    rec::SetIsotropicMapping mapping;
  };
  const Case cases[] = {
      {1200, 800, {1000, 1000, 1200, -800, 300, 400}},
      {1201, 799, {1000, 1000, 1201, -799, 300, 399}},  // halves truncated
      {500, 300, {1000, 1000, 500, -300, -50, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    ChartInput input = DemoYear();
    const RecordingCanvas dc = Record(input, c.width, c.height);
    // Window extent 1000 by 1000 and a negative viewport height, which flips y upward; the
    // vertical axis runs from y 400 down to -470 with a 4-wide blue pen, and the bottom axis along
    // y -470 to x 800.
    std::vector<rec::Call> expected = {
        c.mapping,
        rec::SelectPen{{4, kBlue}},
        rec::MoveTo{0, 400},
        rec::LineTo{0, -470},
        rec::MoveTo{0, -470},
        rec::LineTo{800, -470},
        rec::SelectPen{{2, kBlack}},
    };
    // Eight black grid lines of width 2 at x 100 to 800, then a 1-wide black pen for the bar
    // outlines.
    for (int x = 100; x <= 800; x += 100) {
      expected.push_back(rec::MoveTo{x, 400});
      expected.push_back(rec::LineTo{x, -470});
    }
    expected.push_back(rec::SelectPen{{1, kBlack}});
    EXPECT_EQ(Slice(dc.Calls(), 0, expected.size()), expected);
  }
}

TEST(ChartDrawingPrimitives, TwelveBarsEachWithItsBrush) {
  ChartInput input = DemoYear();
  const RecordingCanvas dc = Record(input);
  std::vector<rec::Call> expected;
  for (int m = 0; m < 12; ++m) {
    expected.push_back(rec::SelectBrush{kBarColors[m]});
    // Bars are 60 units tall and 70 apart, January at the top: row m spans y 380 − 70m down to 320
    // − 70m, starting at x 0.
    expected.push_back(
        rec::Rectangle{0, 380 - 70 * m, static_cast<int>(input.kwh[m]), 320 - 70 * m});
  }
  // Calls 24 to 47 are the bars, after the 24 mapping, axis and grid calls.
  EXPECT_EQ(Slice(dc.Calls(), 24, expected.size()), expected);
}

struct BarCase {
  const char* name;
  double value;
  std::string scale;
  int length;     // the rectangle's right x
  double stored;  // the value in the array after drawing
};

// The bar length is the value truncated towards zero, halved under "OK"; values above 1600 are
// stored back as 1600, NaN draws as 0 and stays NaN, and large negatives are cut to -1000000 in
// the drawing but kept in the array.
TEST(ChartDrawingPrimitives, BarLengthFromTheValue) {
  const BarCase cases[] = {
      {"small scale", 300.0, "", 300, 300.0},
      {"large scale halves", 300.0, "OK", 150, 300.0},
      {"above 1600 small", 1700.0, "", 1600, 1600.0},
      {"above 1600 large", 1700.0, "OK", 800, 1600.0},
      {"exactly 1600 stays", 1600.0, "", 1600, 1600.0},
      {"just above 1600", 1600.0001, "", 1600, 1600.0},
      {"truncated", 800.9, "", 800, 800.9},
      {"below one is no width", 0.9, "", 0, 0.9},
      {"truncated after halving", 123.9, "OK", 61, 123.9},
      {"negative truncates towards zero", -50.7, "", -50, -50.7},
      {"negative large", -50.7, "OK", -25, -50.7},
      {"lower case ok is small", 300.0, "ok", 300, 300.0},
      // Values that fit no int: no undefined conversion, a bounded bar.
      {"not a number", kNaN, "", 0, kNaN},
      {"not a number large", kNaN, "OK", 0, kNaN},
      {"infinite", kInf, "", 1600, 1600.0},
      {"huge", 1e300, "OK", 800, 1600.0},
      {"minus infinite", -kInf, "", -1000000, -kInf},
      {"huge negative", -1e300, "OK", -1000000, -1e300},
      {"beyond int negative", -3e9, "", -1000000, -3e9},
  };
  int month = 0;
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Adding 5 modulo 12 visits all twelve rows within the first twelve cases, since 5 and 12
    // share no factor.
    month = (month + 5) % 12;  // walk through the rows
    ChartInput input;
    input.kwh[month] = c.value;
    input.scale = c.scale;
    const RecordingCanvas dc = Record(input);
    const std::vector<rec::Rectangle> bars = dc.CallsOf<rec::Rectangle>();
    ASSERT_EQ(bars.size(), 12u);
    EXPECT_EQ(bars[month], (rec::Rectangle{0, 380 - 70 * month, c.length, 320 - 70 * month}));
    if (std::isnan(c.stored)) {
      EXPECT_TRUE(std::isnan(input.kwh[month]));
    } else {
      EXPECT_EQ(input.kwh[month], c.stored);
    }
  }
}

TEST(ChartDrawingPrimitives, LowersValuesAbove1600InPlaceAndLeavesTheRest) {
  ChartInput input;
  // Values above 1600, infinity included, become 1600; negatives, minus infinity and values at or
  // below 1600 are left untouched.
  input.kwh = {1700, 1600, 1600.5, 2e9, kInf, 0, -kInf, -5, 0.25, 800.9, 9999, 1599.99};
  Record(input);
  const std::array<double, 12> lowered = {1600,  1600, 1600, 1600,  1600, 0,
                                          -kInf, -5,   0.25, 800.9, 1600, 1599.99};
  EXPECT_EQ(input.kwh, lowered);
  // A second drawing finds nothing more to lower and draws the same.
  const RecordingCanvas first = Record(input);
  EXPECT_EQ(input.kwh, lowered);
  // Drawing again finds nothing to lower and repeats the calls exactly.
  EXPECT_EQ(Record(input).Calls(), first.Calls());
}

// Only the exact text "OK" selects the large scale; case, spaces or extra letters fall back to the
// small one.
TEST(ChartDrawingPrimitives, ScaleChoiceNeedsExactlyOK) {
  struct Case {
    std::string scale;
    bool large;
  };
  const Case cases[] = {{"OK", true},   {"ok", false},  {"Ok", false},   {"", false},
                        {"OK ", false}, {" OK", false}, {"OKAY", false}, {"Demo", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scale \"" + c.scale + "\"");
    ChartInput input;
    input.kwh[0] = 300.0;
    input.scale = c.scale;
    const RecordingCanvas dc = Record(input);
    EXPECT_EQ(dc.CallsOf<rec::Rectangle>()[0].x2, c.large ? 150 : 300);
    const std::vector<rec::TextOut> texts = dc.CallsOf<rec::TextOut>();
    ASSERT_GE(texts.size(), 10u);
    // Text 0 is the marker and text 1 the "0 kWh" label, so texts 2 and 9 are the first and last
    // grid labels at y 450: each grid step is 100 kWh on the small scale and 200 on the large one.
    EXPECT_EQ(texts[2], (rec::TextOut{100, 450, c.large ? "200 kWh" : "100 kWh"}));
    EXPECT_EQ(texts[9], (rec::TextOut{800, 450, c.large ? "1600 kWh" : "800 kWh"}));
  }
}

// Everything after the twelfth bar: fonts, text state and the texts, in
// the order they are drawn.
std::vector<rec::Call> ExpectedTexts(const ChartInput& input,
                                     const std::array<const char*, 8>& scaleLabels) {
  const FontSpec small{"Times New Roman", 25, 900};
  const FontSpec month{"Times New Roman", 30, 900};
  const FontSpec marker{"Times New Roman", 100, 900};
  const rec::SetBkMode transparent{BackgroundMode::Transparent};
  // The marker comes first, in the largest font at (550, 250), then the axis labels along y 450,
  // starting with "0 kWh" at x -25.
  std::vector<rec::Call> calls = {
      rec::SelectFont{marker},         transparent,
      rec::SetTextColor{kBlack},       rec::TextOut{550, 250, input.marker},
      rec::SelectFont{small},          transparent,
      rec::TextOut{-25, 450, "0 kWh"},
  };
  for (int i = 0; i < 8; ++i) calls.push_back(rec::TextOut{100 * (i + 1), 450, scaleLabels[i]});
  calls.push_back(rec::SelectFont{month});
  calls.push_back(transparent);
  calls.push_back(rec::SetTextColor{kBlack});
  // Month names stand at x -130, ten units below the top of their bar.
  for (int m = 0; m < 12; ++m) calls.push_back(rec::TextOut{-130, 370 - 70 * m, kMonths[m]});
  calls.push_back(rec::SelectFont{small});
  calls.push_back(transparent);
  for (int m = 0; m < 12; ++m) {
    // Euro labels sit 20 units below the kWh labels of the same row, both at x -280; all euro
    // labels are drawn before any kWh label.
    calls.push_back(rec::TextOut{-280, 360 - 70 * m, input.labels.euro[m]});
  }
  for (int m = 0; m < 12; ++m) {
    calls.push_back(rec::TextOut{-280, 380 - 70 * m, input.labels.kwh[m]});
  }
  // Only the two totals are drawn in blue, above the January row.
  calls.push_back(rec::SetTextColor{kBlue});
  calls.push_back(rec::TextOut{-280, 460, input.labels.totalEuro});
  calls.push_back(rec::TextOut{-280, 480, input.labels.totalKwh});
  return calls;
}

TEST(ChartDrawingPrimitives, TextsFollowTheBarsInOrder) {
  const std::array<const char*, 8> small = {"100 kWh", "200 kWh", "300 kWh", "400 kWh",
                                            "500 kWh", "600 kWh", "700 kWh", "800 kWh"};
  const std::array<const char*, 8> large = {"200 kWh",  "400 kWh",  "600 kWh",  "800 kWh",
                                            "1000 kWh", "1200 kWh", "1400 kWh", "1600 kWh"};
  ChartInput demo = DemoYear();
  // Every text distinct, so that a swapped row shows.
  ChartInput distinct;
  for (int m = 0; m < 12; ++m) {
    distinct.labels.euro[m] = "euro " + std::to_string(m);
    distinct.labels.kwh[m] = "kwh " + std::to_string(m);
  }
  distinct.labels.totalEuro = "total euro";
  distinct.labels.totalKwh = "total kwh";
  distinct.scale = "OK";
  ChartInput empty;  // a new document: all texts empty, still drawn as calls

  struct Case {
    const char* name;
    ChartInput* input;
    const std::array<const char*, 8>* labels;
  };
  const Case cases[] = {
      {"demo", &demo, &small}, {"distinct", &distinct, &large}, {"empty", &empty, &small}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordingCanvas dc = Record(*c.input);
    const std::vector<rec::Call> expected = ExpectedTexts(*c.input, *c.labels);
    // The size check proves nothing is drawn after the totals, and it holds for the empty input,
    // whose empty texts still produce their calls.
    ASSERT_EQ(dc.Calls().size(), 48 + expected.size());
    EXPECT_EQ(Slice(dc.Calls(), 48, expected.size()), expected);
  }
}

// ---------------------------------------------------------------------------
// The picture

QImage Render(ChartInput& input, int width = 1200, int height = 800) {
  QImage image(width, height, QImage::Format_RGB32);
  // The white fill lets probes tell untouched pixels from drawn ones.
  image.fill(Qt::white);
  QPainter painter(&image);
  platform::PainterCanvas dc(painter);
  DrawChart(dc, width, height, input.kwh, input.scale, input.marker, input.labels);
  return image;
}

QRgb Rgb(int r, int g, int b) {
  return qRgb(r, g, b);
}
const QRgb kWhitePixel = qRgb(255, 255, 255);
const QRgb kBlackPixel = qRgb(0, 0, 0);
const QRgb kBluePixel = qRgb(0, 0, 255);

// The rows of column x that are not blue between first and last.
std::vector<int> RowsNotBlue(const QImage& image, int x, int first, int last) {
  std::vector<int> rows;
  for (int y = first; y <= last; ++y) {
    // An empty result means every row from first to last is blue.
    if (image.pixel(x, y) != kBluePixel) rows.push_back(y);
  }
  return rows;
}

// Where two pictures differ.
QRect Difference(const QImage& a, const QImage& b) {
  QRect bounds;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      // Uniting 1-pixel rectangles into a null QRect yields the bounding box of all differing
      // pixels, or an empty rectangle when the pictures match.
      if (a.pixel(x, y) != b.pixel(x, y)) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// At 0.8 pixels per unit with the origin at (300, 400), y 400 maps to row 80 and y -470 to row 400
// + 376 = 776.
TEST(ChartDrawingPicture, AxisRunsFromRow80To776AtColumn300) {
  // 0.8 pixels per unit, origin at (300, 400).
  ChartInput empty;
  const QImage image = Render(empty);
  EXPECT_EQ(RowsNotBlue(image, 300, 80, 776), std::vector<int>{});
  EXPECT_NE(image.pixel(300, 70), kBluePixel);
  EXPECT_NE(image.pixel(300, 790), kBluePixel);
  // The bottom line at row 776 reaches x = 800, pixel 940; then the last
  // grid line, black, lies over it.
  EXPECT_EQ(image.pixel(720, 776), kBluePixel);
  EXPECT_EQ(image.pixel(950, 776), kWhitePixel);
  EXPECT_EQ(image.pixel(940, 500), kBlackPixel);
  // The first grid line, x 100 at pixel 380, is drawn after the axis and covers it.
  EXPECT_EQ(image.pixel(380, 776), kBlackPixel);
  // Bars of no width leave the axis alone.
  EXPECT_EQ(image.pixel(302, 120), kWhitePixel);
}

TEST(ChartDrawingPicture, ScaleIsTheSmallerSideOverAThousand) {
  struct Case {
    int width, height;
    int column, top, bottom;  // where the vertical axis lies
  };
  // For 800 x 1200 the origin is (100, 600), giving rows 600 − 320 = 280 to 600 + 376 = 976; for
  // 1000 x 500 the scale is 0.5 and the origin (200, 250), giving rows 50 to 250 + 235 = 485.
  const Case cases[] = {
      {1200, 800, 300, 80, 776},
      {800, 1200, 100, 280, 976},  // 0.8 from the width; origin (100, 600)
      {1000, 500, 200, 50, 485},   // 0.5; origin (200, 250)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    ChartInput empty;
    const QImage image = Render(empty, c.width, c.height);
    EXPECT_EQ(RowsNotBlue(image, c.column, c.top, c.bottom), std::vector<int>{});
    EXPECT_NE(image.pixel(c.column, c.top - 10), kBluePixel);
    EXPECT_NE(image.pixel(c.column, c.bottom + 10), kBluePixel);
  }
}

TEST(ChartDrawingPicture, BarsLieWhereTheGeometrySays) {
  ChartInput input;
  input.kwh[0] = 250.0;   // January: x 0..250 -> columns 300..499, rows 96..143
  input.kwh[11] = 800.0;  // December: x 0..800 -> columns 300..939, rows 712..759
  const QImage small = Render(input);
  input.scale = "OK";  // December halved: columns 300..619
  const QImage large = Render(input);

  struct Probe {
    const char* what;
    const QImage* image;
    int x, y;
    QRgb color;
  };
  const QRgb red = Rgb(255, 0, 0);
  const QRgb december = Rgb(0, 10, 0);
  // January's colour 0x0000FF renders as red, following the byte order shown at kBlack and kBlue;
  // each rectangle's outline ends one pixel short of its mapped right and bottom edge, so x 250 →
  // pixel 500 gives an outline at 499.
  const Probe probes[] = {
      {"January inside, just right of the axis", &small, 303, 120, red},
      {"January outline over the axis", &small, 300, 120, kBlackPixel},
      {"axis left of January", &small, 299, 120, kBluePixel},
      {"January right end", &small, 498, 120, red},
      {"January outline right", &small, 499, 120, kBlackPixel},
      {"past January", &small, 500, 120, kWhitePixel},
      {"January top", &small, 400, 96, kBlackPixel},
      {"above January", &small, 400, 95, kWhitePixel},
      {"January bottom", &small, 400, 143, kBlackPixel},
      {"below January", &small, 400, 144, kWhitePixel},
      {"December top", &small, 600, 712, kBlackPixel},
      {"December inside", &small, 600, 713, december},
      {"December inside low", &small, 600, 758, december},
      {"December bottom", &small, 600, 759, kBlackPixel},
      {"below December", &small, 600, 760, kWhitePixel},
      {"above December", &small, 600, 711, kWhitePixel},
      {"December near its end", &small, 930, 735, december},
      {"December halved inside", &large, 610, 735, december},
      {"December halved end", &large, 619, 735, kBlackPixel},
      {"past December halved", &large, 630, 735, kWhitePixel},
      {"January halved end", &large, 399, 120, kBlackPixel},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(p.image->pixel(p.x, p.y), p.color) << p.what << " at " << p.x << "," << p.y;
  }
}

TEST(ChartDrawingPicture, TextsStayInTheirPlaces) {
  ChartInput demo = DemoYear();
  const QImage full = Render(demo);

  ChartInput noMarker = DemoYear();
  noMarker.marker.clear();
  // The marker's cell hangs from (550, 250): pixel (740, 200), 80 pixels high.
  const QRect marker = Difference(full, Render(noMarker));
  ASSERT_FALSE(marker.isEmpty());
  EXPECT_GE(marker.left(), 740);
  EXPECT_GE(marker.top(), 200);
  EXPECT_LT(marker.bottom(), 280);

  ChartInput noTotals = DemoYear();
  noTotals.labels.totalEuro.clear();
  noTotals.labels.totalKwh.clear();
  // The totals: left at x = -280 (pixel 76), cells from y = 480 (row 16) down
  // to 460 - 25 (row 52); blue.
  const QImage withoutTotals = Render(noTotals);
  const QRect totals = Difference(full, withoutTotals);
  ASSERT_FALSE(totals.isEmpty());
  EXPECT_GE(totals.left(), 76);
  EXPECT_LT(totals.right(), 300);
  EXPECT_GE(totals.top(), 16);
  EXPECT_LE(totals.bottom(), 52);
  int blue = 0;
  for (int y = totals.top(); y <= totals.bottom(); ++y) {
    for (int x = totals.left(); x <= totals.right(); ++x) {
      blue += full.pixel(x, y) == kBluePixel ? 1 : 0;
    }
  }
  // Over 100 blue pixels inside the difference show that the totals were drawn in blue.
  EXPECT_GT(blue, 100);

  // The month texts stand left of the axis, from row 16 + ... down to
  // December's euro text (y = -410 - 25: row 748).
  ChartInput noMonthTexts = DemoYear();
  noMonthTexts.labels.euro = {};
  noMonthTexts.labels.kwh = {};
  const QRect monthTexts = Difference(full, Render(noMonthTexts));
  ASSERT_FALSE(monthTexts.isEmpty());
  EXPECT_GE(monthTexts.left(), 76);
  // The month names begin at x -130, pixel 196, so the labels must end left of them.
  EXPECT_LT(monthTexts.right(), 196);  // clear of the month names
  EXPECT_GE(monthTexts.top(), 96);
  EXPECT_LE(monthTexts.bottom(), 748);
}

TEST(ChartDrawingPicture, DemoYearPicture) {
  // Kept beside the test program (not wherever it was started), to be looked at.
  ChartInput demo = DemoYear();
  const QImage image = Render(demo);
  const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("chart_demo.png");
  ASSERT_TRUE(image.save(path)) << path.toStdString();
  // Each bar ends at 0.8 x its value, one pixel short; the row's middle.
  for (int m = 0; m < 12; ++m) {
    // 350 − 70m is the middle of row m's bar, between 380 − 70m and 320 − 70m, mapped at 0.8 below
    // the origin row 400.
    const int row = 400 - (350 - 70 * m) * 4 / 5;
    const int end = 300 + static_cast<int>(demo.kwh[m]) * 4 / 5 - 1;
    EXPECT_EQ(image.pixel(end, row), kBlackPixel) << "month " << m;
    // Two pixels past the outline lies either white or the grid, never the bar's own colour.
    EXPECT_NE(image.pixel(end + 2, row), platform::ToQColor(kBarColors[m]).rgb()) << "month " << m;
  }
}

}  // namespace
