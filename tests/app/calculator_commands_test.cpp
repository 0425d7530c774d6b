// The two calculators opened from the command surface of the whole program:
// the stored price goes in, the confirmed price goes back to both data
// folders, a cancel writes nothing, and the dialogs keep their texts.
#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/command_surface/command_surface.h"
#include "platform/dialogs/dialog_testing.h"
#include "record/data_folders.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"
#include "tests/support/qt_program_starter.h"

namespace {

using testsupport::Click;
using testsupport::TextOf;
using testsupport::TypeOver;

// Each test starts the program itself, and the recorder captures which external programs the
// calculator button asks to start, so none is actually launched.
class CalculatorCommandsTest : public AppTest {
 protected:
  void StartWith(const QStringList& arguments = {}) {
    // An ASSERT in a void helper returns only from the helper, so the calling test goes on after a
    // failed start.
    ASSERT_TRUE(Start(arguments));
    // Both data folders exist, so that a stored price reaches both.
    std::filesystem::create_directories(GetDataFolderPaths().fallback);
  }
  void StorePrice(const std::string& text) {
    // Writes the price text exactly as given, decimal comma included, and only into the primary
    // folder, without going through the program.
    std::ofstream(PrimaryFile(kPriceFile), std::ios::binary) << text;
  }
  std::string Shown(platform::Dialog& dialog, int id) {
    return TextOf(dialog.GetDlgItem(id)).toStdString();
  }
  // Picks the entry from the application menu, as a user would.
  void ChooseFromMenu(int id) {
    platform::CommandSurface* surface = Frame().GetCommandSurface();
    surface->openApplicationMenu();
    QAbstractButton* entry = surface->buttonFor(id);
    ASSERT_NE(entry, nullptr);
    // A disabled entry fails here, rather than a click that silently does nothing.
    ASSERT_TRUE(entry->isEnabled()) << id;
    Click(entry);
  }

