/*
 * Builds and runs modal dialogs described by templates, on Qt widgets. DoModal resolves the
 * template (its own or from the process-wide source) and sizes a Window in dialog units. It then
 * creates one widget per control, calls OnInitDialog (by default it loads members into controls
 * through DoDataExchange), applies colours and runs ExecModal until EndDialog. Widget signals come
 * back by control id: clicks to SendCommand, user edits to EditChanged and drop-down closes to
 * ComboClosedUp, each dispatched to a handler registered for that id. Controls, timers and the
 * window last for one DoModal call; the text filter and template source are process-wide.
 */
#include "platform/dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QValidator>
#include <QtGlobal>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/list_control.h"
#include "platform/modal_driver.h"
#include "platform/picture_button.h"
#include "platform/qt_text.h"

namespace platform {

namespace {

// A function-local static exists before its first use, whatever the order of static
// initialisation; while empty, GetDlgItemText returns texts unchanged.
ControlTextFilter& TextFilter() {
  static ControlTextFilter filter;
  return filter;
}

// While empty, FindDialogTemplate returns null for every id.
DialogTemplateSource& TemplateSource() {
  static DialogTemplateSource source;
  return source;
}

// When set, SetTimer arms only the interval and never starts the timer, so OnTimer runs only
// through FireTimer.
bool g_timersOnDemandOnly = false;

// What a person reads on a control: mnemonics removed, line breaks as blanks.
QString VisibleName(const std::string& text) {
  // Every '&' goes, doubled ones too; simplified() trims the ends and turns each run of whitespace
  // into one blank, so "&Name:\n  Wert" gives "Name: Wert".
  QString name = ToQString(text);
  name.remove(QLatin1Char('&'));
  return name.simplified();
}

// A combo box reports its text as its name on some platforms; the edit part,
// which holds the focus, carries the name as well.
void SetAccessibleName(QWidget* widget, const QString& name) {
  widget->setAccessibleName(name);
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && combo->lineEdit()) {
    combo->lineEdit()->setAccessibleName(name);
  }
}

// Dialog units to pixels, from the average character width and the height of
// the dialog's font, as the templates were laid out.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The advance of 52 letters over 26 is twice the average width, and adding 1 before halving
    // rounds it: 364 px gives 364/26 = 14, then (14+1)/2 = 7 px.
    m_baseX = std::max(1, (width / 26 + 1) / 2);
    m_baseY = std::max(1, metrics.height());
  }
  // A horizontal unit is a quarter of the base width and a vertical unit an eighth of the font
  // height; with base 7, X(10) = 17.5, rounded to 18.
  int X(int units) const { return Scale(units, m_baseX, 4); }
  int Y(int units) const { return Scale(units, m_baseY, 8); }

 private:
  // lround rounds halves away from zero.
  static int Scale(int units, int base, int divisor) {
    return static_cast<int>(std::lround(static_cast<double>(units) * base / divisor));
  }
  int m_baseX;
  int m_baseY;
};

QFont DialogFont(const DialogTemplate& dialogTemplate) {
  // "MS Shell Dlg" names the desktop's own dialog font.
  QFont font = dialogTemplate.fontFace.rfind("MS Shell Dlg", 0) == 0
                   ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                   : QFont(ToQString(dialogTemplate.fontFace));
  // A missing or non-positive point size falls back to 8 points.
  font.setPointSize(dialogTemplate.pointSize > 0 ? dialogTemplate.pointSize : 8);
  return font;
}

