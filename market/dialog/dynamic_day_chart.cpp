/*
 * Draws one comparison day as quarter-hour kWh bars with a price line, and wraps that drawing in a
 * keyboard-driven widget. PriceScaleOf fixes the right-hand scale. DrawDynamicDay maps kWh and
 * cents to logical y through EnergyY and PriceY, then paints the title, grid, bars, price line,
 * hours and legend through the Canvas. DynamicDayChart keeps the ComparisonInput shared with its
 * opener, rebuilds its DynamicDay with DynamicDayOf whenever the day changes, and tells
 * accessibility about the change. A factory installed once gives the widget an interface whose
 * description is Description().
 */
#include "market/dialog/dynamic_day_chart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "loadcurve/dialog/day_curve_picture.h"
#include "loadcurve/dialog/year_picture.h"
#include "loadcurve/energy_number.h"
#include "record/number_text.h"

namespace {

using platform::ColorRef;

constexpr ColorRef kBlack = platform::Rgb(0, 0, 0);
constexpr ColorRef kGrid = platform::Rgb(200, 200, 200);
constexpr ColorRef kWhite = platform::Rgb(255, 255, 255);
const platform::FontSpec kTitleFont{"Arial", 34, 700};
const platform::FontSpec kLabelFont{"Arial", 24, 400};
constexpr int kAxisSteps = 5;

// Presents the chart with the Chart role; its description is read from the chart each time, so it
// follows SetDay.
class DynamicDayAccessible : public QAccessibleWidget {
 public:
  explicit DynamicDayAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Chart) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description)
      return static_cast<const DynamicDayChart*>(widget())->Description();
    return QAccessibleWidget::text(t);
  }
};

// Answers only for DynamicDayChart widgets. Any other class gets nullptr, so Qt falls back to its
// other factories.
QAccessibleInterface* DynamicDayFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("DynamicDayChart") && object != nullptr && object->isWidgetType())
    return new DynamicDayAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

// kWh to whole millionths, rounded; for example 0.5125 kWh becomes 512500.
MicroKwh MicroOf(double kwh) {
  return static_cast<MicroKwh>(std::llround(kwh * 1e6));
}

// Scales kWh so that `top` (in millionths) reaches kDayTop. A quarter with half of top lands
// midway between kDayBottom and kDayTop. A non-positive top puts everything on the baseline
// instead of dividing by zero.
int EnergyY(double kwh, MicroKwh top) {
  if (top <= 0) return kDayBottom;
  return kDayBottom - static_cast<int>(std::lround(kwh * 1e6 * (kDayBottom - kDayTop) /
                                                   static_cast<double>(top)));
}

// Linear: scale.low sits on kDayBottom and scale.top on kDayTop. This needs top != low, which
// PriceScaleOf guarantees.
int PriceY(double cents, PriceScale scale) {
  return kDayBottom - static_cast<int>(std::lround((cents - scale.low) * (kDayBottom - kDayTop) /
                                                   (scale.top - scale.low)));
}

// Whole ct/kWh of five equal steps reaching `cents` (> 0).
double ScaleReach(double cents) {
  // The cents are rounded up to whole ct first, for example 24.3 to 25, before DayAxisTop finds
  // the axis top.
  return static_cast<double>(DayAxisTop(static_cast<MicroKwh>(std::ceil(cents))));
}

}  // namespace

PriceScale PriceScaleOf(const DynamicDay& day) {
  // Both ends start at 0, so the scale always contains zero, whatever the prices are.
  double dearest = 0;
  double cheapest = 0;
  for (const DynamicDayQuarter& q : day.quarters) {
    // Quarter-hours without a price do not move the scale.
    if (!q.priceCents) continue;
    dearest = std::max(dearest, *q.priceCents);
    cheapest = std::min(cheapest, *q.priceCents);
  }
  PriceScale scale;
  // A day below zero throughout still shows where zero is.
  scale.top = dearest > 0 ? ScaleReach(dearest) : 0;
  scale.low = cheapest < 0 ? -ScaleReach(-cheapest) : 0;
  // With no priced quarter-hour, or only prices of 0, both ends are 0; the scale then becomes 0 to
  // 5 ct so PriceY never divides by zero.
  if (scale.top == scale.low) scale.top = scale.low + kAxisSteps;
  return scale;
}

