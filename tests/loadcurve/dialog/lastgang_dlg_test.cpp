// "Lastgang..." through its real widgets: the months of a stored Lastgang
// with their three states, the import's preview of a known and of an
// unknown file (its columns chosen with the keyboard), what "Abbrechen",
// "Nein" and "Übernehmen" leave on disk, and "Entfernen...".
#include "loadcurve/dialog/lastgang_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "loadcurve/dialog/lastgang_dlg_testing.h"
#include "loadcurve/dialog/lastgang_picture_dlg.h"
#include "loadcurve/dialog/lastgang_store.h"
#include "loadcurve/lastgang_mapping.h"
#include "platform/frame/file_dialog.h"
#include "record/safe_file.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"
#include "tests/support/qt_dialog_user.h"
#include "tests/support/qt_temp_home.h"

namespace {

namespace fs = std::filesystem;
using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using testsupport::ChooseFromList;
using User = testsupport::DialogUser;
using Rows = std::vector<std::vector<std::string>>;

// Header line that every stored Lastgang file starts with; expected file contents are built from
// it and compared byte for byte, so its leading bytes and the CRLF ending must match what the
// store writes.
const char kHeader[] =
    "\xEF\xBB\xBF"
    "Beginn;Zeit;Minuten;Zählwerk;kWh;Qualität;Quelle\r\n";

// The portal file of Linz, four quarter-hours on 03.07.2024 (CEST), the
// third marked as a substitute.
const char kLinz[] =
    "Datum von;Datum bis;Verbrauch in kWh;Ersatzwert\n"
    "03.07.2024 00:00;03.07.2024 00:15;0,004;\n"
    "03.07.2024 00:15;03.07.2024 00:30;0,006;\n"
    "03.07.2024 00:30;03.07.2024 00:45;0,010;x\n"
    "03.07.2024 00:45;03.07.2024 01:00;0,020;\n";
// What the store holds once kLinz is taken as "linz.csv": each input row becomes one CRLF line
// with MESZ (03.07.2024 is summer time), 15 minutes, Bezug, the kWh with a decimal comma,
// "Ersatzwert" for the row marked x and "gemessen" otherwise, and the source file name; tests use
// it both to seed the store and as the expected result when nothing may change.
const std::string kLinzStored = std::string(kHeader) +
                                "03.07.2024 00:00;MESZ;15;Bezug;0,004;gemessen;linz.csv\r\n"
                                "03.07.2024 00:15;MESZ;15;Bezug;0,006;gemessen;linz.csv\r\n"
                                "03.07.2024 00:30;MESZ;15;Bezug;0,010;Ersatzwert;linz.csv\r\n"
                                "03.07.2024 00:45;MESZ;15;Bezug;0,020;gemessen;linz.csv\r\n";

// Reads every cell of the table view's model as its display string, row by row, so whole tables
// compare with one EXPECT_EQ.
Rows Table(User& user, int id) {
  auto* view = qobject_cast<QTableView*>(user.Item(id));
  Rows rows;
  // An id that is not a QTableView yields an empty table rather than a crash, so such a mistake
  // shows up as a failed comparison.
  if (view == nullptr) return rows;
  const QAbstractItemModel* model = view->model();
  for (int r = 0; r < model->rowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < model->columnCount(); ++c) {
      row.push_back(model->data(model->index(r, c)).toString().toStdString());
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Every quarter-hour of a month of German time at `kwh` each, the ones
// listed by their index left out or marked a substitute.
std::vector<LastgangRow> Month(int year, int month, LoadRegister reg, MicroKwh micro,
                               std::vector<int> missing = {}, std::vector<int> substitutes = {}) {
  // The loop steps 15 UTC minutes from the German begin of the month's first day up to, but not
  // including, the German day begin of MonthEnd; a spring clock change therefore gives 4 fewer
  // slots and an autumn one 4 more (March 2023: 31 × 96 − 4 = 2972).
  std::vector<LastgangRow> rows;
  const UtcMinutes end = GermanDayBeginUtc(MonthEnd(year, month));
  int index = 0;
  for (UtcMinutes t = GermanDayBeginUtc(MonthBegin(year, month)); t < end; t += 15, ++index) {
    // `continue` still runs `t += 15, ++index`, so indices in `missing` and `substitutes` count
    // every slot of the month, including the ones left out.
    if (std::find(missing.begin(), missing.end(), index) != missing.end()) continue;
    LoadInterval interval{t, 15, reg, micro, LoadQuality::Gemessen};
    if (std::find(substitutes.begin(), substitutes.end(), index) != substitutes.end()) {
      interval.quality = LoadQuality::Ersatzwert;
    }
    // All rows share the source "portal.csv", so the stored Lastgang counts as coming from one
    // file.
    rows.push_back({interval, "portal.csv"});
  }
  return rows;
}

// Each test gets dialog templates, data folders taken from the environment with the primary one
// created, and a temporary home for its input files.
class LastgangDialogTest : public testsupport::DialogTest<CLastgangDlg> {
 protected:
  LastgangDialogTest() {
    resources::InstallDialogTemplates();
    SetDataFolderPaths(DataFolderPathsFromEnvironment());
    fs::create_directories(GetDataFolderPaths().primary);
  }
  // Clears the file-dialog responder so one test's answer cannot reach the next test's dialogs.
  ~LastgangDialogTest() override { platform::SetFileDialogResponder({}); }

  // The primary folder's Lastgang file, which the tests read back byte for byte.
  static fs::path Stored() { return LastgangPath(DataFolder::Primary); }
  // Writes an input file under the temporary home in binary, so its line endings stay as given;
  // its name is what the store later records as the source.
  QString Write(const char* name, const std::string& bytes) const {
    const fs::path path = m_home.root() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return QString::fromStdString(path.string());
  }
  // Seeds the stored Lastgang directly, without going through the dialog.
  static void Store(const std::string& bytes) {
    std::ofstream(Stored(), std::ios::binary) << bytes;
  }

  // Presses "Importieren...", picks `file` and acts in the preview (the
  // actions must end it).
  void Import(User& user, const QString& file,
              const std::function<void(CLastgangImportDlg&, User&)>& actions) {
    // The responder answers the open request with `file` and checks that an open dialog, not a
    // save dialog, was asked for.
    platform::SetFileDialogResponder([file](const platform::FileDialogRequest& request) {
      EXPECT_EQ(request.kind, platform::FileDialogKind::Open);
      return std::optional<QString>(file);
    });
    // Pushed before the button is pressed so that it runs once the preview's modal loop starts; a
    // failed ASSERT only leaves this lambda, and `actions` must close the preview or the modal
    // loop would not return.
    platform::PushModalDriver([actions](QDialog&) {
      CLastgangImportDlg* preview = lastgang_testing::OpenImportDialog();
      ASSERT_NE(preview, nullptr);
      User previewUser(*preview);
      actions(*preview, previewUser);
    });
    // Triggers the file dialog and then the modal preview driven above.
    user.Press(IDC_LG_IMPORT);
  }

  testsupport::QtTempHome m_home;
};

// February 2023: 28 × 96 = 2688 quarter-hours × 0.010 = 26.880 kWh.
// March 2023 (26.03. has 92): 31 × 96 − 4 = 2972 × 0.010 = 29.720 kWh,
//   one of them a substitute.
// April 2023: 30 × 96 = 2880, one left out: 2879 × 0.010 = 28.790 kWh.
// Einspeisung, May 2023: two quarter-hours of 0.250 = 0.500 kWh, the
//   other 31 × 96 − 2 = 2974 missing.
TEST_F(LastgangDialogTest, TheMonthsShowTheirKwhQuarterHoursAndState) {
  // February, March with quarter-hour 500 a substitute, and April with quarter-hour 1000 left out,
  // each at 10000 µkWh (0.010 kWh).
  Lastgang stored;
  for (const auto& rows : {Month(2023, 2, LoadRegister::Bezug, 10000),
                           Month(2023, 3, LoadRegister::Bezug, 10000, {}, {500}),
                           Month(2023, 4, LoadRegister::Bezug, 10000, {1000})}) {
    stored.rows.insert(stored.rows.end(), rows.begin(), rows.end());
  }
  // Quarter-hours 40 and 41 of 01.05.2023 start 600 and 615 minutes after the German day begin,
  // i.e. 10:00 and 10:15, each 250000 µkWh = 0.250 kWh.
  for (const int index : {40, 41}) {
    stored.rows.push_back({{GermanDayBeginUtc(DayOf(2023, 5, 1)) + 15 * index, 15,
                            LoadRegister::Einspeisung, 250000, LoadQuality::Gemessen},
                           "portal.csv"});
  }
  // Rows were appended month by month and Einspeisung last; sorting puts them in RowBefore order
  // before they are written.
  std::sort(stored.rows.begin(), stored.rows.end(), RowBefore);
  ASSERT_TRUE(WriteLastgang(Stored(), stored));

  Run([&](User& user) {
    EXPECT_EQ(Table(user, IDC_LG_MONTHS),
              (Rows{{"02.2023", "Bezug", "26.880", "2688", "vollständig"},
                    {"03.2023", "Bezug", "29.720", "2972", "enthält Ersatzwerte"},
                    {"04.2023", "Bezug", "28.790", "2879", "1 Viertelstunde fehlt"},
                    {"05.2023", "Einspeisung", "0.500", "2", "2974 Viertelstunden fehlen"}}));
    // With rows stored, "Entfernen..." is enabled, unlike in the test without a stored Lastgang.
    EXPECT_TRUE(user.Item(IDC_LG_REMOVE)->isEnabled());
    // Each control is named for a screen reader by its label or text.
    EXPECT_EQ(user.AccessibleName(IDC_LG_MONTHS), "Monate des gespeicherten Lastgangs:");
    EXPECT_EQ(user.AccessibleName(IDC_LG_IMPORT), "Importieren...");
    EXPECT_EQ(user.AccessibleName(IDC_LG_REMOVE), "Entfernen...");
    EXPECT_EQ(user.AccessibleName(IDOK), "Zurück");
    user.Press(IDOK);
  });
  // Only looking at the months asks nothing.
  EXPECT_TRUE(m_boxes.requests().empty());
}

// The four quarter-hours of Linz on 03.07.2024: 0.004 + 0.006 + 0.010 +
// 0.020 = 0.040 kWh, the peak 0.020 × 4 = 0.08 kW at 00:45, the other 92 of
// the day's 96 missing.
TEST_F(LastgangDialogTest, ThePictureButtonsDrawTheStoredRows) {
  Store(kLinzStored);
  struct Case {
    int button;
    const char* title;
    const char* heard;  // the picture's description, or "" for any
  };
  // One case per picture button; only the day curve's description is fixed, since the Linz day is
  // its last and only day.
  const Case cases[] = {
      {IDC_LG_DAY_CURVE, "Tagesverlauf",
       "03.07.2024: Summe: 0.040 kWh, Spitze: 0.08 kW um 00:45; 92 Viertelstunden fehlen"},
      {IDC_LG_YEAR_PICTURE, "Jahresbild", ""},
      {IDC_LG_BASE_LOAD, "Grundlast", ""},
  };
  Run([&](User& user) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.title);
      EXPECT_EQ(user.AccessibleName(c.button), std::string(c.title) + "...");
      ASSERT_TRUE(user.Item(c.button)->isEnabled());
      // A driver is pushed for each button before pressing it, and `opened` proves that the
      // picture window actually appeared.
      bool opened = false;
      platform::PushModalDriver([&](QDialog& window) {
        opened = true;
        EXPECT_EQ(window.windowTitle().toStdString(), c.title);
        auto* picture = window.findChild<LastgangPictureWidget*>();
        ASSERT_NE(picture, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
        ASSERT_NE(accessible, nullptr);
        const std::string heard = accessible->text(QAccessible::Description).toStdString();
        if (*c.heard != '\0') {
          EXPECT_EQ(heard, c.heard);
        } else {
          EXPECT_FALSE(heard.empty());
        }
        // Rejecting ends the picture's modal loop so that Press returns.
        window.reject();
      });
      user.Press(c.button);
      EXPECT_TRUE(opened);
    }
    user.Press(IDOK);
  });
  // Looking changes nothing on disk.
  EXPECT_EQ(ReadWholeFile(Stored()), kLinzStored);
}

TEST_F(LastgangDialogTest, WithoutAStoredLastgangOnlyTheImportIsOffered) {
  Run([&](User& user) {
    // Without a stored file the months table has no rows, and every action except "Importieren..."
    // is disabled.
    EXPECT_TRUE(Table(user, IDC_LG_MONTHS).empty());
    EXPECT_TRUE(user.Item(IDC_LG_IMPORT)->isEnabled());
    for (const int id : {IDC_LG_REMOVE, IDC_LG_DAY_CURVE, IDC_LG_YEAR_PICTURE, IDC_LG_BASE_LOAD}) {
      EXPECT_FALSE(user.Item(id)->isEnabled());
    }
    // rfind(..., 0) == 0 checks only that the notes begin with this sentence.
    EXPECT_EQ(user.Shown(IDC_LG_NOTES).rfind("Noch kein Lastgang gespeichert.", 0), 0u);
    user.Press(IDOK);
  });
  // Opening and closing the dialog must not create the Lastgang file.
  EXPECT_FALSE(fs::exists(Stored()));
}

// The E-Control fixture: 96 × 0.010 on 31.01.2024 (its last end stamp
// 01.02.2024 00:00 still January) and 2 × 0.500 on 01.02.2024:
// 98 quarter-hours, 0.960 + 1.000 = 1.960 kWh.
TEST_F(LastgangDialogTest, AKnownFileIsPreviewedAndAbbrechenWritesNothing) {
  Store(kLinzStored);
  const QString file = QStringLiteral(WATTIMO_LOADCURVE_FIXTURES "/e_control.csv");
  Run([&](User& user) {
    Import(user, file, [](CLastgangImportDlg& preview, User& previewUser) {
      // A known layout is recognised on its own, so no column choice is asked and the mapping
      // controls stay disabled.
      EXPECT_FALSE(preview.AsksForColumns());
      EXPECT_EQ(previewUser.Shown(IDC_LG_FORMAT), "E-Control (Ende der Viertelstunde)");
      EXPECT_FALSE(previewUser.Item(IDC_LG_MAP_TIME)->isEnabled());
      EXPECT_EQ(Table(previewUser, IDC_LG_PREVIEW),
                (Rows{{"Format", "E-Control (Ende der Viertelstunde)"},
                      {"Zählpunkt", "AT0010000000000000001000000000000"},
                      {"Zeitraum", "31.01.2024 bis 01.02.2024"},
                      {"Bezug", "98 Viertelstunden, 1.960 kWh"},
                      {"Zeitumstellung", "keine"},
                      {"Fehlend", "keine"},
                      {"Ersatzwerte", "keine"},
                      {"Anderer Wert als gespeichert", "keine"}}));
      EXPECT_EQ(previewUser.AccessibleName(IDC_LG_PREVIEW), "Vorschau:");
      EXPECT_EQ(previewUser.AccessibleName(IDC_LG_FILE), "Datei:");
      EXPECT_EQ(previewUser.AccessibleName(IDOK), "Übernehmen");
      EXPECT_EQ(previewUser.AccessibleName(IDCANCEL), "Abbrechen");
      previewUser.Press(IDCANCEL);
    });
    // Still only July's Linz day.
    EXPECT_EQ(Table(user, IDC_LG_MONTHS).size(), 1u);
    user.Press(IDOK);
  });
  EXPECT_EQ(ReadWholeFile(Stored()), kLinzStored);
  // Cancelling writes neither a Zählpunkt setting nor a column mapping.
  EXPECT_FALSE(fs::exists(LastgangSettingsPath(DataFolder::Primary)));
  EXPECT_FALSE(fs::exists(LastgangMappingPath(DataFolder::Primary)));
}

// The preview's lines of portal files with a clock change, substitutes,
// gaps and refused lines, each as the fixture's rows give it by hand.
TEST_F(LastgangDialogTest, ThePreviewNamesClockChangesGapsAndSubstitutes) {
  struct Case {
    const char* file;
    Rows lines;  // after "Format" and "Zählpunkt"
  };
  // Each case compares the preview lines after "Format" and "Zählpunkt", which differ from file to
  // file.
  const std::vector<Case> cases = {
      // 98 × 0.069 = 6.762 plus 2 × 0.090 substitutes = 6.942 kWh on the
      // 25-hour day.
      {"netz_noe_2023.csv",
       {{"Zeitraum", "29.10.2023 bis 29.10.2023"},
        {"Bezug", "100 Viertelstunden, 6.942 kWh"},
        {"Zeitumstellung", "29.10.2023 (100 Viertelstunden)"},
        {"Fehlend", "keine"},
        {"Ersatzwerte", "2 Viertelstunden"},
        {"Anderer Wert als gespeichert", "keine"}}},
      // 92 × 0.010 on the March day.
      {"netz_noe_2024.csv",
       {{"Zeitraum", "31.03.2024 bis 31.03.2024"},
        {"Bezug", "92 Viertelstunden, 0.920 kWh"},
        {"Zeitumstellung", "31.03.2024 (92 Viertelstunden)"},
        {"Fehlend", "keine"},
        {"Ersatzwerte", "keine"},
        {"Anderer Wert als gespeichert", "keine"}}},
      // 0.069 + 0.071, the next two quarter-hours empty: missing, not 0.
      {"wiener_netze.csv",
       {{"Zeitraum", "22.06.2023 bis 22.06.2023"},
        {"Bezug", "2 Viertelstunden, 0.140 kWh"},
        {"Zeitumstellung", "keine"},
        {"Fehlend", "2 Viertelstunden"},
        {"Fehlend", "2 Viertelstunden fehlen am 22.06.2023"},
        {"Ersatzwerte", "keine"},
        {"Anderer Wert als gespeichert", "keine"}}},
      // An energy community's shares are named as not taken: 0.461 + 0.300.
      {"netz_noe_community.csv",
       {{"Zeitraum", "01.01.2024 bis 01.01.2024"},
        {"Bezug", "2 Viertelstunden, 0.761 kWh"},
        {"Zeitumstellung", "keine"},
        {"Fehlend", "keine"},
        {"Ersatzwerte", "keine"},
        {"Hinweis",
         "Nicht übernommen: „Restnetzbezug (kWh)“, „Eigendeckung (kWh)“, „Ideeller Anteil "
         "(kWh)“."},
        {"Anderer Wert als gespeichert", "keine"}}},
      // A workbook: 100 quarter-hours of 0.4 kW × ¼ h = 0.100 kWh on the
      // 25-hour day, 10.000 kWh, the tenth a substitute.
      {"steiermark_2024_leistung.xlsx",
       {{"Zeitraum", "27.10.2024 bis 27.10.2024"},
        {"Bezug", "100 Viertelstunden, 10.000 kWh"},
        {"Zeitumstellung", "27.10.2024 (100 Viertelstunden)"},
        {"Fehlend", "keine"},
        {"Ersatzwerte", "1 Viertelstunde"},
        {"Anderer Wert als gespeichert", "keine"}}},
  };
  // Each file gets its own Run of the dialog; every preview is cancelled.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString file =
        QStringLiteral(WATTIMO_LOADCURVE_FIXTURES "/") + QString::fromLatin1(c.file);
    Run([&](User& user) {
      Import(user, file, [&c](CLastgangImportDlg&, User& previewUser) {
        const Rows rows = Table(previewUser, IDC_LG_PREVIEW);
        // Guards the `begin() + 2` below against a preview with fewer than two lines.
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(Rows(rows.begin() + 2, rows.end()), c.lines);
        previewUser.Press(IDCANCEL);
      });
      user.Press(IDOK);
    });
  }
  // Since every preview was cancelled, no Lastgang file is ever created.
  EXPECT_FALSE(fs::exists(Stored()));
}

