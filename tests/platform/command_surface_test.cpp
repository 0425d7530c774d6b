// The command surface built from the main window's entries, driven through its
// real widgets: mouse clicks, keys, the state provider and the accessible names.
#include "platform/command_surface/command_surface.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "resources/command_surface_entries.h"
#include "resources/resource.h"

// Readable QStrings in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace {

using platform::CommandState;
using platform::CommandSurface;

// Expected texts contain umlauts, so they are converted from UTF-8 before being compared with
// widget texts.
QString Q(const char* utf8) {
  return QString::fromUtf8(utf8);
}

QString AccessibleText(QObject* object, QAccessible::Text which) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
  // A missing interface yields a marker text instead of a crash; it matches no expected name, and
  // the failure message shows what went wrong.
  return face ? face->text(which) : QStringLiteral("<no accessible interface>");
}

class CommandSurfaceTest : public ::testing::Test {
 protected:
  // This is the same setup as the accessibility fixture, plus a central widget and a fixed 800 by
  // 500 size so that layout positions have room. Every issued command id is recorded in m_issued.
  void SetUp() override {
    m_window = std::make_unique<QMainWindow>();
    m_surface = new CommandSurface(MainCommandSurface(), m_window.get());
    m_window->setMenuWidget(m_surface);
    m_window->setCentralWidget(new QWidget(m_window.get()));
    m_window->resize(800, 500);
    m_surface->setCommandStateProvider([this](int id) {
      const auto it = m_states.find(id);
      return it == m_states.end() ? CommandState{} : it->second;
    });
    // Connected once for the whole test, so tests clear m_issued before each action whose result
    // they check.
    QObject::connect(m_surface, &CommandSurface::commandIssued,
                     [this](int id) { m_issued.push_back(id); });
    m_window->show();
  }

  void TearDown() override {
    m_surface->closeMenus();
    m_window.reset();
  }

  void Activate() {
    m_window->activateWindow();
    // A failed ASSERT here returns only from Activate; the calling test then goes on with its own
    // checks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
  }

  // Sends a key where Qt would deliver it: the open popup's focused widget,
  // the open menu, or the main window's focus widget.
  void Press(QKeyCombination key) {
    QWidget* target = QApplication::activePopupWidget();
    // A popup that is not a QMenu, such as the surface's own menus, gets the key at its focused
    // entry; a QMenu such as the Stil menu handles keys itself.
    if (target != nullptr && qobject_cast<QMenu*>(target) == nullptr && target->focusWidget()) {
      target = target->focusWidget();
    } else if (target == nullptr) {
      target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
    }
    // The combination is split into key and modifiers, so alt(Qt::Key_F) sends F with Alt held
    // down.
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
  }

  void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    // The click lands 8 pixels in from the left at half height. That point is inside any button,
    // whatever its width; on "Drucken" it hits the main part, and the arrow is clicked through its
    // own button.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
  }

  std::unique_ptr<QMainWindow> m_window;
  CommandSurface* m_surface = nullptr;
  std::map<int, CommandState> m_states;
  std::vector<int> m_issued;
};

// One expected row of the application menu's list, in display order.
struct MenuEntryCase {
  int id;
  const char* text;
  const char* shownDescription;  // "" = none under the text
  const char* tooltipDescription;
  // Whether the list button shows a non-null icon.
  bool hasIcon;
};

