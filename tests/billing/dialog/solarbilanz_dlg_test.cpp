// The solar balance dialog through its real widgets: a household's
// Zählerbuch and Tarife.csv in the data folder, the table and the chart as
// the dialog opens, the device's price typed and refused, "Exportieren..."
// and "Drucken" read back from the files they write.
#include "billing/dialog/solarbilanz_dlg.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QTableView>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "billing/dialog/solar_chart.h"
#include "billing/solar/solar_sources.h"
#include "billing/tariffs/tariff_file.h"
#include "platform/drawing/printing.h"
#include "platform/frame/file_dialog.h"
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
using Row = platform::ListControl::Row;
using User = testsupport::DialogUser;

// Builds one reading dated in 2026 on meter "1ESY"; the figure in kWh is turned into the reading's
// value by MilliOf and dereferenced directly, so callers pass plain whole kWh figures such as
// 1180.
Reading R(int day, int month, Register reg, double kwh) {
  Reading reading;
  reading.day = DayOf(2026, month, day);
  reading.meter = "1ESY";
  reading.reg = reg;
  reading.value = *MilliOf(kwh);
  return reading;
}

// Each tariff row starts on the first of a month in 2026 and pays 0.08 €/kWh for what is fed in;
// the price then holds until the next row's start.
TariffRow Tariff(int month, double price) {
  TariffRow row;
  row.validFrom = DayOf(2026, month, 1);
  row.price = price;
  row.feedIn = 0.08;
  return row;
}

// June: Bezug 180, Einspeisung 20, Erzeugung 70 kWh at 0.35 €/kWh;
// July: Bezug 150, Einspeisung 40, Erzeugung 100 kWh at 0.40 €/kWh; both
// months 0.08 €/kWh for what is fed in.
//   June: Eigenverbrauch 50, Hausverbrauch 230, 71.4 %, 21.7 %,
//         50 × 0.35 + 20 × 0.08 = 17.50 + 1.60 = 19.10 €
//   July: Eigenverbrauch 60, Hausverbrauch 210, 60.0 %, 60 / 210 = 28.6 %,
//         60 × 0.40 + 40 × 0.08 = 24.00 + 3.20 = 27.20 €
//   Year: 170, 110, 60, 330, 440, 110 / 170 = 64.7 %, 110 / 440 = 25.0 %,
//         19.10 + 27.20 = 46.30 €
std::vector<Reading> Household() {
  // Two month-end readings on a register give that month's figure as their difference: June Bezug
  // 1180 − 1000 = 180, July Erzeugung 470 − 370 = 100.
  return {R(31, 5, Register::Bezug, 1000),      R(31, 5, Register::Einspeisung, 500),
          R(31, 5, Register::Erzeugung, 300),   R(30, 6, Register::Bezug, 1180),
          R(30, 6, Register::Einspeisung, 520), R(30, 6, Register::Erzeugung, 370),
          R(31, 7, Register::Bezug, 1330),      R(31, 7, Register::Einspeisung, 560),
          R(31, 7, Register::Erzeugung, 470)};
}

// A month name followed by eight "—" cells, one for each value column from Erzeugung to Ersparnis.
const Row kUnknownRow(const char* month) {
  return {month, "—", "—", "—", "—", "—", "—", "—", "—"};
}

// Each test writes the household's files into the primary data folder and then drives the real
// dialog through Run, which hands it a DialogUser; m_dialog and m_boxes come from the DialogTest
// base.
class SolarBalanceDialogTest : public testsupport::DialogTest<CSolarbilanzDlg> {
 protected:
  // m_home is a member, so it is built before this body runs, and the data folder paths read from
  // the environment are taken only after it exists.
  SolarBalanceDialogTest() {
    resources::InstallDialogTemplates();
    SetDataFolderPaths(DataFolderPathsFromEnvironment());
    fs::create_directories(GetDataFolderPaths().primary);
  }
  // The responders set by the tests capture their locals by reference; replacing them with empty
  // ones keeps a later test from reaching those locals after they are gone.
  ~SolarBalanceDialogTest() override {
    platform::SetFileDialogResponder({});
    platform::SetPrintDialogResponder({});
  }

