// The program's icon and start picture, compiled in as raw pixels: every
// size is there, the colours are the drawing's, and the transparent corners
// stay transparent.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "resources/app_resources.h"
#include "resources/resource.h"

namespace {

TEST(ProgramPicturesTest, TheIconComesInSixSizesWithTheColoursOfItsDrawing) {
  const QIcon icon = resources::LoadIcon(IDR_MAINFRAME);
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(),
            (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));

  // At its drawn size: the red and green bars, the yellow ground, the orange
  // flash and the open corner.
  const QImage image = icon.pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(64, 64));
  struct Spot {
    int x, y;
    QRgb colour;
  } const spots[] = {
      {20, 18, qRgb(0xff, 0x00, 0x00)},
      {20, 30, qRgb(0x00, 0xff, 0x00)},
      {58, 40, qRgb(0xf7, 0xff, 0x55)},
      {44, 16, qRgb(0xff, 0x78, 0x00)},
  };
  for (const Spot& spot : spots) {
    EXPECT_EQ(image.pixel(spot.x, spot.y), spot.colour) << spot.x << ", " << spot.y;
  }
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);

  // A small size is drawn for its size, not cut from a big one.
  const QImage small = icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(small.size(), QSize(16, 16));
  EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(small.pixel(8, 8)), 255);
}

TEST(ProgramPicturesTest, TheStartPictureIsFortyEightPixelsSquareAndOpaque) {
  const QImage picture = resources::LoadBitmap(IDB_SPLASH).toImage();
  ASSERT_EQ(picture.size(), QSize(48, 48));
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 255);
  EXPECT_EQ(qAlpha(picture.pixel(47, 47)), 255);
}

TEST(ProgramPicturesTest, NumbersWithoutAPictureGiveNone) {
  EXPECT_TRUE(resources::LoadIcon(IDB_SPLASH).isNull());
  EXPECT_TRUE(resources::LoadBitmap(IDR_MAINFRAME).isNull());
}

}  // namespace
