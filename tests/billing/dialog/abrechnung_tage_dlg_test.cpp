// The bill by days in its dialog through the real widgets: the period and
// the advances typed, "Berechnen" and "Zurück" pressed, each refusal told
// with nothing computed and nothing stored, the settings read back on the
// next opening and the cost line recorded as it is drawn.
#include "billing/dialog/abrechnung_tage_dlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QPrinter>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "billing/forecast/forecast_settings_file.h"
#include "billing/period/period_settings_file.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/printing.h"
#include "record/data_folders.h"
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
namespace rec = platform::rec;

// This is the same caption as the forecast dialog; every refusal below is checked against it.
const char kCaption[] = "Abrechnung und Prognose...";
// The tariff table is a header line and one row valid from 01.01.2025 at 0,30 € per kWh and a base
// fee of 11,00 € per month, with the other columns empty.
const std::string kTariffs =
    "\xEF\xBB\xBFGültig ab;Arbeitspreis;Arbeitspreis NT;Grundpreis pro Monat;Grundpreis pro "
    "Jahr;Einspeisevergütung;Gutschrift pro Jahr\r\n01.01.2025;0,30;;11,00;;;\r\n";

// This builds an ordinary Bezug reading on the given day, rounding the kWh to whole milli-kWh with
// llround; for example, 5910 becomes 5910000.
Reading At(int day, int month, int year, double kwh) {
  return {DayOf(year, month, day), "",
          Register::Bezug,         static_cast<MilliKwh>(std::llround(kwh * 1000)),
          ReadingKind::Ordinary,   ""};
}

class BillByDaysDialogTest : public testsupport::DialogTest<CAbrechnungTageDlg> {
 protected:
  BillByDaysDialogTest() {
    resources::InstallDialogTemplates();
    SetDataFolderPaths(DataFolderPathsFromEnvironment());
    fs::create_directories(GetDataFolderPaths().primary);
    // 31.03.2025 = 5000 and 31.08.2025 = 5910, one tariff from 01.01.2025.
    m_dialog.m_readings = {At(31, 3, 2025, 5000), At(31, 8, 2025, 5910)};
    m_dialog.m_pathTariffs = GetDataFolderPaths().primary / "Tarife.csv";
    EXPECT_TRUE(ReplaceFileContents(m_dialog.m_pathTariffs, kTariffs));
    // Fixing today makes the "heute" mark deterministic: 15.09.2025 lies after the last reading.
    m_dialog.m_today = DayOf(2025, 9, 15);
  }

  static fs::path SettingsFile() { return GetDataFolderPaths().primary / kBillingSettingsFile; }
  static void Cancel(User& user) { QTest::keyClick(user.Item(IDC_BILL_DAYS_FROM), Qt::Key_Escape); }
  static void Choose(User& user, int id, const char* text) {
    auto* combo = qobject_cast<QComboBox*>(user.Item(id));
    ASSERT_NE(combo, nullptr);
    testsupport::TypeOver(combo, QString::fromUtf8(text));
  }

  testsupport::QtTempHome m_home;
};