  testsupport::ProgramStarterRecorder programs;
};

// ---------------------------------------------------------------------------
// Appliance calculator

TEST_F(CalculatorCommandsTest, ApplianceCalculatorStoresThePriceShownOnZurueck) {
  StartWith();
  CEinzelnVerbrauchDlg& dlg = View().m_dlgEinzelnVerbrauch;
  platform::PushModalDriver([&](QDialog& window) {
    EXPECT_EQ(window.windowTitle(), "Verbrauch einzelner Geräte berechnen...");
    // No price is stored yet, so the price field opens empty.
    EXPECT_EQ(Shown(dlg, IDC_APPLIANCE_PRICE), "");
    // Firing timer 1 by hand runs the dialog's delayed check; with no price known, that check asks
    // for one in a message box.
    EXPECT_TRUE(platform::testing::FireTimer(dlg, 1));
    EXPECT_EQ(boxes.captions(), std::vector<std::string>{"Kosten pro kWH..."});
    TypeOver(dlg.GetDlgItem(IDC_APPLIANCE_WATT), "2000");
    TypeOver(dlg.GetDlgItem(IDC_APPLIANCE_HOURS), "1,5");
    TypeOver(dlg.GetDlgItem(IDC_APPLIANCE_PRICE), "0,28");
    // 2000 W for 1.5 h is 3 kWh, and at 0.28 €/kWh that costs 0.84 €. Both results show four
    // decimals, while the hours keep their typed comma.
    Click(dlg.GetDlgItem(IDC_TOOL_CALCULATE));
    EXPECT_EQ(Shown(dlg, IDC_APPLIANCE_KWH), "3.0000");
    EXPECT_EQ(Shown(dlg, IDC_APPLIANCE_COST), "0.8400");
    EXPECT_EQ(Shown(dlg, IDC_APPLIANCE_HOURS), "1,5");
    // Starting the calculator leaves the dialog open, and the recorder receives the program's name
    // instead of a running process.
    Click(dlg.GetDlgItem(IDC_TOOL_START_CALCULATOR));
    EXPECT_TRUE(window.isVisible());
    Click(dlg.GetDlgItem(platform::IDOK));
  });
  ChooseFromMenu(ID_APPLIANCE_CALCULATOR);
  EXPECT_EQ(programs.asked().front(), "gnome-calculator");
  // Confirming stores the price exactly as typed, comma included, in both data folders.
  EXPECT_EQ(ReadBytes(PrimaryFile(kPriceFile)), "0,28");
  EXPECT_EQ(ReadBytes(FallbackFile(kPriceFile)), "0,28");
  EXPECT_FALSE(Frame().IsModified()) << "the calculator leaves the year alone";

  // Reopened: the last inputs and results, the price read back in its point form.
  boxes.clear();
  platform::PushModalDriver([&](QDialog&) {
    EXPECT_EQ(Shown(dlg, IDC_APPLIANCE_WATT), "2000");
    EXPECT_EQ(Shown(dlg, IDC_APPLIANCE_HOURS), "1,5");
    // The stored "0,28" is read back as 0.28, and confirming again writes that point form to both
    // files.
    EXPECT_EQ(Shown(dlg, IDC_APPLIANCE_PRICE), "0.28");
    EXPECT_EQ(Shown(dlg, IDC_APPLIANCE_KWH), "3.0000");
    EXPECT_EQ(Shown(dlg, IDC_APPLIANCE_COST), "0.8400");
    EXPECT_TRUE(platform::testing::FireTimer(dlg, 1));
    EXPECT_TRUE(boxes.requests().empty()) << "a price is known";
    Click(dlg.GetDlgItem(platform::IDOK));
  });
  EXPECT_TRUE(Command(ID_APPLIANCE_CALCULATOR));
  EXPECT_EQ(ReadBytes(PrimaryFile(kPriceFile)), "0.28");
  EXPECT_EQ(ReadBytes(FallbackFile(kPriceFile)), "0.28");
}

TEST_F(CalculatorCommandsTest, ApplianceCalculatorUsesTheStoredPriceAndACancelWritesNothing) {
  StartWith();
  StorePrice("0,31");
  CEinzelnVerbrauchDlg& dlg = View().m_dlgEinzelnVerbrauch;
  platform::PushModalDriver([&](QDialog&) {
    // The stored 0,31 appears as 0.31. 1000 W for 10 h is 10 kWh, which costs 3.10 €.
    EXPECT_EQ(Shown(dlg, IDC_APPLIANCE_PRICE), "0.31");
    TypeOver(dlg.GetDlgItem(IDC_APPLIANCE_WATT), "1000");
    TypeOver(dlg.GetDlgItem(IDC_APPLIANCE_HOURS), "10");
    Click(dlg.GetDlgItem(IDC_TOOL_CALCULATE));
    EXPECT_EQ(Shown(dlg, IDC_APPLIANCE_COST), "3.1000");
    TypeOver(dlg.GetDlgItem(IDC_APPLIANCE_PRICE), "0,5");
    // Escape cancels after the price was typed over, so 0,5 is neither kept nor written.
    QTest::keyClick(dlg.GetDlgItem(IDC_APPLIANCE_PRICE), Qt::Key_Escape);
  });
  EXPECT_TRUE(Command(ID_APPLIANCE_CALCULATOR));
  EXPECT_EQ(ReadBytes(PrimaryFile(kPriceFile)), "0,31");
  // The fallback file is still missing, which ReadBytes returns as empty. StorePrice wrote only
  // the primary file, and the cancel wrote neither.
  EXPECT_EQ(ReadBytes(FallbackFile(kPriceFile)), "");

  platform::PushModalDriver([&](QDialog& window) {
    EXPECT_EQ(Shown(dlg, IDC_APPLIANCE_PRICE), "0.31");
    // Closing the window is a second way to cancel, and it writes nothing either.
    window.close();
  });
  EXPECT_TRUE(Command(ID_APPLIANCE_CALCULATOR));
  EXPECT_EQ(ReadBytes(PrimaryFile(kPriceFile)), "0,31");
  EXPECT_TRUE(boxes.requests().empty());
}

// ---------------------------------------------------------------------------
// Provider comparison

TEST_F(CalculatorCommandsTest, ComparisonOfTheYearsKwhAtTwoPrices) {
  StartWith({WriteKwh("jahr.kwh", SampleYear({{0, 3000, 850}, {1, 4500, 1270}}))});
  // The opened year's total label: 3000 + 4500 = 7500 kWh.
  ASSERT_EQ(g_chartLabels.totalKwh, "Gesamt: 7500.00 kWh");
  StorePrice("0,28");
  CKostenVergleichDlg& dlg = View().m_dlgKostenVergleich;
  platform::PushModalDriver([&](QDialog& window) {
    EXPECT_EQ(window.windowTitle(), "Kosten - Vergleich Anbieter...");
    // With a stored price, the year's total is taken into the kWh field with a leading space.
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_KWH), " 7500.00 kWh");
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_PRICE), "0,28") << "shown as stored";
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_TOTAL_LABEL), "Gesamt: 7500.00 kWh");
    TypeOver(dlg.GetDlgItem(IDC_COMPARISON_OTHER_PRICE), "0,25");
    Click(dlg.GetDlgItem(IDC_TOOL_CALCULATE));
    // Berechnen rewrites both prices in point form. 7500 × 0.28 = 2100 € and 7500 × 0.25 = 1875 €,
    // a difference of 225 €.
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_PRICE), "0.28");
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_OTHER_PRICE), "0.25");
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_COST), "Gesamt: 2100.00 €");
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_OTHER_COST), "Gesamt: 1875.00 €");
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_DIFFERENCE),
              "Der andere Anbieter ist um 225.00 € billiger");
    Click(dlg.GetDlgItem(platform::IDOK));
  });
  ChooseFromMenu(ID_PROVIDER_COMPARISON);
  // After confirming, the global keeps the kWh field's text for the next opening.
  EXPECT_EQ(g_strComparisonKwh, " 7500.00 kWh");
  EXPECT_EQ(ReadBytes(PrimaryFile(kPriceFile)), "0.28");
  EXPECT_EQ(ReadBytes(FallbackFile(kPriceFile)), "0.28");

  // Reopened: a fresh current cost, the other provider as it was.
  platform::PushModalDriver([&](QDialog&) {
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_PRICE), "0.28");
    // On reopening, the current cost is cleared while the other provider's fields keep their
    // values.
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_COST), "");
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_OTHER_PRICE), "0.25");
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_OTHER_COST), "Gesamt: 1875.00 €");
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_DIFFERENCE),
              "Der andere Anbieter ist um 225.00 € billiger");
    // The dearer case, with the kWh typed over.
    TypeOver(dlg.GetDlgItem(IDC_COMPARISON_KWH), "1000");
    TypeOver(dlg.GetDlgItem(IDC_COMPARISON_OTHER_PRICE), "0,30");
    Click(dlg.GetDlgItem(IDC_TOOL_CALCULATE));
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_DIFFERENCE), "Der andere Anbieter ist um 20.00 € teurer");
    QTest::keyClick(dlg.GetDlgItem(IDC_COMPARISON_KWH), Qt::Key_Escape);
  });
  EXPECT_TRUE(Command(ID_PROVIDER_COMPARISON));
  EXPECT_TRUE(boxes.requests().empty());
  EXPECT_EQ(ReadBytes(PrimaryFile(kPriceFile)), "0.28");
}