void DrawDynamicDay(platform::Canvas& dc, const DynamicDay& day, QRect area) {
  dc.SetIsotropicMapping(kLastgangPictureWidth, kLastgangPictureHeight, area.width(), area.height(),
                         area.x(), area.y());
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  dc.SetTextAlign(platform::TextAlign::TopLeft);
  dc.SetTextColor(kBlack);
  dc.SelectFont(kTitleFont);
  dc.TextOut(kDayLeft, 10, "Tagesverlauf " + DynamicDaySummary(day));

  double largest = 0;
  for (const DynamicDayQuarter& q : day.quarters) largest = std::max(largest, q.kwh);
  // At least one millionth, so a day without consumption still gets a positive axis top.
  const MicroKwh top = DayAxisTop(std::max<MicroKwh>(1, MicroOf(largest)));
  const PriceScale scale = PriceScaleOf(day);

  // The grid, the kWh on the left and the prices on the right.
  dc.SelectFont(kLabelFont);
  dc.SelectBrush(kWhite);
  dc.SelectPen({0, kBlack});
  dc.Rectangle(kDayLeft, kDayTop, kDayRight, kDayBottom);
  for (int step = 0; step <= kAxisSteps; ++step) {
    const MicroKwh value = top / kAxisSteps * step;
    const int y = kDayBottom - step * (kDayBottom - kDayTop) / kAxisSteps;
    // Only the inner lines are drawn here; the rectangle above already forms the bottom and top.
    if (step > 0 && step < kAxisSteps) {
      dc.SelectPen({0, kGrid});
      dc.MoveTo(kDayLeft, y);
      dc.LineTo(kDayRight, y);
    }
    dc.TextOut(5, y - 12, KwhText(value) + " kWh");
    // Price labels step evenly from low to top. For example, a scale of -10 to 40 gives -10, 0,
    // 10, 20, 30, 40.
    const double cents = scale.low + (scale.top - scale.low) * step / kAxisSteps;
    dc.TextOut(kDayRight + 8, y - 12, FormatFixed(cents, 0) + " ct");
  }

  const int count = static_cast<int>(day.quarters.size());
  dc.SelectPen({0, kDayBarColor});
  dc.SelectBrush(kDayBarColor);
  for (int q = 0; q < count; ++q) {
    const int y = EnergyY(day.quarters[static_cast<std::size_t>(q)].kwh, top);
    // A quarter whose bar would have no height is not drawn at all.
    if (y < kDayBottom) dc.Rectangle(DayBarLeft(q, count), y, DayBarLeft(q + 1, count), kDayBottom);
  }

  // The price through the middle of each bar; a quarter-hour without one
  // breaks the line.
  dc.SelectPen({4, kDynamicDayPriceColor});
  bool drawing = false;
  for (int q = 0; q < count; ++q) {
    const std::optional<double>& p = day.quarters[static_cast<std::size_t>(q)].priceCents;
    if (!p) {
      drawing = false;
      continue;
    }
    // x is the middle of the quarter's bar, so the line meets each bar's centre.
    const int x = (DayBarLeft(q, count) + DayBarLeft(q + 1, count)) / 2;
    const int y = PriceY(*p, scale);
    // After a gap, the first priced quarter starts a new segment with MoveTo instead of joining
    // across the gap.
    if (drawing)
      dc.LineTo(x, y);
    else
      dc.MoveTo(x, y);
    drawing = true;
  }

  // The hour marks below the bars are placed by the same count of bars.
  DrawDayHours(dc, day.day, count);

  const int legendY = kDayBottom + 60;
  dc.SelectPen({0, kDayBarColor});
  dc.SelectBrush(kDayBarColor);
  dc.Rectangle(kDayLeft, legendY, kDayLeft + 40, legendY + 24);
  dc.TextOut(kDayLeft + 55, legendY, "Viertelstunden in kWh");
  dc.SelectPen({4, kDynamicDayPriceColor});
  // The legend repeats the bar's and the line's colour and pen, 60 units below the chart.
  dc.MoveTo(kDayLeft + 800, legendY + 12);
  dc.LineTo(kDayLeft + 840, legendY + 12);
  dc.TextOut(kDayLeft + 855, legendY, "dynamischer Preis in ct/kWh");
}

DynamicDayChart::DynamicDayChart(std::shared_ptr<const ComparisonInput> input, DayNumber first,
                                 QWidget* parent)
    : QWidget(parent), m_input(std::move(input)) {
  // A function-local static runs its initializer only once, so the factory is installed on the
  // first chart only.
  static const bool installed = [] {
    QAccessible::installFactory(&DynamicDayFactory);
    return true;
  }();
  (void)installed;
  // The day is moved by the keyboard, so the chart takes the focus by Tab.
  setFocusPolicy(Qt::StrongFocus);
  // The first day is clamped to the period before it is computed, so a day outside input->from ..
  // input->to never reaches DynamicDayOf.
  m_day = DynamicDayOf(*m_input, std::clamp(first, m_input->from, m_input->to));
}

void DynamicDayChart::SetDay(DayNumber day) {
  day = std::clamp(day, m_input->from, m_input->to);
  // At either end of the period, the clamp gives back the shown day; the key press then redraws
  // nothing and raises no accessibility event.
  if (day == m_day.day) return;
  m_day = DynamicDayOf(*m_input, day);
  update();
  // A screen reader that sits on the chart hears the new figures.
  QAccessibleEvent event(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

QString DynamicDayChart::Description() const {
  return QString::fromStdString(DynamicDaySummary(m_day));
}

void DynamicDayChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The canvas draws with a transparent background, so the white comes from this fill.
  painter.fillRect(rect(), Qt::white);
  platform::PainterCanvas dc(painter);
  Draw(dc);
}

void DynamicDayChart::keyPressEvent(QKeyEvent* event) {
  // The keypad modifier is masked out so that the arrow keys of the numeric keypad also move the
  // day. With Shift, Ctrl or Alt held, the key goes to QWidget.
  if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (event->key() == Qt::Key_Left) {
      SetDay(m_day.day - 1);
      return;
    }
    if (event->key() == Qt::Key_Right) {
      SetDay(m_day.day + 1);
      return;
    }
  }
  QWidget::keyPressEvent(event);
}