// A wall time the March night does not have is a refused line, named in
// the preview; the other rows are taken, the refused one is not.
TEST_F(LastgangDialogTest, ARefusedLineIsShownAndLeftOut) {
  // The first row runs from 01:45 MEZ to 03:00 MESZ, which is one quarter-hour on this night; the
  // second starts at 02:15, a wall time that does not exist on 31.03.2024.
  const QString file = Write("maerz.csv",
                             "Datum von;Datum bis;Verbrauch in kWh;Ersatzwert\n"
                             "31.03.2024 01:45;31.03.2024 03:00;0,100;\n"
                             "31.03.2024 02:15;31.03.2024 02:30;0,200;\n");
  Run([&](User& user) {
    Import(user, file, [](CLastgangImportDlg&, User& previewUser) {
      const Rows rows = Table(previewUser, IDC_LG_PREVIEW);
      // The line after "Format", "Zählpunkt" and "Zeitraum" counts only the one accepted
      // quarter-hour.
      EXPECT_EQ(rows.at(3), (std::vector<std::string>{"Bezug", "1 Viertelstunde, 0.100 kWh"}));
      // The refused line is named just before the preview's final line.
      EXPECT_EQ(rows.at(rows.size() - 2),
                (std::vector<std::string>{"Nicht gelesen",
                                          "Zeile 3: 02:15 gibt es am 31.03.2024 nicht."}));
      previewUser.Press(IDOK);
    });
    user.Press(IDOK);
  });
  // Only the 01:45 row is stored, as a 15-minute MEZ quarter-hour.
  EXPECT_EQ(ReadWholeFile(Stored()),
            std::string(kHeader) + "31.03.2024 01:45;MEZ;15;Bezug;0,100;gemessen;maerz.csv\r\n");
}

