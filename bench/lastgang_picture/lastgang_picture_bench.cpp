// The "Jahresbild" of a year of quarter-hours (2024: 364 days of 96, one of
// 92 and one of 100, 35,136 cells) painted into a 1920 x 1080 image through
// the program's canvas, against filling the same cells' pixel rectangles in
// the same colours with QPainter directly (the floor). The two alternate;
// the medians of the runs and their ratio are printed.
//   bench_lastgang_picture [RUNS] [PAINTS_PER_RUN]
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "loadcurve/day_curve.h"
#include "loadcurve/dialog/year_picture.h"
#include "platform/drawing/canvas.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kGoal = 1.5;

// A household's year: a night's base, a morning and an evening peak, more
// in winter, and a few gaps, from a fixed sequence so every run is alike.
std::vector<LastgangDay> Year2024() {
  std::vector<LastgangDay> days;
  unsigned state = 12345;
  for (DayNumber day = DayOf(2024, 1, 1); day <= DayOf(2024, 12, 31); ++day) {
    LastgangDay one = EmptyLastgangDay(day);
    const double winter = 1.0 + 0.5 * std::cos((day - DayOf(2024, 1, 15)) * 2 * M_PI / 366);
    for (std::size_t q = 0; q < one.energy.size(); ++q) {
      state = state * 1103515245u + 12345u;
      if ((state >> 16) % 997 == 0) continue;  // a gap now and then
      const double hour = static_cast<double>(q) / 4;
      const double shape = 0.02 + 0.08 * std::exp(-std::pow(hour - 7.5, 2) / 2) +
                           0.15 * std::exp(-std::pow(hour - 19, 2) / 4);
      one.energy[q] =
          static_cast<MicroKwh>(1e6 * shape * winter * (0.8 + 0.4 * ((state >> 8) % 100) / 100.0));
      one.sources[q] = QuarterSource::Quarter;
    }
    days.push_back(std::move(one));
  }
  return days;
}

void PaintWithCanvas(QImage& image, const std::vector<LastgangDay>& days) {
  image.fill(Qt::white);
  QPainter painter(&image);
  platform::PainterCanvas canvas(painter);
  DrawYearPicture(canvas, days, QRect(0, 0, kWidth, kHeight));
}

// The floor: the cells alone, their pixel rectangles worked out with the
// same scale and filled with their colour; a missing cell grey with its
// diagonal.
void PaintDirectly(QImage& image, const std::vector<LastgangDay>& days) {
  image.fill(Qt::white);
  QPainter painter(&image);
  const double scale = std::min(static_cast<double>(kWidth) / kLastgangPictureWidth,
                                static_cast<double>(kHeight) / kLastgangPictureHeight);
  const auto px = [&](int logical) { return static_cast<int>(std::lround(logical * scale)); };
  const MicroKwh largest = LargestQuarter(days);
  const int columns = static_cast<int>(days.size());
  const QColor ground = platform::ToQColor(kMissingGround);
  const QColor hatch = platform::ToQColor(kMissingHatch);
  painter.setPen(hatch);
  for (int i = 0; i < columns; ++i) {
    const LastgangDay& day = days[static_cast<std::size_t>(i)];
    const int x1 = px(YearColumnLeft(i, columns));
    const int x2 = px(YearColumnLeft(i + 1, columns));
    const int count = static_cast<int>(day.energy.size());
    for (int q = 0; q < count; ++q) {
      const int y1 = px(YearCellTop(q, count));
      const int y2 = px(YearCellTop(q + 1, count));
      const QRect cell(x1, y1, x2 - x1, y2 - y1);
      if (day.sources[static_cast<std::size_t>(q)] == QuarterSource::None) {
        painter.fillRect(cell, ground);
        painter.drawLine(x1, y1, x2, y2);
        continue;
      }
      painter.fillRect(cell, platform::ToQColor(YearStepColor(
                                 YearColorStep(day.energy[static_cast<std::size_t>(q)], largest))));
    }
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(11, std::atoi(argv[1])) : 21;
  const int paints = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;

  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  const std::vector<LastgangDay> days = Year2024();
  std::size_t cells = 0;
  for (const LastgangDay& day : days) cells += day.energy.size();
  // Warm the caches of both before anything counts.
  PaintWithCanvas(image, days);
  PaintDirectly(image, days);

  std::vector<double> program;
  std::vector<double> floor;
  auto time = [&](auto&& paint) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < paints; ++i) paint();
    return timer.nsecsElapsed() / 1e6 / paints;
  };
  for (int run = 0; run < runs; ++run) {
    // Alternate which goes first, so that neither always meets a warm cache.
    if (run % 2 == 0) {
      program.push_back(time([&] { PaintWithCanvas(image, days); }));
      floor.push_back(time([&] { PaintDirectly(image, days); }));
    } else {
      floor.push_back(time([&] { PaintDirectly(image, days); }));
      program.push_back(time([&] { PaintWithCanvas(image, days); }));
    }
  }
  const double a = Median(program);
  const double b = Median(floor);
  std::printf(
      "Jahresbild %zu cells 1920x1080: %.3f ms, QPainter directly %.3f ms, ratio %.2f "
      "(goal <= %.2f), medians of %d runs of %d paints\n",
      cells, a, b, a / b, kGoal, runs, paints);
  return 0;
}