  // Readings are sorted before they are written. An ASSERT here leaves only this helper, not the
  // test, so a failed write still lets the test go on and fail later. Prices are 0.35 € from
  // January and 0.40 € from July.
  void WriteHousehold(std::vector<Reading> readings) {
    Zaehlerbuch book;
    book.readings = std::move(readings);
    SortReadings(book.readings);
    ASSERT_TRUE(WriteZaehlerbuch(ZaehlerbuchPath(DataFolder::Primary), book));
    TariffFile tariffs;
    tariffs.rows = {Tariff(1, 0.35), Tariff(7, 0.40)};
    ASSERT_TRUE(WriteTariffFile(TariffFilePath(DataFolder::Primary), tariffs));
  }
  // The file that holds the device price; tests read it back to see whether a typed price was
  // stored.
  fs::path DeviceFile() const { return GetDataFolderPaths().primary / kSolarDeviceFile; }

  testsupport::QtTempHome m_home;
};

// The year field is filled from the readings as the dialog opens, with no year typed.
TEST_F(SolarBalanceDialogTest, TheYearOfTheReadingsIsShownAsItOpens) {
  WriteHousehold(Household());
  Run([&](User& user) {
    EXPECT_EQ(user.Shown(IDC_SOLAR_YEAR), "2026");
    EXPECT_EQ(user.Shown(IDC_SOLAR_DEVICE_PRICE), "");
    const platform::ListControl& table = m_dialog.m_listMonths;
    // Twelve months plus the Gesamt row; June and July sit at indices 5 and 6.
    ASSERT_EQ(table.GetItemCount(), 13);
    EXPECT_EQ(table.GetItem(0), kUnknownRow("Januar"));
    EXPECT_EQ(table.GetItem(5), (Row{"Juni", "70.00", "50.00", "20.00", "180.00", "230.00",
                                     "71.4 %", "21.7 %", "19.10"}));
    EXPECT_EQ(table.GetItem(6), (Row{"Juli", "100.00", "60.00", "40.00", "150.00", "210.00",
                                     "60.0 %", "28.6 %", "27.20"}));
    EXPECT_EQ(table.GetItem(11), kUnknownRow("Dezember"));
    EXPECT_EQ(table.GetItem(12), (Row{"Gesamt", "170.00", "110.00", "60.00", "330.00", "440.00",
                                      "64.7 %", "25.0 %", "46.30"}));
    // Every "—" has its reason beside the table.
    ASSERT_GT(m_dialog.m_listNotes.GetItemCount(), 0);
    EXPECT_EQ(m_dialog.m_listNotes.GetItem(0),
              (Row{"Januar", "Erzeugung: für diesen Monat gibt es keine Ablesungen."}));
    // Before any price the summary line asks for one instead of showing a payback.
    EXPECT_EQ(user.Shown(IDC_SOLAR_SUMMARY),
              "Für die Amortisation geben Sie den Preis des Geräts ein.");

    // Two summer months are no year: what they saved, and no payback.
    user.Type(IDC_SOLAR_DEVICE_PRICE, "400");
    user.Press(IDC_SOLAR_CALCULATE);
    EXPECT_EQ(user.Shown(IDC_SOLAR_SUMMARY),
              "Bisher gespart: 46.30 € in 2 Monaten. Eine Amortisation lässt sich erst mit 12 "
              "vollständigen Monaten abschätzen.");
    // Another year: nothing known, nothing shown as 0.
    user.Type(IDC_SOLAR_YEAR, "2025");
    // Household has readings only in 2026, so 2025 has no month with a known figure.
    user.Press(IDC_SOLAR_CALCULATE);
    EXPECT_EQ(m_dialog.m_listMonths.GetItem(12), kUnknownRow("Gesamt"));
    user.Press(IDOK);
  });
  EXPECT_TRUE(m_boxes.requests().empty());
  // The price accepted by Berechnen is what remains on disk after the dialog closes.
  EXPECT_EQ(ReadWholeFile(DeviceFile()), std::string("400"));
}

// Another window saved a device price while this one was open: "Berechnen"
// then writes nothing over it, says so and computes with the price saved.
std::vector<Reading> MonthsOf2026(int count);

