// The household comparison dialog through its real widgets: a household's
// Zählerbuch and Tarife.csv in the data folder, the answers typed, kept in
// Haushalt.ini and shown again, the picture drawn, bad input refused with
// nothing stored, and "Drucken" read back from the page it prints.
#include "household/dialog/haushaltsvergleich_dlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "billing/tariffs/tariff_file.h"
#include "household/dialog/household_picture.h"
#include "platform/drawing/printing.h"
#include "readings/zaehlerbuch_file.h"
#include "record/data_folders.h"
#include "record/safe_file.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"
#include "tests/support/qt_dialog_user.h"
#include "tests/support/qt_pdf_pages.h"
#include "tests/support/qt_temp_home.h"

namespace {

namespace fs = std::filesystem;
using platform::IDOK;
using User = testsupport::DialogUser;

// Builds one reading of the Bezug register on the given calendar day; the amount goes through
// MilliOf and its result is used unchecked, so only amounts it accepts are passed, as 1000 and
// 4500 here.
Reading Bezug(int day, int month, int year, double kwh) {
  Reading reading;
  reading.day = DayOf(year, month, day);
  reading.reg = Register::Bezug;
  reading.value = *MilliOf(kwh);
  return reading;
}

// Read at the end of 31.12.2023 and of 31.12.2024: every day of 2024
// measured, 4500 − 1000 = 3500 kWh; 0.35 €/kWh from 01.01.2024 on.
// Haus, 3 persons, ohne Strom: A 2400, C 3200, D 3600, so class D:
//   to C 3500 − 3200 = 300 kWh × 0.35 = 105.00 €, to A 1100 kWh = 385.00 €;
//   CO2 3500 × 363 g = 1270.5 kg, ÷ 3 = 423.5 kg.
class HouseholdComparisonDialogTest : public testsupport::DialogTest<CHaushaltsvergleichDlg> {
 protected:
  // m_home is constructed before this body runs, so the data folder paths read from the
  // environment already point into it; the two year-end readings cover every day of 2024 but only
  // the last moment of 2023, and the one tariff row starts on the first day of 2024.
  HouseholdComparisonDialogTest() {
    resources::InstallDialogTemplates();
    SetDataFolderPaths(DataFolderPathsFromEnvironment());
    fs::create_directories(GetDataFolderPaths().primary);
    Zaehlerbuch book;
    book.readings = {Bezug(31, 12, 2023, 1000), Bezug(31, 12, 2024, 4500)};
    EXPECT_TRUE(WriteZaehlerbuch(ZaehlerbuchPath(DataFolder::Primary), book));
    TariffFile tariffs;
    TariffRow row;
    row.validFrom = DayOf(2024, 1, 1);
    row.price = 0.35;
    tariffs.rows = {row};
    EXPECT_TRUE(WriteTariffFile(TariffFilePath(DataFolder::Primary), tariffs));
  }
  // The responder set by the printing test captures a local path by reference, so it is cleared
  // here before the next test could reach the print dialog.
  ~HouseholdComparisonDialogTest() override { platform::SetPrintDialogResponder({}); }

  // The dialog keeps its answers here; the tests compare the whole file byte for byte, CRLF line
  // ends included.
  fs::path KeptFile() const { return GetDataFolderPaths().primary / "Haushalt.ini"; }
  // Types only persons, dwelling and year, in that order; the deduction, hot water and CO2 fields
  // keep what they showed.
  static void Answer(User& user, const char* persons, const char* dwelling, const char* year) {
    user.Type(IDC_HH_PERSONS, persons);
    user.Type(IDC_HH_DWELLING, dwelling);
    user.Type(IDC_HH_YEAR, year);
  }

