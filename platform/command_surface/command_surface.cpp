/*
 * Builds a command bar from a CommandSurfaceDefinition and routes every click, menu pick and Alt
 * shortcut through Private::issue, which asks the state provider once more, closes all menus and
 * then emits commandIssued. The bar (application button, quick access buttons, look menu, about
 * button) is made in the constructor. The application menu popup, with its list, split-entry
 * sub-menus, recent-file panel and exit entry, is made on first use by ensureApplicationMenu;
 * openApplicationMenu and most accessors call it. Enabled and checked states are pulled from the
 * provider by refreshButton and refreshStyleMenu, never pushed.
 */
#include "platform/command_surface/command_surface.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <utility>

#include "platform/base/qt_text.h"
#include "platform/command_surface/entry_button.h"
#include "platform/command_surface/key_button.h"
#include "platform/command_surface/menu_button.h"
#include "platform/command_surface/popup_panel.h"
#include "platform/command_surface/surface_text.h"

namespace platform {
namespace {

constexpr int kLargeIcon = 32;  // entries of the application menu
constexpr int kSmallIcon = 16;  // buttons on the bar

}  // namespace

// Private data behind d. The widgets are owned by their Qt parents; the maps and lists here only
// look them up by id. q must be set before buildBar runs, because the lambdas and makeBarButton
// use it.
struct CommandSurface::Private {
  CommandSurface* q = nullptr;
  // A copy of the caller's definition; the constructor clamps recentMax to zero or more before
  // anything is built.
  CommandSurfaceDefinition definition;
  // Unset means every id gets a default-constructed CommandState.
  std::function<CommandState(int)> provider;

  MenuButton* applicationButton = nullptr;
  MenuButton* styleButton = nullptr;
  QMenu* styleMenu = nullptr;
  // Keyed by id, so two look entries with the same id leave only the later action here to be
  // refreshed or returned by actionFor.
  std::map<int, QAction*> styleActions;
  // A vector of pairs searched in order, so for a repeated id the first button wins in
  // clickBarButton and barButtonFor.
  std::vector<std::pair<int, QAbstractButton*>> barButtons;  // quick access, about
  QList<QAbstractButton*> quickAccess;

  PopupPanel* applicationMenu = nullptr;
  QWidget* recentPanel = nullptr;
  QList<EntryButton*> listEntries;        // the list, in order
  // Build order: list entries, with each split entry followed by its sub-menu's entries, then the
  // recent buttons, then exit; buttonFor and shownDescription return the first match in this
  // order.
  std::vector<EntryButton*> menuButtons;  // list, sub-menus, exit, recent files
  std::map<int, PopupPanel*> subMenus;
  std::map<int, QAbstractButton*> subMenuArrows;
  std::map<int, EntryButton*> splitEntries;
  QList<EntryButton*> recentButtons;  // recentMax of them; hidden when unused
  // Kept so that paths set before the menu exists are applied when ensureApplicationMenu builds
  // it.
  QStringList recentPaths;            // shown once the menu exists

  CommandState stateOf(int id) const { return provider ? provider(id) : CommandState{}; }

  void issue(int id) {
    // The state may have changed since the entry was shown.
    if (!stateOf(id).enabled) return;
    // Menus close before the signal, so they are already hidden when any connected slot runs.
    q->closeMenus();
    emit q->commandIssued(id);
  }

  // Text-only when the entry has no icon, icon-only otherwise; recorded in barButtons so
  // refreshBar and the key tips can find it.
  KeyButton* makeBarButton(const CommandEntry& entry) {
    auto* button = new KeyButton(q);
    button->setEntryText(ToQString(entry.text), ToQString(entry.description),
                         ToQString(entry.toolTipTitle));
    button->setIcon(entry.icon);
    button->setIconSize(QSize(kSmallIcon, kSmallIcon));
    button->setToolButtonStyle(entry.icon.isNull() ? Qt::ToolButtonTextOnly
                                                   : Qt::ToolButtonIconOnly);
    // An image alone needs its name at least.
    if (button->toolTip().isEmpty() && !entry.icon.isNull()) {
      button->setToolTip(StripMnemonic(ToQString(entry.text)));
    }
    button->setFocusPolicy(Qt::StrongFocus);
    const int id = entry.id;
    QObject::connect(button, &QAbstractButton::clicked, q, [this, id] { issue(id); });
    barButtons.emplace_back(id, button);
    return button;
  }

