/*
 * Defines a test dialog whose static template places one control of each kind the dialog base
 * builds, and whose members record what the base calls, so that tests of the base can check it.
 * Both constructors call Register, which hooks the edit-change, close-up and command handlers.
 * DoDataExchange binds four fields to their controls and can be made to fail when saving. The
 * public members m_nEndInInit, m_colors and m_frameColor steer OnInitDialog, OnCtlColor and
 * OnPaint, while the counters and m_timerTicks record what arrived.
 */
#pragma once

// A small dialog with one control of each kind the dialog base builds, for
// the tests of the base itself.

#include <QPainter>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/dialog.h"

namespace probe {

// Control ids used by the template, DoDataExchange and Register; the OK and Cancel buttons use the
// base's own ids.
enum : int {
  kNameLabel = 100,
  kName = 101,
  kValue = 102,
  kMonth = 103,
  kCount = 104,
  kHidden = 105,
  kGroup = 106,
  kAmount = 107,
};

// The template is built once, as a function-local static on the first call, and returned by
// reference, so it outlives every dialog built from it.
inline const platform::DialogTemplate& Template() {
  using K = platform::ControlKind;
  static const platform::DialogTemplate dialogTemplate{
      4711,
      "Probe...",
      200,
      140,
      "MS Shell Dlg",
      8,
      {
          {platform::IDOK, K::DefPushButton, "OK", 140, 7, 50, 14},
          {platform::IDCANCEL, K::PushButton, "Abbrechen", 140, 24, 50, 14},
          {kNameLabel, K::StaticText, "&Name:", 7, 9, 40, 8, platform::kStyleNone, {}, kName},
          {kName, K::Edit, "", 50, 7, 80, 14, platform::kCentered | platform::kAutoHScroll},
          {kValue, K::Edit, "", 50, 24, 80, 14, platform::kReadOnly},
          {kMonth,
           K::DropDownCombo,
           "",
           50,
           41,
           80,
           60,
           platform::kVScroll,
           {"Januar", "Juni", "Juli"},
           0,
           "Monat"},
          {kCount, K::PushButton, "Zählen", 50, 70, 60, 20},
          {kHidden, K::PushButton, "Versteckt", 140, 70, 50, 14,
           platform::kHidden | platform::kDisabled},
          {-1, K::EtchedHorzLine, "", 7, 100, 186, 1},
          {kGroup, K::GroupBox, "Gruppe", 5, 60, 190, 36, platform::kDisabled},
          {kAmount, K::Edit, "", 50, 110, 80, 14},
      },
  };
  return dialogTemplate;
}

class ProbeDialog : public platform::Dialog {
 public:
  ProbeDialog() : platform::Dialog(Template()) { Register(); }
  // Builds from a template looked up by id instead; both constructors register the same handlers.
  explicit ProbeDialog(int templateId) : platform::Dialog(templateId) { Register(); }

  std::string m_strName;
  std::string m_strMonth;
  double m_dValue = 0;
  double m_dAmount = 0;

  bool m_bRejectTake = false;  // the take fails while set
  // When set, OnInitDialog ends the dialog with this result right after the base's initialisation.
  std::optional<int> m_nEndInInit;
  std::map<int, platform::ControlColors> m_colors;  // what OnCtlColor answers
  std::optional<platform::ColorRef> m_frameColor;   // a frame around kCount
  // Run by the kCount button's command, and only if set.
  std::function<void()> m_onCount;

  int m_nNameChanges = 0;
  int m_nMonthCloseUps = 0;
  std::vector<int> m_timerTicks;

  // Answers only for ids found in m_colors; nullopt leaves those colours to the base.
  std::optional<platform::ControlColors> OnCtlColor(int controlId) override {
    const auto it = m_colors.find(controlId);
    if (it == m_colors.end()) return std::nullopt;
    return it->second;
  }

  using platform::Dialog::FillFrameAroundControl;

 protected:
  // The rejection is checked only when saving and only after all four fields were exchanged, so
  // setting the flag makes the whole take fail.
  void DoDataExchange(platform::DataExchange& dx) override {
    platform::DDX_Text(dx, kName, m_strName);
    platform::DDX_Text(dx, kValue, m_dValue);
    platform::DDX_CBString(dx, kMonth, m_strMonth);
    platform::DDX_Text(dx, kAmount, m_dAmount);
    if (dx.saveAndValidate() && m_bRejectTake) dx.Fail();
  }

  bool OnInitDialog() override {
    const bool focus = platform::Dialog::OnInitDialog();
    // Ends the dialog from inside initialisation, after the base has set up the controls; the
    // base's focus answer is passed on unchanged.
    if (m_nEndInInit) EndDialog(*m_nEndInInit);
    return focus;
  }

  void OnTimer(int id) override { m_timerTicks.push_back(id); }

  void OnPaint(QPainter& painter) override {
    // Fills a frame of width 4 around kCount, and only when a colour is set.
    if (m_frameColor) FillFrameAroundControl(painter, kCount, 4, *m_frameColor);
  }

 private:
  // The lambdas capture this, so each handler is valid only while this dialog lives.
  void Register() {
    OnEditChange(kName, [this] { ++m_nNameChanges; });
    OnComboCloseUp(kMonth, [this] { ++m_nMonthCloseUps; });
    OnCommand(kCount, [this] {
      if (m_onCount) m_onCount();
    });
  }
};

}  // namespace probe
