/*
 * Makes a button open its popup through the open callback, on a left press or on Space, Return,
 * Enter or Down, passing whether the keyboard did it. The left release is swallowed so no click
 * follows the opening. Other buttons and keys take KeyButton's path.
 */
#include "platform/command_surface/menu_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

namespace platform {

MenuButton::MenuButton(QWidget* parent, std::function<void(bool byKeyboard)> open)
    : KeyButton(parent), m_open(std::move(open)) {}

void MenuButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    KeyButton::mousePressEvent(event);
    return;
  }
  event->accept();
  m_open(false);
}

// The button opens a popup and issues nothing; its release is not a click.
void MenuButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    event->accept();
    return;
  }
  KeyButton::mouseReleaseEvent(event);
}

void MenuButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
      event->accept();
      m_open(true);
      return;
    default:
      KeyButton::keyPressEvent(event);
  }
}

}  // namespace platform
