// Entering a month through the real meter reading dialog: settings files,
// chart texts, totals, the range switch and the saved year.
#include <QComboBox>
#include <QDialog>
#include <fstream>

#include "platform/frame/file_dialog.h"
#include "record/data_folders.h"
#include "record/kwh_archive.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

using testsupport::Click;
using testsupport::TypeOver;

// The texts typed into the dialog, in its comma form; every test not naming price and base fee
// enters 0,28 and 10.
struct Entry {
  QString month;
  QString start;
  QString end;
  QString price = "0,28";
  QString baseFee = "10";
};

class MeterEntryTest : public AppTest {
 protected:
  // Each test starts the program without a file, so the year begins empty and the settings files
  // are unwritten.
  void SetUp() override { ASSERT_TRUE(Start()); }

  // Opens "Zähler - Daten eingeben", fills the dialog as a user would,
  // presses "Berechnen" and then "Übernehmen" (or "Abbrechen").
  void Enter(const Entry& entry, bool confirm = true) {
    CZaehlerdatenDlg& dlg = View().m_dlgZaehlerdaten;
    // The driver runs when Command below opens the modal dialog; entry and confirm are copied into
    // it, while dlg is the view's own dialog, taken by reference.
    platform::PushModalDriver([&, entry, confirm](QDialog&) {
      TypeOver(dlg.GetDlgItem(IDC_METER_MONTH), entry.month);
      TypeOver(dlg.GetDlgItem(IDC_METER_START), entry.start);
      TypeOver(dlg.GetDlgItem(IDC_METER_END), entry.end);
      TypeOver(dlg.GetDlgItem(IDC_METER_PRICE), entry.price);
      TypeOver(dlg.GetDlgItem(IDC_METER_BASE_FEE), entry.baseFee);
      // "Berechnen" comes before the confirming click; OnlyThePriceChangedStoresNoMonth confirms
      // without it and no month is stored.
      Click(dlg.GetDlgItem(IDC_METER_CALCULATE));
      // 1 is the "Übernehmen" button and 2 is "Abbrechen".
      Click(dlg.GetDlgItem(confirm ? 1 : 2));
    });
    EXPECT_TRUE(Command(ID_METER_DATA_ENTRY));
  }
};

TEST_F(MeterEntryTest, AConfirmedMonthReachesSettingsChartDocumentAndFile) {
  // 500 - 345,5 = 154.5 kWh; 154.5 × 0.28 = 43.26 €, plus the base fee of 10 gives 53.26 €.
  Enter({"März", "345,5", "500"});
  EXPECT_TRUE(boxes.requests().empty());
  // The settings files hold the price and the base fee exactly as typed.
  EXPECT_EQ(ReadBytes(PrimaryFile(kPriceFile)), "0,28");
  EXPECT_EQ(ReadBytes(PrimaryFile(kBaseFeeFile)), "10");
  EXPECT_EQ(g_chartLabels.kwh[2], "154.50 kWh");
  EXPECT_EQ(g_chartLabels.euro[2], "53.26 €");
  EXPECT_EQ(g_chartLabels.totalKwh, "Gesamt: 154.50 kWh");
  EXPECT_EQ(g_chartLabels.totalEuro, "Gesamt: 53.26 €");
  // Month indexes start at 0, so 2 is März.
  EXPECT_EQ(View().m_dKwh[2], 154.5);
  EXPECT_EQ(Doc().m_strKwh[2], "154.50 kWh");
  EXPECT_EQ(Doc().m_strEuro[2], "53.26 €");
  EXPECT_EQ(Doc().m_strLastMonth, "März");
  // The last readings stay as typed, with the comma, while the last kWh and euro are stored in
  // point form.
  EXPECT_EQ(Doc().m_strLastStart, "345,5");
  EXPECT_EQ(Doc().m_strLastEnd, "500");
  EXPECT_EQ(Doc().m_strLastKwh, "154.50");
  EXPECT_EQ(Doc().m_strLastEuro, "53.26");
  EXPECT_DOUBLE_EQ(Doc().m_dPrice, 0.28);
  EXPECT_TRUE(Frame().IsModified());

  // The file dialog is answered with this path, so saving writes there without asking.
  const QString path = QString::fromStdString((home.root() / "jahr.kwh").string());
  platform::SetFileDialogResponder([&](const platform::FileDialogRequest&) { return path; });
  EXPECT_TRUE(Command(ID_FILE_SAVE));
  CPelmo1Doc saved;
  // Loading the saved bytes into a fresh document shows that the month's texts, value and total
  // reached the file.
  ASSERT_EQ(LoadDocument(saved, ReadBytes(path)), LoadResult::Ok);
  EXPECT_EQ(saved.m_strEuro[2], "53.26 €");
  EXPECT_EQ(saved.m_dKwh[2], 154.5);
  EXPECT_EQ(saved.m_strTotalKwh, "Gesamt: 154.50 kWh");

  // The next opening starts from the stored price and the last readings.
  CZaehlerdatenDlg& dlg = View().m_dlgZaehlerdaten;
  platform::PushModalDriver([&](QDialog&) {
    // The price comes back in point form although it was typed as 0,28.
    EXPECT_EQ(testsupport::TextOf(dlg.GetDlgItem(IDC_METER_PRICE)), "0.28");
    EXPECT_EQ(testsupport::TextOf(dlg.GetDlgItem(IDC_METER_BASE_FEE)), "10");
    EXPECT_EQ(testsupport::TextOf(dlg.GetDlgItem(IDC_METER_START)), "345,5");
    Click(dlg.GetDlgItem(IDC_METER_NEW_MONTH));  // "Neuen Monat Eingeben"
    // "Neuen Monat Eingeben" moves the last end reading, 500, into the start field.
    EXPECT_EQ(testsupport::TextOf(dlg.GetDlgItem(IDC_METER_START)), "500");
    Click(dlg.GetDlgItem(2));
  });
  EXPECT_TRUE(Command(ID_METER_DATA_ENTRY));
}

