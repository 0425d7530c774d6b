// The exports from a file of meter readings on the command line: the months
// as typing them in the meter reading dialog gives them, the two spreads,
// the files households bring along, and what goes wrong with its exit code.
#include <QFile>
#include <QTextStream>
#include <filesystem>
#include <fstream>

#include "app/command_line.h"
#include "platform/base/qt_translations.h"
#include "platform/frame/file_dialog.h"
#include "record/data_folders.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

using testsupport::Click;
using testsupport::TypeOver;

struct Outcome {
  int exitCode;
  QString out;
  QString err;
};

// The first lines of a German year CSV; the months after it follow.
const char kCsvHead[] = "\xEF\xBB\xBFMonat;kWh;Euro\r\n";

class ReadingsExportTest : public AppTest {
 protected:
  ReadingsExportTest() { platform::InstallGermanQtTranslations(); }

  Outcome Run(QStringList arguments) {
    arguments.prepend(QStringLiteral("wattimo"));
    Outcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.exitCode = RunCommandLine(arguments, out, err);
    return outcome;
  }

  // --export FORMAT source target, then the further arguments.
  Outcome Export(const char* format, const QString& source, const QString& target,
                 QStringList more = {}) {
    more.prepend(target);
    more.prepend(source);
    more.prepend(QString::fromLatin1(format));
    more.prepend(QStringLiteral("--export"));
    return Run(more);
  }

  QString HomeFile(const char* name) const {
    return QString::fromStdString((home.root() / name).string());
  }

  // The price and base fee as the meter reading dialog leaves them.
  void WritePrices(const std::string& price, const std::string& baseFee) {
    for (const std::string_view name : {kPriceFile, kBaseFeeFile}) {
      std::filesystem::create_directories(PrimaryFile(name).parent_path());
      std::ofstream(PrimaryFile(name), std::ios::binary) << (name == kPriceFile ? price : baseFee);
    }
  }

  static QString Fixture(const char* name) {
    return QStringLiteral(WATTIMO_READINGS_FIXTURES "/") + QString::fromLatin1(name);
  }

  // The CSV's line of month m (0 = January) without its line end.
  std::string CsvLine(const QString& path, int m) const {
    const std::string csv = ReadBytes(path);
    std::size_t begin = csv.find("\r\n") + 2;
    for (int i = 0; i < m; ++i) begin = csv.find("\r\n", begin) + 2;
    return csv.substr(begin, csv.find("\r\n", begin) - begin);
  }
};

// The program's own Zählerbuch: the meter changed on 14.05. (the old one
// left at 45210, the new one came with 0.3), and April is above the small
// scale of the chart.
const char kZaehlerbuch[] =
    "\xEF\xBB\xBF"
    "Datum;Zähler;Zählwerk;Stand;Art;Notiz\r\n"
    "31.12.2025;A1;Bezug;43000;;\r\n"
    "31.01.2026;A1;Bezug;43310,5;;\r\n"
    "28.02.2026;A1;Bezug;43590,5;;\r\n"
    "31.03.2026;A1;Bezug;44000;;\r\n"
    "30.04.2026;A1;Bezug;44850,25;;\r\n"
    "14.05.2026;A1;Bezug;45210;Ausbau;\r\n"
    "14.05.2026;B2;Bezug;0,3;Einbau;\r\n"
    "31.05.2026;B2;Bezug;150,3;;neuer Zähler\r\n";

