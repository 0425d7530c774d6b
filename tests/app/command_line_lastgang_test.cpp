// "wattimo --lastgang": the lines a script reads, the notes on stderr and
// the exit codes, from the portals' fixture files.
#include <QTextStream>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/command_line.h"
#include "platform/base/qt_translations.h"
#include "tests/app/app_fixture.h"

namespace {

// Runs the --lastgang command in-process, both on fixture files in several load-profile formats
// and on files written into the test home, then compares standard output, standard error and exit
// code. Run prepends the program name and captures both streams into an Outcome. Fixture builds
// paths under the directory that WATTIMO_LOADCURVE_FIXTURES names. Output is a Format line
// followed by one line per month, or per day with --tage, each giving kWh, quarter-hours, missing
// ones and substitutes. Notes go to standard error and still end with exit code 0. With
// --uebernehmen, the file is also merged into the data folder's Lastgang.csv.
struct Outcome {
  int exitCode;
  QString out;
  QString err;
};

class LastgangCommandTest : public AppTest {
 protected:
  // German translations are installed because the tests compare the German output and messages.
  LastgangCommandTest() { platform::InstallGermanQtTranslations(); }

  // The program name is prepended as the first argument, and both streams are written into the
  // returned Outcome.
  Outcome Run(QStringList arguments) {
    arguments.prepend(QStringLiteral("wattimo"));
    Outcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.exitCode = RunCommandLine(arguments, out, err);
    return outcome;
  }