// Linz: 0.004 + 0.006 + 0.010 + 0.020 = 0.040 kWh on 03.07.2024.
TEST_F(LastgangDialogTest, UebernehmenWritesTheRowsAndTheMonthAppears) {
  const QString file = Write("linz.csv", kLinz);
  Run([&](User& user) {
    Import(user, file, [](CLastgangImportDlg&, User& previewUser) {
      const Rows rows = Table(previewUser, IDC_LG_PREVIEW);
      // kLinz has no Zählpunkt column, which the preview states.
      EXPECT_EQ(rows.at(1), (std::vector<std::string>{"Zählpunkt", "in der Datei nicht genannt"}));
      EXPECT_EQ(rows.at(3), (std::vector<std::string>{"Bezug", "4 Viertelstunden, 0.040 kWh"}));
      EXPECT_EQ(rows.at(6), (std::vector<std::string>{"Ersatzwerte", "1 Viertelstunde"}));
      previewUser.Press(IDOK);
    });
    // July has 31 × 96 = 2976 quarter-hours; 2976 − 4 = 2972 are missing.
    EXPECT_EQ(Table(user, IDC_LG_MONTHS),
              (Rows{{"07.2024", "Bezug", "0.040", "4", "2972 Viertelstunden fehlen"}}));
    user.Press(IDOK);
  });
  // A first import with nothing stored asks no question.
  EXPECT_TRUE(m_boxes.requests().empty());
  EXPECT_EQ(ReadWholeFile(Stored()), kLinzStored);
}