// MonthsOf2026 is declared above this test because its definition, with its worked figures, comes
// after it.
TEST_F(SolarBalanceDialogTest, AChangeOnDiskWhileOpenIsKeptAndShown) {
  // Twelve months, so that the payback names the price it computed with.
  WriteHousehold(MonthsOf2026(12));
  Run([&](User& user) {
    // Written from outside the dialog while it is open, so the dialog's own idea of the file is
    // now stale.
    ASSERT_TRUE(ReplaceFileContents(DeviceFile(), std::string("500")));
    user.Type(IDC_SOLAR_DEVICE_PRICE, "400");
    user.Press(IDC_SOLAR_CALCULATE);
    // The typed 400 is refused and the file keeps the 500 written from outside.
    EXPECT_EQ(ReadWholeFile(DeviceFile()), std::string("500"));
    ASSERT_EQ(m_boxes.texts().size(), 1u);
    EXPECT_EQ(m_boxes.texts()[0],
              "„Solargeraet.ini“ wurde geändert, während dieses Fenster offen war. Ihre "
              "Änderung ist nicht gespeichert; die Tabelle zeigt jetzt den Stand der Datei. "
              "Bitte geben Sie sie noch einmal ein.");
    // The field is reloaded from the file, and the summary is computed with 500, not with the
    // refused 400.
    EXPECT_EQ(user.Shown(IDC_SOLAR_DEVICE_PRICE), "500");
    EXPECT_NE(user.Shown(IDC_SOLAR_SUMMARY).find("Das Gerät (500.00 €)"), std::string::npos)
        << user.Shown(IDC_SOLAR_SUMMARY);
    // Typed once more, it is stored.
    user.Type(IDC_SOLAR_DEVICE_PRICE, "400");
    // Now the dialog knows the file's current state, so the same input is stored without a
    // message.
    user.Press(IDC_SOLAR_CALCULATE);
    EXPECT_EQ(ReadWholeFile(DeviceFile()), std::string("400"));
    user.Press(IDOK);
  });
  // Still one message: the second Berechnen raised none.
  EXPECT_EQ(m_boxes.texts().size(), 1u);
}

// Readings at every month end from 31.12.2025 on: each month Bezug 180,
// Einspeisung 20, Erzeugung 70 kWh, so Eigenverbrauch 50 kWh. At 0.35 €
// until June and 0.40 € from July, 0.08 € for what is fed in:
//   January–June:     50 × 0.35 + 20 × 0.08 = 17.50 + 1.60 = 19.10 €
//   July–December:    50 × 0.40 + 20 × 0.08 = 20.00 + 1.60 = 21.60 €
// Eleven months (to 30.11.): 6 × 19.10 + 5 × 21.60 = 114.60 + 108.00 =
// 222.60 €; twelve: 222.60 + 21.60 = 244.20 €, a year's rate;
// (400 − 244.20) / 244.20 = 0.64 years.
std::vector<Reading> MonthsOf2026(int count) {
  std::vector<Reading> readings;
  // k runs from 0 to count inclusive, so there are count + 1 reading days and count month
  // differences; for count = 12, Bezug goes from 1000 to 1000 + 12 × 180 = 3160.
  for (int k = 0; k <= count; ++k) {
    // k = 0 is the reading before the year starts; for k ≥ 1, MonthEnd(2026, k) − 1 is used as
    // month k's last day, the same kind of date as 31.12.2025.
    const DayNumber day = k == 0 ? DayOf(2025, 12, 31) : MonthEnd(2026, k) - 1;
    using Line = std::tuple<Register, double, double>;
    for (const auto& [reg, start, step] :
         {Line{Register::Bezug, 1000.0, 180.0}, Line{Register::Einspeisung, 500.0, 20.0},
          Line{Register::Erzeugung, 300.0, 70.0}}) {
      // R's own date is overwritten at once; only its register and value are kept.
      Reading reading = R(1, 1, reg, start + step * k);
      reading.day = day;
      readings.push_back(reading);
    }
  }
  return readings;
}

