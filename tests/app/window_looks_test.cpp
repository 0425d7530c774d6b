// The window looks: the "Stil" menu's mark, the setting that keeps the look
// from one start to the next, and that every look wears its own colours.
#include "app/window_looks.h"

#include <QAction>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <set>

#include "platform/command_surface/command_surface.h"
#include "resources/look_style_sheets.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

// The five looks the "Stil" menu offers. MarkedLooks checks only these, so a stored look outside
// them, such as 0 or VS 2005, shows no mark at all.
constexpr int kLooks[] = {ID_VIEW_APPLOOK_OFF_2007_BLUE, ID_VIEW_APPLOOK_OFF_2007_BLACK,
                          ID_VIEW_APPLOOK_OFF_2007_SILVER, ID_VIEW_APPLOOK_OFF_2007_AQUA,
                          ID_VIEW_APPLOOK_WINDOWS_7};

class WindowLooksTest : public AppTest {
 protected:
  // Gives an invalid QVariant when nothing is stored. That is how the first test tells a fresh
  // store apart from a stored 0.
  QVariant StoredLook() const {
    QSettings settings(QStringLiteral("PelmoKWHNEU"), QStringLiteral("Pelmo1"));
    return settings.value(QStringLiteral("Workspace/ApplicationLook"));
  }
  // Written before Start, the id is read as the look of the previous run. Any int is taken,
  // including ids the menu lacks.
  void StoreLook(int id) {
    QSettings settings(QStringLiteral("PelmoKWHNEU"), QStringLiteral("Pelmo1"));
    settings.setValue(QStringLiteral("Workspace/ApplicationLook"), id);
  }
  // The entries of the "Stil" menu that carry the mark, as the menu shows them.
  std::vector<int> MarkedLooks() {
    platform::CommandSurface* surface = Frame().GetCommandSurface();
    // The menu is opened so the actions carry the state it shows. It is closed again before
    // returning, so later grabs and triggers start with no menu open.
    surface->openStyleMenu();
    std::vector<int> marked;
    for (int id : kLooks) {
      if (surface->actionFor(id)->isChecked()) marked.push_back(id);
    }
    surface->closeMenus();
    return marked;
  }
  // The modified flag is cleared first, so the exit has no unsaved changes pending before the next
  // Start reads the stored look.
  bool Restart() {
    Frame().SetModifiedFlag(false);
    App().ExitInstance();
    return Start();
  }
  // Only the command surface is grabbed. The whole images are compared to tell one look's colours
  // from another's.
  QImage Surface() { return Frame().GetCommandSurface()->grab().toImage(); }
};

// A fresh store yields 215, the blue Office 2007 id. Start writes it back at once, so the store is
// valid afterwards.
TEST_F(WindowLooksTest, AFreshStoreStartsBlueAndWritesIt) {
  EXPECT_FALSE(StoredLook().isValid());
  ASSERT_TRUE(Start());
  EXPECT_EQ(App().m_nLookId, 215u);
  EXPECT_EQ(MarkedLooks(), std::vector<int>{ID_VIEW_APPLOOK_OFF_2007_BLUE});
  EXPECT_EQ(StoredLook().toInt(), 215);
  EXPECT_EQ(Frame().GetLook().manager, VisualManager::Office2007);
  EXPECT_EQ(Frame().GetLook().style, Office2007Style::Blue);
}

// Triggering the action takes the menu's path. 219 is the Windows 7 id in memory and in the store,
// and it survives Restart because Start reads the stored value.
TEST_F(WindowLooksTest, AChosenLookIsMarkedStoredAndComesBack) {
  ASSERT_TRUE(Start());
  platform::CommandSurface* surface = Frame().GetCommandSurface();
  surface->openStyleMenu();
  surface->actionFor(ID_VIEW_APPLOOK_WINDOWS_7)->trigger();
  EXPECT_EQ(App().m_nLookId, 219u);
  EXPECT_EQ(StoredLook().toInt(), 219);
  EXPECT_EQ(MarkedLooks(), std::vector<int>{ID_VIEW_APPLOOK_WINDOWS_7});
  // Windows 7 keeps the colour style of a fresh start, blue.
  EXPECT_EQ(Frame().GetLook().style, Office2007Style::Blue);

  ASSERT_TRUE(Restart());
  EXPECT_EQ(App().m_nLookId, 219u);
  EXPECT_EQ(MarkedLooks(), std::vector<int>{ID_VIEW_APPLOOK_WINDOWS_7});
  EXPECT_EQ(StoredLook().toInt(), 219);
}

// 0 matches no entry of kLooks, so nothing is marked. It is stored back as 0 rather than replaced
// by blue, while drawing falls back to Office 2007, as in the table's unknown-id case.
TEST_F(WindowLooksTest, AStoredUnknownLookMarksNothingAndIsWrittenBackUnchanged) {
  StoreLook(0);
  ASSERT_TRUE(Start());
  EXPECT_EQ(App().m_nLookId, 0u);
  EXPECT_TRUE(MarkedLooks().empty());
  EXPECT_EQ(StoredLook().toInt(), 0);
  EXPECT_EQ(Frame().GetLook().manager, VisualManager::Office2007);
}

// VS 2005 is applied from the store even though no menu entry can choose it.
TEST_F(WindowLooksTest, AStoredClassicLookIsAppliedThoughTheMenuDoesNotOfferIt) {
  StoreLook(ID_VIEW_APPLOOK_VS_2005);
  ASSERT_TRUE(Start());
  EXPECT_EQ(Frame().GetLook().manager, VisualManager::VS2005);
  EXPECT_TRUE(MarkedLooks().empty());
  EXPECT_EQ(StoredLook().toInt(), ID_VIEW_APPLOOK_VS_2005);
}

