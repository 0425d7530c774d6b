// "Importieren..." through its real widgets: the file dialog answered, the
// preview read as the household sees it (the tables, the summary, what is
// enabled), the choices made with keys and clicks, and the book that
// "Importieren" hands back.
#include "readings/dialog/reading_import_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/frame/file_dialog.h"
#include "readings/dialog/reading_import_dlg_testing.h"
#include "readings/reading_spread.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"
#include "tests/support/qt_dialog_user.h"
#include "tests/support/qt_temp_home.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;
using User = testsupport::DialogUser;
using Rows = std::vector<std::vector<std::string>>;

// Every message box the import raises is expected under this caption, and it is also the preview
// window's title.
const char kCaption[] = "Zählerstände importieren";

// Builds an expected Reading from a calendar day. Value is in MilliKwh, so 1310 kWh is 1310000 and
// 0,3 kWh is 300. An empty meter is what the preview shows as "ohne Nummer".
Reading At(int year, int month, int day, const char* meter, Register reg, MilliKwh value,
           ReadingKind kind = ReadingKind::Ordinary, const char* note = "") {
  // The braces take day, meter, register, value, kind and note in this order, the same order the
  // expected books below are written in.
  return {DayOf(year, month, day), meter, reg, value, kind, note};
}

// Each test gets a fresh temporary home for written files and a recorder that captures message
// boxes.
class ReadingImportDialogTest : public ::testing::Test {
 protected:
  // Templates and the text filter are installed before any test body opens a dialog, so every
  // preview is built from the same templates.
  ReadingImportDialogTest() {
    resources::InstallDialogTemplates();
    platform::SetControlTextFilter(&KeepCp1252);
  }
  // Both hooks are reset to empty so that a later test does not inherit this fixture's file answer
  // or filter.
  ~ReadingImportDialogTest() override {
    platform::SetFileDialogResponder({});
    platform::SetControlTextFilter({});
  }

  // Fixture files lie in the folder that WATTIMO_READINGS_FIXTURES names at compile time. Their
  // names are plain ASCII, so fromLatin1 is enough.
  static QString Fixture(const char* name) {
    return QStringLiteral(WATTIMO_READINGS_FIXTURES "/") + QString::fromLatin1(name);
  }
  // Writes the bytes in binary mode so "\r\n" reaches the file unchanged. The temporary stream
  // closes at the end of the statement, so the file is complete before its path is returned.
  QString Write(const char* name, const std::string& bytes) const {
    const std::filesystem::path path = home.root() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return QString::fromStdString(path.string());
  }

  // Picks `file` in the file dialog, lets the user act in the preview (the
  // actions must end it) and returns what the import hands back.
  std::optional<std::vector<Reading>> Import(
      const QString& file, const std::vector<Reading>& book,
      const std::function<void(CReadingImportDlg&, User&)>& actions) {
    // Reset on every call, so each Import counts only its own file dialog; callers expect exactly
    // 1.
    fileRequests = 0;
    // The responder stands in for the user: it checks that an Open dialog was asked for and
    // answers with `file`. It captures `this` only to count requests.
    platform::SetFileDialogResponder([this, file](const platform::FileDialogRequest& request) {
      ++fileRequests;
      EXPECT_EQ(request.kind, platform::FileDialogKind::Open);
      return std::optional<QString>(file);
    });
    // The scope is held until RunReadingImport returns, so the driver pushed below is in force
    // while the modal preview runs.
    testsupport::ModalTestScope scope;
    // Passing no actions pushes no driver. That is used where a refused file must not open a
    // preview at all.
    if (actions) {
      // The driver receives the modal window and fetches the import dialog behind it. If the
      // dialog is null, ASSERT_NE leaves only this lambda, and the actions are skipped.
      platform::PushModalDriver([&](QDialog&) {
        CReadingImportDlg* dialog = readings_testing::OpenReadingImportDialog();
        ASSERT_NE(dialog, nullptr);
        User user(*dialog);
        actions(*dialog, user);
      });
    }
    // A null parent and the existing book go in. The tests expect nullopt after Abbrechen, Escape,
    // a cancelled file dialog or an unreadable file, and otherwise the resulting book.
    return RunReadingImport(nullptr, book);
  }

