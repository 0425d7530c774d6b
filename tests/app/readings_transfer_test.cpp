// "Zählerstände..." and "In das Jahr übernehmen..." in the whole program:
// the Zählerbuch is read only when the command runs, and the months taken
// over from readings at month ends are exactly what typing the same readings
// into the meter reading dialog gives; only the ticked months change.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QTest>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "readings/dialog/jahr_uebernahme_dlg.h"
#include "readings/dialog/zaehlerbuch_dlg.h"
#include "record/data_folders.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

using testsupport::Click;
using testsupport::TextOf;
using testsupport::TypeOver;

const std::string kHeader =
    "\xEF\xBB\xBF"
    "Datum;Zähler;Zählwerk;Stand;Art;Notiz\r\n";

// What the year holds, field by field.
struct YearState {
  std::array<std::string, 12> kwhTexts;
  std::array<std::string, 12> euroTexts;
  std::array<double, 12> docKwh{};
  std::array<double, 12> viewKwh{};
  std::array<std::string, 12> labelKwh;
  std::array<std::string, 12> labelEuro;
  std::string totalKwh, totalEuro, labelTotalKwh, labelTotalEuro;
  std::string lastMonth, lastStart, lastEnd, lastKwh, lastEuro;
};

// Field by field, so that a difference names its field.
void ExpectSameYear(const YearState& a, const YearState& b) {
  EXPECT_EQ(a.kwhTexts, b.kwhTexts);
  EXPECT_EQ(a.euroTexts, b.euroTexts);
  EXPECT_EQ(a.docKwh, b.docKwh);
  EXPECT_EQ(a.viewKwh, b.viewKwh);
  EXPECT_EQ(a.labelKwh, b.labelKwh);
  EXPECT_EQ(a.labelEuro, b.labelEuro);
  EXPECT_EQ(a.totalKwh, b.totalKwh);
  EXPECT_EQ(a.totalEuro, b.totalEuro);
  EXPECT_EQ(a.labelTotalKwh, b.labelTotalKwh);
  EXPECT_EQ(a.labelTotalEuro, b.labelTotalEuro);
}

class ReadingsTransferTest : public AppTest {
 protected:
  YearState State() {
    const CPelmo1Doc& d = Doc();
    return {d.m_strKwh,
            d.m_strEuro,
            d.m_dKwh,
            View().m_dKwh,
            g_chartLabels.kwh,
            g_chartLabels.euro,
            d.m_strTotalKwh,
            d.m_strTotalEuro,
            g_chartLabels.totalKwh,
            g_chartLabels.totalEuro,
            d.m_strLastMonth,
            d.m_strLastStart,
            d.m_strLastEnd,
            d.m_strLastKwh,
            d.m_strLastEuro};
  }
  void WriteSettings() {
    std::filesystem::create_directories(PrimaryFile("").parent_path());
    std::ofstream(PrimaryFile(kPriceFile), std::ios::binary) << "0,30";
    std::ofstream(PrimaryFile(kBaseFeeFile), std::ios::binary) << "10";
  }
  void WriteReadings(const std::string& rows) {
    std::ofstream(PrimaryFile("Zaehlerbuch.csv"), std::ios::binary) << kHeader + rows;
  }
  // Tarife.csv with its heading line and these rows.
  void WriteTariffs(const std::string& rows) {
    std::ofstream(PrimaryFile("Tarife.csv"), std::ios::binary)
        << "\xEF\xBB\xBF"
           "Gültig ab;Arbeitspreis;Arbeitspreis NT;Grundpreis pro Monat;Grundpreis pro Jahr;"
           "Einspeisevergütung;Gutschrift pro Jahr\r\n" +
               rows;
  }
  // Opens "Zählerstände...", presses "In das Jahr übernehmen..." and lets
  // `transfer` act in that dialog; closes the readings afterwards.
  void Transfer(const std::function<void(CJahrUebernahmeDlg&)>& transfer) {
    platform::PushModalDriver([&](QDialog&) {
      CZaehlerbuchDlg& readings = *View().ReadingsDialog();
      platform::PushModalDriver([&](QDialog&) { transfer(*View().TransferDialog()); });
      Click(readings.GetDlgItem(IDC_ZB_TRANSFER));
      Click(readings.GetDlgItem(platform::IDCANCEL));
    });
    EXPECT_TRUE(Command(ID_READINGS));
  }
  static QCheckBox* Tick(CJahrUebernahmeDlg& dlg, int m) {
    return qobject_cast<QCheckBox*>(dlg.GetDlgItem(IDC_ZB_TICK_JANUARY + m));
  }
  // Space on the tick, as a keyboard user ticks it.
  static void Toggle(CJahrUebernahmeDlg& dlg, int m) {
    Tick(dlg, m)->setFocus();
    QTest::keyClick(Tick(dlg, m), Qt::Key_Space);
  }
  static std::string Shown(CJahrUebernahmeDlg& dlg, int first, int m) {
    return TextOf(dlg.GetDlgItem(first + m)).toStdString();
  }
  void EnterMonth(const char* month, const char* start, const char* end) {
    CZaehlerdatenDlg& dlg = View().m_dlgZaehlerdaten;
    platform::PushModalDriver([&](QDialog&) {
      TypeOver(dlg.GetDlgItem(IDC_METER_MONTH), month);
      TypeOver(dlg.GetDlgItem(IDC_METER_START), start);
      TypeOver(dlg.GetDlgItem(IDC_METER_END), end);
      Click(dlg.GetDlgItem(IDC_METER_CALCULATE));
      Click(dlg.GetDlgItem(platform::IDOK));
    });
    EXPECT_TRUE(Command(ID_METER_DATA_ENTRY));
  }
};

