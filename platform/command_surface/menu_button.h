#pragma once

#include <functional>

#include "platform/command_surface/key_button.h"

namespace platform {

// A button that opens its popup itself, without the nested event loop that
// QToolButton's own menu handling runs; a QMenu is only set so that the
// style draws the drop-down mark.
class MenuButton : public KeyButton {
  Q_OBJECT

 public:
  MenuButton(QWidget* parent, std::function<void(bool byKeyboard)> open);

  void open(bool byKeyboard) { m_open(byKeyboard); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<void(bool)> m_open;
};

}  // namespace platform