  // The table's cells as the view shows them.
  static Rows Table(User& user, int id) {
    // qobject_cast gives null when the id is not a table view. An empty Rows then fails the
    // comparison instead of crashing.
    auto* view = qobject_cast<QTableView*>(user.Item(id));
    Rows rows;
    if (view == nullptr) return rows;
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r) {
      std::vector<std::string> row;
      for (int c = 0; c < model->columnCount(); ++c) {
        // Reads the display text the user sees, so values come out with a decimal comma, such as
        // "45310,5", and dates as TT.MM.JJJJ.
        row.push_back(model->data(model->index(r, c)).toString().toStdString());
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }
  // Takes one cell from each row. at() throws on a short row. No rows gives an empty vector, which
  // matches a case with no refused lines.
  static std::vector<std::string> Column(const Rows& rows, std::size_t column) {
    std::vector<std::string> cells;
    for (const auto& row : rows) cells.push_back(row.at(column));
    return cells;
  }

  // Files written by Write and missing-file paths live under this temporary root.
  testsupport::QtTempHome home;
  // Stands in for message boxes: tests read their texts, captions and requests, and queue answers
  // before a box is raised.
  testsupport::MessageBoxRecorder boxes;
  // Counts the file dialog requests made during the latest Import.
  int fileRequests = 0;
};

// Each household export is previewed, its cells compared as shown, then imported with Importieren
// into an empty book.
TEST_F(ReadingImportDialogTest, TheHouseholdsFilesArePreviewedAndImported) {
  struct Case {
    const char* fixture;
    Rows readings;  // line, date, meter, register, value, kind, note, state
    std::vector<std::string> refusedLines;
    const char* summary;
    // Whether the decimal choice is offered; all four fixtures settle the separator themselves, so
    // it stays disabled.
    bool decimalOpen;
  };
  const Case cases[] = {
      // ';', decimal comma with thousands points, TT.MM.JJJJ, a title line
      // above the header.
      {"german_export.csv",
       {{"3", "31.12.2025", "ohne Nummer", "Bezug", "45000", "", "Jahresablesung", "neu"},
        {"4", "31.01.2026", "ohne Nummer", "Bezug", "45310,5", "", "", "neu"},
        {"5", "28.02.2026", "ohne Nummer", "Bezug", "45590,5", "", "", "neu"},
        {"6", "31.03.2026", "ohne Nummer", "Bezug", "45850", "", "Ostern weg", "neu"}},
       {},
       "4 Zählerstände erkannt, davon 4 neu.",
       false},
      // ',', decimal point with thousands commas, ISO dates with a time,
      // newest first.
      {"english_export.csv",
       {{"5", "31.12.2025", "ohne Nummer", "Bezug", "45000", "", "", "neu"},
        {"4", "31.01.2026", "ohne Nummer", "Bezug", "45310,5", "", "after holidays, late", "neu"},
        {"3", "28.02.2026", "ohne Nummer", "Bezug", "45590,5", "", "", "neu"},
        {"2", "31.03.2026", "ohne Nummer", "Bezug", "45850", "", "", "neu"}},
       {},
       "4 Zählerstände erkannt, davon 4 neu.",
       false},
      // OBIS columns: HT, NT and the feed-in of one meter.
      {"obis_export.csv",
       {{"2", "01.01.2026", "1EBZ0100123456", "Bezug HT", "3000,125", "", "", "neu"},
        {"2", "01.01.2026", "1EBZ0100123456", "Bezug NT", "2000,5", "", "", "neu"},
        {"2", "01.01.2026", "1EBZ0100123456", "Einspeisung", "150,25", "", "", "neu"},
        {"3", "01.02.2026", "1EBZ0100123456", "Bezug HT", "3200,125", "", "", "neu"},
        {"3", "01.02.2026", "1EBZ0100123456", "Bezug NT", "2110,5", "", "", "neu"},
        {"3", "01.02.2026", "1EBZ0100123456", "Einspeisung", "160,25", "", "", "neu"},
        {"4", "01.03.2026", "1EBZ0100123456", "Bezug HT", "3380", "", "", "neu"},
        {"4", "01.03.2026", "1EBZ0100123456", "Bezug NT", "2219", "", "", "neu"},
        {"4", "01.03.2026", "1EBZ0100123456", "Einspeisung", "190,5", "", "", "neu"}},
       {},
       "9 Zählerstände erkannt, davon 9 neu.",
       false},
      // Bad rows: each refused with its line; a falling row proposed as an
      // exchange.
      {"bad_rows.csv",
       {{"2", "06.01.2026", "ohne Nummer", "Bezug", "1000", "", "", "neu"},
        {"9", "06.02.2026", "ohne Nummer", "Bezug", "1310", "", "", "neu"}},
       {"3", "4", "5", "6", "7", "8", "11", "12"},
       "2 Zählerstände erkannt, davon 2 neu; 8 Zeilen nicht übernommen; 1 Zählerwechsel "
       "vorgeschlagen.",
       false},
  };
  // SCOPED_TRACE names the fixture in any failure inside the actions as well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::optional<std::vector<Reading>> book =
        Import(Fixture(c.fixture), {}, [&](CReadingImportDlg&, User& user) {
          // The file field shows the path that the file dialog returned.
          EXPECT_EQ(user.Shown(IDC_IMPORT_FILE), Fixture(c.fixture).toStdString());
          EXPECT_EQ(Table(user, IDC_IMPORT_READINGS), c.readings);
          EXPECT_EQ(Column(Table(user, IDC_IMPORT_REFUSED), 0), c.refusedLines);
          EXPECT_EQ(user.Shown(IDC_IMPORT_SUMMARY), c.summary);
          EXPECT_EQ(user.Item(IDC_IMPORT_DECIMAL)->isEnabled(), c.decimalOpen);
          user.Press(IDOK);
        });
    // Exactly one file dialog per import: the preview does not ask for a file again.
    EXPECT_EQ(fileRequests, 1);
    ASSERT_TRUE(book.has_value());
    // With an empty starting book, every previewed reading is new, so the book has as many entries
    // as the table has rows.
    ASSERT_EQ(book->size(), c.readings.size());
    // The book holds what the preview showed, sorted.
    for (std::size_t i = 0; i < book->size(); ++i) {
      // Comparing entry i with row i proves the book comes back in the preview's date order.
      // GermanDate and ValueText with ',' reproduce the shown date and value text.
      EXPECT_EQ(GermanDate((*book)[i].day), c.readings[i][1]);
      EXPECT_EQ(ValueText((*book)[i].value, ','), c.readings[i][4]);
    }
    // Refused rows go into the refused table, not into boxes, so even bad_rows.csv raises none.
    EXPECT_TRUE(boxes.requests().empty());
  }
}

