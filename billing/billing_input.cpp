/*
 * Turns the dialog's texts, the open document's year and a previous year's file into a checked
 * ForecastInput. CheckBillingTexts validates the six setting texts in field order and stops at the
 * first bad one with its German message. PrepareForecast runs that same check again on stored
 * settings through TextsOf, then checks each entered month, that some month is entered, and the
 * tariff, before it fills the input. ProposePreviousYear finds a prior year's .kwh file and
 * LoadPreviousYear reads it, which supplies the optional previous-year shape.
 */
#include "billing/billing_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <system_error>
#include <vector>

#include "record/kwh_archive.h"
#include "record/months.h"
#include "record/number_text.h"
#include "record/pelmo1_doc.h"
#include "record/safe_file.h"

namespace fs = std::filesystem;

namespace {

const char kAdvanceMissing[] = "Bitte geben Sie Ihren monatlichen Abschlag ein.";
const char kAdvanceInvalid[] =
    "Der Abschlag muss eine Zahl größer als 0 sein,\n"
    "zum Beispiel 85 oder 85,50.";
const char kCountInvalid[] = "Die Anzahl der Abschläge muss 11 oder 12 sein.";
const char kFirstMonthInvalid[] =
    "Bitte wählen Sie den Monat, mit dem Ihr\n"
    "Abrechnungsjahr beginnt.";
const char kChangeMonthInvalid[] =
    "Bitte wählen Sie den Monat der Preisänderung\n"
    "oder \"keine\".";
const char kNewPriceMissing[] =
    "Bitte geben Sie den neuen Preis pro kWh ein,\n"
    "der ab der Preisänderung gilt.";
const char kNewPriceInvalid[] = "Der neue Preis pro kWh muss eine Zahl größer als 0 sein.";
const char kNewBaseFeeInvalid[] = "Die neue Grundgebühr muss eine Zahl ab 0 sein.";
const char kNoMonthEntered[] =
    "Es ist noch kein Monat eingetragen.\n"
    "Bitte geben Sie zuerst Ihre Zählerdaten ein.";
const char kTariffInvalid[] =
    "Der gespeicherte Preis pro kWh oder die Grundgebühr\n"
    "ist keine gültige Zahl.";
// Replace puts the month's name in place of %1.
const char kMonthInvalid[] =
    "Die Zahlen des Monats %1 sind ungültig.\n"
    "Bitte geben Sie diesen Monat neu ein.";

// The framework's own texts for a .kwh file that cannot be opened.
const char kUnexpectedFormat[] = "Unerwartetes Dateiformat.";
const char kOpenFailed[] = "Fehler beim Öffnen des Dokuments.";
const char kFileNotFound[] =
    "%1\nDie Datei kann nicht gefunden werden.\nÜberprüfen Sie, ob der korrekte Pfad und "
    "Dateiname angegeben wurde.";

// Only the first %1 is replaced; a text without one comes back unchanged.
std::string Replace(std::string text, std::string_view value) {
  const std::size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

// Only spaces and tabs are stripped; any other whitespace stays and makes a number or month text
// fail its check.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Callers treat a negative result as no valid month.
int MonthOrMinusOne(std::string_view text) {
  return MonthIndex(Trimmed(text));
}

}  // namespace

bool InHouseholdRange(double value) {
  return std::isfinite(value) && value >= 0 && value <= kHouseholdLimit;
}

// A digit must follow the optional sign and optional point, so ".5" and "-3" reach ParseNumber
// while "nan", "inf" or an empty text give nullopt. Negative values are left for InHouseholdRange
// to refuse.
std::optional<double> AmountOf(std::string_view text) {
  const std::string point = CommaToPoint(Trimmed(text));
  std::size_t i = point.size() > 0 && (point[0] == '+' || point[0] == '-') ? 1 : 0;
  if (i < point.size() && point[i] == '.') ++i;
  if (i >= point.size() || !std::isdigit(static_cast<unsigned char>(point[i]))) return std::nullopt;
  return ParseNumber(point);
}

// kMonthNames is indexed directly, so firstMonth must lie in 0 to 11, and priceChangeMonth too
// unless it is negative.
BillingTexts TextsOf(const BillingSettings& settings) {
  BillingTexts texts;
  texts.advance = settings.advance;
  texts.advanceCount = std::to_string(settings.advanceCount);
  texts.firstMonth = std::string(kMonthNames[settings.firstMonth]);
  texts.priceChangeMonth = settings.priceChangeMonth < 0
                               ? std::string(kNoPriceChange)
                               : std::string(kMonthNames[settings.priceChangeMonth]);
  texts.newPrice = settings.newPrice;
  texts.newBaseFee = settings.newBaseFee;
  return texts;
}

// fail stores the message and returns check with settings still empty, so a caller gets either
// settings or a message.
SettingsCheck CheckBillingTexts(const BillingTexts& texts) {
  SettingsCheck check;
  const auto fail = [&](std::string message) {
    check.message = std::move(message);
    return check;
  };
  BillingSettings settings;
  if (Trimmed(texts.advance).empty()) return fail(kAdvanceMissing);
  const std::optional<double> advance = AmountOf(texts.advance);
  // An advance of 0 is within the household range but is refused here by the last test.
  if (!advance || !InHouseholdRange(*advance) || *advance <= 0) return fail(kAdvanceInvalid);
  settings.advance = std::string(Trimmed(texts.advance));

  // Only the exact texts 11 and 12 pass after trimming; "12.0" or "012" are refused.
  const std::string_view count = Trimmed(texts.advanceCount);
  if (count == "11" || count == "12")
    settings.advanceCount = count == "11" ? 11 : 12;
  else
    return fail(kCountInvalid);

  settings.firstMonth = MonthOrMinusOne(texts.firstMonth);
  if (settings.firstMonth < 0) return fail(kFirstMonthInvalid);

  const std::string_view change = Trimmed(texts.priceChangeMonth);
  // An empty choice and the word for no change both mean -1; any other text must name a month.
  settings.priceChangeMonth = change.empty() || change == kNoPriceChange ? -1 : MonthIndex(change);
  if (settings.priceChangeMonth < 0 && !(change.empty() || change == kNoPriceChange))
    return fail(kChangeMonthInvalid);

  // A new price is required only with a change month; the new base fee is optional in both cases
  // and may be 0.
  if (settings.priceChangeMonth >= 0) {
    if (Trimmed(texts.newPrice).empty()) return fail(kNewPriceMissing);
    const std::optional<double> price = AmountOf(texts.newPrice);
    if (!price || !InHouseholdRange(*price) || *price <= 0) return fail(kNewPriceInvalid);
  }
  if (!Trimmed(texts.newBaseFee).empty()) {
    const std::optional<double> fee = AmountOf(texts.newBaseFee);
    if (!fee || !InHouseholdRange(*fee)) return fail(kNewBaseFeeInvalid);
  }
  // Kept even without a change month, so that choosing one again finds them.
  settings.newPrice = std::string(Trimmed(texts.newPrice));
  settings.newBaseFee = std::string(Trimmed(texts.newBaseFee));
  check.settings = settings;
  return check;
}

// Copied as the document holds them; whether a month counts as entered is decided later from
// kwhText.
YearFigures YearOf(const CPelmo1Doc& doc) {
  YearFigures year;
  year.kwh = doc.m_dKwh;
  year.kwhText = doc.m_strKwh;
  year.euroText = doc.m_strEuro;
  return year;
}

// A path that is not a regular file, or cannot be read, gives the not-found text with the path in
// place of %1. A file that loads but has an empty or out-of-range month returns with neither kwh
// nor message: no shape, but no error.
PreviousYear LoadPreviousYear(const fs::path& path) {
  PreviousYear previous;
  std::error_code error;
  const std::optional<std::string> bytes =
      fs::is_regular_file(path, error) ? ReadWholeFile(path) : std::nullopt;
  if (!bytes) {
    previous.message = Replace(kFileNotFound, path.string());
    return previous;
  }
  CPelmo1Doc doc;
  doc.OnNewDocument();
  switch (LoadDocument(doc, *bytes)) {
    case LoadResult::Ok:
      break;
    case LoadResult::UnexpectedFormat:
      previous.message = kUnexpectedFormat;
      return previous;
    case LoadResult::ReadError:
      previous.message = kOpenFailed;
      return previous;
  }
  for (int m = 0; m < 12; ++m) {
    if (doc.m_strKwh[m].empty() || !InHouseholdRange(doc.m_dKwh[m])) return previous;
  }
  previous.kwh = doc.m_dKwh;
  return previous;
}

// A year is a run of exactly four digits with no digit on either side. The loop keeps the last
// such run, so "Haushalt 2025 v2026" looks for 2025. No run, or the year 0, proposes nothing.
std::optional<fs::path> ProposePreviousYear(const fs::path& openFile) {
  // The year is the last group of four digits in the name.
  const std::string stem = openFile.stem().string();
  int year = -1;
  for (std::size_t i = 0; i + 4 <= stem.size(); ++i) {
    const auto digit = [&](std::size_t at) {
      return at < stem.size() && std::isdigit(static_cast<unsigned char>(stem[at]));
    };
    if ((i == 0 || !digit(i - 1)) && digit(i) && digit(i + 1) && digit(i + 2) && digit(i + 3) &&
        !digit(i + 4))
      year = std::stoi(stem.substr(i, 4));
  }
  if (year < 1) return std::nullopt;
  const std::string wanted = std::to_string(year - 1);

  std::error_code error;
  const fs::path folder = openFile.parent_path().empty() ? fs::path(".") : openFile.parent_path();
  std::vector<fs::path> candidates;
  // A directory error ends the scan quietly. The open file and files without .kwh are skipped, and
  // the wanted year may appear anywhere in the stem.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    if (path.extension() != ".kwh" || path.filename() == openFile.filename()) continue;
    if (path.stem().string().find(wanted) == std::string::npos) continue;
    std::error_code typeError;
    if (it->is_regular_file(typeError)) candidates.push_back(path);
  }
  if (candidates.empty()) return std::nullopt;
  // Of several matches the smallest path wins, so the choice does not depend on the order of the
  // directory listing.
  return *std::min_element(candidates.begin(), candidates.end());
}