TEST_F(BillByDaysDialogTest, TheProposedYearGivesTheLinesAndTheResults) {
  Run([&](User& user) {
    // No billing reading: a year from the day after the first reading.
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_FROM), "01.04.2025");
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_TO), "31.03.2026");
    // Due day 1 and 12 advances are the defaults when no settings file exists.
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_DUE_DAY), "1");
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_COUNT), "12");
    user.Type(IDC_BILL_DAYS_ADVANCE, "80");
    user.Press(IDC_BILL_DAYS_CALCULATE);
    // 2402.7061 kWh × 0.30 = 720.81 €, 11.00 × 12 = 132.00 €: 852.81 €.
    EXPECT_EQ(m_dialog.m_listLines.GetAllItems(),
              (std::vector<platform::ListControl::Row>{
                  {"01.04.2025 – 31.03.2026 Arbeitspreis: 2402.71 kWh × 0.30 €/kWh = 720.81 €"},
                  {"01.04.2025 – 31.03.2026 Grundpreis: 365 Tage zu 11.00 € im Monat = 132.00 €"},
              }));
    // 5910 − 5000 = 910.00 kWh measured.
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_KWH), "Verbrauch gemessen: 910.00 kWh");
    // 2402.71 − 910.00 = 1492.71 kWh estimated.
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_ESTIMATED), "Verbrauch geschätzt: 1492.71 kWh");
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_COST), "Kosten: 852.81 €");
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_ADVANCES), "Abschläge: 12 × 80.00 € = 960.00 €");
    // 960.00 − 852.81 = 107.19 € credit.
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_DIFFERENCE), "Voraussichtliches Guthaben: 107.19 €");
    // 852.81 / 12 = 71.07, and the suggested advance shown is 72.
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_SUGGESTED), "Angemessener Abschlag: 72 €");
    // 153 measured days of 365 is 41.9 %, shown as 42 %.
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_MEASURED), "Gemessene Tage: 42 %");
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_BASIS), "Grundlage der Schätzung: Standardlastprofil H25");
    // The screen reader hears the end figures of the cost line.
    ASSERT_NE(m_dialog.CostLine(), nullptr);
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(m_dialog.CostLine());
    ASSERT_NE(line, nullptr);
    // The cost line exposes a fixed name and a description that repeats the end figures shown in
    // the fields.
    EXPECT_EQ(line->text(QAccessible::Name).toStdString(), "Kostenverlauf");
    EXPECT_EQ(line->text(QAccessible::Description).toStdString(),
              "Kostenverlauf 01.04.2025 – 31.03.2026: Kosten 852.81 €, Abschläge 960.00 €, "
              "Voraussichtliches Guthaben: 107.19 €");
    Cancel(user);
  });
  EXPECT_TRUE(m_boxes.requests().empty());
  // Escape after a computation must not write the settings file.
  EXPECT_FALSE(fs::exists(SettingsFile())) << "Escape stores nothing";
}

// The calls made with one pen, up to the next pen.
std::vector<rec::Call> CallsWithPen(const platform::RecordingCanvas& dc,
                                    const platform::PenSpec& pen) {
  // This collects MoveTo and LineTo calls made after a SelectPen equal to pen, up to the next
  // SelectPen. Calls made before any pen, and calls of other kinds such as TextOut, are skipped.
  std::vector<rec::Call> calls;
  bool inside = false;
  for (const rec::Call& call : dc.Calls()) {
    if (const auto* selected = std::get_if<rec::SelectPen>(&call)) {
      inside = selected->pen == pen;
      continue;
    }
    if (inside &&
        (std::holds_alternative<rec::MoveTo>(call) || std::holds_alternative<rec::LineTo>(call)))
      calls.push_back(call);
  }
  return calls;
}

template <class T>
int Count(const std::vector<rec::Call>& calls) {
  int n = 0;
  // This counts the calls that hold alternative T, such as MoveTo or LineTo.
  for (const rec::Call& call : calls) n += std::holds_alternative<T>(call) ? 1 : 0;
  return n;
}