// With 11 months the summary refuses a payback; with 12 it estimates (400 − 244.20) / 244.20 =
// 0.638 years, shown with one decimal as 0.6.
TEST_F(SolarBalanceDialogTest, APaybackNeedsTwelveCompleteMonthsAndIsReadAloud) {
  const struct {
    int months;
    const char* summary;
  } cases[] = {
      {11,
       "Bisher gespart: 222.60 € in 11 Monaten. Eine Amortisation lässt sich erst mit 12 "
       "vollständigen Monaten abschätzen."},
      {12,
       "Bisher gespart: 244.20 € in 12 Monaten, davon 244.20 € in den letzten 12 Monaten "
       "(Januar 2026 bis Dezember 2026). Das Gerät (400.00 €) hat sich in etwa 0.6 weiteren "
       "Jahren bezahlt gemacht."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.months);
    // Each case writes its own readings, so the second case does not see the first case's files.
    WriteHousehold(MonthsOf2026(c.months));
    // Removed so that every run opens without a stored price; otherwise the 400 stored by the
    // previous case would fill the field.
    fs::remove(DeviceFile());
    Run([&](User& user) {
      // Before a price the summary says what to enter, and a screen reader
      // hears that, not only the label.
      EXPECT_EQ(user.AccessibleName(IDC_SOLAR_SUMMARY),
                "Amortisation: Für die Amortisation geben Sie den Preis des Geräts ein.");
      user.Type(IDC_SOLAR_DEVICE_PRICE, "400");
      user.Press(IDC_SOLAR_CALCULATE);
      // The accessible name is the summary's text with "Amortisation: " in front, so it changes
      // along with the shown text.
      EXPECT_EQ(user.Shown(IDC_SOLAR_SUMMARY), c.summary);
      EXPECT_EQ(user.AccessibleName(IDC_SOLAR_SUMMARY), std::string("Amortisation: ") + c.summary);
      user.Press(IDOK);
    });
  }
  EXPECT_TRUE(m_boxes.requests().empty());
}

// Bezug read to 31.07., Erzeugung and Einspeisung only to 30.06. (April
// Bezug 100, Erzeugung 60, Einspeisung 10; May 120, 80, 20; June 140, 90,
// 30; July Bezug 140). The year sums April–June in every column: Bezug 360
// (not 500 with July) + Eigenverbrauch 50 + 60 + 60 = 170 is Hausverbrauch
// 530; 170 / 230 = 73.9 %, 170 / 530 = 32.1 %; Ersparnis at 0.35 €:
// 50 × 0.35 + 10 × 0.08 = 18.30, 60 × 0.35 + 20 × 0.08 = 22.60,
// 60 × 0.35 + 30 × 0.08 = 23.40, in all 64.30 €.
std::vector<Reading> SpringWithJulyBezug() {
  // Month-end days from March to July; March's readings are the start from which April's figures
  // are taken.
  const int ends[] = {31, 30, 31, 30, 31};
  const double bezug[] = {1000, 1100, 1220, 1360, 1500};
  const double made[] = {300, 360, 440, 530};
  const double fed[] = {500, 510, 530, 560};
  std::vector<Reading> readings;
  for (int k = 0; k < 5; ++k) {
    readings.push_back(R(ends[k], 3 + k, Register::Bezug, bezug[k]));
    // July gets only a Bezug reading, so July has Bezug 1500 − 1360 = 140 and no Erzeugung or
    // Einspeisung.
    if (k == 4) continue;
    readings.push_back(R(ends[k], 3 + k, Register::Erzeugung, made[k]));
    readings.push_back(R(ends[k], 3 + k, Register::Einspeisung, fed[k]));
  }
  return readings;
}