Qt::Alignment TextAlignment(unsigned style) {
  // If both bits are set, centring wins.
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

  // The popup's window is found only after the base class has shown it. Remembering it keeps later
  // calls from installing the filter again, and the check against window() keeps the filter off
  // the dialog itself.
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
    // Any hiding of the watched popup counts, whatever closed it; the event is still passed on
    // unchanged.
    if (watched == m_watchedPopup && event->type() == QEvent::Hide && m_closedUp) m_closedUp();
    return QComboBox::eventFilter(watched, event);
  }

 private:
  std::function<void()> m_closedUp;
  QWidget* m_watchedPopup = nullptr;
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
    // The frame's top sits half a text line down, so the title is centred on the top edge. A dark
    // rectangle and a light one offset by a pixel make the etched line; the -2 leaves room for
    // that offset.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    if (title().isEmpty()) return;
    // The title starts one and a half average characters in and is widened by one character;
    // filling that box with the window colour cuts the frame line behind the text.
    const int indent = metrics.averageCharWidth() * 3 / 2;
    const QRect text(indent, 0, metrics.horizontalAdvance(title()) + metrics.averageCharWidth(),
                     metrics.height());
    painter.fillRect(text, palette().color(QPalette::Window));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // TextShowMnemonic underlines the access letter instead of showing '&'.
    painter.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, title());
  }
};

// An edit that does not scroll takes only as much typing as fits its width.
class FitWidthValidator : public QValidator {
 public:
  explicit FitWidthValidator(QLineEdit* edit) : QValidator(edit), m_edit(edit) {}

  // Each change is checked as the whole text it would produce; Invalid refuses it, so the edit
  // keeps its previous text. A 100 px edit with a 2 px frame and no margins leaves 92 px.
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
  // Active and Inactive get the same colour, so it stays when the dialog loses focus.
  palette.setColor(QPalette::Active, role, color);
  palette.setColor(QPalette::Inactive, role, color);
  // Disabled text keeps the platform's grey, so a disabled control looks it.
  if (!greyWhenDisabled) palette.setColor(QPalette::Disabled, role, color);
}

// A brush wins over a text background. The palette is built anew on each call, so a control that
// gets no colours now goes back to its parent's look.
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
  // Only static text and pictures fill their own background, and only when a background colour was
  // given.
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
      set(QPalette::Base, QPalette::Text);
      break;
    case ControlKind::DropDownCombo:
      set(QPalette::Base, QPalette::Text);
      set(QPalette::Button, QPalette::ButtonText);
      break;
    // Lines and list views return before setPalette, so their palette is never changed here.
    case ControlKind::EtchedHorzLine:
    case ControlKind::BlackFrameLine:
    case ControlKind::ListView:
      return;
  }
  widget->setPalette(palette);
  widget->setAutoFillBackground(fill);
}

// closedUp is handed on only to a drop-down combo; every other kind drops it.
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
      // The validator is parented to the edit and so is destroyed with it.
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
      // Sorting follows the last addItem; sort(0) sorts the model's first column.
      if (control.style & kSorted) combo->model()->sort(0);
      // Nothing is chosen at first, so the edit stays empty until data exchange or the user fills
      // it.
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
      // A plain Box frame draws in the WindowText colour, so this makes its line black.
      palette.setColor(QPalette::WindowText, Qt::black);
      line->setPalette(palette);
      return line;
    }
    case ControlKind::Picture: {
      // With kNotify the picture becomes a PictureButton; otherwise a plain label holds the image.
      if (control.style & kNotify) return new PictureButton(parent);
      auto* picture = new QLabel(parent);
      picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return picture;
    }
    case ControlKind::ListView:
      return CreateListView(parent, (control.style & kSingleSelection) != 0);
  }
  // A kind not handled above gets an empty widget, so every template entry still has a widget to
  // place and find by id.
  return new QWidget(parent);
}

// Widgets with no text of their own, such as frame lines, report their window title.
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
      // A non-editable combo selects the entry that matches without regard to case; no match gives
      // index -1 and clears the selection.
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

// "%.*g" with 15 significant digits, whatever the process locale says.
std::string FormatNumber(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  // Example: 0.1 gives "0.1", 1.0/3 gives "0.333333333333333" and 1e20 gives "1e+20".
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

// The leading number of a text, as a "%lf" scan reads it; nullopt without one.
std::optional<double> ScanNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\n' ||
                                 text[start] == '\r')) {
    ++start;
  }
  // from_chars takes a minus sign but no plus sign.
  if (start + 1 < text.size() && text[start] == '+' && text[start + 1] != '-') ++start;
  double value = 0;
  const char* first = text.data() + start;
  const auto result = std::from_chars(first, text.data() + text.size(), value);
  // A value out of range, such as "1e999", also gives nullopt.
  if (result.ec != std::errc() || result.ptr == first) return std::nullopt;
  return value;
}

}  // namespace

