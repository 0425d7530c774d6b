/*
 * Draws the monthly comparison through a Canvas and shows it as a Qt widget that screen readers
 * can describe. DrawTariffChart maps the fixed logical plot onto the given rectangle and draws the
 * frame. If there are months, it scales both bars of every month against the dearest month's cents
 * and the price line against the highest weighted mean price. The widget keeps the comparison last
 * passed to SetComparison and repaints it through the same function used for printing. It installs
 * an accessibility factory once per process, so the chart's description is built from the year and
 * month lines.
 */
#include "market/dialog/tariff_chart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "market/comparison_texts.h"

namespace {

using platform::ColorRef;

constexpr ColorRef kBlack = platform::Rgb(0, 0, 0);
constexpr ColorRef kWhite = platform::Rgb(255, 255, 255);
constexpr platform::PenSpec kOutline{0, kBlack};
constexpr platform::PenSpec kPricePen{6, kPriceLineColor};
const platform::FontSpec kSmallFont{"Arial", 26, 400};

// snprintf cuts a figure longer than the 64-byte buffer short rather than writing past it.
std::string Figure(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

// Gives zero when either value is not positive; the negated comparisons also send NaN there. A
// value above top is clipped to the full 600-unit plot height. Example: value 50 with top 200
// gives 50/200·600 = 150 units.
int ChartHeight(double value, double top) {
  if (!(top > 0) || !(value > 0)) return 0;
  return static_cast<int>(std::lround(std::min(value, top) / top * (kChartBottom - kChartTop)));
}

void DrawTariffChart(platform::Canvas& dc, const std::optional<TariffComparison>& comparison,
                     QRect area) {
  // The isotropic mapping keeps the 1200×800 proportions on any area, so the dialog and the
  // printed page get the same shape.
  dc.SetIsotropicMapping(kTariffChartWidth, kTariffChartHeight, area.width(), area.height(),
                         area.x(), area.y());
  dc.SelectPen(kOutline);
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  dc.SetTextAlign(platform::TextAlign::TopLeft);
  dc.SetTextColor(kBlack);
  dc.SelectBrush(kWhite);
  // The frame is drawn before the early return, so a chart without months still shows its outline.
  dc.Rectangle(kChartLeft, kChartTop, kChartRight, kChartBottom);
  if (!comparison || comparison->months.empty()) return;

  const auto& months = comparison->months;
  // Both bar series share one euro scale: the largest dynamic or fixed cost of any month. The
  // price line has its own scale. When everything is zero, ChartHeight returns 0 and all marks lie
  // on the zero line.
  long long topCents = 0;
  double topPrice = 0;
  for (const MonthComparison& month : months) {
    topCents = std::max({topCents, month.dynamicCents, month.fixedCents});
    topPrice = std::max(topPrice, month.weightedMeanCents);
  }
  const double topEuro = static_cast<double>(topCents) / 100;
  dc.SelectFont(kSmallFont);
  dc.TextOut(kChartLeft, kChartTop - 60,
             "Euro (bis " + Figure("%.2f", topEuro) + "), gewichteter B\xC3\xB6rsenpreis (bis " +
                 Figure("%.2f", topPrice) + " ct/kWh)");

  // Each month gets an equal slot of the 960-unit width. Each bar is two fifths of the slot, at
  // least 1 unit, and the pair is centred in the slot. Example: 12 months give slot 80 and bar 32,
  // so the left bar starts (80−64)/2 = 8 units into its slot.
  const int slot = (kChartRight - kChartLeft) / static_cast<int>(months.size());
  const int bar = std::max(1, slot * 2 / 5);
  for (std::size_t i = 0; i < months.size(); ++i) {
    const int left = kChartLeft + static_cast<int>(i) * slot + (slot - 2 * bar) / 2;
    dc.SelectBrush(kDynamicBarColor);
    dc.Rectangle(left,
                 kChartBottom - ChartHeight(static_cast<double>(months[i].dynamicCents), topCents),
                 left + bar, kChartBottom);
    dc.SelectBrush(kFixedBarColor);
    dc.Rectangle(left + bar,
                 kChartBottom - ChartHeight(static_cast<double>(months[i].fixedCents), topCents),
                 left + 2 * bar, kChartBottom);
    char label[8];
    std::snprintf(label, sizeof label, "%02d", months[i].month);
    dc.TextOut(left, kChartBottom + 10, label);
  }
  dc.SelectPen(kPricePen);
  // The price line joins the centres of the slots; the first month starts the path with MoveTo.
  for (std::size_t i = 0; i < months.size(); ++i) {
    const int x = kChartLeft + static_cast<int>(i) * slot + slot / 2;
    const int y = kChartBottom - ChartHeight(months[i].weightedMeanCents, topPrice);
    if (i == 0)
      dc.MoveTo(x, y);
    else
      dc.LineTo(x, y);
  }
  dc.SelectPen(kOutline);
  dc.TextOut(kChartLeft, kChartBottom + 60,
             "blau: dynamisch, grau: fest, rot: gewichteter B\xC3\xB6rsenpreis");
}

// Without a comparison there is a fixed sentence; otherwise the year line and the month lines,
// separated by newlines.
QString TariffChartDescription(const std::optional<TariffComparison>& comparison) {
  if (!comparison) return QStringLiteral("Noch kein Vergleich.");
  QString text = QString::fromStdString(YearLine(*comparison));
  for (const MonthComparison& month : comparison->months)
    text += QLatin1Char('\n') + QString::fromStdString(MonthLine(month));
  return text;
}

namespace {

class TariffChartAccessible : public QAccessibleWidget {
 public:
  explicit TariffChartAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Chart) {}

  QString text(QAccessible::Text t) const override {
    // Only the description is computed here; every other text comes from QAccessibleWidget.
    if (t == QAccessible::Description)
      return TariffChartDescription(static_cast<const TariffChartWidget*>(widget())->comparison());
    return QAccessibleWidget::text(t);
  }
};

// Qt asks each installed factory by class name; returning nullptr leaves every other widget class
// to its normal interface.
QAccessibleInterface* TariffChartFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("TariffChartWidget") && object != nullptr &&
      object->isWidgetType())
    return new TariffChartAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

TariffChartWidget::TariffChartWidget(QWidget* parent) : QWidget(parent) {
  // The static's initialiser runs once per process, so later widgets do not install the factory a
  // second time.
  static const bool installed = [] {
    QAccessible::installFactory(&TariffChartFactory);
    return true;
  }();
  (void)installed;
  // Tab focus lets keyboard users reach the chart, so a screen reader can read its description.
  setFocusPolicy(Qt::TabFocus);
}

void TariffChartWidget::SetComparison(std::optional<TariffComparison> comparison) {
  m_comparison = std::move(comparison);
  update();
  // A screen reader that sits on the chart hears the new figures.
  QAccessibleEvent event(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

void TariffChartWidget::Draw(platform::Canvas& dc) const {
  DrawTariffChart(dc, m_comparison, rect());
}

// The white fill comes first, then the same Draw that printing uses.
void TariffChartWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  platform::PainterCanvas dc(painter);
  Draw(dc);
}
