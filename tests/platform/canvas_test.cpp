/*
 * Exercises the drawing layer. PainterCanvas maps logical coordinates to pixels through an
 * isotropic or a 0.1 mm mapping and draws pens, brushes, rectangles, lines and text on a QPainter.
 * RecordingCanvas keeps the same calls as rec::Call values that can be compared and printed. Each
 * drawing case paints a fresh QImage through Paint and then probes single pixels, rows, columns or
 * the box of non-background ink. The cases pin down which end pixels are left out, how pens scale,
 * how huge coordinates are limited and that the painter's state comes back.
 */
#include "platform/drawing/canvas.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::BackgroundMode;
using platform::Canvas;
using platform::ColorRef;
using platform::FontSpec;
using platform::PainterCanvas;
using platform::PenSpec;
using platform::RecordingCanvas;
using platform::TextAlign;
namespace rec = platform::rec;

// ColorRef keeps red in the low byte and blue in the third, so these constants read backwards as
// hex; ToQColor reads them that way.
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kBlue = 0xFF0000;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;

// QImage::pixel returns QRgb with full alpha in an RGB32 image, so a ColorRef has to pass through
// ToQColor before it can be compared.
QRgb Rgb(ColorRef color) {
  return platform::ToQColor(color).rgb();
}

// Format_RGB32 has no transparency, so every probed pixel is opaque and equality with Rgb is
// exact.
QImage WhiteImage(int width, int height, ColorRef background = kWhite) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(platform::ToQColor(background));
  return image;
}

// Paints onto image through a fresh canvas and ends the painter.
void Paint(QImage& image, const std::function<void(PainterCanvas&)>& draw) {
  // The canvas is declared after the painter and so is destroyed first: it hands the painter back
  // before the painter ends, and the image is finished when Paint returns.
  QPainter painter(&image);
  PainterCanvas canvas(painter);
  draw(canvas);
}

// Rows of column x whose pixel has the given colour, as first..last; -1
// when there is none.
std::pair<int, int> RowsWith(const QImage& image, int x, ColorRef color) {
  int first = -1;
  int last = -1;
  for (int y = 0; y < image.height(); ++y) {
    if (image.pixel(x, y) != Rgb(color)) continue;
    if (first < 0) first = y;
    last = y;
  }
  return {first, last};
}

int CountInRow(const QImage& image, int y, ColorRef color) {
  int count = 0;
  for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == Rgb(color) ? 1 : 0;
  return count;
}