// Readings already in the book are recognised by content, whichever export format they arrive in,
// and are not added twice.
TEST_F(ReadingImportDialogTest, ASecondImportAddsNothing) {
  // Accepts the preview without looking at it; only the returned book matters for the first
  // import.
  const auto importAll = [](CReadingImportDlg&, User& user) { user.Press(IDOK); };
  const std::optional<std::vector<Reading>> first =
      Import(Fixture("german_export.csv"), {}, importAll);
  ASSERT_TRUE(first.has_value());
  ASSERT_EQ(first->size(), 4u);
  // The same file again, and the English export of the same readings.
  for (const char* fixture : {"german_export.csv", "english_export.csv"}) {
    SCOPED_TRACE(fixture);
    // The first import's result is the starting book, so every row's state column, index 7, must
    // say it is already there.
    const std::optional<std::vector<Reading>> again =
        Import(Fixture(fixture), *first, [](CReadingImportDlg&, User& user) {
          EXPECT_EQ(Column(Table(user, IDC_IMPORT_READINGS), 7),
                    std::vector<std::string>(4, "schon im Zählerbuch"));
          EXPECT_EQ(user.Shown(IDC_IMPORT_SUMMARY), "4 Zählerstände erkannt, davon 0 neu.");
          user.Press(IDOK);
        });
    ASSERT_TRUE(again.has_value());
    // Importieren with nothing new still returns a book, equal to the one passed in.
    EXPECT_EQ(*again, *first);
  }
}

