// "wattimo --dynamisch": the comparison's lines from a price file and the
// data folder, and what ends with 1 or 2.
#include <QTextStream>
#include <filesystem>
#include <fstream>

#include "app/command_line.h"
#include "loadcurve/lastgang_file.h"
#include "loadcurve/local_time.h"
#include "platform/base/qt_translations.h"
#include "record/number_text.h"
#include "tests/app/app_fixture.h"

namespace {

// Runs the --dynamisch comparison in-process against a price file and data-folder files that the
// fixture writes, then checks what it prints and its exit code. The constructor writes a
// Tarife.csv at 0,30 € and a full year 2025 of hourly prices at 100 €/MWh. With A = 15 ct and 20 %
// VAT, those prices make the dynamic and fixed sides equal. Run prepends the program name and
// captures standard output and error into an Outcome. Tests then read lines by position and pick
// amounts out of them with Figure. Wrong arguments must end with 2 and the help hint; missing or
// unusable data must end with 1.
struct Outcome {
  int exitCode;
  QString out;
  QString err;
};

// A single tariff row in force from 01.01.2020 with a work price of 0,30 € and no base fee, so the
// fixed side prices every month of 2025 at 30 ct/kWh.
const char kTariffs[] =
    "\xEF\xBB\xBF"
    "Gültig ab;Arbeitspreis;Arbeitspreis NT;Grundpreis pro Monat;Grundpreis pro "
    "Jahr;Einspeisevergütung;Gutschrift pro Jahr\r\n"
    "01.01.2020;0,30;;;;;\r\n";

class DynamicCommandLineTest : public AppTest {
 protected:
  // Translations come first because every test compares German text. The constructor writes the
  // tariff and price files, so each test starts with both in place.
  DynamicCommandLineTest() {
    platform::InstallGermanQtTranslations();
    DataFile("Tarife.csv", kTariffs);
    prices = QString::fromStdString((home.root() / "preise.csv").string());
    WritePrices(2025, 100, std::nullopt);
  }

  // RunCommandLine gets the argument list in the form the program receives it, with its own name
  // first. Its return value becomes the Outcome's exit code.
  Outcome Run(QStringList arguments) {
    arguments.prepend(QStringLiteral("wattimo"));
    Outcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.exitCode = RunCommandLine(arguments, out, err);
    return outcome;
  }

  void DataFile(std::string_view name, const std::string& bytes) const {
    // The data folder may not exist yet in a fresh home, so its directories are created before the
    // file is opened.
    std::filesystem::create_directories(PrimaryFile(name).parent_path());
    std::ofstream(PrimaryFile(name), std::ios::binary) << bytes;
  }

  // A year's hourly download of the market data portal with one price for
  // every hour, less the hour `left` out.
  void WritePrices(int year, double euroPerMwh, std::optional<UtcMinutes> left) const {
    // Opening the file truncates it, so a second call replaces the year the constructor wrote.
    std::ofstream file(prices.toStdString(), std::ios::binary);
    file << "\xEF\xBB\xBF"
            "Datum von;Datum bis;Deutschland/Luxemburg [€/MWh] Originalauflösungen;Österreich "
            "[€/MWh] Originalauflösungen\r\n";
    // 100 is formatted as "100.00" and then written as "100,00", because the file uses a decimal
    // comma.
    const std::string price = PointToComma(FormatFixed(euroPerMwh, 2));
    // The loop steps in 60-minute UTC hours from German midnight of 1 January to German midnight
    // of the next 1 January. The 23-hour day and the 25-hour day cancel out, so 2025 gets 8760
    // rows.
    for (UtcMinutes h = GermanDayBeginUtc(DayOf(year, 1, 1));
         h < GermanDayBeginUtc(DayOf(year + 1, 1, 1)); h += 60) {
      // Skipping one hour leaves each quarter-hour of that hour without a price.
      if (left && h == *left) continue;
      // Each row gives the hour's start and end stamps, the German price, and "-" for the second
      // region. With every Austrian value "-", --gebiet AT finds no prices.
      file << GermanStamp(h) << ';' << GermanStamp(h + 60) << ';' << price << ";-\r\n";
    }
  }