TEST_F(SolarBalanceDialogTest, TheYearAddsUpAndThePageSaysWhy) {
  WriteHousehold(SpringWithJulyBezug());
  const QString pdf = QString::fromStdString((m_home.root() / "solar.pdf").string());
  // Printing goes to a PDF file instead of a printer; returning true stands for the user accepting
  // the print dialog.
  platform::SetPrintDialogResponder([&](QPrinter& printer, platform::PrintDialogKind) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  const char* const yearNote =
      "Das Jahr zählt nur die Monate, deren kWh-Werte alle bekannt sind: April bis Juni.";
  Run([&](User& user) {
    const platform::ListControl& table = m_dialog.m_listMonths;
    ASSERT_EQ(table.GetItemCount(), 13);
    // July shows only its known Bezug; every figure that needs Erzeugung stays unknown.
    EXPECT_EQ(table.GetItem(6), (Row{"Juli", "—", "—", "—", "140.00", "—", "—", "—", "—"}));
    EXPECT_EQ(table.GetItem(12), (Row{"Gesamt", "230.00", "170.00", "60.00", "360.00", "530.00",
                                      "73.9 %", "32.1 %", "64.30"}));
    const platform::ListControl& notes = m_dialog.m_listNotes;
    ASSERT_GT(notes.GetItemCount(), 0);
    // The reason for the year's sums is the last note, after the notes for single months.
    EXPECT_EQ(notes.GetItem(notes.GetItemCount() - 1), (Row{"Gesamt", yearNote}));
    user.Press(IDC_SOLAR_PRINT);
    user.Press(IDOK);
  });
  EXPECT_EQ(testsupport::PdfPageCount(pdf), 1);
  const QStringList lines = testsupport::PdfLines(pdf);
  const QString text = lines.join(u'\n');
  EXPECT_TRUE(lines.contains(
      QStringLiteral("Gesamt 230.00 170.00 60.00 360.00 530.00 73.9 % 32.1 % 64.30")))
      << text.toStdString();
  // Notes with the same reason are joined into month ranges; March counts as missing for each
  // register because there is no reading at the end of February to difference it against.
  for (const QString& line :
       {QStringLiteral("Warum ein Wert fehlt:"),
        QStringLiteral("Gesamt: ") + QString::fromUtf8(yearNote),
        QStringLiteral("Januar bis März und August bis Dezember: Bezug: für diesen Monat gibt es "
                       "keine Ablesungen."),
        QStringLiteral("Januar bis März und Juli bis Dezember: Erzeugung: für diesen Monat gibt "
                       "es keine Ablesungen.")})
    EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << text.toStdString();
}

// At 1024 × 768 the dialog fits the screen and every text can be read
// whole: the longest heading, each reason (wrapped in its list), the
// payback sentence.
TEST_F(SolarBalanceDialogTest, NothingIsCutOff) {
  WriteHousehold(SpringWithJulyBezug());
  Run([&](User& user) {
    user.Type(IDC_SOLAR_DEVICE_PRICE, "400");
    user.Press(IDC_SOLAR_CALCULATE);
    QWidget* window = user.Item(IDC_SOLAR_MONTHS)->window();
    EXPECT_LE(window->width(), 1024);
    // 40 of the 768 screen rows are kept free for the window's title bar.
    EXPECT_LE(window->height(), 768 - 40) << "room for the title bar";

    QTableView* months = m_dialog.m_listMonths.view();
    ASSERT_NE(months, nullptr);
    QHeaderView* header = months->horizontalHeader();
    int width = 0;
    // Each column must be at least as wide as its own size hint, so no heading is cut off; the sum
    // of the widths must then fit inside the viewport.
    for (int c = 0; c < header->count(); ++c) {
      EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c))
          << months->model()->headerData(c, Qt::Horizontal).toString().toStdString();
      width += header->sectionSize(c);
    }
    EXPECT_LE(width, months->viewport()->width()) << "no column beyond the right edge";

    QTableView* notes = m_dialog.m_listNotes.view();
    ASSERT_NE(notes, nullptr);
    ASSERT_GT(notes->model()->rowCount(), 0);
    EXPECT_LE(notes->horizontalHeader()->length(), notes->viewport()->width());
    const QAbstractItemView* view = notes;
    // sizeHintForRow is called through the QAbstractItemView base, where it is public; the virtual
    // call still reaches the table view's own version.
    for (int r = 0; r < notes->model()->rowCount(); ++r)
      EXPECT_GE(notes->rowHeight(r), view->sizeHintForRow(r))
          << notes->model()->index(r, 1).data().toString().toStdString();

    auto* summary = qobject_cast<QLabel*>(user.Item(IDC_SOLAR_SUMMARY));
    ASSERT_NE(summary, nullptr);
    // A wrapped label needs at least heightForWidth at its current width to show every line.
    EXPECT_GE(summary->height(), summary->heightForWidth(summary->width()));
    user.Press(IDOK);
  });
}