// The same day again with 00:15 at 0.007 instead of 0.006: one measured
// quarter-hour would change; "Nein" (the default) keeps every byte, "Ja"
// takes the file's value under its name.
TEST_F(LastgangDialogTest, OtherValuesAreShownAndAskedBeforeAnythingIsWritten) {
  Store(kLinzStored);
  std::string changed = kLinz;
  // find() hits the first "0,006", which is the 00:15 row.
  changed.replace(changed.find("0,006"), 5, "0,007");
  const QString file = Write("linz-neu.csv", changed);
  // Shared by both imports: the preview names the one differing quarter-hour on its last two
  // lines, and pressing "Übernehmen" brings up the question, whose queued answer decides what
  // happens.
  const auto preview = [](CLastgangImportDlg& dialog, User& previewUser) {
    const Rows rows = Table(previewUser, IDC_LG_PREVIEW);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2],
              (std::vector<std::string>{"Anderer Wert als gespeichert", "1 Viertelstunde"}));
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"Anderer Wert als gespeichert",
                                                     "03.07.2024 00:15 Bezug: 0,006 kWh → "
                                                     "0,007 kWh"}));
    previewUser.Press(IDOK);
    // Still open after "Nein": nothing taken.
    ASSERT_NE(dialog.window(), nullptr);
    EXPECT_TRUE(dialog.window()->isVisible());
  };
  Run([&](User& user) {
    // Queued before the import because the question box appears while the preview is open.
    m_boxes.QueueAnswer(IDNO);
    Import(user, file, [&](CLastgangImportDlg& dialog, User& previewUser) {
      preview(dialog, previewUser);
      EXPECT_EQ(ReadWholeFile(Stored()), kLinzStored);
      previewUser.Press(IDCANCEL);
    });
    ASSERT_EQ(m_boxes.requests().size(), 1u);
    // YesNoKeep marks the question whose default is "Nein", as the comment above states.
    EXPECT_EQ(m_boxes.requests()[0].buttons, platform::MessageButtons::YesNoKeep);
    EXPECT_EQ(m_boxes.texts()[0],
              "1 Viertelstunde hat in der Datei einen anderen Wert als gespeichert:\n\n"
              "03.07.2024 00:15 Bezug: 0,006 kWh → 0,007 kWh\n\n"
              "Die Werte der Datei übernehmen?");
    // The second import takes the same file, answered "Ja".
    m_boxes.QueueAnswer(IDYES);
    Import(user, file, [&](CLastgangImportDlg&, User& previewUser) { previewUser.Press(IDOK); });
    user.Press(IDOK);
  });
  std::string expected = kLinzStored;
  // 23 is the length of "0,006;gemessen;linz.csv": only the changed quarter-hour gets the new
  // value and the new source name, while the three unchanged rows keep "linz.csv".
  expected.replace(expected.find("0,006;gemessen;linz.csv"), 23, "0,007;gemessen;linz-neu.csv");
  EXPECT_EQ(ReadWholeFile(Stored()), expected);
}

