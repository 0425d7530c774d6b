#pragma once

// The base of every dialog of the program. The C++ object lives long (a view
// keeps it as a member) and keeps its members from one opening to the next;
// its window, a QDialog built from the dialog's template, exists only while
// DoModal runs. A dialog class binds its members to the controls in
// DoDataExchange, registers its handlers in its constructor, and overrides
// the On... operations it needs.

#include <QDialog>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/dialog_template.h"
#include "platform/dialogs/message_box.h"
#include "platform/drawing/color.h"

class QPainter;
class QPixmap;
class QTimer;
class QWidget;

namespace platform {

class Dialog;

// OnCtlColor is asked with this id for the dialog's own background.
inline constexpr int kDialogItself = -0x10000;

// The colours a dialog gives one control. The brush paints the control's
// background; without a brush the text background does. Empty parts keep the
// platform's colours. Push buttons show their colours as far as the style
// draws them; a list view takes its colours through its ListControl.
struct ControlColors {
  std::optional<ColorRef> textBackground;
  std::optional<ColorRef> textColor;
  std::optional<ColorRef> brush;
  bool operator==(const ControlColors&) const = default;
};

// One row of a dialog's colour table: the controls it colours, and how.
struct ColorRow {
  std::initializer_list<int> controlIds;
  ControlColors colors;
};
// The colours of the first row that lists the control; nullopt when none does.
std::optional<ControlColors> FindControlColors(std::initializer_list<ColorRow> rows, int controlId);

// One run of the data exchange: take (controls to members) or show (members
// to controls).
class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saveAndValidate)
      : m_dialog(dialog), m_bSaveAndValidate(saveAndValidate) {}

  Dialog& dialog() const { return m_dialog; }
  bool saveAndValidate() const { return m_bSaveAndValidate; }
  // A binding that finds the control's text unacceptable marks the exchange
  // as failed; UpdateData then returns false.
  void Fail() { m_bFailed = true; }
  bool failed() const { return m_bFailed; }

 private:
  Dialog& m_dialog;
  bool m_bSaveAndValidate;
  bool m_bFailed = false;
};

// A text member and the text of a control. Taking passes the text through
// the control text filter (below).
void DDX_Text(DataExchange& dx, int id, std::string& utf8);
// A number and the text of a control: shown as "%.*g" with 15 significant
// digits, taken by reading the leading number; a text without one leaves the
// member as it was. Independent of the process locale.
void DDX_Text(DataExchange& dx, int id, double& value);
// The text of an editable combo box. Showing selects the first list entry that
// begins with the text, ignoring case; when none does (or the text is empty)
// the text itself goes into the edit part. Taking reads the edit part.
void DDX_CBString(DataExchange& dx, int id, std::string& utf8);

// A check box's tick and a bool member.
void DDX_Check(DataExchange& dx, int id, bool& ticked);

// Applied to every text taken from a control. The program installs the rule
// of its file code page here (characters the code page cannot hold become
// '?'); without a filter texts are taken as they are.
using ControlTextFilter = std::function<std::string(std::string_view utf8)>;
void SetControlTextFilter(ControlTextFilter filter);
const ControlTextFilter& CurrentControlTextFilter();

class Dialog;
// Test access to the timers: platform/dialogs/dialog_testing.h.
namespace testing {
bool FireTimer(Dialog& dialog, int id);
}

class Dialog {
 public:
  // The template is looked up when the dialog opens, through the installed
  // template source (SetDialogTemplateSource).
  explicit Dialog(int templateId);
  // The template must outlive the dialog (templates are static data).
  explicit Dialog(const DialogTemplate& dialogTemplate);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Builds the window, runs OnInitDialog and the modal loop, destroys the
  // window. Returns the EndDialog result: IDOK, IDCANCEL (Escape, the close
  // box, button 2), or -1 when the dialog could not open.
  int DoModal(QWidget* parent = nullptr);
  void EndDialog(int result);

  // true = take (controls to members), false = show (members to controls).
  // Change notifications that a show causes are not delivered.
  bool UpdateData(bool saveAndValidate = true);