// The rows are in on-screen order, because the test pairs them with applicationMenuButtons() by
// position. "Beenden" and the recent files are checked in their own tests, not here.
const MenuEntryCase kMenuEntries[] = {
    {57600, "&Neu", "", "Erstellt ein neues Dokument.", true},
    {57601, "Öff&nen...", "", "Öffnet ein vorhandenes Dokument.", true},
    {57603, "&Speichern", "", "Speichert das aktive Dokument.", true},
    {57604, "Speichern &unter...", "", "Speichert das aktive Dokument unter einem neuen Namen.",
     true},
    {32777, "Drucken", "", "", true},
    {32775, "Demo - Anzeige", "Demo mit Daten", "Demo mit Daten", false},
    {32771, "Zähler - Daten eingeben", "Dialog: Zählerdaten eingeben öffnen",
     "Dialog: Zählerdaten eingeben öffnen", false},
    {32772, "Verbrauch einzelner Geräte ermitteln", "Dialog: Geräteverbrauch öffnen",
     "Dialog: Geräteverbrauch öffnen", false},
    {32778, "Kosten - Vergleich Anbieter", "Dialog: Kosten - Vergleich Anbieter",
     "Dialog: Kosten - Vergleich Anbieter", false},
    {32780, "Verbraucherliste", "Liste Ihrer Verbraucher erstellen",
     "Liste Ihrer Verbraucher erstellen", false},
    {32796, "Abrechnung und Prognose...", "Reicht mein Abschlag? Jahresabrechnung vorausberechnen",
     "Reicht mein Abschlag? Jahresabrechnung vorausberechnen", false},
    {32830, "Zählerstände...",
     "Abgelesene Zählerstände mit Datum eintragen und in das Jahr übernehmen",
     "Abgelesene Zählerstände mit Datum eintragen und in das Jahr übernehmen", false},
    {32797, "Prognose im Diagramm", "Geschätzte Monate im Diagramm zeigen",
     "Geschätzte Monate im Diagramm zeigen", false},
    {32781, "Jahre vergleichen...", "Bis zu drei andere Jahre im Diagramm zeigen",
     "Bis zu drei andere Jahre im Diagramm zeigen", false},
    {32782, "Vergleich beenden", "Wieder nur das geöffnete Jahr zeigen",
     "Wieder nur das geöffnete Jahr zeigen", false},
    {32840, "Solarbilanz...",
     "Was bringt mir die Solaranlage? Erzeugung, Eigenverbrauch und Ersparnis",
     "Was bringt mir die Solaranlage? Erzeugung, Eigenverbrauch und Ersparnis", false},
    {32841, "Hausverbrauch im Diagramm", "Den selbst verbrauchten Solarstrom an die Balken anfügen",
     "Den selbst verbrauchten Solarstrom an die Balken anfügen", false},
    {32870, "Haushaltsvergleich...",
     "Wie viel ist viel? Klasse im Stromspiegel und CO2 des Haushalts",
     "Wie viel ist viel? Klasse im Stromspiegel und CO2 des Haushalts", false},
    {32850, "Lastgang...",
     "Viertelstundenwerte aus dem Portal des Netzbetreibers einlesen und prüfen",
     "Viertelstundenwerte aus dem Portal des Netzbetreibers einlesen und prüfen", false},
    {32860, "Dynamischer Tarif...",
     "Lohnt sich ein dynamischer Tarif? Börsenpreise und Verbrauch je Viertelstunde",
     "Lohnt sich ein dynamischer Tarif? Börsenpreise und Verbrauch je Viertelstunde", false},
    {32810, "Exportieren...", "Das Jahr als CSV, PDF, PNG oder SVG speichern",
     "Das Jahr als CSV, PDF, PNG oder SVG speichern", false},
};

TEST_F(CommandSurfaceTest, ApplicationMenuListsItsEntriesInOrder) {
  EXPECT_EQ(m_surface->applicationButton()->text(), Q("Datei"));
  m_surface->openApplicationMenu();
  ASSERT_TRUE(m_surface->applicationMenu()->isVisible());

  const QList<QAbstractButton*> buttons = m_surface->applicationMenuButtons();
  // The counts must match before kMenuEntries[i] is indexed in the loop.
  ASSERT_EQ(buttons.size(), int(std::size(kMenuEntries)));
  int previousTop = -1;
  for (int i = 0; i < buttons.size(); ++i) {
    const MenuEntryCase& entry = kMenuEntries[i];
    SCOPED_TRACE(entry.text);
    QAbstractButton* button = buttons[i];
    // buttonFor(id) must return the button at this position, so lookup by id and list order agree.
    EXPECT_EQ(m_surface->buttonFor(entry.id), button);
    EXPECT_EQ(button->text(), Q(entry.text));
    EXPECT_EQ(m_surface->shownDescription(entry.id), Q(entry.shownDescription));
    EXPECT_EQ(!button->icon().isNull(), entry.hasIcon);
    EXPECT_TRUE(button->isVisible());
    // Shown top to bottom in this order.
    const int top = button->mapTo(m_surface->applicationMenu(), QPoint(0, 0)).y();
    EXPECT_GT(top, previousTop);
    previousTop = top;
    // Tooltip: the text as title, the description below it; nothing that
    // would only repeat the visible text.
    QString title = Q(entry.text);
    // Mnemonic ampersands are removed for the tooltip title; for example "Öff&nen..." becomes
    // "Öffnen...", which is then searched for in the tooltip.
    title.remove(u'&');
    // Only the "Drucken" row has no description; its tooltip must then be empty, not just the
    // title alone.
    if (*entry.tooltipDescription == '\0') {
      EXPECT_TRUE(button->toolTip().isEmpty()) << button->toolTip().toStdString();
    } else {
      EXPECT_TRUE(button->toolTip().contains(title)) << button->toolTip().toStdString();
      EXPECT_TRUE(button->toolTip().contains(Q(entry.tooltipDescription)));
      // The title must come before the description; for "Neu", the index of "Neu" must be lower
      // than the index of "Erstellt ein neues Dokument.".
      EXPECT_LT(button->toolTip().indexOf(title),
                button->toolTip().indexOf(Q(entry.tooltipDescription)));
    }
  }
  // Entries with a description under them have the room for its line.
  for (int id : {32775, 32771, 32772, 32778, 32780, 32781, 32782}) {
    QAbstractButton* button = m_surface->buttonFor(id);
    EXPECT_GE(button->height(), 2 * QFontMetrics(button->font()).height()) << id;
  }
}