TEST_F(ReadingsTransferTest, MonthsFromReadingsAreTheMonthsTypedIntoTheMeterDialog) {
  ASSERT_TRUE(Start());
  WriteSettings();
  // The months as the meter reading dialog gives them, January and March.
  EnterMonth("Januar", "10000", "10250,5");
  EnterMonth("März", "10500", "10750,25");
  const YearState typed = State();
  EXPECT_EQ(typed.kwhTexts[0], "250.50 kWh");
  EXPECT_EQ(typed.euroTexts[0], "85.15 €");

  // A new year, and the same readings dated at the months' ends.
  boxes.QueueAnswer(platform::IDNO);
  EXPECT_TRUE(Command(ID_FILE_NEW));
  const YearState fresh = State();
  WriteReadings(
      "31.12.2025;1ESY;Bezug;10000;;\r\n31.01.2026;1ESY;Bezug;10250,5;;\r\n"
      "28.02.2026;1ESY;Bezug;10500;;\r\n31.03.2026;1ESY;Bezug;10750,25;;\r\n"
      "15.04.2026;1ESY;Bezug;10900;;\r\n");
  boxes.clear();
  Transfer([&](CJahrUebernahmeDlg& dlg) {
    // A new year's file has no name to tell its year: it is asked.
    EXPECT_EQ(TextOf(dlg.GetDlgItem(IDC_ZB_YEAR)), "");
    TypeOver(dlg.GetDlgItem(IDC_ZB_YEAR), "2026");
    Click(dlg.GetDlgItem(IDC_ZB_SHOW_YEAR));
    EXPECT_EQ(Shown(dlg, IDC_ZB_MONTH_KWH_JANUARY, 0), "250.50 kWh");
    EXPECT_EQ(Shown(dlg, IDC_ZB_MONTH_STATE_JANUARY, 0), "vollständig");
    EXPECT_EQ(Shown(dlg, IDC_ZB_MONTH_KWH_JANUARY, 3), "149.75 kWh");
    EXPECT_EQ(Shown(dlg, IDC_ZB_MONTH_STATE_JANUARY, 3),
              "teilweise 15/30 Tage, der 16.04.2026 ist nicht gemessen");
    EXPECT_EQ(Shown(dlg, IDC_ZB_MONTH_STATE_JANUARY, 4), "leer");
    EXPECT_EQ(TextOf(dlg.GetDlgItem(IDC_ZB_TRANSFER_SUM)),
              "Summe aus den Zählerständen 2026: 900.00 kWh");
    // The complete months are ticked; the partial April would enter the
    // year as a whole month with the whole base fee, and is not offered,
    // nor are the empty months.
    const bool ticked[12] = {true, true, true};
    for (int m = 0; m < 12; ++m) {
      EXPECT_EQ(Tick(dlg, m)->isChecked(), ticked[m]) << m;
      EXPECT_EQ(Tick(dlg, m)->isEnabled(), m < 3) << m;
    }
    Toggle(dlg, 1);  // February stays out
    Click(dlg.GetDlgItem(platform::IDOK));
  });
  EXPECT_TRUE(boxes.requests().empty());
  const YearState transferred = State();
  ExpectSameYear(transferred, typed);
  // The meter dialog's own record of its last entry is not the transfer's.
  EXPECT_EQ(transferred.lastMonth, fresh.lastMonth);
  EXPECT_EQ(transferred.lastStart, fresh.lastStart);
  EXPECT_EQ(transferred.lastEnd, fresh.lastEnd);
  EXPECT_EQ(transferred.lastKwh, fresh.lastKwh);
  EXPECT_EQ(transferred.lastEuro, fresh.lastEuro);
  EXPECT_TRUE(Frame().IsModified());
}