// Each bad field stops both Berechnen and Exportieren with the same message, shown in the summary
// line and in a box.
TEST_F(SolarBalanceDialogTest, BadInputIsToldAndNothingIsStored) {
  WriteHousehold(Household());
  const struct {
    const char* price;
    const char* year;
    const char* message;
  } cases[] = {
      {"vierhundert", "2026", "Preis des Geräts: „vierhundert“ ist keine Zahl."},
      {"-400", "2026", "Preis des Geräts: „-400“ ist negativ; erlaubt sind nur Beträge über 0."},
      {"0", "2026", "Preis des Geräts: Der Betrag muss größer als 0 sein."},
      {"400", "20x6", "Jahr: „20x6“ ist kein Jahr zwischen 1900 und 2199."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    // Messages are cleared for each case so that the count of two belongs to this case only.
    m_boxes.clear();
    Run([&](User& user) {
      user.Type(IDC_SOLAR_DEVICE_PRICE, c.price);
      // In the year case the price 400 is valid, yet a bad year still keeps it out of the file.
      user.Type(IDC_SOLAR_YEAR, c.year);
      user.Press(IDC_SOLAR_CALCULATE);
      EXPECT_EQ(m_dialog.m_listMonths.GetItemCount(), 0) << "nothing computed";
      EXPECT_TRUE(m_dialog.Chart()->months().empty());
      EXPECT_EQ(user.Shown(IDC_SOLAR_SUMMARY), c.message);
      user.Press(IDC_SOLAR_EXPORT);
      user.Press(IDOK);
    });
    // Two boxes: one from Berechnen, one from Exportieren.
    EXPECT_EQ(m_boxes.texts(), std::vector<std::string>(2, c.message));
    for (const auto& request : m_boxes.requests()) EXPECT_EQ(request.caption, "Solarbilanz...");
    // Opening reads the settings file, which makes it empty as every
    // settings file is made; a refused price never gets into it.
    EXPECT_EQ(ReadWholeFile(DeviceFile()).value_or(""), "");
  }
}

TEST_F(SolarBalanceDialogTest, WithoutSolarReadingsItSaysWhatToEnter) {
  WriteHousehold({R(31, 5, Register::Bezug, 1000), R(30, 6, Register::Bezug, 1180)});
  Run([&](User& user) {
    // Without Erzeugung readings the message stands in the summary on opening, with no box and no
    // table.
    EXPECT_EQ(user.Shown(IDC_SOLAR_SUMMARY), NoSolarReadingsMessage());
    EXPECT_NE(NoSolarReadingsMessage().find("„Erzeugung“"), std::string::npos);
    EXPECT_EQ(m_dialog.m_listMonths.GetItemCount(), 0);
    user.Press(IDC_SOLAR_CALCULATE);
    user.Press(IDOK);
  });
  // Only Berechnen turns the message into a box, and it does so once.
  EXPECT_EQ(m_boxes.texts(), std::vector<std::string>{NoSolarReadingsMessage()});
}

TEST_F(SolarBalanceDialogTest, ExportierenWritesTheYearsTable) {
  WriteHousehold(Household());
  const fs::path target = m_home.root() / "solar.csv";
  std::vector<platform::FileDialogRequest> asked;
  // Records every file request and answers each with the same target path, so no real save dialog
  // is shown.
  platform::SetFileDialogResponder([&](const platform::FileDialogRequest& request) {
    asked.push_back(request);
    return std::optional<QString>(QString::fromStdString(target.string()));
  });
  Run([&](User& user) {
    user.Press(IDC_SOLAR_EXPORT);
    user.Press(IDOK);
  });
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, platform::FileDialogKind::Save);
  // The suggested file name holds the year shown in the dialog.
  EXPECT_EQ(asked[0].suggestedName, QStringLiteral("Solarbilanz 2026.csv"));
  // A month without figures writes eight empty fields; figures use a decimal comma and percentages
  // carry no "%" sign.
  const std::string none = ";;;;;;;;\r\n";
  EXPECT_EQ(ReadWholeFile(target),
            "\xEF\xBB\xBFMonat;Erzeugung;Eigenverbrauch;Einspeisung;Bezug;Hausverbrauch;"
            "Eigenverbrauchsquote;Autarkiegrad;Ersparnis\r\n"
            "Januar" +
                none + "Februar" + none + "März" + none + "April" + none + "Mai" + none +
                "Juni;70,00;50,00;20,00;180,00;230,00;71,4;21,7;19,10\r\n"
                "Juli;100,00;60,00;40,00;150,00;210,00;60,0;28,6;27,20\r\n"
                "August" +
                none + "September" + none + "Oktober" + none + "November" + none + "Dezember" +
                none + "Gesamt;170,00;110,00;60,00;330,00;440,00;64,7;25,0;46,30\r\n");
  EXPECT_TRUE(m_boxes.requests().empty());
}