TEST_F(ReadingsExportTest, TheMonthsAreThoseTypedInTheMeterReadingDialog) {
  ASSERT_TRUE(Start());
  // The same months typed: start and end of each month, price and base fee.
  struct Typed {
    const char* month;
    const char* start;
    const char* end;
  };
  // May as one month: 359.75 kWh of the old meter and 150 of the new one.
  const Typed typed[] = {{"Januar", "43000", "43310,5"},
                         {"Februar", "43310,5", "43590,5"},
                         {"März", "43590,5", "44000"},
                         {"April", "44000", "44850,25"},
                         {"Mai", "0", "509,75"}};
  CZaehlerdatenDlg& dlg = View().m_dlgZaehlerdaten;
  for (const Typed& t : typed) {
    platform::PushModalDriver([&](QDialog&) {
      TypeOver(dlg.GetDlgItem(IDC_METER_MONTH), QString::fromUtf8(t.month));
      TypeOver(dlg.GetDlgItem(IDC_METER_START), QString::fromUtf8(t.start));
      TypeOver(dlg.GetDlgItem(IDC_METER_END), QString::fromUtf8(t.end));
      TypeOver(dlg.GetDlgItem(IDC_METER_PRICE), QStringLiteral("0,3127"));
      TypeOver(dlg.GetDlgItem(IDC_METER_BASE_FEE), QStringLiteral("11,5"));
      Click(dlg.GetDlgItem(IDC_METER_CALCULATE));
      Click(dlg.GetDlgItem(1));
    });
    ASSERT_TRUE(Command(ID_METER_DATA_ENTRY)) << t.month;
  }
  const QString year = HomeFile("jahr.kwh");
  platform::SetFileDialogResponder([&](const platform::FileDialogRequest&) { return year; });
  ASSERT_TRUE(Command(ID_FILE_SAVE));

  const QString readings = WriteBytes("Zaehlerbuch.csv", kZaehlerbuch);
  for (const char* spread : {"gleichmaessig", "profil"}) {
    for (const char* format : {"csv", "svg"}) {
      SCOPED_TRACE(std::string(spread) + " " + format);
      const QString typedExport = HomeFile("getippt.") + QString::fromLatin1(format);
      const QString readExport = HomeFile("gelesen.") + QString::fromLatin1(format);
      ASSERT_EQ(Export(format, year, typedExport).exitCode, 0);
      const Outcome outcome = Export(format, readings, readExport,
                                     {QStringLiteral("--jahr"), QStringLiteral("2026"),
                                      QStringLiteral("--verteilung"), QString::fromLatin1(spread)});
      EXPECT_EQ(outcome.exitCode, 0);
      EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
      EXPECT_TRUE(outcome.out.isEmpty());
      // Texts, totals, bars and the large scale alike.
      EXPECT_EQ(ReadBytes(readExport), ReadBytes(typedExport));
    }
  }
  // By hand: 0.3127 €/kWh and 11.50 € a month; the totals add the rounded
  // month texts.
  const QString csv = HomeFile("gelesen.csv");
  EXPECT_EQ(ReadBytes(csv).substr(0, std::size(kCsvHead) - 1), kCsvHead);
  EXPECT_EQ(CsvLine(csv, 0), "Januar;310,50;108,59");  // 310.5 × 0.3127 + 11.5 = 108.593
  EXPECT_EQ(CsvLine(csv, 3), "April;850,25;277,37");   // 265.873 + 11.5
  EXPECT_EQ(CsvLine(csv, 4), "Mai;509,75;170,90");     // 359.75 + 150, 159.399 + 11.5
  EXPECT_EQ(CsvLine(csv, 5), "Juni;;");
  EXPECT_EQ(CsvLine(csv, 12), "Gesamt;2360,00;795,47");
}

