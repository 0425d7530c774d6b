// The command surface as a screen reader meets it, through Qt's accessibility
// interfaces only: menus found by role and name from the application down,
// their entries with names and enabled states, the events that announce them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/command_surface/command_surface.h"
#include "resources/command_surface_entries.h"
#include "resources/resource.h"

namespace {

using platform::CommandState;
using platform::CommandSurface;

QAccessibleInterface* Find(QAccessibleInterface* root, QAccessible::Role role, const QString& name,
                           int depth = 0) {
  // The cap means at most thirteen levels, depths 0 through 12, are inspected, which bounds the
  // walk if a tree is very deep or loops back on itself.
  if (root == nullptr || depth > 12) return nullptr;
  // Role and name must both match, so the button named "Datei" (role ButtonMenu) is passed over
  // and the search goes on to the popup below it; root itself is checked before any of its
  // children.
  if (root->role() == role && root->text(QAccessible::Name) == name) return root;
  for (int i = 0; i < root->childCount(); ++i) {
    // The search is depth-first in child order and stops at the first match, so later subtrees are
    // never visited once something is found.
    if (QAccessibleInterface* found = Find(root->child(i), role, name, depth + 1)) return found;
  }
  return nullptr;
}

// Every menu item below root, in tree order.
void CollectItems(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& items,
                  int depth = 0) {
  // Uses the same depth cap as Find, so both helpers stop at the same level.
  if (root == nullptr || depth > 12) return;
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface* child = root->child(i);
    // child(i) can come back null, so it is skipped rather than dereferenced.
    if (child == nullptr) continue;
    // A sub-menu's items are its own, not its parent menu's.
    if (child->role() == QAccessible::PopupMenu) continue;
    // Unused places (the recent files not yet there) are not read out.
    if (child->state().invisible) continue;
    // The item is recorded before recursing, which gives tree order; children of any other role
    // are still walked, so items nested inside grouping widgets are found too.
    if (child->role() == QAccessible::MenuItem) items.push_back(child);
    CollectItems(child, items, depth + 1);
  }
}

// One menu entry as a screen reader gets it: its accessible name and whether it can be used. Whole
// vectors of these are compared, so a failure shows every difference at once.
struct Item {
  QString name;
  bool enabled;
  bool operator==(const Item&) const = default;
};

// GoogleTest uses this to print an Item in failure messages; a disabled entry prints as "Speichern
// unter..." (disabled).
std::ostream& operator<<(std::ostream& out, const Item& item) {
  return out << '"' << item.name.toStdString() << '"' << (item.enabled ? "" : " (disabled)");
}

// Turns the interfaces collected under menu into comparable Items; enabled is the negation of the
// accessible disabled flag.
std::vector<Item> ItemsOf(QAccessibleInterface* menu) {
  std::vector<QAccessibleInterface*> found;
  CollectItems(menu, found);
  std::vector<Item> items;
  for (QAccessibleInterface* item : found) {
    items.push_back({item->text(QAccessible::Name), !item->state().disabled});
  }
  return items;
}

class SurfaceAccessibilityTest : public ::testing::Test {
 protected:
  // The window owns the surface as a Qt child. The provider looks up m_states at the moment it is
  // called, so a test only has to fill m_states before opening a menu.
  void SetUp() override {
    m_window = std::make_unique<QMainWindow>();
    m_surface = new CommandSurface(MainCommandSurface(), m_window.get());
    m_window->setMenuWidget(m_surface);
    m_surface->setCommandStateProvider([this](int id) {
      const auto it = m_states.find(id);
      // Ids the test did not set get a default-constructed CommandState, so each test writes only
      // the ids that should differ.
      return it == m_states.end() ? CommandState{} : it->second;
    });
    // The window is shown so that menus and their entries can become visible; the invisible-state
    // checks depend on this.
    m_window->show();
  }
  void TearDown() override {
    // Menus are closed while the surface still exists; resetting the window then deletes the
    // surface, so m_surface is never used after this.
    m_surface->closeMenus();
    m_window.reset();
  }

