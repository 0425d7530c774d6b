// The demo year: shown in the chart only, refused while the year has data,
// never part of the document.
#include <QDialog>

#include "platform/dialogs/message_box.h"
#include "platform/frame/file_dialog.h"
#include "record/kwh_archive.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

// The refusal is three lines, each padded with trailing spaces before its newline; the tests
// compare it byte for byte, so the padding is part of the expected text.
const std::string kRefusal = "Sie Arbeiten gerade an einem geöffneten" + std::string(7, ' ') +
                             "\n" + "Wattimo-Dokument (.kwh)." + std::string(18, ' ') + "\n" +
                             "Keine Demo-Anzeige möglich." + std::string(19, ' ') + "\n";

// Adds nothing to AppTest; each test calls Start itself, some with a year file, so the chart
// starts either empty or filled.
class DemoDisplayTest : public AppTest {};

TEST_F(DemoDisplayTest, ShowsTheDemoYearOnAnEmptyChart) {
  ASSERT_TRUE(Start());
  // Start with no file leaves the chart empty, which is the one state in which the demo is
  // accepted.
  EXPECT_TRUE(Command(ID_DEMO_DISPLAY));
  // The demo labels carry no decimals, unlike the two-decimal labels of a loaded year, and each
  // euro value is the kWh times 0.16, e.g. 50 gives 8 and 800 gives 128.
  const char* kwh[12] = {"50 kWh",  "100 kWh", "150 kWh", "200 kWh", "250 kWh", "300 kWh",
                         "350 kWh", "400 kWh", "500 kWh", "600 kWh", "700 kWh", "800 kWh"};
  const char* euro[12] = {"8 €",  "16 €", "24 €", "32 €", "40 €",  "48 €",
                          "56 €", "64 €", "80 €", "96 €", "112 €", "128 €"};
  const double values[12] = {50, 100, 150, 200, 250, 300, 350, 400, 500, 600, 700, 800};
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(g_chartLabels.kwh[m], kwh[m]);
    EXPECT_EQ(g_chartLabels.euro[m], euro[m]);
    EXPECT_EQ(View().m_dKwh[m], values[m]);
  }
  // The totals follow the same rule: the twelve values add up to 4400 kWh, and 4400 times 0.16 is
  // 704.
  EXPECT_EQ(g_chartLabels.totalKwh, "Gesamt: 4400 kWh");
  EXPECT_EQ(g_chartLabels.totalEuro, "Gesamt: 704 €");
  EXPECT_EQ(View().m_strMarker, "Demo");
  // The demo is shown without marking the frame as modified, since nothing in the document
  // changed.
  EXPECT_FALSE(Frame().IsModified());
  EXPECT_EQ(Doc().m_strKwh[0], "") << "the demo never reaches the document";
  EXPECT_TRUE(boxes.requests().empty());
}

// The second demo is refused even though the chart shows only demo data, and that refusal sets
// g_strDemoLocked to "Ja" for the rest of the run.
TEST_F(DemoDisplayTest, ASecondDemoIsRefusedAndLocksTheDemoForTheRun) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Command(ID_DEMO_DISPLAY));
  EXPECT_TRUE(Command(ID_DEMO_DISPLAY));
  ASSERT_EQ(boxes.requests().size(), 1u);
  EXPECT_EQ(boxes.requests()[0].text, kRefusal);
  EXPECT_EQ(boxes.requests()[0].caption, "Demo-Anzeige...");
  EXPECT_EQ(boxes.requests()[0].icon, platform::MessageIcon::Information);
  EXPECT_EQ(boxes.requests()[0].buttons, platform::MessageButtons::Ok);
  EXPECT_EQ(g_strDemoLocked, "Ja");

  // File New clears the marker and the chart but not the lock; the boxes are cleared so that the
  // third request is judged on its own.
  EXPECT_TRUE(Command(ID_FILE_NEW));
  EXPECT_EQ(View().m_strMarker, "") << "File New ends the demo";
  EXPECT_EQ(g_chartLabels.kwh[0], "");
  boxes.clear();
  EXPECT_TRUE(Command(ID_DEMO_DISPLAY));
  EXPECT_TRUE(boxes.requests().empty()) << "locked: no message, no demo";
  EXPECT_EQ(g_chartLabels.kwh[0], "");
}