// One filled rectangle with the brush colour it was drawn with; the defaulted == lets whole
// vectors of bars be compared.
struct Bar {
  platform::ColorRef color;
  int x1, y1, x2, y2;
  bool operator==(const Bar&) const = default;
};

std::vector<Bar> BarsOf(const platform::RecordingCanvas& dc) {
  std::vector<Bar> bars;
  // Rectangles drawn before any brush is selected are recorded with colour 0.
  platform::ColorRef brush = 0;
  for (const platform::rec::Call& call : dc.Calls()) {
    if (const auto* select = std::get_if<platform::rec::SelectBrush>(&call)) brush = select->color;
    // Each rectangle takes the brush selected most recently before it, so the recorded order of
    // calls decides the colours.
    if (const auto* r = std::get_if<platform::rec::Rectangle>(&call))
      bars.push_back({brush, r->x1, r->y1, r->x2, r->y2});
  }
  return bars;
}

// The largest bar is June's Bezug, 180 kWh: the scale ends at 200 kWh, 470
// units from y = 540 up to y = 70. A month's bars start 10 units into its
// 91: June at 90 + 5 × 91 + 10 = 555, July at 646; Erzeugung 35 wide, 3
// apart from Bezug.
TEST_F(SolarBalanceDialogTest, TheChartStacksErzeugungBesideBezug) {
  WriteHousehold(Household());
  using platform::Rgb;
  // Bars come in drawing order: the three 22 × 22 legend swatches, 260 units apart, then per month
  // Eigenverbrauch at the bottom, Einspeisung on top of it, and Bezug beside them 35 + 3 units to
  // the right.
  const Bar expected[] = {
      // The legend.
      {kOwnUseColor, 90, 10, 112, 32},
      {kFeedInColor, 350, 10, 372, 32},
      {kBoughtColor, 610, 10, 632, 32},
      // June: 50 kWh → 50 × 470 / 200 = 117.5 → 118; 70 kWh → 164.5 → 165;
      // 180 kWh → 423.
      {kOwnUseColor, 555, 422, 590, 540},
      {kFeedInColor, 555, 375, 590, 422},
      {kBoughtColor, 593, 117, 628, 540},
      // July: 60 kWh → 141; 100 kWh → 235; 150 kWh → 352.5 → 353.
      {kOwnUseColor, 646, 399, 681, 540},
      {kFeedInColor, 646, 305, 681, 399},
      {kBoughtColor, 684, 187, 719, 540},
  };
  Run([&](User& user) {
    // The chart draws into a canvas that records its calls, so bars and texts can be checked
    // without a screen.
    platform::RecordingCanvas dc;
    m_dialog.Chart()->Draw(dc);
    EXPECT_EQ(BarsOf(dc), std::vector<Bar>(std::begin(expected), std::end(expected)));
    // The month labels and the scale's end stand beside them.
    const auto texts = dc.CallsOf<platform::rec::TextOut>();
    // True when any recorded text equals the given text exactly.
    const auto has = [&](const std::string& text) {
      return std::any_of(texts.begin(), texts.end(),
                         [&](const platform::rec::TextOut& t) { return t.text == text; });
    };
    EXPECT_TRUE(has("200 kWh"));
    EXPECT_TRUE(has("Jun"));
    EXPECT_TRUE(has("Eigenverbrauch"));
    // A screen reader hears the bars.
    EXPECT_EQ(SolarChartDescription(m_dialog.Chart()->months()).toStdString(),
              "Juni: Erzeugung 70.00 kWh (Eigenverbrauch 50.00 kWh, Einspeisung 20.00 kWh), "
              "Bezug 180.00 kWh; Juli: Erzeugung 100.00 kWh (Eigenverbrauch 60.00 kWh, "
              "Einspeisung 40.00 kWh), Bezug 150.00 kWh");
    EXPECT_EQ(user.AccessibleName(IDC_SOLAR_MONTHS), "Monate des Jahres:");
    // The chart widget itself exposes a chart role and a name for screen readers.
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(m_dialog.Chart());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->role(), QAccessible::Chart);
    EXPECT_EQ(chart->text(QAccessible::Name).toStdString(), "Diagramm der Monate:");
    user.Press(IDOK);
  });
}

