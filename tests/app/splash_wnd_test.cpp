// The splash window at the first start of a run: its texts from the version
// resource, its size and place, its end after two seconds; and the reading
// of version resources written in other ways.
#include "app/splash_wnd.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWindow>
#include <fstream>

#include "app/splash_wnd_testing.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class SplashTest : public AppTest {
 protected:
  ~SplashTest() override { SetSplashVersionSourceForTesting({}); }

  // A version resource of our own making, used by the next splash window.
  void UseVersionResource(const std::string& text) {
    const std::filesystem::path path = home.root() / "test.version";
    std::ofstream(path, std::ios::binary) << text;
    SetSplashVersionSourceForTesting(path.string());
  }
};

TEST_F(SplashTest, TheFirstStartGreetsWithNameBuildAndCopyright) {
  ASSERT_TRUE(Start());
  ASSERT_NE(g_pSplash, nullptr);
  const CSplashWnd& splash = *g_pSplash;
  EXPECT_TRUE(splash.isVisible());
  EXPECT_EQ(splash.ProductText(), "          Wattimo          ");
  EXPECT_EQ(splash.BuildText(), "Build:1.0.0.9");
  EXPECT_NE(splash.CopyrightText().find("2014 Quendra Software"), std::string::npos);

  // Grown from the picture's 48 x 48 to the padded name in the title font.
  EXPECT_EQ(splash.BitmapSize(), QSize(48, 48));
  const QFontMetrics title(splash.TitleFont());
  EXPECT_EQ(splash.size(),
            QSize(title.horizontalAdvance(QString::fromStdString(splash.ProductText())) + 50,
                  2 * title.height()));
  // Over the middle of the main window (give or take the width of its
  // frame), in front of it, never taking its keys.
  const QPoint offset = splash.geometry().center() - Frame().geometry().center();
  EXPECT_LE(offset.manhattanLength(), 8) << offset.x() << ", " << offset.y();
  EXPECT_TRUE(Frame().geometry().contains(splash.geometry()));
  EXPECT_EQ(splash.window(), &splash);
  EXPECT_NE(QApplication::activeWindow(), &splash);
  // A splash for the window manager or compositor, not a tooltip: Wayland
  // shows a tooltip only as a popup of a window already on the screen.
  EXPECT_EQ(splash.windowType(), Qt::SplashScreen);
  // Above the main window only: it belongs to that window and asks for no
  // place above every other one, so that a question comes over it.
  EXPECT_FALSE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
  ASSERT_NE(splash.windowHandle(), nullptr);
  EXPECT_EQ(splash.windowHandle()->transientParent(), Frame().windowHandle());
}

TEST_F(SplashTest, ARaisedSizingBorderAndNoTitleBar) {
  ASSERT_TRUE(Start());
  ASSERT_NE(g_pSplash, nullptr);
  CSplashWnd& splash = *g_pSplash;
  EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint) << "no title bar";
  EXPECT_EQ(splash.contentsRect(), splash.rect().adjusted(4, 4, -4, -4));

  const QImage image = splash.grab().toImage();
  const QPalette& colors = splash.palette();
  const int w = image.width();
  const int h = image.height();
  ASSERT_EQ(image.size(), splash.size());
  ASSERT_NE(colors.light().color(), colors.shadow().color());
  // Light above and left, dark below and right, outer line then inner line,
  // then the band in the buttons' colour.
  struct Pixel {
    QPoint point;
    QColor colour;
  } const edge[] = {
      {{w / 2, 0}, colors.midlight().color()},   {{0, h / 2}, colors.midlight().color()},
      {{w / 2, 1}, colors.light().color()},      {{1, h / 2}, colors.light().color()},
      {{w / 2, h - 1}, colors.shadow().color()}, {{w - 1, h / 2}, colors.shadow().color()},
      {{w / 2, h - 2}, colors.dark().color()},   {{w - 2, h / 2}, colors.dark().color()},
      {{w / 2, 2}, colors.button().color()},     {{3, h / 2}, colors.button().color()},
      {{w / 2, h - 4}, colors.button().color()}, {{w - 3, h / 2}, colors.button().color()},
  };
  for (const Pixel& pixel : edge) {
    EXPECT_EQ(image.pixelColor(pixel.point).name(), pixel.colour.name())
        << pixel.point.x() << ", " << pixel.point.y();
  }
}

