// "In das Jahr übernehmen..." as a screen reader reads it: every text beside
// a tick by its accessible name, the tick by its description; and the months
// that cannot be taken, greyed with the reason shown.
#include "readings/dialog/jahr_uebernahme_dlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <string>

#include "resources/dialog_templates.h"
#include "resources/resource.h"
#include "tests/support/qt_dialog_user.h"
#include "tests/support/qt_temp_home.h"

namespace {

using User = testsupport::DialogUser;

class TransferReaderTest : public testsupport::DialogTest<CJahrUebernahmeDlg> {
 protected:
  TransferReaderTest() { resources::InstallDialogTemplates(); }

  // What the screen reader gets from the control's accessible interface.
  static std::string Read(User& user, int id, QAccessible::Text what) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(user.Item(id));
    EXPECT_NE(accessible, nullptr) << id;
    return accessible != nullptr ? accessible->text(what).toStdString() : std::string();
  }
  static QCheckBox* Tick(User& user, int m) {
    return qobject_cast<QCheckBox*>(user.Item(IDC_ZB_TICK_JANUARY + m));
  }

  testsupport::QtTempHome m_home;
};

Reading At(int year, int month, int day, MilliKwh value, Register reg = Register::Bezug) {
  return {DayOf(year, month, day), "1ESY", reg, value, ReadingKind::Ordinary, ""};
}

TEST_F(TransferReaderTest, EveryFigureIsReadAndTheTickIsDescribedByThem) {
  // A reading counts at the end of its day: January's first day is not
  // measured, 1281.64 − 1000 = 281.64 kWh over the other 30. February:
  // 1500 − 1281.64 = 218.36 kWh.
  m_dialog.m_readings = {At(2026, 1, 1, 1'000'000), At(2026, 1, 31, 1'281'640),
                         At(2026, 2, 28, 1'500'000)};
  m_dialog.m_year = 2026;
  m_dialog.m_heldKwhTexts[0] = "280.33 kWh";
  Run([&](User& user) {
    const std::string january = "teilweise 30/31 Tage, der 01.01.2026 ist nicht gemessen";
    const struct {
      int id;
      const char* name;
    } figures[] = {
        {IDC_ZB_MONTH_KWH_JANUARY, "Januar, aus den Zählerständen: 281.64 kWh"},
        {IDC_ZB_MONTH_STATE_JANUARY,
         "Januar, Zustand: teilweise 30/31 Tage, der 01.01.2026 "
         "ist nicht gemessen"},
        {IDC_ZB_MONTH_HELD_JANUARY, "Januar, im Jahr jetzt: 280.33 kWh"},
        {IDC_ZB_MONTH_KWH_JANUARY + 1, "Februar, aus den Zählerständen: 218.36 kWh"},
        {IDC_ZB_MONTH_STATE_JANUARY + 1, "Februar, Zustand: vollständig"},
        {IDC_ZB_MONTH_HELD_JANUARY + 1, "Februar, im Jahr jetzt"},  // nothing held
        {IDC_ZB_MONTH_KWH_JANUARY + 2, "März, aus den Zählerständen"},
        {IDC_ZB_MONTH_STATE_JANUARY + 2, "März, Zustand: leer"},
    };
    for (const auto& f : figures) EXPECT_EQ(Read(user, f.id, QAccessible::Name), f.name) << f.id;
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_STATE_JANUARY), january) << "the reason is seen too";

    EXPECT_EQ(Read(user, IDC_ZB_TICK_JANUARY, QAccessible::Name), "Januar");
    EXPECT_EQ(
        Read(user, IDC_ZB_TICK_JANUARY, QAccessible::Description),
        "aus den Zählerständen: 281.64 kWh; Zustand: " + january + "; im Jahr jetzt: 280.33 kWh");
    EXPECT_EQ(Read(user, IDC_ZB_TICK_JANUARY + 1, QAccessible::Description),
              "aus den Zählerständen: 218.36 kWh; Zustand: vollständig");

    // The partial January is neither ticked nor can it be; February is.
    EXPECT_FALSE(Tick(user, 0)->isChecked());
    EXPECT_FALSE(Tick(user, 0)->isEnabled());
    EXPECT_TRUE(Tick(user, 1)->isChecked());
    EXPECT_TRUE(Tick(user, 1)->isEnabled());

    // Another spread, other figures: the names follow what is shown.
    testsupport::ChooseFromList(qobject_cast<QComboBox*>(user.Item(IDC_ZB_SPREAD)), 1);
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_KWH_JANUARY + 1), "218.36 kWh");
    EXPECT_EQ(Read(user, IDC_ZB_MONTH_KWH_JANUARY + 1, QAccessible::Name),
              "Februar, aus den Zählerständen: 218.36 kWh");
    user.Type(IDC_ZB_YEAR, "2027");
    user.Press(IDC_ZB_SHOW_YEAR);
    EXPECT_EQ(Read(user, IDC_ZB_MONTH_KWH_JANUARY, QAccessible::Name),
              "Januar, aus den Zählerständen");
    EXPECT_EQ(Read(user, IDC_ZB_TICK_JANUARY, QAccessible::Description),
              "Zustand: leer; im Jahr jetzt: 280.33 kWh");
    user.Press(platform::IDCANCEL);
  });
  EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(TransferReaderTest, AMonthBelowZeroIsGreyedWithItsReason) {
  // A netting meter: June 500 → 480 is −20 kWh, July 480 → 530 is 50 kWh.
  m_dialog.m_readings = {At(2026, 5, 31, 500'000, Register::Saldo),
                         At(2026, 6, 30, 480'000, Register::Saldo),
                         At(2026, 7, 31, 530'000, Register::Saldo)};
  m_dialog.m_year = 2026;
  Run([&](User& user) {
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_KWH_JANUARY + 5), "-20.00 kWh");
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_STATE_JANUARY + 5),
              "vollständig, der Bezug liegt unter null");
    EXPECT_FALSE(Tick(user, 5)->isEnabled());
    EXPECT_FALSE(Tick(user, 5)->isChecked());
    EXPECT_EQ(
        Read(user, IDC_ZB_TICK_JANUARY + 5, QAccessible::Description),
        "aus den Zählerständen: -20.00 kWh; Zustand: vollständig, der Bezug liegt unter null");
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_STATE_JANUARY + 6), "vollständig");
    EXPECT_TRUE(Tick(user, 6)->isEnabled());
    user.Press(platform::IDCANCEL);
  });
}

}  // namespace
