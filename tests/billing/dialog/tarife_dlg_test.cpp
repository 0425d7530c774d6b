// The tariffs dialog through its real widgets: rows typed in, picked from
// the table with the mouse, changed and deleted, each refusal told with
// the file left as it was, and the bytes of Tarife.csv read back.
#include "billing/dialog/tarife_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/modal_driver.h"
#include "record/safe_file.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"
#include "tests/support/qt_dialog_user.h"
#include "tests/support/qt_temp_home.h"

namespace {

namespace fs = std::filesystem;
using platform::IDNO;
using platform::IDYES;
using User = testsupport::DialogUser;

// The header line every written Tarife.csv begins with, byte for byte. Expected files are built as
// kHead followed by data rows, each ending in "\r\n", so a test compares the whole file and not
// just its rows.
const std::string kHead =
    "\xEF\xBB\xBFGültig ab;Arbeitspreis;Arbeitspreis NT;Grundpreis pro Monat;Grundpreis pro "
    "Jahr;Einspeisevergütung;Gutschrift pro Jahr\r\n";

// One tariff row as typed into the seven fields. Only validFrom and price lack a default, so a
// brace list such as {"01.07.2025", "abc"} leaves the other five as empty texts, and Fill types
// those empty texts too.
struct Row {
  const char* validFrom;
  const char* price;
  const char* priceNt = "";
  const char* feeMonth = "";
  const char* feeYear = "";
  const char* feedIn = "";
  const char* credit = "";
};

// Each test drives a real CTarifeDlg through Run. The tariffs path points into a temporary home,
// so every file a test reads or checks lives there.
class TariffsDialogTest : public testsupport::DialogTest<CTarifeDlg> {
 protected:
  // The dialog templates are installed before any Run opens the dialog. The path is set here so
  // that File() and the dialog always name the same file until a test reassigns m_pathTariffs.
  TariffsDialogTest() {
    resources::InstallDialogTemplates();
    m_dialog.m_pathTariffs = m_home.root() / "Tarife.csv";
  }

  fs::path File() const { return m_dialog.m_pathTariffs; }
  // Gives the whole file, or "(keine Datei)" when ReadWholeFile yields no value, so a file that
  // was never written shows up plainly in a failed EXPECT_EQ.
  std::string Bytes() const { return ReadWholeFile(File()).value_or("(keine Datei)"); }

  // Types the fields in the dialog's order, from the valid-from date to the credit, including the
  // ones a Row leaves empty.
  static void Fill(User& user, const Row& row) {
    user.Type(IDC_TARIFF_VALID_FROM, row.validFrom);
    user.Type(IDC_TARIFF_PRICE, row.price);
    user.Type(IDC_TARIFF_PRICE_NT, row.priceNt);
    user.Type(IDC_TARIFF_FEE_MONTH, row.feeMonth);
    user.Type(IDC_TARIFF_FEE_YEAR, row.feeYear);
    user.Type(IDC_TARIFF_FEED_IN, row.feedIn);
    user.Type(IDC_TARIFF_CREDIT, row.credit);
  }
  // A click on the row's first cell, as a person picks it.
  static void ClickRow(User& user, int row) {
    auto* table = qobject_cast<QTableView*>(user.Item(IDC_TARIFF_LIST));
    // An ASSERT in a void helper only leaves ClickRow; the calling test goes on and fails on its
    // own later checks.
    ASSERT_NE(table, nullptr);
    // visualRect is in viewport coordinates, which is why the click goes to the viewport and not
    // to the table widget. The row must therefore be visible for the click to land on it.
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  }
  // Reads the display texts of one column from the table's model, top to bottom. Assertions
  // therefore see the table's order and its formatting, such as "0.2428" with a dot although
  // "0,2428" was typed.
  static std::vector<std::string> Column(User& user, int column) {
    auto* table = qobject_cast<QTableView*>(user.Item(IDC_TARIFF_LIST));
    std::vector<std::string> texts;
    for (int r = 0; r < table->model()->rowCount(); ++r)
      texts.push_back(table->model()->index(r, column).data().toString().toStdString());
    return texts;
  }

