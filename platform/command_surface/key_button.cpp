#include "platform/command_surface/key_button.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "platform/command_surface/surface_accessible.h"
#include "platform/command_surface/surface_text.h"

namespace platform {

KeyButton::KeyButton(QWidget* parent) : QToolButton(parent) {
  InstallSurfaceAccessibility();
}

KeyButton::~KeyButton() = default;

void KeyButton::setEntryText(const QString& text, const QString& description,
                             const QString& toolTipTitle) {
  setText(text);
  // Qt would turn the mnemonic into an Alt shortcut of the whole window;
  // keys are the surface's business (key tips), so drop it.
  setShortcut(QKeySequence());
  const QString shown = StripMnemonic(text);
  const QString title = shown.isEmpty() ? toolTipTitle : shown;
  setAccessibleName(title.isEmpty() ? description : title);
  setAccessibleDescription(description);
  setToolTip(ToolTipFor(title, description));
}

void KeyButton::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    if (isEnabled()) click();
    event->accept();
    return;
  }
  QToolButton::keyPressEvent(event);
}

}  // namespace platform
