// Pictures of what a person sees: the main window and its menus in each of
// the ten looks, and every dialog. Written to the folder named by
// WATTIMO_SCREENSHOTS; scripts/compare_screenshots.sh takes them from two
// builds and compares them pixel for pixel. A refactoring that should change
// nothing on screen is checked this way.
#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QWidget>
#include <cstdlib>

#include "platform/command_surface/command_surface.h"
#include "platform/dialogs/dialog_testing.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"
#include "tests/support/qt_dialog_driver.h"
#include "tools/strompreisv_dlg.h"

namespace {

// Each look command paired with the file name for its pictures. The name is also the prefix of the
// two menu pictures.
constexpr struct {
  int id;
  const char* name;
} kLooks[] = {
    {ID_VIEW_APPLOOK_WIN_2000, "look-windows2000"},
    {ID_VIEW_APPLOOK_OFF_XP, "look-officexp"},
    {ID_VIEW_APPLOOK_WIN_XP, "look-windowsxp"},
    {ID_VIEW_APPLOOK_OFF_2003, "look-office2003"},
    {ID_VIEW_APPLOOK_VS_2005, "look-vs2005"},
    {ID_VIEW_APPLOOK_VS_2008, "look-vs2008"},
    {ID_VIEW_APPLOOK_OFF_2007_BLUE, "look-blue"},
    {ID_VIEW_APPLOOK_OFF_2007_BLACK, "look-black"},
    {ID_VIEW_APPLOOK_OFF_2007_SILVER, "look-silver"},
    {ID_VIEW_APPLOOK_OFF_2007_AQUA, "look-aqua"},
};

// Commands that open a dialog modally. A driver is queued before each command, so the picture is
// taken inside the modal run.
constexpr struct {
  int command;
  const char* name;
} kDialogs[] = {
    {ID_METER_DATA_ENTRY, "dialog-meter-reading"},
    {ID_APPLIANCE_CALCULATOR, "dialog-appliance-calculator"},
    {ID_PROVIDER_COMPARISON, "dialog-provider-comparison"},
    {ID_CONSUMER_LIST, "dialog-consumer-list"},
    {ID_APP_ABOUT, "dialog-about"},
};

class Screenshots : public AppTest {
 protected:
  void SetUp() override {
    const char* folder = std::getenv("WATTIMO_SCREENSHOTS");
    // Skips when the variable is unset, so ordinary test runs write no pictures. mkpath also
    // succeeds for a folder that already exists.
    if (folder == nullptr) GTEST_SKIP() << "WATTIMO_SCREENSHOTS names no folder";
    m_folder = QString::fromLocal8Bit(folder);
    ASSERT_TRUE(QDir().mkpath(m_folder));
    ASSERT_TRUE(Start());
  }
  void Save(QWidget* widget, const char* name) {
    ASSERT_NE(widget, nullptr) << name;
    // grab renders the widget into a pixmap. A null image or a failed save fails the test, naming
    // the picture.
    const QImage image = widget->grab().toImage();
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_TRUE(image.save(m_folder + QStringLiteral("/") + QString::fromLatin1(name) +
                           QStringLiteral(".png")))
        << name;
  }

  QString m_folder;
};

TEST_F(Screenshots, TheMainWindowAndItsMenusInEveryLook) {
  platform::CommandSurface* surface = Frame().GetCommandSurface();
  for (const auto& look : kLooks) {
    // The look is applied before any picture. Each menu is closed again, so the next picture
    // starts with no menu open.
    ASSERT_TRUE(Command(look.id)) << look.name;
    const std::string name = look.name;
    Save(&Frame(), name.c_str());
    surface->openApplicationMenu();
    Save(surface->applicationMenu(), (name + "-application-menu").c_str());
    surface->closeMenus();
    surface->openStyleMenu();
    Save(surface->styleMenu(), (name + "-style-menu").c_str());
    surface->closeMenus();
  }
}

TEST_F(Screenshots, EveryDialog) {
  for (const auto& dialog : kDialogs) {
    // The driver runs while the dialog is open: it saves the picture and cancels, which ends the
    // modal run that Command started.
    platform::PushModalDriver([&](QDialog& window) {
      Save(&window, dialog.name);
      window.reject();
    });
    EXPECT_TRUE(Command(dialog.command)) << dialog.name;
  }
  // The price entry dialog is opened directly with RunDialog, not through a command.
  CStrompreisvDlg priceEntry;
  testsupport::RunDialog(priceEntry, [&](QDialog& window) {
    Save(&window, "dialog-price-entry");
    window.reject();
  });
}

}  // namespace