TEST_F(CommandSurfaceTest, SplitEntryIssuesItsIdAndItsArrowOpensTheSubMenu) {
  m_surface->openApplicationMenu();
  // A click on the main part issues the entry's own id and closes the menu.
  Click(m_surface->buttonFor(ID_PRINT_REPORT));
  EXPECT_EQ(m_issued, std::vector<int>{ID_PRINT_REPORT});
  EXPECT_FALSE(m_surface->applicationMenu()->isVisible());

  m_issued.clear();
  m_surface->openApplicationMenu();
  QWidget* subMenu = m_surface->subMenuFor(ID_PRINT_REPORT);
  ASSERT_NE(subMenu, nullptr);
  EXPECT_FALSE(subMenu->isVisible());
  // The arrow only opens the sub-menu: nothing is issued, and the sub-menu becomes visible.
  Click(m_surface->subMenuButtonFor(ID_PRINT_REPORT));
  EXPECT_TRUE(m_issued.empty());
  ASSERT_TRUE(subMenu->isVisible());

  // Exactly one label: the description that heads the sub-menu.
  const QList<QLabel*> labels = subMenu->findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0]->text(), Q("Dokument in der Vorschau anzeigen und drucken"));
  QAbstractButton* setup = m_surface->buttonFor(ID_FILE_PRINT_SETUP);
  ASSERT_NE(setup, nullptr);
  // window() is the sub-menu, so the entry lives in the sub-menu's own top-level widget, not in
  // the application menu.
  EXPECT_EQ(setup->window(), subMenu);
  EXPECT_EQ(setup->text(), Q("Dr&uckeinrichtung"));
  EXPECT_EQ(m_surface->shownDescription(ID_FILE_PRINT_SETUP),
            Q("Ändert die Druckeroptionen und die Druckeinstellungen."));
  // The heading label lies above the entry, measured in the sub-menu's coordinates.
  EXPECT_LT(labels[0]->mapTo(subMenu, QPoint(0, 0)).y(), setup->mapTo(subMenu, QPoint(0, 0)).y());

  Click(setup);
  EXPECT_EQ(m_issued, std::vector<int>{ID_FILE_PRINT_SETUP});
  // Choosing an entry in the sub-menu closes both the sub-menu and the application menu.
  EXPECT_FALSE(subMenu->isVisible());
  EXPECT_FALSE(m_surface->applicationMenu()->isVisible());
}

TEST_F(CommandSurfaceTest, ExitStandsInTheBottomPanel) {
  m_surface->openApplicationMenu();
  QAbstractButton* exit = m_surface->buttonFor(ID_APP_EXIT);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->text(), Q("&Beenden"));
  // "Beenden" is not part of applicationMenuButtons(), which is why kMenuEntries leaves it out.
  EXPECT_FALSE(m_surface->applicationMenuButtons().contains(exit));
  // Below the list.
  QWidget* menu = m_surface->applicationMenu();
  QAbstractButton* last = m_surface->applicationMenuButtons().last();
  // Exit's top edge must lie below the bottom edge of the last list button, found by mapping the
  // point at that button's height.
  EXPECT_GT(exit->mapTo(menu, QPoint(0, 0)).y(), last->mapTo(menu, QPoint(0, last->height())).y());
  Click(exit);
  EXPECT_EQ(m_issued, std::vector<int>{ID_APP_EXIT});
}

struct RecentCase {
  const char* name;
  QStringList paths;
  std::vector<const char*> texts;  // as shown, mnemonic included
};

TEST_F(CommandSurfaceTest, RecentFilesShowAtMostFourAndIssueTheirIds) {
  // The cases run one after another on the same surface, so "shorter again" checks that a list of
  // five shrinks to one button. In "/tmp/Haus & Hof.kwh" the number takes the mnemonic and the
  // literal ampersand is doubled: "&1 Haus && Hof.kwh".
  const RecentCase cases[] = {
      {"none", {}, {}},
      {"one", {"/home/anna/Strom 2023.kwh"}, {"&1 Strom 2023.kwh"}},
      {"ampersand in the name",
       {"/tmp/Haus & Hof.kwh", "/tmp/b.kwh"},
       {"&1 Haus && Hof.kwh", "&2 b.kwh"}},
      {"more than four",
       {"/a/1.kwh", "/a/2.kwh", "/a/3.kwh", "/a/4.kwh", "/a/5.kwh"},
       {"&1 1.kwh", "&2 2.kwh", "&3 3.kwh", "&4 4.kwh"}},
      {"shorter again", {"/x/z.kwh"}, {"&1 z.kwh"}},
  };
  for (const RecentCase& test : cases) {
    SCOPED_TRACE(test.name);
    m_surface->setRecentFiles(test.paths);
    m_surface->openApplicationMenu();
    const QList<QAbstractButton*> buttons = m_surface->recentFileButtons();
    // With five paths only four buttons are expected; the fifth path gets no button.
    ASSERT_EQ(buttons.size(), int(test.texts.size()));
    for (int i = 0; i < buttons.size(); ++i) {
      EXPECT_TRUE(buttons[i]->isVisible());
      EXPECT_EQ(buttons[i]->text(), Q(test.texts[i]));
      // The tooltip is the full path; i is below texts.size(), which never exceeds paths.size().
      EXPECT_EQ(buttons[i]->toolTip(), test.paths[i]);
      EXPECT_EQ(m_surface->buttonFor(ID_FILE_MRU_FILE1 + i), buttons[i]);
    }
    // The id just past the last shown file has no button; with one file, ID_FILE_MRU_FILE1 + 1
    // gives nullptr.
    EXPECT_EQ(m_surface->buttonFor(ID_FILE_MRU_FILE1 + int(test.texts.size())), nullptr);
    for (int i = 0; i < buttons.size(); ++i) {
      m_issued.clear();
      // The menu is reopened for each button, because a click closes it.
      m_surface->openApplicationMenu();
      Click(buttons[i]);
      EXPECT_EQ(m_issued, std::vector<int>{ID_FILE_MRU_FILE1 + i});
    }
    // Menus are closed so that the next case starts from a closed surface.
    m_surface->closeMenus();
  }
  // The list is headed by its label.
  m_surface->openApplicationMenu();
  bool labelFound = false;
  for (QLabel* label : m_surface->applicationMenu()->findChildren<QLabel*>()) {
    // The window() check keeps only labels inside the application menu's own window.
    if (label->window() == m_surface->applicationMenu() &&
        label->text() == Q("Zuletzt verwendete Dokumente")) {
      // The label counts as found only if it is also visible.
      labelFound = label->isVisible();
      EXPECT_EQ(label->parentWidget()->width(), 300);
    }
  }
  EXPECT_TRUE(labelFound);
}

