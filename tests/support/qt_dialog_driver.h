#pragma once

#include <QString>
#include <functional>

#include "platform/base/modal_driver.h"
#include "platform/dialogs/dialog.h"

class QComboBox;
class QDialog;
class QWidget;

namespace testsupport {

// Modal runs under test (scopes nest): while the outermost one lives, timers tick only when a test
// fires them, a modal run without a queued driver and a driver that leaves its dialog open fail the
// test (the dialog is cancelled instead of waiting), and drivers still queued at its end fail the
// test too.
class ModalTestScope {
 public:
  ModalTestScope();
  ~ModalTestScope();
  ModalTestScope(const ModalTestScope&) = delete;
  ModalTestScope& operator=(const ModalTestScope&) = delete;
};

// Opens the dialog modally with `driver` acting inside the modal loop and
// returns what DoModal returned. A driver queues the drivers of the dialogs
// it opens (platform::PushModalDriver) just before the action that opens them.
int RunDialog(platform::Dialog& dialog, platform::ModalDriver driver, QWidget* parent = nullptr);

// User actions on real widgets.
void Click(QWidget* button);
// Types the text key by key at the cursor (any characters, not only ASCII).
void TypeKeys(QWidget* control, const QString& text);
// Clicks into an edit (or a combo box's edit part), selects all its text and
// types the new text over it, key by key; an empty text deletes the old one.
void TypeOver(QWidget* edit, const QString& text);
// Opens the combo box's drop-down list from the keyboard and picks an entry
// with the arrow keys and Enter.
void ChooseFromList(QComboBox* combo, int index);
// Opens the drop-down list and closes it with Escape, choosing nothing.
void OpenAndDismissList(QComboBox* combo);
// The text a control shows (edit, combo box, button, label).
QString TextOf(const QWidget* control);

}  // namespace testsupport
