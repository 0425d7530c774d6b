/*
 * Gives a Qt::Popup window menu-like keyboard handling over the buttons its owner puts into
 * columns and entries. Up and Down cycle within a column; Left and Right move between columns,
 * close the popup or open a split entry's sub-menu; letters choose an entry by key tip, sub-menu
 * key tip or mnemonic. Showing and hiding send the accessibility events of a menu, and hiding also
 * calls onHide. Only enabled, unhidden buttons take focus or are chosen.
 */
#include "platform/command_surface/popup_panel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <algorithm>

#include "platform/command_surface/entry_button.h"
#include "platform/command_surface/surface_accessible.h"
#include "platform/command_surface/surface_text.h"

namespace platform {
namespace {

// isHidden rather than isVisible, so an entry counts even before the popup itself is shown.
bool usable(const QAbstractButton* button) {
  return button->isEnabled() && !button->isHidden();
}

}  // namespace

PopupPanel::PopupPanel(QWidget* parent, const QString& name, const QString& title)
    : QFrame(parent, Qt::Popup) {
  setObjectName(name);
  setWindowTitle(title);
  setAccessibleName(title);
  // The click outside that closes the popup is not replayed to the widget under the mouse, so
  // clicking the opening button closes the popup without reopening it.
  setAttribute(Qt::WA_NoMouseReplay);
  InstallSurfaceAccessibility();
}

void PopupPanel::focusFirst() {
  for (const auto& column : columns) {
    for (QAbstractButton* button : column) {
      if (usable(button)) {
        button->setFocus(Qt::PopupFocusReason);
        return;
      }
    }
  }
  // With nothing usable the panel itself holds focus, so it still receives the keys.
  setFocus(Qt::PopupFocusReason);
}

void PopupPanel::hideEvent(QHideEvent* event) {
  QFrame::hideEvent(event);
  QAccessibleEvent closed(this, QAccessible::PopupMenuEnd);
  QAccessible::updateAccessibility(&closed);
  if (onHide) onHide();
}

void PopupPanel::keyPressEvent(QKeyEvent* event) {
  auto* current = qobject_cast<QAbstractButton*>(focusWidget());
  int column = -1;
  int row = -1;
  // Both stay -1 when focus is not on a button of any column.
  locate(current, column, row);
  switch (event->key()) {
    case Qt::Key_Escape:
      close();
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (column < 0) {
        focusFirst();
      } else {
        step(column, row, event->key() == Qt::Key_Down ? 1 : -1);
      }
      return;
    case Qt::Key_Left:
      // closesOnLeft takes precedence over moving to a column on the left.
      if (closesOnLeft) {
        close();
      } else if (column > 0) {
        focusColumn(column - 1);
      }
      return;
    case Qt::Key_Right:
      if (auto* entry = dynamic_cast<EntryButton*>(current); entry && entry->openSubMenu) {
        entry->openSubMenu();
      } else if (column >= 0 && column + 1 < int(columns.size())) {
        focusColumn(column + 1);
      }
      return;
    default:
      break;
  }
  const QChar key = KeyCharOf(event);
  // A key with no character, or one that chooses nothing, goes on to QFrame.
  if (key.isNull() || !chooseByKey(key, current)) QFrame::keyPressEvent(event);
}

void PopupPanel::locate(const QAbstractButton* button, int& column, int& row) const {
  for (int c = 0; c < int(columns.size()); ++c) {
    for (int r = 0; r < int(columns[c].size()); ++r) {
      if (columns[c][r] == button) {
        column = c;
        row = r;
        return;
      }
    }
  }
}

void PopupPanel::step(int column, int row, int direction) {
  const auto& list = columns[column];
  const int count = int(list.size());
  for (int i = 1; i <= count; ++i) {
    // Adding count*count keeps the left operand of % non-negative: with 3 entries, row 0 and
    // direction -1 give (0-1+9)%3 = 2, the last entry. The entry at row itself is tried last; if
    // nothing is usable, focus stays.
    QAbstractButton* next = list[(row + direction * i + count * count) % count];
    if (usable(next)) {
      next->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void PopupPanel::focusColumn(int column) {
  for (QAbstractButton* button : columns[column]) {
    if (usable(button)) {
      button->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

// Key tips come first, in entries order, each entry's own key tip before its menu key tip. Failing
// those, a mnemonic held by one entry clicks it; held by several, focus moves to the match after
// the current one, wrapping to the first, so repeated presses cycle without issuing anything.
bool PopupPanel::chooseByKey(QChar key, QAbstractButton* current) {
  std::vector<EntryButton*> candidates;
  for (EntryButton* entry : entries) {
    if (usable(entry)) candidates.push_back(entry);
  }
  for (EntryButton* entry : candidates) {
    if (entry->keyTip() == key) {
      entry->click();
      return true;
    }
    if (entry->menuKeyTip() == key && entry->openSubMenu) {
      entry->openSubMenu();
      return true;
    }
  }
  std::vector<EntryButton*> matches;
  for (EntryButton* entry : candidates) {
    if (entry->mnemonic() == key) matches.push_back(entry);
  }
  if (matches.empty()) return false;
  if (matches.size() == 1) {
    matches.front()->click();
    return true;
  }
  auto it = std::find(matches.begin(), matches.end(), current);
  EntryButton* next =
      (it == matches.end() || std::next(it) == matches.end()) ? matches.front() : *std::next(it);
  next->setFocus(Qt::ShortcutFocusReason);
  return true;
}

void PopupPanel::showAt(QPoint position, const QWidget* anchor) {
  // adjustSize first, so width and height are final before clamping. Example: screen area x
  // 0..1919 and a popup 300 wide asked at x 1800 move to 1619; a popup wider than the area keeps
  // its left edge on screen.
  adjustSize();
  QScreen* screen = anchor->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->availableGeometry();
    position.setX(std::max(area.left(), std::min(position.x(), area.right() - width())));
    position.setY(std::max(area.top(), std::min(position.y(), area.bottom() - height())));
  }
  move(position);
  show();
}

void PopupPanel::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // A screen reader learns of a menu by this event, as it does for QMenu.
  QAccessibleEvent opened(this, QAccessible::PopupMenuStart);
  QAccessible::updateAccessibility(&opened);
}

QLabel* MakeMenuLabel(const QString& text, QWidget* parent) {
  // Plain text format, so the label shows the text as written rather than as rich text.
  auto* label = new QLabel(StripMnemonic(text), parent);
  label->setObjectName(QStringLiteral("menuLabel"));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

}  // namespace platform
