#pragma once

// The user's side of an open dialog, and a fixture that opens one dialog with
// the user's actions: the shape every dialog test here shares.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/dialogs/dialog.h"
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
  // The name a screen reader gives the control.
  std::string AccessibleName(int id) const {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Item(id));
    return accessible != nullptr ? accessible->text(QAccessible::Name).toStdString()
                                 : std::string();
  }
  // Where Tab goes from the control.
  QWidget* NextTabStop(int id) const {
    QWidget* next = Item(id)->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
    return next;
  }

 private:
  platform::Dialog& m_dialog;
};

// A frame WIDTH pixels wide in FRAME colour on all four sides of AROUND (seen
// at the middle of each side), with OUTSIDE colour just beyond it.
inline void ExpectFrameAround(const QImage& image, const QRect& around, const QColor& frame,
                              const QColor& outside, int width = 4) {
  const QPoint sides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const QPoint side : sides) {
    const QPoint edge(side.x() < 0   ? around.left()
                      : side.x() > 0 ? around.right()
                                     : around.center().x(),
                      side.y() < 0   ? around.top()
                      : side.y() > 0 ? around.bottom()
                                     : around.center().y());
    for (int d = 1; d <= width; ++d) {
      EXPECT_EQ(image.pixelColor(edge + side * d), frame)
          << side.x() << "," << side.y() << " " << d;
    }
    EXPECT_EQ(image.pixelColor(edge + side * (width + 1)), outside) << side.x() << "," << side.y();
  }
}

// Owns one dialog of type D; texts taken from its controls follow the file
// code page as in the program, and its message boxes are recorded. U is the
// user, a DialogUser that may know more of this dialog's controls.
template <class D, class U = DialogUser>
class DialogTest : public ::testing::Test {
 protected:
  DialogTest() { platform::SetControlTextFilter(&KeepCp1252); }
  ~DialogTest() override { platform::SetControlTextFilter({}); }

  // Opens the dialog, lets the user act, and returns how it ended.
  int Run(const std::function<void(U&)>& actions) {
    return RunDialog(m_dialog, [&](QDialog&) {
      U user(m_dialog);
      actions(user);
    });
  }

  MessageBoxRecorder m_boxes;
  D m_dialog;
};

}  // namespace testsupport
