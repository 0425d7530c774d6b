#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/command_target.h"

class QAbstractButton;
class QAction;
class QMenu;

namespace platform {

// One entry of the command surface. Texts are UTF-8 and may carry a '&'
// mnemonic ("&&" is a literal ampersand).
struct CommandEntry {
  int id = 0;
  std::string text;
  std::string description;  // tooltip text; shown under the text when asked for
  std::string keyTip;       // one character: Alt+key on the bar, the key alone in a menu
  std::string menuKeyTip;   // split entries: the key that opens subEntries
  QIcon icon;
  bool alwaysShowDescription = false;
  bool isLabel = false;  // a heading inside a menu; issues nothing
  // Non-empty makes a split entry: a click issues id, its arrow opens these.
  std::vector<CommandEntry> subEntries;
};

// Everything the surface shows, as data.
struct CommandSurfaceDefinition {
  std::string applicationButtonText;
  std::string applicationKeyTip;
  std::vector<CommandEntry> applicationMenu;
  CommandEntry exitEntry;  // the bottom panel of the application menu
  std::string recentLabel;
  int recentMax = 4;
  int recentWidth = 300;
  int recentFirstId = 0;  // the recent file at index i issues recentFirstId + i
  std::vector<CommandEntry> quickAccess;
  std::string styleMenuText;
  std::string styleKeyTip;
  std::vector<CommandEntry> styleEntries;  // shown with a radio mark on the checked one
  CommandEntry aboutButton;                // an icon at the right end; no text
};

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