TEST_F(DemoDisplayTest, AYearWithDataRefusesTheDemo) {
  // January holds 120 kWh and 40 €, so the year has data: the refusal comes and the chart keeps
  // the year's own two-decimal label.
  ASSERT_TRUE(Start({WriteKwh("jahr.kwh", SampleYear({{0, 120, 40}}))}));
  EXPECT_TRUE(Command(ID_DEMO_DISPLAY));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{kRefusal});
  EXPECT_EQ(g_chartLabels.kwh[0], "120.00 kWh");
  EXPECT_EQ(View().m_strMarker, "");
}

// The file dialog answers with a path in the test home; the saved bytes must equal those of a
// fresh default document, so no demo value is stored.
TEST_F(DemoDisplayTest, SavingDuringTheDemoStoresTheDocumentsOwnYear) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Command(ID_DEMO_DISPLAY));
  const QString path = QString::fromStdString((home.root() / "leer.kwh").string());
  platform::SetFileDialogResponder([&](const platform::FileDialogRequest&) { return path; });
  EXPECT_TRUE(Command(ID_FILE_SAVE));
  CPelmo1Doc fresh;
  EXPECT_EQ(ReadBytes(path), StoreDocument(fresh));
}

// March is month index 2: readings 0 to 100 give 100 kWh, and at 0,3 a unit that is 30 €; every
// other month must stay empty.
TEST_F(DemoDisplayTest, AnEntryDuringTheDemoLeavesTheDocumentFreeOfDemoTexts) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Command(ID_DEMO_DISPLAY));
  CZaehlerdatenDlg& dlg = View().m_dlgZaehlerdaten;
  platform::PushModalDriver([&](QDialog&) {
    testsupport::TypeOver(dlg.GetDlgItem(IDC_METER_MONTH), "März");
    testsupport::TypeOver(dlg.GetDlgItem(IDC_METER_START), "0");
    testsupport::TypeOver(dlg.GetDlgItem(IDC_METER_END), "100");
    testsupport::TypeOver(dlg.GetDlgItem(IDC_METER_PRICE), "0,3");
    testsupport::Click(dlg.GetDlgItem(IDC_METER_CALCULATE));
    testsupport::Click(dlg.GetDlgItem(1));
  });
  EXPECT_TRUE(Command(ID_METER_DATA_ENTRY));
  EXPECT_TRUE(boxes.requests().empty()) << "no existing-data warning for demo months";
  EXPECT_EQ(View().m_strMarker, "");
  EXPECT_EQ(g_chartLabels.kwh[0], "");
  EXPECT_EQ(Doc().m_strTotalKwh, "Gesamt: 100.00 kWh");
  EXPECT_EQ(Doc().m_strTotalEuro, "Gesamt: 30.00 €");
  for (int m = 0; m < 12; ++m) {
    if (m != 2) {
      EXPECT_EQ(Doc().m_strKwh[m], "") << m;
    }
  }
}

// The year file is an empty default document; the deletion question is answered Yes, and the
// totals fall back to 0.00.
TEST_F(DemoDisplayTest, ADeletionDuringTheDemoWorksOnTheDocumentsYear) {
  ASSERT_TRUE(Start({WriteKwh("leer.kwh", CPelmo1Doc{})}));
  EXPECT_TRUE(Command(ID_DEMO_DISPLAY));
  boxes.QueueAnswer(platform::IDYES);
  EXPECT_TRUE(Command(ID_DELETE_MAY));
  EXPECT_EQ(View().m_strMarker, "");
  EXPECT_EQ(Doc().m_strTotalKwh, "Gesamt: 0.00 kWh");
  EXPECT_EQ(g_chartLabels.kwh[0], "");
}

}  // namespace
