// The chart's input: the context menu 320 on a right click, the menu key
// or Shift+F10; its entries issue the month deletion commands.
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "chart/pelmo1_view.h"
#include "resources/menus.h"

namespace {

void AddMenuItems(QMenu& menu, const MenuItem& item) {
  for (const MenuItem& child : item.children) {
    if (child.children.empty()) {
      menu.addAction(QString::fromStdString(child.text))->setData(child.id);
    } else {
      QMenu* popup = menu.addMenu(QString::fromStdString(child.text));
      AddMenuItems(*popup, child);
    }
  }
}

}  // namespace

QMenu* CPelmo1View::CreateContextMenu() {
  auto* menu = new QMenu(this);
  AddMenuItems(*menu, ChartContextMenu());
  return menu;
}

void CPelmo1View::OnContextMenu(const QPoint& screenPoint) {
  QMenu* menu = CreateContextMenu();
  const QAction* chosen = menu->exec(screenPoint);
  const int id = chosen != nullptr ? chosen->data().toInt() : 0;
  delete menu;
  if (id != 0) HandleCommand(id);
}

void CPelmo1View::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    OnContextMenu(event->globalPosition().toPoint());
    return;
  }
  platform::View::mouseReleaseEvent(event);
}

void CPelmo1View::contextMenuEvent(QContextMenuEvent* event) {
  // A right click opens the menu when the button is released; only the
  // keyboard's menu key arrives here.
  if (event->reason() == QContextMenuEvent::Keyboard) OnContextMenu(event->globalPos());
}

void CPelmo1View::keyPressEvent(QKeyEvent* event) {
  // Shift+F10 is the menu key for keyboards without one.
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    OnContextMenu(mapToGlobal(QPoint(0, 0)));
    return;
  }
  platform::View::keyPressEvent(event);
}