// Once Tarife.csv has rows, the export prices the months as "In das Jahr
// übernehmen..." does: each day at the tariff in force that day, each
// tariff's Grundpreis for its share of the month; the settings' 0.28 €/kWh
// and 10 € no longer count.
TEST_F(ReadingsExportTest, TarifeCsvPricesTheMonthsAsTheTransferDoes) {
  WritePrices("0,28", "10");
  const std::string tariffHead =
      "\xEF\xBB\xBFGültig ab;Arbeitspreis;Arbeitspreis NT;Grundpreis pro Monat;"
      "Grundpreis pro Jahr;Einspeisevergütung;Gutschrift pro Jahr\r\n";
  // 300 kWh in April (10 a day, spread evenly), 320 kWh in May.
  const QString readings = WriteBytes(
      "Zaehlerbuch.csv", "Datum;Zählerstand\n31.03.2026;1000\n30.04.2026;1300\n31.05.2026;1620\n");
  const QString target = HomeFile("ziel.csv");
  const QStringList args = {QStringLiteral("--jahr"), QStringLiteral("2026"),
                            QStringLiteral("--verteilung"), QStringLiteral("gleichmaessig")};
  std::filesystem::create_directories(PrimaryFile("").parent_path());
  const struct {
    const char* what;
    std::string rows;
    std::vector<std::string> lines;  // April, May, Gesamt
    const char* err;                 // a part of it; "" for nothing said
  } cases[] = {
      // April: 01.–15. 150 kWh × 0.30 = 45.00 €, 16.–30. 150 kWh × 0.36 =
      // 54.00 €, Grundpreis 10.00 × 15/30 + 12.00 × 15/30 = 11.00 €: 110.00 €
      // (the settings would give 300 × 0.28 + 10 = 94.00 €). May: 320 × 0.36
      // + 12.00 = 127.20 €. Year: 620.00 kWh, 237.20 €.
      {"a tariff change on 16.04.",
       "01.01.2026;0,30;;10,00;;;\r\n16.04.2026;0,36;;12,00;;;\r\n",
       {"April;300,00;110,00", "Mai;320,00;127,20", "Gesamt;620,00;237,20"},
       ""},
      // The tariffs begin on 01.05.: April has no price, and is left out
      // rather than priced at nothing.
      {"no tariff in April",
       "01.05.2026;0,36;;12,00;;;\r\n",
       {"April;;", "Mai;320,00;127,20", "Gesamt;320,00;127,20"},
       "April bleibt leer: Für den 01.04.2026 gilt noch kein Tarif aus Tarife.csv; der erste gilt "
       "ab dem 01.05.2026."},
      // Without a row the settings price it: 300 × 0.28 + 10 = 94.00 €,
      // 320 × 0.28 + 10 = 99.60 €.
      {"an empty Tarife.csv",
       "",
       {"April;300,00;94,00", "Mai;320,00;99,60", "Gesamt;620,00;193,60"},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(PrimaryFile("Tarife.csv"), std::ios::binary) << tariffHead + c.rows;
    const Outcome outcome = Export("csv", readings, target, args);
    EXPECT_EQ(outcome.exitCode, 0);
    if (std::string(c.err).empty()) {
      EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
    } else {
      EXPECT_TRUE(outcome.err.contains(QString::fromUtf8(c.err))) << outcome.err.toStdString();
    }
    EXPECT_EQ(CsvLine(target, 3), c.lines[0]);
    EXPECT_EQ(CsvLine(target, 4), c.lines[1]);
    EXPECT_EQ(CsvLine(target, 12), c.lines[2]);
  }

  // A Tarife.csv that cannot be read prices nothing: nothing is written.
  std::filesystem::remove(PrimaryFile("Tarife.csv"));
  std::filesystem::create_directory(PrimaryFile("Tarife.csv"));
  const QString other = HomeFile("anderes.csv");
  const Outcome refused = Export("csv", readings, other, args);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.err.contains(QStringLiteral("Die Tarife lassen sich nicht lesen")))
      << refused.err.toStdString();
  EXPECT_FALSE(QFile::exists(other));
}

TEST_F(ReadingsExportTest, OnlyCompleteMonthsAreFilledSpreadAsAsked) {
  WritePrices("0,28", "10");
  // Readings on the 6th: January and February lie wholly between readings,
  // December and March only in part.
  const QString readings = WriteBytes("ablesungen.csv",
                                      "Datum;Zählerstand\n06.12.2025;700\n06.01.2026;1000\n"
                                      "06.02.2026;1310\n06.03.2026;1590\n");
  const QString target = HomeFile("ziel.csv");
  const QStringList year = {QStringLiteral("--jahr"), QStringLiteral("2026")};
  const QStringList even =
      year + QStringList{QStringLiteral("--verteilung"), QStringLiteral("gleichmaessig")};
  ASSERT_EQ(Export("csv", readings, target, even).exitCode, 0);
  // Evenly: January = 6/31 of 300 (07.12.–06.01.) + 25/31 of 310 = 58.06 +
  // 250 = 308.06 kWh; February = 6/31 of 310 + 22/28 of 280 = 60 + 220.
  EXPECT_EQ(CsvLine(target, 0), "Januar;308,06;96,26");  // 308.06 × 0.28 + 10 = 96.257
  EXPECT_EQ(CsvLine(target, 1), "Februar;280,00;88,40");
  EXPECT_EQ(CsvLine(target, 2), "März;;");
  EXPECT_EQ(CsvLine(target, 11), "Dezember;;");
  EXPECT_EQ(CsvLine(target, 12), "Gesamt;588,06;184,66");

  // The load profile is the default and gives other months.
  ASSERT_EQ(Export("csv", readings, target, year).exitCode, 0);
  const std::string byDefault = ReadBytes(target);
  ASSERT_EQ(Export("csv", readings, target,
                   year + QStringList{QStringLiteral("--verteilung"), QStringLiteral("profil")})
                .exitCode,
            0);
  EXPECT_EQ(ReadBytes(target), byDefault);
  EXPECT_NE(CsvLine(target, 0), "Januar;308,06;96,26");
  EXPECT_NE(CsvLine(target, 1), "Februar;280,00;88,40");
  EXPECT_EQ(CsvLine(target, 2), "März;;");
}