TEST(ColorRefTest, ReadsRedGreenBlueFromTheLowBytes) {
  EXPECT_EQ(platform::ToQColor(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(platform::ToQColor(0xFF0000), QColor(0, 0, 255));
  // 0x577821 splits into 0x21 = 33 red, 0x78 = 120 green and 0x57 = 87 blue.
  EXPECT_EQ(platform::ToQColor(0x577821), QColor(33, 120, 87));
  EXPECT_EQ(platform::ToQColor(0xAB000A00), QColor(0, 10, 0));  // the top byte is no colour
}

TEST(ColorRefTest, RgbWritesTheWindowsByteOrder) {
  // Rgb puts red in the low byte: 247, 255 and 85 become 0xF7, 0xFF and 0x55 read from the right.
  // Being constexpr, it can be checked by static_assert.
  static_assert(platform::Rgb(247, 255, 85) == 0x55FFF7);
  static_assert(platform::Rgb(208, 45, 33) == 0x212DD0);
  EXPECT_EQ(platform::ToQColor(platform::Rgb(1, 2, 3)), QColor(1, 2, 3));
  EXPECT_EQ(platform::ToQColor(platform::Rgb(255, 255, 255)), QColor(255, 255, 255));
}

// ---------------------------------------------------------------------------
// Mapping

struct MappingCase {
  // One row per case: the six SetIsotropicMapping arguments, a logical point and the device
  // coordinates DeviceX and DeviceY must give for it.
  const char* name;
  int windowExtX, windowExtY, viewportExtX, viewportExtY, viewportOrgX, viewportOrgY;
  int logicalX, logicalY;
  std::int64_t deviceX, deviceY;
};

TEST(PainterCanvasMapping, IsotropicMapsLogicalPointsToPixels) {
  // Both axes use the smaller viewport-to-window ratio, each with its own sign: 1200/1000 and
  // 800/1000 give 0.8. "axis top" maps y 400 to 400 − 320 = 80, and "totals" maps x −280 to 300 −
  // 224 = 76. Results round to the nearest pixel: −3 gives 297.6 → 298 and 402.4 → 402. Results
  // beyond a device are limited to plus or minus 2^24.
  const MappingCase cases[] = {
      // The chart in a window of 1200 x 800: 0.8 pixels per unit, y up.
      {"origin", 1000, 1000, 1200, -800, 300, 400, 0, 0, 300, 400},
      {"axis top", 1000, 1000, 1200, -800, 300, 400, 0, 400, 300, 80},
      {"axis bottom", 1000, 1000, 1200, -800, 300, 400, 0, -470, 300, 776},
      {"bottom line end", 1000, 1000, 1200, -800, 300, 400, 800, -470, 940, 776},
      {"totals", 1000, 1000, 1200, -800, 300, 400, -280, 480, 76, 16},
      {"rounds to nearest", 1000, 1000, 1200, -800, 300, 400, 1, 1, 301, 399},
      {"rounds negative", 1000, 1000, 1200, -800, 300, 400, -3, -3, 298, 402},
      // A tall window: the width decides.
      {"tall window", 1000, 1000, 800, -1200, 100, 600, 0, 400, 100, 280},
      {"tall window x", 1000, 1000, 800, -1200, 100, 600, 800, -470, 740, 976},
      // Both extents positive: y runs downward.
      {"y down", 100, 100, 50, 200, 0, 0, 10, 10, 5, 5},
      // The sign of a window extent flips its axis as well.
      {"window extent negative", 1000, -1000, 1000, 1000, 0, 0, 10, 100, 10, -100},
      // Far outside any device: limited, never overflowing.
      {"huge positive", 1, 1, 1000, 1000, 0, 0, INT_MAX, INT_MAX, 1 << 24, 1 << 24},
      {"huge negative", 1, 1, 1000, -1000, 0, 0, INT_MIN, INT_MAX, -(1 << 24), -(1 << 24)},
  };
  QImage image = WhiteImage(10, 10);
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Paint(image, [&](PainterCanvas& canvas) {
      canvas.SetIsotropicMapping(c.windowExtX, c.windowExtY, c.viewportExtX, c.viewportExtY,
                                 c.viewportOrgX, c.viewportOrgY);
      EXPECT_EQ(canvas.DeviceX(c.logicalX), c.deviceX);
      EXPECT_EQ(canvas.DeviceY(c.logicalY), c.deviceY);
    });
  }
}

TEST(PainterCanvasMapping, StartsOneToOneAndIgnoresAZeroExtent) {
  QImage image = WhiteImage(10, 10);
  Paint(image, [](PainterCanvas& canvas) {
    EXPECT_EQ(canvas.DeviceX(7), 7);
    EXPECT_EQ(canvas.DeviceY(7), 7);
    canvas.SetIsotropicMapping(10, 10, 20, 20, 1, 1);
    // Both calls with a zero extent are ignored and keep the earlier mapping, origin included: 7 ×
    // 20/10 + 1 = 15, where an origin of 0 would give 14.
    canvas.SetIsotropicMapping(0, 10, 20, 20, 0, 0);
    canvas.SetIsotropicMapping(10, 10, 20, 0, 0, 0);
    EXPECT_EQ(canvas.DeviceX(7), 15);
    EXPECT_EQ(canvas.DeviceY(7), 15);
  });
}

TEST(PainterCanvasMapping, LoMetricUsesTheImageResolution) {
  struct Case {
    int dotsPerMeter;
    int logical;
    std::int64_t device;
  };
  // LoMetric units are 0.1 mm, so device = logical × dotsPerMeter / 10000. For example, 1000 units
  // at 11811 dots per metre are 1181.1 → 1181 pixels, and 254 units at 3780 are 96.012 → 96.
  const Case cases[] = {
      {10000, 1000, 1000},                       // 10 dots per mm: one pixel per 0.1 mm
      {10000, 2870, 2870}, {11811, 1000, 1181},  // about 300 dpi: 100 mm = 1181.1 pixels
      {11811, 100, 118},   {3780, 254, 96},      // about 96 dpi: one inch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dotsPerMeter);
    QImage image = WhiteImage(20, 20);
    image.setDotsPerMeterX(c.dotsPerMeter);
    image.setDotsPerMeterY(c.dotsPerMeter);
    Paint(image, [&](PainterCanvas& canvas) {
      canvas.SetLoMetricMapping();
      EXPECT_EQ(canvas.DeviceX(c.logical), c.device);
      EXPECT_EQ(canvas.DeviceY(-c.logical), c.device);  // y grows upward from the top edge
      EXPECT_EQ(canvas.DeviceX(0), 0);
      EXPECT_EQ(canvas.DeviceY(0), 0);
    });
  }
}

TEST(PainterCanvasMapping, ReportsTheDeviceSizeInMillimetres) {
  // At 10000 dots per metre a pixel is 0.1 mm, so 2000 × 2870 pixels measure 200 × 287 mm.
  QImage image = WhiteImage(2000, 2870);
  image.setDotsPerMeterX(10000);
  image.setDotsPerMeterY(10000);
  Paint(image, [](PainterCanvas& canvas) {
    EXPECT_DOUBLE_EQ(canvas.DeviceSizeMm().width(), 200.0);
    EXPECT_DOUBLE_EQ(canvas.DeviceSizeMm().height(), 287.0);
    // The report's frame: 10 x 200 - 40 = 1960 units lands 4 mm inside
    // the right edge.
    canvas.SetLoMetricMapping();
    EXPECT_EQ(canvas.DeviceX(1960), 1960);
  });
}

TEST(PainterCanvasMapping, DrawsAtTheMappedPixels) {
  // A 3 x 3 logical square at (10, 10) with two pixels per unit and y up.
  QImage image = WhiteImage(100, 100);
  Paint(image, [](PainterCanvas& canvas) {
    canvas.SetIsotropicMapping(1, 1, 2, -2, 0, 100);
    canvas.SelectPen({1, kRed});
    canvas.SelectBrush(kGreen);
    canvas.Rectangle(10, 10, 13, 13);
  });
  // Device: x 20..26, y 74..80 -> pixels 20..25 and 74..79.
  EXPECT_EQ(image.pixel(20, 74), Rgb(kRed));
  EXPECT_EQ(image.pixel(25, 79), Rgb(kRed));
  EXPECT_EQ(image.pixel(22, 76), Rgb(kGreen));
  // Column 26 and row 80 are the excluded device edges; column 19 and row 73 lie just outside the
  // other two edges.
  EXPECT_EQ(image.pixel(26, 76), Rgb(kWhite));
  EXPECT_EQ(image.pixel(22, 80), Rgb(kWhite));
  EXPECT_EQ(image.pixel(19, 76), Rgb(kWhite));
  EXPECT_EQ(image.pixel(22, 73), Rgb(kWhite));
}

// ---------------------------------------------------------------------------
// Lines and rectangles

TEST(PainterCanvasDrawing, OnePixelLineLeavesOutItsLastPixel) {
  QImage image = WhiteImage(40, 40);
  Paint(image, [](PainterCanvas& canvas) {
    canvas.SelectPen({1, kBlue});
    canvas.MoveTo(20, 10);
    canvas.LineTo(20, 30);
    canvas.LineTo(5, 30);  // continues from the current position
    canvas.MoveTo(35, 30);
    canvas.LineTo(35, 10);  // upward
  });
  // Column 20 gets rows 10 to 29 from the first line and row 30 from the start of the second line,
  // which stops at x 6. The upward line leaves out its end row 10 and so covers rows 11 to 30.
  EXPECT_EQ(RowsWith(image, 20, kBlue), std::make_pair(10, 30));
  EXPECT_EQ(image.pixel(6, 30), Rgb(kBlue));
  EXPECT_EQ(image.pixel(5, 30), Rgb(kWhite));
  EXPECT_EQ(RowsWith(image, 35, kBlue), std::make_pair(11, 30));
}

TEST(PainterCanvasDrawing, PenWidthScalesWithTheMapping) {
  struct Case {
    int windowExt, viewportExt, penWidth, pixels;
  };
  // The pen width is scaled by viewport over window and rounded, but never drops below one pixel:
  // 4 × 0.8 = 3.2 → 3, 2 × 0.8 = 1.6 → 2, 10 × 0.5 → 5, and both 1 × 0.1 and width 0 give 1.
  const Case cases[] = {
      {1, 1, 3, 3},      {10, 5, 10, 5}, {1000, 800, 4, 3},
      {1000, 800, 2, 2}, {10, 1, 1, 1},  {10, 1, 0, 1},  // never thinner than a pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "pen " << c.penWidth << " at " << c.viewportExt << "/" << c.windowExt);
    QImage image = WhiteImage(60, 60);
    Paint(image, [&](PainterCanvas& canvas) {
      // Logical x 0 lands on column 30 and the line runs down from row 0, so row 30 crosses it in
      // every case, even at 1/10, where the line ends at row 100.
      canvas.SetIsotropicMapping(c.windowExt, c.windowExt, c.viewportExt, c.viewportExt, 30, 0);
      canvas.SelectPen({c.penWidth, kBlue});
      canvas.MoveTo(0, 0);
      canvas.LineTo(0, 1000);
    });
    EXPECT_EQ(CountInRow(image, 30, kBlue), c.pixels);
  }
}

TEST(PainterCanvasDrawing, RectangleCoversLeftToRightMinusOne) {
  QImage image = WhiteImage(40, 40);
  Paint(image, [](PainterCanvas& canvas) {
    canvas.SelectPen({1, kRed});
    canvas.SelectBrush(kGreen);
    // The corners are normalised to x 10..20 and y 10..15. The right column 20 and the bottom row
    // 15 are left out, so the red outline runs along columns 10 and 19 and rows 10 and 14.
    canvas.Rectangle(20, 15, 10, 10);  // corners in any order
  });
  struct Probe {
    int x, y;
    ColorRef color;
  };
  const Probe probes[] = {
      {10, 10, kRed},   {19, 14, kRed},   {19, 10, kRed},   {10, 14, kRed},  {11, 11, kGreen},
      {18, 13, kGreen}, {20, 12, kWhite}, {15, 15, kWhite}, {9, 12, kWhite}, {15, 9, kWhite},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(image.pixel(p.x, p.y), Rgb(p.color)) << "at " << p.x << "," << p.y;
  }
}

// Seamless cells: an outline in the fill's own colour covers exactly the
// rectangle's pixels, at any pen width, like any other outline would.
TEST(PainterCanvasDrawing, RectangleOutlinedInItsOwnColourCoversTheSamePixels) {
  // A pen of width 4 that spread past the rectangle would leave green in row 15 or column 20, and
  // the whole-image comparison would fail.
  for (const int penWidth : {0, 1, 4}) {
    QImage image = WhiteImage(40, 40);
    Paint(image, [&](PainterCanvas& canvas) {
      canvas.SelectPen({penWidth, kGreen});
      canvas.SelectBrush(kGreen);
      canvas.Rectangle(10, 10, 20, 15);
    });
    QImage expected = WhiteImage(40, 40);
    for (int y = 10; y < 15; ++y)
      for (int x = 10; x < 20; ++x) expected.setPixel(x, y, Rgb(kGreen));
    EXPECT_EQ(image, expected) << "pen " << penWidth;
  }
}

TEST(PainterCanvasDrawing, RectangleWithoutWidthOrHeightDrawsNothing) {
  QImage image = WhiteImage(40, 40);
  Paint(image, [](PainterCanvas& canvas) {
    canvas.SelectPen({1, kRed});
    canvas.SelectBrush(kGreen);
    // The first rectangle has equal left and right, the second equal top and bottom; neither gets
    // an outline or a fill.
    canvas.Rectangle(10, 10, 10, 30);
    canvas.Rectangle(5, 20, 30, 20);
  });
  EXPECT_EQ(image, WhiteImage(40, 40));
}

TEST(PainterCanvasDrawing, HugeCoordinatesDrawOnlyTheVisiblePart) {
  QImage image = WhiteImage(100, 60);
  Paint(image, [](PainterCanvas& canvas) {
    // Scaled by 1000, the corners lie far beyond int. With both extents positive, y runs downward,
    // so the fill must still cover the whole image from row 0 on.
    canvas.SetIsotropicMapping(1, 1, 1000, 1000, 0, 0);  // even INT_MAX grows
    canvas.SelectPen({0, kBlue});
    canvas.SelectBrush(kGreen);
    canvas.Rectangle(INT_MIN, 0, INT_MAX, INT_MAX);
    canvas.SetIsotropicMapping(1, 1, 1, 1, 0, 0);
    canvas.SelectPen({3, kRed});
    canvas.MoveTo(INT_MIN, 10);
    canvas.LineTo(INT_MAX, 10);
    canvas.MoveTo(INT_MIN, INT_MIN);
    canvas.LineTo(INT_MAX, INT_MAX);  // the diagonal keeps its slope when cut
    canvas.SelectPen({INT_MAX, kBlack});
    canvas.MoveTo(INT_MAX, INT_MAX);
    canvas.LineTo(INT_MAX, INT_MIN);  // far away, however wide
    canvas.SelectFont({"Arial", INT_MAX, 400});
    canvas.TextOut(INT_MAX, 0, "far");
  });
  // Pixel (40,40) lies on the diagonal, and (80,40) beside it must stay green: neither the
  // INT_MAX-wide pen nor the far text may reach it. Pixel (99,10) shows that the horizontal line
  // runs to the right edge.
  EXPECT_EQ(image.pixel(50, 40), Rgb(kGreen));
  EXPECT_EQ(image.pixel(50, 10), Rgb(kRed));
  EXPECT_EQ(image.pixel(99, 10), Rgb(kRed));
  EXPECT_EQ(image.pixel(40, 40), Rgb(kRed));
  EXPECT_EQ(image.pixel(80, 40), Rgb(kGreen));
}

// ---------------------------------------------------------------------------
// Text

// The rows and columns that hold a pixel other than the background (text is
// drawn with smoothed edges, so its ink is not one colour).
QRect InkBounds(const QImage& image, ColorRef background) {
  // Uniting a null QRect with another rect yields the other one, so the box starts at the first
  // ink pixel and stays empty when there is none.
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != Rgb(background)) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

TEST(PainterCanvasText, TopLeftHangsBelowThePointAndBaselineSitsOnIt) {
  // "H" has no descender: with TopLeft its ink lies inside the cell below
  // y; with BaselineLeft its ink ends on the row just above y.
  for (TextAlign align : {TextAlign::TopLeft, TextAlign::BaselineLeft}) {
    // At height 40 with a TopLeft point, the ink must lie below row 100 and end between rows 120
    // and 140. With BaselineLeft the ink ends exactly on row 99, so the point is the baseline.
    QImage image = WhiteImage(200, 200);
    Paint(image, [&](PainterCanvas& canvas) {
      canvas.SelectFont({"Arial", 40, 400});
      canvas.SetTextAlign(align);
      canvas.SetTextColor(kBlack);
      canvas.SetBkMode(BackgroundMode::Transparent);
      canvas.TextOut(20, 100, "H");
    });
    const QRect ink = InkBounds(image, kWhite);
    if (align == TextAlign::TopLeft) {
      EXPECT_GT(ink.top(), 100);
      EXPECT_LT(ink.bottom(), 140);
      EXPECT_GT(ink.bottom(), 120);
    } else {
      EXPECT_EQ(ink.bottom(), 99);
      EXPECT_LT(ink.top(), 80);
    }
    EXPECT_GE(ink.left(), 20);
  }
}

TEST(PainterCanvasText, CellHeightIsAscentPlusDescentAndNegativeIsTheEm) {
  // White text on an opaque white cell over red: the cell shows as a white
  // box whose height is the font's cell height in pixels.
  struct Case {
    const char* face;
    int height;
    int scaleNum, scaleDen;
    int minCell, maxCell;
  };
  // A positive height is the cell height scaled by the mapping: 30 at 4/5 is 24 pixels, so 23 to
  // 25 are accepted.
  const Case cases[] = {
      {"Times New Roman", 100, 1, 1, 99, 101},
      {"Times New Roman", 30, 4, 5, 23, 25},  // the chart's month font at 0.8
      {"Arial", 50, 1, 1, 49, 51},
      // -100: the em is 100 pixels, so the cell is taller (about 1.11 and
      // 1.15 em for these faces).
      {"Times New Roman", -100, 1, 1, 108, 114},
      {"Arial", -100, 1, 1, 110, 117},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.face << " " << c.height);
    QImage image = WhiteImage(300, 200, kRed);
    Paint(image, [&](PainterCanvas& canvas) {
      canvas.SetIsotropicMapping(c.scaleDen, c.scaleDen, c.scaleNum, c.scaleNum, 0, 0);
      canvas.SelectFont({c.face, c.height, 900});
      canvas.SetTextColor(kWhite);
      canvas.TextOut(10, 10, "Mg");  // default: opaque background, top left
    });
    // The text point 10 maps to 10 × 4/5 = 8 on both axes. The white run in column 8 must start
    // there, and its length is the cell height.
    const int left = c.scaleNum * 10 / c.scaleDen;
    const auto [first, last] = RowsWith(image, left, kWhite);
    EXPECT_EQ(first, left);
    EXPECT_GE(last - first + 1, c.minCell);
    EXPECT_LE(last - first + 1, c.maxCell);
  }
}