InputCheck PrepareForecast(const YearFigures& year, const Tariff& current,
                           const BillingSettings& settings,
                           const std::optional<std::array<double, 12>>& previousYearKwh) {
  InputCheck check;
  // Settings from anywhere pass the dialog's checks before they count.
  if (SettingsCheck checked = CheckBillingTexts(TextsOf(settings)); !checked.settings) {
    check.message = checked.message;
    return check;
  }
  ForecastInput input;
  bool anyEntered = false;
  for (int m = 0; m < 12; ++m) {
    // A month counts as entered by its kWh text alone. Its euro text is parsed without AmountOf's
    // digit check, so the parsed value only has to pass InHouseholdRange.
    input.entered[m] = !year.kwhText[m].empty();
    if (!input.entered[m]) continue;
    anyEntered = true;
    input.kwh[m] = year.kwh[m];
    input.euro[m] = ParseNumber(CommaToPoint(year.euroText[m]));
    if (!InHouseholdRange(input.kwh[m]) || !InHouseholdRange(input.euro[m])) {
      check.message = Replace(kMonthInvalid, kMonthNames[m]);
      return check;
    }
  }
  if (!anyEntered) {
    check.message = kNoMonthEntered;
    return check;
  }
  if (!InHouseholdRange(current.price) || !InHouseholdRange(current.baseFee)) {
    check.message = kTariffInvalid;
    return check;
  }
  input.current = current;
  input.priceChangeMonth = settings.priceChangeMonth;
  // Without a change month the changed price is 0; ForecastBill never uses it, because no billing
  // position then reaches the change.
  input.changed.price =
      settings.priceChangeMonth >= 0 ? AmountOf(settings.newPrice).value_or(0) : 0;
  // Without a new base fee the current one goes on.
  input.changed.baseFee = AmountOf(settings.newBaseFee).value_or(current.baseFee);
  // The settings have passed CheckBillingTexts above, so this advance text always yields a value.
  input.advance = AmountOf(settings.advance).value_or(0);
  input.advanceCount = settings.advanceCount;
  input.firstMonth = settings.firstMonth;
  input.previousYearKwh = previousYearKwh;
  check.input = input;
  return check;
}
