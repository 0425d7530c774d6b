/*
 * Draws the solar months as bars on a fixed 1200 × 600 logical grid and describes them for screen
 * readers. DrawSolarChart maps that grid isotropically onto the given area and draws the legend
 * and the axes, labelled with the end from SolarScaleEnd. For each month numbered 1 to 12 it draws
 * an Erzeugung bar, stacked or whole, and a Bezug bar beside it. SolarChartWidget keeps the months
 * and paints through the same function. A factory installed once gives it an accessible chart
 * described by SolarChartDescription.
 */
#include "billing/dialog/solar_chart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <algorithm>
#include <array>

#include "billing/cents.h"
#include "billing/solar/solar_texts.h"

namespace {

using platform::ColorRef;

constexpr ColorRef kBlack = platform::Rgb(0, 0, 0);
constexpr platform::PenSpec kOutline{0, kBlack};
const platform::FontSpec kChartFont{"Arial", 22, 400};

constexpr int kAxisX = 90;
// 12 × 91 = 1092, so the last month ends at 1182, inside the 1200-wide grid.
constexpr int kMonthWidth = 91;  // twelve months fill the 1100 units right of the axis
constexpr int kBarOffset = 10;   // from the month's left edge to its first bar
constexpr int kBarWidth = 35;
constexpr int kBarGap = 3;

constexpr std::array<const char*, 12> kShortMonths = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                                      "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

// The bar's height for hundredths of a kWh, rounded; nothing below 0.
int BarHeight(long long hundredths, long long scaleEnd) {
  if (hundredths <= 0) return 0;
  // 470 units span the scale's end and larger values are clipped to it, e.g. 25000 hundredths on
  // an end of 50000 give RoundQuotient(25000 × 470, 50000) = 235.
  return static_cast<int>(
      RoundQuotient(std::min(hundredths, scaleEnd) * (kSolarBarBase - kSolarBarTop), scaleEnd));
}

void Box(platform::Canvas& dc, ColorRef color, int x1, int y1, int x2, int y2) {
  // A zero-height box is skipped, so an empty bar leaves no outline on the base line.
  if (y1 == y2) return;
  dc.SelectBrush(color);
  dc.Rectangle(x1, y1, x2, y2);
}

void Legend(platform::Canvas& dc, bool whole) {
  struct Item {
    ColorRef color;
    const char* text;
  };
  std::vector<Item> items = {
      {kOwnUseColor, "Eigenverbrauch"}, {kFeedInColor, "Einspeisung"}, {kBoughtColor, "Bezug"}};
  // The fourth entry is shown only when some month's Erzeugung stands whole.
  if (whole) items.push_back({kMadeWholeColor, "Erzeugung (Zähler mit Saldo)"});
  int x = kAxisX;
  for (const Item& item : items) {
    Box(dc, item.color, x, 10, x + 22, 32);
    dc.TextOut(x + 30, 10, item.text);
    x += 260;
  }
}

std::string KwhText(long long hundredths) {
  // Uses EuroText's formatting of hundredths and cuts off its last three characters.
  return EuroText(hundredths).substr(0, EuroText(hundredths).size() - 3);
}

}  // namespace

long long SolarScaleEnd(const std::vector<SolarMonth>& months) {
  long long largest = 0;
  for (const SolarMonth& m : months) {
    largest = std::max({largest, m.erzeugung.value_or(0), m.bezug.value_or(0)});
  }
  // With no positive figure the end is 10000 hundredths, 100 kWh.
  if (largest <= 0) return 10000;
  // Tries 1, 2 and 5 × 100, × 1000 and so on. For example, a largest figure of 34567 passes 100 up
  // to 20000 and returns 50000.
  for (long long power = 100;; power *= 10) {
    for (const long long step : {1, 2, 5}) {
      if (step * power >= largest) return step * power;
    }
  }
}

