// "In das Jahr übernehmen..." with the days of a Lastgang, through the real
// dialog: a month the Lastgang covers takes the Lastgang's figure and notes
// the readings' one where they differ by more than 1 %; a Lastgang beyond
// the last reading fills its days only.
#include <gtest/gtest.h>

#include <string>

#include "loadcurve/lastgang_days.h"
#include "loadcurve/lastgang_file.h"
#include "readings/dialog/jahr_uebernahme_dlg.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"
#include "tests/support/qt_dialog_user.h"
#include "tests/support/qt_temp_home.h"

namespace {

using User = testsupport::DialogUser;

Reading At(int year, int month, int day, MilliKwh value) {
  return {DayOf(year, month, day), "1ESY", Register::Bezug, value, ReadingKind::Ordinary, ""};
}

std::string TwoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// Lastgang.csv as the household keeps it: February 2026 a row of 24 hours
// a day, 11.15 kWh on 27 days and 11.35 kWh on the 28th; 1.–10.04.2026,
// in summer time, 3 kWh a day.
std::string Fixture() {
  std::string text =
      "\xEF\xBB\xBF"
      "Beginn;Zeit;Minuten;Zählwerk;kWh;Qualität;Quelle\r\n";
  for (int day = 1; day <= 28; ++day) {
    text += TwoDigits(day) + ".02.2026 00:00;MEZ;1440;Bezug;" + (day < 28 ? "11,15" : "11,35") +
            ";gemessen;portal.csv\r\n";
  }
  for (int day = 1; day <= 10; ++day)
    text += TwoDigits(day) + ".04.2026 00:00;MESZ;1440;Bezug;3;Ersatzwert;portal.csv\r\n";
  return text;
}

class TransferWithLastgangTest : public testsupport::DialogTest<CJahrUebernahmeDlg> {
 protected:
  TransferWithLastgangTest() { resources::InstallDialogTemplates(); }
  testsupport::QtTempHome m_home;
};

TEST_F(TransferWithLastgangTest, TheLastgangsMonthIsTakenAndTheReadingsNoted) {
  // February's readings: 1318.10 - 1000 = 318.10 kWh; March's 1600 -
  // 1318.10 = 281.90 kWh.
  m_dialog.m_readings = {At(2026, 1, 31, 1'000'000), At(2026, 2, 28, 1'318'100),
                         At(2026, 3, 31, 1'600'000)};
  const Lastgang lastgang = DecodeLastgang(Fixture());
  ASSERT_TRUE(lastgang.damaged.empty());
  m_dialog.m_lastgangDays = CompleteLastgangDays(lastgang.rows);
  m_dialog.m_year = 2026;
  const int ended = Run([&](User& user) {
    // February in the Lastgang: 27 × 11.15 + 11.35 = 312.40 kWh. It is
    // 5.70 kWh below the readings, more than 1 % of 318.10 (3.18).
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_KWH_JANUARY + 1), "312.40 kWh");
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_STATE_JANUARY + 1),
              "vollständig, Lastgang 312.40 kWh, Zählerstände 318.10 kWh");
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_KWH_JANUARY + 2), "281.90 kWh");
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_STATE_JANUARY + 2), "vollständig");
    // April: ten Lastgang days of 3 kWh after the last reading.
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_KWH_JANUARY + 3), "30.00 kWh");
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_STATE_JANUARY + 3),
              "teilweise 10/30 Tage, der 11.04.2026 ist nicht gemessen");
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_STATE_JANUARY), "leer");
    // 312.40 + 281.90 + 30.00 = 624.30 kWh.
    EXPECT_EQ(user.Shown(IDC_ZB_TRANSFER_SUM), "Summe aus den Zählerständen 2026: 624.30 kWh");
    user.Press(platform::IDOK);
  });
  ASSERT_EQ(ended, platform::IDOK);
  EXPECT_TRUE(m_dialog.m_bTicked[1]);
  EXPECT_TRUE(m_dialog.m_bTicked[2]);
  EXPECT_FALSE(m_dialog.m_bTicked[3]) << "a partial month is not taken";
  EXPECT_DOUBLE_EQ(m_dialog.m_months[1].kwh, 312.40);
  EXPECT_DOUBLE_EQ(m_dialog.m_months[2].kwh, 281.90);
}

}  // namespace