// ---------------------------------------------------------------------------
// The window: a QDialog that hands its events to the dialog object.

class Dialog::Window : public QDialog {
 public:
  // CustomizeWindowHint with only these hints gives a title bar with a system menu and close box,
  // and no minimize or maximize buttons.
  Window(Dialog& owner, QWidget* parent)
      : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
        m_owner(owner) {}

  // Escape and the close box: the dialog's command 2, as a click on a cancel
  // button would send it.
  void reject() override { m_owner.SendCommand(IDCANCEL); }

 protected:
  // The background fill from setAutoFillBackground comes first; OnPaint draws over it, and the
  // child controls paint on top.
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    m_owner.OnPaint(painter);
  }

 private:
  Dialog& m_owner;
};

// ---------------------------------------------------------------------------

void SetDialogTemplateSource(DialogTemplateSource source) {
  TemplateSource() = std::move(source);
}

// Null when no source is set or the source knows no such id.
const DialogTemplate* FindDialogTemplate(int templateId) {
  return TemplateSource() ? TemplateSource()(templateId) : nullptr;
}

// A linear search: with duplicate ids, the earlier entry wins.
const ControlTemplate* DialogTemplate::Find(int controlId) const {
  for (const ControlTemplate& control : controls) {
    if (control.id == controlId) return &control;
  }
  return nullptr;
}

void SetControlTextFilter(ControlTextFilter filter) {
  TextFilter() = std::move(filter);
}

void DDX_Text(DataExchange& dx, int id, std::string& utf8) {
  Dialog& dialog = dx.dialog();
  // A control that does not exist leaves the member untouched in both directions.
  if (dialog.GetDlgItem(id) == nullptr) return;
  if (dx.saveAndValidate()) {
    utf8 = dialog.GetDlgItemText(id);
  } else {
    dialog.SetDlgItemText(id, utf8);
  }
}

void DDX_Text(DataExchange& dx, int id, double& value) {
  Dialog& dialog = dx.dialog();
  if (dialog.GetDlgItem(id) == nullptr) return;
  if (dx.saveAndValidate()) {
    // Text that does not parse leaves the value as it was; "12,5" reads as 12, because the scan
    // stops at the comma.
    if (const std::optional<double> number = ScanNumber(dialog.GetDlgItemText(id))) value = *number;
  } else {
    dialog.SetDlgItemText(id, FormatNumber(value));
  }
}

void DDX_CBString(DataExchange& dx, int id, std::string& utf8) {
  Dialog& dialog = dx.dialog();
  // A control that is not a combo exchanges its text like an edit.
  auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(id));
  if (combo == nullptr) {
    DDX_Text(dx, id, utf8);
    return;
  }
  if (dx.saveAndValidate()) {
    utf8 = dialog.GetDlgItemText(id);
    return;
  }
  const QString text = ToQString(utf8);
  // An empty text would begin every entry; it selects none.
  const int index = text.isEmpty() ? -1 : combo->findText(text, Qt::MatchStartsWith);
  combo->setCurrentIndex(index);
  combo->setEditText(index >= 0 ? combo->itemText(index) : text);
}

// ---------------------------------------------------------------------------

Dialog::Dialog(int templateId) : m_nTemplateId(templateId), m_pTemplate(nullptr) {}

// Only the address is kept, so the template must outlive this Dialog.
Dialog::Dialog(const DialogTemplate& dialogTemplate)
    : m_nTemplateId(dialogTemplate.id), m_pTemplate(&dialogTemplate) {}

Dialog::~Dialog() = default;

const DialogTemplate* Dialog::ResolveTemplate() const {
  // A template given directly wins over a lookup by id.
  return m_pTemplate != nullptr ? m_pTemplate : FindDialogTemplate(m_nTemplateId);
}