TEST_F(SplashTest, ItGoesAfterAboutTwoSecondsAndTheMainWindowRepaints) {
  QElapsedTimer clock;
  clock.start();
  // Counting from before the event loop has painted anything.
  ASSERT_TRUE(StartWithoutWaiting());
  ASSERT_NE(g_pSplash, nullptr);
  PaintCounter paints(&View());
  QTRY_VERIFY_WITH_TIMEOUT(g_pSplash == nullptr, 10000);
  EXPECT_GE(clock.elapsed(), 1900);
  EXPECT_GT(paints.paints, 0);

  // Only the first start of a run shows it: not File New, not a second call.
  EXPECT_TRUE(Command(ID_FILE_NEW));
  EXPECT_EQ(g_pSplash, nullptr);
  ASSERT_TRUE(CSplashWnd::ShowSplash(&View()));
  EXPECT_FALSE(CSplashWnd::ShowSplash(&View()));
}

const char kHeader[] = "\\\tFEEF04BD 1.0.0.9 1.0.0.9\n";

struct VersionCase {
  const char* what;
  std::string resource;  // empty: no file at all
  std::string product;
  std::string build;
  std::string copyright;
};

TEST_F(SplashTest, VersionResourcesOfEveryShape) {
  const VersionCase cases[] = {
      {"commas and blanks in the product version",
       std::string(kHeader) + "\\VarFileInfo\\Translation\t0407 04B0\n" +
           "\\StringFileInfo\\040704b0\\ProductName\tStrom\n" +
           "\\StringFileInfo\\040704b0\\ProductVersion\t1, 0, 0, 9\n" +
           "\\StringFileInfo\\040704b0\\LegalCopyright\t(c) Anna\n",
       "Strom", "Build:1.0.0.9", "(c) Anna"},
      {"no translation table: German on code page 1252",
       std::string(kHeader) + "\\StringFileInfo\\040704e4\\ProductName\tStrom\r\n" +
           "\\StringFileInfo\\040704b0\\ProductVersion\t2.0\r\n",
       "Strom", "Build:", ""},
      {"the values of another translation are not taken",
       std::string(kHeader) + "\\VarFileInfo\\Translation\t0409 04B0\n" +
           "\\StringFileInfo\\040704b0\\ProductName\tStrom\n",
       "", "Build:", ""},
      {"a wrong signature",
       "\\\t12345678 1.0.0.9 1.0.0.9\n\\StringFileInfo\\040704e4\\ProductName\tX\n", "", "", ""},
      {"no fixed record", "\\StringFileInfo\\040704e4\\ProductName\tX\n", "", "", ""},
      {"no file", "", "", "", ""},
  };
  for (const VersionCase& test : cases) {
    SCOPED_TRACE(test.what);
    if (test.resource.empty()) {
      SetSplashVersionSourceForTesting((home.root() / "missing.version").string());
    } else {
      UseVersionResource(test.resource);
    }
    QWidget owner;
    ASSERT_TRUE(CSplashWnd::ShowSplash(&owner));
    EXPECT_EQ(g_pSplash->ProductText(), test.product);
    EXPECT_EQ(g_pSplash->BuildText(), test.build);
    EXPECT_EQ(g_pSplash->CopyrightText(), test.copyright);
    if (test.product.empty() && test.build.empty()) {
      // Without texts only the picture shows, at its own size.
      EXPECT_EQ(g_pSplash->size(), QSize(48, 48));
    }
    // The splash goes with its owner.
  }
  EXPECT_EQ(g_pSplash, nullptr);
}

}  // namespace