TEST(PainterCanvasText, OpaqueBackgroundFillsTheCellWhite) {
  for (BackgroundMode mode : {BackgroundMode::Opaque, BackgroundMode::Transparent}) {
    QImage image = WhiteImage(200, 100, kRed);
    Paint(image, [&](PainterCanvas& canvas) {
      canvas.SelectFont({"Times New Roman", 40, 400});
      canvas.SetBkMode(mode);
      canvas.SetTextColor(kBlue);
      canvas.TextOut(20, 20, "ab");
    });
    // The cell's top left corner lies above every glyph of "ab".
    const ColorRef corner = mode == BackgroundMode::Opaque ? kWhite : kRed;
    EXPECT_EQ(image.pixel(20, 20), Rgb(corner));
    // Column 19 and row 19 stay red in both modes, so the opaque cell begins exactly at the text
    // point.
    EXPECT_EQ(image.pixel(19, 20), Rgb(kRed));
    EXPECT_EQ(image.pixel(20, 19), Rgb(kRed));
    bool glyphs = false;  // blue ink, whatever the background
    for (int y = 20; y < 60; ++y) {
      for (int x = 20; x < 80; ++x)
        glyphs |= qBlue(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) < 60;
    }
    EXPECT_TRUE(glyphs);
  }
}