  // The fixture path is joined with '/' to the directory given by the macro.
  static QString Fixture(const char* name) {
    return QString::fromUtf8(WATTIMO_LOADCURVE_FIXTURES) + QLatin1Char('/') +
           QString::fromLatin1(name);
  }
};

TEST_F(LastgangCommandTest, MonthLinesOfAnEndStampedFile) {
  // 96 × 0.010 kWh in January, the row stamped 01.02.2024 00:00 among them;
  // 2 × 0.500 kWh in February.
  const Outcome outcome = Run({QStringLiteral("--lastgang"), Fixture("e_control.csv")});
  // The file has the layout of a known portal, so no mapping in the data folder is needed.
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  // The row stamped at the end 01.02.2024 00:00 closes the last January quarter-hour, so it counts
  // for January: 96 × 0.010 = 0.960 kWh.
  EXPECT_EQ(outcome.out,
            QStringLiteral("Format: E-Control (Ende der Viertelstunde)\n"
                           "01.2024: 0.960 kWh, 96 Viertelstunden, 0 fehlen, 0 Ersatzwerte\n"
                           "02.2024: 1.000 kWh, 2 Viertelstunden, 0 fehlen, 0 Ersatzwerte\n"));
  EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
}

TEST_F(LastgangCommandTest, DayLinesAndNotesOnStderr) {
  // 96 × 0.050 on the 25-hour day: the CET pass of 02:00–03:00 is missing.
  const Outcome october =
      Run({QStringLiteral("--lastgang"), Fixture("salzburg_2023.csv"), QStringLiteral("--tage")});
  EXPECT_EQ(october.exitCode, 0);
  // The 25-hour day 29.10.2023 has 100 quarter-hours. With 96 present, 4 are missing.
  EXPECT_EQ(october.out,
            QStringLiteral("Format: Salzburg Netz 2023 (Beginn der Viertelstunde)\n"
                           "29.10.2023: 4.800 kWh, 96 Viertelstunden, 4 fehlen, 0 Ersatzwerte\n"));
  // The missing quarter-hours are a note on standard error, and the exit code stays 0.
  EXPECT_EQ(october.err, QStringLiteral("4 Viertelstunden fehlen am 29.10.2023\n"));

  // Feed-in under its own heading; the community's shares are named.
  const Outcome feedIn = Run(
      {QStringLiteral("--lastgang"), Fixture("netz_noe_feed_in.csv"), QStringLiteral("--tage")});
  EXPECT_EQ(feedIn.exitCode, 0);
  // The feed-in register gets its own "Zählwerk" heading before its day lines.
  EXPECT_TRUE(feedIn.out.contains(QStringLiteral("\nZählwerk: Einspeisung\n01.06.2024: 0.375 kWh")))
      << feedIn.out.toStdString();
  const Outcome community = Run({QStringLiteral("--lastgang"), Fixture("netz_noe_community.csv")});
  EXPECT_EQ(community.exitCode, 0);
  // A column that is not taken over is named on standard error.
  EXPECT_TRUE(community.err.startsWith(QStringLiteral("Nicht übernommen: „Restnetzbezug (kWh)“")))
      << community.err.toStdString();
}

TEST_F(LastgangCommandTest, LinesOfAWorkbook) {
  // The values' sheet, after a sheet of notes: the 25-hour day 27.10.2024,
  // 100 × 0.4 kW × ¼ h = 100 × 0.100 = 10.000 kWh, one a substitute.
  const QString workbook = Fixture("steiermark_2024_leistung.xlsx");
  const QString format = QStringLiteral(
      "Format: Energienetze Steiermark 2024 Leistung (Beginn und Ende der Viertelstunde)\n");
  // The workbook's sheet of notes comes first, so the values must be found on a later sheet.
  const Outcome days = Run({QStringLiteral("--lastgang"), workbook, QStringLiteral("--tage")});
  EXPECT_EQ(days.exitCode, 0) << days.err.toStdString();
  EXPECT_EQ(days.out,
            format + QStringLiteral(
                         "27.10.2024: 10.000 kWh, 100 Viertelstunden, 0 fehlen, 1 Ersatzwerte\n"));
  EXPECT_TRUE(days.err.isEmpty()) << days.err.toStdString();
  const Outcome months = Run({QStringLiteral("--lastgang"), workbook});
  EXPECT_EQ(months.exitCode, 0);
  // Grouped by month, the same single day gives one October line with the same totals.
  EXPECT_EQ(months.out,
            format + QStringLiteral(
                         "10.2024: 10.000 kWh, 100 Viertelstunden, 0 fehlen, 1 Ersatzwerte\n"));
}

TEST_F(LastgangCommandTest, AMappingInTheDataFolderReadsAnUnknownFile) {
  const QString file = WriteBytes(
      "leistung.csv", "Zeit;Wirkleistung\n01.05.2025 00:15;400\n01.05.2025 00:30;123,4\n");
  const Outcome unknown = Run({QStringLiteral("--lastgang"), file});
  // An unknown layout without a mapping is refused with exit code 1 and nothing on standard
  // output.
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_TRUE(unknown.out.isEmpty());
  EXPECT_TRUE(
      unknown.err.contains(QStringLiteral("Ordnen Sie die Spalten einmal unter „Lastgang...“ zu.")))
      << unknown.err.toStdString();

  // The household's mapping: W at the end of each quarter-hour; 400 W × ¼ h
  // = 0.100 kWh, 123.4 W × ¼ h = 0.03085 kWh, together 0.13085 → 0.131.
  std::filesystem::create_directories(PrimaryFile("Lastgang-Spalten.csv").parent_path());
  // The mapping row quotes the header because the header itself contains ';'. The columns are:
  // time in 1, value in 2, unit W, stamp at the end, decimal comma.
  std::ofstream(PrimaryFile("Lastgang-Spalten.csv"), std::ios::binary)
      << "\xEF\xBB\xBF"
         "Kopfzeile;Zeitspalte;Uhrzeitspalte;Wertspalte;Einheit;Zeitpunkt;Dezimaltrennzeichen;"
         "OBIS-Spalte\r\n"
         "\"Zeit;Wirkleistung\";1;;2;W;Ende;,;\r\n";
  const Outcome mapped = Run({QStringLiteral("--lastgang"), file});
  EXPECT_EQ(mapped.exitCode, 0) << mapped.err.toStdString();
  // 0.13085 kWh is shown with three decimals as 0.131.
  EXPECT_EQ(mapped.out,
            QStringLiteral("Format: eigene Zuordnung (Ende der Viertelstunde)\n"
                           "05.2025: 0.131 kWh, 2 Viertelstunden, 0 fehlen, 0 Ersatzwerte\n"));
}

TEST_F(LastgangCommandTest, WhatGoesWrong) {
  struct Case {
    QStringList arguments;
    int exitCode;
    const char* message;
  };
  // The only row has an empty value, so the file holds no value at all.
  const QString noValue =
      WriteBytes("leer.csv", "Messzeitpunkt;Verbrauch (kWh);Qualität;\n01.01.2024 00:15;;G;\n");
  // The content is no workbook. The message asks the user to save as .xlsx or .csv.
  const QString sheet = WriteBytes("alt.xls", "not read");
  const std::string workbook = ReadBytes(Fixture("lastgang_sheets.xlsx"));
  // Only the first third of a real workbook is kept, which gives a damaged .xlsx file.
  const QString damaged = WriteBytes("kaputt.xlsx", workbook.substr(0, workbook.size() / 3));
  // The first four cases are file problems and end with 1. The last three are argument errors and
  // end with 2.
  const std::vector<Case> cases = {
      {{QStringLiteral("--lastgang"), QString::fromStdString((home.root() / "fehlt.csv").string())},
       1,
       "Die Datei kann nicht gefunden werden."},
      {{QStringLiteral("--lastgang"), noValue}, 1, "In der Datei steht kein einziger Wert."},
      {{QStringLiteral("--lastgang"), sheet},
       1,
       "Bitte speichern Sie die Datei als .xlsx oder .csv."},
      {{QStringLiteral("--lastgang"), damaged}, 1, "Die Datei ist keine .xlsx-Arbeitsmappe."},
      {{QStringLiteral("--tage")}, 2, "--tage gilt nur mit --lastgang."},
      {{QStringLiteral("--uebernehmen")}, 2, "--uebernehmen gilt nur mit --lastgang."},
      {{QStringLiteral("--lastgang"), noValue, QStringLiteral("zweite.csv")},
       2,
       "--lastgang liest genau eine Datei"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.message;
    // The message only has to be contained in standard error, so surrounding text is allowed.
    EXPECT_TRUE(outcome.err.contains(QString::fromUtf8(c.message))) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.out.isEmpty()) << c.message;
  }
  // The help must list --lastgang with its file argument and --tage.
  const Outcome help = Run({QStringLiteral("--help")});
  EXPECT_TRUE(help.out.contains(QStringLiteral("--lastgang <DATEI>")));
  EXPECT_TRUE(help.out.contains(QStringLiteral("--tage")));
}

// --uebernehmen adds the file to Lastgang.csv: the same values again, under
// another name, change no byte; a stored value that one of the same quality
// would change stays and is counted.
TEST_F(LastgangCommandTest, TakenIntoLastgangCsvOnceAndNeverOverwritten) {
  const std::filesystem::path stored = PrimaryFile("Lastgang.csv");
  const Outcome first = Run(
      {QStringLiteral("--lastgang"), Fixture("e_control.csv"), QStringLiteral("--uebernehmen")});
  ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
  EXPECT_TRUE(first.err.isEmpty()) << first.err.toStdString();
  // These bytes are kept as the reference that the later imports must leave unchanged.
  const std::string bytes = ReadBytes(stored);
  // 96 quarter-hours of January and 2 of February, each a row, and the header.
  ASSERT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1 + 98);
  // rfind at position 0 returns 0 only if the file starts with the header and the first
  // quarter-hour, stamped at its beginning with the file's name as source.
  EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF"
                        "Beginn;Zeit;Minuten;Zählwerk;kWh;Qualität;Quelle\r\n"
                        "31.01.2024 00:00;MEZ;15;Bezug;0,010;gemessen;e_control.csv\r\n",
                        0),
            0u)
      << bytes.substr(0, 200);

  // The same bytes under another file name.
  const QString again = WriteBytes("nochmal.csv", ReadBytes(Fixture("e_control.csv")));
  const Outcome second =
      Run({QStringLiteral("--lastgang"), again, QStringLiteral("--uebernehmen")});
  EXPECT_EQ(second.exitCode, 0);
  // Equal rows are not written again, so the source stays the first file's name.
  EXPECT_EQ(ReadBytes(stored), bytes);

  // The same quarter-hour 00:00–00:15 of 31.01. measured as 0,020 kWh.
  const QString other =
      WriteBytes("anders.csv",
                 "\xEF\xBB\xBF"
                 "Ende Ablesezeitraum;Messintervall;Abrechnungsmaßeinheit;Wohnung - "
                 "AT0010000000000000001000000000000 (0000000000) - Verbrauch [kWh]\n"
                 "2024-01-31T00:15+01:00;QH;KWH;0,020\n");
  const Outcome third = Run({QStringLiteral("--lastgang"), other, QStringLiteral("--uebernehmen")});
  EXPECT_EQ(third.exitCode, 0);
  // The conflicting quarter-hour is only counted on standard error, and the exit code stays 0.
  EXPECT_EQ(third.err, QStringLiteral("1 Viertelstunde mit anderem Wert nicht ersetzt\n"));
  // The stored measured value wins, so the file keeps every byte.
  EXPECT_EQ(ReadBytes(stored), bytes);
}

}  // namespace