  // The temporary home whose root holds Tarife.csv. It is a member so it exists before the
  // constructor builds the path from it.
  testsupport::QtTempHome m_home;
};

// Covers ordering by date, writing on each add rather than at OK, and how typed numbers are
// normalised in the file.
TEST_F(TariffsDialogTest, RowsAreAddedInDateOrderAndWrittenAtOnce) {
  Run([&](User& user) {
    Fill(user, {"01.01.2026", "0,3412", "", "14,50"});
    user.Press(IDC_TARIFF_ADD);
    // The file is already written after the first add, before OK. Empty fields become empty cells
    // between semicolons, and "14,50" is stored as typed.
    EXPECT_EQ(Bytes(), kHead + "01.01.2026;0,3412;;14,50;;;\r\n");
    // The second row uses a dot in "0.3187" and whole euros "150" and "165". The file then holds
    // "0,3187", "150,00" and "165,00": a comma throughout, and two decimals for the euro amounts.
    Fill(user, {"01.01.2025", "0.3187", "0,2428", "", "150", "0,0794", "165"});
    user.Press(IDC_TARIFF_ADD);
    // The later-added row sorts first because its date is earlier.
    EXPECT_EQ(Column(user, 0), (std::vector<std::string>{"01.01.2025", "01.01.2026"}));
    EXPECT_EQ(Column(user, 2), (std::vector<std::string>{"0.2428", ""}));
    user.Press(platform::IDOK);
  });
  EXPECT_EQ(Bytes(), kHead +
                         "01.01.2025;0,3187;0,2428;;150,00;0,0794;165,00\r\n"
                         "01.01.2026;0,3412;;14,50;;;\r\n");
  // A valid add asks nothing and warns about nothing, so no message box was requested.
  EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(TariffsDialogTest, ARefusedRowIsToldAndTheFileStaysAsItWas) {
  const std::string before = kHead + "01.01.2025;0,30;;11,00;;;\r\n";
  ASSERT_TRUE(ReplaceFileContents(File(), before));
  // Each case is a row the dialog must refuse with exactly this one message. "31.02.2025" has the
  // right shape but names no real day, and the last case fills both the monthly and the yearly
  // base fee.
  const struct {
    Row row;
    const char* message;
  } cases[] = {
      {{"01.07.2025", "abc"}, "Arbeitspreis: „abc“ ist keine Zahl."},
      {{"01.07.2025", "-0,30"},
       "Arbeitspreis: „-0,30“ ist negativ; erlaubt sind nur Beträge über 0."},
      {{"01.07.2025", "", "", "12"},
       "Der Tarif ab 01.07.2025 hat keinen Arbeitspreis: bitte geben Sie ihn in €/kWh ein."},
      {{"31.02.2025", "0,30"}, "Gültig ab: „31.02.2025“ ist kein Datum (TT.MM.JJJJ)."},
      {{"01.07.2025", "0,30", "", "", "", "", "x"}, "Gutschrift pro Jahr: „x“ ist keine Zahl."},
      {{"01.07.2025", "0,30", "", "12", "144"},
       "Grundpreis: bitte geben Sie ihn entweder pro Monat oder pro Jahr an, nicht beides."},
  };
  // Each case opens a fresh dialog over the same stored file. The boxes are cleared first so
  // texts() holds only this case's message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    m_boxes.clear();
    Run([&](User& user) {
      Fill(user, c.row);
      user.Press(IDC_TARIFF_ADD);
      // The table still shows only the stored row, so a refused row is never listed.
      EXPECT_EQ(Column(user, 0), (std::vector<std::string>{"01.01.2025"}));
      user.Press(platform::IDOK);
    });
    EXPECT_EQ(m_boxes.texts(), (std::vector<std::string>{c.message}));
    ASSERT_EQ(m_boxes.requests().size(), 1u);
    EXPECT_EQ(m_boxes.requests()[0].caption, "Tarife...");
    // The file stays identical even after OK, so pressing OK does not store the refused row
    // either.
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(TariffsDialogTest, ASecondRowOnADateReplacesTheFirstOnlyWhenTheHouseholdSaysSo) {
  const std::string before = kHead + "01.01.2025;0,30;;11,00;;;\r\n";
  ASSERT_TRUE(ReplaceFileContents(File(), before));
  const char question[] =
      "Für den 01.01.2025 gibt es schon einen Tarif. Möchten Sie ihn durch den neuen ersetzen?";
  // IDNO runs first. Its run leaves the file unchanged, so the IDYES run asks the same question
  // about the same stored row.
  for (const int answer : {IDNO, IDYES}) {
    m_boxes.clear();
    m_boxes.QueueAnswer(answer);
    Run([&](User& user) {
      Fill(user, {"01.01.2025", "0,32", "", "12"});
      user.Press(IDC_TARIFF_ADD);
      user.Press(platform::IDOK);
    });
    EXPECT_EQ(m_boxes.texts(), (std::vector<std::string>{question}));
    // With IDYES the new row replaces the old one on the same date rather than adding a second
    // one; "12" is stored as "12,00".
    EXPECT_EQ(Bytes(), answer == IDNO ? before : kHead + "01.01.2025;0,32;;12,00;;;\r\n");
  }
}

// The real question box, answered with one Enter as a hurried household
// does: each of the three questions keeps the stored rows.
TEST_F(TariffsDialogTest, EnterOnAReplaceOrDeleteQuestionKeepsTheStoredRows) {
  const std::string before = kHead + "01.01.2025;0,30;;11,00;;;\r\n01.01.2026;0,34;;12,00;;;\r\n";
  ASSERT_TRUE(ReplaceFileContents(File(), before));
  platform::SetMessageBoxResponder({});  // the boxes are shown, not answered
  std::vector<std::string> asked;
  // Pushes a driver for the next modal box only, so it is called once before each press that opens
  // a question. The driver records the box text and presses Return, so the result depends on the
  // box's default button.
  const auto enterOnTheBox = [&] {
    platform::PushModalDriver([&](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      asked.push_back(box->text().toStdString());
      QTest::keyClick(box, Qt::Key_Return);
    });
  };
  Run([&](User& user) {
    // "Hinzufügen" on the date of the first row.
    Fill(user, {"01.01.2025", "0,32", "", "12"});
    enterOnTheBox();
    user.Press(IDC_TARIFF_ADD);
    // Return on the replace question left the stored rows as they were.
    EXPECT_EQ(Bytes(), before);
    // "Ändern" of the second row onto the first row's date.
    ClickRow(user, 1);
    // Edit brings the second row into the fields; moving its date onto the first row's date makes
    // Change ask the same replace question.
    user.Press(IDC_TARIFF_EDIT);
    user.Type(IDC_TARIFF_VALID_FROM, "01.01.2025");
    enterOnTheBox();
    user.Press(IDC_TARIFF_CHANGE);
    EXPECT_EQ(Bytes(), before);
    // "Löschen" of the first row.
    ClickRow(user, 0);
    enterOnTheBox();
    user.Press(IDC_TARIFF_DELETE);
    // Return on the delete question kept both rows in the table as well as in the file.
    EXPECT_EQ(Column(user, 0), (std::vector<std::string>{"01.01.2025", "01.01.2026"}));
    user.Press(platform::IDOK);
  });
  const std::string replace =
      "Für den 01.01.2025 gibt es schon einen Tarif. Möchten Sie ihn durch den neuen ersetzen?";
  EXPECT_EQ(asked,
            (std::vector<std::string>{replace, replace, "Den Tarif ab 01.01.2025 löschen?"}));
  EXPECT_EQ(Bytes(), before);
}

TEST_F(TariffsDialogTest, APickedRowIsEditedChangedAndDeleted) {
  ASSERT_TRUE(ReplaceFileContents(
      File(), kHead + "01.01.2025;0,30;;11,00;;;\r\n01.01.2026;0,34;;12,00;;;\r\n"));
  // Answers are used in the order the boxes appear: first the notice that nothing has been picked,
  // then the delete question.
  m_boxes.QueueAnswer(platform::IDOK);  // nothing picked
  m_boxes.QueueAnswer(IDYES);           // "löschen?"
  Run([&](User& user) {
    // Nothing picked yet: told so, nothing changed.
    user.Press(IDC_TARIFF_CHANGE);
    ClickRow(user, 1);
    user.Press(IDC_TARIFF_EDIT);
    // Edit shows the stored values with a dot and their stored decimals, e.g. "12.00" for a file
    // cell "12,00".
    EXPECT_EQ(user.Shown(IDC_TARIFF_VALID_FROM), "01.01.2026");
    EXPECT_EQ(user.Shown(IDC_TARIFF_PRICE), "0.34");
    EXPECT_EQ(user.Shown(IDC_TARIFF_FEE_MONTH), "12.00");
    // The price rise comes a month later and higher.
    user.Type(IDC_TARIFF_VALID_FROM, "01.02.2026");
    user.Type(IDC_TARIFF_PRICE, "0,35");
    // Change moves the picked row to its new date instead of adding one, so the table still has
    // two rows and the old 01.01.2026 row is gone.
    user.Press(IDC_TARIFF_CHANGE);
    EXPECT_EQ(Column(user, 0), (std::vector<std::string>{"01.01.2025", "01.02.2026"}));
    EXPECT_EQ(Bytes(), kHead + "01.01.2025;0,30;;11,00;;;\r\n01.02.2026;0,35;;12,00;;;\r\n");
    ClickRow(user, 0);
    user.Press(IDC_TARIFF_DELETE);
    EXPECT_EQ(Column(user, 0), (std::vector<std::string>{"01.02.2026"}));
    user.Press(platform::IDOK);
  });
  EXPECT_EQ(m_boxes.texts(), (std::vector<std::string>{
                                 "Bitte holen Sie den Tarif zuerst mit „Bearbeiten“ in die Felder.",
                                 "Den Tarif ab 01.01.2025 löschen?"}));
  EXPECT_EQ(Bytes(), kHead + "01.02.2026;0,35;;12,00;;;\r\n");
}

TEST_F(TariffsDialogTest, AFileThatCannotBeWrittenOrReadKeepsTableAndFile) {
  const char failed[] =
      "Die Tarife konnten nicht gespeichert werden.\nDie bisherige Datei ist unverändert.";
  const char unreadable[] = "Solange die Datei nicht gelesen werden kann, wird sie nicht geändert.";
  // A folder that is not there: nothing can be written into it.
  m_dialog.m_pathTariffs = m_home.root() / "fehlt" / "Tarife.csv";
  Run([&](User& user) {
    Fill(user, {"01.01.2025", "0,30"});
    user.Press(IDC_TARIFF_ADD);
    // After the failed write the table stays empty; it never lists a row the file does not hold.
    EXPECT_TRUE(Column(user, 0).empty());
    user.Press(platform::IDOK);
  });
  EXPECT_EQ(m_boxes.texts(), (std::vector<std::string>{failed}));
  // Neither the file nor its folder was created.
  EXPECT_FALSE(fs::exists(m_dialog.m_pathTariffs));

  // A folder where the file should be: it cannot be read, so it is told at
  // the opening and never replaced.
  m_boxes.clear();
  m_dialog.m_pathTariffs = m_home.root() / "Tarife.csv";
  // A directory stands at the file's path, so it can neither be read nor replaced.
  fs::create_directories(File());
  Run([&](User& user) {
    Fill(user, {"01.01.2025", "0,30"});
    user.Press(IDC_TARIFF_ADD);
    EXPECT_TRUE(Column(user, 0).empty());
    user.Press(platform::IDOK);
  });
  // One message comes at the opening and contains the unreadable text; the second, from the add,
  // is exactly that text.
  ASSERT_EQ(m_boxes.texts().size(), 2u);
  EXPECT_NE(m_boxes.texts()[0].find(unreadable), std::string::npos) << m_boxes.texts()[0];
  EXPECT_EQ(m_boxes.texts()[1], unreadable);
  EXPECT_TRUE(fs::is_directory(File()));
}

// Another window saved Tarife.csv while this one was open: a row added
// then writes nothing over it, the message says so and the table shows the
// file; the row entered once more is stored beside the other window's.
TEST_F(TariffsDialogTest, AChangeOnDiskWhileOpenIsKeptAndShown) {
  ASSERT_TRUE(ReplaceFileContents(File(), kHead + "01.01.2025;0,30;;11,00;;;\r\n"));
  const std::string outside = kHead +
                              "01.01.2025;0,30;;11,00;;;\r\n"
                              "01.07.2025;0,33;;11,00;;;\r\n";
  Run([&](User& user) {
    // Writing the file inside Run, after the dialog has already read it, stands for another window
    // saving while this one is open.
    ASSERT_TRUE(ReplaceFileContents(File(), outside));
    Fill(user, {"01.01.2026", "0,35", "", "12"});
    user.Press(IDC_TARIFF_ADD);
    // The add writes nothing over the newer file.
    EXPECT_EQ(Bytes(), outside);
    ASSERT_EQ(m_boxes.texts().size(), 1u);
    EXPECT_EQ(m_boxes.texts()[0],
              "„Tarife.csv“ wurde geändert, während dieses Fenster offen war. Ihre Änderung ist "
              "nicht gespeichert; die Tabelle zeigt jetzt den Stand der Datei. Bitte geben Sie "
              "sie noch einmal ein.");
    EXPECT_EQ(Column(user, 0), (std::vector<std::string>{"01.01.2025", "01.07.2025"}));
    EXPECT_EQ(Column(user, 1), (std::vector<std::string>{"0.30", "0.33"}));

    // The fields still hold the typed row, so a second press of Add with no retyping stores it
    // after the other window's rows.
    user.Press(IDC_TARIFF_ADD);
    EXPECT_EQ(Bytes(), outside + "01.01.2026;0,35;;12,00;;;\r\n");
    EXPECT_EQ(Column(user, 0),
              (std::vector<std::string>{"01.01.2025", "01.07.2025", "01.01.2026"}));
    user.Press(platform::IDOK);
  });
  // Only the one message from the first add was shown during the whole run.
  EXPECT_EQ(m_boxes.texts().size(), 1u);
}

TEST_F(TariffsDialogTest, FieldsAreNamedByTheirLabels) {
  Run([&](User& user) {
    const struct {
      int id;
      const char* name;
    } named[] = {
        {IDC_TARIFF_VALID_FROM, "Gültig ab (TT.MM.JJJJ):"},
        {IDC_TARIFF_PRICE, "Arbeitspreis (€/kWh):"},
        {IDC_TARIFF_PRICE_NT, "Arbeitspreis NT (€/kWh):"},
        {IDC_TARIFF_FEE_MONTH, "Grundpreis pro Monat (€):"},
        {IDC_TARIFF_FEE_YEAR, "Grundpreis pro Jahr (€):"},
        {IDC_TARIFF_FEED_IN, "Einspeisevergütung (€/kWh):"},
        {IDC_TARIFF_CREDIT, "Gutschrift pro Jahr (€, §14a):"},
        {IDC_TARIFF_LIST, "Tarife ab ihrem Datum (Preise brutto, wie der Versorger sie nennt):"},
        {IDC_TARIFF_ADD, "Hinzufügen"},
        {IDC_TARIFF_DELETE, "Löschen"},
    };
    // Printing n.id on failure tells which control's accessible name differs from its label.
    for (const auto& n : named) EXPECT_EQ(user.AccessibleName(n.id), n.name) << n.id;
    user.Press(platform::IDOK);
  });
}

// Every heading stands whole in the list, "Gutschrift pro Jahr" at its
// right end included, and no column lies beyond the list's width.
TEST_F(TariffsDialogTest, EveryHeadingIsWhole) {
  Run([&](User& user) {
    auto* table = qobject_cast<QTableView*>(user.Item(IDC_TARIFF_LIST));
    ASSERT_NE(table, nullptr);
    QHeaderView* header = table->horizontalHeader();
    // Seven columns, one for each field of a row.
    ASSERT_EQ(header->count(), 7);
    // simplified() folds line breaks and extra spaces, so a heading split over two lines still
    // compares equal.
    EXPECT_EQ(table->model()->headerData(6, Qt::Horizontal).toString().simplified(),
              QStringLiteral("Gutschrift pro Jahr"));
    for (int c = 0; c < header->count(); ++c)
      EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << c;
    // The sections together fit the viewport, so no column lies past the visible width.
    EXPECT_LE(header->length(), table->viewport()->width());
    user.Press(platform::IDOK);
  });
}

}  // namespace