TEST_F(ReadingImportDialogTest, NothingComesBackWithoutImportieren) {
  // A non-empty book proves that cancelling yields nullopt, not the unchanged book, which would
  // have a value.
  const std::vector<Reading> book = {At(2025, 12, 31, "", Register::Bezug, 44000000)};
  // "Abbrechen", and Escape.
  EXPECT_FALSE(Import(Fixture("german_export.csv"), book, [](CReadingImportDlg&, User& user) {
                 user.Press(IDCANCEL);
               }).has_value());
  EXPECT_FALSE(Import(Fixture("german_export.csv"), book, [](CReadingImportDlg&, User& user) {
                 // Escape is sent to the readings table, which holds the focus inside the preview,
                 // and closes it like Abbrechen.
                 QTest::keyClick(user.Item(IDC_IMPORT_READINGS), Qt::Key_Escape);
               }).has_value());
  // The file dialog cancelled: no preview opens.
  platform::SetFileDialogResponder(
      [](const platform::FileDialogRequest&) { return std::optional<QString>(); });
  {
    // No driver is pushed here, since a cancelled file dialog must open no preview at all.
    testsupport::ModalTestScope scope;
    EXPECT_FALSE(RunReadingImport(nullptr, book).has_value());
  }
  // A cancelled import, by any of the three ways, raises no message box.
  EXPECT_TRUE(boxes.requests().empty());
}

// Files that yield no readings are reported in one box, and RunReadingImport returns nullopt
// without a preview.
TEST_F(ReadingImportDialogTest, AFileWithoutReadingsIsToldAndNoPreviewOpens) {
  const QString missing = QString::fromStdString((home.root() / "fehlt.csv").string());
  // Two dated values but no header naming a date and a value column.
  const QString noTable = Write("liste.csv", "31.12.2025;45000\r\n31.01.2026;45310\r\n");
  struct Case {
    QString file;
    std::string message;
  };
  const Case cases[] = {
      {missing, missing.toStdString() + "\nDie Datei kann nicht gelesen werden."},
      {noTable, noTable.toStdString() +
                    "\nIn der Datei steht keine Kopfzeile mit einer Spalte für das Datum (Datum, "
                    "Ablesedatum oder Date) und einer für den Zählerstand (Zählerstand, Stand, "
                    "Wert oder kWh)."},
  };
  // boxes.clear() keeps each case's box count separate; exactly one message is expected: the path,
  // a newline and the reason.
  for (const Case& c : cases) {
    boxes.clear();
    EXPECT_FALSE(Import(c.file, {}, nullptr).has_value());
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(boxes.captions(), std::vector<std::string>{kCaption});
  }
}

