// Takes a screenshot of the X display, or reads one that a compositor took,
// and reads it as a person would look at the chart:
//   screen_probe OUT.png [QUERY ...]
//   screen_probe --read IN.png [QUERY ...]
// prints one line per query:
//   RRGGBB  -> "RRGGBB COUNT": how many pixels of that colour the screen shows
//   X,Y     -> "X,Y RRGGBB": the colour at the chart's point (X, Y), in the
//              chart's own units (x to the right, y upward, 0 at the axis)
//   @X,Y    -> "@X,Y PX PY": where the chart's point (X, Y) lies on the screen
//   #PX,PY  -> "#PX,PY RRGGBB": the colour of the screen's pixel (PX, PY)
//   RRGGBB@X1,Y1,X2,Y2 -> "... COUNT": how many pixels of that colour lie in
//              the chart's rectangle from (X1, Y1) to (X2, Y2), edges included
// A chart point gives "none" when no chart is to be seen.
//
// The chart is found by its blue vertical axis, drawn from y = 400 down to
// y = -470 at x = 0: its pixel column, top and bottom give where the chart's
// units lie on the screen and how large they are.
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr QRgb kAxisBlue = 0xFF0000FF;
constexpr double kAxisTop = 400;
constexpr double kAxisBottom = -470;
constexpr double kHalfPen = 2;

struct ChartMapping {
  double originX = 0;
  double originY = 0;
  double unit = 0;  // pixels per chart unit
};

// The column of the axis is the one with the most blue; bars cover the axis's
// right half, so the left edge of the band of nearly as blue columns counts,
// plus half the pen.
std::optional<ChartMapping> FindChart(const QImage& image) {
  std::vector<int> blue(image.width(), 0);
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) blue[x] += line[x] == kAxisBlue ? 1 : 0;
  }
  int best = 0;
  for (int x = 1; x < image.width(); ++x) {
    if (blue[x] > blue[best]) best = x;
  }
  if (blue[best] < 100) return std::nullopt;
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    if (image.pixel(best, y) != kAxisBlue) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  int left = best;
  while (left > 0 && blue[left - 1] >= blue[best] * 9 / 10) --left;
  // The axis pen is 4 units wide with round caps: the line reaches 2 units
  // beyond each end, and its left edge lies 2 units left of x = 0.
  ChartMapping mapping;
  mapping.unit = (bottom - top + 1) / (kAxisTop - kAxisBottom + 2 * kHalfPen);
  mapping.originX = left + kHalfPen * mapping.unit;
  mapping.originY = top + (kAxisTop + kHalfPen) * mapping.unit;
  return mapping;
}

}  // namespace

int main(int argc, char** argv) {
  const bool readFile = argc >= 2 && QByteArray(argv[1]) == "--read";
  const int firstQuery = readFile ? 3 : 2;
  if (argc < firstQuery) {
    std::fprintf(
        stderr, "usage: screen_probe OUT.png | --read IN.png [RRGGBB | X,Y | @X,Y | #PX,PY ...]\n");
    return 2;
  }
  QImage image;
  std::optional<QGuiApplication> application;
  if (readFile) {
    image = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return 1;
  } else {
    application.emplace(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 1;
    image = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (!image.save(QString::fromLocal8Bit(argv[1]))) return 1;
  }
  const std::optional<ChartMapping> chart = FindChart(image);

  for (int i = firstQuery; i < argc; ++i) {
    const QString query = QString::fromLocal8Bit(argv[i]);
    if (query.indexOf('@') > 0) {
      const QRgb wanted = query.left(query.indexOf('@')).toUInt(nullptr, 16) | 0xFF000000u;
      const QStringList corners = query.mid(query.indexOf('@') + 1).split(',');
      if (!chart || corners.size() != 4) {
        std::printf("%s none\n", argv[i]);
        continue;
      }
      const auto px = [&](int k) { return chart->originX + corners[k].toDouble() * chart->unit; };
      const auto py = [&](int k) { return chart->originY - corners[k].toDouble() * chart->unit; };
      const int left = std::max(0, int(std::lround(std::min(px(0), px(2)))));
      const int right = std::min(image.width() - 1, int(std::lround(std::max(px(0), px(2)))));
      const int top = std::max(0, int(std::lround(std::min(py(1), py(3)))));
      const int bottom = std::min(image.height() - 1, int(std::lround(std::max(py(1), py(3)))));
      long count = 0;
      for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) count += image.pixel(x, y) == wanted ? 1 : 0;
      }
      std::printf("%s %ld\n", argv[i], count);
      continue;
    }
    if (!query.contains(',')) {
      const QRgb wanted = query.toUInt(nullptr, 16) | 0xFF000000u;
      long count = 0;
      for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) count += line[x] == wanted ? 1 : 0;
      }
      std::printf("%s %ld\n", argv[i], count);
      continue;
    }
    if (query.startsWith('#')) {
      const QStringList xy = query.mid(1).split(',');
      const int px = xy.value(0).toInt();
      const int py = xy.value(1).toInt();
      if (image.valid(px, py)) {
        std::printf("%s %06X\n", argv[i], image.pixel(px, py) & 0xFFFFFFu);
      } else {
        std::printf("%s none\n", argv[i]);
      }
      continue;
    }
    const bool where = query.startsWith('@');
    const QStringList xy = query.mid(where ? 1 : 0).split(',');
    const int px =
        chart ? int(std::lround(chart->originX + xy.value(0).toDouble() * chart->unit)) : -1;
    const int py =
        chart ? int(std::lround(chart->originY - xy.value(1).toDouble() * chart->unit)) : -1;
    if (!chart || !image.valid(px, py)) {
      std::printf("%s none\n", argv[i]);
    } else if (where) {
      std::printf("%s %d %d\n", argv[i], px, py);
    } else {
      std::printf("%s %06X\n", argv[i], image.pixel(px, py) & 0xFFFFFFu);
    }
  }
  return 0;
}
