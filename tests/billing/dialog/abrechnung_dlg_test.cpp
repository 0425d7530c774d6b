// The bill forecast dialog through its real widgets: the settings typed key by
// key, "Berechnen", "Drucken" and "Zurück" clicked, the message box recorder
// answering, the settings file and the printed page read back.
#include "billing/dialog/abrechnung_dlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "billing/forecast/forecast_settings_file.h"
#include "platform/drawing/printing.h"
#include "platform/frame/file_dialog.h"
#include "record/data_folders.h"
#include "record/kwh_archive.h"
#include "record/number_text.h"
#include "record/safe_file.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"
#include "tests/support/qt_dialog_user.h"
#include "tests/support/qt_pdf_pages.h"
#include "tests/support/qt_temp_home.h"

namespace {

namespace fs = std::filesystem;
using platform::IDCANCEL;
using platform::IDOK;
using User = testsupport::DialogUser;

// Every message box this dialog raises is expected to carry this caption; the refusal tests check
// it on each recorded request.
const char kCaption[] = "Abrechnung und Prognose...";
// This is the basis line shown when no previous-year file takes part in the estimate. Three tests
// compare it, including one that first uses a previous year and then clears the field.
const char kProfileBasis[] =
    "Geschätzt nach dem Standardlastprofil H25 für Haushalte (eine Näherung).";

// January to March of a year at 0.30 € per kWh and 10 € a month.
YearFigures ThreeMonths() {
  // Only months 0 to 2 get figures, and the rest keep YearFigures' defaults, so the list marks
  // month 3 onwards "geschätzt". The euro texts follow the tariff set in the fixture: 400 × 0.30 +
  // 10 = 130, 350 × 0.30 + 10 = 115, 330 × 0.30 + 10 = 109.
  YearFigures year;
  const double kwh[3] = {400, 350, 330};
  const char* euro[3] = {"130.00 €", "115.00 €", "109.00 €"};
  for (int m = 0; m < 3; ++m) {
    year.kwh[m] = kwh[m];
    // The list later shows "400.00 kWh" for January, so its kWh column is formatted from kwh and
    // not from this text.
    year.kwhText[m] = "x kWh";
    year.euroText[m] = euro[m];
  }
  return year;
}

class BillForecastDialogTest : public testsupport::DialogTest<CAbrechnungDlg> {
 protected:
  // Templates and data folder must be in place before any Run, because the dialog is built from
  // the templates and stores its settings file in the primary folder, which is created here so
  // that a save can succeed.
  BillForecastDialogTest() {
    resources::InstallDialogTemplates();
    SetDataFolderPaths(DataFolderPathsFromEnvironment());
    fs::create_directories(GetDataFolderPaths().primary);
    m_dialog.m_year = ThreeMonths();
    // This tariff yields the euro texts in ThreeMonths and the "Tarif: 0.30 €… 10.00 €" line on
    // the printed page.
    m_dialog.m_tariff = {0.30, 10};
  }
  // The responders are cleared so that a lambda capturing a test's locals is not called after that
  // test has ended.
  ~BillForecastDialogTest() override {
    platform::SetFileDialogResponder({});
    platform::SetPrintDialogResponder({});
  }

  fs::path SettingsFile() const { return GetDataFolderPaths().primary / kBillingSettingsFile; }
  // An editable combo is typed over rather than picked from its list. ASSERT_NE inside a void
  // helper only returns from the helper, and the calling test then continues.
  static void Choose(User& user, int id, const char* text) {
    auto* combo = qobject_cast<QComboBox*>(user.Item(id));
    ASSERT_NE(combo, nullptr);
    testsupport::TypeOver(combo, QString::fromUtf8(text));
  }
  // Escape in the advance field closes the dialog with IDCANCEL; the refusal test checks that
  // result after each case.
  static void Cancel(User& user) { QTest::keyClick(user.Item(IDC_BILL_ADVANCE), Qt::Key_Escape); }
  // This builds a stored year whose first month is 600 kWh and later months 300 kWh, saved under
  // the temporary home. The previous-year test uses these numbers to trace its scaling.
  fs::path WriteYear(const std::string& name, int months) {
    CPelmo1Doc doc;
    doc.OnNewDocument();
    for (int m = 0; m < months; ++m) {
      doc.m_dKwh[m] = m == 0 ? 600 : 300;
      doc.m_strKwh[m] = "kWh";
    }
    const fs::path path = m_home.root() / name;
    EXPECT_TRUE(ReplaceFileContents(path, StoreDocument(doc)));
    return path;
  }

