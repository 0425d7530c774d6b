/*
 * Describes the chart view to screen readers. A factory, installed once with Qt's accessibility,
 * wraps each CPelmo1View in ChartAccessible, and ChartDescription builds its Description text.
 * That text is the view's marker, the totals and monthly texts of g_chartLabels, the scale, the
 * house consumption and forecast texts, and, when a comparison is shown, the compared files and
 * the monthly changes, joined by "; ".
 */
#include "chart/chart_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "chart/pelmo1_view.h"
#include "record/months.h"

namespace {

class ChartAccessible : public QAccessibleWidget {
 public:
  explicit ChartAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Chart) {}

  // Only the Description is replaced; every other text comes from QAccessibleWidget.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description) {
      return ChartDescription(*static_cast<const CPelmo1View*>(widget()));
    }
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* ChartFactory(const QString& className, QObject* object) {
  // The check of the class name and of isWidgetType is what makes both static_casts to the view
  // valid. Returning nullptr leaves every other object to the other factories.
  if (className == QLatin1String("CPelmo1View") && object != nullptr && object->isWidgetType()) {
    return new ChartAccessible(static_cast<QWidget*>(object));
  }
  return nullptr;
}

// A comma goes in only when both texts are present, and two empty texts give an empty result.
// ChartDescription uses that to leave out totals and months without texts.
QString Join(const std::string& first, const std::string& second) {
  QString text = QString::fromStdString(first);
  if (!first.empty() && !second.empty()) text += QStringLiteral(", ");
  return text + QString::fromStdString(second);
}

}  // namespace

QString ChartDescription(const CPelmo1View& view) {
  QStringList parts;
  if (!view.m_strMarker.empty()) parts << QString::fromStdString(view.m_strMarker);
  const QString totals = Join(g_chartLabels.totalKwh, g_chartLabels.totalEuro);
  if (!totals.isEmpty()) parts << totals;
  // Months are indexed 0 to 11, January first; kMonthNames is read as UTF-8 bytes.
  for (int m = 0; m < 12; ++m) {
    const QString month = Join(g_chartLabels.kwh[m], g_chartLabels.euro[m]);
    if (!month.isEmpty())
      parts << QString::fromUtf8(kMonthNames[m].data(), kMonthNames[m].size()) +
                   QStringLiteral(": ") + month;
  }
  parts << (view.LargeScale() ? QStringLiteral("Skala 0 bis 1600 kWh")
                              : QStringLiteral("Skala 0 bis 800 kWh"));
  // What "Hausverbrauch im Diagramm" draws after the bars.
  for (const std::string& extension : view.HouseConsumptionDescriptions())
    parts << QStringLiteral("Hausverbrauch ") + QString::fromStdString(extension);
  // What "Prognose im Diagramm" draws over the chart.
  for (const std::string& estimate : view.ForecastDescriptions())
    parts << QStringLiteral("Prognose ") + QString::fromStdString(estimate);
  if (view.m_comparison.IsShown()) {
    // What the chart shows right of the bars: the files compared with, by
    // their whole names, and the change against the reference year.
    QStringList titles;
    for (const ComparedYear& year : view.m_comparison.years)
      titles << QString::fromStdString(year.title);
    parts << QStringLiteral("Vergleich mit ") + titles.join(QStringLiteral(", "));
    parts << QString::fromStdString(ChangeReferenceText(view.m_comparison));
    const ComparedYear& reference = view.m_comparison.Reference();
    // Each month's kWh text is set against the reference year's; a month whose ChangeText is empty
    // is left out.
    for (int m = 0; m < 12; ++m) {
      const std::string change = ChangeText(g_chartLabels.kwh[m], reference.kwhTexts[m]);
      if (!change.empty())
        parts << QStringLiteral("Änderung ") +
                     QString::fromUtf8(kMonthNames[m].data(), kMonthNames[m].size()) +
                     QStringLiteral(": ") + QString::fromStdString(change);
    }
  }
  return parts.join(QStringLiteral("; "));
}

void InstallChartAccessibility() {
  // A function-local static is initialised only once, even across threads, so repeated calls
  // install the factory once.
  static const bool installed = [] {
    QAccessible::installFactory(&ChartFactory);
    return true;
  }();
  (void)installed;
}
