// The solar balance from the command line: the CSV file's bytes for a
// household's Zählerbuch with the data folder's tariffs, and the exit codes
// and messages of everything that can go wrong.
#include <QFileInfo>
#include <QTextStream>

#include "app/command_line.h"
#include "billing/solar/solar_balance.h"
#include "billing/tariffs/tariff_file.h"
#include "platform/base/qt_translations.h"
#include "readings/zaehlerbuch_file.h"
#include "record/data_folders.h"
#include "record/safe_file.h"
#include "tests/app/app_fixture.h"

namespace {

// Holds the exit code together with everything written to standard output and standard error, kept
// as text so that each test can compare whole messages.
struct Outcome {
  int exitCode;
  QString out;
  QString err;
};

// Builds one meter reading on a day of 2026. Day and month go to DayOf as given, so R(30, 6, ...)
// is the 30th of June.
Reading R(int day, int month, Register reg, double kwh) {
  Reading reading;
  reading.day = DayOf(2026, month, day);
  reading.reg = reg;
  reading.value = *MilliOf(kwh);
  return reading;
}

// Installs the German Qt translations so that messages such as "Die Datei kann nicht gefunden
// werden." come out in German. Creates the primary data folder so that tests can put a tariff file
// or price file there before a run.
class SolarExportTest : public AppTest {
 protected:
  SolarExportTest() {
    platform::InstallGermanQtTranslations();
    std::filesystem::create_directories(GetDataFolderPaths().primary);
  }

  // Puts the program name in front, so RunCommandLine sees a whole command line. Both streams
  // write into the strings of the returned Outcome.
  Outcome Run(QStringList arguments) {
    arguments.prepend(QStringLiteral("wattimo"));
    Outcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.exitCode = RunCommandLine(arguments, out, err);
    return outcome;
  }

  // Gives a path under the test's home folder as a QString for use as an argument. The file does
  // not have to exist yet.
  QString HomeFile(const char* name) const {
    return QString::fromStdString((home.root() / name).string());
  }

