/*
 * Compares a dynamic tariff with the fixed tariff over one calendar year, entirely from files and
 * options, and prints the comparison as lines. RunDynamicTariffCommand validates the options and
 * builds the dynamic tariff terms from DynamicTariffCsv rows, with options replacing their fields.
 * It reads exchange prices for each region those terms use and takes the fixed tariff from the
 * tariff file or the settings. Consumption comes either from --verbrauch, spread by load profile,
 * or from the data folder's Lastgang and Zählerbuch. Everything goes into one ComparisonInput for
 * CompareTariffs, and nothing is written.
 */
#include "app/command_line_dynamic.h"

#include <algorithm>
#include <string>
#include <vector>

#include "billing/tariffs/tariff_file.h"
#include "loadcurve/lastgang_file.h"
#include "market/comparison_texts.h"
#include "market/dynamic_tariff_file.h"
#include "market/exchange_price_file.h"
#include "market/period_consumption.h"
#include "market/price_download.h"
#include "market/quarter_hour_consumption.h"
#include "market/tariff_comparison.h"
#include "readings/zaehlerbuch_file.h"
#include "record/amount_text.h"
#include "record/data_folders.h"
#include "record/safe_file.h"

namespace {

const char kHelpHint[] = "Hilfe: wattimo --help";

const char* const kDynamic = "dynamisch";
const char* const kYear = "jahr";
const char* const kConsumption = "verbrauch";
const char* const kAdders = "aufschlag";
const char* const kFactor = "faktor";
const char* const kVat = "mwst";
const char* const kBaseFee = "grundpreis";
const char* const kCap = "obergrenze";
const char* const kFloor = "untergrenze";
const char* const kRegion = "gebiet";

// Beyond these a year is not one the exchange priced or a household used.
constexpr int kFirstYear = 2015;
constexpr int kLastYear = 2100;
// The rule that ReadAmount and AmountMessage apply to --verbrauch.
constexpr AmountRule kYearKwh{3, false, false, 1e7, false};

// Code 2 adds the hint to --help.
int Fail(QTextStream& err, int code, const std::string& message) {
  err << QString::fromStdString(message) << '\n';
  if (code == 2) err << kHelpHint << '\n';
  err.flush();
  return code;
}

QString Option(const char* name) {
  return QString::fromLatin1(name);
}

// Nullopt distinguishes an absent option from one given with an empty value.
std::optional<std::string> Value(const QCommandLineParser& parser, const char* name) {
  if (!parser.isSet(Option(name))) return std::nullopt;
  return parser.value(Option(name)).toStdString();
}

// The options in place of a row's fields.
void Replace(const QCommandLineParser& parser, DynamicTariffTexts& texts) {
  // Only options that were given replace a field, so an absent one keeps the row's stored text.
  const auto take = [&](const char* name, std::string& field) {
    if (const std::optional<std::string> value = Value(parser, name)) field = *value;
  };
  take(kAdders, texts.adders);
  take(kFactor, texts.factor);
  take(kVat, texts.vat);
  take(kBaseFee, texts.baseFeeMonth);
  take(kCap, texts.cap);
  take(kFloor, texts.floor);
  take(kRegion, texts.region);
}

// The prices of the file for a region: a download of the market data
// portal, or a stored Boersenpreise.csv.
struct PricesRead {
  std::vector<ExchangePrice> prices;
  std::string notes;
  std::string message;
};
// The bytes count as a stored price file only when they contain its header and decode to at least
// one price. Anything else, including a stored file with no readable price, goes to the download
// reader.
PricesRead ReadPrices(const std::string& bytes, PriceRegion region) {
  PricesRead read;
  const ExchangePriceFile stored = DecodeExchangePriceFile(bytes);
  if (bytes.find(kExchangePriceHeader) != std::string::npos && !stored.prices.empty()) {
    // Prices of other regions are skipped, such as AT prices in a file read for DE-LU.
    // read.message is set when no price is left.
    for (const ExchangePrice& price : stored.prices) {
      if (price.region == region) read.prices.push_back(price);
    }
    read.notes = DamagedPriceMessage(stored.damaged);
    if (read.prices.empty())
      read.message = "Die Datei enth\xC3\xA4lt keine Preise f\xC3\xBCr " +
                     std::string(RegionName(region)) + ".";
    return read;
  }
  PriceDownload download = ReadPriceDownload(bytes, region);
  read.message = download.message;
  read.notes = PriceDownloadNotes(download);
  read.prices = std::move(download.prices);
  return read;
}

}  // namespace

