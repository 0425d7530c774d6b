/*
 * Runs a modal dialog built from a template: DoModal finds the template (the one given, or one
 * looked up by id through the installed source), creates a Window that passes painting and closing
 * back to the Dialog, builds and wires the controls, runs OnInitDialog and the modal loop, then
 * tears down the controls and timers. Control signals reach SendCommand, EditChanged and
 * ComboClosedUp, which call the handlers registered for that id; IDOK and IDCANCEL fall back to
 * OnOK and OnCancel. m_pWindow is the shared state: it is non-null only inside DoModal, and most
 * control, timer and colour calls do nothing or return empty without it.
 */
#include "platform/dialogs/dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <memory>
#include <utility>

#include "platform/base/modal_driver.h"
#include "platform/base/qt_text.h"
#include "platform/dialogs/dialog_controls.h"
#include "platform/dialogs/picture_button.h"

namespace platform {

namespace {

// A function-local static exists from its first use, whatever order globals are initialised in.
DialogTemplateSource& TemplateSource() {
  static DialogTemplateSource source;
  return source;
}

// When true, SetTimer only configures its timer and leaves it stopped, so ticks come only from
// testing::FireTimer.
bool g_timersOnDemandOnly = false;

}  // namespace

// ---------------------------------------------------------------------------
// The window: a QDialog that hands its events to the dialog object.

class Dialog::Window : public QDialog {
 public:
  // CustomizeWindowHint turns off the default decorations, so only the listed ones show: a title
  // bar, a system menu and a close box.
  Window(Dialog& owner, QWidget* parent)
      : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
        m_owner(owner) {}

  // Escape and the close box: the dialog's command 2, as a click on a cancel
  // button would send it.
  void reject() override { m_owner.SendCommand(IDCANCEL); }

 protected:
  // Runs before the child controls paint, so what OnPaint draws lies under them.
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    m_owner.OnPaint(painter);
  }

 private:
  // DoModal destroys the window before it returns, so the Dialog always outlives this reference.
  Dialog& m_owner;
};

// ---------------------------------------------------------------------------

void SetDialogTemplateSource(DialogTemplateSource source) {
  TemplateSource() = std::move(source);
}

// Returns nullptr when no source is installed.
const DialogTemplate* FindDialogTemplate(int templateId) {
  return TemplateSource() ? TemplateSource()(templateId) : nullptr;
}