  // Searches start at the application object, because the open menus are found below the
  // application and not below the main window.
  QAccessibleInterface* Application() const { return QAccessible::queryAccessibleInterface(qApp); }

  std::unique_ptr<QMainWindow> m_window;
  CommandSurface* m_surface = nullptr;
  std::map<int, CommandState> m_states;
};

TEST_F(SurfaceAccessibilityTest, TheApplicationMenuIsAMenuNamedDateiBelowItsButton) {
  // Set before the menu opens; the expected list below shows exactly these two entries as
  // disabled.
  m_states[ID_CONSUMER_LIST].enabled = false;
  m_states[ID_FILE_SAVE_AS].enabled = false;
  m_surface->openApplicationMenu();

  QAccessibleInterface* menu = Find(Application(), QAccessible::PopupMenu, QStringLiteral("Datei"));
  ASSERT_NE(menu, nullptr) << "no menu named Datei below the application";
  // Confirms that what was found by role and name is the surface's own application menu widget.
  EXPECT_EQ(menu->object(), m_surface->applicationMenu());
  EXPECT_FALSE(menu->state().invisible);
  // Its parent is the button that opened it, which knows it as its child.
  QAccessibleInterface* button = menu->parent();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->object(), m_surface->applicationButton());
  EXPECT_EQ(button->role(), QAccessible::ButtonMenu);
  // Index 0 shows the link works both ways: the menu names the button as its parent, and the
  // button lists the menu as its first child.
  EXPECT_EQ(button->indexOfChild(menu), 0);
  EXPECT_TRUE(button->state().expanded);

  // Enabled defaults to true, so only the two disabled entries spell out a flag; names are taken
  // as UTF-8 because of the umlauts.
  const auto entry = [](const char* name, bool enabled = true) {
    return Item{QString::fromUtf8(name), enabled};
  };
  const std::vector<Item> expected = {
      entry("Neu"),
      entry("Öffnen..."),
      entry("Speichern"),
      entry("Speichern unter...", false),
      entry("Drucken"),
      entry("Demo - Anzeige"),
      entry("Zähler - Daten eingeben"),
      entry("Verbrauch einzelner Geräte ermitteln"),
      entry("Kosten - Vergleich Anbieter"),
      entry("Verbraucherliste", false),
      entry("Abrechnung und Prognose..."),
      entry("Zählerstände..."),
      entry("Prognose im Diagramm"),
      entry("Jahre vergleichen..."),
      entry("Vergleich beenden"),
      entry("Solarbilanz..."),
      entry("Hausverbrauch im Diagramm"),
      entry("Haushaltsvergleich..."),
      entry("Lastgang..."),
      entry("Dynamischer Tarif..."),
      entry("Exportieren..."),
      entry("Beenden"),
  };
  // The names have their mnemonic ampersands removed ("&Neu" is read as "Neu"). There are 22
  // entries, ending with "Beenden" from the bottom panel, and no recent-file places because none
  // are set.
  EXPECT_EQ(ItemsOf(menu), expected);

  // A menu item is pressed through its action, as a screen reader does.
  std::vector<int> issued;
  QObject::connect(m_surface, &CommandSurface::commandIssued,
                   [&issued](int id) { issued.push_back(id); });
  std::vector<QAccessibleInterface*> items;
  CollectItems(menu, items);
  // items.front() is "Neu" in the list above, so pressing it must issue ID_FILE_NEW and nothing
  // else.
  QAccessibleActionInterface* press = items.front()->actionInterface();
  ASSERT_NE(press, nullptr);
  press->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(issued, std::vector<int>{ID_FILE_NEW});
}