  testsupport::QtTempHome m_home;
};

TEST_F(BillForecastDialogTest, ThreeMonthsGiveTheYearAndTheAnswer) {
  Run([&](User& user) {
    user.Type(IDC_BILL_ADVANCE, "85");
    user.Press(IDC_BILL_CALCULATE);
    // Twelve rows appear although only three months were entered; the remaining months are filled
    // with estimates.
    EXPECT_EQ(m_dialog.m_listMonths.GetItemCount(), 12);
    EXPECT_EQ(m_dialog.m_listMonths.GetItem(0),
              (platform::ListControl::Row{"Januar", "400.00 kWh", "130.00 €", "eingetragen"}));
    EXPECT_EQ(m_dialog.m_listMonths.GetItemText(3, 3), "geschätzt");
    EXPECT_EQ(m_dialog.m_listMonths.GetItemText(11, 0), "Dezember");
    // 12 × 85.00 = 1020.00.
    EXPECT_EQ(user.Shown(IDC_BILL_ADVANCES), "Abschläge: 12 × 85.00 € = 1020.00 €");
    EXPECT_EQ(user.Shown(IDC_BILL_BASIS), kProfileBasis);
    // rfind with position 0 checks only the prefix, since the figures after it depend on the
    // estimate.
    EXPECT_EQ(user.Shown(IDC_BILL_YEAR_KWH).rfind("Jahresverbrauch: ", 0), 0u);
    EXPECT_EQ(user.Shown(IDC_BILL_DIFFERENCE).rfind("Voraussichtliche Nachzahlung: ", 0), 0u);
    EXPECT_EQ(user.Shown(IDC_BILL_SUGGESTED).rfind("Angemessener Abschlag: ", 0), 0u);
    user.Press(IDOK);
  });
  // A valid computation followed by Zurück raises no message at all.
  EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(BillForecastDialogTest, EveryBadInputIsToldAndNothingIsStored) {
  // This file's three bytes are refused by the year reader with "Unerwartetes Dateiformat", which
  // gives the damaged previous-year case.
  const fs::path damaged = m_home.root() / "Haushalt 2025.kwh";
  ASSERT_TRUE(ReplaceFileContents(damaged, std::string("\x05"
                                                       "ab",
                                                       3)));
  const struct {
    const char* what;
    std::function<void(User&)> input;
    std::string message;
    // When true, Zurück also refuses with the same message and keeps the dialog open; in that case
    // three messages are expected instead of two.
    bool refusedByZurueck;  // the settings themselves are bad
  } cases[] = {
      {"advance empty", [](User&) {}, "Bitte geben Sie Ihren monatlichen Abschlag ein.", true},
      {"advance not a number", [](User& u) { u.Type(IDC_BILL_ADVANCE, "abc"); },
       "Monatlicher Abschlag: „abc“ ist keine Zahl.", true},
      {"advance zero", [](User& u) { u.Type(IDC_BILL_ADVANCE, "0"); },
       "Monatlicher Abschlag: Der Betrag muss größer als 0 sein.", true},
      {"advance negative", [](User& u) { u.Type(IDC_BILL_ADVANCE, "-85,50"); },
       "Monatlicher Abschlag: „-85,50“ ist negativ; erlaubt sind nur Beträge über 0.", true},
      {"advance 1e308", [](User& u) { u.Type(IDC_BILL_ADVANCE, "1e308"); },
       "Monatlicher Abschlag: „1e308“ ist keine Zahl.", true},
      {"advance NaN", [](User& u) { u.Type(IDC_BILL_ADVANCE, "nan"); },
       "Monatlicher Abschlag: „nan“ ist keine Zahl.", true},
      {"price change without a new price",
       [](User& u) {
         u.Type(IDC_BILL_ADVANCE, "85");
         Choose(u, IDC_BILL_CHANGE_MONTH, "Juli");
       },
       "Bitte geben Sie den neuen Preis pro kWh ein,\nder ab der Preisänderung gilt.", true},
      {"no month entered",
       [this](User& u) {
         m_dialog.m_year = YearFigures{};
         u.Type(IDC_BILL_ADVANCE, "85");
       },
       "Es ist noch kein Monat eingetragen.\nBitte geben Sie zuerst Ihre Zählerdaten ein.", false},
      {"previous year damaged",
       [damaged](User& u) {
         u.Type(IDC_BILL_ADVANCE, "85");
         u.Type(IDC_BILL_PREVIOUS_YEAR, damaged.c_str());
       },
       damaged.string() + "\nUnerwartetes Dateiformat.", false},
      {"previous year missing",
       [this](User& u) {
         u.Type(IDC_BILL_ADVANCE, "85");
         u.Type(IDC_BILL_PREVIOUS_YEAR, (m_home.root() / "fehlt.kwh").c_str());
       },
       (m_home.root() / "fehlt.kwh").string() +
           "\nDie Datei kann nicht gefunden werden.\nÜberprüfen Sie, ob der korrekte Pfad und "
           "Dateiname angegeben wurde.",
       false},
  };
  // Each case gets a fresh dialog run with the message recorder cleared and the three-month year
  // restored, so no case sees another case's input or messages.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_boxes.clear();
    m_dialog.m_year = ThreeMonths();
    // Run returns the dialog's result code, and that code is checked to be IDCANCEL once Escape
    // has closed the dialog.
    const int result = Run([&](User& user) {
      c.input(user);
      user.Press(IDC_BILL_CALCULATE);
      EXPECT_EQ(user.Shown(IDC_BILL_DIFFERENCE), "") << "nothing computed";
      EXPECT_EQ(m_dialog.m_listMonths.GetItemCount(), 0);
      // Drucken validates like Berechnen and shows the same message, which accounts for the second
      // recorded text.
      user.Press(IDC_BILL_PRINT);
      if (c.refusedByZurueck) {
        user.Press(IDOK);
        EXPECT_TRUE(user.Item(IDOK)->isVisible()) << "Zurück keeps the dialog open";
      }
      Cancel(user);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The expected list is built from the same message repeated: Berechnen, Drucken and, for
    // settings errors, Zurück. For example, "advance zero" expects three identical texts.
    const std::vector<std::string> expected(c.refusedByZurueck ? 3 : 2, c.message);
    EXPECT_EQ(m_boxes.texts(), expected);
    for (const auto& request : m_boxes.requests()) {
      EXPECT_EQ(request.caption, kCaption);
      EXPECT_EQ(request.icon, platform::MessageIcon::Information);
    }
    // No refusal path may create the settings file.
    EXPECT_FALSE(fs::exists(SettingsFile()));
  }
}

TEST_F(BillForecastDialogTest, ZurueckStoresTheSettingsAndReopeningShowsThem) {
  // The file holds only a comment line, so the dialog opens with its defaults; the comment must
  // survive the later save as the first line.
  ASSERT_TRUE(ReplaceFileContents(SettingsFile(), std::string("; Haushalt\r\n")));
  Run([&](User& user) {
    EXPECT_EQ(user.Shown(IDC_BILL_COUNT), "12");
    EXPECT_EQ(user.Shown(IDC_BILL_FIRST_MONTH), "Januar");
    EXPECT_EQ(user.Shown(IDC_BILL_CHANGE_MONTH), "keine");
    // A comma is accepted as the decimal separator, and it is stored exactly as typed
    // ("Abschlag=85,50").
    user.Type(IDC_BILL_ADVANCE, "85,50");
    Choose(user, IDC_BILL_COUNT, "11");
    Choose(user, IDC_BILL_FIRST_MONTH, "März");
    Choose(user, IDC_BILL_CHANGE_MONTH, "Juli");
    user.Type(IDC_BILL_NEW_PRICE, "0,34");
    user.Type(IDC_BILL_NEW_BASE_FEE, "12");
    // Never computed with these fields: "Zurück" shows the forecast first.
    user.Press(IDOK);
    EXPECT_TRUE(user.Item(IDOK)->isVisible());
    // 11 × 85.50 = 940.50; the first Zurück only computed and displayed this.
    EXPECT_EQ(user.Shown(IDC_BILL_ADVANCES), "Abschläge: 11 × 85.50 € = 940.50 €");
    // After the computing press, the file is still byte for byte what it was before.
    EXPECT_EQ(ReadWholeFile(SettingsFile()), std::string("; Haushalt\r\n"));
    user.Press(IDOK);
  });
  // The second Zurück appends each setting after the kept comment line, in the order advance,
  // count, first month, price change, new price and base fee.
  EXPECT_EQ(ReadWholeFile(SettingsFile()),
            std::string("; Haushalt\r\nAbschlag=85,50\r\nAnzahlAbschlaege=11\r\n"
                        "Abrechnungsbeginn=M\xE4rz\r\nPreisaenderung=Juli\r\nNeuerPreis=0,34\r\n"
                        "NeueGrundgebuehr=12\r\n"));
  // The reopened dialog gets a year but no tariff, and its fields can only come from the file that
  // has just been written.
  CAbrechnungDlg reopened;
  reopened.m_year = ThreeMonths();
  testsupport::RunDialog(reopened, [&](QDialog&) {
    User user(reopened);
    EXPECT_EQ(user.Shown(IDC_BILL_ADVANCE), "85,50");
    EXPECT_EQ(user.Shown(IDC_BILL_COUNT), "11");
    EXPECT_EQ(user.Shown(IDC_BILL_FIRST_MONTH), "März");
    EXPECT_EQ(user.Shown(IDC_BILL_CHANGE_MONTH), "Juli");
    EXPECT_EQ(user.Shown(IDC_BILL_NEW_PRICE), "0,34");
    EXPECT_EQ(user.Shown(IDC_BILL_NEW_BASE_FEE), "12");
    user.Press(IDC_BILL_CALCULATE);
    // With "März" as the first billing month, the list starts in March rather than January.
    EXPECT_EQ(reopened.m_listMonths.GetItemText(0, 0), "März") << "billing order";
    EXPECT_EQ(user.Shown(IDC_BILL_ADVANCES), "Abschläge: 11 × 85.50 € = 940.50 €");
    Cancel(user);
  });
  EXPECT_TRUE(m_boxes.requests().empty());
}

// Another window saved Abrechnung.ini while this one was open: "OK" then
// writes nothing over it, says so and shows the stored settings; pressed
// once more, it stores what is shown.
TEST_F(BillForecastDialogTest, AChangeOnDiskWhileOpenIsKeptAndShown) {
  // The dialog loads advance 80 from this file when it opens; the test then changes the file
  // behind its back.
  ASSERT_TRUE(ReplaceFileContents(SettingsFile(), std::string("Abschlag=80\r\n")));
  const std::string outside = "Abschlag=95\r\nAnzahlAbschlaege=11\r\n";
  Run([&](User& user) {
    EXPECT_EQ(user.Shown(IDC_BILL_ADVANCE), "80");
    // Written after the dialog has read the file, this stands in for a save made by another
    // window.
    ASSERT_TRUE(ReplaceFileContents(SettingsFile(), outside));
    user.Type(IDC_BILL_ADVANCE, "85");
    user.Press(IDOK);  // computes with 85 first
    user.Press(IDOK);  // then stores: the file changed meanwhile
    // The save is refused: the file still holds exactly what the other window wrote.
    EXPECT_EQ(ReadWholeFile(SettingsFile()), outside);
    ASSERT_EQ(m_boxes.texts().size(), 1u);
    EXPECT_EQ(m_boxes.texts()[0],
              "„Abrechnung.ini“ wurde geändert, während dieses Fenster offen war. Ihre Änderung "
              "ist nicht gespeichert; die Tabelle zeigt jetzt den Stand der Datei. Bitte geben "
              "Sie sie noch einmal ein.");
    // After the refusal the fields are reloaded from the file, so the advance becomes 95 and the
    // count 11.
    EXPECT_EQ(user.Shown(IDC_BILL_ADVANCE), "95");
    EXPECT_EQ(user.Shown(IDC_BILL_COUNT), "11");
    // The reloaded fields count as changed since the last computation, so one press computes and
    // the next one stores.
    user.Press(IDOK);  // computes with what the file holds
    user.Press(IDOK);
  });
  // All six keys are written; those absent from the other window's file get their defaults:
  // Januar, keine and empty prices.
  EXPECT_EQ(ReadWholeFile(SettingsFile()),
            "Abschlag=95\r\nAnzahlAbschlaege=11\r\nAbrechnungsbeginn=Januar\r\n"
            "Preisaenderung=keine\r\nNeuerPreis=\r\nNeueGrundgebuehr=\r\n");
  // Only the one conflict message was shown; the second save raised none.
  EXPECT_EQ(m_boxes.texts().size(), 1u);
}

// Enter in a field computes, as "Berechnen" is the default button; a field
// changed after the forecast is computed anew by "Zurück" before anything
// of it is kept.
TEST_F(BillForecastDialogTest, EnterComputesAndZurueckKeepsOnlyWhatWasComputed) {
  const int result = Run([&](User& user) {
    user.Type(IDC_BILL_ADVANCE, "85");
    // Return in an edit triggers the default button, which computes the forecast and does not
    // close the dialog.
    QTest::keyClick(user.Item(IDC_BILL_ADVANCE), Qt::Key_Return);
    EXPECT_TRUE(user.Item(IDOK)->isVisible()) << "Enter leaves the dialog open";
    EXPECT_EQ(user.Shown(IDC_BILL_ADVANCES), "Abschläge: 12 × 85.00 € = 1020.00 €");
    EXPECT_FALSE(fs::exists(SettingsFile())) << "Enter stores nothing";
    user.Type(IDC_BILL_ADVANCE, "95");
    // Because the advance now differs from what was last computed, this press recomputes and keeps
    // the dialog open instead of storing.
    user.Press(IDOK);
    EXPECT_TRUE(user.Item(IDOK)->isVisible()) << "95 was not computed yet";
    EXPECT_EQ(user.Shown(IDC_BILL_ADVANCES), "Abschläge: 12 × 95.00 € = 1140.00 €");
    EXPECT_FALSE(fs::exists(SettingsFile()));
    user.Press(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(m_boxes.requests().empty());
  // Only the value computed at the second press reaches the file.
  EXPECT_EQ(ReadBillingSettings().advance, "95");
}

TEST_F(BillForecastDialogTest, ThePreviousYearIsProposedAndCanBeChosen) {
  // Only the first file is the previous year the dialog proposes, by name, for "Haushalt
  // 2026.kwh"; the second one is returned later by the file dialog stub.
  const fs::path previous = WriteYear("Haushalt 2025.kwh", 12);
  const fs::path other = WriteYear("Anders 2020.kwh", 12);
  m_dialog.m_strDocumentPath = (m_home.root() / "Haushalt 2026.kwh").string();
  // Only January is entered here, at 660 kWh against the previous year's 600, a ratio of 1.1.
  m_dialog.m_year = {};
  m_dialog.m_year.kwh[0] = 660;
  m_dialog.m_year.kwhText[0] = "660.00 kWh";
  m_dialog.m_year.euroText[0] = "208.00 €";
  std::vector<platform::FileDialogRequest> asked;
  // The responder records each request and returns the other file without showing any window.
  platform::SetFileDialogResponder([&](const platform::FileDialogRequest& request) {
    asked.push_back(request);
    return std::optional<QString>(QString::fromStdString(other.string()));
  });
  Run([&](User& user) {
    EXPECT_EQ(user.Shown(IDC_BILL_PREVIOUS_YEAR), previous.string());
    user.Type(IDC_BILL_ADVANCE, "100");
    user.Press(IDC_BILL_CALCULATE);
    // February is estimated from the previous year: 300 × 660 / 600 = 330.00 kWh.
    EXPECT_EQ(m_dialog.m_listMonths.GetItemText(1, 1), "330.00 kWh");
    EXPECT_EQ(user.Shown(IDC_BILL_BASIS),
              "Geschätzt nach dem Verbrauch des Vorjahres: Haushalt 2025.kwh");
    user.Press(IDC_BILL_CHOOSE_PREVIOUS);
    EXPECT_EQ(user.Shown(IDC_BILL_PREVIOUS_YEAR), other.string());
    // Clearing the field returns the estimate to the load profile, as the basis line shows.
    user.Type(IDC_BILL_PREVIOUS_YEAR, "");
    user.Press(IDC_BILL_CALCULATE);
    EXPECT_EQ(user.Shown(IDC_BILL_BASIS), kProfileBasis);
    user.Press(IDOK);
  });
  // Only the choose button opened a file dialog; the proposal at opening did not.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, platform::FileDialogKind::Open);
  EXPECT_EQ(asked[0].filter, "Wattimo Files (*.kwh)");
}

TEST_F(BillForecastDialogTest, FieldsAreNamedByTheirLabelsAndTabFollowsTheLayout) {
  Run([&](User& user) {
    const struct {
      int id;
      const char* name;
    } named[] = {
        {IDC_BILL_ADVANCE, "Monatlicher Abschlag (€):"},
        {IDC_BILL_COUNT, "Anzahl der Abschläge:"},
        {IDC_BILL_FIRST_MONTH, "Abrechnungsjahr beginnt im:"},
        {IDC_BILL_CHANGE_MONTH, "Preisänderung ab:"},
        {IDC_BILL_NEW_PRICE, "Neuer Preis pro kWh (€):"},
        {IDC_BILL_NEW_BASE_FEE, "Neue Grundgebühr (€):"},
        {IDC_BILL_PREVIOUS_YEAR, "Vorjahr (.kwh-Datei):"},
        {IDC_BILL_MONTHS, "Monate des Abrechnungsjahres:"},
        {IDC_BILL_YEAR_KWH, "Jahresverbrauch:"},
        {IDC_BILL_DIFFERENCE, "Nachzahlung oder Guthaben:"},
        {IDC_BILL_SUGGESTED, "Angemessener Abschlag:"},
        {IDC_BILL_BASIS, "Grundlage der Schätzung:"},
        {IDC_BILL_CALCULATE, "Berechnen"},
        {IDC_BILL_PRINT, "Drucken"},
    };
    for (const auto& n : named) {
      // A combo box reports its text on this platform; the edit part that
      // takes the focus carries the label's name.
      auto* combo = qobject_cast<QComboBox*>(user.Item(n.id));
      // For combos, the accessible interface is taken from the line edit, because that part
      // carries the label's name and receives the focus.
      QAccessibleInterface* named = QAccessible::queryAccessibleInterface(
          combo != nullptr ? static_cast<QWidget*>(combo->lineEdit()) : user.Item(n.id));
      ASSERT_NE(named, nullptr);
      EXPECT_EQ(named->text(QAccessible::Name).toStdString(), n.name) << n.id;
    }
    // The expected Tab order runs from the three buttons into the fields from top to bottom,
    // ending at the month list.
    const int order[] = {IDC_BILL_CALCULATE,     IDC_BILL_PRINT,           IDOK,
                         IDC_BILL_ADVANCE,       IDC_BILL_COUNT,           IDC_BILL_FIRST_MONTH,
                         IDC_BILL_CHANGE_MONTH,  IDC_BILL_NEW_PRICE,       IDC_BILL_NEW_BASE_FEE,
                         IDC_BILL_PREVIOUS_YEAR, IDC_BILL_CHOOSE_PREVIOUS, IDC_BILL_MONTHS};
    // Focus starts on the first control, and each Tab is sent to whichever widget currently has
    // the focus.
    user.Item(order[0])->setFocus();
    for (std::size_t i = 1; i < std::size(order); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      QWidget* wanted = user.Item(order[i]);
      // A combo box's edit part holds the focus inside it.
      EXPECT_TRUE(focus == wanted || wanted->isAncestorOf(focus)) << "control " << order[i];
    }
    Cancel(user);
  });
}

TEST_F(BillForecastDialogTest, DruckenPrintsTheForecastOnOnePage) {
  const QString pdf = QString::fromStdString((m_home.root() / "prognose.pdf").string());
  // The responder turns the print dialog into PDF output in the temporary home and accepts it, so
  // the page can be read back.
  platform::SetPrintDialogResponder([&](QPrinter& printer, platform::PrintDialogKind) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  m_dialog.m_strDocumentTitle = "Haushalt 2026.kwh";
  Run([&](User& user) {
    user.Type(IDC_BILL_ADVANCE, "85");
    // Drucken is pressed without Berechnen, and the page still contains the forecast, so printing
    // computes it first.
    user.Press(IDC_BILL_PRINT);
    user.Press(IDOK);
  });
  EXPECT_EQ(testsupport::PdfPageCount(pdf), 1);
  const QStringList lines = testsupport::PdfLines(pdf);
  const QString text = lines.join(u'\n');
  EXPECT_TRUE(text.contains(QStringLiteral("Abrechnungsprognose - Haushalt 2026.kwh")))
      << text.toStdString();
  // lines.contains requires a whole extracted line to match, while text.contains matches anywhere
  // in the joined text.
  EXPECT_TRUE(lines.contains(QStringLiteral("Januar 400.00 kWh 130.00 € eingetragen")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Abschläge: 12 × 85.00 € = 1020.00 €")));
  EXPECT_TRUE(text.contains(QStringLiteral("Angemessener Abschlag:")));
  // What it was computed with.
  EXPECT_TRUE(lines.contains(QStringLiteral("Tarif: 0.30 € pro kWh, Grundgebühr 10.00 € im Monat")))
      << text.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("Preisänderung: keine"))) << text.toStdString();
  EXPECT_TRUE(lines.contains(QString::fromUtf8(kProfileBasis))) << text.toStdString();
}

// Each text as a household may type it: taken as it reads, or refused with
// what is wrong. The figure shown is the one computed with.
TEST_F(BillForecastDialogTest, TheAdvanceIsReadAsTyped) {
  const struct {
    const char* typed;
    const char* advances;  // the line shown; nullptr: refused
    const char* message;   // the refusal
  } cases[] = {
      {"1.234,56", "Abschläge: 12 × 1234.56 € = 14814.72 €", ""},
      {"1,234.56", "Abschläge: 12 × 1234.56 € = 14814.72 €", ""},
      {"85,50 €", "Abschläge: 12 × 85.50 € = 1026.00 €", ""},
      {"€ 85", "Abschläge: 12 × 85.00 € = 1020.00 €", ""},
      {"1000000", "Abschläge: 12 × 1000000.00 € = 12000000.00 €", ""},
      {"85,555", nullptr, "Monatlicher Abschlag: „85,555“ hat mehr als zwei Nachkommastellen."},
      {"0,001", nullptr, "Monatlicher Abschlag: „0,001“ hat mehr als zwei Nachkommastellen."},
      // A lone separator is the decimal one: 1.234 has three decimals.
      {"1.234", nullptr, "Monatlicher Abschlag: „1.234“ hat mehr als zwei Nachkommastellen."},
      {"1 200", nullptr, "Monatlicher Abschlag: „1 200“ ist keine Zahl."},
      {"12abc", nullptr, "Monatlicher Abschlag: „12abc“ ist keine Zahl."},
      {"12,5,0", nullptr,
       "Monatlicher Abschlag: „12,5,0“ ist keine Zahl: Tausenderpunkte stehen nur vor je drei "
       "Ziffern (1.234,56 oder 1,234.56), das Komma nur einmal."},
      {"1000001", nullptr, "Monatlicher Abschlag: „1000001“ ist zu groß (höchstens 1000000)."},
  };
  // All cases share one dialog run; the recorder is cleared before each case so that only its own
  // message is compared.
  Run([&](User& user) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.typed);
      m_boxes.clear();
      user.Type(IDC_BILL_ADVANCE, c.typed);
      user.Press(IDC_BILL_CALCULATE);
      if (c.advances != nullptr) {
        EXPECT_TRUE(m_boxes.requests().empty());
        EXPECT_EQ(user.Shown(IDC_BILL_ADVANCES), c.advances);
      } else {
        EXPECT_EQ(m_boxes.texts(), std::vector<std::string>{c.message});
        // A refusal right after a successful case leaves the advances line empty, so the earlier
        // result does not stay on screen.
        EXPECT_EQ(user.Shown(IDC_BILL_ADVANCES), "");
      }
    }
    Cancel(user);
  });
}

TEST_F(BillForecastDialogTest, ARefusalClearsTheResults) {
  Run([&](User& user) {
    const int results[] = {IDC_BILL_YEAR_KWH,   IDC_BILL_YEAR_EURO, IDC_BILL_ADVANCES,
                           IDC_BILL_DIFFERENCE, IDC_BILL_SUGGESTED, IDC_BILL_BASIS};
    const std::function<void(User&)> refusals[] = {
        [](User& u) { u.Type(IDC_BILL_ADVANCE, "85,555"); },
        [](User& u) { Choose(u, IDC_BILL_CHANGE_MONTH, "Juli"); },  // without a new price
        [this](User& u) { u.Type(IDC_BILL_PREVIOUS_YEAR, (m_home.root() / "fehlt.kwh").c_str()); },
    };
    for (std::size_t i = 0; i < std::size(refusals); ++i) {
      SCOPED_TRACE(i);
      // Every iteration first restores a valid state (advance 85, no price change, no previous
      // year) and computes a full forecast.
      user.Type(IDC_BILL_ADVANCE, "85");
      Choose(user, IDC_BILL_CHANGE_MONTH, "keine");
      user.Type(IDC_BILL_PREVIOUS_YEAR, "");
      user.Press(IDC_BILL_CALCULATE);
      ASSERT_EQ(m_dialog.m_listMonths.GetItemCount(), 12);
      for (int id : results) EXPECT_NE(user.Shown(id), "") << id;

      m_boxes.clear();
      refusals[i](user);
      // While the message is open, the old forecast is already gone.
      m_boxes.OnRequest([&](const platform::MessageBoxRequest&) {
        EXPECT_EQ(m_dialog.m_listMonths.GetItemCount(), 0);
        for (int id : results) EXPECT_EQ(user.Shown(id), "") << id;
      });
      user.Press(IDC_BILL_CALCULATE);
      // The callback is removed again so that it does not check any later message.
      m_boxes.OnRequest({});
      EXPECT_EQ(m_boxes.requests().size(), 1u);
      EXPECT_EQ(m_dialog.m_listMonths.GetItemCount(), 0);
      for (int id : results) EXPECT_EQ(user.Shown(id), "") << id;
    }
    Cancel(user);
  });
}

// "Meinten Sie 0.40 €/kWh?": Ja puts 0.40 in the field, which is stored and
// computed with; Nein keeps 40 and is not asked again for the same text.
TEST_F(BillForecastDialogTest, APriceTypedInCentsIsAskedAboutOnce) {
  Run([&](User& user) {
    user.Type(IDC_BILL_ADVANCE, "85");
    Choose(user, IDC_BILL_CHANGE_MONTH, "Juli");
    user.Type(IDC_BILL_NEW_PRICE, "40");
    // The queued answer is used by the next question box, here the one raised by Berechnen.
    m_boxes.QueueAnswer(platform::IDNO);
    user.Press(IDC_BILL_CALCULATE);
    ASSERT_EQ(m_boxes.texts(), std::vector<std::string>{"Meinten Sie 0.40 €/kWh?"});
    EXPECT_EQ(m_boxes.requests()[0].icon, platform::MessageIcon::Question);
    EXPECT_EQ(m_boxes.requests()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(user.Shown(IDC_BILL_NEW_PRICE), "40");
    // July estimated at 40 € per kWh: far above a thousand euros.
    EXPECT_GT(ParseNumber(m_dialog.m_listMonths.GetItemText(6, 2)), 1000);
    // The same text "40" is not asked about again after it was answered with Nein.
    user.Press(IDC_BILL_CALCULATE);
    EXPECT_EQ(m_boxes.requests().size(), 1u) << "asked once";

    // A different text counts as new input, so the question comes again.
    user.Type(IDC_BILL_NEW_PRICE, "45");
    m_boxes.QueueAnswer(platform::IDYES);
    user.Press(IDC_BILL_CALCULATE);
    ASSERT_EQ(m_boxes.requests().size(), 2u);
    EXPECT_EQ(m_boxes.texts()[1], "Meinten Sie 0.45 €/kWh?");
    // Ja writes the converted price, with a dot, into the field; that text is then computed with
    // and stored.
    EXPECT_EQ(user.Shown(IDC_BILL_NEW_PRICE), "0.45");
    EXPECT_LT(ParseNumber(m_dialog.m_listMonths.GetItemText(6, 2)), 1000);
    user.Press(IDOK);
  });
  EXPECT_EQ(ReadBillingSettings().newPrice, "0.45");
}

}  // namespace
