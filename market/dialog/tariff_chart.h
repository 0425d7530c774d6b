#pragma once

// The comparison as a chart: for each month two bars side by side, the
// dynamic tariff's cost (blue) and the fixed tariff's (grey), on a euro
// scale from zero to the dearest month, and the consumption-weighted
// exchange price as a line through the months (red) on its own ct/kWh
// scale. Drawn through the Canvas in logical units of kTariffChartWidth ×
// kTariffChartHeight (y downward), so that the dialog, the printed page and
// a test's recording canvas get the same primitives.

#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>

#include "market/tariff_comparison.h"
#include "platform/drawing/canvas.h"

inline constexpr int kTariffChartWidth = 1200;
inline constexpr int kTariffChartHeight = 800;
// The plot: x from kChartLeft to kChartRight, the zero line at kChartBottom,
// the highest value at kChartTop.
inline constexpr int kChartLeft = 120;
inline constexpr int kChartRight = 1080;
inline constexpr int kChartTop = 80;
inline constexpr int kChartBottom = 680;

inline constexpr platform::ColorRef kDynamicBarColor = platform::Rgb(30, 90, 200);
inline constexpr platform::ColorRef kFixedBarColor = platform::Rgb(160, 160, 160);
inline constexpr platform::ColorRef kPriceLineColor = platform::Rgb(210, 30, 30);

// The height of a value on a scale from 0 to `top` (both > 0 or the zero
// line), in whole logical units above kChartBottom.
int ChartHeight(double value, double top);

// Maps the logical chart onto `area` (device units) and draws it; without
// a comparison only the plot's outline.
void DrawTariffChart(platform::Canvas& dc, const std::optional<TariffComparison>& comparison,
                     QRect area);

// What a screen reader hears: the year line first, then each month.
QString TariffChartDescription(const std::optional<TariffComparison>& comparison);

// The chart in the dialog; named for screen readers by its label.
class TariffChartWidget : public QWidget {
  Q_OBJECT

 public:
  explicit TariffChartWidget(QWidget* parent = nullptr);

  void SetComparison(std::optional<TariffComparison> comparison);
  const std::optional<TariffComparison>& comparison() const { return m_comparison; }
  // What paintEvent draws, onto any canvas.
  void Draw(platform::Canvas& dc) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<TariffComparison> m_comparison;
};
