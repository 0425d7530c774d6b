/*
 * Checks that SettingsStore writes integers to a config file that a new store reads back, and that
 * it gives the default for missing or non-numeric values.
 */
#include "platform/frame/settings_store.h"

#include <gtest/gtest.h>

#include <QSettings>

#include "tests/support/qt_temp_home.h"

namespace {

TEST(SettingsStore, IntegersSurviveANewStoreAndMissingOnesGiveTheDefault) {
  // Gives the test its own config home, where the file is then looked for.
  testsupport::QtTempHome home;
  {
    platform::SettingsStore store("PelmoKWHNEU", "Pelmo1");
    EXPECT_EQ(store.GetInt("Workspace", "ApplicationLook", 215), 215);
    store.WriteInt("Workspace", "ApplicationLook", 219);
  }
  platform::SettingsStore again("PelmoKWHNEU", "Pelmo1");
  EXPECT_EQ(again.GetInt("Workspace", "ApplicationLook", 215), 219);
  EXPECT_TRUE(std::filesystem::exists(home.configHome() / "PelmoKWHNEU/Pelmo1.conf"));

  // Writes a text under the same key straight through QSettings; the open store sees it and
  // answers the default.
  QSettings("PelmoKWHNEU", "Pelmo1").setValue("Workspace/ApplicationLook", "kein Wert");
  EXPECT_EQ(again.GetInt("Workspace", "ApplicationLook", 215), 215) << "a text that is no number";
}

}  // namespace