TEST_F(CalculatorCommandsTest, ComparisonWithoutAStoredPriceTakesNoKwhAndAsksForThePrice) {
  StartWith({WriteKwh("jahr.kwh", SampleYear({{0, 100, 30}}))});
  CKostenVergleichDlg& dlg = View().m_dlgKostenVergleich;
  platform::PushModalDriver([&](QDialog&) {
    // Without a stored price the kWh field stays empty, although the total label is filled from
    // the year.
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_KWH), "") << "taken only with a stored price";
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_TOTAL_LABEL), "Gesamt: 100.00 kWh");
    EXPECT_TRUE(platform::testing::FireTimer(dlg, 1));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].caption, "Kosten pro kWH...");
    EXPECT_NE(boxes.requests()[0].text.find("grüne Eingabefeld"), std::string::npos);
    // With no other price typed, Berechnen only raises a second message box and computes no cost.
    Click(dlg.GetDlgItem(IDC_TOOL_CALCULATE));
    EXPECT_EQ(boxes.requests().size(), 2u) << "no other price";
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_COST), "");
    dlg.window()->close();
  });
  EXPECT_TRUE(Command(ID_PROVIDER_COMPARISON));
  EXPECT_EQ(ReadBytes(PrimaryFile(kPriceFile)), "") << "a cancel writes nothing";

  // A price stored as "0.3" is written back unchanged on confirming, and now reaches the fallback
  // folder too.
  StorePrice("0.3");
  platform::PushModalDriver([&](QDialog&) {
    EXPECT_EQ(Shown(dlg, IDC_COMPARISON_KWH), " 100.00 kWh");
    Click(dlg.GetDlgItem(platform::IDOK));
  });
  EXPECT_TRUE(Command(ID_PROVIDER_COMPARISON));
  EXPECT_EQ(ReadBytes(FallbackFile(kPriceFile)), "0.3");
}

}  // namespace