TEST_F(CommandSurfaceTest, QuickAccessButtonsIssueTheirIdsInOrder) {
  // The expected quick access ids, in left-to-right order.
  const int ids[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT_DIRECT};
  const QList<QAbstractButton*> buttons = m_surface->quickAccessButtons();
  ASSERT_EQ(buttons.size(), int(std::size(ids)));
  // previousLeft starts at the application button, so every quick button must lie to its right,
  // each further right than the one before.
  int previousLeft = m_surface->applicationButton()->x();
  for (int i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(ids[i]);
    EXPECT_EQ(m_surface->barButtonFor(ids[i]), buttons[i]);
    EXPECT_FALSE(buttons[i]->icon().isNull());
    EXPECT_GT(buttons[i]->x(), previousLeft);
    previousLeft = buttons[i]->x();
    // The tooltip must include the command's prompt text as given by CommandPrompt.
    EXPECT_TRUE(buttons[i]->toolTip().contains(Q(CommandPrompt(ids[i]))));
    m_issued.clear();
    Click(buttons[i]);
    EXPECT_EQ(m_issued, std::vector<int>{ids[i]});
  }
  // "Stil" and the About button close the row at the right.
  EXPECT_GT(m_surface->styleButton()->x(), previousLeft);
  QAbstractButton* about = m_surface->barButtonFor(ID_APP_ABOUT);
  ASSERT_NE(about, nullptr);
  EXPECT_GT(about->x(), m_surface->styleButton()->x());
  // The About button shows only an icon; its name for screen readers is checked in the
  // accessibility tests.
  EXPECT_TRUE(about->text().isEmpty());
  EXPECT_FALSE(about->icon().isNull());
  m_issued.clear();
  Click(about);
  EXPECT_EQ(m_issued, std::vector<int>{ID_APP_ABOUT});
}

TEST_F(CommandSurfaceTest, StyleMenuMarksTheLookTheProviderChecks) {
  // The five looks in menu order, each with its mnemonic text.
  const std::pair<int, const char*> entries[] = {
      {215, "Office 2007 (Stil '&Blau')"},
      {216, "Office 2007 (Stil 'S&chwarz')"},
      {217, "Office 2007 (Stil '&Silber')"},
      {218, "Office 2007 (Stil '&Aqua')"},
      {219, "Win&dows 7"},
  };
  EXPECT_EQ(m_surface->styleButton()->text(), Q("Stil"));
  const QList<QAction*> actions = m_surface->styleMenu()->actions();
  ASSERT_EQ(actions.size(), int(std::size(entries)));
  for (int i = 0; i < actions.size(); ++i) {
    // actionFor gives the QAction of a look, and it must be the one at this menu position.
    EXPECT_EQ(m_surface->actionFor(entries[i].first), actions[i]);
    EXPECT_EQ(actions[i]->text(), Q(entries[i].second));
    // A radio mark: checkable in an exclusive group.
    ASSERT_NE(actions[i]->actionGroup(), nullptr);
    EXPECT_TRUE(actions[i]->actionGroup()->isExclusive());
  }
  // The current look, in turn each of the five; then one the menu does not
  // offer (no mark at all).
  for (int current : {215, 216, 217, 218, 219, 207, 0}) {
    SCOPED_TRACE(current);
    // Cleared so that only `current` is checked in this pass.
    m_states.clear();
    m_states[current].checked = true;
    m_surface->openStyleMenu();
    ASSERT_TRUE(m_surface->styleMenu()->isVisible());
    for (const auto& [id, text] : entries) {
      // Exactly the action whose id equals current is checked; for 207 and 0 none of them is.
      EXPECT_EQ(m_surface->actionFor(id)->isChecked(), id == current) << id;
    }
    m_surface->closeMenus();
  }
  m_surface->openStyleMenu();
  // trigger() fires the action without a mouse, and its id must be issued.
  m_surface->actionFor(217)->trigger();
  EXPECT_EQ(m_issued, std::vector<int>{217});
}

