// Chart repaint: the whole chart of a full year drawn into a 1920 x 1080
// image through the program's canvas, against the same lines, bars and
// texts drawn with QPainter directly (the floor). The two alternate; the
// medians of the runs and their ratio are printed.
//   bench_chart_repaint [RUNS] [PAINTS_PER_RUN]
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "chart/chart_drawing.h"
#include "chart/chart_labels.h"
#include "platform/drawing/canvas.h"

namespace {

// Both paths draw into an image of this size, and the canvas chart receives it as its width and
// height.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Year {
  std::array<double, 12> kwh{};
  ChartLabels labels;
};

// Month m gets 180 + 45·m kWh, so January has 180 and December 675, all within the 800 kWh axis.
// Euros are kWh times 0.3 plus 10, so 180 kWh gives 64.00 €.
Year FullYear() {
  Year year;
  double totalKwh = 0;
  double totalEuro = 0;
  for (int m = 0; m < 12; ++m) {
    year.kwh[m] = 180 + 45 * m;
    const double euro = year.kwh[m] * 0.3 + 10;
    totalKwh += year.kwh[m];
    totalEuro += euro;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f kWh", year.kwh[m]);
    year.labels.kwh[m] = text;
    std::snprintf(text, sizeof text, "%.2f \u20ac", euro);
    year.labels.euro[m] = text;
  }
  char text[64];
  std::snprintf(text, sizeof text, "Gesamt: %.2f kWh", totalKwh);
  year.labels.totalKwh = text;
  std::snprintf(text, sizeof text, "Gesamt: %.2f \u20ac", totalEuro);
  year.labels.totalEuro = text;
  return year;
}

void PaintWithCanvas(QImage& image, Year& year) {
  image.fill(Qt::white);
  QPainter painter(&image);
  platform::PainterCanvas canvas(painter);
  DrawChart(canvas, kWidth, kHeight, year.kwh, std::string(), std::string(), year.labels);
}

// The floor: the chart's primitives with QPainter alone, in pixels.
QFont FloorFont(int cellPixels, const QPaintDevice* device) {
  QFont font(QStringLiteral("Liberation Serif"));
  font.setWeight(QFont::Black);
  font.setKerning(false);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setPixelSize(cellPixels);
  const QFontMetricsF metrics(font, device);
  // The size is rescaled so that ascent plus descent matches the wanted cell. For a 25-pixel cell
  // measuring 28, the result is 625 / 28 + 0.5 = 22.8, which truncates to 22.
  font.setPixelSize(
      std::max(1, int(cellPixels * cellPixels / (metrics.ascent() + metrics.descent()) + 0.5)));
  return font;
}

void PaintDirectly(QImage& image, const Year& year) {
  static const char* const kMonths[12] = {"Januar",    "Februar", "März",     "April",
                                          "Mai",       "Juni",    "Juli",     "August",
                                          "September", "Oktober", "November", "Dezember"};
  static const QRgb kBars[12] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00, 0x00ffff, 0xff00ff,
                                 0xff7800, 0x217857, 0xb77800, 0x753a00, 0x780070, 0x000a00};
  image.fill(Qt::white);
  QPainter painter(&image);
  // One unit is a thousandth of the shorter side, 1080 / 1000 = 1.08 pixels. The origin lies at
  // (660, 540), and y grows upward, which is why py subtracts.
  const double unit = std::min(kWidth, kHeight) / 1000.0;
  const double ox = kWidth / 2 - 300;
  const double oy = kHeight / 2;
  // Every coordinate drawn here stays positive, so adding 0.5 before truncation rounds to the
  // nearest pixel.
  auto px = [&](double x) { return int(ox + x * unit + 0.5); };
  auto py = [&](double y) { return int(oy - y * unit + 0.5); };
  auto line = [&](double x1, double y1, double x2, double y2) {
    painter.drawLine(px(x1), py(y1), px(x2), py(y2));
  };

  painter.setPen(QPen(QColor(0, 0, 255), 4 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  line(0, 400, 0, -470);
  line(0, -470, 800, -470);
  painter.setPen(QPen(Qt::black, 2 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (int x = 100; x <= 800; x += 100) line(x, 400, x, -470);
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  for (int m = 0; m < 12; ++m) {
    painter.setBrush(QColor::fromRgb(kBars[m]));
    // The top of bar m is 380 − 70·m units and the bar is 60 units tall, which leaves 10 units
    // between bars. Its length is the month's kWh, one unit per kWh, matching the grid lines
    // labelled every 100 kWh.
    const int top = 380 - 70 * m;
    painter.drawRect(QRect(QPoint(px(0), py(top)), QPoint(px(year.kwh[m]), py(top - 60))));
  }

  const QFont small = FloorFont(int(25 * unit + 0.5), &image);
  const QFont month = FloorFont(int(30 * unit + 0.5), &image);
  painter.setPen(Qt::black);
  auto text = [&](const QFont& font, double x, double y, const QString& s) {
    painter.setFont(font);
    const QFontMetricsF metrics(font, &image);
    // drawText places text by its baseline, so adding the ascent puts the text's top at y.
    painter.drawText(QPointF(px(x), py(y) + metrics.ascent()), s);
  };
  text(small, -25, 450, QStringLiteral("0 kWh"));
  for (int i = 1; i <= 8; ++i) text(small, 100 * i, 450, QStringLiteral("%1 kWh").arg(100 * i));
  for (int m = 0; m < 12; ++m) text(month, -130, 370 - 70 * m, QString::fromUtf8(kMonths[m]));
  for (int m = 0; m < 12; ++m) {
    text(small, -280, 360 - 70 * m, QString::fromStdString(year.labels.euro[m]));
    text(small, -280, 380 - 70 * m, QString::fromStdString(year.labels.kwh[m]));
  }
  painter.setPen(QColor(0, 0, 255));
  text(small, -280, 460, QString::fromStdString(year.labels.totalEuro));
  text(small, -280, 480, QString::fromStdString(year.labels.totalKwh));
}

// This returns the middle element after sorting; with an even count it takes the upper of the two
// middle values.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform must be set before QApplication is built, so that no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // There are at least 11 runs and at least one paint per run. A non-numeric argument gives 0 from
  // atoi and so falls to that minimum.
  const int runs = argc > 1 ? std::max(11, std::atoi(argv[1])) : 21;
  const int paints = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;

  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  Year year = FullYear();
  // Warm the font and glyph caches of both before anything counts.
  PaintWithCanvas(image, year);
  PaintDirectly(image, year);

  std::vector<double> program;
  std::vector<double> floor;
  auto time = [&](auto&& paint) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < paints; ++i) paint();
    // The elapsed nanoseconds become milliseconds per paint, averaged over the run.
    return timer.nsecsElapsed() / 1e6 / paints;
  };
  for (int run = 0; run < runs; ++run) {
    // Alternate which goes first, so that neither always meets a warm cache.
    if (run % 2 == 0) {
      program.push_back(time([&] { PaintWithCanvas(image, year); }));
      floor.push_back(time([&] { PaintDirectly(image, year); }));
    } else {
      floor.push_back(time([&] { PaintDirectly(image, year); }));
      program.push_back(time([&] { PaintWithCanvas(image, year); }));
    }
  }
  // A ratio above 1 means the canvas took longer than the plain QPainter floor.
  const double a = Median(program);
  const double b = Median(floor);
  std::printf(
      "chart repaint 1920x1080: %.3f ms, QPainter directly %.3f ms, ratio %.2f (goal <= 1.10),"
      " medians of %d runs of %d paints\n",
      a, b, a / b, runs, paints);
  return 0;
}