TEST(PainterCanvasText, EmptyTextDrawsNothingEvenWhenOpaque) {
  QImage image = WhiteImage(100, 100, kRed);
  Paint(image, [](PainterCanvas& canvas) {
    canvas.SelectFont({"Arial", 40, 400});
    // The red background stays untouched even though the background mode is still opaque by
    // default.
    canvas.TextOut(10, 10, "");
  });
  EXPECT_EQ(image, WhiteImage(100, 100, kRed));
}

TEST(PainterCanvasText, DrawsUtf8) {
  // "€" must reach the painter as one character, not as three Latin-1 ones.
  QImage euro = WhiteImage(200, 60);
  QImage latin = WhiteImage(200, 60);
  Paint(euro, [](PainterCanvas& canvas) {
    canvas.SelectFont({"Arial", 40, 400});
    canvas.TextOut(0, 0, "\xE2\x82\xAC");
  });
  Paint(latin, [](PainterCanvas& canvas) {
    canvas.SelectFont({"Arial", 40, 400});
    canvas.TextOut(0, 0, "\xC3\xA2\xC2\x82\xC2\xAC");
  });
  // One glyph of about 20 pixels against three glyphs.
  const QRect one = InkBounds(euro, kWhite);
  EXPECT_FALSE(one.isEmpty());
  EXPECT_LT(one.right(), 30);
  // The second image's ink must reach more than 10 pixels further right than the first's, so the
  // first string was drawn as a single glyph.
  EXPECT_GT(InkBounds(latin, kWhite).right(), one.right() + 10);
}