void DrawSolarChart(platform::Canvas& dc, const std::vector<SolarMonth>& months, QRect area) {
  dc.SetIsotropicMapping(kSolarChartWidth, kSolarChartHeight, area.width(), area.height(), area.x(),
                         area.y());
  dc.SelectPen(kOutline);
  dc.SelectFont(kChartFont);
  dc.SetTextColor(kBlack);
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  dc.SetTextAlign(platform::TextAlign::TopLeft);
  // True if any month has Erzeugung without Eigenverbrauch, the case drawn whole in its own
  // colour.
  const bool whole = std::any_of(months.begin(), months.end(), [](const SolarMonth& m) {
    return m.erzeugung && !m.eigenverbrauch;
  });
  Legend(dc, whole);

  const long long scaleEnd = SolarScaleEnd(months);
  const int right = kAxisX + 12 * kMonthWidth;
  dc.MoveTo(kAxisX, kSolarBarTop);
  dc.LineTo(kAxisX, kSolarBarBase);
  dc.LineTo(right, kSolarBarBase);
  dc.MoveTo(kAxisX - 8, kSolarBarTop);
  dc.LineTo(kAxisX, kSolarBarTop);
  // The text sits 12 units above the tick, so its top-left-aligned 22-unit font lies about level
  // with the line.
  dc.TextOut(5, kSolarBarTop - 12, KwhText(scaleEnd) + " kWh");
  dc.TextOut(5, kSolarBarBase - 12, "0");

  for (const SolarMonth& m : months) {
    // Months outside 1 to 12 are skipped, keeping the kShortMonths index and the x position within
    // the twelve slots.
    if (m.month < 1 || m.month > 12) continue;
    // March: 90 + 2 × 91 + 10 = 282.
    const int left = kAxisX + (m.month - 1) * kMonthWidth + kBarOffset;
    dc.TextOut(left + 10, kSolarBarBase + 8, kShortMonths[static_cast<std::size_t>(m.month - 1)]);
    const int made = left;
    if (m.erzeugung && m.eigenverbrauch) {
      // Stacked from the rounded figures: the whole bar is the Erzeugung.
      const int own = BarHeight(*m.eigenverbrauch, scaleEnd);
      // Both heights are rounded from their own figures, and the feed-in box spans from the top of
      // own use to the top of the whole bar.
      const int all = BarHeight(*m.erzeugung, scaleEnd);
      Box(dc, kOwnUseColor, made, kSolarBarBase - own, made + kBarWidth, kSolarBarBase);
      Box(dc, kFeedInColor, made, kSolarBarBase - all, made + kBarWidth, kSolarBarBase - own);
    } else if (m.erzeugung) {
      Box(dc, kMadeWholeColor, made, kSolarBarBase - BarHeight(*m.erzeugung, scaleEnd),
          made + kBarWidth, kSolarBarBase);
    }
    if (m.bezug) {
      // The Bezug bar follows 3 units after the first. In March it covers 320 to 355, short of
      // April's 373.
      const int bought = made + kBarWidth + kBarGap;
      Box(dc, kBoughtColor, bought, kSolarBarBase - BarHeight(*m.bezug, scaleEnd),
          bought + kBarWidth, kSolarBarBase);
    }
  }
}

QString SolarChartDescription(const std::vector<SolarMonth>& months) {
  QStringList parts;
  for (const SolarMonth& m : months) {
    // The description reads cells 0 to 3 as Erzeugung, Eigenverbrauch, Einspeisung and Bezug.
    const std::array<std::string, 8> cells = SolarScreenCells(m);
    QStringList bars;
    if (m.erzeugung) {
      QString made = QStringLiteral("Erzeugung %1 kWh").arg(QString::fromStdString(cells[0]));
      if (m.eigenverbrauch)
        made += QStringLiteral(" (Eigenverbrauch %1 kWh, Einspeisung %2 kWh)")
                    .arg(QString::fromStdString(cells[1]), QString::fromStdString(cells[2]));
      bars << made;
    }
    if (m.bezug) bars << QStringLiteral("Bezug %1 kWh").arg(QString::fromStdString(cells[3]));
    // A month with no bar is left out. If every month is left out, the description is "Keine
    // Werte".
    if (!bars.isEmpty())
      parts << QString::fromStdString(SolarRowLabel(m)) + QStringLiteral(": ") +
                   bars.join(QStringLiteral(", "));
  }
  if (parts.isEmpty()) return QStringLiteral("Keine Werte");
  return parts.join(QStringLiteral("; "));
}

namespace {

class SolarChartAccessible : public QAccessibleWidget {
 public:
  explicit SolarChartAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Chart) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description)
      return SolarChartDescription(static_cast<const SolarChartWidget*>(widget())->months());
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* SolarChartFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("SolarChartWidget") && object != nullptr && object->isWidgetType())
    return new SolarChartAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

SolarChartWidget::SolarChartWidget(QWidget* parent) : QWidget(parent) {
  // The static makes the factory install only on the first construction.
  static const bool installed = [] {
    QAccessible::installFactory(&SolarChartFactory);
    return true;
  }();
  (void)installed;
  // Reached by Tab, so that a screen reader gets to the description.
  setFocusPolicy(Qt::TabFocus);
}

void SolarChartWidget::SetMonths(std::vector<SolarMonth> months) {
  m_months = std::move(months);
  update();
}

void SolarChartWidget::Draw(platform::Canvas& dc) const {
  // The widget's own rectangle is the area, so the chart scales with the widget's size.
  DrawSolarChart(dc, m_months, rect());
}

void SolarChartWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  platform::PainterCanvas dc(painter);
  Draw(dc);
}
