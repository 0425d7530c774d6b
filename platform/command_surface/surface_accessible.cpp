/*
 * Installs, once per process, an accessibility factory that gives the surface's popups and buttons
 * their own interfaces, chosen by class name: popups as menus named by their window title, entry
 * buttons as menu items, menu buttons as button menus, and plain key buttons as buttons or button
 * menus depending on whether a popup is set. A button reports its popup as its child and the popup
 * reports its parent widget as its parent, so assistive technology finds the menu under its
 * button. Actions open a menu button's popup as if by keyboard; on other buttons they click.
 */
#include "platform/command_surface/surface_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenu>

#include "platform/command_surface/entry_button.h"
#include "platform/command_surface/key_button.h"
#include "platform/command_surface/menu_button.h"
#include "platform/command_surface/popup_panel.h"

namespace platform {
namespace {

// A popup of the surface is a menu. Its parent widget is the button that
// opens it, so the tree runs application, window, surface, button, menu.
class PopupAccessible : public QAccessibleWidget {
 public:
  explicit PopupAccessible(QWidget* popup) : QAccessibleWidget(popup, QAccessible::PopupMenu) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->windowTitle();
    return QAccessibleWidget::text(t);
  }
  // A window would name the application as its parent, which does not list
  // popups among its children; the opening button does.
  QAccessibleInterface* parent() const override {
    // Without a parent widget the default parent is used.
    if (QWidget* opener = widget()->parentWidget()) {
      return QAccessible::queryAccessibleInterface(opener);
    }
    return QAccessibleWidget::parent();
  }
};

// A surface button: pressed like any button; one that opens a popup holds
// that popup as its only child while it exists.
class ButtonAccessible : public QAccessibleWidget {
 public:
  ButtonAccessible(KeyButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

  KeyButton* button() const { return static_cast<KeyButton*>(widget()); }

  // Counted at each call, so the child appears and disappears as setPopup changes the popup.
  int childCount() const override { return button()->popup() != nullptr ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    if (index != 0 || button()->popup() == nullptr) return nullptr;
    return QAccessible::queryAccessibleInterface(button()->popup());
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && button()->popup() != nullptr && child->object() == button()->popup()
               ? 0
               : -1;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->isDown();
    if (button()->isCheckable()) {
      state.checkable = true;
      state.checked = button()->isChecked();
    }
    if (button()->popup() != nullptr) state.hasPopup = true;
    // Expanded only while the popup is visible, so the state follows opening and closing.
    if (button()->popup() != nullptr && button()->popup()->isVisible()) state.expanded = true;
    return state;
  }

  QStringList actionNames() const override {
    // A disabled button offers no actions, and doAction ignores requests to it, so assistive
    // technology cannot press it.
    if (!widget()->isEnabled()) return {};
    return {button()->popup() != nullptr ? showMenuAction() : pressAction()};
  }
  void doAction(const QString& actionName) override {
    if (!widget()->isEnabled()) return;
    if (auto* menuButton = qobject_cast<MenuButton*>(button())) {
      // Either action name opens the popup with byKeyboard true; a menu button is never clicked
      // from here.
      if (actionName == showMenuAction() || actionName == pressAction()) menuButton->open(true);
      return;
    }
    if (actionName == pressAction() || actionName == showMenuAction()) button()->click();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* SurfaceFactory(const QString& className, QObject* object) {
  // Any other class name, or a non-widget, returns nullptr and leaves the object to other
  // factories.
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("platform::PopupPanel")) return new PopupAccessible(widget);
  if (className == QLatin1String("platform::EntryButton")) {
    return new ButtonAccessible(static_cast<KeyButton*>(widget), QAccessible::MenuItem);
  }
  if (className == QLatin1String("platform::MenuButton")) {
    return new ButtonAccessible(static_cast<KeyButton*>(widget), QAccessible::ButtonMenu);
  }
  if (className == QLatin1String("platform::KeyButton")) {
    auto* button = static_cast<KeyButton*>(widget);
    // The role is fixed when the interface is made, from whether a popup is set at that moment.
    return new ButtonAccessible(
        button, button->popup() != nullptr ? QAccessible::ButtonMenu : QAccessible::Button);
  }
  return nullptr;
}

}  // namespace

void InstallSurfaceAccessibility() {
  // The function-local static runs the lambda once, so every button and popup constructor can call
  // this and the factory is still installed only once.
  static const bool installed = [] {
    QAccessible::installFactory(&SurfaceFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace platform