TEST_F(ReadingImportDialogTest, AProposedExchangeIsFilledInAndImportedWithTheRowsAfterIt) {
  const std::optional<std::vector<Reading>> book =
      Import(Fixture("bad_rows.csv"), {}, [&](CReadingImportDlg&, User& user) {
        EXPECT_EQ(Table(user, IDC_IMPORT_EXCHANGES),
                  (Rows{{"10", "Bezug", "ohne Nummer", "1310 kWh am 06.02.2026",
                         "0,3 kWh am 15.02.2026"}}));
        // The new meter's first reading is prefilled, so the user need only type it when it
        // differs.
        EXPECT_EQ(user.Shown(IDC_IMPORT_NEW_FIRST), "0") << "a new meter starts at 0";
        // Refused, each with its message and the focus on the field to
        // correct, and nothing changes.
        struct Refusal {
          const char* day;
          const char* oldLast;
          const char* newMeter;
          const char* firstNew;
          const char* message;
          int field;
        };
        // The exchange day must come after the old meter's last reading, 06.02.2026, and no later
        // than the falling row's day, 15.02.2026.
        const char* kDayWanted =
            "Bitte geben Sie das Datum des Wechsels ein: nach dem 06.02.2026, spätestens am "
            "15.02.2026.";
        // In order: empty day, short-written day, a day after the falling row, old last below
        // 1310, empty new meter, a first reading of 0 on the row's own day where it must be 0,3,
        // and a first reading above 0,3.
        const Refusal refusals[] = {
            {"", "1350", "N", "0", kDayWanted, IDC_IMPORT_EXCHANGE_DATE},
            {"6.2.2026", "1350", "N", "0", kDayWanted, IDC_IMPORT_EXCHANGE_DATE},
            {"16.02.2026", "1350", "N", "0", kDayWanted, IDC_IMPORT_EXCHANGE_DATE},
            {"15.02.2026", "1290", "N", "0,3",
             "Der letzte Stand des alten Zählers kann nicht kleiner sein als sein voriger Stand "
             "1310 kWh am 06.02.2026.",
             IDC_IMPORT_OLD_LAST},
            {"15.02.2026", "1350", "", "0,3",
             "Bitte geben Sie die Nummer des neuen Zählers ein. Sie muss sich von der des alten "
             "Zählers unterscheiden.",
             IDC_IMPORT_NEW_METER},
            {"15.02.2026", "1350", "N", "0",
             "Am 15.02.2026 zeigt der neue Zähler 0,3 kWh; war das der Tag des Wechsels, ist das "
             "sein erster Stand.",
             IDC_IMPORT_NEW_FIRST},
            {"10.02.2026", "1350", "N", "5",
             "Der erste Stand des neuen Zählers kann nicht größer sein als sein Stand 0,3 kWh am "
             "15.02.2026.",
             IDC_IMPORT_NEW_FIRST},
        };
        // Every attempt retypes all four fields, so no case depends on what the previous one left
        // in a field.
        for (const Refusal& r : refusals) {
          SCOPED_TRACE(r.message);
          boxes.clear();
          user.Type(IDC_IMPORT_EXCHANGE_DATE, r.day);
          user.Type(IDC_IMPORT_OLD_LAST, r.oldLast);
          user.Type(IDC_IMPORT_NEW_METER, r.newMeter);
          user.Type(IDC_IMPORT_NEW_FIRST, r.firstNew);
          user.Press(IDC_IMPORT_TAKE_EXCHANGE);
          EXPECT_EQ(boxes.texts(), std::vector<std::string>{r.message});
          // The focus moves to the field to correct, so the user can retype at once.
          EXPECT_EQ(QApplication::focusWidget(), user.Item(r.field));
          // A refusal leaves the proposal and the two accepted readings untouched.
          EXPECT_EQ(Table(user, IDC_IMPORT_EXCHANGES).size(), 1u);
          EXPECT_EQ(Table(user, IDC_IMPORT_READINGS).size(), 2u);
        }
        // On the row's own day the row is the new meter's first reading.
        boxes.clear();
        // Accepted: the old meter ends at 1350,5 (at least 1310) on the row's own day, and the
        // row's 0,3 becomes N's first reading.
        user.Type(IDC_IMPORT_EXCHANGE_DATE, "15.02.2026");
        user.Type(IDC_IMPORT_OLD_LAST, "1350,5");
        user.Type(IDC_IMPORT_NEW_METER, "N");
        user.Type(IDC_IMPORT_NEW_FIRST, "0,3");
        user.Press(IDC_IMPORT_TAKE_EXCHANGE);
        EXPECT_TRUE(boxes.requests().empty());
        // The taken exchange leaves the proposal list, and its button is disabled with nothing
        // left to take.
        EXPECT_TRUE(Table(user, IDC_IMPORT_EXCHANGES).empty());
        EXPECT_FALSE(user.Item(IDC_IMPORT_TAKE_EXCHANGE)->isEnabled());
        // Line 11 belongs to the new meter now.
        EXPECT_EQ(Table(user, IDC_IMPORT_READINGS),
                  (Rows{{"2", "06.01.2026", "ohne Nummer", "Bezug", "1000", "", "", "neu"},
                        {"9", "06.02.2026", "ohne Nummer", "Bezug", "1310", "", "", "neu"},
                        {"10", "15.02.2026", "ohne Nummer", "Bezug", "1350,5", "Ausbau", "", "neu"},
                        {"10", "15.02.2026", "N", "Bezug", "0,3", "Einbau", "neuer Zähler", "neu"},
                        {"11", "20.02.2026", "N", "Bezug", "12", "", "", "neu"}}));
        EXPECT_EQ(user.Shown(IDC_IMPORT_SUMMARY),
                  "5 Zählerstände erkannt, davon 5 neu; 7 Zeilen nicht übernommen.");
        user.Press(IDOK);
      });
  ASSERT_TRUE(book.has_value());
  // The book carries the split: Ausbau of the old meter at 1350500 MilliKwh, then Einbau of N at
  // 300 with the note, then 12000 on N.
  EXPECT_EQ(*book,
            (std::vector<Reading>{
                At(2026, 1, 6, "", Register::Bezug, 1000000),
                At(2026, 2, 6, "", Register::Bezug, 1310000),
                At(2026, 2, 15, "", Register::Bezug, 1350500, ReadingKind::Ausbau),
                At(2026, 2, 15, "N", Register::Bezug, 300, ReadingKind::Einbau, "neuer Zähler"),
                At(2026, 2, 20, "N", Register::Bezug, 12000)}));
}