// Where a disabled command can appear, and how to reach it.
struct DisabledCase {
  int id;
  // False means a bar button, whose state is applied with refreshStates and which is found with
  // barButtonFor.
  bool inApplicationMenu;
  // True means the "Drucken" arrow must be clicked first to show the entry.
  bool inSubMenu;
};

// A command that can be on or off: its entry shows the state whenever the
// menu opens, and a screen reader hears it.
TEST_F(CommandSurfaceTest, AnEntryThatIsOnShowsItsCheckMark) {
  // Reads the checked flag a screen reader gets; it gives false when there is no accessible
  // interface.
  const auto accessibleChecked = [](QAbstractButton* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    return accessible != nullptr && accessible->state().checked;
  };
  m_surface->openApplicationMenu();
  QAbstractButton* entry = m_surface->buttonFor(ID_FORECAST_IN_CHART);
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->isChecked());
  m_surface->closeMenus();

  // States are read when the menu opens, so this is set first; the same button pointer is then
  // checked again.
  m_states[ID_FORECAST_IN_CHART].checked = true;
  m_surface->openApplicationMenu();
  EXPECT_TRUE(entry->isChecked());
  EXPECT_TRUE(accessibleChecked(entry));
  // Only this entry is checked; the entry for ID_BILL_FORECAST stays unchecked.
  EXPECT_FALSE(m_surface->buttonFor(ID_BILL_FORECAST)->isChecked());
  // A checked entry still issues its id when clicked, like any other entry.
  Click(entry);
  EXPECT_EQ(m_issued, std::vector<int>{ID_FORECAST_IN_CHART});

  m_states[ID_FORECAST_IN_CHART].checked = false;
  m_surface->openApplicationMenu();
  EXPECT_FALSE(entry->isChecked());
  EXPECT_FALSE(accessibleChecked(entry));
  m_surface->closeMenus();
}

TEST_F(CommandSurfaceTest, DisabledEntriesIssueNothing) {
  // One recent file, so that ID_FILE_MRU_FILE1 has a button to disable.
  m_surface->setRecentFiles({"/tmp/a.kwh"});
  // The cases cover list entries, the split entry, the sub-menu entry, exit, a recent file and two
  // bar buttons.
  const DisabledCase cases[] = {
      {ID_FILE_SAVE, true, false},          {ID_CONSUMER_LIST, true, false},
      {ID_PRINT_REPORT, true, false},       {ID_FILE_PRINT_SETUP, true, true},
      {ID_APP_EXIT, true, false},           {ID_FILE_MRU_FILE1, true, false},
      {ID_FILE_PRINT_DIRECT, false, false}, {ID_APP_ABOUT, false, false},
  };
  for (const DisabledCase& test : cases) {
    SCOPED_TRACE(test.id);
    m_states.clear();
    // Only the case's own id is disabled.
    m_states[test.id].enabled = false;
    m_issued.clear();
    QAbstractButton* button = nullptr;
    if (test.inApplicationMenu) {
      m_surface->openApplicationMenu();
      if (test.inSubMenu) Click(m_surface->subMenuButtonFor(ID_PRINT_REPORT));
      button = m_surface->buttonFor(test.id);
    } else {
      // Bar buttons belong to no menu, so refreshStates applies the provider to them.
      m_surface->refreshStates();
      button = m_surface->barButtonFor(test.id);
    }
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    Click(button);
    // click() is tried as well as the mouse; it is a second way in that must also issue nothing.
    button->click();
    EXPECT_TRUE(m_issued.empty());
    m_surface->closeMenus();

    // Shown enabled, disabled by the time it is chosen: still nothing.
    m_states.clear();
    // With the map empty, refreshStates enables the bar buttons again.
    m_surface->refreshStates();
    if (test.inApplicationMenu) m_surface->openApplicationMenu();
    if (test.inSubMenu) Click(m_surface->subMenuButtonFor(ID_PRINT_REPORT));
    // The button pointer from the first half is reused, so the surface must keep the same widget
    // across openings.
    ASSERT_TRUE(button->isEnabled());
    // Disabled only after the button is shown, with no refresh. The test expects the provider to
    // be asked again when the entry is chosen, so nothing is issued.
    m_states[test.id].enabled = false;
    Click(button);
    EXPECT_TRUE(m_issued.empty());
    m_surface->closeMenus();
  }

  // A disabled look cannot be chosen either.
  m_states.clear();
  // The Aqua look is the only state set for this last check.
  m_states[218].enabled = false;
  m_surface->openStyleMenu();
  EXPECT_FALSE(m_surface->actionFor(218)->isEnabled());
  // trigger() on the disabled action must issue nothing, just as the bar button's click() did.
  m_surface->actionFor(218)->trigger();
  EXPECT_TRUE(m_issued.empty());
}