// The E-Control file names AT…1000000000000; the stored rows belong to
// another Zählpunkt: asked first, "Nein" writes nothing.
TEST_F(LastgangDialogTest, AnotherZaehlpunktIsAskedFirst) {
  Store(kLinzStored);
  // A stored Zählpunkt that differs from the one the E-Control file names.
  const std::string settings = "Zaehlpunkt=AT0010000000000000009999999999999\r\n";
  std::ofstream(LastgangSettingsPath(DataFolder::Primary), std::ios::binary) << settings;
  const QString file = QStringLiteral(WATTIMO_LOADCURVE_FIXTURES "/e_control.csv");
  Run([&](User& user) {
    EXPECT_EQ(user.Shown(IDC_LG_NOTES), "Zählpunkt: AT0010000000000000009999999999999");
    m_boxes.QueueAnswer(IDNO);
    // Pressing "Übernehmen" asks the queued "Nein" question and leaves the preview open, so it is
    // then cancelled.
    Import(user, file, [](CLastgangImportDlg&, User& previewUser) {
      EXPECT_EQ(Table(previewUser, IDC_LG_PREVIEW).at(1),
                (std::vector<std::string>{"Zählpunkt",
                                          "AT0010000000000000001000000000000 "
                                          "(gespeichert: "
                                          "AT0010000000000000009999999999999)"}));
      previewUser.Press(IDOK);
      previewUser.Press(IDCANCEL);
    });
    user.Press(IDOK);
  });
  // Only the Zählpunkt question is asked: the E-Control days do not overlap the stored Linz day,
  // so no value differs.
  ASSERT_EQ(m_boxes.texts().size(), 1u);
  EXPECT_EQ(m_boxes.texts()[0],
            "Die Datei nennt den Zählpunkt AT0010000000000000001000000000000, der gespeicherte "
            "Lastgang gehört zum Zählpunkt AT0010000000000000009999999999999.\n\n"
            "Die Werte trotzdem übernehmen?");
  EXPECT_EQ(ReadWholeFile(Stored()), kLinzStored);
  // "Nein" also leaves the Zählpunkt setting byte for byte as it was.
  EXPECT_EQ(ReadWholeFile(LastgangSettingsPath(DataFolder::Primary)), settings);
}