TEST_F(ReadingImportDialogTest, TheExchangeIsAskedAsZaehlerwechselAsksAndOctoberKeepsItsKwh) {
  const QString file = Write("wechsel.csv",
                             "Datum;Stand\r\n01.10.2026;14.480,3\r\n01.11.2026;120,5\r\n"
                             "01.12.2026;380,2\r\n");
  const std::optional<std::vector<Reading>> book =
      Import(file, {}, [&](CReadingImportDlg&, User& user) {
        EXPECT_EQ(Table(user, IDC_IMPORT_EXCHANGES),
                  (Rows{{"3", "Bezug", "ohne Nummer", "14480,3 kWh am 01.10.2026",
                         "120,5 kWh am 01.11.2026"}}));
        // The day starts empty, and the new first reading starts at "0".
        EXPECT_EQ(user.Shown(IDC_IMPORT_EXCHANGE_DATE), "");
        EXPECT_EQ(user.Shown(IDC_IMPORT_NEW_FIRST), "0");
        user.Type(IDC_IMPORT_EXCHANGE_DATE, "20.10.2026");
        user.Type(IDC_IMPORT_OLD_LAST, "14.600");  // after 14 480,3 only 14 600 fits
        user.Type(IDC_IMPORT_NEW_METER, "1EBZ777");
        // The answer is queued before the press, because the question box is raised during the
        // press. IDYES takes the yesText, 14 600 kWh.
        boxes.QueueAnswer(platform::IDYES);
        user.Press(IDC_IMPORT_TAKE_EXCHANGE);
        EXPECT_EQ(boxes.texts(),
                  std::vector<std::string>{"Meinten Sie 14 600 kWh oder 14,600 kWh?"});
        EXPECT_EQ(boxes.requests().at(0).yesText, "14 600 kWh");
        // The Einbau at 0 comes from the untouched prefilled field, and the later rows move to
        // meter 1EBZ777.
        EXPECT_EQ(Table(user, IDC_IMPORT_READINGS),
                  (Rows{{"2", "01.10.2026", "ohne Nummer", "Bezug", "14480,3", "", "", "neu"},
                        {"3", "20.10.2026", "ohne Nummer", "Bezug", "14600", "Ausbau", "", "neu"},
                        {"3", "20.10.2026", "1EBZ777", "Bezug", "0", "Einbau", "", "neu"},
                        {"3", "01.11.2026", "1EBZ777", "Bezug", "120,5", "", "", "neu"},
                        {"4", "01.12.2026", "1EBZ777", "Bezug", "380,2", "", "", "neu"}}));
        user.Press(IDOK);
      });
  ASSERT_TRUE(book.has_value());
  // October as the household reads it, from 01.10. to 01.11.:
  // 14 600,0 - 14 480,3 + 120,5 - 0 = 240,2 kWh (before: 119,7 kWh).
  const DaySeries october =
      ReadingSpread(*book, SpreadMode::Even).BezugDays(DayOf(2026, 10, 2), DayOf(2026, 11, 2));
  // Adds the daily kWh of the even spread over the range; with the exchange, October counts
  // consumption on both meters.
  double kwh = 0;
  for (const double day : october.kwh) kwh += day;
  EXPECT_NEAR(kwh, 240.2, 1e-9);
  // All 31 days of the range must be marked measured, none estimated, because the exchange
  // readings bound them.
  EXPECT_EQ(std::count(october.measured.begin(), october.measured.end(), 1), 31);
}