const ControlTemplate* DialogTemplate::Find(int controlId) const {
  for (const ControlTemplate& control : controls) {
    if (control.id == controlId) return &control;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------

Dialog::Dialog(int templateId) : m_nTemplateId(templateId), m_pTemplate(nullptr) {}

Dialog::Dialog(const DialogTemplate& dialogTemplate)
    : m_nTemplateId(dialogTemplate.id), m_pTemplate(&dialogTemplate) {}

Dialog::~Dialog() = default;

const DialogTemplate* Dialog::ResolveTemplate() const {
  // A template passed to the constructor wins over the id lookup.
  return m_pTemplate != nullptr ? m_pTemplate : FindDialogTemplate(m_nTemplateId);
}

int Dialog::DoModal(QWidget* parent) {
  const DialogTemplate* dialogTemplate = ResolveTemplate();
  if (dialogTemplate == nullptr) {
    qWarning("dialog template %d not found", m_nTemplateId);
    return -1;
  }
  // This guard comes after the template lookup, so a missing template also yields -1 while a
  // window is open.
  if (m_pWindow != nullptr) return -1;  // already open

  auto window = std::make_unique<Window>(*this, parent);
  m_pWindow = window.get();
  // Stays IDCANCEL if the modal loop ends without EndDialog.
  m_nModalResult = IDCANCEL;
  m_bEnding = false;

  const QFont font = DialogFont(*dialogTemplate);
  window->setFont(font);
  window->setWindowTitle(ToQString(dialogTemplate->caption));
  // Template coordinates are in dialog units; this converts them to pixels using the dialog font.
  const DialogUnits units(font);
  window->setFixedSize(units.X(dialogTemplate->cx), units.Y(dialogTemplate->cy));
  BuildControls(*dialogTemplate);

  // Focus goes to the first visible, enabled, tab-focusable control in template order, and only
  // when OnInitDialog returns true.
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
  RefreshControlColors();
  // An EndDialog call inside OnInitDialog sets m_bEnding, so the loop is skipped and its result is
  // returned at once.
  if (!m_bEnding) ExecModal(*window);

  // The window goes, and with it the controls, the timers and the colours.
  for (auto& [id, timer] : m_timers) timer->stop();
  // The timers and controls are children of the window, so these pointers are cleared before the
  // window deletes them.
  m_timers.clear();
  m_controls.clear();
  // Cleared before the reset, so calls made while the window is being destroyed find the dialog
  // closed.
  m_pWindow = nullptr;
  window.reset();
  return m_nModalResult;
}

void Dialog::BuildControls(const DialogTemplate& dialogTemplate) {
  const DialogUnits units(m_pWindow->font());
  QWidget* previousTabStop = nullptr;
  for (const ControlTemplate& control : dialogTemplate.controls) {
    const int id = control.id;
    // Every control receives the close-up callback; the id is captured by value so each control
    // reports its own id.
    QWidget* widget = CreateWidget(control, m_pWindow, [this, id]() { ComboClosedUp(id); });
    int height = units.Y(control.cy);
    // A drop-down combo's template height includes its list; the box itself
    // is as high as its font needs.
    if (control.kind == ControlKind::DropDownCombo) height = widget->sizeHint().height();
    widget->setGeometry(units.X(control.x), units.Y(control.y), units.X(control.cx), height);
    if (control.style & kHidden) widget->hide();
    if (control.style & kDisabled) widget->setEnabled(false);

    // Any QAbstractButton, check boxes included, sends its id as a command when clicked.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      QObject::connect(button, &QAbstractButton::clicked, m_pWindow,
                       [this, id]() { SendCommand(id); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      // textEdited: the user's own editing only, never a text set by the program.
      QObject::connect(edit, &QLineEdit::textEdited, m_pWindow, [this, id]() { EditChanged(id); });
    }

    // An explicit accessible name wins; otherwise the control's text is used without '&' and with
    // whitespace simplified.
    if (!control.accessibleName.empty()) {
      SetAccessibleName(widget, ToQString(control.accessibleName));
    } else if (!control.text.empty()) {
      SetAccessibleName(widget, VisibleName(control.text));
    }

    // Tab order follows template order and skips widgets without tab focus; for an edit, a label
    // and a button, Tab goes from the edit to the button.
    if (widget->focusPolicy() & Qt::TabFocus) {
      if (previousTabStop != nullptr) QWidget::setTabOrder(previousTabStop, widget);
      previousTabStop = widget;
    }
    m_controls.push_back({id, control.kind, widget});
  }

  // A label names the control it stands for.
  for (const ControlTemplate& control : dialogTemplate.controls) {
    // This runs as a second pass because a label may come before the control it names in the
    // template.
    if (control.kind != ControlKind::StaticText || control.buddy == 0) continue;
    QWidget* named = GetDlgItem(control.buddy);
    const ControlTemplate* namedTemplate = dialogTemplate.Find(control.buddy);
    if (named == nullptr || namedTemplate == nullptr) continue;
    for (const Control& label : m_controls) {
      if (label.kind == ControlKind::StaticText && label.id == control.id) {
        // StaticText controls are created as QLabel by CreateWidget.
        static_cast<QLabel*>(label.widget)->setBuddy(named);
      }
    }
    // Replaces the name from the first pass with the label's text, for example "&Preis:" becomes
    // "Preis:". A name set explicitly in the template is kept.
    if (namedTemplate->accessibleName.empty()) SetAccessibleName(named, VisibleName(control.text));
  }
}

// With no window open, this only stores the result and the flag; the next DoModal resets both.
void Dialog::EndDialog(int result) {
  m_nModalResult = result;
  m_bEnding = true;
  if (m_pWindow != nullptr) m_pWindow->done(result);
}

// Returns false when no window is open or when a binding called Fail.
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

// The filter applies only when text is read, never when it is set.
std::string Dialog::GetDlgItemText(int id) const {
  const QWidget* widget = GetDlgItem(id);
  if (widget == nullptr) return {};
  std::string text = ControlText(widget).toStdString();
  if (const ControlTextFilter& filter = CurrentControlTextFilter()) text = filter(text);
  return text;
}

void Dialog::SetDlgItemText(int id, std::string_view utf8) {
  if (QWidget* widget = GetDlgItem(id)) SetControlText(widget, ToQString(utf8));
}

// Picture buttons get the image unscaled. Widgets of other kinds ignore the call.
void Dialog::SetDlgItemPicture(int id, const QPixmap& picture) {
  QWidget* widget = GetDlgItem(id);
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
  return ShowMessageBox(m_pWindow, utf8Text, utf8Caption, icon, buttons);
}

void Dialog::SetTimer(int id, int milliseconds) {
  if (m_pWindow == nullptr) return;
  // operator[] inserts a null entry for a new id, so the QTimer is created lazily and parented to
  // the window. Calling again for the same id reuses it, and start() restarts it.
  QTimer*& timer = m_timers[id];
  if (timer == nullptr) {
    timer = new QTimer(m_pWindow);
    QObject::connect(timer, &QTimer::timeout, m_pWindow, [this, id]() { OnTimer(id); });
  }
  // Negative intervals become 0, which makes the timer fire on every pass of the event loop.
  timer->setInterval(std::max(0, milliseconds));
  // On-demand mode stops the timer even if it was already running.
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
  // Uses deleteLater because KillTimer can be reached from this timer's own timeout, for example
  // through OnTimer and RunOnFirstTick.
  it->second->deleteLater();
  m_timers.erase(it);
}

namespace testing {

bool FireTimer(Dialog& dialog, int id) {
  // Fires only ids that SetTimer registered since the window opened, and calls OnTimer whether or
  // not the timer is running.
  if (dialog.m_pWindow == nullptr || !dialog.m_timers.contains(id)) return false;
  dialog.OnTimer(id);
  return true;
}

void SetTimersOnDemandOnly(bool onDemandOnly) {
  g_timersOnDemandOnly = onDemandOnly;
}

}  // namespace testing

// The first matching row wins, so a control listed in two rows takes the earlier row's colours.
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
  const std::optional<ControlColors> own = OnCtlColor(kDialogItself);
  QPalette palette;
  // The brush comes before the text background, the same rule ApplyColors uses for controls.
  const std::optional<ColorRef> background =
      own ? (own->brush ? own->brush : own->textBackground) : std::nullopt;
  if (background) palette.setColor(QPalette::Window, ToQColor(*background));
  // A fresh palette each time, so colours that OnCtlColor no longer returns go back to the
  // platform's.
  m_pWindow->setPalette(palette);
  m_pWindow->setAutoFillBackground(background.has_value());
  for (const Control& control : m_controls) {
    ApplyColors(control.widget, control.kind, OnCtlColor(control.id));
  }
}

void Dialog::Invalidate() {
  RefreshControlColors();
  if (m_pWindow != nullptr) m_pWindow->update();
}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::DoDataExchange(DataExchange& /*dx*/) {}

void Dialog::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void Dialog::OnCancel() {
  EndDialog(IDCANCEL);
}

void Dialog::OnTimer(int /*id*/) {}

void Dialog::OnPaint(QPainter& /*painter*/) {}

void Dialog::RunOnFirstTick(int timerId, int& ticks, const std::function<void()>& check) {
  // With ticks at 0, the first tick makes it 1 and runs check. A tick that arrives while check is
  // still open makes it 2 and returns. ticks is reset only by StartQuestionTimer.
  if (++ticks != 1) return;
  check();
  KillTimer(timerId);
}

void Dialog::StartQuestionTimer(int timerId, int milliseconds, int& ticks) {
  // ticks is reset after the timer is set; in on-demand mode the timer stays stopped.
  SetTimer(timerId, milliseconds);
  ticks = 0;
}

void Dialog::AskOnFirstTick(int id, int timerId, int& ticks, const std::string& answer,
                            std::string_view text, std::string_view caption) {
  if (id != timerId) return;
  // This runs on every tick of timerId, so that answer, when it is a member bound in
  // DoDataExchange, holds the text now in the control.
  UpdateData(true);
  RunOnFirstTick(timerId, ticks, [&] {
    if (answer.empty()) MessageBox(text, caption, MessageIcon::Information, MessageButtons::Ok);
  });
}

void Dialog::FillFrameAroundControl(QPainter& painter, int id, int margin, ColorRef color) const {
  const QWidget* widget = GetDlgItem(id);
  if (widget == nullptr) return;
  // The geometry is in window coordinates, the same as the painter. With margin 2, a control at
  // (10,10) sized 100×20 gets a fill at (8,8) sized 104×24.
  painter.fillRect(widget->geometry().adjusted(-margin, -margin, margin, margin), ToQColor(color));
}

void Dialog::OnCommand(int id, std::function<void()> handler) {
  // A later registration for the same id replaces the earlier one.
  m_commandHandlers[id] = std::move(handler);
}

void Dialog::OnEditChange(int id, std::function<void()> handler) {
  m_editChangeHandlers[id] = std::move(handler);
}

void Dialog::OnComboCloseUp(int id, std::function<void()> handler) {
  m_closeUpHandlers[id] = std::move(handler);
}

// A registered handler replaces the default, even for IDOK and IDCANCEL. Escape and the close box
// arrive here through Window::reject.
void Dialog::SendCommand(int id) {
  if (const auto it = m_commandHandlers.find(id); it != m_commandHandlers.end()) {
    it->second();
  } else if (id == IDOK) {
    OnOK();
  } else if (id == IDCANCEL) {
    OnCancel();
  }
}

void Dialog::EditChanged(int id) {
  if (const auto it = m_editChangeHandlers.find(id); it != m_editChangeHandlers.end()) it->second();
}

void Dialog::ComboClosedUp(int id) {
  if (const auto it = m_closeUpHandlers.find(id); it != m_closeUpHandlers.end()) it->second();
}

}  // namespace platform