int Dialog::DoModal(QWidget* parent) {
  const DialogTemplate* dialogTemplate = ResolveTemplate();
  if (dialogTemplate == nullptr) {
    qWarning("dialog template %d not found", m_nTemplateId);
    return -1;
  }
  // A second call while the window exists returns -1 and leaves the open dialog alone.
  if (m_pWindow != nullptr) return -1;  // already open

  auto window = std::make_unique<Window>(*this, parent);
  m_pWindow = window.get();
  // Cancel is the result unless EndDialog records another one.
  m_nModalResult = IDCANCEL;
  // Cleared so that an EndDialog from an earlier run does not skip this one.
  m_bEnding = false;

  const QFont font = DialogFont(*dialogTemplate);
  window->setFont(font);
  window->setWindowTitle(ToQString(dialogTemplate->caption));
  const DialogUnits units(font);
  // Controls sit at absolute pixel positions computed from units, so the window keeps one fixed
  // size.
  window->setFixedSize(units.X(dialogTemplate->cx), units.Y(dialogTemplate->cy));
  BuildControls(*dialogTemplate);

  // When OnInitDialog returns false, the override keeps the focus where it put it. Otherwise, the
  // first tab stop in template order that is visible and enabled gets it.
  if (OnInitDialog()) {
    for (const Control& control : m_controls) {
      QWidget* widget = control.widget;
      if (widget->isVisibleTo(m_pWindow) && widget->isEnabled() &&
          (widget->focusPolicy() & Qt::TabFocus)) {
        widget->setFocus();
        break;
      }
    }
  }
  // Colours are applied after OnInitDialog, so OnCtlColor sees the state it set.
  RefreshControlColors();
  // EndDialog called during OnInitDialog sets m_bEnding, so the window never runs; the result it
  // recorded is still returned.
  if (!m_bEnding) ExecModal(*window);

  // The window goes, and with it the controls, the timers and the colours.
  for (auto& [id, timer] : m_timers) timer->stop();
  m_timers.clear();
  m_controls.clear();
  m_pWindow = nullptr;
  window.reset();
  return m_nModalResult;
}

void Dialog::BuildControls(const DialogTemplate& dialogTemplate) {
  // The window's own font is used, so control units match the window's size.
  const DialogUnits units(m_pWindow->font());
  QWidget* previousTabStop = nullptr;
  for (const ControlTemplate& control : dialogTemplate.controls) {
    const int id = control.id;
    QWidget* widget = CreateWidget(control, m_pWindow, [this, id]() { ComboClosedUp(id); });
    int height = units.Y(control.cy);
    // A drop-down combo's template height includes its list; the box itself
    // is as high as its font needs.
    if (control.kind == ControlKind::DropDownCombo) height = widget->sizeHint().height();
    // With base 7 and height 16, a control at (7, 8) units lands at (12, 16) px: 7*7/4 = 12.25
    // rounds to 12, and 8*16/8 = 16.
    widget->setGeometry(units.X(control.x), units.Y(control.y), units.X(control.cx), height);
    if (control.style & kHidden) widget->hide();
    if (control.style & kDisabled) widget->setEnabled(false);

    // Only buttons send commands and only line edits report edits; other kinds raise nothing here.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      QObject::connect(button, &QAbstractButton::clicked, m_pWindow,
                       [this, id]() { SendCommand(id); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      // textEdited: the user's own editing only, never a text set by the program.
      QObject::connect(edit, &QLineEdit::textEdited, m_pWindow, [this, id]() { EditChanged(id); });
    }

    // An explicit accessible name wins over the visible text.
    if (!control.accessibleName.empty()) {
      SetAccessibleName(widget, ToQString(control.accessibleName));
    } else if (!control.text.empty()) {
      SetAccessibleName(widget, VisibleName(control.text));
    }

    // The tab order follows template order among the widgets that accept Tab.
    if (widget->focusPolicy() & Qt::TabFocus) {
      if (previousTabStop != nullptr) QWidget::setTabOrder(previousTabStop, widget);
      previousTabStop = widget;
    }
    m_controls.push_back({id, control.kind, widget});
  }

  // A label names the control it stands for.
  for (const ControlTemplate& control : dialogTemplate.controls) {
    // This is a second pass because a label's partner control may come after it in the template.
    if (control.kind != ControlKind::StaticText || control.buddy == 0) continue;
    QWidget* named = GetDlgItem(control.buddy);
    const ControlTemplate* namedTemplate = dialogTemplate.Find(control.buddy);
    if (named == nullptr || namedTemplate == nullptr) continue;
    for (const Control& label : m_controls) {
      if (label.kind == ControlKind::StaticText && label.id == control.id) {
        static_cast<QLabel*>(label.widget)->setBuddy(named);
      }
    }
    // Unless its own template names it, the partner takes the label's text as its accessible name,
    // replacing the name it got from its own text.
    if (namedTemplate->accessibleName.empty()) SetAccessibleName(named, VisibleName(control.text));
  }
}