  // The click reads button->id() when it fires; popup->entries and menuButtons both get the
  // button, so the panel knows it and refreshApplicationMenu updates it.
  EntryButton* makeEntry(const CommandEntry& entry, int iconColumn, QWidget* parent,
                         PopupPanel* popup) {
    auto* button = new EntryButton(entry, iconColumn, parent);
    popup->entries.push_back(button);
    QObject::connect(button, &QAbstractButton::clicked, q, [this, button] { issue(button->id()); });
    menuButtons.push_back(button);
    return button;
  }

  // Left to right: application button, 8 pixels, quick access buttons, a stretch that pushes the
  // look button and the about button to the right end. Key tips are added last, once the buttons
  // they click exist.
  void buildBar() {
    q->setObjectName(QStringLiteral("commandSurface"));
    q->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(q);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(2);

    applicationButton = new MenuButton(q, [this](bool) { q->openApplicationMenu(); });
    applicationButton->setObjectName(QStringLiteral("applicationButton"));
    applicationButton->setEntryText(ToQString(definition.applicationButtonText), QString());
    applicationButton->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(applicationButton);
    row->addSpacing(8);
    for (const CommandEntry& entry : definition.quickAccess) {
      KeyButton* button = makeBarButton(entry);
      quickAccess.append(button);
      row->addWidget(button);
    }
    row->addStretch(1);

    styleMenu = new QMenu(q);
    auto* group = new QActionGroup(styleMenu);
    // At most one look entry is checked, but the provider may leave all of them unchecked.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const CommandEntry& entry : definition.styleEntries) {
      QAction* action = styleMenu->addAction(entry.icon, ToQString(entry.text));
      action->setCheckable(true);
      action->setToolTip(
          ToolTipFor(StripMnemonic(ToQString(entry.text)), ToQString(entry.description)));
      action->setStatusTip(ToQString(entry.description));
      group->addAction(action);
      const int id = entry.id;
      QObject::connect(action, &QAction::triggered, q, [this, id] { issue(id); });
      styleActions[id] = action;
    }
    // Refreshed on every opening, by mouse or by key, so the mark follows the provider.
    QObject::connect(styleMenu, &QMenu::aboutToShow, q, [this] { refreshStyleMenu(); });
    // Releases the pressed look set by openStyleMenu.
    QObject::connect(styleMenu, &QMenu::aboutToHide, q, [this] { styleButton->setDown(false); });

    styleButton = new MenuButton(q, [this](bool byKeyboard) { openStyleMenu(byKeyboard); });
    styleButton->setObjectName(QStringLiteral("styleButton"));
    styleButton->setEntryText(ToQString(definition.styleMenuText), QString());
    styleButton->setMenu(styleMenu);
    styleButton->setPopup(styleMenu);
    // A menu is named by the button that opens it.
    styleMenu->setParent(styleButton, styleMenu->windowFlags());
    styleMenu->setTitle(StripMnemonic(ToQString(definition.styleMenuText)));
    styleMenu->setWindowTitle(styleMenu->title());
    styleButton->setPopupMode(QToolButton::InstantPopup);
    styleButton->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(styleButton);

    KeyButton* about = makeBarButton(definition.aboutButton);
    about->setObjectName(QStringLiteral("aboutButton"));
    row->addWidget(about);

    addKeyTip(definition.applicationKeyTip, [this] { q->openApplicationMenu(); });
    addKeyTip(definition.styleKeyTip, [this] { openStyleMenu(true); });
    for (const auto& entry : definition.quickAccess) {
      addKeyTip(entry.keyTip, [this, id = entry.id] { clickBarButton(id); });
    }
    addKeyTip(definition.aboutButton.keyTip,
              [this, id = definition.aboutButton.id] { clickBarButton(id); });
  }

