// "Zählerstände..." and "In das Jahr übernehmen..." through their real
// widgets: readings entered, changed, deleted and exchanged key by key, each
// refusal with its message and the file as it was, the file's bytes after
// each accepted change, the table's figures, the months offered to the
// year, and the names a screen reader gives the controls.
#include "readings/dialog/zaehlerbuch_dlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/frame/file_dialog.h"
#include "readings/dialog/jahr_uebernahme_dlg.h"
#include "readings/dialog/reading_import_dlg_testing.h"
#include "record/safe_file.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"
#include "tests/readings/dialog/zaehlerbuch_dlg_fixture.h"
#include "tests/support/qt_dialog_user.h"
#include "tests/support/qt_temp_home.h"

namespace {

namespace fs = std::filesystem;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using testsupport::TextOf;
using namespace zaehlerbuch_testing;

// Each refusal: its German message, the reading dialog still open for a
// correction, and nothing stored, neither in the file nor in the table.
struct Refusal {
  const char* name;
  std::string book;
  Typed typed;
  int answer;           // to a question that offers a way out
  const char* message;  // a part of the message
};

TEST_F(ZaehlerbuchDialogTest, EveryRefusalSaysWhyAndStoresNothing) {
  const std::string exchanged =
      kHeader +
      "06.01.2026;1ESY;Bezug;1000;;\r\n06.02.2026;1ESY;Bezug;1310;Ausbau;\r\n"
      "06.02.2026;2ABC;Bezug;0,3;Einbau;\r\n";
  const Refusal refusals[] = {
      {"a day after today",
       kTwoReadings,
       {QDate(2026, 3, 16), "1ESY", "Bezug", "1400"},
       IDOK,
       "Das Datum 16.03.2026 liegt in der Zukunft (heute ist der 15.03.2026)."},
      {"no number",
       kTwoReadings,
       {QDate(2026, 3, 1), "1ESY", "Bezug", "abc"},
       IDOK,
       "Zählerstand: „abc“ ist keine Zahl."},
      {"a negative value",
       kTwoReadings,
       {QDate(2026, 3, 1), "1ESY", "Bezug", "-5"},
       IDOK,
       "Zählerstand: „-5“ ist negativ; erlaubt sind nur Beträge ab 0."},
      {"below the previous reading: the exchange offered and declined",
       kTwoReadings,
       {QDate(2026, 3, 1), "1ESY", "Bezug", "1200,5"},
       IDNO,
       "Der Stand 1200,5 kWh am 01.03.2026 ist kleiner als der Stand 1310 kWh am 06.02.2026 "
       "(Zähler 1ESY, Zählwerk Bezug).\nOhne Zählerwechsel kann ein Zählerstand nicht sinken. "
       "Wurde der Zähler gewechselt, tragen Sie das mit „Zählerwechsel...“ ein.\n\n"
       "„Zählerwechsel...“ jetzt öffnen?"},
      {"a second reading on a day: kept (the first choice)",
       kTwoReadings,
       {QDate(2026, 2, 6), "1ESY", "Bezug", "1320"},
       IDYES,
       "Für den Zähler 1ESY, Zählwerk Bezug gibt es am 06.02.2026 schon einen Stand (1310 kWh)."
       "\nSoll er durch 1320 kWh ersetzt werden?"},
      {"in the middle, above the reading after it",
       kTwoReadings,
       {QDate(2026, 1, 20), "1ESY", "Bezug", "1400"},
       IDOK,
       "Der Stand 1400 kWh am 20.01.2026 ist größer als der spätere Stand 1310 kWh am "
       "06.02.2026"},
      {"a second Einbau",
       exchanged,
       {QDate(2026, 3, 1), "2ABC", "Bezug", "50", "Einbau"},
       IDOK,
       "ein zweiter Einbau am 01.03.2026 ist nicht möglich."},
      {"two meters at once",
       kTwoReadings + "01.01.2026;3XYZ;Bezug;0;;\r\n",
       {QDate(2026, 1, 20), "3XYZ", "Bezug", "7"},
       IDOK,
       "Zwei Zähler eines Zählwerks können nicht zugleich eingebaut sein."},
      {"a new meter while the old one has no Ausbau",
       kTwoReadings,
       {QDate(2026, 3, 1), "2ABC", "Bezug", "0,3", "Einbau"},
       IDOK,
       "Der Zähler 2ABC wird am 01.03.2026 eingebaut, aber der Zähler 1ESY hat im Zählwerk Bezug "
       "keinen Ausbau."},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    WriteBook(refusal.book);
    m_boxes.clear();
    m_boxes.QueueAnswer(refusal.answer);
    std::vector<platform::ListControl::Row> rowsBefore;
    Run([&](User& user) {
      rowsBefore = m_dialog.m_listReadings.GetAllItems();
      EXPECT_FALSE(Enter(IDC_ZB_NEW, refusal.typed));
      EXPECT_EQ(m_dialog.m_listReadings.GetAllItems(), rowsBefore);
      Close(user);
    });
    ASSERT_EQ(m_boxes.requests().size(), 1u);
    EXPECT_NE(m_boxes.texts()[0].find(refusal.message), std::string::npos) << m_boxes.texts()[0];
    EXPECT_EQ(Book(), refusal.book);
  }
}

TEST_F(ZaehlerbuchDialogTest, AChangeOrDeletionInTheMiddleIsCheckedAgainstBothNeighbours) {
  WriteBook(kHeader +
            "06.01.2026;1ESY;Bezug;1000;;\r\n06.02.2026;1ESY;Bezug;1310;;\r\n"
            "06.03.2026;1ESY;Bezug;1600;;\r\n");
  const std::string before = Book();
  Run([&](User& user) {
    Select(1);
    // Above the reading after it.
    EXPECT_FALSE(Enter(IDC_ZB_EDIT, {QDate(2026, 2, 6), "1ESY", "Bezug", "1700"}));
    // Below the reading before it: no exchange lies between them.
    m_boxes.QueueAnswer(IDNO);
    EXPECT_FALSE(Enter(IDC_ZB_EDIT, {QDate(2026, 2, 6), "1ESY", "Bezug", "900"}));
    Close(user);
  });
  ASSERT_EQ(m_boxes.texts().size(), 2u);
  EXPECT_NE(m_boxes.texts()[0].find("ist größer als der spätere Stand 1600 kWh"),
            std::string::npos);
  EXPECT_NE(m_boxes.texts()[1].find("ist kleiner als der Stand 1000 kWh"), std::string::npos);
  EXPECT_EQ(Book(), before);
}

TEST_F(ZaehlerbuchDialogTest, TheFileAfterEnteringEditingAndDeleting) {
  Run([&](User& user) {
    EXPECT_EQ(m_dialog.m_listReadings.GetItemCount(), 0);
    // A ';' in the note is quoted as a spreadsheet quotes it; ',' and '.'
    // both end the whole kWh.
    EXPECT_TRUE(Enter(IDC_ZB_NEW,
                      {QDate(2026, 1, 6), "1ESY", "Bezug", "1000,5", "Ablesung", "Start; erste"}));
    EXPECT_EQ(Book(), kHeader + "06.01.2026;1ESY;Bezug;1000,5;;\"Start; erste\"\r\n");
    EXPECT_TRUE(Enter(IDC_ZB_NEW, {QDate(2026, 2, 6), "1ESY", "Bezug", "1310.5", "Abrechnung"}));
    EXPECT_EQ(Book(), kHeader +
                          "06.01.2026;1ESY;Bezug;1000,5;;\"Start; erste\"\r\n"
                          "06.02.2026;1ESY;Bezug;1310,5;Abrechnung;\r\n");
    EXPECT_EQ(Row(1), (platform::ListControl::Row{"06.02.2026", "1ESY", "Bezug", "1310,5",
                                                  "Abrechnung", "", "31", "10,00", ""}));

    Select(1);
    EXPECT_TRUE(Enter(IDC_ZB_EDIT,
                      {QDate(2026, 2, 5), "1ESY", "Bezug", "1300,25", "Ablesung", "korrigiert"}));
    EXPECT_EQ(Book(), kHeader +
                          "06.01.2026;1ESY;Bezug;1000,5;;\"Start; erste\"\r\n"
                          "05.02.2026;1ESY;Bezug;1300,25;;korrigiert\r\n");
    EXPECT_EQ(Row(1)[6], "30");
    EXPECT_EQ(Row(1)[7], "9,99");  // 299,75 kWh / 30 days

    Select(0);
    m_boxes.QueueAnswer(IDYES);
    user.Press(IDC_ZB_DELETE);
    EXPECT_EQ(m_boxes.texts().back(),
              "Die Ablesung vom 06.01.2026, Zähler 1ESY, Bezug, 1000,5 kWh löschen?");
    EXPECT_EQ(Book(), kHeader + "05.02.2026;1ESY;Bezug;1300,25;;korrigiert\r\n");
    EXPECT_EQ(m_dialog.m_listReadings.GetItemCount(), 1);
    EXPECT_EQ(Row(0)[6], "") << "a meter's first reading has no days before it";

    // A deletion declined keeps the reading.
    Select(0);
    m_boxes.QueueAnswer(IDNO);
    user.Press(IDC_ZB_DELETE);
    Close(user);
  });
  EXPECT_EQ(Book(), kHeader + "05.02.2026;1ESY;Bezug;1300,25;;korrigiert\r\n");
}

TEST_F(ZaehlerbuchDialogTest, AMeterExchangeEntersBothReadingsOnOneDay) {
  WriteBook(kTwoReadings);
  CZaehlerwechselDlg& exchange = m_dialog.m_dlgExchange;
  Run([&](User& user) {
    // A value below the meter's last one offers the exchange; the new meter's
    // first reading is what was typed.
    m_boxes.QueueAnswer(IDYES);
    const auto exchangeDriver = [&] {
      platform::PushModalDriver([&](QDialog&) {
        EXPECT_EQ(exchange.GetDlgItemText(IDC_ZB_EXCHANGE_DATE), "14.02.2026");
        EXPECT_EQ(TextOf(exchange.GetDlgItem(IDC_ZB_OLD_METER)), "1ESY");
        EXPECT_EQ(TextOf(exchange.GetDlgItem(IDC_ZB_NEW_VALUE)), "0,3");
        TypeOver(exchange.GetDlgItem(IDC_ZB_OLD_VALUE), "1390");
        TypeOver(exchange.GetDlgItem(IDC_ZB_NEW_METER), "2ABC");
        Click(exchange.GetDlgItem(IDOK));
      });
    };
    EXPECT_FALSE(Enter(IDC_ZB_NEW, {QDate(2026, 2, 14), "1ESY", "Bezug", "0,3"}, exchangeDriver));
    EXPECT_EQ(Book(), kHeader +
                          "06.01.2026;1ESY;Bezug;1000;;\r\n06.02.2026;1ESY;Bezug;1310;;\r\n"
                          "14.02.2026;1ESY;Bezug;1390;Ausbau;\r\n"
                          "14.02.2026;2ABC;Bezug;0,3;Einbau;\r\n");
    // The new meter goes on from its first reading.
    EXPECT_TRUE(Enter(IDC_ZB_NEW, {QDate(2026, 3, 1), "2ABC", "Bezug", "150,3"}));
    EXPECT_EQ(Row(4)[6], "15");
    EXPECT_EQ(Row(4)[7], "10,00");
    Close(user);
  });
  EXPECT_EQ(m_boxes.texts().size(), 1u);
  // Through its own button: the old meter's number is refused for the new one.
  Run([&](User& user) {
    platform::PushModalDriver([&](QDialog& window) {
      SetDate(exchange.GetDlgItem(IDC_ZB_EXCHANGE_DATE), QDate(2026, 3, 10));
      TypeOver(exchange.GetDlgItem(IDC_ZB_OLD_METER), "2ABC");
      TypeOver(exchange.GetDlgItem(IDC_ZB_OLD_VALUE), "240");
      TypeOver(exchange.GetDlgItem(IDC_ZB_NEW_METER), "2ABC");
      TypeOver(exchange.GetDlgItem(IDC_ZB_NEW_VALUE), "0");
      Click(exchange.GetDlgItem(IDOK));
      EXPECT_TRUE(window.isVisible());
      Click(exchange.GetDlgItem(platform::IDCANCEL));
    });
    user.Press(IDC_ZB_EXCHANGE);
    Close(user);
  });
  EXPECT_EQ(m_boxes.texts().back(), "Der neue Zähler braucht eine andere Nummer als der alte.");
}

TEST_F(ZaehlerbuchDialogTest, FutureReadingsAndContradictionsAreKeptAndShown) {
  // A reading after today (a wrong clock), one that falls without an
  // exchange, and a damaged line: all kept, all shown.
  const std::string book = kHeader +
                           "06.01.2026;1ESY;Bezug;1000;;\r\n06.02.2026;1ESY;Bezug;900;;\r\n"
                           "20.03.2026;1ESY;Bezug;1100;;\r\n31.02.2026;1ESY;Bezug;5;;\r\n";
  WriteBook(book);
  Run([&](User& user) {
    EXPECT_EQ(Row(1)[8], "Stand sinkt am 06.02.2026");
    EXPECT_EQ(Row(2)[8], "Datum in der Zukunft");
    const std::vector<platform::ListControl::Row> notes = m_dialog.m_listNotes.GetAllItems();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0][0].rfind("Zeile 5: ", 0), 0u) << notes[0][0];
    EXPECT_NE(notes[1][0].find("ist kleiner als der Stand 1000 kWh"), std::string::npos);
    // An entry elsewhere rewrites the file: the damaged line stays after the
    // readings, the future reading stays among them.
    EXPECT_TRUE(Enter(IDC_ZB_NEW, {QDate(2026, 1, 1), "9OTHER", "Einspeisung", "12"}));
    Close(user);
  });
  EXPECT_EQ(Book(), kHeader +
                        "01.01.2026;9OTHER;Einspeisung;12;;\r\n"
                        "06.01.2026;1ESY;Bezug;1000;;\r\n06.02.2026;1ESY;Bezug;900;;\r\n"
                        "20.03.2026;1ESY;Bezug;1100;;\r\n31.02.2026;1ESY;Bezug;5;;\r\n");
  EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(ZaehlerbuchDialogTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  fs::create_directories(m_dialog.m_path);  // a folder where the file should be
  Run([&](User& user) {
    EXPECT_FALSE(user.Item(IDC_ZB_NEW)->isEnabled());
    EXPECT_FALSE(user.Item(IDC_ZB_DELETE)->isEnabled());
    Close(user);
  });
  ASSERT_EQ(m_boxes.texts().size(), 1u);
  EXPECT_NE(m_boxes.texts()[0].find("kann nicht gelesen werden"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(m_dialog.m_path));
}

// "Importieren..." picks a file, shows its preview and writes what
// "Importieren" takes into the Zählerbuch; the same file a second time adds
// nothing, and a preview left with "Abbrechen" writes nothing.
TEST_F(ZaehlerbuchDialogTest, ImportedReadingsReachTheFileOnlyThroughImportieren) {
  const QString file = QStringLiteral(WATTIMO_READINGS_FIXTURES "/german_export.csv");
  platform::SetFileDialogResponder(
      [&](const platform::FileDialogRequest&) { return std::optional<QString>(file); });
  // The spreadsheet's table: no meter column, so the meter stays without a
  // number; its notes come along.
  const std::string imported = kHeader +
                               "31.12.2025;;Bezug;45000;;Jahresablesung\r\n"
                               "31.01.2026;;Bezug;45310,5;;\r\n"
                               "28.02.2026;;Bezug;45590,5;;\r\n"
                               "31.03.2026;;Bezug;45850;;Ostern weg\r\n";
  const auto importWith = [&](User& user, int button) {
    platform::PushModalDriver([&, button](QDialog&) {
      CReadingImportDlg* preview = readings_testing::OpenReadingImportDialog();
      ASSERT_NE(preview, nullptr);
      User(*preview).Press(button);
    });
    user.Press(IDC_ZB_IMPORT);
  };
  Run([&](User& user) {
    importWith(user, platform::IDCANCEL);
    EXPECT_FALSE(fs::exists(m_dialog.m_path)) << "nothing is written before Importieren";
    importWith(user, IDOK);
    EXPECT_EQ(Book(), imported);
    EXPECT_EQ(m_dialog.m_listReadings.GetItemCount(), 4);
    importWith(user, IDOK);
    EXPECT_EQ(Book(), imported);
    EXPECT_EQ(m_dialog.m_listReadings.GetItemCount(), 4);
    Close(user);
  });
  platform::SetFileDialogResponder({});
}

// Another window (or program) saved the Zählerbuch while this one was open:
// a reading entered then writes nothing over it, the message says so and
// the table shows the file; entered once more, it is stored beside the
// other window's reading.
TEST_F(ZaehlerbuchDialogTest, AChangeOnDiskWhileOpenIsKeptAndShown) {
  WriteBook(kTwoReadings);
  const std::string outside = kTwoReadings + "06.03.2026;1ESY;Bezug;1600;;anderes Fenster\r\n";
  const Typed mine{QDate(2026, 3, 10), "1ESY", "Bezug", "1700"};
  Run([&](User& user) {
    EXPECT_EQ(m_dialog.m_listReadings.GetItemCount(), 2);
    ASSERT_TRUE(ReplaceFileContents(m_dialog.m_path, outside));
    Enter(IDC_ZB_NEW, mine);
    EXPECT_EQ(Book(), outside);
    ASSERT_EQ(m_boxes.texts().size(), 1u);
    EXPECT_EQ(m_boxes.texts()[0],
              "„Zaehlerbuch.csv“ wurde geändert, während dieses Fenster offen war. Ihre "
              "Änderung ist nicht gespeichert; die Tabelle zeigt jetzt den Stand der Datei. "
              "Bitte geben Sie sie noch einmal ein.");
    ASSERT_EQ(m_dialog.m_listReadings.GetItemCount(), 3);
    EXPECT_EQ(Row(2), (platform::ListControl::Row{"06.03.2026", "1ESY", "Bezug", "1600", "",
                                                  "anderes Fenster", "28", "10,36", ""}));

    EXPECT_TRUE(Enter(IDC_ZB_NEW, mine));
    EXPECT_EQ(Book(), outside + "10.03.2026;1ESY;Bezug;1700;;\r\n");
    EXPECT_EQ(m_dialog.m_listReadings.GetItemCount(), 4);
    Close(user);
  });
  EXPECT_EQ(m_boxes.texts().size(), 1u);
}

TEST_F(ZaehlerbuchDialogTest, EveryControlIsReachedByKeyboardUnderItsLabel) {
  WriteBook(kTwoReadings);
  Run([&](User& user) {
    EXPECT_EQ(user.AccessibleName(IDC_ZB_TABLE), "Ablesungen:");
    EXPECT_EQ(user.AccessibleName(IDC_ZB_NOTES), "Hinweise:");
    EXPECT_EQ(user.AccessibleName(IDC_ZB_TRANSFER), "In das Jahr übernehmen...");
    const int order[] = {IDC_ZB_TABLE,    IDC_ZB_NEW,      IDC_ZB_EDIT,
                         IDC_ZB_DELETE,   IDC_ZB_EXCHANGE, IDC_ZB_IMPORT,
                         IDC_ZB_TRANSFER, IDC_ZB_NOTES,    platform::IDCANCEL};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
      EXPECT_EQ(user.NextTabStop(order[i]), user.Item(order[i + 1])) << order[i];
    }
    CZaehlerstandDlg& dlg = m_dialog.m_dlgReading;
    platform::PushModalDriver([&](QDialog& window) {
      User reading(dlg);
      EXPECT_EQ(dlg.GetDlgItemText(IDC_ZB_DATE), "15.03.2026") << "today proposed";
      // F4 opens the German calendar on the date shown; a day picked with
      // the arrow keys and Enter becomes the field's text.
      QTest::keyClick(reading.Item(IDC_ZB_DATE), Qt::Key_F4);
      auto* calendar = qobject_cast<QCalendarWidget*>(QApplication::activePopupWidget());
      ASSERT_NE(calendar, nullptr);
      EXPECT_EQ(calendar->locale().language(), QLocale::German);
      EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
      EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 15));
      QTest::keyClick(calendar->focusWidget(), Qt::Key_Left);
      QTest::keyClick(calendar->focusWidget(), Qt::Key_Return);
      EXPECT_EQ(dlg.GetDlgItemText(IDC_ZB_DATE), "14.03.2026");
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
      EXPECT_EQ(TextOf(dlg.GetDlgItem(IDC_ZB_METER)), "1ESY") << "the latest meter proposed";
      const std::pair<int, const char*> labelled[] = {{IDC_ZB_DATE, "Datum:"},
                                                      {IDC_ZB_METER, "Zähler:"},
                                                      {IDC_ZB_REGISTER, "Zählwerk:"},
                                                      {IDC_ZB_VALUE, "Stand (kWh):"},
                                                      {IDC_ZB_KIND, "Art:"},
                                                      {IDC_ZB_NOTE, "Notiz:"},
                                                      {IDOK, "OK"},
                                                      {platform::IDCANCEL, "Abbrechen"}};
      reading.Item(IDC_ZB_DATE)->setFocus();
      for (const auto& [id, name] : labelled) {
        // A combo box reports its text; its edit part, which takes the
        // focus, carries the label's name.
        auto* combo = qobject_cast<QComboBox*>(reading.Item(id));
        QAccessibleInterface* named = QAccessible::queryAccessibleInterface(
            combo != nullptr ? static_cast<QWidget*>(combo->lineEdit()) : reading.Item(id));
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(named->text(QAccessible::Name).toStdString(), name);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == reading.Item(id) || reading.Item(id)->isAncestorOf(focus)) << name;
        QTest::keyClick(focus, Qt::Key_Tab);
      }
      QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
    });
    user.Press(IDC_ZB_NEW);
    Close(user);
  });
  EXPECT_EQ(Book(), kTwoReadings);
}

}  // namespace