TEST_F(BillByDaysDialogTest, TheCostLineIsDrawnSolidDashedAndAgainstTheAdvances) {
  platform::RecordingCanvas dc;
  Run([&](User& user) {
    user.Type(IDC_BILL_DAYS_ADVANCE, "80");
    user.Press(IDC_BILL_DAYS_CALCULATE);
    ASSERT_NE(m_dialog.CostLine(), nullptr);
    // The drawing is recorded while the dialog is still open, right after the computation has
    // produced the bill.
    m_dialog.CostLine()->Draw(dc);
    Cancel(user);
  });
  // The cost: the 153 measured days one solid run (one MoveTo, 153 LineTo);
  // the 212 estimated days in dashes of 365 / 60 = 6 days with gaps of 6:
  // 17 whole dashes and gaps (204 days) and one more dash of 6 days, so 18
  // dashes of 108 days.
  const std::vector<rec::Call> cost = CallsWithPen(dc, {2, platform::Rgb(200, 0, 0)});
  ASSERT_FALSE(cost.empty());
  EXPECT_EQ(Count<rec::MoveTo>(cost), 1 + 18 + 3) << "and three in the legend";
  EXPECT_EQ(Count<rec::LineTo>(cost), 153 + 108 + 3) << "and three in the legend";
  // Index 0 is the single MoveTo, so indices 1 to 153 are the solid run's LineTo calls and index
  // 154 is the first dash's MoveTo.
  const auto solidEnd = std::get<rec::LineTo>(cost[153]);
  const auto secondRun = std::get<rec::MoveTo>(cost[154]);
  EXPECT_EQ(secondRun.x, solidEnd.x) << "the dashes begin where the measured days end";
  // Cumulative cost rises from left to right, upwards on the screen.
  const auto first = std::get<rec::MoveTo>(cost[0]);
  // Screen y grows downwards, so a smaller y means a higher cost.
  EXPECT_LT(solidEnd.y, first.y);
  EXPECT_GT(solidEnd.x, first.x);

  // The advances: a step at each of the 12 due dates, then on to the end.
  const std::vector<rec::Call> advances = CallsWithPen(dc, {2, platform::Rgb(0, 0, 255)});
  // 26 calls = the MoveTo, 12 steps of two LineTo calls each, and a final LineTo to the end of the
  // period.
  ASSERT_GE(advances.size(), 26u);
  EXPECT_EQ(Count<rec::MoveTo>(advances), 1 + 1) << "and one in the legend";
  for (int step = 0; step < 12; ++step) {
    // Each step is a horizontal LineTo to the due date followed by a vertical LineTo up at the
    // same x.
    const auto across = std::get<rec::LineTo>(advances[1 + 2 * step]);
    const auto up = std::get<rec::LineTo>(advances[2 + 2 * step]);
    EXPECT_EQ(across.x, up.x) << "step " << step;
    EXPECT_LT(up.y, across.y) << "step " << step;
  }
  // Both start at 0 € on the first day; the advances end above the cost.
  EXPECT_EQ(std::get<rec::MoveTo>(advances[0]), first);
  // The dashes take indices 154 to 279 (18 MoveTo + 108 LineTo = 126 calls), so index 279 is where
  // the cost ends before the legend.
  const auto lastDash = std::get<rec::LineTo>(cost[154 + 18 + 108 - 1]);
  // The advances end higher than the cost, since 960.00 € is more than 852.81 €.
  EXPECT_LT(std::get<rec::LineTo>(advances[25]).y, lastDash.y);

  // Today, 15.09.2025, lies among the estimated days.
  const std::vector<rec::Call> today = CallsWithPen(dc, {0, platform::Rgb(0, 128, 0)});
  ASSERT_EQ(today.size(), 2u);
  const auto mark = std::get<rec::MoveTo>(today[0]);
  EXPECT_GT(mark.x, solidEnd.x);
  EXPECT_EQ(std::get<rec::LineTo>(today[1]).x, mark.x);
  std::vector<std::string> texts;
  // Every TextOut is collected so that labels, axis values and the legend can be looked up by
  // text.
  for (const rec::TextOut& text : dc.CallsOf<rec::TextOut>()) texts.push_back(text.text);
  for (const char* wanted : {"heute", "Voraussichtliches Guthaben: 107.19 €", "0 €", "1000 €",
                             "01.04.2025", "Kosten gemessen", "Kosten geschätzt", "Abschläge"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
}

TEST_F(BillByDaysDialogTest, BadInputIsToldAndNothingIsComputedOrStored) {
  const struct {
    const char* what;
    std::function<void(User&)> input;
    std::string message;
  } cases[] = {
      {"an end before the start", [](User& u) { u.Type(IDC_BILL_DAYS_TO, "31.03.2025"); },
       "Das Ende des Abrechnungszeitraums (31.03.2025) liegt vor seinem Beginn (01.04.2025)."},
      {"longer than two years", [](User& u) { u.Type(IDC_BILL_DAYS_TO, "01.04.2027"); },
       "Der Abrechnungszeitraum 01.04.2025 – 01.04.2027 ist länger als zwei Jahre: er darf "
       "höchstens bis zum 31.03.2027 reichen."},
      {"a due day outside 1 to 28", [](User& u) { u.Type(IDC_BILL_DAYS_DUE_DAY, "29"); },
       "Fälligkeitstag: „29“ ist kein Tag von 1 bis 28; ein Abschlag wird in jedem Monat an "
       "diesem Tag fällig."},
      {"an advance that is no number", [](User& u) { u.Type(IDC_BILL_DAYS_ADVANCE, "achtzig"); },
       "Abschlag: „achtzig“ ist keine Zahl."},
      {"a negative advance", [](User& u) { u.Type(IDC_BILL_DAYS_ADVANCE, "-80"); },
       "Abschlag: „-80“ ist negativ; erlaubt sind nur Beträge über 0."},
      {"a new advance that is not positive",
       [](User& u) {
         u.Type(IDC_BILL_DAYS_CHANGE_FROM, "01.01.2026");
         u.Type(IDC_BILL_DAYS_NEW_ADVANCE, "0");
       },
       "Neuer Abschlag: Der Betrag muss größer als 0 sein."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_boxes.clear();
    const int result = Run([&](User& user) {
      // A valid advance is typed first, so the only thing wrong is each case's own input.
      user.Type(IDC_BILL_DAYS_ADVANCE, "80");
      c.input(user);
      user.Press(IDC_BILL_DAYS_CALCULATE);
      EXPECT_EQ(user.Shown(IDC_BILL_DAYS_COST), "") << "nothing computed";
      EXPECT_EQ(m_dialog.m_listLines.GetItemCount(), 0);
      // After a refusal the cost line holds no bill.
      EXPECT_FALSE(m_dialog.CostLine()->bill());
      user.Press(IDOK);
      EXPECT_TRUE(user.Item(IDOK)->isVisible()) << "Zurück keeps the dialog open";
      Cancel(user);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Berechnen and Zurück each show the same refusal, which gives two identical texts.
    EXPECT_EQ(m_boxes.texts(), (std::vector<std::string>{c.message, c.message}));
    for (const auto& request : m_boxes.requests()) EXPECT_EQ(request.caption, kCaption);
    EXPECT_FALSE(fs::exists(SettingsFile())) << "nothing stored";
  }
}

TEST_F(BillByDaysDialogTest, ADayWithoutATariffIsNamedAndAFreshResultCleared) {
  ASSERT_TRUE(ReplaceFileContents(
      m_dialog.m_pathTariffs,
      kTariffs.substr(0, kTariffs.find("\r\n") + 2) + "01.05.2025;0,30;;11,00;;;\r\n"));
  Run([&](User& user) {
    user.Type(IDC_BILL_DAYS_ADVANCE, "80");
    user.Type(IDC_BILL_DAYS_FROM, "01.05.2025");
    // A start on 01.05.2025 has a tariff, so this computes a result.
    user.Press(IDC_BILL_DAYS_CALCULATE);
    EXPECT_NE(user.Shown(IDC_BILL_DAYS_COST), "");
    // Moving the start before the first tariff is refused, and the result computed just before is
    // cleared.
    user.Type(IDC_BILL_DAYS_FROM, "01.04.2025");
    user.Press(IDC_BILL_DAYS_CALCULATE);
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_COST), "") << "the earlier result is gone";
    EXPECT_FALSE(m_dialog.CostLine()->bill());
    Cancel(user);
  });
  EXPECT_EQ(m_boxes.texts(),
            (std::vector<std::string>{
                "Für den 01.04.2025 gibt es keinen Tarif: der erste gilt ab 01.05.2025. Bitte "
                "ergänzen Sie die Tarife oder wählen Sie einen späteren Beginn."}));
}

TEST_F(BillByDaysDialogTest, ZurueckStoresThePeriodAndReopeningShowsIt) {
  // The settings file already holds advance 70 and a comment line; the advance field shows 70 at
  // opening.
  ASSERT_TRUE(ReplaceFileContents(SettingsFile(), std::string("; Haushalt\r\nAbschlag=70\r\n")));
  Run([&](User& user) {
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_ADVANCE), "70");
    user.Type(IDC_BILL_DAYS_FROM, "15.05.2025");
    user.Type(IDC_BILL_DAYS_TO, "14.05.2026");
    user.Type(IDC_BILL_DAYS_ADVANCE, "80");
    Choose(user, IDC_BILL_DAYS_COUNT, "11");
    user.Type(IDC_BILL_DAYS_DUE_DAY, "15");
    user.Type(IDC_BILL_DAYS_CHANGE_FROM, "01.01.2026");
    user.Type(IDC_BILL_DAYS_NEW_ADVANCE, "95,50");
    // Never computed with these fields: "Zurück" shows the bill first.
    user.Press(IDOK);
    EXPECT_TRUE(user.Item(IDOK)->isVisible());
    // The 11 advances are split at the change date 01.01.2026: 8 × 80 + 3 × 95.50 = 640 + 286.50 =
    // 926.50.
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_ADVANCES),
              "Abschläge: 8 × 80.00 € + 3 × 95.50 € = 926.50 €");
    // The first Zurück only computes; the file is unchanged.
    EXPECT_EQ(ReadWholeFile(SettingsFile()), std::string("; Haushalt\r\nAbschlag=70\r\n"));
    user.Press(IDOK);
  });
  EXPECT_TRUE(m_boxes.requests().empty());
  const std::string bytes = ReadWholeFile(SettingsFile()).value_or("");
  // The comment line stays first and Abschlag is rewritten in its place; the period keys are only
  // checked for presence, not order.
  EXPECT_EQ(bytes.rfind("; Haushalt\r\nAbschlag=80\r\nAnzahlAbschlaege=11\r\n", 0), 0u) << bytes;
  for (const char* line :
       {"ZeitraumVon=15.05.2025\r\n", "ZeitraumBis=14.05.2026\r\n", "Faelligkeitstag=15\r\n",
        "AbschlagAb=01.01.2026\r\n", "NeuerAbschlag=95,50\r\n"})
    EXPECT_NE(bytes.find(line), std::string::npos) << line;

  // The reopened dialog gets the same readings and tariffs but no fixed today, and its fields must
  // come from the stored file.
  CAbrechnungTageDlg reopened;
  reopened.m_readings = m_dialog.m_readings;
  reopened.m_pathTariffs = m_dialog.m_pathTariffs;
  testsupport::RunDialog(reopened, [&](QDialog&) {
    User user(reopened);
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_FROM), "15.05.2025");
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_TO), "14.05.2026");
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_ADVANCE), "80");
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_COUNT), "11");
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_DUE_DAY), "15");
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_CHANGE_FROM), "01.01.2026");
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_NEW_ADVANCE), "95,50");
    user.Press(IDC_BILL_DAYS_CALCULATE);
    // 11 advances due on the 15th from 15.05.2025: 15.05. … 15.12.2025 at
    // 80 € (8), 15.01. … 15.03.2026 at 95.50 € (3), 15.04.2026 left out.
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_ADVANCES),
              "Abschläge: 8 × 80.00 € + 3 × 95.50 € = 926.50 €");
    Cancel(user);
  });
}