  // Only ASCII letters and digits become Alt shortcuts, since the character code is used as the
  // Qt::Key directly; an empty or other tip adds nothing. The shortcut is owned by the surface.
  void addKeyTip(const std::string& tip, std::function<void()> action) {
    const QChar key = KeyTipOf(tip);
    if (key.isNull() || key.unicode() > 0x7f || !key.isLetterOrNumber()) return;
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(key.unicode())), q);
    QObject::connect(shortcut, &QShortcut::activated, q, std::move(action));
  }

  // The button is refreshed first so a stale enabled state cannot pass a click; issue checks the
  // state once more. An id not on the bar does nothing.
  void clickBarButton(int id) {
    for (auto& [buttonId, button] : barButtons) {
      if (buttonId != id) continue;
      refreshButton(button, id);
      if (button->isEnabled()) button->click();
      return;
    }
  }

  // The application menu is a window of some forty widgets and its own style
  // sheet; it is made when it is first needed, not while the program starts.
  void ensureApplicationMenu() {
    if (applicationMenu != nullptr) return;
    // Order matters: buttons must exist before showRecentFiles fills them from recentPaths, and
    // both before the first state refresh.
    buildApplicationMenu();
    showRecentFiles();
    refreshApplicationMenu();
  }

  // Does nothing before the menu is built, because recentButtons is still empty. Paths beyond
  // recentMax are ignored, and an empty path hides its button. Example: index 0 with
  // "/docs/a&b.txt" shows "&1 a&&b.txt", so 1 is the mnemonic; index 9 shows "10 " and the name
  // with no mnemonic.
  void showRecentFiles() {
    for (int i = 0; i < recentButtons.size(); ++i) {
      EntryButton* button = recentButtons[i];
      const QString path = i < recentPaths.size() ? recentPaths[i] : QString();
      if (path.isEmpty()) {
        button->hide();
        continue;
      }
      QString name = QFileInfo(path).fileName();
      name.replace(u'&', QStringLiteral("&&"));
      const QString number = QString::number(i + 1);
      // The number is the mnemonic while it is one digit.
      button->setEntryText((i < 9 ? QStringLiteral("&") : QString()) + number + u' ' + name, path);
      button->setToolTip(path);
      button->show();
    }
  }

  // Layout: a vertical box holding a row (entry list | recent panel) above a bottom row with exit
  // at the right.
  void buildApplicationMenu() {
    // The popup's parent is its button: style sheets and assistive
    // technology both find it there.
    applicationMenu = new PopupPanel(applicationButton, QStringLiteral("applicationMenu"),
                                     StripMnemonic(ToQString(definition.applicationButtonText)));
    applicationButton->setPopup(applicationMenu);
    applicationMenu->onHide = [this] { applicationButton->setDown(false); };
    auto* outer = new QVBoxLayout(applicationMenu);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);
    auto* body = new QHBoxLayout;
    body->setSpacing(4);
    outer->addLayout(body);

    auto* list = new QFrame(applicationMenu);
    list->setObjectName(QStringLiteral("menuList"));
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(2, 2, 2, 2);
    listLayout->setSpacing(1);
    const bool anyIcon =
        std::any_of(definition.applicationMenu.begin(), definition.applicationMenu.end(),
                    [](const CommandEntry& entry) { return !entry.icon.isNull(); });
    // One icon column for the whole list keeps the texts aligned; zero when no entry has an icon.
    const int iconColumn = anyIcon ? kLargeIcon : 0;
    std::vector<QAbstractButton*> firstColumn;
    for (const CommandEntry& entry : definition.applicationMenu) {
      // Labels go into neither column nor menuButtons, so they are never refreshed or found by id.
      if (entry.isLabel) {
        listLayout->addWidget(MakeMenuLabel(ToQString(entry.text), list));
        continue;
      }
      if (entry.subEntries.empty()) {
        EntryButton* button = makeEntry(entry, iconColumn, list, applicationMenu);
        listLayout->addWidget(button);
        listEntries.append(button);
        firstColumn.push_back(button);
        continue;
      }
      // A split entry: the entry itself issues its id, the arrow beside it
      // opens the sub-menu.
      auto* split = new QWidget(list);
      auto* splitLayout = new QHBoxLayout(split);
      splitLayout->setContentsMargins(0, 0, 0, 0);
      splitLayout->setSpacing(0);
      EntryButton* button = makeEntry(entry, iconColumn, split, applicationMenu);
      auto* arrow = new KeyButton(split);
      arrow->setObjectName(QStringLiteral("subMenuArrow"));
      arrow->setArrowType(Qt::RightArrow);
      arrow->setEntryText(ToQString(entry.text), ToQString(entry.description));
      arrow->setFocusPolicy(Qt::StrongFocus);
      arrow->setFixedWidth(18);
      arrow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
      splitLayout->addWidget(button, 1);
      splitLayout->addWidget(arrow);
      listLayout->addWidget(split);
      listEntries.append(button);
      firstColumn.push_back(button);

      const int id = entry.id;
      // The arrow is the sub-menu's opener, so the popup is parented under it.
      subMenus[id] = buildSubMenu(entry, arrow);
      arrow->setPopup(subMenus[id]);
      subMenuArrows[id] = arrow;
      // Lets the entry itself open the sub-menu as well as the arrow.
      button->openSubMenu = [this, id] { openSubMenu(id); };
      QObject::connect(arrow, &QAbstractButton::clicked, q, [this, id] { openSubMenu(id); });
      splitEntries[id] = button;
    }
    listLayout->addStretch(1);
    body->addWidget(list, 1);

    auto* recent = new QFrame(applicationMenu);
    recent->setObjectName(QStringLiteral("recentPanel"));
    recent->setFixedWidth(definition.recentWidth);
    auto* recentLayout = new QVBoxLayout(recent);
    recentLayout->setContentsMargins(2, 2, 2, 2);
    recentLayout->setSpacing(1);
    recentLayout->addWidget(MakeMenuLabel(ToQString(definition.recentLabel), recent));
    std::vector<QAbstractButton*> secondColumn;
    // Fixed ids: with recentFirstId 100 and recentMax 4 the buttons issue 100 to 103. They stay
    // hidden until a path is set.
    for (int i = 0; i < definition.recentMax; ++i) {
      CommandEntry entry;
      entry.id = definition.recentFirstId + i;
      EntryButton* button = makeEntry(entry, 0, recent, applicationMenu);
      button->hide();
      recentLayout->addWidget(button);
      recentButtons.append(button);
      secondColumn.push_back(button);
    }
    recentLayout->addStretch(1);
    body->addWidget(recent);
    recentPanel = recent;

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    EntryButton* exit = makeEntry(definition.exitEntry, 0, applicationMenu, applicationMenu);
    exit->setObjectName(QStringLiteral("exitButton"));
    exit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bottom->addWidget(exit);
    outer->addLayout(bottom);
    // Exit joins the first column after the list entries.
    firstColumn.push_back(exit);

    // Recent files form the second column of the panel.
    applicationMenu->columns = {firstColumn, secondColumn};
  }

  // Same structure as the list: labels are plain widgets, entries get a shared icon column sized
  // for this sub-menu alone, and only entries join the column.
  PopupPanel* buildSubMenu(const CommandEntry& split, QWidget* opener) {
    auto* popup =
        new PopupPanel(opener, QStringLiteral("subMenu"), StripMnemonic(ToQString(split.text)));
    popup->closesOnLeft = true;
    auto* outer = new QVBoxLayout(popup);
    outer->setContentsMargins(2, 2, 2, 2);
    auto* list = new QFrame(popup);
    list->setObjectName(QStringLiteral("subMenuList"));
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    const bool anyIcon =
        std::any_of(split.subEntries.begin(), split.subEntries.end(),
                    [](const CommandEntry& entry) { return !entry.icon.isNull(); });
    std::vector<QAbstractButton*> column;
    for (const CommandEntry& entry : split.subEntries) {
      if (entry.isLabel) {
        layout->addWidget(MakeMenuLabel(ToQString(entry.text), list));
        continue;
      }
      EntryButton* button = makeEntry(entry, anyIcon ? kLargeIcon : 0, list, popup);
      layout->addWidget(button);
      column.push_back(button);
    }
    layout->addStretch(1);
    outer->addWidget(list);
    popup->columns = {column};
    return popup;
  }

  void openSubMenu(int id) {
    PopupPanel* popup = subMenus.at(id);
    // Already open: focus and position stay as they are.
    if (popup->isVisible()) return;
    // Closing the sub-menu comes back to its entry, as in any menu.
    QAbstractButton* origin = splitEntries.at(id);
    // A disabled entry cannot take focus, so the arrow stands in for it.
    if (!origin->isEnabled()) origin = subMenuArrows.at(id);
    origin->setFocus(Qt::PopupFocusReason);
    // Only this sub-menu's entries are refreshed before it shows.
    for (auto* button : popup->columns.front()) refreshButton(button, idOf(button));
    // Where the recent-document list stands, as wide as it.
    popup->setFixedWidth(recentPanel->width());
    popup->setMinimumHeight(recentPanel->height());
    popup->showAt(recentPanel->mapToGlobal(QPoint(0, 0)), applicationMenu);
    popup->focusFirst();
  }

  // Any other open menu closes first. The x offset puts the menu's right edge at the button's
  // right edge: a 60-pixel button and a 150-pixel menu give x = -90 relative to the button. By
  // keyboard, the first enabled visible action becomes active.
  void openStyleMenu(bool byKeyboard) {
    if (styleMenu->isVisible()) return;
    q->closeMenus();
    styleButton->setDown(true);
    const QSize size = styleMenu->sizeHint();
    styleMenu->popup(styleButton->mapToGlobal(
        QPoint(styleButton->width() - size.width(), styleButton->height())));
    if (byKeyboard) {
      for (QAction* action : styleMenu->actions()) {
        if (action->isEnabled() && action->isVisible()) {
          styleMenu->setActiveAction(action);
          break;
        }
      }
    }
  }

  // Linear search of menuButtons; 0 for any other button, such as one on the bar.
  int idOf(const QAbstractButton* button) const {
    for (const EntryButton* entry : menuButtons) {
      if (entry == button) return entry->id();
    }
    return 0;
  }

  // A button becomes checkable the first time its state is checked and stays so, so it can later
  // show the unchecked state; a button never checked is left uncheckable.
  void refreshButton(QAbstractButton* button, int id) {
    const CommandState state = stateOf(id);
    button->setEnabled(state.enabled);
    // A command that is on shows it, to the eye and to screen readers alike.
    if (state.checked || button->isCheckable()) {
      button->setCheckable(true);
      button->setChecked(state.checked);
    }
  }

  void refreshStyleMenu() {
    for (auto& [id, action] : styleActions) {
      const CommandState state = stateOf(id);
      action->setEnabled(state.enabled);
      action->setChecked(state.checked);
    }
  }

  void refreshBar() {
    for (auto& [id, button] : barButtons) refreshButton(button, id);
  }

  void refreshApplicationMenu() {
    for (EntryButton* button : menuButtons) refreshButton(button, button->id());
  }
};