TEST(PainterCanvasText, WindowsFacesResolveToInstalledMetricTwins) {
  struct Case {
    std::string face;
    QString family;
  };
  const Case cases[] = {
      {"Times New Roman", "Liberation Serif"},
      {"times new roman", "Liberation Serif"},
      {"Arial", "Liberation Sans"},
      {"Liberation Mono", "Liberation Mono"},
  };
  for (const Case& c : cases) {
    // Face names match regardless of case, and a family that is already installed, such as
    // Liberation Mono, is returned unchanged.
    const QString family = PainterCanvas::ResolveFontFamily(c.face);
    EXPECT_EQ(family, c.family) << c.face;
    // The package is there: Qt does not fall back to another face.
    EXPECT_EQ(QFontInfo(QFont(family)).family(), c.family) << c.face;
  }
  // MS Shell Dlg resolves to some other non-empty family, not to its own name.
  EXPECT_FALSE(PainterCanvas::ResolveFontFamily("MS Shell Dlg").isEmpty());
  EXPECT_NE(PainterCanvas::ResolveFontFamily("MS Shell Dlg"), QString("MS Shell Dlg"));
}

TEST(PainterCanvasState, StartsLikeAFreshDeviceContext) {
  // Black one-pixel pen, white brush, black text on an opaque white cell,
  // top left alignment, one pixel per unit.
  QImage image = WhiteImage(200, 100, kRed);
  Paint(image, [](PainterCanvas& canvas) {
    // With nothing selected first, every call shows the defaults: a black outline at 10 and 29
    // with white inside, column 30 left red, the line on rows 10 to 29 and a white text cell at
    // (100,10).
    canvas.Rectangle(10, 10, 30, 30);
    canvas.MoveTo(50, 10);
    canvas.LineTo(50, 30);
    canvas.TextOut(100, 10, "Mi");
  });
  EXPECT_EQ(image.pixel(10, 10), Rgb(kBlack));
  EXPECT_EQ(image.pixel(11, 11), Rgb(kWhite));
  EXPECT_EQ(image.pixel(29, 29), Rgb(kBlack));
  EXPECT_EQ(RowsWith(image, 50, kBlack), std::make_pair(10, 29));
  EXPECT_EQ(image.pixel(30, 20), Rgb(kRed));
  EXPECT_EQ(image.pixel(100, 10), Rgb(kWhite));  // the text cell
  // Dark pixels are counted rather than matched, because smoothed glyph edges are grey; more than
  // 10 of them means black ink was drawn.
  int dark = 0;
  for (int y = 10; y < 30; ++y) {
    for (int x = 100; x < 130; ++x) dark += qGray(image.pixel(x, y)) < 80 ? 1 : 0;
  }
  EXPECT_GT(dark, 10);
}