void AddDynamicTariffOptions(QCommandLineParser& parser) {
  parser.addOption(QCommandLineOption(
      Option(kDynamic),
      QStringLiteral("Vergleicht einen dynamischen Tarif mit dem festen Tarif für das Jahr "
                     "--jahr: die Börsenpreise aus PREISE.csv (Download der Großhandelspreise), "
                     "der Verbrauch aus dem Datenordner oder --verbrauch, der feste Tarif aus "
                     "Tarife.csv oder den Einstellungsdateien, der dynamische aus "
                     "DynamischerTarif.csv; die folgenden Optionen ersetzen dessen Felder. "
                     "Schreibt nichts."),
      QStringLiteral("PREISE.csv")));
  parser.addOption(QCommandLineOption(
      Option(kConsumption),
      QStringLiteral("Mit --dynamisch: der Jahresverbrauch in kWh, verteilt nach "
                     "Standardlastprofil H25."),
      QStringLiteral("KWH")));
  parser.addOption(QCommandLineOption(
      Option(kAdders),
      QStringLiteral("Mit --dynamisch: die Aufschläge netto in ct/kWh (nötig ohne "
                     "DynamischerTarif.csv)."),
      QStringLiteral("CT")));
  parser.addOption(QCommandLineOption(
      Option(kFactor),
      QStringLiteral("Mit --dynamisch: Faktor auf den Börsenpreis, 0,03 = 3 % (Vorgabe 0)."),
      QStringLiteral("F")));
  parser.addOption(QCommandLineOption(
      Option(kVat), QStringLiteral("Mit --dynamisch: die Mehrwertsteuer in % (Vorgabe 19)."),
      QStringLiteral("PROZENT")));
  parser.addOption(QCommandLineOption(
      Option(kBaseFee),
      QStringLiteral("Mit --dynamisch: der Grundpreis pro Monat in Euro brutto (Vorgabe keiner)."),
      QStringLiteral("EURO")));
  parser.addOption(QCommandLineOption(
      Option(kCap), QStringLiteral("Mit --dynamisch: Preisobergrenze in ct/kWh brutto."),
      QStringLiteral("CT")));
  parser.addOption(QCommandLineOption(
      Option(kFloor), QStringLiteral("Mit --dynamisch: Preisuntergrenze in ct/kWh brutto."),
      QStringLiteral("CT")));
  parser.addOption(QCommandLineOption(
      Option(kRegion),
      QStringLiteral("Mit --dynamisch: das Gebiet der Börsenpreise, DE-LU (Vorgabe) oder AT."),
      QStringLiteral("GEBIET")));
}