TEST_F(ReadingsTransferTest, OnlyTheTickedMonthsChangeAndTheScaleSwitchesOnce) {
  const QString path =
      WriteKwh("Haushalt 2026.kwh",
               SampleYear({{0, 400, 130}, {1, 249.5, 99}, {2, 100, 40}, {3, 300, 100}}));
  ASSERT_TRUE(Start({path}));
  WriteSettings();
  WriteReadings(
      "31.12.2025;;Bezug;0;;\r\n31.01.2026;;Bezug;900;;\r\n28.02.2026;;Bezug;1149,5;;\r\n"
      "31.03.2026;;Bezug;2149,5;;\r\n");
  const YearState before = State();
  Transfer([&](CJahrUebernahmeDlg& dlg) {
    EXPECT_EQ(TextOf(dlg.GetDlgItem(IDC_ZB_YEAR)), "2026") << "the year from the file's name";
    EXPECT_EQ(Shown(dlg, IDC_ZB_MONTH_HELD_JANUARY, 1), "249.50 kWh");
    // February holds what the readings say already: not ticked.
    const bool ticked[12] = {true, false, true};
    for (int m = 0; m < 12; ++m) EXPECT_EQ(Tick(dlg, m)->isChecked(), ticked[m]) << m;
    Click(dlg.GetDlgItem(platform::IDOK));
  });
  // Two months above 800 kWh: one message of the scale's switch.
  ASSERT_EQ(boxes.captions(), std::vector<std::string>{"Anzeigebereich kWh..."});
  EXPECT_EQ(Doc().m_strScale, View().m_strScale);
  EXPECT_TRUE(View().LargeScale());
  const YearState after = State();
  for (int m = 0; m < 12; ++m) {
    SCOPED_TRACE(m);
    if (m == 0 || m == 2) continue;
    EXPECT_EQ(after.kwhTexts[m], before.kwhTexts[m]);
    EXPECT_EQ(after.euroTexts[m], before.euroTexts[m]);
    EXPECT_EQ(after.docKwh[m], before.docKwh[m]);
    EXPECT_EQ(after.labelKwh[m], before.labelKwh[m]);
  }
  EXPECT_EQ(after.kwhTexts[0], "900.00 kWh");
  EXPECT_EQ(after.euroTexts[0], "280.00 €");  // 900 × 0.30 + 10
  EXPECT_EQ(after.docKwh[0], 900);
  EXPECT_EQ(after.kwhTexts[2], "1000.00 kWh");
  EXPECT_EQ(after.euroTexts[2], "310.00 €");
  // The totals are the sums of the month texts: 900 + 249.5 + 1000 + 300.
  EXPECT_EQ(after.totalKwh, "Gesamt: 2449.50 kWh");
  EXPECT_EQ(after.totalEuro, "Gesamt: 789.00 €");  // 280 + 99 + 310 + 100
  EXPECT_EQ(after.labelTotalKwh, after.totalKwh);
  EXPECT_EQ(after.lastMonth, before.lastMonth);
  EXPECT_EQ(after.lastEuro, before.lastEuro);
}