TEST(PainterCanvasState, GivesThePainterBackAsItWas) {
  QImage image = WhiteImage(50, 50);
  // The painter gets a green 7-pixel pen and antialiasing before the canvas exists. It must have
  // both again after the canvas goes out of scope, although the canvas selected its own pen.
  QPainter painter(&image);
  painter.setPen(QPen(Qt::green, 7));
  painter.setRenderHint(QPainter::Antialiasing, true);
  {
    PainterCanvas canvas(painter);
    canvas.SelectPen({2, kRed});
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 10);
  }
  EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
  EXPECT_EQ(painter.pen().width(), 7);
  EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
}

// ---------------------------------------------------------------------------
// Recording

TEST(RecordingCanvasTest, KeepsEveryCallInOrder) {
  RecordingCanvas canvas(QSizeF(200.0, 287.0));
  // The calls go through the Canvas base reference, so the same interface the painting code uses
  // is the one being recorded.
  Canvas& dc = canvas;
  dc.SetLoMetricMapping();
  dc.SetIsotropicMapping(1, 2, 3, 4, 5, 6);
  dc.SelectPen({4, kBlue});
  dc.SelectBrush(kGreen);
  dc.SelectFont({"Arial", -50, 600});
  dc.SetTextColor(kRed);
  dc.SetBkMode(BackgroundMode::Transparent);
  dc.SetTextAlign(TextAlign::BaselineLeft);
  dc.MoveTo(1, 2);
  dc.LineTo(3, 4);
  dc.Rectangle(5, 6, 7, 8);
  dc.TextOut(9, 10, "M\xC3\xA4rz");
  // An empty TextOut is still recorded, whereas PainterCanvas draws nothing for it.
  dc.TextOut(9, 10, "");

  const std::vector<rec::Call> expected = {
      rec::SetLoMetricMapping{},
      rec::SetIsotropicMapping{1, 2, 3, 4, 5, 6},
      rec::SelectPen{{4, kBlue}},
      rec::SelectBrush{kGreen},
      rec::SelectFont{{"Arial", -50, 600}},
      rec::SetTextColor{kRed},
      rec::SetBkMode{BackgroundMode::Transparent},
      rec::SetTextAlign{TextAlign::BaselineLeft},
      rec::MoveTo{1, 2},
      rec::LineTo{3, 4},
      rec::Rectangle{5, 6, 7, 8},
      rec::TextOut{9, 10, "M\xC3\xA4rz"},
      rec::TextOut{9, 10, ""},
  };
  EXPECT_EQ(canvas.Calls(), expected);
  EXPECT_EQ(canvas.DeviceSizeMm(), QSizeF(200.0, 287.0));
  // CallsOf filters the recording by call type and keeps the order.
  EXPECT_EQ(canvas.CallsOf<rec::TextOut>().size(), 2u);
  const std::vector<rec::Rectangle> rectangles = {{5, 6, 7, 8}};
  EXPECT_EQ(canvas.CallsOf<rec::Rectangle>(), rectangles);
  canvas.Clear();
  EXPECT_TRUE(canvas.Calls().empty());
}