  // Path of the price file, passed as the value of --dynamisch.
  QString prices;
};

// The figures of a line after each label, as printed.
double Figure(const QString& line, const QString& label) {
  const qsizetype at = line.indexOf(label);
  // An absent label yields -1e9, far from any amount the program prints.
  if (at < 0) return -1e9;
  // Takes the text after the label up to the next space and parses it with a decimal point. For
  // example, "dynamisch 62.50 €" with label "dynamisch " gives 62.5.
  return line.mid(at + label.size()).section(QLatin1Char(' '), 0, 0).toDouble();
}

TEST_F(DynamicCommandLineTest, ConstantPricesAtTheFixedPriceCostTheSame) {
  // 100 €/MWh with A = 15 ct and 20 % VAT: (10 + 15) × 1.2 = 30 ct/kWh, as
  // Tarife.csv's 0.30 €: every month costs the same on both sides.
  const Outcome o =
      Run({QStringLiteral("--dynamisch"), prices, QStringLiteral("--jahr"), QStringLiteral("2025"),
           QStringLiteral("--verbrauch"), QStringLiteral("2500"), QStringLiteral("--aufschlag"),
           QStringLiteral("15"), QStringLiteral("--mwst"), QStringLiteral("20")});
  ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
  EXPECT_TRUE(o.err.isEmpty()) << o.err.toStdString();
  const QStringList lines = o.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // One header line, twelve month lines, the year line and the basis line: 1 + 12 + 1 + 1 = 15.
  ASSERT_EQ(lines.size(), 15);
  // 2025 has 8760 hours.
  EXPECT_EQ(lines[0], QStringLiteral("Börsenpreise: Deutschland/Luxemburg, 8760 Stunden, "
                                     "01.01.2025 - 31.12.2025"));
  // The shown monthly kWh and dynamic euros are summed, so the year line can be checked against
  // what the month lines print.
  double kwh = 0, dynamic = 0;
  for (int m = 1; m <= 12; ++m) {
    const QString& line = lines[m];
    EXPECT_TRUE(line.startsWith(QString::asprintf("%02d.2025: ", m))) << line.toStdString();
    // The prices are chosen so that both sides cost the same, so the two amounts must match
    // exactly on every month line.
    EXPECT_EQ(Figure(line, QStringLiteral("dynamisch ")), Figure(line, QStringLiteral("fest ")));
    EXPECT_TRUE(line.contains(QStringLiteral("Börsenpreis 10.00 ct/kWh, gewichtet 10.00 ct/kWh")));
    // Word 1 of a month line is its kWh, right after the "MM.2025:" prefix.
    kwh += line.section(QLatin1Char(' '), 1, 1).toDouble();
    dynamic += Figure(line, QStringLiteral("dynamisch "));
  }
  // The year line sums the months as shown; 2500 kWh × 0.30 € = 750 €
  // within a cent a month of rounding.
  EXPECT_EQ(lines[13].section(QLatin1Char(' '), 2, 2), QString::asprintf("%.2f", kwh));
  // Each month's kWh is printed to two decimals. Twelve roundings of at most 0.005 each keep the
  // sum within 0.06 of 2500.
  EXPECT_NEAR(kwh, 2500, 0.06);
  // Twelve euro amounts, each off by up to a cent of rounding, give the 0.12 allowance around 750
  // €.
  EXPECT_NEAR(dynamic, 750, 0.12);
  EXPECT_TRUE(lines[13].startsWith(QStringLiteral("Jahr 2025: ")));
  const QString sum = QString::asprintf("%.2f", dynamic);
  const QString tail =
      QStringLiteral("Börsenpreis 10.00 ct/kWh, gewichtet 10.00 ct/kWh, dynamisch ") + sum +
      QStringLiteral(" €, fest ") + sum + QStringLiteral(" €, Unterschied 0.00 € (0.0 %)");
  // Both sides must show the same total, so the difference is 0.00 € and 0.0 %.
  EXPECT_TRUE(lines[13].endsWith(tail)) << lines[13].toStdString();
  // With neither a Zählerbuch nor a Lastgang, the consumption comes from the standard profile
  // alone.
  EXPECT_EQ(lines[14], QStringLiteral("Grundlage: Schätzung nach Standardlastprofil H25"));
}

TEST_F(DynamicCommandLineTest, OptionsReplaceTheStoredTermsOfTheYear) {
  // Stored: A = 15, 20 % VAT from 2024 on; --mwst 0 replaces the VAT and
  // --faktor 1 doubles the exchange price: (2 × 10 + 15) × 1 = 35 ct/kWh
  // against 30: the difference is +1/6 of the fixed cost, 16.7 %.
  DataFile("DynamischerTarif.csv",
           "\xEF\xBB\xBFGültig ab;Gebiet;Aufschlag netto;Faktor;Mehrwertsteuer;Grundpreis pro "
           "Monat;Obergrenze;Untergrenze\r\n01.01.2024;DE-LU;15;0;20;;;\r\n");
  // "1200,5" with a decimal comma is accepted as a consumption of 1200.5 kWh.
  const Outcome o =
      Run({QStringLiteral("--dynamisch"), prices, QStringLiteral("--jahr"), QStringLiteral("2025"),
           QStringLiteral("--verbrauch"), QStringLiteral("1200,5"), QStringLiteral("--mwst"),
           QStringLiteral("0"), QStringLiteral("--faktor"), QStringLiteral("1")});
  ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
  const QString year = o.out.section(QLatin1Char('\n'), 13, 13);
  EXPECT_TRUE(year.endsWith(QStringLiteral("(16.7 %)"))) << year.toStdString();
  // 1200.5 kWh × 0.35 €/kWh = 420.175 €, within twelve cents of monthly rounding.
  EXPECT_NEAR(Figure(year, QStringLiteral("dynamisch ")), 1200.5 * 0.35, 0.12);
}

TEST_F(DynamicCommandLineTest, WrongValuesEndWithTwoAndFilesWithOne) {
  struct Case {
    const char* what;
    QStringList arguments;
    int exitCode;
    const char* message;  // the first line of standard error
  };
  const QString dyn = QStringLiteral("--dynamisch");
  const QString jahr = QStringLiteral("--jahr");
  const QString y = QStringLiteral("2025");
  const QString kwh = QStringLiteral("--verbrauch");
  const QString a = QStringLiteral("--aufschlag");
  // This path is never written, so it stays absent for the missing-file case.
  const QString missing = QString::fromStdString((home.root() / "fehlt.csv").string());
  const Case cases[] = {
      {"VAT above 100",
       {dyn, prices, jahr, y, kwh, QStringLiteral("2500"), a, QStringLiteral("15"),
        QStringLiteral("--mwst"), QStringLiteral("120")},
       2,
       "Mehrwertsteuer: „120“ geht nicht: die Mehrwertsteuer liegt zwischen 0 und 100 %."},
      {"a cap below the floor",
       {dyn, prices, jahr, y, kwh, QStringLiteral("2500"), a, QStringLiteral("15"),
        QStringLiteral("--obergrenze"), QStringLiteral("10"), QStringLiteral("--untergrenze"),
        QStringLiteral("20")},
       2,
       "Die Obergrenze (10.00 ct/kWh) liegt unter der Untergrenze (20.00 ct/kWh)."},
      {"a negative base fee",
       {dyn, prices, jahr, y, kwh, QStringLiteral("2500"), a, QStringLiteral("15"),
        QStringLiteral("--grundpreis"), QStringLiteral("-5")},
       2,
       nullptr},
      {"a factor of -1",
       {dyn, prices, jahr, y, kwh, QStringLiteral("2500"), a, QStringLiteral("15"),
        QStringLiteral("--faktor"), QStringLiteral("-1")},
       2,
       nullptr},
      {"an unknown region",
       {dyn, prices, jahr, y, kwh, QStringLiteral("2500"), a, QStringLiteral("15"),
        QStringLiteral("--gebiet"), QStringLiteral("CH")},
       2,
       "--gebiet: „CH“ ist unbekannt: DE-LU oder AT."},
      {"no adders and no stored terms",
       {dyn, prices, jahr, y, kwh, QStringLiteral("2500")},
       2,
       "--aufschlag fehlt: ohne gespeicherten dynamischen Tarif für 2025 sind die Aufschläge "
       "netto in ct/kWh nötig."},
      {"no year",
       {dyn, prices, kwh, QStringLiteral("2500"), a, QStringLiteral("15")},
       2,
       "--dynamisch braucht --jahr JJJJ."},
      {"a consumption that is no number",
       {dyn, prices, jahr, y, kwh, QStringLiteral("viel"), a, QStringLiteral("15")},
       2,
       nullptr},
      {"an option without --dynamisch",
       {QStringLiteral("--faktor"), QStringLiteral("0")},
       2,
       "--faktor gilt nur mit --dynamisch."},
      {"a price file that is not there",
       {dyn, missing, jahr, y, kwh, QStringLiteral("2500"), a, QStringLiteral("15")},
       1,
       nullptr},
      {"prices of another region",
       {dyn, prices, jahr, y, kwh, QStringLiteral("2500"), a, QStringLiteral("15"),
        QStringLiteral("--gebiet"), QStringLiteral("AT")},
       1,
       nullptr},
      {"no consumption",
       {dyn, prices, jahr, y, a, QStringLiteral("15")},
       1,
       "Für 2025 gibt es keinen Verbrauch: es gibt kein Zählerbuch. Geben Sie den "
       "Jahresverbrauch mit --verbrauch KWH an."},
      {"a year the file has no prices for",
       {dyn, prices, jahr, QStringLiteral("2024"), kwh, QStringLiteral("2500"), a,
        QStringLiteral("15")},
       1,
       "Für die Viertelstunde ab 01.01.2024 00:00 MEZ fehlt der Börsenpreis "
       "(Deutschland/Luxemburg): bitte importieren Sie die Preise des ganzen Zeitraums."},
  };
  // The cases run against the same fixture files. No case writes to the data folder, so they do
  // not affect each other.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = Run(c.arguments);
    EXPECT_EQ(o.exitCode, c.exitCode) << o.err.toStdString();
    // A failing run prints nothing on standard output, not even the header line.
    EXPECT_TRUE(o.out.isEmpty()) << o.out.toStdString();
    EXPECT_FALSE(o.err.isEmpty());
    // A case without a message checks only the exit code, that the error is not empty, and the
    // help hint.
    if (c.message != nullptr) {
      EXPECT_EQ(o.err.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(c.message));
    }
    // The help hint appears exactly when the exit code is 2, which separates argument errors from
    // data errors.
    EXPECT_EQ(o.err.contains(QStringLiteral("Hilfe: wattimo --help")), c.exitCode == 2);
  }
}