// Clamping turns a negative recentMax such as -2 into 0, which makes no recent buttons.
CommandSurface::CommandSurface(const CommandSurfaceDefinition& definition, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>()) {
  d->q = this;
  d->definition = definition;
  d->definition.recentMax = std::max(0, d->definition.recentMax);
  d->buildBar();
}

CommandSurface::~CommandSurface() = default;

// Refreshes right away; before the menu exists only the bar and the look menu have anything to
// refresh.
void CommandSurface::setCommandStateProvider(std::function<CommandState(int id)> provider) {
  d->provider = std::move(provider);
  refreshStates();
}

void CommandSurface::refreshStates() {
  d->refreshBar();
  d->refreshApplicationMenu();
  d->refreshStyleMenu();
}

void CommandSurface::setRecentFiles(const QStringList& paths) {
  d->recentPaths = paths;
  d->showRecentFiles();
}

// Builds the menu if needed, then returns if it is already open. Otherwise it closes the other
// menus, pulls fresh states for every entry and opens the popup just below the button.
void CommandSurface::openApplicationMenu() {
  d->ensureApplicationMenu();
  if (d->applicationMenu->isVisible()) return;
  closeMenus();
  refreshStates();
  d->applicationButton->setDown(true);
  d->applicationMenu->showAt(
      d->applicationButton->mapToGlobal(QPoint(0, d->applicationButton->height())),
      d->applicationButton);
  d->applicationMenu->focusFirst();
}