// Nothing stored any more: the Zählpunkt kept from before is no question,
// and the file's own takes its place.
TEST_F(LastgangDialogTest, WithoutStoredRowsTheFilesZaehlpunktIsKeptWithoutAQuestion) {
  std::ofstream(LastgangSettingsPath(DataFolder::Primary), std::ios::binary)
      << "Zaehlpunkt=AT0010000000000000009999999999999\r\n";
  const QString file = QStringLiteral(WATTIMO_LOADCURVE_FIXTURES "/e_control.csv");
  Run([&](User& user) {
    Import(user, file, [](CLastgangImportDlg&, User& previewUser) {
      // With no rows stored, the preview shows the file's Zählpunkt without the "(gespeichert:
      // ...)" suffix.
      EXPECT_EQ(Table(previewUser, IDC_LG_PREVIEW).at(1),
                (std::vector<std::string>{"Zählpunkt", "AT0010000000000000001000000000000"}));
      previewUser.Press(IDOK);
    });
    EXPECT_EQ(user.Shown(IDC_LG_NOTES), "Zählpunkt: AT0010000000000000001000000000000");
    // 96 × 0.010 in January, 2 × 0.500 in February.
    EXPECT_EQ(Table(user, IDC_LG_MONTHS),
              (Rows{{"01.2024", "Bezug", "0.960", "96", "2880 Viertelstunden fehlen"},
                    {"02.2024", "Bezug", "1.000", "2", "2782 Viertelstunden fehlen"}}));
    user.Press(IDOK);
  });
  EXPECT_TRUE(m_boxes.requests().empty());
  // The file's Zählpunkt replaces the one kept in the settings.
  EXPECT_EQ(ReadWholeFile(LastgangSettingsPath(DataFolder::Primary)),
            "Zaehlpunkt=AT0010000000000000001000000000000\r\n");
}