struct KeyCase {
  const char* name;
  std::vector<QKeyCombination> keys;
  // The ids expected in order; an empty list means nothing may be issued.
  std::vector<int> issued;
};

TEST_F(CommandSurfaceTest, KeyboardOpensMenusAndChoosesEntries) {
  m_surface->setRecentFiles({"/tmp/a.kwh", "/tmp/b.kwh"});
  const auto alt = [](Qt::Key key) { return QKeyCombination(Qt::AltModifier, key); };
  const auto key = [](Qt::Key key) { return QKeyCombination(key); };
  // Each case starts with every menu closed. Alt+F focuses "Neu". Six Downs from there pass
  // Öffnen, Speichern, Speichern unter, Drucken and Demo, and end on Zähler, ID_METER_DATA_ENTRY.
  // Four Downs reach Drucken, where Right opens its sub-menu. N is shared by "&Neu" and "Öff&nen",
  // so it moves focus to Öffnen instead of choosing.
  const KeyCase cases[] = {
      {"Enter on the first entry", {alt(Qt::Key_F), key(Qt::Key_Return)}, {ID_FILE_NEW}},
      {"Down then Enter", {alt(Qt::Key_F), key(Qt::Key_Down), key(Qt::Key_Enter)}, {ID_FILE_OPEN}},
      {"Down six times",
       {alt(Qt::Key_F), key(Qt::Key_Down), key(Qt::Key_Down), key(Qt::Key_Down), key(Qt::Key_Down),
        key(Qt::Key_Down), key(Qt::Key_Down), key(Qt::Key_Return)},
       {ID_METER_DATA_ENTRY}},
      {"Up wraps to Beenden",
       {alt(Qt::Key_F), key(Qt::Key_Up), key(Qt::Key_Return)},
       {ID_APP_EXIT}},
      {"Space chooses too",
       {alt(Qt::Key_F), key(Qt::Key_Down), key(Qt::Key_Space)},
       {ID_FILE_OPEN}},
      {"key tip P", {alt(Qt::Key_F), key(Qt::Key_P)}, {ID_PRINT_REPORT}},
      {"key tip W opens the sub-menu",
       {alt(Qt::Key_F), key(Qt::Key_W), key(Qt::Key_Return)},
       {ID_FILE_PRINT_SETUP}},
      {"Right on Drucken opens the sub-menu",
       {alt(Qt::Key_F), key(Qt::Key_Down), key(Qt::Key_Down), key(Qt::Key_Down), key(Qt::Key_Down),
        key(Qt::Key_Right), key(Qt::Key_Return)},
       {ID_FILE_PRINT_SETUP}},
      {"Left closes the sub-menu only",
       {alt(Qt::Key_F), key(Qt::Key_W), key(Qt::Key_Left), key(Qt::Key_Return)},
       {ID_PRINT_REPORT}},
      {"mnemonic S", {alt(Qt::Key_F), key(Qt::Key_S)}, {ID_FILE_SAVE}},
      {"mnemonic with Alt", {alt(Qt::Key_F), alt(Qt::Key_U)}, {ID_FILE_SAVE_AS}},
      {"shared mnemonic N moves, Enter chooses",
       {alt(Qt::Key_F), key(Qt::Key_N), key(Qt::Key_Return)},
       {ID_FILE_OPEN}},
      {"mnemonic B", {alt(Qt::Key_F), key(Qt::Key_B)}, {ID_APP_EXIT}},
      {"Right to the recent files",
       {alt(Qt::Key_F), key(Qt::Key_Right), key(Qt::Key_Return)},
       {ID_FILE_MRU_FILE1}},
      {"recent file by its number", {alt(Qt::Key_F), key(Qt::Key_2)}, {ID_FILE_MRU_FILE1 + 1}},
      {"Escape closes", {alt(Qt::Key_F), key(Qt::Key_Escape)}, {}},
      {"Escape in the sub-menu, then again",
       {alt(Qt::Key_F), key(Qt::Key_W), key(Qt::Key_Escape), key(Qt::Key_Escape)},
       {}},
      {"Stil menu", {alt(Qt::Key_S), key(Qt::Key_Return)}, {215}},
      {"Stil menu, Down", {alt(Qt::Key_S), key(Qt::Key_Down), key(Qt::Key_Return)}, {216}},
      {"Stil menu, mnemonic", {alt(Qt::Key_S), key(Qt::Key_D)}, {219}},
      {"Stil menu, Escape", {alt(Qt::Key_S), key(Qt::Key_Escape)}, {}},
      {"About", {alt(Qt::Key_A)}, {ID_APP_ABOUT}},
  };
  // The window is activated once; the cases then rely on menus closing and focus returning to it.
  Activate();
  for (const KeyCase& test : cases) {
    SCOPED_TRACE(test.name);
    m_issued.clear();
    // Press routes each key to the open popup, or else to the focused widget.
    for (QKeyCombination combination : test.keys) Press(combination);
    EXPECT_EQ(m_issued, test.issued);
    // Every case must leave no popup open, whether it chose a command or pressed Escape.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Closes any menu still open, so a failed case does not spill into the next one.
    m_surface->closeMenus();
  }
}

