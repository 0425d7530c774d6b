#include "platform/dialogs/dialog_controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QValidator>
#include <utility>

#include "platform/base/qt_text.h"
#include "platform/dialogs/list_control.h"
#include "platform/dialogs/picture_button.h"

namespace platform {

namespace {

// Dates are shown and taken as the household files write them.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

Qt::Alignment TextAlignment(unsigned style) {
  if (style & kCentered) return Qt::AlignHCenter;
  if (style & kRightAligned) return Qt::AlignRight;
  return Qt::AlignLeft;
}

// An editable combo box that reports when its drop-down list closes, however
// it closes (a choice, Escape, a click elsewhere).
class DropDownCombo : public QComboBox {
 public:
  DropDownCombo(QWidget* parent, std::function<void()> closedUp)
      : QComboBox(parent), m_closedUp(std::move(closedUp)) {}

  void showPopup() override {
    QComboBox::showPopup();
    QWidget* popup = view() != nullptr ? view()->window() : nullptr;
    if (popup != nullptr && popup != window() && popup != m_watchedPopup) {
      popup->installEventFilter(this);
      m_watchedPopup = popup;
    }
  }

 protected:
  // Tabbing into the box selects its text, as in every edit, so that typing
  // replaces "Monat wählen" instead of adding to it.
  void focusInEvent(QFocusEvent* event) override {
    QComboBox::focusInEvent(event);
    if (lineEdit() != nullptr &&
        (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)) {
      lineEdit()->selectAll();
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_watchedPopup && event->type() == QEvent::Hide && m_closedUp) m_closedUp();
    return QComboBox::eventFilter(watched, event);
  }

 private:
  std::function<void()> m_closedUp;
  QWidget* m_watchedPopup = nullptr;
};

// A date typed as "TT.MM.JJJJ", or picked from a German calendar (weeks
// from Monday, German month and day names) that the button inside the
// field, F4 or Alt+Down opens. The text stays the field's: typing works as
// in every edit, and the dialog reads the date as it reads any text.
class DateField : public QLineEdit {
 public:
  explicit DateField(QWidget* parent) : QLineEdit(parent) {
    QAction* open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), TrailingPosition);
    open->setText(QStringLiteral("Kalender"));
    QObject::connect(open, &QAction::triggered, this, [this] { ShowCalendar(); });
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_F4 ||
        (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
      ShowCalendar();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }

 private:
  void ShowCalendar() {
    const QLocale german(QLocale::German, QLocale::Germany);
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setLocale(german);
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setGridVisible(true);
    const QDate shown = QDate::fromString(text(), kDateFormat);
    calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    QObject::connect(calendar, &QCalendarWidget::activated, this, [this, calendar](QDate day) {
      setText(day.toString(kDateFormat));
      emit textEdited(text());
      calendar->close();
    });
    QObject::connect(calendar, &QCalendarWidget::clicked, calendar,
                     [calendar](QDate day) { emit calendar->activated(day); });
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
    calendar->setFocus();
  }
};

// A group box as the dialogs were drawn: an etched frame with its title on
// the line, open in the middle. The style's own group box tints its inside,
// which would dim whatever the dialog paints there.
class GroupFrame : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    if (title().isEmpty()) return;
    const int indent = metrics.averageCharWidth() * 3 / 2;
    const QRect text(indent, 0, metrics.horizontalAdvance(title()) + metrics.averageCharWidth(),
                     metrics.height());
    painter.fillRect(text, palette().color(QPalette::Window));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, title());
  }
};

// An edit that does not scroll takes only as much typing as fits its width.
class FitWidthValidator : public QValidator {
 public:
  explicit FitWidthValidator(QLineEdit* edit) : QValidator(edit), m_edit(edit) {}

  State validate(QString& input, int& /*position*/) const override {
    const int frame = m_edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_edit);
    const QMargins margins = m_edit->textMargins();
    // The edit keeps a small margin of its own on each side of the text.
    const int room = m_edit->width() - 2 * frame - margins.left() - margins.right() - 4;
    return m_edit->fontMetrics().horizontalAdvance(input) <= room ? Acceptable : Invalid;
  }

 private:
  QLineEdit* m_edit;
};

void SetRole(QPalette& palette, QPalette::ColorRole role, const QColor& color,
             bool greyWhenDisabled) {
  palette.setColor(QPalette::Active, role, color);
  palette.setColor(QPalette::Inactive, role, color);
  // Disabled text keeps the platform's grey, so a disabled control looks it.
  if (!greyWhenDisabled) palette.setColor(QPalette::Disabled, role, color);
}

}  // namespace

QString VisibleName(const std::string& text) {
  QString name = ToQString(text);
  name.remove(QLatin1Char('&'));
  return name.simplified();
}

void SetAccessibleName(QWidget* widget, const QString& name) {
  widget->setAccessibleName(name);
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && combo->lineEdit()) {
    combo->lineEdit()->setAccessibleName(name);
  }
}