// Another window saved Abrechnung.ini while this one was open: "OK" then
// writes nothing over it, says so and shows the stored settings; entered
// once more, the period is stored beside the other window's change.
TEST_F(BillByDaysDialogTest, AChangeOnDiskWhileOpenIsKeptAndShown) {
  ASSERT_TRUE(ReplaceFileContents(SettingsFile(), std::string("Abschlag=70\r\n")));
  // The other window's file adds due day 20, which the dialog did not have when it opened.
  const std::string outside = "Abschlag=70\r\nFaelligkeitstag=20\r\n";
  const auto enter = [&](User& user) {
    user.Type(IDC_BILL_DAYS_FROM, "15.05.2025");
    user.Type(IDC_BILL_DAYS_TO, "14.05.2026");
    user.Type(IDC_BILL_DAYS_ADVANCE, "80");
  };
  Run([&](User& user) {
    // The file is replaced after the dialog has read it, before anything is entered.
    ASSERT_TRUE(ReplaceFileContents(SettingsFile(), outside));
    enter(user);
    user.Press(IDOK);  // computes the bill first
    user.Press(IDOK);  // then stores: the file changed meanwhile
    EXPECT_EQ(ReadWholeFile(SettingsFile()), outside);
    ASSERT_EQ(m_boxes.texts().size(), 1u);
    EXPECT_EQ(m_boxes.texts()[0],
              "„Abrechnung.ini“ wurde geändert, während dieses Fenster offen war. Ihre Änderung "
              "ist nicht gespeichert; die Tabelle zeigt jetzt den Stand der Datei. Bitte geben "
              "Sie sie noch einmal ein.");
    // After the conflict the fields show the file's advance 70 and due day 20, and the typed
    // values are gone.
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_ADVANCE), "70");
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_DUE_DAY), "20");
    // After the second entry, the next two presses compute and then store without a conflict.
    enter(user);
    user.Press(IDOK);
    user.Press(IDOK);
  });
  const std::string bytes = ReadWholeFile(SettingsFile()).value_or("");
  // The stored file keeps the other window's due day 20 beside the newly entered advance and
  // period.
  for (const char* line :
       {"Abschlag=80\r\n", "Faelligkeitstag=20\r\n", "ZeitraumVon=15.05.2025\r\n"})
    EXPECT_NE(bytes.find(line), std::string::npos) << line;
  EXPECT_EQ(m_boxes.texts().size(), 1u);
}