void CommandSurface::openStyleMenu() {
  d->openStyleMenu(false);
}

// Works before the application menu exists: subMenus is then empty and the null check skips the
// popup.
void CommandSurface::closeMenus() {
  for (auto& [id, popup] : d->subMenus) popup->hide();
  if (d->applicationMenu != nullptr) d->applicationMenu->hide();
  d->styleMenu->hide();
}

QAbstractButton* CommandSurface::applicationButton() const {
  return d->applicationButton;
}
QAbstractButton* CommandSurface::styleButton() const {
  return d->styleButton;
}
// Builds the menu even from a const accessor; d is a pointer, so const does not reach Private.
QWidget* CommandSurface::applicationMenu() const {
  d->ensureApplicationMenu();
  return d->applicationMenu;
}
QMenu* CommandSurface::styleMenu() const {
  return d->styleMenu;
}

// isHidden is the explicit hide flag, so entries inside a closed popup are still found, while
// unused recent buttons are skipped and their id falls through to the bar.
QAbstractButton* CommandSurface::buttonFor(int id) const {
  d->ensureApplicationMenu();
  for (EntryButton* button : d->menuButtons) {
    if (button->id() == id && !button->isHidden()) return button;
  }
  return barButtonFor(id);
}

QAbstractButton* CommandSurface::barButtonFor(int id) const {
  for (const auto& [buttonId, button] : d->barButtons) {
    if (buttonId == id) return button;
  }
  return nullptr;
}