  int templateId() const { return m_nTemplateId; }
  // The window while the dialog is open, otherwise nullptr.
  QDialog* window() const;
  // The control with this id while the dialog is open, otherwise nullptr.
  QWidget* GetDlgItem(int id) const;
  void EnableControl(int id, bool enable);
  void ShowControl(int id, bool show);
  // The control's text, through the control text filter.
  std::string GetDlgItemText(int id) const;
  void SetDlgItemText(int id, std::string_view utf8);
  // The image of a picture control, stretched over the control.
  void SetDlgItemPicture(int id, const QPixmap& picture);

  // A message box owned by the dialog's window.
  int MessageBox(std::string_view utf8Text, std::string_view utf8Caption, MessageIcon icon,
                 MessageButtons buttons);

  // Window timers: timer `id` ticks every `milliseconds` until KillTimer or
  // the end of the window, each tick calling OnTimer(id). Setting a running
  // timer again restarts it.
  void SetTimer(int id, int milliseconds);
  void KillTimer(int id);

  // The colours the dialog wants for a control (kDialogItself: its own
  // background); nullopt keeps the platform's colours. Asked when the window
  // opens and at each RefreshControlColors.
  virtual std::optional<ControlColors> OnCtlColor(int controlId);
  void RefreshControlColors();
  // Colours again and a repaint of the whole dialog, background included.
  void Invalidate();

 protected:
  // Base: shows the members (UpdateData(false)) and returns true, which gives
  // the focus to the first control in tab order.
  virtual bool OnInitDialog();
  virtual void DoDataExchange(DataExchange& dx);
  // Base: takes the members and ends with IDOK; stays open if the take failed.
  virtual void OnOK();
  // Base: ends with IDCANCEL.
  virtual void OnCancel();
  virtual void OnTimer(int id);
  // Paints on the dialog's background, under the controls.
  virtual void OnPaint(QPainter& painter);

  // A check that runs once, on the first tick of a one-shot timer: counts the
  // tick in `ticks`; the first runs `check` and then stops the timer. Ticks
  // that come while the check still runs (a message box is open) do nothing.
  void RunOnFirstTick(int timerId, int& ticks, const std::function<void()>& check);

  // A start-up question, asked at most once per opening when the user has
  // left a text empty (a price, say). StartQuestionTimer goes in
  // OnInitDialog; AskOnFirstTick gets every tick from OnTimer and, on the
  // first tick of `timerId`, takes the controls' texts and shows `text` under
  // `caption` (information, OK) if `answer` is still empty.
  void StartQuestionTimer(int timerId, int milliseconds, int& ticks);
  void AskOnFirstTick(int id, int timerId, int& ticks, const std::string& answer,
                      std::string_view text, std::string_view caption);

  // Fills the control's rectangle, enlarged by `margin` pixels on every side,
  // with a colour; the control paints over the middle and leaves a frame.
  void FillFrameAroundControl(QPainter& painter, int id, int margin, ColorRef color) const;

  // The message map, filled in the constructor. A click on a button (or
  // Enter on the default button) sends its id as a command; without a
  // handler, command 1 runs OnOK and command 2 OnCancel. Edit changes are
  // delivered for the user's own editing only; a close-up comes whenever a
  // combo box's drop-down list closes, with or without a choice.
  void OnCommand(int id, std::function<void()> handler);
  void OnEditChange(int id, std::function<void()> handler);
  void OnComboCloseUp(int id, std::function<void()> handler);

 private:
  class Window;
  friend bool testing::FireTimer(Dialog& dialog, int id);

  const DialogTemplate* ResolveTemplate() const;
  void BuildControls(const DialogTemplate& dialogTemplate);
  void SendCommand(int id);
  void EditChanged(int id);
  void ComboClosedUp(int id);

  int m_nTemplateId;
  const DialogTemplate* m_pTemplate;
  std::map<int, std::function<void()>> m_commandHandlers;
  std::map<int, std::function<void()>> m_editChangeHandlers;
  std::map<int, std::function<void()>> m_closeUpHandlers;

  struct Control {
    int id;
    ControlKind kind;
    QWidget* widget;
  };

  // Only while the window exists.
  Window* m_pWindow = nullptr;
  std::vector<Control> m_controls;  // in tab order
  std::map<int, QTimer*> m_timers;
  int m_nModalResult = 0;
  bool m_bEnding = false;
};

}  // namespace platform