TEST_F(ReadingsExportTest, TheFilesHouseholdsBringAlongAreRead) {
  WritePrices("0,2713", "");
  struct Case {
    const char* fixture;
    const char* spread;
    std::vector<std::string> months;  // from January on; the rest empty
  };
  const Case cases[] = {
      // Readings at the month ends, German and English forms of the same.
      // An empty base fee file counts 0: 310.5 × 0.2713 = 84.239.
      {"german_export.csv",
       "profil",
       {"Januar;310,50;84,24", "Februar;280,00;75,96", "März;259,50;70,40"}},
      {"english_export.csv",
       "profil",
       {"Januar;310,50;84,24", "Februar;280,00;75,96", "März;259,50;70,40"}},
      // HT and NT at 00:00 on the 1st count at the end of that day, so only
      // February lies wholly between readings. Evenly: HT 200/31 + 27/28 of
      // 179.875 = 179.90, NT 110/31 + 27/28 of 108.5 = 108.17; 2.8.0 is
      // Einspeisung and no Bezug.
      {"obis_export.csv", "gleichmaessig", {"Januar;;", "Februar;288,08;78,16"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const QString target = HomeFile("ziel.csv");
    const Outcome outcome = Export("csv", Fixture(c.fixture), target,
                                   {QStringLiteral("--jahr"), QStringLiteral("2026"),
                                    QStringLiteral("--verteilung"), QString::fromLatin1(c.spread)});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
    for (int m = 0; m < 12; ++m) {
      const std::size_t i = static_cast<std::size_t>(m);
      const std::string line = CsvLine(target, m);
      if (i < c.months.size()) {
        EXPECT_EQ(line, c.months[i]);
      } else {
        EXPECT_EQ(line.substr(line.size() - 2), ";;") << line;
      }
    }
  }
}

TEST_F(ReadingsExportTest, RefusedLinesAreNamedAndTheRestIsExported) {
  const QString readings = Fixture("bad_rows.csv");
  const QString target = HomeFile("ziel.csv");
  const Outcome outcome =
      Export("csv", readings, target, {QStringLiteral("--jahr"), QStringLiteral("2026")});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.err,
            QStringLiteral("Nicht übernommene Zeilen aus %1:\n").arg(readings) +
                QStringLiteral(
                    "Zeile 3: „31.02.2026“ ist kein Datum.\n"
                    "Zeile 4: „abc“ ist kein Zählerstand.\n"
                    "Zeile 5: „-5“ ist negativ.\n"
                    "Zeile 6: kein Zählerstand.\n"
                    "Zeile 7: kein Datum.\n"
                    "Zeile 8: „1.310,5,5“: die Trennzeichen passen nicht zum "
                    "Dezimaltrennzeichen der Datei.\n"
                    "Zeile 10: 0.3 kWh ist kleiner als der vorige Stand 1310 kWh am 06.02.2026; "
                    "ein Zählerwechsel, der mit „Importieren...“ eingetragen werden kann.\n"
                    "Zeile 11: gehört wohl zum neuen Zähler des Zählerwechsels in Zeile 10.\n"
                    "Zeile 12: ein Anführungszeichen wird nicht geschlossen.\n"));
  // Two readings on the 6th fill no month whole: an empty year.
  EXPECT_EQ(CsvLine(target, 0), "Januar;;");
  EXPECT_EQ(CsvLine(target, 12), "Gesamt;;");
}

TEST_F(ReadingsExportTest, WrongArgumentsEndWithTwoUnreadableFilesWithOne) {
  const QString readings =
      WriteBytes("ablesungen.csv", "Datum;Stand\n31.12.2025;1\n31.01.2026;2\n");
  const QString year = WriteKwh("jahr.kwh", SampleYear({{0, 300, 90.2}}));
  const QString noHeader = WriteBytes("liste.csv", "31.12.2025;1\n31.01.2026;2\n");
  const QString noReading = WriteBytes("leer.csv", "Datum;Stand\n31.12.2025;x\n");
  const QString missing = HomeFile("fehlt.csv");
  const QString target = HomeFile("ziel.csv");
  const QString hint = QStringLiteral("\nHilfe: wattimo --help\n");
  struct Case {
    QString source;
    QStringList more;
    int exitCode;
    QString err;
  };
  const Case cases[] = {
      {readings,
       {},
       2,
       QStringLiteral("Für den Export aus Zählerständen fehlt das Jahr: --jahr JJJJ") + hint},
      {year,
       {QStringLiteral("--verteilung"), QStringLiteral("profil")},
       2,
       QStringLiteral("Für den Export aus Zählerständen fehlt das Jahr: --jahr JJJJ") + hint},
      {readings,
       {QStringLiteral("--jahr")},
       2,
       QStringLiteral("Nach '--jahr' fehlt der Wert.") + hint},
      {readings,
       {QStringLiteral("--jahr"), QStringLiteral("26")},
       2,
       QStringLiteral("„26“ ist kein Jahr von 1900 bis 2199.") + hint},
      {readings,
       {QStringLiteral("--jahr"), QStringLiteral("2026x")},
       2,
       QStringLiteral("„2026x“ ist kein Jahr von 1900 bis 2199.") + hint},
      {readings,
       {QStringLiteral("--jahr=1899")},
       2,
       QStringLiteral("„1899“ ist kein Jahr von 1900 bis 2199.") + hint},
      {readings,
       {QStringLiteral("--jahr"), QStringLiteral("2026"), QStringLiteral("--verteilung"),
        QStringLiteral("linear")},
       2,
       QStringLiteral("Unbekannte Verteilung „linear“. Möglich sind gleichmaessig und profil.") +
           hint},
      {missing,
       {QStringLiteral("--jahr"), QStringLiteral("2026")},
       1,
       QStringLiteral("%1\nDie Datei kann nicht gefunden werden.\nÜberprüfen Sie, ob der korrekte "
                      "Pfad und Dateiname angegeben wurde.\n")
           .arg(missing)},
      {noHeader,
       {QStringLiteral("--jahr"), QStringLiteral("2026")},
       1,
       QStringLiteral("%1\nIn der Datei steht keine Kopfzeile mit einer Spalte für das Datum "
                      "(Datum, Ablesedatum oder Date) und einer für den Zählerstand "
                      "(Zählerstand, Stand, Wert oder kWh).\n")
           .arg(noHeader)},
      {noReading,
       {QStringLiteral("--jahr"), QStringLiteral("2026")},
       1,
       QStringLiteral("Nicht übernommene Zeilen aus %1:\nZeile 2: „x“ ist kein Zählerstand.\n"
                      "%1\nIn der Datei steht kein Zählerstand, der gelesen werden kann.\n")
           .arg(noReading)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.source + QLatin1Char(' ') + c.more.join(QLatin1Char(' '))).toStdString());
    const Outcome outcome = Export("csv", c.source, target, c.more);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_TRUE(outcome.out.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(home.root() / "ziel.csv"));
  }
  // Two files are needed here too; a year file without the options is
  // exported as before.
  EXPECT_EQ(Run({QStringLiteral("--export"), QStringLiteral("csv"), readings,
                 QStringLiteral("--jahr"), QStringLiteral("2026")})
                .err,
            QStringLiteral("--export braucht genau zwei Dateien: wattimo --export FORMAT "
                           "ABLESUNGEN.csv ZIEL --jahr JJJJ") +
                hint);
  EXPECT_EQ(Export("csv", year, target).exitCode, 0);
  EXPECT_EQ(CsvLine(target, 0), "Januar;300,00;90,20");
}

}  // namespace
