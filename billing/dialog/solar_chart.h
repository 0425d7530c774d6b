#pragma once

// The chart of the solar balance's months: per month a bar of Erzeugung,
// split into Eigenverbrauch (below) and Einspeisung (on top), beside a bar
// of Bezug, under a legend of the three; on a meter that runs backwards the
// Erzeugung cannot be split and stands whole in a colour of its own. Drawn
// through the Canvas in logical units of kSolarChartWidth × kSolarChartHeight
// (y downward), so that the dialog, the printed page and a test's recording
// canvas get the same primitives.

#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

#include "billing/solar/solar_balance.h"
#include "platform/drawing/canvas.h"

inline constexpr int kSolarChartWidth = 1200;
inline constexpr int kSolarChartHeight = 600;
// The bars stand on y = kSolarBarBase and reach up to y = kSolarBarTop at
// the scale's end.
inline constexpr int kSolarBarBase = 540;
inline constexpr int kSolarBarTop = 70;

inline constexpr platform::ColorRef kOwnUseColor = platform::Rgb(0, 150, 0);
inline constexpr platform::ColorRef kFeedInColor = platform::Rgb(255, 190, 0);
inline constexpr platform::ColorRef kBoughtColor = platform::Rgb(200, 0, 0);
inline constexpr platform::ColorRef kMadeWholeColor = platform::Rgb(120, 200, 120);

// The kWh at the scale's end, in hundredths: the smallest 1, 2 or 5 × 10^k
// kWh not below the largest bar (Erzeugung or Bezug); 100 kWh without any.
long long SolarScaleEnd(const std::vector<SolarMonth>& months);

// Maps the logical chart onto `area` (device units) and draws it.
void DrawSolarChart(platform::Canvas& dc, const std::vector<SolarMonth>& months, QRect area);

// What a screen reader hears: every month with a figure, its bars' kWh.
QString SolarChartDescription(const std::vector<SolarMonth>& months);

// The chart in the dialog; named for screen readers by its label, described
// by SolarChartDescription.
class SolarChartWidget : public QWidget {
  Q_OBJECT

 public:
  explicit SolarChartWidget(QWidget* parent = nullptr);

  void SetMonths(std::vector<SolarMonth> months);
  const std::vector<SolarMonth>& months() const { return m_months; }
  // What paintEvent draws, onto any canvas.
  void Draw(platform::Canvas& dc) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<SolarMonth> m_months;
};
