// The command line as a script or a person uses it: help, version, exports
// and what goes wrong, with exit codes and messages. The real program
// without a display is run by the end-to-end export test.
#include "app/command_line.h"

#include <QFileInfo>
#include <QImage>
#include <QTextStream>
#include <filesystem>
#include <fstream>

#include "platform/base/qt_translations.h"
#include "record/kwh_archive.h"
#include "tests/app/app_fixture.h"

namespace {

// Runs RunCommandLine in-process for version, help, --export of a year file and --abrechnung, and
// checks exit code, standard output and standard error. --abrechnung reads the Zählerbuch,
// Tarife.csv and Abrechnung.ini that DataFile writes into the primary data folder. Run prepends
// the program name and captures both streams; HomeFile builds paths in the test home. Argument
// errors end with 2 and a trailing help hint. Year files that cannot be read, and targets that
// cannot be written, end with 1, and these tests check that no target file appears. The bill tests
// share one example household, whose figures are traced in the comments.
struct Outcome {
  int exitCode;
  QString out;
  QString err;
};

class CommandLineTest : public AppTest {
 protected:
  // German translations make the parser's own messages and headings German, which several tests
  // compare.
  CommandLineTest() { platform::InstallGermanQtTranslations(); }

  // The program name goes first, and both streams write into the returned Outcome's strings.
  Outcome Run(QStringList arguments) {
    arguments.prepend(QStringLiteral("wattimo"));
    Outcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.exitCode = RunCommandLine(arguments, out, err);
    return outcome;
  }

  QString HomeFile(const char* name) const {
    // Paths in the test home, outside the data folder, serve as year files and export targets.
    return QString::fromStdString((home.root() / name).string());
  }