// The result is recorded even with no window; done() hides the window and sets its result.
void Dialog::EndDialog(int result) {
  m_nModalResult = result;
  m_bEnding = true;
  if (m_pWindow != nullptr) m_pWindow->done(result);
}

// With no window open, no exchange happens and false is returned.
bool Dialog::UpdateData(bool saveAndValidate) {
  if (m_pWindow == nullptr) return false;
  DataExchange dx(*this, saveAndValidate);
  DoDataExchange(dx);
  return !dx.failed();
}

QDialog* Dialog::window() const {
  return m_pWindow;
}

QWidget* Dialog::GetDlgItem(int id) const {
  for (const Control& control : m_controls) {
    if (control.id == id) return control.widget;
  }
  return nullptr;
}

void Dialog::EnableControl(int id, bool enable) {
  if (QWidget* widget = GetDlgItem(id)) widget->setEnabled(enable);
}

void Dialog::ShowControl(int id, bool show) {
  if (QWidget* widget = GetDlgItem(id)) widget->setVisible(show);
}

std::string Dialog::GetDlgItemText(int id) const {
  const QWidget* widget = GetDlgItem(id);
  if (widget == nullptr) return {};
  std::string text = ControlText(widget).toStdString();
  // The filter also rewrites texts read through data exchange, since DDX_Text reads here.
  if (TextFilter()) text = TextFilter()(text);
  return text;
}

void Dialog::SetDlgItemText(int id, std::string_view utf8) {
  if (QWidget* widget = GetDlgItem(id)) SetControlText(widget, ToQString(utf8));
}

