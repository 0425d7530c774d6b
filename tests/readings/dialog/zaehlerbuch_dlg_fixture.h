#pragma once

// The Zählerbuch dialog as its tests open it: a file in a temporary home,
// today fixed, and the reading dialog filled in as a user fills it in.

#include <QDate>
#include <QDialog>
#include <QString>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "readings/dialog/zaehlerbuch_dlg.h"
#include "record/safe_file.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"
#include "tests/support/qt_dialog_user.h"
#include "tests/support/qt_temp_home.h"

namespace zaehlerbuch_testing {

using platform::IDOK;
using testsupport::Click;
using testsupport::TypeOver;
using User = testsupport::DialogUser;

inline const std::string kBom = "\xEF\xBB\xBF";
inline const std::string kHeader = kBom + "Datum;Zähler;Zählwerk;Stand;Art;Notiz\r\n";
// Two readings of one meter a month apart: 310 kWh in 31 days.
inline const std::string kTwoReadings =
    kHeader + "06.01.2026;1ESY;Bezug;1000;;\r\n06.02.2026;1ESY;Bezug;1310;;\r\n";

// What the user types into the reading dialog.
struct Typed {
  QDate date;
  QString meter = "1ESY";
  QString reg = "Bezug";
  QString value;
  QString kind = "Ablesung";
  QString note = "";
};

inline void SetDate(QWidget* field, const QDate& date) {
  TypeOver(field, date.toString(QStringLiteral("dd.MM.yyyy")));
}

class ZaehlerbuchDialogTest : public testsupport::DialogTest<CZaehlerbuchDlg> {
 protected:
  ZaehlerbuchDialogTest() {
    resources::InstallDialogTemplates();
    m_dialog.m_path = home.root() / "Zaehlerbuch.csv";
    m_dialog.m_today = DayOf(2026, 3, 15);
  }

  void WriteBook(const std::string& bytes) {
    std::ofstream(m_dialog.m_path, std::ios::binary) << bytes;
  }
  std::string Book() const { return ReadWholeFile(m_dialog.m_path).value_or(""); }

  // Opens the reading dialog with `button`, fills it in and presses OK;
  // a dialog that stays open after a refusal is left with "Abbrechen".
  // Returns whether the reading dialog closed through OK. `next` queues
  // the driver of a dialog that OK opens.
  bool Enter(int button, const Typed& typed, const std::function<void()>& next = {}) {
    CZaehlerstandDlg& dlg = m_dialog.m_dlgReading;
    bool closedByOk = false;
    platform::PushModalDriver([&](QDialog& window) {
      if (typed.date.isValid()) SetDate(dlg.GetDlgItem(IDC_ZB_DATE), typed.date);
      TypeOver(dlg.GetDlgItem(IDC_ZB_METER), typed.meter);
      TypeOver(dlg.GetDlgItem(IDC_ZB_REGISTER), typed.reg);
      TypeOver(dlg.GetDlgItem(IDC_ZB_VALUE), typed.value);
      TypeOver(dlg.GetDlgItem(IDC_ZB_KIND), typed.kind);
      TypeOver(dlg.GetDlgItem(IDC_ZB_NOTE), typed.note);
      if (next) next();
      Click(dlg.GetDlgItem(IDOK));
      closedByOk = !window.isVisible() && !dlg.m_result.empty();
      if (window.isVisible()) Click(dlg.GetDlgItem(platform::IDCANCEL));
    });
    Click(m_dialog.GetDlgItem(button));
    return closedByOk;
  }
  void Select(int row) { m_dialog.m_listReadings.SelectItem(row); }
  std::vector<std::string> Row(int row) { return m_dialog.m_listReadings.GetItem(row); }
  void Close(User& user) { user.Press(platform::IDCANCEL); }

  testsupport::QtTempHome home;
};

}  // namespace zaehlerbuch_testing