  testsupport::QtTempHome m_home;
};

// Three runs of the dialog on one data folder: the first stores the answers, the second finds them
// and changes them, the third empties the CO2 field again.
TEST_F(HouseholdComparisonDialogTest, TheAnswersAreKeptAndShownAgain) {
  Run([&](User& user) {
    Answer(user, "3", "Haus", "2024");
    user.Press(IDC_HH_CALCULATE);
    ASSERT_TRUE(m_dialog.m_result);
    EXPECT_EQ(ClassText(*m_dialog.m_result), "Klasse D: mittel");
    EXPECT_EQ(user.Shown(IDC_HH_BASIS), "Verbrauch 3500 kWh: Bezug laut Zählerbuch.");
    // With no supplier figure typed, the field shows the national figure for 2024.
    EXPECT_EQ(user.Shown(IDC_HH_CO2), "363");
    EXPECT_EQ(user.Shown(IDC_HH_CO2_SOURCE), "Umweltbundesamt 2024");
    user.Press(IDOK);
  });
  EXPECT_TRUE(m_boxes.requests().empty());
  // The CO2 field still held the national figure, so no CO2 line is written, and the untouched
  // deduction is stored as 0.
  EXPECT_EQ(ReadWholeFile(KeptFile()),
            "Personen=3\r\nWohnform=Haus\r\nWarmwasser=ohne Strom\r\nAbzug=0\r\nJahr=2024\r\n");

  // Opened again: the answers as they were, the comparison shown at once.
  // The household ticks hot water by electricity (Haus, mit Strom, 3: D
  // 4500, C 3900, B 3400, so 3500 is C), deducts a wallbox's 600 kWh
  // (2900 compared: B, 200 kWh to A 2700 = 70.00 €) and types its
  // supplier's 0 g/kWh.
  Run([&](User& user) {
    // These values are read back from Haushalt.ini, and the result already exists before Berechnen
    // is pressed.
    EXPECT_EQ(user.Shown(IDC_HH_PERSONS), "3");
    EXPECT_EQ(user.Shown(IDC_HH_DWELLING), "Haus");
    EXPECT_EQ(user.Shown(IDC_HH_YEAR), "2024");
    ASSERT_TRUE(m_dialog.m_result);
    EXPECT_EQ(ClassText(*m_dialog.m_result), "Klasse D: mittel");
    // Pressing the check box ticks it, because the first run stored Warmwasser as ohne Strom.
    user.Press(IDC_HH_HOT_WATER);
    user.Type(IDC_HH_DEDUCTION, "600");
    user.Type(IDC_HH_CO2, "0");
    user.Press(IDC_HH_CALCULATE);
    ASSERT_TRUE(m_dialog.m_result);
    // 3500 − 600 = 2900 kWh compared; in the Haus, mit Strom, 3-person row A is 2700, so class B
    // and 200 kWh × 0.35 € = 70.00 €; a typed 0 g/kWh gives 0.0 kg both in total and per person.
    EXPECT_EQ(HouseholdPictureLines(*m_dialog.m_result),
              (std::vector<std::string>{
                  "Klasse B: niedrig", "Bis Klasse A: 200 kWh weniger, 70.00 € im Jahr",
                  "CO2: 0.0 kg im Jahr, 0.0 kg je Person (0 g/kWh, laut Stromkennzeichnung Ihres "
                  "Lieferanten)"}));
    EXPECT_EQ(user.Shown(IDC_HH_CO2_SOURCE), "laut Stromkennzeichnung Ihres Lieferanten");
    user.Press(IDOK);
  });
  // A typed supplier figure is stored under its own year's key, after the answers.
  EXPECT_EQ(ReadWholeFile(KeptFile()),
            "Personen=3\r\nWohnform=Haus\r\nWarmwasser=mit Strom\r\nAbzug=600\r\nJahr=2024\r\n"
            "CO2 2024=0\r\n");
  Run([&](User& user) {
    EXPECT_TRUE(qobject_cast<QCheckBox*>(user.Item(IDC_HH_HOT_WATER))->isChecked());
    EXPECT_EQ(user.Shown(IDC_HH_DEDUCTION), "600");
    EXPECT_EQ(user.Shown(IDC_HH_CO2), "0");
    // Emptied, the field gives the Umweltbundesamt's figure back and the
    // supplier's line goes.
    user.Type(IDC_HH_CO2, "");
    user.Press(IDC_HH_CALCULATE);
    EXPECT_EQ(user.Shown(IDC_HH_CO2), "363");
    user.Press(IDOK);
  });
  // Emptying the field removes the year's CO2 line again.
  EXPECT_EQ(ReadWholeFile(KeptFile()),
            "Personen=3\r\nWohnform=Haus\r\nWarmwasser=mit Strom\r\nAbzug=600\r\nJahr=2024\r\n");
  EXPECT_TRUE(m_boxes.requests().empty());
}

// Every case must be refused with its message, in the basis field and in message boxes, and
// Haushalt.ini must never be written, whether the press is Berechnen, Drucken or OK.
TEST_F(HouseholdComparisonDialogTest, BadInputIsToldAndNothingIsStored) {
  const struct {
    const char* persons;
    const char* dwelling;
    const char* deduction;
    const char* year;
    const char* co2;
    const char* message;
  } cases[] = {
      {"0", "Haus", "", "2024", "", "Personen: „0“ ist keine ganze Zahl von 1 bis 99."},
      {"drei", "Haus", "", "2024", "", "Personen: „drei“ ist keine ganze Zahl von 1 bis 99."},
      {"3", "Villa", "", "2024", "", "Wohnform: „Villa“ ist weder Haus noch Wohnung."},
      {"3", "Haus", "4000", "2024", "",
       "Der Abzug (4000 kWh) ist größer als der Verbrauch (3500 kWh)."},
      {"3", "Haus", "", "2023", "", "Für 2023 ist der Verbrauch nicht für jeden Tag bekannt."},
      {"3", "Haus", "", "2024", "-5",
       "CO2 je kWh: „-5“ ist negativ; erlaubt sind nur Beträge ab 0."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // m_boxes collects messages across runs, so it is cleared for each case to count only that
    // case's boxes.
    m_boxes.clear();
    Run([&](User& user) {
      Answer(user, c.persons, c.dwelling, c.year);
      user.Type(IDC_HH_DEDUCTION, c.deduction);
      user.Type(IDC_HH_CO2, c.co2);
      user.Press(IDC_HH_CALCULATE);
      EXPECT_FALSE(m_dialog.m_result) << "nothing computed";
      EXPECT_FALSE(m_dialog.Picture()->result());
      EXPECT_EQ(user.Shown(IDC_HH_BASIS), c.message);
      user.Press(IDC_HH_PRINT);
      user.Press(IDOK);
    });
    // Exactly two boxes per case, both with the message shown in the basis field.
    EXPECT_EQ(m_boxes.texts(), std::vector<std::string>(2, c.message));
    for (const auto& request : m_boxes.requests())
      EXPECT_EQ(request.caption, "Haushaltsvergleich...");
    // No case writes the file, so no earlier case can leave one behind for a later case to trip
    // on.
    EXPECT_FALSE(fs::exists(KeptFile()));
  }
}

// One filled rectangle together with the brush colour that was selected when it was drawn.
struct Field {
  platform::ColorRef color;
  int x1, y1, x2, y2;
  bool operator==(const Field&) const = default;
};

// Walks the recorded calls in order and remembers the last brush selected; a rectangle drawn
// before any brush selection gets colour 0.
std::vector<Field> FieldsOf(const platform::RecordingCanvas& dc) {
  std::vector<Field> fields;
  platform::ColorRef brush = 0;
  for (const platform::rec::Call& call : dc.Calls()) {
    if (const auto* select = std::get_if<platform::rec::SelectBrush>(&call)) brush = select->color;
    if (const auto* r = std::get_if<platform::rec::Rectangle>(&call))
      fields.push_back({brush, r->x1, r->y1, r->x2, r->y2});
  }
  return fields;
}

// Seven fields of 157 units from x = 50, between y = 90 and 170. 3500 kWh
// lie in D, between C's 3200 and D's 3600: 300 of 400 kWh across its 157
// units = 117.75 → 118, so the mark stands at 50 + 3 × 157 + 118 = 639.
TEST_F(HouseholdComparisonDialogTest, ThePictureShowsTheClassesAndTheMark) {
  Run([&](User& user) {
    Answer(user, "3", "Haus", "2024");
    user.Press(IDC_HH_CALCULATE);
    platform::RecordingCanvas dc;
    m_dialog.Picture()->Draw(dc);
    std::vector<Field> expected;
    // Seven neighbouring fields A to G, each 157 units wide, from x = 50 to 1149, in the colours
    // of kClassColors.
    for (int i = 0; i < 7; ++i)
      expected.push_back(
          {kClassColors[static_cast<std::size_t>(i)], 50 + 157 * i, 90, 50 + 157 * (i + 1), 170});
    EXPECT_EQ(FieldsOf(dc), expected);
    const auto moves = dc.CallsOf<platform::rec::MoveTo>();
    const auto lines = dc.CallsOf<platform::rec::LineTo>();
    ASSERT_EQ(moves.size(), 1u);
    ASSERT_EQ(lines.size(), 1u);
    // Start and end share x, so the mark is one vertical line.
    EXPECT_EQ(moves[0].x, 639);
    EXPECT_EQ(lines[0].x, 639);
    EXPECT_LT(moves[0].y, 90);  // through the whole scale
    EXPECT_GT(lines[0].y, 170);
    const auto texts = dc.CallsOf<platform::rec::TextOut>();
    const auto has = [&](const std::string& text) {
      return std::any_of(texts.begin(), texts.end(),
                         [&](const platform::rec::TextOut& t) { return t.text == text; });
    };
    // Besides the figures, the scale labels include the bounds of A (2400), D (3600) and F (5000)
    // for the Haus, 3-person, ohne Strom row.
    for (const char* text :
         {"3500 kWh", "A", "G", "2400", "3600", "5000", "Klasse D: mittel",
          "Bis Klasse C: 300 kWh weniger, 105.00 € im Jahr",
          "Bis Klasse A: 1100 kWh weniger, 385.00 € im Jahr",
          "CO2: 1270.5 kg im Jahr, 423.5 kg je Person (363 g/kWh, Umweltbundesamt 2024)"})
      EXPECT_TRUE(has(text)) << text;

    // A screen reader hears the class and the figures.
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(m_dialog.Picture());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::Chart);
    EXPECT_EQ(picture->text(QAccessible::Name).toStdString(), "Ergebnis:");
    // The description joins the picture's heading and its lines with "; ", so a screen reader gets
    // the same words as the drawing.
    EXPECT_EQ(picture->text(QAccessible::Description).toStdString(),
              "Stromspiegel 2025: Haus, 3 Personen, Warmwasser ohne Strom; Verbrauch: 3500 kWh; "
              "Klasse D: mittel; Bis Klasse C: 300 kWh weniger, 105.00 € im Jahr; Bis Klasse A: "
              "1100 kWh weniger, 385.00 € im Jahr; CO2: 1270.5 kg im Jahr, 423.5 kg je Person "
              "(363 g/kWh, Umweltbundesamt 2024)");
    // Each field is named after its label, colon included.
    EXPECT_EQ(user.AccessibleName(IDC_HH_PERSONS), "Personen im Haushalt:");
    EXPECT_EQ(user.AccessibleName(IDC_HH_CO2), "CO2 in g/kWh:");
    user.Press(IDOK);
  });
}

TEST_F(HouseholdComparisonDialogTest, DruckenPrintsThePictureOnOnePage) {
  const QString pdf = QString::fromStdString((m_home.root() / "vergleich.pdf").string());
  // Stands in for the print dialog: the output goes as a PDF into the temporary home, and
  // returning true confirms it as a user would.
  platform::SetPrintDialogResponder([&](QPrinter& printer, platform::PrintDialogKind) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  Run([&](User& user) {
    Answer(user, "3", "Haus", "2024");
    // Drucken is pressed without Berechnen, yet the page must still show class D, so printing
    // works from the typed answers.
    user.Press(IDC_HH_PRINT);
    user.Press(IDOK);
  });
  // The picture and its texts must fit on one page; the page's lines are joined with newlines so
  // each expected line can be found whole.
  EXPECT_EQ(testsupport::PdfPageCount(pdf), 1);
  const QString text = testsupport::PdfLines(pdf).join(u'\n');
  for (const char* expected : {"Haushaltsvergleich 2024",
                               "Stromspiegel für Deutschland (Stromspiegel 2025, Quelle: "
                               "co2online)",
                               "Verbrauch: 3500 kWh (Bezug laut Zählerbuch)", "Klasse D: mittel",
                               "Bis Klasse C: 300 kWh weniger, 105.00 € im Jahr"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                            << text.toStdString();
}

}  // namespace