TEST_F(MeterEntryTest, TotalsAreSumsOfTheTwoDecimalMonthTexts) {
  // Januar 100.25 kWh × 0.2 = 20.05 €; Februar 300.75 - 100.25 = 200.50 kWh, 40.10 €; totals
  // 300.75 kWh and 60.15 €.
  Enter({"Januar", "0", "100,25", "0,2", "0"});
  Enter({"Februar", "100,25", "300,75", "0,2", "0"});
  EXPECT_EQ(g_chartLabels.kwh[1], "200.50 kWh");
  EXPECT_EQ(g_chartLabels.totalKwh, "Gesamt: 300.75 kWh");
  EXPECT_EQ(Doc().m_strTotalKwh, "Gesamt: 300.75 kWh");
  EXPECT_EQ(g_chartLabels.euro[0], "20.05 €");
  EXPECT_EQ(g_chartLabels.totalEuro, "Gesamt: 60.15 €");

  // Entering a month again replaces it; the totals count the new text only.
  Enter({"Januar", "0", "50", "0,2", "0"});
  // Januar now counts 50 kWh instead of 100.25: 50 + 200.50 = 250.50.
  EXPECT_EQ(g_chartLabels.totalKwh, "Gesamt: 250.50 kWh");
}

TEST_F(MeterEntryTest, TheRangeSwitchesAbove800AndWarnsAbove1600) {
  // The exact texts of the two messages, trailing blanks and line breaks included.
  const std::string extended =
      "Der Zuzuvirodorovu ist grösser, als  \nder Anzeigebereich 800 kWh           \n"
      "                                     \nDer Anzeigebereich wird auf 1600 kWh \nerweitert.";
  const std::string end =
      "Der Zuzuvirodorovu ist grösser, als  \nder Anzeigebereich 1600 kWh          \n"
      "                                     \nDas Ende des Anzeigebereichs wurde   \n"
      "erreicht.                            \nDies hat keine Auswirkungen auf die  \n"
      "angezeigten Werte (kWh, Euro)";

  // The limit is strictly above 800 kWh: 800 shows nothing and leaves m_strScale empty, 800,01
  // switches it to "OK".
  Enter({"Januar", "0", "800"});
  EXPECT_TRUE(boxes.requests().empty()) << "exactly 800 kWh stays in range";
  EXPECT_EQ(View().m_strScale, "");

  Enter({"Februar", "0", "800,01"});
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{extended});
  EXPECT_EQ(boxes.captions(), std::vector<std::string>{"Anzeigebereich kWh..."});
  EXPECT_EQ(boxes.requests()[0].icon, platform::MessageIcon::Information);
  EXPECT_EQ(View().m_strScale, "OK");
  EXPECT_EQ(Doc().m_strScale, "OK");

  boxes.clear();
  // With m_strScale already "OK", 900 kWh stays inside the larger range and brings no message.
  Enter({"März", "0", "900"});
  EXPECT_TRUE(boxes.requests().empty()) << "the switch is announced once";

  boxes.clear();
  Enter({"April", "0", "1700"});
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{end});
  // Past 1600 kWh the label still shows the full value; the end message notes that the texts are
  // unaffected.
  EXPECT_EQ(g_chartLabels.kwh[3], "1700.00 kWh");
}

