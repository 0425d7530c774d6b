// The bill by days with a Lastgang beside the Zählerbuch, through the real
// dialog: the Lastgang's days count as measured days, read anew for each
// bill, and a Lastgang that cannot be read stops the bill.
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <filesystem>
#include <string>

#include "billing/dialog/abrechnung_tage_dlg.h"
#include "record/data_folders.h"
#include "record/safe_file.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"
#include "tests/support/qt_dialog_user.h"
#include "tests/support/qt_temp_home.h"

namespace {

namespace fs = std::filesystem;
using User = testsupport::DialogUser;

const std::string kTariffs =
    "\xEF\xBB\xBFGültig ab;Arbeitspreis;Arbeitspreis NT;Grundpreis pro Monat;Grundpreis pro "
    "Jahr;Einspeisevergütung;Gutschrift pro Jahr\r\n01.01.2025;0,30;;11,00;;;\r\n";

Reading At(int day, int month, int year, double kwh) {
  return {DayOf(year, month, day), "",
          Register::Bezug,         static_cast<MilliKwh>(std::llround(kwh * 1000)),
          ReadingKind::Ordinary,   ""};
}

std::string TwoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// Lastgang.csv with one row of a day's length for each day of September
// and October 2025, 4 kWh each. 26.10. has 25 hours (1500 minutes) and
// begins in summer time; the days after it begin in winter time.
std::string SeptemberAndOctober() {
  std::string text =
      "\xEF\xBB\xBF"
      "Beginn;Zeit;Minuten;Zählwerk;kWh;Qualität;Quelle\r\n";
  for (int month = 9; month <= 10; ++month) {
    for (int day = 1; day <= (month == 9 ? 30 : 31); ++day) {
      const bool summer = month == 9 || day <= 26;
      text += TwoDigits(day) + "." + TwoDigits(month) + ".2025 00:00;" +
              (summer ? "MESZ;" : "MEZ;") + (month == 10 && day == 26 ? "1500" : "1440") +
              ";Bezug;4,000;gemessen;portal.csv\r\n";
    }
  }
  return text;
}

class BillWithLastgangTest : public testsupport::DialogTest<CAbrechnungTageDlg> {
 protected:
  BillWithLastgangTest() {
    resources::InstallDialogTemplates();
    SetDataFolderPaths(DataFolderPathsFromEnvironment());
    const fs::path folder = GetDataFolderPaths().primary;
    fs::create_directories(folder);
    // 31.03.2025 = 5000 and 31.08.2025 = 5910: 910 kWh over the 153 days
    // from April to August.
    m_dialog.m_readings = {At(31, 3, 2025, 5000), At(31, 8, 2025, 5910)};
    m_dialog.m_pathTariffs = folder / "Tarife.csv";
    m_dialog.m_pathLastgang = folder / "Lastgang.csv";
    EXPECT_TRUE(ReplaceFileContents(m_dialog.m_pathTariffs, kTariffs));
    m_dialog.m_today = DayOf(2025, 12, 15);
  }

  testsupport::QtTempHome m_home;
};

TEST_F(BillWithLastgangTest, ThePeriodHalfInTheLastgangCountsItsDaysAsMeasured) {
  Run([&](User& user) {
    user.Type(IDC_BILL_DAYS_FROM, "01.04.2025");
    user.Type(IDC_BILL_DAYS_TO, "30.11.2025");
    user.Type(IDC_BILL_DAYS_ADVANCE, "80");
    user.Press(IDC_BILL_DAYS_CALCULATE);
    // The period has 30 + 31 + 30 + 31 + 31 + 30 + 31 + 30 = 244 days; the
    // readings measure 153 of them: 153 / 244 = 62.7 %.
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_KWH), "Verbrauch gemessen: 910.00 kWh");
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_MEASURED), "Gemessene Tage: 63 %");

    ASSERT_TRUE(ReplaceFileContents(m_dialog.m_pathLastgang, SeptemberAndOctober()));
    user.Press(IDC_BILL_DAYS_CALCULATE);
    // September and October from the Lastgang: 61 days × 4 kWh = 244 kWh,
    // 910 + 244 = 1154 kWh on 153 + 61 = 214 days: 214 / 244 = 87.7 %.
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_KWH), "Verbrauch gemessen: 1154.00 kWh");
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_MEASURED), "Gemessene Tage: 88 %");
    QTest::keyClick(user.Item(IDC_BILL_DAYS_FROM), Qt::Key_Escape);
  });
  EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(BillWithLastgangTest, ALastgangThatCannotBeReadStopsTheBill) {
  fs::create_directories(m_dialog.m_pathLastgang);
  Run([&](User& user) {
    user.Type(IDC_BILL_DAYS_FROM, "01.04.2025");
    user.Type(IDC_BILL_DAYS_TO, "30.11.2025");
    user.Type(IDC_BILL_DAYS_ADVANCE, "80");
    user.Press(IDC_BILL_DAYS_CALCULATE);
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_COST), "");
    QTest::keyClick(user.Item(IDC_BILL_DAYS_FROM), Qt::Key_Escape);
  });
  EXPECT_EQ(m_boxes.texts(),
            (std::vector<std::string>{"Der Lastgang\n" + m_dialog.m_pathLastgang.string() +
                                      "\nkann nicht gelesen werden."}));
}

}  // namespace