TEST_F(CommandSurfaceTest, AltFOpensTheMenuWithTheFirstEntryFocused) {
  Activate();
  Press(QKeyCombination(Qt::AltModifier, Qt::Key_F));
  ASSERT_TRUE(m_surface->applicationMenu()->isVisible());
  // Opening with Alt+F puts keyboard focus on the first entry, "Neu".
  EXPECT_EQ(QApplication::focusWidget(), m_surface->buttonFor(ID_FILE_NEW));
  Press(QKeyCombination(Qt::Key_W));
  ASSERT_TRUE(m_surface->subMenuFor(ID_PRINT_REPORT)->isVisible());
  // The key tip W opens the print sub-menu and moves focus to its only entry.
  EXPECT_EQ(QApplication::focusWidget(), m_surface->buttonFor(ID_FILE_PRINT_SETUP));
  Press(QKeyCombination(Qt::Key_Escape));
  // Escape closes only the sub-menu; the application menu stays open.
  EXPECT_FALSE(m_surface->subMenuFor(ID_PRINT_REPORT)->isVisible());
  EXPECT_TRUE(m_surface->applicationMenu()->isVisible());
  EXPECT_TRUE(m_issued.empty());
}

TEST_F(CommandSurfaceTest, TabReachesEveryButtonOfTheBar) {
  Activate();
  // Tab order starts at the application button and should run through the quick buttons, then
  // "Stil", then About.
  m_surface->applicationButton()->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> expected = {m_surface->applicationButton()};
  for (QAbstractButton* button : m_surface->quickAccessButtons()) expected.push_back(button);
  expected.push_back(m_surface->styleButton());
  expected.push_back(m_surface->barButtonFor(ID_APP_ABOUT));
  std::vector<QWidget*> reached = {QApplication::focusWidget()};
  // The loop starts at 1, because the first widget reached is the starting one; that makes
  // expected.size() - 1 Tabs.
  for (std::size_t i = 1; i < expected.size(); ++i) {
    Press(QKeyCombination(Qt::Key_Tab));
    reached.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(reached, expected);

  // Enter presses the focused button.
  m_surface->barButtonFor(ID_FILE_SAVE)->setFocus(Qt::TabFocusReason);
  // Return on a focused bar button presses it.
  Press(QKeyCombination(Qt::Key_Return));
  EXPECT_EQ(m_issued, std::vector<int>{ID_FILE_SAVE});
  // Space on the application button opens its menu.
  m_surface->applicationButton()->setFocus(Qt::TabFocusReason);
  Press(QKeyCombination(Qt::Key_Space));
  EXPECT_TRUE(m_surface->applicationMenu()->isVisible());
}

struct NameCase {
  const char* what;
  // A function, so each case finds its object on the live surface after the menu has been opened.
  std::function<QObject*(CommandSurface&)> find;
  const char* name;
  const char* description;
};

TEST_F(CommandSurfaceTest, AccessibleNamesAreTheVisibleTexts) {
  // A path with an ampersand: the name must read "1 Haus & Hof.kwh", without the mnemonic or the
  // doubled ampersand, and the description is the full path.
  m_surface->setRecentFiles({"/home/anna/Haus & Hof.kwh"});
  m_surface->openApplicationMenu();
  // The button and bar helpers build finders that capture an id for buttonFor and barButtonFor
  // respectively.
  const auto button = [](int id) {
    return [id](CommandSurface& surface) -> QObject* { return surface.buttonFor(id); };
  };
  const auto bar = [](int id) {
    return [id](CommandSurface& surface) -> QObject* { return surface.barButtonFor(id); };
  };
  // The "Drucken" arrow must carry the same name as the main part. An empty description is
  // expected where an entry has no description text.
  const NameCase cases[] = {
      {"application button", [](CommandSurface& s) { return s.applicationButton(); }, "Datei", ""},
      {"Neu", button(ID_FILE_NEW), "Neu", "Erstellt ein neues Dokument."},
      {"Öffnen", button(ID_FILE_OPEN), "Öffnen...", "Öffnet ein vorhandenes Dokument."},
      {"Speichern unter", button(ID_FILE_SAVE_AS), "Speichern unter...",
       "Speichert das aktive Dokument unter einem neuen Namen."},
      {"Drucken", button(ID_PRINT_REPORT), "Drucken", ""},
      {"Drucken arrow", [](CommandSurface& s) { return s.subMenuButtonFor(ID_PRINT_REPORT); },
       "Drucken", ""},
      {"Druckeinrichtung", button(ID_FILE_PRINT_SETUP), "Druckeinrichtung",
       "Ändert die Druckeroptionen und die Druckeinstellungen."},
      {"Demo", button(ID_DEMO_DISPLAY), "Demo - Anzeige", "Demo mit Daten"},
      {"Zähler", button(ID_METER_DATA_ENTRY), "Zähler - Daten eingeben",
       "Dialog: Zählerdaten eingeben öffnen"},
      {"Geräte", button(ID_APPLIANCE_CALCULATOR), "Verbrauch einzelner Geräte ermitteln",
       "Dialog: Geräteverbrauch öffnen"},
      {"Kosten", button(ID_PROVIDER_COMPARISON), "Kosten - Vergleich Anbieter",
       "Dialog: Kosten - Vergleich Anbieter"},
      {"Verbraucherliste", button(ID_CONSUMER_LIST), "Verbraucherliste",
       "Liste Ihrer Verbraucher erstellen"},
      {"Beenden", button(ID_APP_EXIT), "Beenden",
       "Beendet die Anwendung; fordert zum Speichern der Dokumente auf."},
      {"recent file", button(ID_FILE_MRU_FILE1), "1 Haus & Hof.kwh", "/home/anna/Haus & Hof.kwh"},
      {"quick Neu", bar(ID_FILE_NEW), "Neu", "Erstellt ein neues Dokument."},
      {"quick print", bar(ID_FILE_PRINT_DIRECT), "Schnelldruck",
       "Druckt das aktive Dokument mit den aktuellen Einstellungen."},
      {"Stil", [](CommandSurface& s) { return s.styleButton(); }, "Stil", ""},
      {"About", bar(ID_APP_ABOUT), "Info",
       "Zeigt Programminformationen, Versionsnummer und Copyright an."},
  };
  for (const NameCase& test : cases) {
    SCOPED_TRACE(test.what);
    QObject* object = test.find(*m_surface);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(AccessibleText(object, QAccessible::Name), Q(test.name));
    EXPECT_EQ(AccessibleText(object, QAccessible::Description), Q(test.description));
  }
  // The look entries are named by their texts inside the menu.
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(m_surface->styleMenu());
  ASSERT_NE(menu, nullptr);
  // Five children, one for each look action.
  ASSERT_EQ(menu->childCount(), 5);
  EXPECT_EQ(menu->child(0)->text(QAccessible::Name), Q("Office 2007 (Stil 'Blau')"));
  EXPECT_EQ(menu->child(4)->text(QAccessible::Name), Q("Windows 7"));
}

// Another program's surface: nothing in the widget is tied to the entries above.
TEST(CommandSurfaceDefinitionTest, BuildsWhateverTheDefinitionHolds) {
  // A hand-built definition with its own ids and no quick access buttons or looks, to show the
  // widget builds only what it is given.
  platform::CommandSurfaceDefinition definition;
  definition.applicationButtonText = "File";
  definition.applicationKeyTip = "F";
  platform::CommandEntry split;
  split.id = 7;
  split.text = "&Export";
  split.subEntries.resize(3);
  // A label entry is a heading in the sub-menu, not a button.
  split.subEntries[0].isLabel = true;
  split.subEntries[0].text = "Formats";
  split.subEntries[1].id = 8;
  split.subEntries[1].text = "&PDF";
  split.subEntries[2].id = 9;
  split.subEntries[2].text = "P&NG";
  definition.applicationMenu.resize(2);
  definition.applicationMenu[0].id = 5;
  // The doubled ampersand must be read as "A & B", as the check below shows.
  definition.applicationMenu[0].text = "A && B";
  definition.applicationMenu[1] = split;
  definition.exitEntry.id = 6;
  definition.exitEntry.text = "E&xit";
  // recentMax 2 limits three paths to two buttons, and ids start at 100, so the second file is
  // 101.
  definition.recentMax = 2;
  definition.recentFirstId = 100;
  definition.recentWidth = 120;

  // Built with no parent on the stack; it is destroyed when the test ends.
  CommandSurface surface(definition);
  std::vector<int> issued;
  QObject::connect(&surface, &CommandSurface::commandIssued,
                   [&issued](int id) { issued.push_back(id); });
  surface.show();
  surface.setRecentFiles({"/a", "/b", "/c"});
  EXPECT_EQ(surface.recentFileButtons().size(), 2);
  EXPECT_TRUE(surface.quickAccessButtons().isEmpty());
  // The definition has no looks, so actionFor(215) must find nothing.
  EXPECT_EQ(surface.actionFor(215), nullptr);

  surface.openApplicationMenu();
  EXPECT_EQ(AccessibleText(surface.buttonFor(5), QAccessible::Name), QStringLiteral("A & B"));
  surface.subMenuButtonFor(7)->click();
  ASSERT_TRUE(surface.subMenuFor(7)->isVisible());
  // Two entries of the sub-menu, walked with the arrows.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), surface.buttonFor(9));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(issued, std::vector<int>{9});
  surface.openApplicationMenu();
  // Id 101 is the second recent file, "/b", and clicking it issues that id.
  surface.buttonFor(101)->click();
  EXPECT_EQ(issued, (std::vector<int>{9, 101}));
}

}  // namespace