// Enter in a field computes, as "Berechnen" is the default button; a field
// changed after the bill is computed anew by "Zurück" before anything of
// it is kept.
TEST_F(BillByDaysDialogTest, EnterComputesAndZurueckKeepsOnlyWhatWasComputed) {
  const int result = Run([&](User& user) {
    user.Type(IDC_BILL_DAYS_ADVANCE, "80");
    QTest::keyClick(user.Item(IDC_BILL_DAYS_ADVANCE), Qt::Key_Return);
    EXPECT_TRUE(user.Item(IDOK)->isVisible()) << "Enter leaves the dialog open";
    // This is the same period and tariff as the first test, so the same cost of 852.81 €.
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_COST), "Kosten: 852.81 €");
    EXPECT_FALSE(fs::exists(SettingsFile())) << "Enter stores nothing";
    user.Type(IDC_BILL_DAYS_ADVANCE, "90");
    user.Press(IDOK);
    EXPECT_TRUE(user.Item(IDOK)->isVisible()) << "90 was not computed yet";
    // 12 × 90.00 = 1080.00, recomputed by the first Zurück.
    EXPECT_EQ(user.Shown(IDC_BILL_DAYS_ADVANCES), "Abschläge: 12 × 90.00 € = 1080.00 €");
    EXPECT_FALSE(fs::exists(SettingsFile()));
    user.Press(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(m_boxes.requests().empty());
  // Only the advance computed at the second press is stored.
  EXPECT_EQ(ReadBillingSettings().advance, "90");
}

TEST_F(BillByDaysDialogTest, DruckenPrintsTheResultsTheLinesAndTheCostLine) {
  const QString pdf = QString::fromStdString((m_home.root() / "abrechnung.pdf").string());
  platform::SetPrintDialogResponder([&](QPrinter& printer, platform::PrintDialogKind) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  m_dialog.m_strDocumentTitle = "Haushalt 2025.kwh";
  Run([&](User& user) {
    user.Type(IDC_BILL_DAYS_ADVANCE, "80");
    // Drucken is pressed without Berechnen, and the page holds the results, so printing computes
    // them first.
    user.Press(IDC_BILL_DAYS_PRINT);
    Cancel(user);
  });
  // The responder captures pdf by reference, so it is cleared before this test ends.
  platform::SetPrintDialogResponder({});
  EXPECT_EQ(testsupport::PdfPageCount(pdf), 1);
  const QStringList lines = testsupport::PdfLines(pdf);
  const QString text = lines.join(u'\n');
  for (const char* wanted : {
           "Abrechnung nach Tagen - Haushalt 2025.kwh",
           "Abrechnungszeitraum: 01.04.2025 - 31.03.2026",
           "Verbrauch geschätzt: 1492.71 kWh",
           "Kosten: 852.81 €",
           "Voraussichtliches Guthaben: 107.19 €",
           "01.04.2025 – 31.03.2026 Arbeitspreis: 2402.71 kWh × 0.30 €/kWh = 720.81 €",
           "01.04.2025 – 31.03.2026 Grundpreis: 365 Tage zu 11.00 € im Monat = 132.00 €",
           "Kostenverlauf:",
           "heute",
       })
    EXPECT_TRUE(text.contains(QString::fromUtf8(wanted))) << wanted << "\n" << text.toStdString();
}

TEST_F(BillByDaysDialogTest, FieldsAreNamedByTheirLabels) {
  Run([&](User& user) {
    const struct {
      int id;
      const char* name;
    } named[] = {
        {IDC_BILL_DAYS_FROM, "Abrechnungszeitraum von:"},
        {IDC_BILL_DAYS_TO, "bis:"},
        {IDC_BILL_DAYS_ADVANCE, "Monatlicher Abschlag (€):"},
        {IDC_BILL_DAYS_DUE_DAY, "Fällig am Tag (1 bis 28):"},
        {IDC_BILL_DAYS_CHANGE_FROM, "Neuer Abschlag ab:"},
        {IDC_BILL_DAYS_NEW_ADVANCE, "Neuer Abschlag (€):"},
        {IDC_BILL_DAYS_LINES, "Rechnungszeilen:"},
        {IDC_BILL_DAYS_COST, "Kosten:"},
        {IDC_BILL_DAYS_DIFFERENCE, "Nachzahlung oder Guthaben:"},
        {IDC_BILL_DAYS_TARIFFS, "Tarife..."},
    };
    // AccessibleName reads the name a screen reader would announce for each control, which is
    // expected to be its label's text.
    for (const auto& n : named) EXPECT_EQ(user.AccessibleName(n.id), n.name) << n.id;
    Cancel(user);
  });
}

}  // namespace
