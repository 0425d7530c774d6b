// Takes a screenshot of the X display and counts pixels of given colours:
//   screen_probe OUT.png [RRGGBB ...]
// prints one line "RRGGBB COUNT" per colour. The end-to-end test looks at
// the real program's window through it.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: screen_probe OUT.png [RRGGBB ...]\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 1;
  const QImage image = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  if (!image.save(QString::fromLocal8Bit(argv[1]))) return 1;
  for (int i = 2; i < argc; ++i) {
    const QRgb wanted = QString::fromLatin1(argv[i]).toUInt(nullptr, 16) | 0xFF000000u;
    long count = 0;
    for (int y = 0; y < image.height(); ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) count += line[x] == wanted ? 1 : 0;
    }
    std::printf("%s %ld\n", argv[i], count);
  }
  return 0;
}
