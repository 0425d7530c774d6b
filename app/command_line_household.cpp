/*
 * Answers the household comparison from the command line without opening a window. It first scans
 * the raw arguments for its option, so other commands are left alone. It then parses them with a
 * parser of its own and checks every text through CheckHouseholdTexts and the price and kWh
 * readers. Only after all arguments have passed does it read the data folder. The kWh come from
 * --verbrauch or from the folder's readings and Lastgang, and the price from --preis or the
 * folder's tariff rows and settings. CompareHousehold builds the result, whose lines go to out,
 * and every refusal goes through Fail.
 */
#include "app/command_line_household.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <string>

#include "billing/forecast/forecast_request.h"
#include "household/household_comparison.h"
#include "household/household_sources.h"
#include "readings/zaehlerbuch_file.h"
#include "record/amount_text.h"

namespace {

const char kOption[] = "--haushaltsvergleich";
const char kUsage[] =
    "wattimo --haushaltsvergleich [--verbrauch KWH] --personen N --wohnform haus|wohnung\n"
    "          [--warmwasser-strom] [--abzug KWH] [--jahr JJJJ] [--preis EURO] [--co2 G]";

// Starts at index 1 to skip the program's name and matches only the exact token, so the option is
// found wherever it stands among the arguments.
bool AsksForComparison(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments.at(i) == QLatin1String(kOption)) return true;
  }
  return false;
}

// Code 2 marks wrong arguments, so only then is the pointer to the help added. Flushing puts the
// message out before the program ends, and returning the code lets callers write "return
// Fail(...)".
int Fail(QTextStream& err, int code, const std::string& message) {
  err << QString::fromStdString(message) << '\n';
  if (code == 2) err << "Hilfe: wattimo --help" << '\n';
  err.flush();
  return code;
}

// The description stays empty because this parser never prints a help; the help lines come from
// HouseholdComparisonHelp.
QCommandLineOption Valued(const char* name, const char* valueName) {
  return QCommandLineOption(QString::fromLatin1(name), QString(), QString::fromLatin1(valueName));
}

}  // namespace

