#pragma once

#include <QChar>
#include <QFont>
#include <QSize>
#include <QString>
#include <functional>

#include "platform/command_surface/command_entry.h"
#include "platform/command_surface/key_button.h"

namespace platform {

// One entry inside a popup: icon column, text, and the description under the
// text when the entry asks for it. A real tool button, so focus, clicks and
// accessibility behave as Qt's; only its face is laid out here because a tool
// button has no room for a second line in another font.
class EntryButton : public KeyButton {
  Q_OBJECT

 public:
  EntryButton(const CommandEntry& entry, int iconColumn, QWidget* parent);

  int id() const { return m_id; }
  void setId(int id) { m_id = id; }
  QChar keyTip() const { return m_keyTip; }
  QChar menuKeyTip() const { return m_menuKeyTip; }
  QChar mnemonic() const;
  const QString& shownDescription() const { return m_shownDescription; }
  // Split entries: what opens their sub-menu (menu key tip, Right arrow).
  std::function<void()> openSubMenu;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QFont titleFont() const;
  QSize textSize(int wrapWidth) const;

  int m_id;
  int m_iconColumn;
  QChar m_keyTip;
  QChar m_menuKeyTip;
  QString m_shownDescription;
};

}  // namespace platform
