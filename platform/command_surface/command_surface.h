#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/command_surface/command_entry.h"
#include "platform/frame/command_target.h"

class QAbstractButton;
class QAction;
class QMenu;

namespace platform {

// The row of commands at the top of a main window: the application button with
// its menu and recent-document list, the quick access buttons, and at the right
// end a look menu and an about button. Every activation issues exactly one
// command id through commandIssued; the state provider decides which entries
// are enabled and which look entry carries the mark.
class CommandSurface : public QWidget {
  Q_OBJECT

 public:
  explicit CommandSurface(const CommandSurfaceDefinition& definition, QWidget* parent = nullptr);
  ~CommandSurface() override;

  // Asked for every entry whenever a menu opens, when the surface is shown and
  // on refreshStates(); once more right before a command is issued, so that
  // a command that became disabled meanwhile is not issued.
  void setCommandStateProvider(std::function<CommandState(int id)> provider);
  void refreshStates();

  // The most recent first; only the first recentMax are shown.
  void setRecentFiles(const QStringList& paths);

  void openApplicationMenu();
  void openStyleMenu();
  void closeMenus();

  // Reach into the surface (tests, the main window).
  QAbstractButton* applicationButton() const;
  QAbstractButton* styleButton() const;
  QWidget* applicationMenu() const;  // the popup; hidden until opened
  QMenu* styleMenu() const;
  // The entry widget of id inside the application menu (its list, the
  // sub-menus, the bottom panel, the recent files), else on the bar.
  QAbstractButton* buttonFor(int id) const;
  QAbstractButton* barButtonFor(int id) const;
  QAbstractButton* subMenuButtonFor(int id) const;  // the arrow of a split entry
  QWidget* subMenuFor(int id) const;                // the popup that arrow opens
  QAction* actionFor(int id) const;                 // the look menu's entries
  // The description a menu entry shows under its text; empty when none.
  QString shownDescription(int id) const;
  QList<QAbstractButton*> applicationMenuButtons() const;  // the list, in order
  QList<QAbstractButton*> quickAccessButtons() const;
  QList<QAbstractButton*> recentFileButtons() const;

 signals:
  void commandIssued(int id);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace platform