// The price is typed but Berechnen is never pressed; the printed page still carries the savings
// sentence for a typed price rather than the request for one.
TEST_F(SolarBalanceDialogTest, DruckenPrintsTableAndChartOnOnePage) {
  WriteHousehold(Household());
  const QString pdf = QString::fromStdString((m_home.root() / "solar.pdf").string());
  platform::SetPrintDialogResponder([&](QPrinter& printer, platform::PrintDialogKind) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  Run([&](User& user) {
    user.Type(IDC_SOLAR_DEVICE_PRICE, "400");
    user.Press(IDC_SOLAR_PRINT);
    user.Press(IDOK);
  });
  // Table, summary and chart all fit on the single page.
  EXPECT_EQ(testsupport::PdfPageCount(pdf), 1);
  const QStringList lines = testsupport::PdfLines(pdf);
  const QString text = lines.join(u'\n');
  EXPECT_TRUE(text.contains(QStringLiteral("Solarbilanz 2026"))) << text.toStdString();
  EXPECT_TRUE(lines.contains(
      QStringLiteral("Gesamt 170.00 110.00 60.00 330.00 440.00 64.7 % 25.0 % 46.30")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Bisher gespart: 46.30 € in 2 Monaten.")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Monaten abschätzen."))) << text.toStdString();
  // The chart's legend.
  EXPECT_TRUE(text.contains(QStringLiteral("Eigenverbrauch"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Einspeisung"))) << text.toStdString();
}

}  // namespace

namespace {

// On a meter that runs backwards the Erzeugung cannot be split: it stands
// whole, in its own colour named in the legend, and a net Bezug below 0
// (a sunny month) has no bar. June: Erzeugung 70, net 160 kWh, the scale
// 200 kWh: 70 × 470 / 200 = 164.5 → 165, 160 × 470 / 200 = 376. July:
// Erzeugung 120, net −20.
TEST(SolarChart, ABackwardsMeterShowsTheErzeugungWhole) {
  // Figures in SolarMonth count hundredths of a kWh here: 7000 is the 70 kWh named above, 20000
  // the 200 kWh scale.
  std::vector<SolarMonth> months(12);
  for (int m = 0; m < 12; ++m) months[static_cast<std::size_t>(m)].month = m + 1;
  months[5].erzeugung = 7000;
  months[5].bezug = 16000;
  months[6].erzeugung = 12000;
  months[6].bezug = -2000;
  // The largest figure, June's 160 kWh, gives the same 200 kWh scale end as the 180 kWh of the
  // household above.
  EXPECT_EQ(SolarScaleEnd(months), 20000);
  platform::RecordingCanvas dc;
  // Drawn straight into a 600 × 300 rectangle, without the dialog.
  DrawSolarChart(dc, months, QRect(0, 0, 600, 300));
  // The first recorded mapping pairs the 1200 by 600 extent with the 600 by 300 rectangle, which
  // is why the bars keep the same coordinates as in the dialog's chart.
  EXPECT_EQ(dc.CallsOf<platform::rec::SetIsotropicMapping>().front(),
            (platform::rec::SetIsotropicMapping{1200, 600, 600, 300, 0, 0}));
  // A fourth legend swatch names the whole Erzeugung; June's Bezug rises 376 units from 540 to
  // 164, and July's negative Bezug draws nothing.
  const Bar expected[] = {
      {kOwnUseColor, 90, 10, 112, 32},
      {kFeedInColor, 350, 10, 372, 32},
      {kBoughtColor, 610, 10, 632, 32},
      {kMadeWholeColor, 870, 10, 892, 32},
      {kMadeWholeColor, 555, 375, 590, 540},
      {kBoughtColor, 593, 164, 628, 540},
      // July: 120 × 470 / 200 = 282.
      {kMadeWholeColor, 646, 258, 681, 540},
  };
  EXPECT_EQ(BarsOf(dc), std::vector<Bar>(std::begin(expected), std::end(expected)));
  // Without any figure the scale is 100 kWh and there are no bars.
  platform::RecordingCanvas empty;
  // The first five months carry no figures at all, and the rectangle is empty.
  DrawSolarChart(empty, std::vector<SolarMonth>(months.begin(), months.begin() + 5), QRect());
  EXPECT_EQ(SolarScaleEnd({}), 10000);
  // Without a backwards month the legend has only its three usual swatches, and no month draws a
  // bar.
  EXPECT_EQ(BarsOf(empty).size(), 3u) << "the legend alone";
}

}  // namespace