// Windows 7 keeps the previous style, so after black its surface equals black's pixel for pixel.
TEST_F(WindowLooksTest, EveryLookWearsItsOwnColours) {
  ASSERT_TRUE(Start());
  // Windows 7 after black keeps black: it looks like black, not like blue.
  Frame().OnLookCommand(ID_VIEW_APPLOOK_OFF_2007_BLACK);
  const QImage black = Surface();
  Frame().OnLookCommand(ID_VIEW_APPLOOK_WINDOWS_7);
  EXPECT_EQ(Surface(), black);
  EXPECT_EQ(Frame().GetLook().style, Office2007Style::Black);

  // These are the table's ids without 219, whose image repeats the style chosen before it. 218
  // comes last, so it is the value left in the store.
  const int all[] = {205, 206, 207, 208, 209, 210, 215, 216, 217, 218};
  std::vector<QImage> shots;
  for (int id : all) {
    Frame().OnLookCommand(id);
    shots.push_back(Surface());
    // The frame around the view follows the look too.
    EXPECT_EQ(Frame().palette().color(QPalette::Window), LookFrameColor(Frame().GetLook())) << id;
  }
  // Each pair i < j is compared once: 10 shots make 45 comparisons, and a failure names both ids.
  for (std::size_t i = 0; i < shots.size(); ++i) {
    for (std::size_t j = i + 1; j < shots.size(); ++j) {
      EXPECT_NE(shots[i], shots[j]) << all[i] << " and " << all[j] << " look the same";
    }
  }
  // Each choice is stored at once.
  EXPECT_EQ(StoredLook().toInt(), 218);
}

// In one case the ids are applied in order to a single WindowLook, so later ids see what earlier
// ones left.
struct SelectCase {
  const char* what;
  std::vector<unsigned> ids;  // chosen one after the other from a fresh look
  WindowLook expected;
};

TEST(SelectLookTest, FollowsTheLookTable) {
  using M = VisualManager;
  using S = Office2007Style;
  // The third field is false for 205 to 207 from a fresh look, yet stays true when 207 follows
  // 209, so 207 leaves it unchanged. The fourth field is true only after 207.
  const SelectCase cases[] = {
      {"Windows 2000", {205}, {M::Windows2000, S::Blue, false, false}},
      {"Office XP", {206}, {M::OfficeXP, S::Blue, false, false}},
      {"Windows XP with 3-D tabs, docking unchanged", {207}, {M::Windows, S::Blue, false, true}},
      {"Office 2003", {208}, {M::Office2003, S::Blue, true, false}},
      {"VS 2005", {209}, {M::VS2005, S::Blue, true, false}},
      {"VS 2008", {210}, {M::VS2008, S::Blue, true, false}},
      {"blue", {215}, {M::Office2007, S::Blue, true, false}},
      {"black", {216}, {M::Office2007, S::Black, true, false}},
      {"silver", {217}, {M::Office2007, S::Silver, true, false}},
      {"aqua", {218}, {M::Office2007, S::Aqua, true, false}},
      {"Windows 7 keeps the style chosen last",
       {217, 205, 219},
       {M::Office2007, S::Silver, true, false}},
      {"an unknown id is Office 2007 in its last style",
       {218, 0},
       {M::Office2007, S::Aqua, true, false}},
      {"207 leaves smart docking on", {209, 207}, {M::Windows, S::Blue, true, true}},
  };
  for (const SelectCase& test : cases) {
    SCOPED_TRACE(test.what);
    // A default-constructed WindowLook is the fresh look each case starts from.
    WindowLook look;
    for (unsigned id : test.ids) SelectLook(id, look);
    EXPECT_EQ(look, test.expected);
  }
}

// Every look fills every colour slot of the one style sheet template, with a
// colour Qt reads, and has a frame colour of its own; an unknown look has none.
TEST(LookStyleSheetTest, EveryLookFillsEverySlotOfTheTemplate) {
  // These are ten scheme names, and by the end `frames` must hold ten distinct colours, so no two
  // looks share a frame colour.
  const char* const schemes[] = {"blue",     "black",     "silver",     "aqua",   "windows2000",
                                 "officexp", "windowsxp", "office2003", "vs2005", "vs2008"};
  // Only lower-case six-digit hex is matched. More than 40 matches per sheet shows the template's
  // slots were filled, and each match must parse as a QColor.
  const QRegularExpression colour(QStringLiteral("#[0-9a-f]{6}"));
  std::set<QRgb> frames;
  for (const char* scheme : schemes) {
    SCOPED_TRACE(scheme);
    const QString sheet = resources::LookStyleSheet(QString::fromLatin1(scheme));
    EXPECT_FALSE(sheet.contains(QLatin1Char('@'))) << "a slot left empty";
    EXPECT_GT(sheet.count(colour), 40);
    for (const QRegularExpressionMatch& match : colour.globalMatch(sheet)) {
      EXPECT_TRUE(QColor(match.captured()).isValid()) << match.captured().toStdString();
    }
    const QColor frame = resources::LookFrameColor(QString::fromLatin1(scheme));
    EXPECT_TRUE(frame.isValid());
    frames.insert(frame.rgb());
  }
  EXPECT_EQ(frames.size(), std::size(schemes));
  // An unknown scheme gets an empty sheet and an invalid frame colour rather than some default
  // look.
  EXPECT_TRUE(resources::LookStyleSheet(QStringLiteral("teal")).isEmpty());
  EXPECT_FALSE(resources::LookFrameColor(QStringLiteral("teal")).isValid());
}

}  // namespace