  // The readings away from the data folder, as a household hands them over.
  QString WriteReadings(const char* name, std::vector<Reading> readings) const {
    // Sorts the readings before encoding, so callers may list them in any order. The returned path
    // is whatever WriteBytes returns and is passed on as the readings argument.
    Zaehlerbuch book;
    book.readings = std::move(readings);
    SortReadings(book.readings);
    return WriteBytes(name, EncodeZaehlerbuch(book));
  }
};

// June: Bezug 180, Einspeisung 20, Erzeugung 70 kWh; Tarife.csv 0.30 €/kWh
// and 0.082 €/kWh for what is fed in: 50 × 0.30 + 20 × 0.082 = 15.00 +
// 1.64 = 16.64 €.
std::vector<Reading> June() {
  // The meter values give the other columns. Bezug is 1180 − 1000 = 180, Einspeisung is 520 − 500
  // = 20 and Erzeugung is 370 − 300 = 70. Eigenverbrauch is 70 − 20 = 50 and Hausverbrauch is 50 +
  // 180 = 230. Eigenverbrauchsquote is 50 / 70 = 71.4 % and Autarkiegrad is 50 / 230 = 21.7 %.
  return {R(31, 5, Register::Bezug, 1000),      R(30, 6, Register::Bezug, 1180),
          R(31, 5, Register::Einspeisung, 500), R(30, 6, Register::Einspeisung, 520),
          R(31, 5, Register::Erzeugung, 300),   R(30, 6, Register::Erzeugung, 370)};
}

// One tariff row valid from 1 January covers the whole year. It is written to the primary data
// folder and no tariff path is given on the command line, so the export has to find it there.
TEST_F(SolarExportTest, TheYearIsWrittenWithTheDataFoldersTariffs) {
  TariffFile tariffs;
  TariffRow row;
  row.validFrom = DayOf(2026, 1, 1);
  row.price = 0.30;
  row.feedIn = 0.082;
  tariffs.rows = {row};
  ASSERT_TRUE(WriteTariffFile(TariffFilePath(DataFolder::Primary), tariffs));
  const QString readings = WriteReadings("ablesungen.csv", June());
  const QString target = HomeFile("solar.csv");
  const Outcome outcome = Run({QStringLiteral("--export"), QStringLiteral("solar"), readings,
                               target, QStringLiteral("--jahr"), QStringLiteral("2026")});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  EXPECT_TRUE(outcome.out.isEmpty());
  EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
  // Months without readings keep their name and leave all eight value columns empty. Nine fields
  // need eight semicolons.
  const std::string none = ";;;;;;;;\r\n";
  // The file starts with a UTF-8 byte order mark, ends each line with CRLF and uses decimal
  // commas. The quotas have one decimal and the amounts two. Gesamt equals June because only June
  // has readings.
  EXPECT_EQ(ReadBytes(target),
            "\xEF\xBB\xBFMonat;Erzeugung;Eigenverbrauch;Einspeisung;Bezug;Hausverbrauch;"
            "Eigenverbrauchsquote;Autarkiegrad;Ersparnis\r\n"
            "Januar" +
                none + "Februar" + none + "März" + none + "April" + none + "Mai" + none +
                "Juni;70,00;50,00;20,00;180,00;230,00;71,4;21,7;16,64\r\n"
                "Juli" +
                none + "August" + none + "September" + none + "Oktober" + none + "November" + none +
                "Dezember" + none + "Gesamt;70,00;50,00;20,00;180,00;230,00;71,4;21,7;16,64\r\n");
}

// With no tariff file, the price comes from kPriceFile in the primary folder. This test also uses
// the --export=solar and --jahr=2026 forms, so both ways of giving a value are covered.
TEST_F(SolarExportTest, WithoutTariffsTheSettingsPriceHolds) {
  // 50 × 0.35 = 17.50 €, no Vergütung.
  ASSERT_TRUE(ReplaceFileContents(PrimaryFile(kPriceFile), std::string("0.35")));
  const QString readings = WriteReadings("ablesungen.csv", June());
  const QString target = HomeFile("solar.csv");
  const Outcome outcome =
      Run({QStringLiteral("--export=solar"), readings, target, QStringLiteral("--jahr=2026")});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  // Only the June line is checked. Its Ersparnis is 17,50 instead of 16,64 because the settings
  // price brings no feed-in payment.
  EXPECT_NE(ReadBytes(target).find("Juni;70,00;50,00;20,00;180,00;230,00;71,4;21,7;17,50\r\n"),
            std::string::npos)
      << ReadBytes(target);
}

// Mistakes in the arguments exit with 2 and end with the help hint. Failures while exporting exit
// with 1 and have no hint.
TEST_F(SolarExportTest, WhatGoesWrongEndsWithItsCodeAndAGermanMessage) {
  const QString readings = WriteReadings("ablesungen.csv", June());
  // Only the Bezug register is present, with no Einspeisung and no Erzeugung. The expected text is
  // taken from NoSolarReadingsMessage, so the test follows that message.
  const QString bezugOnly = WriteReadings(
      "nur-bezug.csv", {R(31, 5, Register::Bezug, 1000), R(30, 6, Register::Bezug, 1180)});
  const QString target = HomeFile("solar.csv");
  const QString missing = HomeFile("fehlt.csv");
  // The folders kein/ordner are never created, so writing the target fails.
  const QString noFolder = HomeFile("kein/ordner/solar.csv");
  const QString help = QStringLiteral("\nHilfe: wattimo --help\n");
  const QString ex = QStringLiteral("--export");
  const QString solar = QStringLiteral("solar");
  const QString jahr = QStringLiteral("--jahr");
  const QString year = QStringLiteral("2026");
  // The cases cover these errors in turn: no --jahr, only one file, a two-digit year (26 is not
  // read as 2026), a year that is not a number, and --jahr with no value after it. They are
  // followed by a missing readings file, readings without solar registers, and a target that
  // cannot be written.
  const struct {
    QStringList arguments;
    int exitCode;
    QString err;
  } cases[] = {
      {{ex, solar, readings, target},
       2,
       QStringLiteral("--export solar braucht das Jahr: wattimo --export solar ABLESUNGEN.csv "
                      "ZIEL.csv --jahr JJJJ") +
           help},
      {{ex, solar, readings, jahr, year},
       2,
       QStringLiteral("--export solar braucht genau zwei Dateien: wattimo --export solar "
                      "ABLESUNGEN.csv ZIEL.csv --jahr JJJJ") +
           help},
      {{ex, solar, readings, target, jahr, QStringLiteral("26")},
       2,
       QStringLiteral("--jahr: „26“ ist kein Jahr zwischen 1900 und 2199.") + help},
      {{ex, solar, readings, target, jahr, QStringLiteral("zwei")},
       2,
       QStringLiteral("--jahr: „zwei“ ist kein Jahr zwischen 1900 und 2199.") + help},
      {{ex, solar, readings, target, jahr},
       2,
       QStringLiteral("Nach '--jahr' fehlt der Wert.") + help},
      {{ex, solar, missing, target, jahr, year},
       1,
       missing + QStringLiteral("\nDie Datei kann nicht gefunden werden.\n")},
      {{ex, solar, bezugOnly, target, jahr, year},
       1,
       QString::fromStdString(NoSolarReadingsMessage()) + QStringLiteral("\n")},
      {{ex, solar, readings, noFolder, jahr, year},
       1,
       noFolder + QStringLiteral("\nDie Datei kann nicht geschrieben werden.\nÜberprüfen Sie, ob "
                                 "der Ordner existiert und Sie darin schreiben dürfen.\n")},
  };
  // All cases share one target path. Checking after each run that it does not exist shows that no
  // failure leaves a file behind, even one that comes after the readings were read.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.err.toStdString(), c.err.toStdString());
    EXPECT_TRUE(outcome.out.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));
  }
}

// The help lists the same usage line that the error messages quote.
TEST_F(SolarExportTest, HelpNamesTheSolarExport) {
  const Outcome outcome = Run({QStringLiteral("--help")});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_TRUE(outcome.out.contains(
      QStringLiteral("wattimo --export solar ABLESUNGEN.csv ZIEL.csv --jahr JJJJ")))
      << outcome.out.toStdString();
}

}  // namespace
