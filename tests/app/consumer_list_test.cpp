// "Verbraucherliste" from the command surface: the price the view reads and
// the one the other commands hand over, the price question, and the data
// folder the lists live in.
#include <QAbstractButton>
#include <QDialog>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "consumers/data/list_file.h"
#include "platform/command_surface/command_surface.h"
#include "platform/dialogs/dialog_testing.h"
#include "record/data_folders.h"
#include "record/number_text.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

using testsupport::Click;
using testsupport::TypeOver;

class ConsumerListCommandTest : public AppTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }

  CVerbraucherlisteDlg& Dlg() { return View().m_dlgVerbraucherliste; }

  // Opens the list from its command and adds one appliance, which shows the
  // price in use in its month cost; then leaves with "Zurück".
  QString AddThroughTheCommand(const QString& name, const QString& watt, const QString& hours) {
    QString monthCost;
    platform::PushModalDriver([&](QDialog&) {
      TypeOver(Dlg().GetDlgItem(IDC_LIST_NAME), name);
      TypeOver(Dlg().GetDlgItem(IDC_LIST_WATT), watt);
      TypeOver(Dlg().GetDlgItem(IDC_LIST_HOURS), hours);
      Click(Dlg().GetDlgItem(IDC_LIST_ADD));
      auto* table = qobject_cast<QTableView*>(Dlg().GetDlgItem(IDC_LIST_CONSUMERS));
      monthCost = table->model()->index(0, 4).data().toString();
      Click(Dlg().GetDlgItem(1));
    });
    EXPECT_TRUE(Command(ID_CONSUMER_LIST));
    return monthCost;
  }
};

TEST_F(ConsumerListCommandTest, TheMenuEntryOpensTheListWithThePriceOfTheSettingsFiles) {
  std::ofstream(PrimaryFile(kPriceFile), std::ios::binary) << "0,25";
  platform::CommandSurface* surface = Frame().GetCommandSurface();
  surface->openApplicationMenu();
  QAbstractButton* entry = surface->buttonFor(ID_CONSUMER_LIST);
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled());
  platform::PushModalDriver([&](QDialog& window) {
    EXPECT_EQ(window.windowTitle(), "Verbraucherliste...");
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  Click(entry);
  EXPECT_DOUBLE_EQ(Dlg().m_dPrice, 0.25);

  EXPECT_EQ(AddThroughTheCommand("Fernseher", "100", "4"), "3.00 €");
  EXPECT_EQ(Dlg().m_strIniPrice, "0.25");
  EXPECT_EQ(ReadBytes(PrimaryFile(kConsumerList1File)),
            "Fernseher\r\n100 W\r\n4\r\n12.00 kWh\r\n3.00 \x80\r\n146.00 kWh\r\n36.50 \x80\r\n");

  // A price found later replaces it; a price file emptied meanwhile keeps it.
  std::ofstream(PrimaryFile(kPriceFile), std::ios::binary) << "0.5";
  EXPECT_EQ(AddThroughTheCommand("Radio", "100", "4"), "6.00 €");
  std::ofstream(PrimaryFile(kPriceFile), std::ios::binary) << "";
  EXPECT_EQ(AddThroughTheCommand("Radio", "100", "4"), "6.00 €");
}

TEST_F(ConsumerListCommandTest, EveryCommandThatFindsThePriceHandsItToTheList) {
  const int commands[] = {ID_METER_DATA_ENTRY, ID_APPLIANCE_CALCULATOR, ID_PROVIDER_COMPARISON};
  const char* prices[] = {"0,3", "0.41", "0,52"};
  for (int i = 0; i < 3; ++i) {
    std::ofstream(PrimaryFile(kPriceFile), std::ios::binary) << prices[i];
    // Cancelled at once: the price has been handed over before the dialog opened.
    platform::PushModalDriver([&](QDialog& window) { QTest::keyClick(&window, Qt::Key_Escape); });
    EXPECT_TRUE(Command(commands[i]));
    EXPECT_EQ(Dlg().m_strIniPrice, CommaToPoint(prices[i])) << commands[i];
    EXPECT_DOUBLE_EQ(Dlg().m_dPrice, ParseNumber(CommaToPoint(prices[i]))) << commands[i];
  }
  // A command that finds no price leaves the list's price alone.
  std::ofstream(PrimaryFile(kPriceFile), std::ios::binary) << "";
  platform::PushModalDriver([&](QDialog& window) { QTest::keyClick(&window, Qt::Key_Escape); });
  EXPECT_TRUE(Command(ID_APPLIANCE_CALCULATOR));
  EXPECT_EQ(Dlg().m_strIniPrice, "0.52");
}

TEST_F(ConsumerListCommandTest, WithoutAPriceTheListAsksOnceAndTheAnswerReachesBothFolders) {
  std::filesystem::create_directories(GetDataFolderPaths().fallback);
  CStrompreisvDlg& price = Dlg().m_dlgStrompreis;
  platform::PushModalDriver([&](QDialog&) {
    platform::PushModalDriver([&](QDialog&) {
      TypeOver(price.GetDlgItem(IDC_PRICE_ENTRY_PRICE), "0,27");
      Click(price.GetDlgItem(1));
    });
    EXPECT_TRUE(platform::testing::FireTimer(Dlg(), 1));
    EXPECT_FALSE(platform::testing::FireTimer(Dlg(), 1));
    Click(Dlg().GetDlgItem(1));
  });
  EXPECT_TRUE(Command(ID_CONSUMER_LIST));
  EXPECT_EQ(ReadBytes(PrimaryFile(kPriceFile)), "0,27");
  EXPECT_EQ(ReadBytes(FallbackFile(kPriceFile)), "0,27");

  // The next opening finds the price and does not ask again.
  platform::PushModalDriver([&](QDialog&) {
    EXPECT_TRUE(platform::testing::FireTimer(Dlg(), 1));
    Click(Dlg().GetDlgItem(1));
  });
  EXPECT_TRUE(Command(ID_CONSUMER_LIST));
  EXPECT_EQ(Dlg().m_strIniPrice, "0.27");
}

TEST_F(ConsumerListCommandTest, TheListsLiveOnlyInTheDataFolderChosenAtStartUp) {
  std::filesystem::create_directories(GetDataFolderPaths().fallback);
  View().m_bFallbackFolder = true;
  AddThroughTheCommand("Radio", "5", "2");
  EXPECT_EQ(ReadBytes(FallbackFile(kConsumerList1File)).substr(0, 7), "Radio\r\n");
  EXPECT_EQ(ReadBytes(PrimaryFile(kConsumerList1File)), "") << "created empty at start-up";
  EXPECT_TRUE(Dlg().m_bFallbackFolder);
}

}  // namespace
