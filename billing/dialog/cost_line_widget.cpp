/*
 * Shows a bill's cost line in a Qt widget and tells screen readers its figures. SetBill stores the
 * bill and today's day, schedules a repaint and, while accessibility is active, announces that the
 * description changed. paintEvent clears to white, frames the widget and hands a PainterCanvas to
 * Draw, which fits a CostLineBox inside the frame and calls DrawCostLine. The first constructor
 * installs an accessible factory that gives every CostLineWidget a chart interface named kName and
 * described by Description.
 */
#include "billing/dialog/cost_line_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "billing/dialog/cost_line.h"

namespace {

const char kName[] = "Kostenverlauf";

class CostLineAccessible : public QAccessibleWidget {
 public:
  explicit CostLineAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Chart) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QString::fromUtf8(kName);
    if (t == QAccessible::Description)
      return static_cast<const CostLineWidget*>(widget())->Description();
    return QAccessibleWidget::text(t);
  }
};

// Qt asks each installed factory by class name; returning nullptr for any other object leaves it
// to the other factories or the default interface.
QAccessibleInterface* CostLineFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("CostLineWidget") && object != nullptr && object->isWidgetType())
    return new CostLineAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

CostLineWidget::CostLineWidget(QWidget* parent) : QWidget(parent) {
  // The function-local static runs the lambda only on the first construction, so the factory is
  // registered once however many widgets are made.
  static const bool installed = [] {
    QAccessible::installFactory(&CostLineFactory);
    return true;
  }();
  (void)installed;
  // Reached by Tab, so that a screen reader user hears the figures.
  setFocusPolicy(Qt::TabFocus);
  setAccessibleName(QString::fromUtf8(kName));
}

void CostLineWidget::SetBill(std::optional<Bill> bill, std::optional<DayNumber> today) {
  m_bill = std::move(bill);
  m_today = today;
  update();
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void CostLineWidget::Draw(platform::Canvas& dc) const {
  if (!m_bill) return;
  // Text is three quarters of the font's line height but never below 8, e.g. a 16-pixel line gives
  // 12.
  const int text = std::max(8, fontMetrics().height() * 3 / 4);
  CostLineBox box;
  box.left = 4;
  box.top = 4;
  // A 4-pixel margin on every side keeps the plot inside the one-pixel frame paintEvent draws.
  box.width = width() - 8;
  box.height = height() - 8;
  box.down = 1;
  box.textHeight = text;
  box.penWidth = 2;
  DrawCostLine(dc, *m_bill, m_today, box);
}

QString CostLineWidget::Description() const {
  if (!m_bill) return QStringLiteral("Noch nicht berechnet");
  return QString::fromStdString(CostLineDescription(*m_bill));
}

void CostLineWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  // The frame takes the highlight colour while focused, so reaching the widget by Tab is visible.
  painter.setPen(hasFocus() ? palette().highlight().color() : palette().mid().color());
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  platform::PainterCanvas dc(painter);
  Draw(dc);
}