TEST(RecordingCanvasTest, EqualityLooksAtEveryField) {
  EXPECT_NE(rec::Call(rec::MoveTo{1, 2}), rec::Call(rec::LineTo{1, 2}));
  EXPECT_NE(rec::Call(rec::SelectFont{{"Arial", 25, 900}}),
            rec::Call(rec::SelectFont{{"Arial", 25, 900, true}}));
  EXPECT_NE(rec::Call(rec::SelectPen{{1, 0}}), rec::Call(rec::SelectPen{{1, 1}}));
  EXPECT_NE(rec::Call(rec::TextOut{1, 2, "a"}), rec::Call(rec::TextOut{1, 2, "b"}));
}

TEST(RecordingCanvasTest, PrintsCallsReadably) {
  // Colours print as 0x followed by six hex digits, negative values and UTF-8 text appear as given
  // with the text in quotes, and italic and underline are named only when set.
  const std::pair<rec::Call, std::string> cases[] = {
      {rec::SetIsotropicMapping{1000, 1000, 1200, -800, 300, 400},
       "SetIsotropicMapping(1000, 1000, 1200, -800, 300, 400)"},
      {rec::SetLoMetricMapping{}, "SetLoMetricMapping()"},
      {rec::SelectPen{{4, 0xFF0000}}, "SelectPen(width 4, 0xFF0000)"},
      {rec::SelectBrush{0x0078FF}, "SelectBrush(0x0078FF)"},
      {rec::SelectFont{{"Times New Roman", 25, 900}},
       "SelectFont(\"Times New Roman\", height 25, weight 900)"},
      {rec::SelectFont{{"Arial", -50, 600, true, true}},
       "SelectFont(\"Arial\", height -50, weight 600, italic, underline)"},
      {rec::SetTextColor{0}, "SetTextColor(0x000000)"},
      {rec::SetBkMode{BackgroundMode::Transparent}, "SetBkMode(Transparent)"},
      {rec::SetTextAlign{TextAlign::BaselineLeft}, "SetTextAlign(BaselineLeft)"},
      {rec::MoveTo{0, -470}, "MoveTo(0, -470)"},
      {rec::LineTo{800, -470}, "LineTo(800, -470)"},
      {rec::Rectangle{0, 380, 300, 320}, "Rectangle(0, 380, 300, 320)"},
      {rec::TextOut{-280, 460, "Gesamt: 704 \xE2\x82\xAC"},
       "TextOut(-280, 460, \"Gesamt: 704 \xE2\x82\xAC\")"},
  };
  for (const auto& [call, text] : cases) EXPECT_EQ(rec::ToString(call), text);
}

}  // namespace