TEST_F(ReadingsTransferTest, TariffsOnDatesPriceTheMonthsAndADayWithoutOneIsRefused) {
  const QString path = WriteKwh("Haushalt 2026.kwh", SampleYear({}));
  ASSERT_TRUE(Start({path}));
  WriteSettings();
  // From the 16.01. on: 0.40 €/kWh and 12 € a month. January's first half
  // has no tariff; February is priced by it alone.
  WriteTariffs("16.01.2026;0,4;;12;;;\r\n");
  WriteReadings("31.12.2025;;Bezug;0;;\r\n31.01.2026;;Bezug;310;;\r\n28.02.2026;;Bezug;590;;\r\n");
  Transfer([&](CJahrUebernahmeDlg& dlg) {
    EXPECT_TRUE(Tick(dlg, 0)->isChecked());
    Click(dlg.GetDlgItem(platform::IDOK));
    EXPECT_TRUE(dlg.window()->isVisible()) << "refused: nothing stored";
    Toggle(dlg, 0);
    Click(dlg.GetDlgItem(platform::IDOK));
  });
  ASSERT_EQ(boxes.texts().size(), 1u);
  EXPECT_EQ(boxes.texts()[0],
            "Für den 01.01.2026 gilt noch kein Tarif aus Tarife.csv; der erste gilt ab dem "
            "16.01.2026.");
  EXPECT_EQ(Doc().m_strKwh[0], "");
  EXPECT_EQ(Doc().m_strKwh[1], "280.00 kWh");
  EXPECT_EQ(Doc().m_strEuro[1], "124.00 €");  // 280 × 0.40 + 12
}

TEST_F(ReadingsTransferTest, TwoTariffsPriceTheNtKwhAtTheNtPrice) {
  const QString path = WriteKwh("Haushalt 2026.kwh", SampleYear({}));
  ASSERT_TRUE(Start({path}));
  WriteSettings();
  // January: HT 0.30 and NT 0.20 €/kWh, 12 € a month; from the 01.02. a
  // row without an Arbeitspreis NT, which the NT readings of February need.
  WriteTariffs("01.01.2026;0,3;0,2;12;;;\r\n01.02.2026;0,4;;12;;;\r\n");
  WriteReadings(
      "31.12.2025;2T;Bezug HT;0;;\r\n31.12.2025;2T;Bezug NT;0;;\r\n"
      "31.01.2026;2T;Bezug HT;186;;\r\n31.01.2026;2T;Bezug NT;124;;\r\n"
      "28.02.2026;2T;Bezug HT;354;;\r\n28.02.2026;2T;Bezug NT;236;;\r\n");
  Transfer([&](CJahrUebernahmeDlg& dlg) {
    EXPECT_EQ(Shown(dlg, IDC_ZB_MONTH_KWH_JANUARY, 0), "310.00 kWh");  // 186 + 124
    EXPECT_TRUE(Tick(dlg, 1)->isChecked());
    Click(dlg.GetDlgItem(platform::IDOK));
    EXPECT_TRUE(dlg.window()->isVisible()) << "refused: nothing stored";
    Toggle(dlg, 1);
    Click(dlg.GetDlgItem(platform::IDOK));
  });
  ASSERT_EQ(boxes.texts().size(), 1u);
  EXPECT_EQ(boxes.texts()[0],
            "Der Tarif ab 01.02.2026 hat keinen Arbeitspreis NT, es gibt aber Zählerstände des "
            "Niedertarifs (NT): bitte ergänzen Sie ihn unter „Tarife...“.");
  // The kWh are HT and NT together; the euro 186 × 0.30 + 124 × 0.20 + 12 =
  // 55.80 + 24.80 + 12 = 92.60, not 310 × 0.30 + 12 = 105.00.
  EXPECT_EQ(Doc().m_strKwh[0], "310.00 kWh");
  EXPECT_EQ(Doc().m_strEuro[0], "92.60 €");
  EXPECT_EQ(Doc().m_strKwh[1], "");
}