// When every value fits both separators, the combo asks, and the preview and import follow the
// choice.
TEST_F(ReadingImportDialogTest, TheDecimalSeparatorIsAskedInWordsWhenTheFileLeavesItOpen) {
  struct Case {
    const char* bytes;
    const char* question;
    std::vector<std::string> choices;  // what each separator makes of the reading in question
    std::vector<std::string> withComma;
    std::vector<std::string> withPoint;
    std::vector<MilliKwh> imported;  // with the point chosen
  };
  // "12.345" reads as 12345 kWh with a decimal comma (point as thousands) and 12,345 kWh with a
  // decimal point, imported as 12345 MilliKwh.
  const Case cases[] = {
      {"Datum;Stand\r\n31.12.2025;12.345\r\n31.01.2026;12.500\r\n",
       "Zeile 2: „12.345“ – Komma oder Punkt als Dezimaltrennzeichen?",
       {"Komma: 12 345,0 kWh", "Punkt: 12,345 kWh"},
       {"12345", "12500"},
       {"12,345", "12,5"},
       {12345, 12500}},
      // "45,210" is 45,21 with a decimal comma and 45210 with a decimal point.
      {"Datum;Stand\r\n31.12.2025;45,210\r\n31.01.2026;45,500\r\n",
       "Zeile 2: „45,210“ – Komma oder Punkt als Dezimaltrennzeichen?",
       {"Komma: 45,210 kWh", "Punkt: 45 210,0 kWh"},
       {"45,21", "45,5"},
       {"45210", "45500"},
       {45210000, 45500000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    // Both cases write the same name; the stream truncates, so each case reads only its own bytes.
    const QString file = Write("offen.csv", c.bytes);
    const std::optional<std::vector<Reading>> book =
        Import(file, {}, [&](CReadingImportDlg&, User& user) {
          auto* decimal = qobject_cast<QComboBox*>(user.Item(IDC_IMPORT_DECIMAL));
          ASSERT_NE(decimal, nullptr);
          EXPECT_TRUE(decimal->isEnabled());
          EXPECT_EQ(user.Shown(IDC_IMPORT_DECIMAL_QUESTION), c.question);
          // A screen reader hears the question on the edit part that takes the focus.
          QAccessibleInterface* named = QAccessible::queryAccessibleInterface(decimal->lineEdit());
          ASSERT_NE(named, nullptr);
          EXPECT_EQ(named->text(QAccessible::Name).toStdString(), c.question);
          std::vector<std::string> choices;
          for (int i = 0; i < decimal->count(); ++i)
            choices.push_back(decimal->itemText(i).toStdString());
          EXPECT_EQ(choices, c.choices);
          // The comma reading, index 0, is shown before the user chooses.
          EXPECT_EQ(user.Shown(IDC_IMPORT_DECIMAL), c.choices[0]) << "the German form assumed";
          EXPECT_EQ(Column(Table(user, IDC_IMPORT_READINGS), 4), c.withComma);
          // Picking index 1 re-reads the table at once, with no other action needed.
          testsupport::ChooseFromList(decimal, 1);
          EXPECT_EQ(user.Shown(IDC_IMPORT_DECIMAL), c.choices[1]);
          EXPECT_EQ(Column(Table(user, IDC_IMPORT_READINGS), 4), c.withPoint);
          // The question stays, and the choice stays offered.
          EXPECT_EQ(user.Shown(IDC_IMPORT_DECIMAL_QUESTION), c.question);
          EXPECT_TRUE(decimal->isEnabled());
          user.Press(IDOK);
        });
    ASSERT_TRUE(book.has_value());
    // The returned book follows the chosen point, not the comma assumed first.
    EXPECT_EQ(*book, (std::vector<Reading>{At(2025, 12, 31, "", Register::Bezug, c.imported[0]),
                                           At(2026, 1, 31, "", Register::Bezug, c.imported[1])}));
  }
  // A file that decides its separator names it without a question.
  Import(Fixture("german_export.csv"), {}, [&](CReadingImportDlg&, User& user) {
    // A decided file shows a plain label and the named separator, and its choice cannot be
    // changed.
    EXPECT_EQ(user.Shown(IDC_IMPORT_DECIMAL_QUESTION), "Dezimaltrennzeichen:");
    EXPECT_EQ(user.Shown(IDC_IMPORT_DECIMAL), "Komma (,)");
    EXPECT_FALSE(user.Item(IDC_IMPORT_DECIMAL)->isEnabled());
    user.Press(IDCANCEL);
  });
}

// Every control carries its label as its accessible name, and Tab follows the template's order.
TEST_F(ReadingImportDialogTest, EveryControlIsReachedByKeyboardUnderItsLabel) {
  Import(Fixture("bad_rows.csv"), {}, [&](CReadingImportDlg& dialog, User& user) {
    EXPECT_EQ(dialog.window()->windowTitle().toStdString(), kCaption);
    const std::pair<int, const char*> names[] = {
        {IDC_IMPORT_FILE, "Datei:"},
        {IDC_IMPORT_READINGS, "Erkannte Zählerstände:"},
        {IDC_IMPORT_REFUSED, "Nicht übernommene Zeilen:"},
        {IDC_IMPORT_EXCHANGES, "Vorgeschlagene Zählerwechsel:"},
        {IDC_IMPORT_EXCHANGE_DATE, "Datum des Wechsels:"},
        {IDC_IMPORT_OLD_LAST, "Letzter Stand des alten Zählers:"},
        {IDC_IMPORT_NEW_METER, "Nummer des neuen Zählers:"},
        {IDC_IMPORT_NEW_FIRST, "Erster Stand des neuen Zählers:"},
        {IDC_IMPORT_TAKE_EXCHANGE, "Zählerwechsel eintragen"},
        {IDC_IMPORT_SUMMARY, "Ergebnis:"},
        {IDOK, "Importieren"},
        {IDCANCEL, "Abbrechen"},
    };
    // Each name must equal the label's text, colon included, so screen readers read what is
    // printed.
    for (const auto& [id, expected] : names) EXPECT_EQ(user.AccessibleName(id), expected) << id;
    // The combo box itself reports its text on this platform; its name is on
    // it and on the edit part that takes the focus.
    auto* decimal = qobject_cast<QComboBox*>(user.Item(IDC_IMPORT_DECIMAL));
    ASSERT_NE(decimal, nullptr);
    EXPECT_EQ(decimal->accessibleName().toStdString(), "Dezimaltrennzeichen:");
    QAccessibleInterface* decimalEdit = QAccessible::queryAccessibleInterface(decimal->lineEdit());
    ASSERT_NE(decimalEdit, nullptr);
    EXPECT_EQ(decimalEdit->text(QAccessible::Name).toStdString(), "Dezimaltrennzeichen:");

    // Tab goes through the template's order; from the combo box on through
    // its edit part.
    EXPECT_EQ(user.NextTabStop(IDC_IMPORT_FILE), decimal);
    // The focus chain from the combo's edit part can hold widgets without Tab focus; they are
    // skipped until the next real tab stop.
    QWidget* afterDecimal = decimal->lineEdit()->nextInFocusChain();
    while (!(afterDecimal->focusPolicy() & Qt::TabFocus))
      afterDecimal = afterDecimal->nextInFocusChain();
    EXPECT_EQ(afterDecimal, user.Item(IDC_IMPORT_READINGS));
    const int order[] = {IDC_IMPORT_READINGS,
                         IDC_IMPORT_REFUSED,
                         IDC_IMPORT_EXCHANGES,
                         IDC_IMPORT_EXCHANGE_DATE,
                         IDC_IMPORT_OLD_LAST,
                         IDC_IMPORT_NEW_METER,
                         IDC_IMPORT_NEW_FIRST,
                         IDC_IMPORT_TAKE_EXCHANGE,
                         IDC_IMPORT_SUMMARY,
                         IDOK,
                         IDCANCEL};
    // Checks each consecutive pair; where Tab goes after Abbrechen is not checked.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
      EXPECT_EQ(user.NextTabStop(order[i]), user.Item(order[i + 1])) << "after " << order[i];
    }
    user.Press(IDCANCEL);
  });
}

}  // namespace