TEST_F(DynamicCommandLineTest, WithoutVerbrauchTheZaehlerbuchsDaysCount) {
  // 31.12.2024 1000 kWh, 30.06.2025 2200 kWh: 1200 kWh measured in the first
  // half of 2025, the second half estimated at the household's rate.
  DataFile("Zaehlerbuch.csv",
           "\xEF\xBB\xBF"
           "Datum;Zähler;Zählwerk;Stand;Art;Notiz\r\n"
           "31.12.2024;;Bezug;1000;;\r\n30.06.2025;;Bezug;2200;;\r\n");
  // Without --verbrauch, the consumption is taken from the Zählerbuch.
  Outcome o = Run({QStringLiteral("--dynamisch"), prices, QStringLiteral("--jahr"),
                   QStringLiteral("2025"), QStringLiteral("--aufschlag"), QStringLiteral("15"),
                   QStringLiteral("--mwst"), QStringLiteral("20")});
  ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
  const QString basis = o.out.section(QLatin1Char('\n'), 14, 14);
  EXPECT_TRUE(basis.startsWith(QStringLiteral("Grundlage: Zählerstände (Tagesverlauf nach H25) ")))
      << basis.toStdString();
  EXPECT_TRUE(basis.contains(QStringLiteral(", Schätzung nach Standardlastprofil H25 ")));
  // The first half's months add up to the 1200 kWh measured.
  double firstHalf = 0;
  for (int m = 1; m <= 6; ++m)
    firstHalf += o.out.section(QLatin1Char('\n'), m, m).section(QLatin1Char(' '), 1, 1).toDouble();
  // Six month figures, each rounded to two decimals, stay within 6 × 0.005 = 0.03 of the measured
  // 1200 kWh.
  EXPECT_NEAR(firstHalf, 1200, 0.03);

  // Readings of another year measure no day of 2024: no consumption.
  o = Run({QStringLiteral("--dynamisch"), prices, QStringLiteral("--jahr"), QStringLiteral("2024"),
           QStringLiteral("--aufschlag"), QStringLiteral("15")});
  // No consumption is data that is missing, not a wrong argument, so the exit code is 1.
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_TRUE(o.err.startsWith(QStringLiteral("Für 2024 gibt es keinen Verbrauch: ")))
      << o.err.toStdString();
}

