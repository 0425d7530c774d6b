/*
 * Implements test helpers that drive real Qt widgets as a person would, through QTest mouse clicks
 * and key events, and the scope that sets up modal runs under test. ModalTestScope counts nesting
 * in a file-level depth, so only the outermost scope turns on on-demand timers, required drivers
 * and the failure reporter, and only its end checks and clears the queued drivers. RunDialog wraps
 * one modal run in such a scope after queuing its driver.
 */
#include "tests/support/qt_dialog_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <utility>

#include "platform/dialogs/dialog_testing.h"

namespace testsupport {

namespace {
// Number of ModalTestScope objects alive; 0 means no scope is active.
int g_scopeDepth = 0;
}  // namespace

ModalTestScope::ModalTestScope() {
  // The post-increment compares the old depth, so only the scope that raises it from 0 to 1 does
  // the setup.
  if (g_scopeDepth++ > 0) return;
  platform::testing::SetTimersOnDemandOnly(true);
  platform::SetModalDriversRequired(true);
  platform::SetModalDriverFailureReporter(
      [](const std::string& message) { ADD_FAILURE() << message; });
}

ModalTestScope::~ModalTestScope() {
  // The pre-decrement lets only the scope that brings the depth back to 0 check and reset, undoing
  // the setup in reverse order.
  if (--g_scopeDepth > 0) return;
  EXPECT_EQ(platform::PendingModalDrivers(), 0u) << "drivers queued for dialogs that never opened";
  platform::ClearModalDrivers();
  platform::SetModalDriverFailureReporter({});
  platform::SetModalDriversRequired(false);
  platform::testing::SetTimersOnDemandOnly(false);
}

int RunDialog(platform::Dialog& dialog, platform::ModalDriver driver, QWidget* parent) {
  ModalTestScope scope;
  // The driver is queued before DoModal starts the modal loop, since the dialog takes its driver
  // from that queue.
  platform::PushModalDriver(std::move(driver));
  return dialog.DoModal(parent);
}

void Click(QWidget* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

namespace {
QWidget* EditPart(QWidget* control) {
  // Keys for a combo box go to its line edit. A non-editable combo has none, so the caller's null
  // check fails.
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->lineEdit();
  return control;
}
}  // namespace

void TypeKeys(QWidget* control, const QString& text) {
  QWidget* target = EditPart(control);
  ASSERT_NE(target, nullptr);
  for (const QChar ch : text) {
    // keyClick turns an ASCII char into its key code.
    if (ch.unicode() < 0x80) {
      QTest::keyClick(target, static_cast<char>(ch.unicode()));
    } else {
      // QTest knows key codes for ASCII only; the text of the event is what
      // an edit inserts.
      const QChar upper = ch.toUpper();
      // Latin-1 upper-case letters have Qt::Key values of the same number: 'ä' becomes 'Ä' (0xC4),
      // which is Qt::Key_Adiaeresis. Beyond 0xFF the key is unknown, and only the event text
      // counts.
      const Qt::Key key =
          upper.unicode() <= 0xFF ? static_cast<Qt::Key>(upper.unicode()) : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Click, target, key, QString(ch), Qt::NoModifier);
    }
  }
}

void TypeOver(QWidget* edit, const QString& text) {
  QWidget* target = EditPart(edit);
  ASSERT_NE(target, nullptr);
  // A person clicks into the field first; the focus decides which button
  // Enter presses.
  QTest::mouseClick(target, Qt::LeftButton);
  // Ctrl+A selects everything, so the typed text or the Delete key replaces the old contents.
  QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    QTest::keyClick(target, Qt::Key_Delete);
  } else {
    TypeKeys(target, text);
  }
}

void ChooseFromList(QComboBox* combo, int index) {
  ASSERT_NE(combo, nullptr);
  // F4 opens the list, and Home makes the index count from the first entry, whatever was selected
  // before.
  QTest::keyClick(combo, Qt::Key_F4);
  QAbstractItemView* list = combo->view();
  ASSERT_TRUE(list->isVisible()) << "the drop-down list did not open";
  QTest::keyClick(list, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_FALSE(list->isVisible()) << "the drop-down list stayed open";
}

void OpenAndDismissList(QComboBox* combo) {
  ASSERT_NE(combo, nullptr);
  QTest::keyClick(combo, Qt::Key_F4);
  QAbstractItemView* list = combo->view();
  ASSERT_TRUE(list->isVisible()) << "the drop-down list did not open";
  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_FALSE(list->isVisible()) << "the drop-down list stayed open";
}

// The casts are tried in order, and any other widget gives an empty string.
QString TextOf(const QWidget* control) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  return {};
}

}  // namespace testsupport