std::optional<int> RunDynamicTariffCommand(const QCommandLineParser& parser, QTextStream& out,
                                           QTextStream& err) {
  // Without --dynamisch, each of its own options is a mistake with exit code 2. --jahr is not in
  // this list because the readings export uses it too.
  if (!parser.isSet(Option(kDynamic))) {
    for (const char* name :
         {kConsumption, kAdders, kFactor, kVat, kBaseFee, kCap, kFloor, kRegion}) {
      if (parser.isSet(Option(name)))
        return Fail(err, 2, "--" + std::string(name) + " gilt nur mit --dynamisch.");
    }
    return std::nullopt;
  }
  if (!parser.positionalArguments().isEmpty())
    return Fail(err, 2, "--dynamisch nimmt nur die Datei der Preise.");
  const std::optional<std::string> yearText = Value(parser, kYear);
  if (!yearText) return Fail(err, 2, "--dynamisch braucht --jahr JJJJ.");
  bool yearNumber = false;
  const int year = QString::fromStdString(*yearText).toInt(&yearNumber);
  // Number, length and range must all hold: "20245" fails the four-character length, and "0224"
  // reads as 224 and fails the range.
  if (!yearNumber || yearText->size() != 4 || year < kFirstYear || year > kLastYear)
    return Fail(err, 2,
                "--jahr: \xE2\x80\x9E" + *yearText + "\xE2\x80\x9C ist kein Jahr von " +
                    std::to_string(kFirstYear) + " bis " + std::to_string(kLastYear) + ".");
  // The region is checked once here, before any file is read, even though Replace later copies the
  // text into every row.
  if (const std::optional<std::string> region = Value(parser, kRegion);
      region && !RegionOfCode(*region))
    return Fail(err, 2,
                "--gebiet: \xE2\x80\x9E" + *region + "\xE2\x80\x9C ist unbekannt: DE-LU oder AT.");
  std::optional<double> yearKwh;
  if (const std::optional<std::string> text = Value(parser, kConsumption)) {
    const AmountReading reading = ReadAmount(*text, kYearKwh);
    if (!reading.value)
      return Fail(err, 2, AmountMessage("--verbrauch", *text, kYearKwh, reading.problem));
    yearKwh = reading.value;
  }
  // The compared period is always the whole calendar year, 1 January to 31 December.
  const DayNumber from = DayOf(year, 1, 1);
  const DayNumber to = DayOf(year, 12, 31);

  // The terms: the stored rows in force in the year with the options in
  // place of their fields, or the options alone from 01.01.
  const DataFolder folder = ZaehlerbuchFolder();
  const DynamicTariffFileRead stored = ReadDynamicTariffFile(DynamicTariffFilePath(folder));
  if (!stored.readable) return Fail(err, 1, stored.message);
  std::vector<DynamicTariffRow> terms;
  for (std::size_t i = 0; i < stored.file.rows.size(); ++i) {
    const DynamicTariffRow& row = stored.file.rows[i];
    // A row is superseded for the whole year when the next row in the file starts on or before 1
    // January. With rows from 01.01.2023 and 01.07.2024 and the year 2025, the first is skipped
    // and the second kept. For 2024 both are kept.
    const bool endsBefore =
        i + 1 < stored.file.rows.size() && stored.file.rows[i + 1].validFrom <= from;
    // A row starting after 31 December does not touch the year.
    if (row.validFrom > to || endsBefore) continue;
    DynamicTariffTexts texts = DynamicTariffTextsOf(row);
    Replace(parser, texts);
    const DynamicTariffCheck check = CheckDynamicTariffTexts(texts);
    // A row that fails the check after replacement is treated as an argument error, even when the
    // bad field was the stored one.
    if (!check.row) return Fail(err, 2, check.message);
    terms.push_back(*check.row);
  }
  // Without a stored row for the year, the options alone make one that starts on 1 January.
  // --aufschlag is then required, because no stored adders can stand in.
  if (terms.empty()) {
    if (!parser.isSet(Option(kAdders)))
      return Fail(err, 2,
                  "--aufschlag fehlt: ohne gespeicherten dynamischen Tarif f\xC3\xBCr " +
                      std::to_string(year) +
                      " sind die Aufschl\xC3\xA4ge netto in ct/kWh "
                      "n\xC3\xB6tig.");
    DynamicTariffTexts texts;
    texts.validFrom = GermanDate(from);
    // The default VAT is set before Replace, so --mwst still overrides it.
    texts.vat = "19";
    Replace(parser, texts);
    const DynamicTariffCheck check = CheckDynamicTariffTexts(texts);
    if (!check.row) return Fail(err, 2, check.message);
    terms.push_back(*check.row);
  }

  // The prices of every region the terms name.
  const std::string pricePath = parser.value(Option(kDynamic)).toStdString();
  // --dynamisch carries the price file's path as its value. A file that cannot be read gives exit
  // code 1.
  const std::optional<std::string> bytes = ReadWholeFile(pricePath);
  if (!bytes)
    return Fail(err, 1,
                "Die B\xC3\xB6rsenpreise lassen sich nicht lesen: \xE2\x80\x9E" + pricePath +
                    "\xE2\x80\x9C.");
  ComparisonInput input;
  input.from = from;
  input.to = to;
  input.terms = terms;
  std::vector<PriceRegion> regions;
  for (const DynamicTariffRow& row : terms) {
    // Each region is read from the same bytes only once, however many terms name it. Notes go to
    // err, and a region without prices stops with exit code 1.
    if (std::find(regions.begin(), regions.end(), row.region) != regions.end()) continue;
    regions.push_back(row.region);
    const PricesRead read = ReadPrices(*bytes, row.region);
    if (!read.message.empty()) return Fail(err, 1, pricePath + ": " + read.message);
    if (!read.notes.empty()) err << QString::fromStdString(read.notes) << '\n';
    input.prices.insert(input.prices.end(), read.prices.begin(), read.prices.end());
  }

  const TariffFileRead tariffs = ReadTariffFile(TariffFilePath(folder));
  if (!tariffs.readable) return Fail(err, 1, tariffs.message);
  if (!tariffs.message.empty()) err << QString::fromStdString(tariffs.message) << '\n';
  double settingsPrice = 0;
  double settingsBaseFee = 0;
  // As in the bill, the settings' price and base fee count only when the tariff file has no rows.
  if (tariffs.file.rows.empty()) {
    settingsPrice = ReadSetting(kPriceFile).value;
    settingsBaseFee = ReadSetting(kBaseFeeFile).value;
  }
  input.fixedTariffs = TariffsOrSettings(tariffs.file.rows, settingsPrice, settingsBaseFee);

  if (yearKwh) {
    // A given year total is spread over the year's days by the H25 profile, then into quarter
    // hours of the same profile.
    input.profile = LoadProfile::H25;
    input.consumption =
        QuarterHoursOfDays(YearByDayWeights(*yearKwh, year, input.profile), input.profile);
  } else {
    // The Lastgang's complete days first, then the Zählerbuch's.
    const std::string noConsumption =
        "F\xC3\xBCr " + std::to_string(year) + " gibt es keinen Verbrauch: ";
    const ZaehlerbuchFile book = ReadZaehlerbuch(ZaehlerbuchPath(folder));
    const LastgangFile lastgang = ReadLastgang(LastgangPath(folder));
    // The hint to --verbrauch appears only when neither the Zählerbuch nor the Lastgang exists.
    if (!book.exists && !lastgang.exists)
      return Fail(err, 1,
                  noConsumption +
                      "es gibt kein Z\xC3\xA4hlerbuch. Geben Sie den Jahresverbrauch mit "
                      "--verbrauch KWH an.");
    if (!book.readable) return Fail(err, 1, book.message);
    if (!lastgang.readable) return Fail(err, 1, lastgang.message);
    ConsumptionSources sources;
    sources.readings = book.book.readings;
    // Only each Lastgang row's interval is passed on.
    for (const LastgangRow& row : lastgang.lastgang.rows) sources.lastgang.push_back(row.interval);
    PeriodQuarterHours consumption = ConsumptionOfPeriod(sources, from, to);
    // No quarter hours for the year gives exit code 1, with ConsumptionOfPeriod's reason after the
    // common opening.
    if (consumption.quarters.empty()) return Fail(err, 1, noConsumption + consumption.message);
    input.profile = consumption.profile;
    input.lowTariffDays = std::move(consumption.lowTariffDays);
    input.consumption = std::move(consumption.quarters);
  }

  const TariffComparisonOutcome outcome = CompareTariffs(input);
  if (!outcome.comparison) return Fail(err, 1, outcome.message);
  err.flush();
  // The lines name the region of the first term, even when later terms use another region.
  for (const std::string& line : ComparisonLines(*outcome.comparison, terms.front().region))
    out << QString::fromStdString(line) << '\n';
  out.flush();
  return 0;
}