  // A file of the primary data folder with these bytes.
  void DataFile(std::string_view name, const std::string& bytes) const {
    // The folder may not exist yet in a fresh home, so its directories are created first.
    std::filesystem::create_directories(PrimaryFile(name).parent_path());
    std::ofstream(PrimaryFile(name), std::ios::binary) << bytes;
  }
};

// The household of the bill's example: 31.03.2025 = 5000, 31.08.2025 = 5910,
// one tariff from 01.01.2025 of 0.30 €/kWh and 11.00 € a month, 12 advances
// of 80 € stored.
const char kExampleBook[] =
    "\xEF\xBB\xBF"
    "Datum;Zähler;Zählwerk;Stand;Art;Notiz\r\n"
    "31.03.2025;;Bezug;5000;;\r\n"
    "31.08.2025;;Bezug;5910;;\r\n";
const char kExampleTariffs[] =
    "\xEF\xBB\xBF"
    "Gültig ab;Arbeitspreis;Arbeitspreis NT;Grundpreis pro Monat;Grundpreis pro "
    "Jahr;Einspeisevergütung;Gutschrift pro Jahr\r\n"
    "01.01.2025;0,30;;11,00;;;\r\n";
const char kExampleSettings[] = "Abschlag=80\r\nAnzahlAbschlaege=12\r\n";

TEST_F(CommandLineTest, VersionIsNameAndVersionOnOneLine) {
  // The long and short forms must give the same single line.
  for (const char* option : {"--version", "-v"}) {
    const Outcome outcome = Run({QString::fromLatin1(option)});
    EXPECT_EQ(outcome.exitCode, 0) << option;
    EXPECT_EQ(outcome.out, QStringLiteral("Wattimo 1.0.0.9\n")) << option;
    EXPECT_TRUE(outcome.err.isEmpty()) << option;
  }
}

TEST_F(CommandLineTest, HelpIsGerman) {
  const Outcome outcome = Run({QStringLiteral("--help")});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_TRUE(outcome.err.isEmpty());
  // Every fragment must appear in the help; the failing message names the fragment and the whole
  // output.
  for (const char* text :
       {"Aufruf:", "Optionen:", "Argumente:", "--export <FORMAT>", "--abrechnung",
        "--von <TT.MM.JJJJ>", "--bis <TT.MM.JJJJ>", "--abschlag <BETRAG>", "--anzahl <ANZAHL>",
        "--faellig <TAG>", "Zeigt diese Hilfe an.", "Zeigt den Programmnamen und die Version an.",
        "csv", "pdf", "png", "svg", "DATEI.kwh", "ZIEL"}) {
    EXPECT_TRUE(outcome.out.contains(QString::fromUtf8(text))) << text << "\n"
                                                               << outcome.out.toStdString();
  }
  // "Usage" is the parser's untranslated heading. Its absence shows the German translation took
  // effect.
  EXPECT_FALSE(outcome.out.contains(QStringLiteral("Usage"))) << outcome.out.toStdString();
}

TEST_F(CommandLineTest, WrongArgumentsEndWithTwoAndAGermanMessage) {
  // Month 0 with 300 kWh and 90.20 €; any valid year file will do, because each case fails before
  // export.
  const QString year = WriteKwh("jahr.kwh", SampleYear({{0, 300, 90.2}}));
  const QString target = HomeFile("ziel.csv");
  struct Case {
    QStringList arguments;
    const char* message;
  };
  const Case cases[] = {
      {{QStringLiteral("--export"), QStringLiteral("xls"), year, target},
       "Unbekanntes Exportformat „xls“. Möglich sind csv, pdf, png und svg."},
      {{QStringLiteral("--export"), QStringLiteral("csv"), year},
       "--export braucht genau zwei Dateien: wattimo --export FORMAT DATEI.kwh ZIEL"},
      {{QStringLiteral("--export"), QStringLiteral("csv"), year, target, target},
       "--export braucht genau zwei Dateien: wattimo --export FORMAT DATEI.kwh ZIEL"},
      {{QStringLiteral("--export")}, "Nach '--export' fehlt der Wert."},
      {{QStringLiteral("--exportieren"), year}, "Unbekannte Option 'exportieren'."},
      {{QStringLiteral("--"), year}, "Unbekannter Aufruf."},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.arguments);
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(outcome.exitCode, 2);
    // The error must be exactly the message plus the help line, with nothing before or after.
    EXPECT_EQ(outcome.err,
              QString::fromUtf8(c.message) + QStringLiteral("\nHilfe: wattimo --help\n"));
    EXPECT_TRUE(outcome.out.isEmpty());
  }
  // No case may create the target, not even an empty one.
  EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(CommandLineTest, EachFormatIsWrittenFromTheYearFile) {
  const QString year = WriteKwh("jahr.kwh", SampleYear({{0, 300, 90.2}, {11, 45.5, 20}}));
  // "PNG" in upper case is accepted as well as "png".
  for (const char* format : {"csv", "pdf", "png", "svg", "PNG"}) {
    const QString target = HomeFile("ziel.") + QString::fromLatin1(format);
    const Outcome outcome =
        Run({QStringLiteral("--export"), QString::fromLatin1(format), year, target});
    EXPECT_EQ(outcome.exitCode, 0) << format << outcome.err.toStdString();
    EXPECT_TRUE(outcome.out.isEmpty() && outcome.err.isEmpty()) << format;
  }
  // The three bytes before the header are skipped. The next 37 bytes are the 16-byte header line
  // and the 21-byte January line.
  EXPECT_EQ(ReadBytes(HomeFile("ziel.csv")).substr(3, 37),
            "Monat;kWh;Euro\r\nJanuar;300,00;90,20\r\n");
  EXPECT_EQ(ReadBytes(HomeFile("ziel.pdf")).substr(0, 5), "%PDF-");
  // The PNG is drawn at 1600 × 1200 pixels.
  EXPECT_EQ(QImage(HomeFile("ziel.png")).size(), QSize(1600, 1200));
  EXPECT_EQ(ReadBytes(HomeFile("ziel.svg")).substr(0, 5), "<?xml");
  // The chart of a freshly opened year: no marker, January's bar red.
  const QImage png(HomeFile("ziel.PNG"));
  // This pixel lies in January's bar, which is red when no month is marked.
  EXPECT_EQ(png.pixelColor(500 + 180, 600 - 420), QColor(255, 0, 0));
  // Between the grid lines at 600 and 700 kWh, where "Demo" would stand.
  int marked = 0;
  // Every pixel of this area must be white.
  for (int y = 310; y < 410; ++y) {
    for (int x = 1224; x < 1336; ++x) marked += png.pixelColor(x, y) != QColor(Qt::white);
  }
  EXPECT_EQ(marked, 0) << "no \"Demo\" in the right half";
}

TEST_F(CommandLineTest, AYearThatCannotBeReadEndsWithOneAndTheWindowsMessage) {
  const std::string good = StoreDocument(SampleYear({{2, 100, 30}}));
  // The first text's length in 64 bits, far beyond what a text may have.
  const std::string tooLong(15, '\xFF');
  struct Case {
    QString year;
    QString message;
  };
  const QString missing = HomeFile("fehlt.kwh");
  const Case cases[] = {
      {WriteBytes("kaputt.kwh", good.substr(0, 40)), QStringLiteral("Unerwartetes Dateiformat.")},
      {WriteBytes("riesig.kwh", tooLong), QStringLiteral("Fehler beim Öffnen des Dokuments.")},
      {missing, QStringLiteral("%1\nDie Datei kann nicht gefunden werden.\nÜberprüfen Sie, ob der "
                               "korrekte Pfad und Dateiname angegeben wurde.")
                    .arg(missing)},
  };
  const QString target = HomeFile("ziel.csv");
  for (const Case& c : cases) {
    const Outcome outcome =
        Run({QStringLiteral("--export"), QStringLiteral("csv"), c.year, target});
    EXPECT_EQ(outcome.exitCode, 1) << c.year.toStdString();
    // Unreadable year files end with the message alone, with no help hint, because they are no
    // argument error.
    EXPECT_EQ(outcome.err, c.message + QLatin1Char('\n'));
  }
  EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(CommandLineTest, AnUnwritableTargetEndsWithOne) {
  const QString year = WriteKwh("jahr.kwh", SampleYear({{0, 300, 90.2}}));
  // The folder "fehlt" does not exist, so the svg cannot be written.
  const QString target = HomeFile("fehlt/ziel.svg");
  const Outcome outcome = Run({QStringLiteral("--export"), QStringLiteral("svg"), year, target});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, QStringLiteral("%1\nDie Datei kann nicht geschrieben werden.\nÜberprüfen "
                                        "Sie, ob der Ordner existiert und Sie darin schreiben "
                                        "dürfen.\n")
                             .arg(target));
  // Export does not create the missing folder.
  EXPECT_FALSE(QFileInfo::exists(HomeFile("fehlt")));
}

TEST_F(CommandLineTest, TheBillIsPrintedLineByLine) {
  DataFile("Zaehlerbuch.csv", kExampleBook);
  DataFile("Tarife.csv", kExampleTariffs);
  DataFile("Abrechnung.ini", kExampleSettings);
  // The settings bytes are kept so the second run can show that options are never written back.
  const std::string settingsBefore = ReadBytes(PrimaryFile("Abrechnung.ini"));
  // 910 kWh measured, 1492.71 kWh estimated by H25: 2402.71 × 0.30 = 720.81 €
  // + 132.00 € Grundpreis = 852.81 €, against 960.00 € of advances.
  Outcome outcome = Run({QStringLiteral("--abrechnung")});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  // 852.81 / 12 = 71.07 appears as 72 €, and 29.85 as 30 € below: both rounded up to whole euros.
  // 153 measured days of 365 give 41.9 %, shown as 42 %.
  EXPECT_EQ(outcome.out, QStringLiteral("Abrechnungszeitraum: 01.04.2025 - 31.03.2026\n"
                                        "Verbrauch gemessen: 910.00 kWh\n"
                                        "Verbrauch geschätzt: 1492.71 kWh\n"
                                        "Kosten: 852.81 €\n"
                                        "Abschläge: 12 × 80.00 € = 960.00 €\n"
                                        "Voraussichtliches Guthaben: 107.19 €\n"
                                        "Angemessener Abschlag: 72 €\n"
                                        "Gemessene Tage: 42 %\n"
                                        "Grundlage der Schätzung: Standardlastprofil H25\n"));
  EXPECT_TRUE(outcome.err.isEmpty());

  // The options override what is stored, and nothing is stored. 01.04. –
  // 31.08.2025 is all measured: 910 × 0.30 = 273.00 € + 11.00 × 12 × 153 /
  // 365 = 55.33 € = 328.33 €; 11 advances of 70 € due on the 15th: 15.04. …
  // 15.08., 5 × 70 = 350 €, Guthaben 21.67 €; 328.33 / 11 = 29.85 → 30 €.
  outcome =
      Run({QStringLiteral("--abrechnung"), QStringLiteral("--von"), QStringLiteral("01.04.2025"),
           QStringLiteral("--bis"), QStringLiteral("31.08.2025"), QStringLiteral("--abschlag"),
           QStringLiteral("70,00"), QStringLiteral("--anzahl"), QStringLiteral("11"),
           QStringLiteral("--faellig"), QStringLiteral("15")});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  EXPECT_EQ(outcome.out, QStringLiteral("Abrechnungszeitraum: 01.04.2025 - 31.08.2025\n"
                                        "Verbrauch gemessen: 910.00 kWh\n"
                                        "Verbrauch geschätzt: 0.00 kWh\n"
                                        "Kosten: 328.33 €\n"
                                        "Abschläge: 5 × 70.00 € = 350.00 €\n"
                                        "Voraussichtliches Guthaben: 21.67 €\n"
                                        "Angemessener Abschlag: 30 €\n"
                                        "Gemessene Tage: 100 %\n"
                                        "Grundlage der Schätzung: Standardlastprofil H25\n"));
  // The run with options leaves Abrechnung.ini byte for byte unchanged.
  EXPECT_EQ(ReadBytes(PrimaryFile("Abrechnung.ini")), settingsBefore);
}

TEST_F(CommandLineTest, ABillThatCannotBeComputedEndsWithOneOrTwo) {
  struct Case {
    const char* what;
    const char* book;  // nullptr: no Zählerbuch
    const char* tariffs;
    QStringList arguments;
    int exitCode;
    const char* message;  // the first line of standard error
  };
  const QString from = QStringLiteral("--von");
  const QString to = QStringLiteral("--bis");
  const Case cases[] = {
      {"no Zählerbuch", nullptr, kExampleTariffs, {}, 1, nullptr},
      {"a period without a measured day",
       kExampleBook,
       kExampleTariffs,
       {from, QStringLiteral("01.01.2026"), to, QStringLiteral("31.01.2026")},
       1,
       "Im Abrechnungszeitraum 01.01.2026 – 31.01.2026 liegt kein einziger gemessener Tag: bitte "
       "tragen Sie Zählerstände ein."},
      {"a day before the first tariff",
       kExampleBook,
       kExampleTariffs,
       {from, QStringLiteral("31.12.2024"), to, QStringLiteral("31.08.2025")},
       1,
       "Für den 31.12.2024 gibt es keinen Tarif: der erste gilt ab 01.01.2025. Bitte ergänzen Sie "
       "die Tarife oder wählen Sie einen späteren Beginn."},
      {"an end before the start",
       kExampleBook,
       kExampleTariffs,
       {from, QStringLiteral("01.04.2025"), to, QStringLiteral("31.03.2025")},
       2,
       "Das Ende des Abrechnungszeitraums (31.03.2025) liegt vor seinem Beginn (01.04.2025)."},
      {"a due day outside 1 to 28",
       kExampleBook,
       kExampleTariffs,
       {QStringLiteral("--faellig"), QStringLiteral("31")},
       2,
       "Fälligkeitstag: „31“ ist kein Tag von 1 bis 28; ein Abschlag wird in jedem Monat an "
       "diesem Tag fällig."},
      {"an advance that is no number",
       kExampleBook,
       kExampleTariffs,
       {QStringLiteral("--abschlag"), QStringLiteral("viel")},
       2,
       "Abschlag: „viel“ ist keine Zahl."},
      {"--von without --bis",
       kExampleBook,
       kExampleTariffs,
       {from, QStringLiteral("01.04.2025")},
       2,
       "--von und --bis gehören zusammen."},
      {"a period option without --abrechnung",
       kExampleBook,
       kExampleTariffs,
       {QStringLiteral("--faellig"), QStringLiteral("1")},
       2,
       "--faellig gilt nur mit --abrechnung."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The Zählerbuch of an earlier case is removed first, so the case without one really has none.
    std::filesystem::remove(PrimaryFile("Zaehlerbuch.csv"));
    if (c.book != nullptr) DataFile("Zaehlerbuch.csv", c.book);
    DataFile("Tarife.csv", c.tariffs);
    DataFile("Abrechnung.ini", kExampleSettings);
    QStringList arguments = c.arguments;
    // Only the case that tests a period option without --abrechnung runs without it. Every other
    // case gets it prepended.
    if (std::string_view(c.what) != "a period option without --abrechnung")
      arguments.prepend(QStringLiteral("--abrechnung"));
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.out.isEmpty()) << outcome.out.toStdString();
    const QString first = outcome.err.section(QLatin1Char('\n'), 0, 0);
    if (c.message != nullptr) {
      EXPECT_EQ(first, QString::fromUtf8(c.message));
    } else {
      // The only case without a message is the missing Zählerbuch, whose text is checked anywhere
      // in standard error.
      EXPECT_TRUE(
          outcome.err.contains(QStringLiteral("Das Zählerbuch kann nicht gefunden werden.")))
          << outcome.err.toStdString();
    }
    // The help hint appears exactly for the argument errors that end with 2.
    EXPECT_EQ(outcome.err.contains(QStringLiteral("Hilfe: wattimo --help")), c.exitCode == 2);
  }
}

}  // namespace