TEST_F(SurfaceAccessibilityTest, SubMenusAndTheStilMenuAreMenusToo) {
  // These two states appear later as the checked fourth look and the disabled fifth one.
  m_states[ID_VIEW_APPLOOK_OFF_2007_AQUA].checked = true;
  m_states[ID_VIEW_APPLOOK_WINDOWS_7].enabled = false;
  m_surface->openApplicationMenu();
  m_surface->subMenuButtonFor(ID_PRINT_REPORT)->click();

  QAccessibleInterface* print =
      Find(Application(), QAccessible::PopupMenu, QStringLiteral("Drucken"));
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->object(), m_surface->subMenuFor(ID_PRINT_REPORT));
  // The sub-menu's description label is not a MenuItem, so only the one command entry is listed.
  EXPECT_EQ(ItemsOf(print), (std::vector<Item>{{QStringLiteral("Druckeinrichtung"), true}}));
  // The sub-menu is not counted among the application menu's own items.
  QAccessibleInterface* datei =
      Find(Application(), QAccessible::PopupMenu, QStringLiteral("Datei"));
  ASSERT_NE(datei, nullptr);
  // Still 22, the same count as the full list in the test above, because CollectItems does not
  // descend into the open "Drucken" PopupMenu.
  EXPECT_EQ(ItemsOf(datei).size(), 22u);

  m_surface->openStyleMenu();
  QAccessibleInterface* stil = Find(Application(), QAccessible::PopupMenu, QStringLiteral("Stil"));
  ASSERT_NE(stil, nullptr);
  EXPECT_EQ(stil->object(), m_surface->styleMenu());
  // Found below the button that opens it (Qt's own menu names the
  // application as its parent, as every QMenu does).
  QAccessibleInterface* stilButton =
      QAccessible::queryAccessibleInterface(m_surface->styleButton());
  EXPECT_EQ(stilButton->role(), QAccessible::ButtonMenu);
  EXPECT_EQ(stilButton->text(QAccessible::Name), QStringLiteral("Stil"));
  EXPECT_EQ(stilButton->indexOfChild(stil), 0);
  std::vector<QAccessibleInterface*> looks;
  CollectItems(stil, looks);
  // The count is asserted first, because looks[3] is indexed below.
  ASSERT_EQ(looks.size(), 5u);
  EXPECT_EQ(ItemsOf(stil), (std::vector<Item>{
                               {QStringLiteral("Office 2007 (Stil 'Blau')"), true},
                               {QStringLiteral("Office 2007 (Stil 'Schwarz')"), true},
                               {QStringLiteral("Office 2007 (Stil 'Silber')"), true},
                               {QStringLiteral("Office 2007 (Stil 'Aqua')"), true},
                               {QStringLiteral("Windows 7"), false},
                           }));
  // The radio mark is what a screen reader reads as "checked".
  EXPECT_FALSE(looks[0]->state().checked);
  // Index 3 is the Aqua look, which m_states marks as checked.
  EXPECT_TRUE(looks[3]->state().checked);
}

// No menu is opened here; the bar button is read as it stands on the shown window.
TEST_F(SurfaceAccessibilityTest, TheAboutButtonHasAShortNameAndTheLongTextAsDescription) {
  QAccessibleInterface* about =
      QAccessible::queryAccessibleInterface(m_surface->barButtonFor(ID_APP_ABOUT));
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->role(), QAccessible::Button);
  EXPECT_EQ(about->text(QAccessible::Name), QStringLiteral("Info"));
  EXPECT_EQ(about->text(QAccessible::Description),
            QStringLiteral("Zeigt Programminformationen, Versionsnummer und Copyright an."));
  EXPECT_TRUE(
      m_surface->barButtonFor(ID_APP_ABOUT)->toolTip().startsWith(QStringLiteral("<b>Info</b>")));
  // Focusable, so keyboard users and screen readers can reach the icon-only button.
  EXPECT_TRUE(about->state().focusable);
}

}  // namespace
