#pragma once

// The user's side of an open dialog, and a fixture that opens one dialog with
// the user's actions: the shape every dialog test here shares.

#include <gtest/gtest.h>

#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/dialog.h"
#include "record/codec1252.h"
#include "tests/support/qt_dialog_driver.h"
#include "tests/support/qt_message_boxes.h"

namespace testsupport {

// What a user does with the controls of the dialog while it is open.
class DialogUser {
 public:
  explicit DialogUser(platform::Dialog& dialog) : m_dialog(dialog) {}

  QWidget* Item(int id) const {
    QWidget* item = m_dialog.GetDlgItem(id);
    EXPECT_NE(item, nullptr) << "control " << id;
    return item;
  }
  void Type(int id, const char* text) const { TypeOver(Item(id), QString::fromUtf8(text)); }
  void Press(int id) const { Click(Item(id)); }
  std::string Shown(int id) const { return TextOf(Item(id)).toStdString(); }

 private:
  platform::Dialog& m_dialog;
};

// Owns one dialog of type D; texts taken from its controls follow the file
// code page as in the program, and its message boxes are recorded.
template <class D>
class DialogTest : public ::testing::Test {
 protected:
  DialogTest() { platform::SetControlTextFilter(&KeepCp1252); }
  ~DialogTest() override { platform::SetControlTextFilter({}); }

  // Opens the dialog, lets the user act, and returns how it ended.
  int Run(const std::function<void(DialogUser&)>& actions) {
    return RunDialog(m_dialog, [&](QDialog&) {
      DialogUser user(m_dialog);
      actions(user);
    });
  }

  MessageBoxRecorder m_boxes;
  D m_dialog;
};

}  // namespace testsupport