TEST_F(MeterEntryTest, AFirstMonthAbove1600ShowsBothMessages) {
  // With the range still small, one month above 1600 kWh passes both limits: the 800 message comes
  // first, then the 1600 one.
  Enter({"Mai", "0", "1700"});
  ASSERT_EQ(boxes.requests().size(), 2u);
  EXPECT_NE(boxes.texts()[0].find("800 kWh"), std::string::npos);
  EXPECT_NE(boxes.texts()[1].find("1600 kWh"), std::string::npos);
  EXPECT_EQ(View().m_strScale, "OK");
}

TEST_F(MeterEntryTest, CancelWritesNothing) {
  // Cancelled after "Berechnen": the settings files stay empty, the month label and last readings
  // are unset and the document is unmodified.
  Enter({"März", "345,5", "500"}, /*confirm=*/false);
  EXPECT_EQ(ReadBytes(PrimaryFile(kPriceFile)), "");
  EXPECT_EQ(ReadBytes(PrimaryFile(kBaseFeeFile)), "");
  EXPECT_EQ(g_chartLabels.kwh[2], "");
  EXPECT_EQ(Doc().m_strLastStart, "");
  EXPECT_FALSE(Frame().IsModified());
}

TEST_F(MeterEntryTest, OnlyThePriceChangedStoresNoMonth) {
  CZaehlerdatenDlg& dlg = View().m_dlgZaehlerdaten;
  // Only the price is typed, and the dialog is confirmed without "Berechnen".
  platform::PushModalDriver([&](QDialog&) {
    TypeOver(dlg.GetDlgItem(IDC_METER_PRICE), "0,31");
    Click(dlg.GetDlgItem(1));
  });
  EXPECT_TRUE(Command(ID_METER_DATA_ENTRY));
  EXPECT_EQ(ReadBytes(PrimaryFile(kPriceFile)), "0,31");
  // The price is written to the primary folder only.
  EXPECT_EQ(ReadBytes(FallbackFile(kPriceFile)), "") << "the fallback folder does not exist";
  // The month stays at its placeholder and the totals read zero, yet the document counts as
  // modified.
  EXPECT_EQ(Doc().m_strLastMonth, "Monat wählen");
  EXPECT_EQ(Doc().m_strLastKwh, "0.00");
  EXPECT_EQ(g_chartLabels.totalKwh, "Gesamt: 0.00 kWh");
  EXPECT_TRUE(Frame().IsModified());
  for (const std::string& text : g_chartLabels.kwh) EXPECT_EQ(text, "");
}

TEST_F(MeterEntryTest, ThePriceFromTheFileIsWrittenBackInItsPointForm) {
  // The stored price in comma form is read when the dialog opens and written back as 0.28 on
  // confirming.
  std::ofstream(PrimaryFile(kPriceFile), std::ios::binary) << "0,28";
  CZaehlerdatenDlg& dlg = View().m_dlgZaehlerdaten;
  platform::PushModalDriver([&](QDialog&) {
    TypeOver(dlg.GetDlgItem(IDC_METER_MONTH), "Juni");
    TypeOver(dlg.GetDlgItem(IDC_METER_START), "10");
    TypeOver(dlg.GetDlgItem(IDC_METER_END), "20");
    Click(dlg.GetDlgItem(IDC_METER_CALCULATE));
    Click(dlg.GetDlgItem(1));
  });
  EXPECT_TRUE(Command(ID_METER_DATA_ENTRY));
  EXPECT_EQ(ReadBytes(PrimaryFile(kPriceFile)), "0.28");
  // Index 5 is Juni; 2.80 € is 10 kWh × 0.28 with no base fee added.
  EXPECT_EQ(g_chartLabels.euro[5], "2.80 €");
  EXPECT_EQ(View().m_dPrice, 0.28);
}

}  // namespace