QAbstractButton* CommandSurface::subMenuButtonFor(int id) const {
  d->ensureApplicationMenu();
  const auto it = d->subMenuArrows.find(id);
  return it == d->subMenuArrows.end() ? nullptr : it->second;
}

QWidget* CommandSurface::subMenuFor(int id) const {
  d->ensureApplicationMenu();
  const auto it = d->subMenus.find(id);
  return it == d->subMenus.end() ? nullptr : it->second;
}

QAction* CommandSurface::actionFor(int id) const {
  const auto it = d->styleActions.find(id);
  return it == d->styleActions.end() ? nullptr : it->second;
}

// First match in menuButtons, hidden or not; bar buttons are not searched.
QString CommandSurface::shownDescription(int id) const {
  d->ensureApplicationMenu();
  for (const EntryButton* button : d->menuButtons) {
    if (button->id() == id) return button->shownDescription();
  }
  return {};
}

// Only the list's entries, in order: labels, sub-menu entries, recent files and exit are left out.
QList<QAbstractButton*> CommandSurface::applicationMenuButtons() const {
  d->ensureApplicationMenu();
  QList<QAbstractButton*> buttons;
  for (EntryButton* button : d->listEntries) buttons.append(button);
  return buttons;
}

QList<QAbstractButton*> CommandSurface::quickAccessButtons() const {
  return d->quickAccess;
}

// Only buttons that currently hold a path.
QList<QAbstractButton*> CommandSurface::recentFileButtons() const {
  d->ensureApplicationMenu();
  QList<QAbstractButton*> buttons;
  for (EntryButton* button : d->recentButtons) {
    if (!button->isHidden()) buttons.append(button);
  }
  return buttons;
}

// Only the bar is refreshed here; menus refresh themselves as they open.
void CommandSurface::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  d->refreshBar();
}

}  // namespace platform
