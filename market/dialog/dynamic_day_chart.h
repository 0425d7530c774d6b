#pragma once

// "Tagesverlauf" of a comparison: one day's quarter-hours as bars in kWh,
// as the comparison priced them, and the dynamic price p of each
// quarter-hour as a line over them with its own scale on the right, drawn
// through the Canvas in the Lastgang day curve's logical units, so that
// the screen, the page and a test's recording canvas get the same calls.
// ← and → move by a day within the compared period. A screen reader hears
// the day, its kWh, its cost and its dearest quarter-hour.

#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

#include "market/dynamic_day.h"
#include "platform/drawing/canvas.h"

inline constexpr platform::ColorRef kDynamicDayPriceColor = platform::Rgb(200, 30, 30);

// The top of the price scale in whole ct/kWh: five equal steps that reach
// the dearest p; its bottom is 0, or as far below as the cheapest p goes.
struct PriceScale {
  double low = 0;
  double top = 0;
};
PriceScale PriceScaleOf(const DynamicDay& day);

void DrawDynamicDay(platform::Canvas& dc, const DynamicDay& day, QRect area);

class DynamicDayChart : public QWidget {
  Q_OBJECT

 public:
  // `input` is what the comparison was computed from; the day shown first
  // is `first`, kept within input->from .. input->to.
  DynamicDayChart(std::shared_ptr<const ComparisonInput> input, DayNumber first,
                  QWidget* parent = nullptr);

  DayNumber day() const { return m_day.day; }
  void SetDay(DayNumber day);
  const DynamicDay& Shown() const { return m_day; }

  void Draw(platform::Canvas& dc, QRect area) const { DrawDynamicDay(dc, m_day, area); }
  void Draw(platform::Canvas& dc) const { Draw(dc, rect()); }
  QString Description() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::shared_ptr<const ComparisonInput> m_input;
  DynamicDay m_day;
};