namespace {

class TransferDialogTest : public testsupport::DialogTest<CJahrUebernahmeDlg> {
 protected:
  TransferDialogTest() { resources::InstallDialogTemplates(); }
  std::string State(int m) const { return m_dialog.GetDlgItemText(IDC_ZB_MONTH_STATE_JANUARY + m); }
  testsupport::QtTempHome home;
};

Reading At(int year, int month, int day, MilliKwh value) {
  return {DayOf(year, month, day), "1ESY", Register::Bezug, value, ReadingKind::Ordinary, ""};
}

TEST_F(TransferDialogTest, AContradictionLeavesItsMonthsPartialWithTheReason) {
  // Falls in March without an exchange: the days from the 1st of March to
  // the 15th are in doubt.
  m_dialog.m_readings = {At(2025, 12, 31, 0), At(2026, 1, 31, 300'000), At(2026, 2, 28, 600'000),
                         At(2026, 3, 15, 500'000), At(2026, 3, 31, 700'000)};
  m_dialog.m_year = 2026;
  m_dialog.m_heldKwhTexts[0] = "300.00 kWh";
  Run([&](User& user) {
    EXPECT_EQ(State(0), "vollständig");
    EXPECT_EQ(State(1), "vollständig");
    EXPECT_EQ(State(2), "teilweise 16/31 Tage, Stand sinkt am 15.03.2026");
    EXPECT_EQ(State(3), "leer");
    // January holds what the readings say: not ticked; February is.
    EXPECT_FALSE(qobject_cast<QCheckBox*>(user.Item(IDC_ZB_TICK_JANUARY))->isChecked());
    EXPECT_TRUE(qobject_cast<QCheckBox*>(user.Item(IDC_ZB_TICK_JANUARY + 1))->isChecked());
    EXPECT_FALSE(qobject_cast<QCheckBox*>(user.Item(IDC_ZB_TICK_JANUARY + 2))->isChecked());
    EXPECT_FALSE(user.Item(IDC_ZB_TICK_JANUARY + 3)->isEnabled());
    // Each tick is named by its month, its figures by the month and column.
    EXPECT_EQ(user.AccessibleName(IDC_ZB_TICK_JANUARY + 2), "März");
    EXPECT_EQ(user.AccessibleName(IDC_ZB_MONTH_STATE_JANUARY + 2),
              "März, Zustand: teilweise 16/31 Tage, Stand sinkt am 15.03.2026");
    EXPECT_EQ(user.AccessibleName(IDC_ZB_YEAR), "Jahr:");
    user.Press(platform::IDCANCEL);
  });
  EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(TransferDialogTest, TheSpreadChosenShowsAtOnceAndIsKeptForTheNextOpening) {
  // 310 kWh from the 6th of January to the 6th of February: 25 + 6 days.
  m_dialog.m_readings = {At(2026, 1, 6, 1'000'000), At(2026, 2, 6, 1'310'000)};
  m_dialog.m_year = 2026;
  Run([&](User& user) {
    EXPECT_EQ(user.Shown(IDC_ZB_SPREAD), "nach Standardlastprofil");
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_KWH_JANUARY), "251.51 kWh");
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_KWH_JANUARY + 1), "58.49 kWh");
    testsupport::ChooseFromList(qobject_cast<QComboBox*>(user.Item(IDC_ZB_SPREAD)), 1);
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_KWH_JANUARY), "250.00 kWh");
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_KWH_JANUARY + 1), "60.00 kWh");
    EXPECT_EQ(user.Shown(IDC_ZB_TRANSFER_SUM), "Summe aus den Zählerständen 2026: 310.00 kWh");
    user.Press(platform::IDCANCEL);
  });
  Run([&](User& user) {
    EXPECT_EQ(user.Shown(IDC_ZB_SPREAD), "gleichmäßig");
    EXPECT_EQ(user.Shown(IDC_ZB_MONTH_KWH_JANUARY), "250.00 kWh");
    user.Press(platform::IDCANCEL);
  });
}

TEST_F(TransferDialogTest, AYearThatIsNoneIsAskedForAgain) {
  m_dialog.m_readings = {At(2025, 12, 31, 0), At(2026, 1, 31, 300'000)};
  int result = 0;
  result = Run([&](User& user) {
    EXPECT_EQ(user.Shown(IDC_ZB_YEAR), "");
    user.Type(IDC_ZB_YEAR, "26");
    user.Press(IDOK);
    EXPECT_EQ(State(0), "");
    user.Type(IDC_ZB_YEAR, "2026");
    user.Press(IDOK);  // shows the year first
    EXPECT_EQ(State(0), "vollständig");
    user.Press(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(m_boxes.texts(), std::vector<std::string>{"Bitte geben Sie das Jahr ein, in das "
                                                      "übernommen wird (1900 bis 2199)."});
  EXPECT_EQ(m_dialog.m_year, 2026);
  EXPECT_TRUE(m_dialog.m_bTicked[0]);
  EXPECT_EQ(m_dialog.m_months[0].kwhText, "300.00 kWh");
}

}  // namespace