// A gateway's export no layout knows: date and time in two columns, the
// power in W. 400 W and 800 W over a quarter-hour: 0.100 + 0.200 = 0.300
// kWh. The columns are chosen with the keyboard; the mapping is kept.
TEST_F(LastgangDialogTest, AnUnknownFileIsReadWithTheColumnsChosenByKeyboard) {
  const QString file = Write("gateway.csv",
                             "Datum;Uhrzeit;Status;Leistung [W]\r\n"
                             "01.03.2024;00:00;ok;400\r\n"
                             "01.03.2024;00:15;ok;800\r\n");
  Run([&](User& user) {
    Import(user, file, [](CLastgangImportDlg& preview, User& previewUser) {
      EXPECT_TRUE(preview.AsksForColumns());
      const auto combo = [&](int id) { return qobject_cast<QComboBox*>(previewUser.Item(id)); };
      // The preview first guesses column 1 as the time and column 4 as the value.
      EXPECT_EQ(previewUser.Shown(IDC_LG_MAP_TIME), "1: Datum");
      EXPECT_EQ(previewUser.Shown(IDC_LG_MAP_VALUE), "4: Leistung [W]");
      // The screen reader names the edit part, where the focus goes, by its label.
      QAccessibleInterface* clock =
          QAccessible::queryAccessibleInterface(combo(IDC_LG_MAP_CLOCK)->lineEdit());
      ASSERT_NE(clock, nullptr);
      EXPECT_EQ(clock->text(QAccessible::Name).toStdString(), "Uhrzeitspalte:");
      // Index 2 of the clock list is "2: Uhrzeit" and index 2 of the unit list is "W", as the
      // trailing comments list them.
      ChooseFromList(combo(IDC_LG_MAP_CLOCK), 2);  // "keine", "1: Datum", "2: Uhrzeit"
      ChooseFromList(combo(IDC_LG_MAP_UNIT), 2);   // "kWh", "kW", "W"
      EXPECT_EQ(previewUser.Shown(IDC_LG_FORMAT), "eigene Zuordnung (Beginn der Viertelstunde)");
      const Rows rows = Table(previewUser, IDC_LG_PREVIEW);
      EXPECT_EQ(rows.at(2), (std::vector<std::string>{"Zeitraum", "01.03.2024 bis 01.03.2024"}));
      // 400 W × ¼ h = 0.100 kWh and 800 W × ¼ h = 0.200 kWh, 0.300 kWh in all.
      EXPECT_EQ(rows.at(3), (std::vector<std::string>{"Bezug", "2 Viertelstunden, 0.300 kWh"}));
      previewUser.Press(IDOK);
    });
    user.Press(IDOK);
  });
  // The mapping keeps the header line quoted because it contains semicolons, then the time, clock
  // and value columns 1, 2 and 4, the unit W, Beginn, the decimal comma and an empty OBIS column.
  EXPECT_EQ(ReadWholeFile(LastgangMappingPath(DataFolder::Primary)),
            "\xEF\xBB\xBF"
            "Kopfzeile;Zeitspalte;Uhrzeitspalte;Wertspalte;Einheit;Zeitpunkt;Dezimaltrennzeichen;"
            "OBIS-Spalte\r\n"
            "\"Datum;Uhrzeit;Status;Leistung [W]\";1;2;4;W;Beginn;,;\r\n");
  // 01.03.2024 is winter time, so both rows are stored as MEZ.
  EXPECT_EQ(ReadWholeFile(Stored()),
            std::string(kHeader) +
                "01.03.2024 00:00;MEZ;15;Bezug;0,100;gemessen;gateway.csv\r\n"
                "01.03.2024 00:15;MEZ;15;Bezug;0,200;gemessen;gateway.csv\r\n");
}

