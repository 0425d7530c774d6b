// "Abrechnung und Prognose..." in the whole program for a household with a
// Zählerbuch: the bill over a billing period opens instead of the months,
// "Tarife..." opens above it, and the year's file stays as it was.
#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <string>

#include "billing/dialog/abrechnung_dlg.h"
#include "record/data_folders.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

using testsupport::Click;
using testsupport::TextOf;
using testsupport::TypeOver;

// The control a screen reader names so.
template <class W>
W* Named(QDialog& window, const char* name) {
  // Returns the first child whose accessible name equals the text exactly. A miss records a
  // nonfatal failure and returns null, so a caller must check the result before using it.
  for (W* widget : window.findChildren<W*>()) {
    if (widget->accessibleName() == QString::fromUtf8(name)) return widget;
  }
  ADD_FAILURE() << "no control named " << name;
  return nullptr;
}

QAbstractButton* Button(QDialog& window, const char* text) {
  // Only visible buttons count, so a hidden button with the same caption is skipped.
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->text() == QString::fromUtf8(text) && button->isVisible()) return button;
  }
  ADD_FAILURE() << "no button " << text;
  return nullptr;
}

class BillByDaysTest : public AppTest {};

TEST_F(BillByDaysTest, AHouseholdWithAZaehlerbuchGetsTheBillOverAPeriod) {
  const QString year = WriteKwh("Haushalt 2025.kwh", SampleYear({{0, 400, 130}}));
  ASSERT_TRUE(Start({year}));
  // The file's bytes after the start are the baseline for the final check that the bill leaves the
  // year's file unchanged.
  const std::string kwhBefore = ReadBytes(year);
  // The Zählerbuch is written after the start, into the primary data folder, and begins with a
  // UTF-8 byte order mark. Its two Bezug readings, 5000 on 31.03. and 5910 on 31.08., give 910
  // kWh.
  std::ofstream(PrimaryFile("Zaehlerbuch.csv"), std::ios::binary)
      << "\xEF\xBB\xBF"
         "Datum;Zähler;Zählwerk;Stand;Art;Notiz\r\n31.03.2025;;Bezug;5000;;\r\n"
         "31.08.2025;;Bezug;5910;;\r\n";
  std::ofstream(PrimaryFile("Tarife.csv"), std::ios::binary)
      << "\xEF\xBB\xBFGültig ab;Arbeitspreis;Arbeitspreis NT;Grundpreis pro Monat;Grundpreis "
         "pro Jahr;Einspeisevergütung;Gutschrift pro Jahr\r\n01.01.2025;0,30;;11,00;;;\r\n";
  bool tariffsOpened = false;
  // This driver answers the bill dialog when it runs modally. The first reading, on 31.03., makes
  // the billing period start on 01.04.2025.
  platform::PushModalDriver([&](QDialog& window) {
    EXPECT_EQ(window.windowTitle(), "Abrechnung und Prognose...");
    QLineEdit* from = Named<QLineEdit>(window, "Abrechnungszeitraum von:");
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(TextOf(from), "01.04.2025");
    TypeOver(Named<QLineEdit>(window, "Monatlicher Abschlag (€):"), "80");
    Click(Button(window, "Berechnen"));
    EXPECT_EQ(TextOf(Named<QLineEdit>(window, "Kosten:")), "Kosten: 852.81 €");
    // The nested driver is installed before the click, so it is the one that answers the Tarife
    // dialog opened from inside the bill. Escape closes only that dialog.
    platform::PushModalDriver([&](QDialog& tariffs) {
      tariffsOpened = true;
      EXPECT_EQ(tariffs.windowTitle(), "Tarife...");
      QTest::keyClick(&tariffs, Qt::Key_Escape);
    });
    Click(Button(window, "Tarife..."));
    // Escape in the period field closes the bill dialog without confirming, so no setting is
    // stored.
    QTest::keyClick(from, Qt::Key_Escape);
  });
  EXPECT_TRUE(Command(ID_BILL_FORECAST));
  EXPECT_TRUE(tariffsOpened);
  // The month-based dialog is never made, which shows that the Zählerbuch path took its place.
  EXPECT_EQ(View().BillForecastDialog(), nullptr) << "the months' dialog is not made";
  EXPECT_TRUE(boxes.requests().empty());
  EXPECT_EQ(ReadBytes(year), kwhBefore);
  EXPECT_FALSE(Frame().IsModified());
}

TEST_F(BillByDaysTest, TheLastgangBesideTheZaehlerbuchCountsItsDays) {
  const QString year = WriteKwh("Haushalt 2025.kwh", SampleYear({{0, 400, 130}}));
  ASSERT_TRUE(Start({year}));
  std::ofstream(PrimaryFile("Zaehlerbuch.csv"), std::ios::binary)
      << "\xEF\xBB\xBF"
         "Datum;Zähler;Zählwerk;Stand;Art;Notiz\r\n31.03.2025;;Bezug;5000;;\r\n"
         "31.08.2025;;Bezug;5910;;\r\n";
  std::ofstream(PrimaryFile("Tarife.csv"), std::ios::binary)
      << "\xEF\xBB\xBFGültig ab;Arbeitspreis;Arbeitspreis NT;Grundpreis pro Monat;Grundpreis "
         "pro Jahr;Einspeisevergütung;Gutschrift pro Jahr\r\n01.01.2025;0,30;;11,00;;;\r\n";
  // September 2025 in the Lastgang, a row of 24 hours a day, 4 kWh each.
  std::string lastgang =
      "\xEF\xBB\xBF"
      "Beginn;Zeit;Minuten;Zählwerk;kWh;Qualität;Quelle\r\n";
  // Thirty rows, one per September day, each cover 1440 minutes with 4 kWh, 120 kWh in all. Days
  // below 10 get a leading zero to keep the dd.mm.yyyy form.
  for (int day = 1; day <= 30; ++day) {
    lastgang += (day < 10 ? "0" : "") + std::to_string(day) +
                ".09.2025 00:00;MESZ;1440;Bezug;4,000;gemessen;portal.csv\r\n";
  }
  std::ofstream(PrimaryFile("Lastgang.csv"), std::ios::binary) << lastgang;
  platform::PushModalDriver([&](QDialog& window) {
    TypeOver(Named<QLineEdit>(window, "Monatlicher Abschlag (€):"), "80");
    Click(Button(window, "Berechnen"));
    // The readings measure April to August, 153 days and 910 kWh; the
    // Lastgang September, 30 days and 120 kWh: 1030 kWh on 183 of the
    // 365 days from 01.04.2025 to 31.03.2026, 50.1 %.
    EXPECT_EQ(TextOf(Named<QLineEdit>(window, "Verbrauch gemessen:")),
              "Verbrauch gemessen: 1030.00 kWh");
    // 183 of 365 days is 50.1 %, which is shown rounded to 50 %.
    EXPECT_EQ(TextOf(Named<QLineEdit>(window, "Gemessene Tage:")), "Gemessene Tage: 50 %");
    QTest::keyClick(Named<QLineEdit>(window, "Abrechnungszeitraum von:"), Qt::Key_Escape);
  });
  EXPECT_TRUE(Command(ID_BILL_FORECAST));
  EXPECT_TRUE(boxes.requests().empty());
}

}  // namespace