TEST_F(DynamicCommandLineTest, TheLastgangsCompleteDaysComeBeforeTheZaehlerbuch) {
  // The Zählerbuch measures the first half of 2025 (1200 kWh); Lastgang.csv
  // covers January whole with 0.2 kWh a quarter-hour: 31 × 96 × 0.2 =
  // 595.2 kWh, at 30 ct on both sides 17856 ct.
  DataFile("Zaehlerbuch.csv",
           "\xEF\xBB\xBF"
           "Datum;Zähler;Zählwerk;Stand;Art;Notiz\r\n"
           "31.12.2024;;Bezug;1000;;\r\n30.06.2025;;Bezug;2200;;\r\n");
  Lastgang lastgang;
  // The loop runs from German midnight of 1 January to the German end of 31 January in 15-minute
  // steps: 31 × 96 = 2976 rows.
  for (UtcMinutes q = GermanDayBeginUtc(DayOf(2025, 1, 1)); q < GermanDayEndUtc(DayOf(2025, 1, 31));
       q += 15)
    lastgang.rows.push_back({{q, 15, LoadRegister::Bezug, 200000, LoadQuality::Gemessen}, "z.csv"});
  // The Lastgang.csv is written through the same writer the program uses, so the test reads it in
  // the program's own format.
  ASSERT_TRUE(WriteLastgang(PrimaryFile("Lastgang.csv"), lastgang));
  const Outcome o = Run({QStringLiteral("--dynamisch"), prices, QStringLiteral("--jahr"),
                         QStringLiteral("2025"), QStringLiteral("--aufschlag"),
                         QStringLiteral("15"), QStringLiteral("--mwst"), QStringLiteral("20")});
  ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
  // January is taken whole from the Lastgang and not from the Zählerbuch. 595.20 kWh at 30 ct
  // gives 178.56 € on both sides.
  EXPECT_EQ(o.out.section(QLatin1Char('\n'), 1, 1),
            QStringLiteral("01.2025: 595.20 kWh, Börsenpreis 10.00 ct/kWh, gewichtet 10.00 ct/kWh, "
                           "dynamisch 178.56 €, fest 178.56 €"));
  const QString basis = o.out.section(QLatin1Char('\n'), 14, 14);
  // The basis line lists the Lastgang before the Zählerbuch readings that cover the rest of the
  // half-year.
  EXPECT_TRUE(basis.startsWith(QStringLiteral("Grundlage: Lastgang ")) &&
              basis.contains(QStringLiteral(", Zählerstände (Tagesverlauf nach H25) ")))
      << basis.toStdString();
}

TEST_F(DynamicCommandLineTest, TheFirstQuarterHourWithoutAPriceIsNamed) {
  // 30.03.2025 03:00 MESZ = 01:00 UTC left out of the file.
  WritePrices(2025, 100, UtcOf(DayOf(2025, 3, 30), 60, 0));
  const Outcome o =
      Run({QStringLiteral("--dynamisch"), prices, QStringLiteral("--jahr"), QStringLiteral("2025"),
           QStringLiteral("--verbrauch"), QStringLiteral("2500"), QStringLiteral("--aufschlag"),
           QStringLiteral("15")});
  EXPECT_EQ(o.exitCode, 1);
  // The first quarter-hour without a price is named in local summer time (MESZ), not in UTC.
  EXPECT_EQ(o.err.section(QLatin1Char('\n'), 0, 0),
            QStringLiteral("Für die Viertelstunde ab 30.03.2025 03:00 MESZ fehlt der "
                           "Börsenpreis (Deutschland/Luxemburg): bitte importieren Sie die "
                           "Preise des ganzen Zeitraums."));
}

}  // namespace