TEST_F(ReadingsTransferTest, NothingOfTheZaehlerbuchIsReadBeforeTheCommand) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(View().ReadingsDialog(), nullptr);
  EXPECT_EQ(View().TransferDialog(), nullptr);
  // A file that cannot be read: only the command finds out, and says so.
  std::filesystem::create_directories(PrimaryFile("Zaehlerbuch.csv"));
  EXPECT_TRUE(boxes.requests().empty());
  platform::PushModalDriver([&](QDialog& window) {
    EXPECT_EQ(window.windowTitle(), "Zählerstände...");
    Click(View().ReadingsDialog()->GetDlgItem(platform::IDCANCEL));
  });
  EXPECT_TRUE(Command(ID_READINGS));
  ASSERT_EQ(boxes.texts().size(), 1u);
  EXPECT_NE(boxes.texts()[0].find("kann nicht gelesen werden"), std::string::npos);
  EXPECT_FALSE(Frame().IsModified());
}

}  // namespace

namespace {

// Lastgang.csv beside the Zählerbuch: February 2026 a row of 24 hours a
// day, 10 kWh each.
void WriteFebruaryLastgang(const std::filesystem::path& path) {
  std::string text =
      "\xEF\xBB\xBF"
      "Beginn;Zeit;Minuten;Zählwerk;kWh;Qualität;Quelle\r\n";
  for (int day = 1; day <= 28; ++day) {
    text += (day < 10 ? "0" : "") + std::to_string(day) +
            ".02.2026 00:00;MEZ;1440;Bezug;10;gemessen;portal.csv\r\n";
  }
  std::ofstream(path, std::ios::binary) << text;
}

TEST_F(ReadingsTransferTest, ALastgangBesideTheZaehlerbuchGivesItsMonth) {
  const QString path = WriteKwh("Haushalt 2026.kwh", SampleYear({{0, 400, 130}}));
  ASSERT_TRUE(Start({path}));
  WriteSettings();
  WriteReadings(
      "31.12.2025;;Bezug;0;;\r\n31.01.2026;;Bezug;900;;\r\n28.02.2026;;Bezug;1149,5;;\r\n");
  WriteFebruaryLastgang(PrimaryFile("Lastgang.csv"));
  Transfer([&](CJahrUebernahmeDlg& dlg) {
    // 28 × 10 = 280 kWh against the readings' 1149.5 - 900 = 249.5 kWh:
    // 30.5 kWh apart, more than 1 % (2.495). The Lastgang's month is taken.
    EXPECT_EQ(Shown(dlg, IDC_ZB_MONTH_KWH_JANUARY, 1), "280.00 kWh");
    EXPECT_EQ(Shown(dlg, IDC_ZB_MONTH_STATE_JANUARY, 1),
              "vollständig, Lastgang 280.00 kWh, Zählerstände 249.50 kWh");
    EXPECT_EQ(Shown(dlg, IDC_ZB_MONTH_KWH_JANUARY, 0), "900.00 kWh");
    Toggle(dlg, 0);  // January stays as it is
    Click(dlg.GetDlgItem(platform::IDOK));
  });
  const YearState after = State();
  EXPECT_EQ(after.kwhTexts[0], "400.00 kWh");
  // 280 × 0.30 + 10 = 94.00 €.
  EXPECT_EQ(after.kwhTexts[1], "280.00 kWh");
  EXPECT_EQ(after.euroTexts[1], "94.00 €");
}

TEST_F(ReadingsTransferTest, ALastgangThatCannotBeReadIsToldAndNothingOpens) {
  const QString path = WriteKwh("Haushalt 2026.kwh", SampleYear({{0, 400, 130}}));
  ASSERT_TRUE(Start({path}));
  WriteSettings();
  WriteReadings("31.12.2025;;Bezug;0;;\r\n31.01.2026;;Bezug;900;;\r\n");
  std::filesystem::create_directories(PrimaryFile("Lastgang.csv"));
  const YearState before = State();
  platform::PushModalDriver([&](QDialog&) {
    CZaehlerbuchDlg& readings = *View().ReadingsDialog();
    Click(readings.GetDlgItem(IDC_ZB_TRANSFER));
    Click(readings.GetDlgItem(platform::IDCANCEL));
  });
  EXPECT_TRUE(Command(ID_READINGS));
  EXPECT_EQ(boxes.texts(),
            (std::vector<std::string>{"Der Lastgang\n" + PrimaryFile("Lastgang.csv").string() +
                                      "\nkann nicht gelesen werden."}));
  ExpectSameYear(State(), before);
}

}  // namespace