void Dialog::SetDlgItemPicture(int id, const QPixmap& picture) {
  QWidget* widget = GetDlgItem(id);
  // A PictureButton is checked first; widgets of other kinds ignore the picture.
  if (auto* button = qobject_cast<PictureButton*>(widget)) {
    button->setPicture(picture);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    // A picture control shows its image stretched over the control.
    label->setPixmap(
        picture.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
}

int Dialog::MessageBox(std::string_view utf8Text, std::string_view utf8Caption, MessageIcon icon,
                       MessageButtons buttons) {
  // The parent is null when no dialog window is open.
  return ShowMessageBox(m_pWindow, utf8Text, utf8Caption, icon, buttons);
}

void Dialog::SetTimer(int id, int milliseconds) {
  // A call before DoModal or after it ends does nothing.
  if (m_pWindow == nullptr) return;
  // The first use of an id makes an empty entry. The new timer is parented to the window, and a
  // later call with the same id reuses it with the new interval.
  QTimer*& timer = m_timers[id];
  if (timer == nullptr) {
    timer = new QTimer(m_pWindow);
    QObject::connect(timer, &QTimer::timeout, m_pWindow, [this, id]() { OnTimer(id); });
  }
  // A negative interval becomes 0.
  timer->setInterval(std::max(0, milliseconds));
  if (g_timersOnDemandOnly) {
    timer->stop();
  } else {
    timer->start();
  }
}

void Dialog::KillTimer(int id) {
  const auto it = m_timers.find(id);
  if (it == m_timers.end()) return;
  it->second->stop();
  // deleteLater lets KillTimer be called from inside that timer's own OnTimer.
  it->second->deleteLater();
  m_timers.erase(it);
}

bool Dialog::FireTimer(int id) {
  // Only an id set with SetTimer and not killed fires, whether or not its timer runs; this is how
  // OnTimer is reached in on-demand mode.
  if (m_pWindow == nullptr || !m_timers.contains(id)) return false;
  OnTimer(id);
  return true;
}

void Dialog::SetTimersOnDemandOnly(bool onDemandOnly) {
  // The setting is read by SetTimer, so only timers set afterwards follow it.
  g_timersOnDemandOnly = onDemandOnly;
}

std::optional<ControlColors> FindControlColors(std::initializer_list<ColorRow> rows,
                                               int controlId) {
  for (const ColorRow& row : rows) {
    for (const int id : row.controlIds) {
      if (id == controlId) return row.colors;
    }
  }
  return std::nullopt;
}

std::optional<ControlColors> Dialog::OnCtlColor(int /*controlId*/) {
  return std::nullopt;
}

void Dialog::RefreshControlColors() {
  if (m_pWindow == nullptr) return;
  // kDialogItself asks for the window's own colours; a brush wins over a text background, as in
  // ApplyColors.
  const std::optional<ControlColors> own = OnCtlColor(kDialogItself);
  QPalette palette;
  const std::optional<ColorRef> background =
      own ? (own->brush ? own->brush : own->textBackground) : std::nullopt;
  if (background) palette.setColor(QPalette::Window, ToQColor(*background));
  m_pWindow->setPalette(palette);
  m_pWindow->setAutoFillBackground(background.has_value());
  // Each control asks OnCtlColor again, so an override may answer by current state.
  for (const Control& control : m_controls) {
    ApplyColors(control.widget, control.kind, OnCtlColor(control.id));
  }
}

// Colours are recomputed because OnCtlColor may now answer differently; update() schedules a
// repaint that runs OnPaint.
void Dialog::Invalidate() {
  RefreshControlColors();
  if (m_pWindow != nullptr) m_pWindow->update();
}

bool Dialog::OnInitDialog() {
  // By default, controls are filled from the members.
  UpdateData(false);
  return true;
}

void Dialog::DoDataExchange(DataExchange& /*dx*/) {}

void Dialog::OnOK() {
  // If the exchange fails, the dialog stays open.
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void Dialog::OnCancel() {
  EndDialog(IDCANCEL);
}

void Dialog::OnTimer(int /*id*/) {}

void Dialog::OnPaint(QPainter& /*painter*/) {}

void Dialog::FillFrameAroundControl(QPainter& painter, int id, int margin, ColorRef color) const {
  const QWidget* widget = GetDlgItem(id);
  if (widget == nullptr) return;
  // The control's rectangle grows by margin on every side: margin 2 around 80x20 fills 84x24,
  // under the control itself.
  painter.fillRect(widget->geometry().adjusted(-margin, -margin, margin, margin), ToQColor(color));
}

void Dialog::OnCommand(int id, std::function<void()> handler) {
  // Registering again for the same id replaces the earlier handler.
  m_commandHandlers[id] = std::move(handler);
}

void Dialog::OnEditChange(int id, std::function<void()> handler) {
  m_editChangeHandlers[id] = std::move(handler);
}

void Dialog::OnComboCloseUp(int id, std::function<void()> handler) {
  m_closeUpHandlers[id] = std::move(handler);
}

// A handler for IDOK or IDCANCEL replaces OnOK or OnCancel and must end the dialog itself; Escape
// and the close box then reach that handler too.
void Dialog::SendCommand(int id) {
  if (const auto it = m_commandHandlers.find(id); it != m_commandHandlers.end()) {
    it->second();
  } else if (id == IDOK) {
    OnOK();
  } else if (id == IDCANCEL) {
    OnCancel();
  }
}

// An id with no handler is ignored.
void Dialog::EditChanged(int id) {
  if (const auto it = m_editChangeHandlers.find(id); it != m_editChangeHandlers.end()) it->second();
}

// An id with no handler is ignored.
void Dialog::ComboClosedUp(int id) {
  if (const auto it = m_closeUpHandlers.find(id); it != m_closeUpHandlers.end()) it->second();
}

}  // namespace platform