TEST_F(LastgangDialogTest, AFileThatIsNoLastgangIsRefusedAndNothingIsWritten) {
  // It has a date column but no time of day, so no quarter-hours can be read from it.
  const QString file = Write("zaehler.csv",
                             "Datum;Zählerstand\r\n"
                             "01.03.2024;1234,5\r\n");
  Store(kLinzStored);
  Run([&](User& user) {
    // No modal driver is pushed: the file is refused before any preview opens, with a single
    // message box.
    platform::SetFileDialogResponder(
        [file](const platform::FileDialogRequest&) { return std::optional<QString>(file); });
    user.Press(IDC_LG_IMPORT);
    user.Press(IDOK);
  });
  ASSERT_EQ(m_boxes.texts().size(), 1u);
  EXPECT_NE(m_boxes.texts()[0].find("In der Datei steht keine Zeile mit Datum und Uhrzeit"),
            std::string::npos)
      << m_boxes.texts()[0];
  // The refused file leaves the stored Lastgang untouched.
  EXPECT_EQ(ReadWholeFile(Stored()), kLinzStored);
}

// Two files stored: Linz's day and one quarter-hour of another file.
TEST_F(LastgangDialogTest, EntfernenTakesOutOneFileOrAPeriodAfterAQuestion) {
  const std::string other = "04.07.2024 00:00;MESZ;15;Bezug;0,500;gemessen;andere.csv\r\n";
  Store(kLinzStored + other);
  Run([&](User& user) {
    // A period, answered "Nein": every byte kept.
    m_boxes.QueueAnswer(IDNO);
    // The remove dialog lists one entry per stored file and a third entry for a period; choosing
    // the period with dates 04.07.2024 to 04.07.2024 covers only the other file's quarter-hour.
    platform::PushModalDriver([](QDialog&) {
      CLastgangEntfernenDlg* remove = lastgang_testing::OpenRemoveDialog();
      ASSERT_NE(remove, nullptr);
      User removeUser(*remove);
      auto* what = qobject_cast<QComboBox*>(removeUser.Item(IDC_LG_REMOVE_WHAT));
      ASSERT_EQ(what->count(), 3);
      EXPECT_EQ(what->itemText(0).toStdString(), "die Werte aus „linz.csv“ (4 Viertelstunden)");
      EXPECT_EQ(what->itemText(1).toStdString(), "die Werte aus „andere.csv“ (1 Viertelstunde)");
      ChooseFromList(what, 2);
      removeUser.Type(IDC_LG_REMOVE_FROM, "04.07.2024");
      removeUser.Type(IDC_LG_REMOVE_TO, "04.07.2024");
      removeUser.Press(IDOK);
    });
    user.Press(IDC_LG_REMOVE);
    ASSERT_EQ(m_boxes.texts().size(), 1u);
    EXPECT_EQ(m_boxes.texts()[0],
              "Die 1 Viertelstunde vom 04.07.2024 bis zum 04.07.2024 aus dem Lastgang entfernen?");
    EXPECT_EQ(m_boxes.requests()[0].buttons, platform::MessageButtons::YesNoKeep);
    // "Nein" keeps both files' rows.
    EXPECT_EQ(ReadWholeFile(Stored()), kLinzStored + other);

    // Linz's file, answered "Ja".
    m_boxes.QueueAnswer(IDYES);
    platform::PushModalDriver([](QDialog&) {
      // Pressing at once takes the entry selected when the dialog opens, the first file.
      User removeUser(*lastgang_testing::OpenRemoveDialog());
      removeUser.Press(IDOK);  // the first file is chosen already
    });
    user.Press(IDC_LG_REMOVE);
    ASSERT_EQ(m_boxes.texts().size(), 2u);
    EXPECT_EQ(m_boxes.texts()[1],
              "Die 4 Viertelstunden aus „linz.csv“ aus dem Lastgang entfernen?");
    // Only the other file's quarter-hour is left: 0.500 kWh, and 31 × 96 − 1 = 2975 quarter-hours
    // missing.
    EXPECT_EQ(Table(user, IDC_LG_MONTHS),
              (Rows{{"07.2024", "Bezug", "0.500", "1", "2975 Viertelstunden fehlen"}}));
    user.Press(IDOK);
  });
  // What is left on disk is the header and the other file's line.
  EXPECT_EQ(ReadWholeFile(Stored()), std::string(kHeader) + other);
}

}  // namespace