QFont DialogFont(const DialogTemplate& dialogTemplate) {
  // "MS Shell Dlg" names the desktop's own dialog font.
  QFont font = dialogTemplate.fontFace.rfind("MS Shell Dlg", 0) == 0
                   ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                   : QFont(ToQString(dialogTemplate.fontFace));
  font.setPointSize(dialogTemplate.pointSize > 0 ? dialogTemplate.pointSize : 8);
  return font;
}

void ApplyColors(QWidget* widget, ControlKind kind, const std::optional<ControlColors>& colors) {
  std::optional<QColor> background;
  std::optional<QColor> text;
  if (colors) {
    if (colors->brush) {
      background = ToQColor(*colors->brush);
    } else if (colors->textBackground) {
      background = ToQColor(*colors->textBackground);
    }
    if (colors->textColor) text = ToQColor(*colors->textColor);
  }

  QPalette palette;  // empty: every role comes from the parent
  auto set = [&](QPalette::ColorRole backgroundRole, QPalette::ColorRole textRole) {
    if (background) SetRole(palette, backgroundRole, *background, false);
    if (text) SetRole(palette, textRole, *text, true);
  };
  bool fill = false;
  switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
      set(QPalette::Button, QPalette::ButtonText);
      break;
    case ControlKind::StaticText:
    case ControlKind::Picture:
      set(QPalette::Window, QPalette::WindowText);
      fill = background.has_value();
      break;
    case ControlKind::GroupBox:
      // Only the title stands on the background colour; the middle stays
      // open, so whatever the dialog paints there (frames) stays visible.
      set(QPalette::Window, QPalette::WindowText);
      break;
    case ControlKind::Edit:
    case ControlKind::DateField:
      set(QPalette::Base, QPalette::Text);
      break;
    case ControlKind::CheckBox:
      set(QPalette::Window, QPalette::WindowText);
      fill = background.has_value();
      break;
    case ControlKind::DropDownCombo:
      set(QPalette::Base, QPalette::Text);
      set(QPalette::Button, QPalette::ButtonText);
      break;
    case ControlKind::EtchedHorzLine:
    case ControlKind::BlackFrameLine:
    case ControlKind::ListView:
      return;
  }
  widget->setPalette(palette);
  widget->setAutoFillBackground(fill);
}

QWidget* CreateWidget(const ControlTemplate& control, QWidget* parent,
                      std::function<void()> closedUp) {
  const QString text = ToQString(control.text);
  switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
      auto* button = new QPushButton(text, parent);
      button->setDefault(control.kind == ControlKind::DefPushButton);
      return button;
    }
    case ControlKind::GroupBox:
      return new GroupFrame(text, parent);
    case ControlKind::StaticText: {
      auto* label = new QLabel(text, parent);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(TextAlignment(control.style) | Qt::AlignTop);
      return label;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(parent);
      edit->setAlignment(TextAlignment(control.style) | Qt::AlignVCenter);
      edit->setReadOnly((control.style & kReadOnly) != 0);
      if ((control.style & kAutoHScroll) == 0) edit->setValidator(new FitWidthValidator(edit));
      return edit;
    }
    case ControlKind::DropDownCombo: {
      auto* combo = new DropDownCombo(parent, std::move(closedUp));
      combo->setEditable(true);
      // Typing neither completes a name nor adds it to the list.
      combo->setCompleter(nullptr);
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setMaxVisibleItems(30);
      for (const std::string& item : control.items) combo->addItem(ToQString(item));
      if (control.style & kSorted) combo->model()->sort(0);
      combo->setCurrentIndex(-1);
      return combo;
    }
    case ControlKind::EtchedHorzLine: {
      auto* line = new QFrame(parent);
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      return line;
    }
    case ControlKind::BlackFrameLine: {
      auto* line = new QFrame(parent);
      line->setFrameShape(QFrame::Box);
      line->setFrameShadow(QFrame::Plain);
      QPalette palette = line->palette();
      palette.setColor(QPalette::WindowText, Qt::black);
      line->setPalette(palette);
      return line;
    }
    case ControlKind::Picture: {
      if (control.style & kNotify) return new PictureButton(parent);
      auto* picture = new QLabel(parent);
      picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return picture;
    }
    case ControlKind::ListView:
      return CreateListView(parent, (control.style & kSingleSelection) != 0);
    case ControlKind::DateField: {
      auto* field = new DateField(parent);
      field->setAlignment(TextAlignment(control.style) | Qt::AlignVCenter);
      return field;
    }
    case ControlKind::CheckBox:
      return new QCheckBox(text, parent);
  }
  return new QWidget(parent);
}

QString ControlText(const QWidget* widget) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  return widget->windowTitle();
}

void SetControlText(QWidget* widget, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    if (combo->isEditable()) {
      combo->setEditText(text);
    } else {
      combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
    }
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(text);
  } else {
    widget->setWindowTitle(text);
  }
}

}  // namespace platform
