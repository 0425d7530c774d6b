/*
 * Draws one of three Lastgang pictures from the days, profile and price it was given, and tells
 * screen readers what it shows. Draw picks the picture by kind and paints through the Canvas, so
 * paintEvent and the printed page share it; Description gives the same figures as text, served
 * through an accessibility factory installed on first construction. The day index and unit are the
 * only state that changes, and every change goes through Changed.
 */
#include "loadcurve/dialog/lastgang_picture_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "loadcurve/base_load.h"
#include "loadcurve/dialog/base_load_picture.h"
#include "loadcurve/dialog/year_picture.h"
#include "market/quarter_hour_profile.h"

namespace {

// Reports the chart role and, as its description, the widget's Description, so a screen reader
// asking for it gets the picture's figures.
class LastgangPictureAccessible : public QAccessibleWidget {
 public:
  explicit LastgangPictureAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Chart) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description)
      return static_cast<const LastgangPictureWidget*>(widget())->Description();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* LastgangPictureFactory(const QString& className, QObject* object) {
  // Answers only for this widget class; any other object gets null, leaving it to Qt's other
  // factories.
  if (className == QLatin1String("LastgangPictureWidget") && object != nullptr &&
      object->isWidgetType())
    return new LastgangPictureAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

BaseLoadView BaseLoadViewOf(const LastgangPictureData& data) {
  BaseLoadView view;
  // With no days the view stays default-built, since first and last day come from the ends of the
  // list.
  if (data.days.empty()) return view;
  view.first = data.days.front().day;
  view.last = data.days.back().day;
  view.nights = NightsOf(data.days);
  view.price = data.price;
  return view;
}

}  // namespace

LastgangPictureWidget::LastgangPictureWidget(LastgangPicture kind, LastgangPictureData data,
                                             QWidget* parent)
    : QWidget(parent), m_kind(kind), m_data(std::move(data)) {
  // The static's initialiser runs once per process, so the factory is installed with the first
  // widget and never again.
  static const bool installed = [] {
    QAccessible::installFactory(&LastgangPictureFactory);
    return true;
  }();
  (void)installed;
  // The day curve is moved by the keyboard, so it takes the focus by Tab.
  setFocusPolicy(Qt::StrongFocus);
  // Starts on the last day; with no days the index is 0, which Title, Draw and Description never
  // use because each checks for no days first.
  m_dayIndex = std::max(0, static_cast<int>(m_data.days.size()) - 1);
}

void LastgangPictureWidget::SetDayIndex(int index) {
  const int last = std::max(0, static_cast<int>(m_data.days.size()) - 1);
  index = std::clamp(index, 0, last);
  // An index already shown, including one clamped back onto the first or last day, neither
  // repaints nor sends an event.
  if (index == m_dayIndex) return;
  m_dayIndex = index;
  Changed();
}

void LastgangPictureWidget::SetUnit(DayUnit unit) {
  if (unit == m_unit) return;
  m_unit = unit;
  Changed();
}

void LastgangPictureWidget::Changed() {
  update();
  // A screen reader that sits on the picture hears the new figures.
  QAccessibleEvent event(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

std::string LastgangPictureWidget::Title() const {
  switch (m_kind) {
    case LastgangPicture::Tagesverlauf:
      return m_data.days.empty()
                 ? std::string("Tagesverlauf")
                 : "Tagesverlauf " +
                       GermanDate(m_data.days[static_cast<std::size_t>(m_dayIndex)].day);
    case LastgangPicture::Jahresbild:
      return "Jahresbild";
    case LastgangPicture::Grundlast:
      return "Grundlast";
  }
  return std::string();
}

void LastgangPictureWidget::Draw(platform::Canvas& dc, QRect area) const {
  if (m_data.days.empty()) {
    // Nothing stored: the words say so where the picture would be.
    dc.SetIsotropicMapping(kLastgangPictureWidth, kLastgangPictureHeight, area.width(),
                           area.height(), area.x(), area.y());
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    dc.SetTextAlign(platform::TextAlign::TopLeft);
    dc.SelectFont({"Arial", 34, 700});
    dc.TextOut(kDayLeft, 10, Description().toStdString());
    return;
  }
  switch (m_kind) {
    case LastgangPicture::Tagesverlauf: {
      DayCurve curve;
      curve.day = m_data.days[static_cast<std::size_t>(m_dayIndex)];
      curve.profile = m_data.profile;
      // The quarter-hour weights are taken for the profile and this day's date, so each day shown
      // gets its own.
      curve.weights = QuarterHourWeights(m_data.profile, curve.day.day);
      curve.unit = m_unit;
      DrawDayCurve(dc, curve, area);
      return;
    }
    case LastgangPicture::Jahresbild:
      DrawYearPicture(dc, m_data.days, area);
      return;
    case LastgangPicture::Grundlast:
      DrawBaseLoadPicture(dc, BaseLoadViewOf(m_data), area);
      return;
  }
}

QString LastgangPictureWidget::Description() const {
  switch (m_kind) {
    case LastgangPicture::Tagesverlauf:
      if (m_data.days.empty())
        return QStringLiteral("Tagesverlauf: keine Viertelstunden gespeichert");
      return DayCurveDescription(m_data.days[static_cast<std::size_t>(m_dayIndex)]);
    case LastgangPicture::Jahresbild:
      return YearPictureDescription(m_data.days);
    case LastgangPicture::Grundlast:
      if (m_data.days.empty()) return QStringLiteral("Grundlast: keine Viertelstunden gespeichert");
      return BaseLoadDescription(BaseLoadViewOf(m_data));
  }
  return QString();
}

void LastgangPictureWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  platform::PainterCanvas dc(painter);
  Draw(dc);
}

void LastgangPictureWidget::keyPressEvent(QKeyEvent* event) {
  if (m_kind == LastgangPicture::Tagesverlauf &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (event->key() == Qt::Key_Left) {
      SetDayIndex(m_dayIndex - 1);
      return;
    }
    if (event->key() == Qt::Key_Right) {
      SetDayIndex(m_dayIndex + 1);
      return;
    }
  }
  QWidget::keyPressEvent(event);
}