std::optional<int> RunHouseholdComparison(const QStringList& arguments, QTextStream& out,
                                          QTextStream& err) {
  // Returning nullopt before any parsing leaves the arguments to the other commands.
  if (!AsksForComparison(arguments)) return std::nullopt;
  // This parser knows only the options added below, so any other option makes parse fail and the
  // run ends with 2.
  QCommandLineParser parser;
  const QCommandLineOption compare(QStringLiteral("haushaltsvergleich"));
  const QCommandLineOption consumption = Valued("verbrauch", "KWH");
  const QCommandLineOption persons = Valued("personen", "N");
  const QCommandLineOption dwelling = Valued("wohnform", "ART");
  const QCommandLineOption hotWater(QStringLiteral("warmwasser-strom"));
  const QCommandLineOption deduction = Valued("abzug", "KWH");
  const QCommandLineOption year = Valued("jahr", "JJJJ");
  const QCommandLineOption price = Valued("preis", "EURO");
  const QCommandLineOption co2 = Valued("co2", "G");
  parser.addOptions(
      {compare, consumption, persons, dwelling, hotWater, deduction, year, price, co2});
  if (!parser.parse(arguments)) return Fail(err, 2, parser.errorText().toStdString());
  if (!parser.positionalArguments().isEmpty())
    return Fail(err, 2, "--haushaltsvergleich nimmt keine Dateien: " + std::string(kUsage));
  if (!parser.isSet(persons) || !parser.isSet(dwelling))
    return Fail(err, 2,
                "--haushaltsvergleich braucht --personen und --wohnform: " + std::string(kUsage));

  const auto value = [&parser](const QCommandLineOption& option) {
    return parser.value(option).toStdString();
  };
  HouseholdTexts texts;
  texts.persons = value(persons);
  texts.dwelling = value(dwelling);
  texts.hotWaterElectric = parser.isSet(hotWater);
  texts.deduction = value(deduction);
  // Without --jahr the year before CurrentYear() is compared.
  texts.year = parser.isSet(year) ? value(year) : std::to_string(CurrentYear() - 1);
  texts.co2 = value(co2);
  if (parser.isSet(co2) && texts.co2.empty()) texts.co2 = " ";  // given empty: refused below
  const HouseholdCheck check = CheckHouseholdTexts(texts);
  if (!check.answers) return Fail(err, 2, check.message);
  // A --co2 that is given but yields no supplierCo2 in the answers is refused here, while an
  // absent --co2 passes.
  if (parser.isSet(co2) && check.answers->supplierCo2.empty())
    return Fail(err, 2, "--co2: Bitte eine Zahl von Gramm je kWh angeben.");
  // An --abzug made only of spaces or tabs is refused: once the option is given, it must carry a
  // number.
  if (parser.isSet(deduction) && value(deduction).find_first_not_of(" \t") == std::string::npos)
    return Fail(err, 2, "--abzug: Bitte eine Zahl von kWh angeben.");

  std::optional<double> euroPerKwh;
  if (parser.isSet(price)) {
    // ReadAmount reads the text in the unit kPricePerKwh; on failure AmountMessage builds the text
    // from the option name, the given value and the problem found.
    const AmountReading reading = ReadAmount(value(price), kPricePerKwh);
    if (!reading.value)
      return Fail(err, 2, AmountMessage("--preis", value(price), kPricePerKwh, reading.problem));
    euroPerKwh = reading.value;
  }
  std::optional<long long> givenKwh;
  if (parser.isSet(consumption)) {
    const KwhCheck kwh = CheckKwhText("--verbrauch", value(consumption));
    if (!kwh.kwh) return Fail(err, 2, kwh.message);
    givenKwh = kwh.kwh;
  }

  // The data folder is read only; nothing of it is made or written.
  const HouseholdFolder folder = ReadHouseholdFolder(ZaehlerbuchFolder());
  // The folder's problems are printed as warnings only; the comparison goes on with whatever could
  // be read.
  for (const std::string& problem : folder.problems) err << QString::fromStdString(problem) << '\n';
  err.flush();

  ComparisonRequest request;
  request.answers = *check.answers;
  request.table = folder.table;
  if (givenKwh) {
    // A given consumption counts wholly as grid kWh, and selfUsedKwh keeps the request's own
    // value.
    request.consumptionKwh = request.gridKwh = *givenKwh;
  } else {
    YearSources sources;
    sources.readings = folder.readings;
    sources.lastgang = folder.lastgang;
    const YearKwhOutcome year = YearConsumption(sources, request.answers.year);
    // Exit 1: the folder yields no kWh for the year, and YearConsumption's message says why.
    if (!year.kwh) return Fail(err, 1, year.message);
    request.consumptionKwh = year.kwh->consumptionKwh;
    request.gridKwh = year.kwh->gridKwh;
    request.selfUsedKwh = year.kwh->selfUsedKwh;
  }
  // --preis takes precedence; otherwise PriceAtYearEnd chooses between the folder's tariff rows
  // and the settings price for the year.
  request.price =
      euroPerKwh ? euroPerKwh
                 : PriceAtYearEnd(folder.tariffRows, folder.settingsPrice, request.answers.year);
  const ComparisonOutcome outcome = CompareHousehold(request);
  // What stops the comparison now is what was passed (a deduction above the
  // consumption): the arguments are wrong.
  if (!outcome.result) return Fail(err, 2, outcome.message);
  for (const std::string& line : ComparisonLines(*outcome.result))
    out << QString::fromStdString(line) << '\n';
  out.flush();
  return 0;
}

QString HouseholdComparisonHelp() {
  // %1 is replaced by kUsage, so the usage line in the help matches the one in the error messages.
  return QStringLiteral(
             "\nHaushaltsvergleich:\n  %1\n"
             "    Zeigt die Klasse des Haushalts im Stromspiegel (A gering bis G sehr hoch), die\n"
             "    kWh und Euro bis zur nächstbesseren Klasse und bis A und das CO2 des Jahres.\n"
             "    Ohne --verbrauch kommen die kWh aus dem Zählerbuch des Datenordners (nur wenn\n"
             "    jeder Tag des Jahres gemessen ist), ohne --preis der Arbeitspreis am 31.12. aus\n"
             "    Tarife.csv, sonst aus den Einstellungen. --jahr ist sonst das letzte Jahr,\n"
             "    --abzug die kWh von Wärmepumpe, Wallbox oder Heizstrom, --co2 die Gramm je kWh\n"
             "    laut Stromkennzeichnung des Lieferanten. Zahlen mit ',' oder '.'.\n"
             "    Rückgabe: 0 ausgegeben, 1 kein Verbrauch für das Jahr, 2 falsche Angaben.\n")
      .arg(QString::fromLatin1(kUsage));
}
