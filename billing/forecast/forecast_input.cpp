/*
 * Turns the billing settings' texts and a year's .kwh documents into the checked input of a
 * forecast. CheckBillingTexts tests typed settings in a fixed order and returns the first refusal
 * as a message. PrepareForecast runs stored settings back through TextsOf and that same check. It
 * then gathers the entered months of the year and, when the first month of the billing year is not
 * index 0, the leading months from the next year's file. It returns either a ForecastInput or a
 * message. LoadYearFile and ProposeYearFile find and read neighbouring year files by the
 * four-digit year in their names, and the two InCents functions offer a euro reading of an amount
 * that looks typed in cents.
 */
#include "billing/forecast/forecast_input.h"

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
const char kAdvanceLabel[] = "Monatlicher Abschlag";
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
const char kNewPriceLabel[] = "Neuer Preis pro kWh";
const char kNewBaseFeeLabel[] = "Neue Grundgebühr";
const char kNoMonthEntered[] =
    "Es ist noch kein Monat eingetragen.\n"
    "Bitte geben Sie zuerst Ihre Zählerdaten ein.";
const char kNoMonthInBillingYear[] =
    "Im Abrechnungsjahr von %1 bis %2 ist noch kein Monat eingetragen.\n"
    "Bitte geben Sie zuerst Ihre Zählerdaten ein.";
const char kTariffInvalid[] =
    "Der gespeicherte Preis pro kWh oder die Grundgebühr\n"
    "ist keine gültige Zahl.";
const char kMonthInvalid[] =
    "Die Zahlen des Monats %1 sind ungültig.\n"
    "Bitte geben Sie diesen Monat neu ein.";
const char kNextYearMonthInvalid[] =
    "Die Zahlen des Monats %1 im Folgejahr sind ungültig.\n"
    "Bitte geben Sie diesen Monat dort neu ein.";

// The framework's own texts for a .kwh file that cannot be opened; the file
// is named first, as the framework names a file it cannot find.
const char kUnexpectedFormat[] = "%1\nUnerwartetes Dateiformat.";
const char kOpenFailed[] = "%1\nFehler beim Öffnen des Dokuments.";
const char kFileNotFound[] =
    "%1\nDie Datei kann nicht gefunden werden.\nÜberprüfen Sie, ob der korrekte Pfad und "
    "Dateiname angegeben wurde.";

// Only the first occurrence of the marker is replaced, and the text comes back unchanged when the
// marker is absent. Two markers therefore take two calls, as for the billing-year message.
std::string Replace(std::string text, std::string_view value, std::string_view marker = "%1") {
  const std::size_t at = text.find(marker);
  if (at != std::string::npos) text.replace(at, marker.size(), value);
  return text;
}

// Only spaces and tabs count as blank. A line break or any other character stays part of the text.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

int MonthOrMinusOne(std::string_view text) {
  return MonthIndex(Trimmed(text));
}

// The message for an amount that the rule refuses; empty when it holds.
std::string AmountRefusal(std::string_view label, std::string_view text, const AmountRule& rule) {
  return AmountMessage(label, text, rule, ReadAmount(text, rule).problem);
}

double AmountValue(std::string_view text, const AmountRule& rule) {
  return ReadAmount(text, rule).value.value_or(0);
}

double EuroOf(const std::string& euroText) {
  return ParseNumber(CommaToPoint(euroText));
}

}  // namespace

bool InHouseholdRange(double value) {
  return std::isfinite(value) && value >= 0 && value <= kHouseholdLimit;
}

std::optional<double> AmountOf(std::string_view text) {
  const std::string point = CommaToPoint(Trimmed(text));
  // The text must begin with a digit, after at most one sign and one decimal point. So "-.5" and
  // ",5" (after the comma becomes a point) are read, while "", "+", "." and "abc" give nullopt.
  std::size_t i = point.size() > 0 && (point[0] == '+' || point[0] == '-') ? 1 : 0;
  if (i < point.size() && point[i] == '.') ++i;
  if (i >= point.size() || !std::isdigit(static_cast<unsigned char>(point[i]))) return std::nullopt;
  return ParseNumber(point);
}

BillingTexts TextsOf(const BillingSettings& settings) {
  BillingTexts texts;
  texts.advance = settings.advance;
  texts.advanceCount = std::to_string(settings.advanceCount);
  // Indexes kMonthNames directly, so firstMonth must already lie in 0..11. A negative
  // priceChangeMonth stands for no change and becomes kNoPriceChange.
  texts.firstMonth = std::string(kMonthNames[settings.firstMonth]);
  texts.priceChangeMonth = settings.priceChangeMonth < 0
                               ? std::string(kNoPriceChange)
                               : std::string(kMonthNames[settings.priceChangeMonth]);
  texts.newPrice = settings.newPrice;
  texts.newBaseFee = settings.newBaseFee;
  return texts;
}

SettingsCheck CheckBillingTexts(const BillingTexts& texts) {
  SettingsCheck check;
  const auto fail = [&](std::string message) {
    check.message = std::move(message);
    return check;
  };
  BillingSettings settings;
  // Each check returns at its first failure, so only one message is shown at a time, and
  // check.settings stays empty unless every test passes.
  if (Trimmed(texts.advance).empty()) return fail(kAdvanceMissing);
  if (std::string refusal = AmountRefusal(kAdvanceLabel, texts.advance, kAdvanceRule);
      !refusal.empty())
    return fail(refusal);
  settings.advance = std::string(Trimmed(texts.advance));

  const std::string_view count = Trimmed(texts.advanceCount);
  // Only the exact trimmed texts "11" and "12" are accepted, so "011" or "12.0" is refused.
  if (count == "11" || count == "12")
    settings.advanceCount = count == "11" ? 11 : 12;
  else
    return fail(kCountInvalid);

  settings.firstMonth = MonthOrMinusOne(texts.firstMonth);
  if (settings.firstMonth < 0) return fail(kFirstMonthInvalid);

  const std::string_view change = Trimmed(texts.priceChangeMonth);
  // Both an empty text and kNoPriceChange mean no change (-1). Any other text must name a month,
  // or the check below refuses it.
  settings.priceChangeMonth = change.empty() || change == kNoPriceChange ? -1 : MonthIndex(change);
  if (settings.priceChangeMonth < 0 && !(change.empty() || change == kNoPriceChange))
    return fail(kChangeMonthInvalid);

  // Both amounts are kept even without a change month, so that choosing one
  // again finds them; what is kept must read as typed.
  if (settings.priceChangeMonth >= 0 && Trimmed(texts.newPrice).empty())
    return fail(kNewPriceMissing);
  if (!Trimmed(texts.newPrice).empty()) {
    if (std::string refusal = AmountRefusal(kNewPriceLabel, texts.newPrice, kNewPriceRule);
        !refusal.empty())
      return fail(refusal);
  }
  if (!Trimmed(texts.newBaseFee).empty()) {
    if (std::string refusal = AmountRefusal(kNewBaseFeeLabel, texts.newBaseFee, kNewBaseFeeRule);
        !refusal.empty())
      return fail(refusal);
  }
  // Stored trimmed, so a later TextsOf and CheckBillingTexts round trip reads the same values.
  settings.newPrice = std::string(Trimmed(texts.newPrice));
  settings.newBaseFee = std::string(Trimmed(texts.newBaseFee));
  check.settings = settings;
  return check;
}

namespace {

// The figure meant when value was typed in cents, as its field would show
// it; nullopt when a hundredth of it needs more decimals than the field has.
std::optional<std::string> InEuro(double value, const AmountRule& rule) {
  // Example with a rule of two decimals: 1234 typed gives 12.34, scaled to 1234, which is
  // accepted. 1234.5 gives 12.345, scaled to 1234.5, which is off a whole number by 0.5 and
  // returns nullopt.
  const double euro = value / 100;
  const double scaled = euro * std::pow(10.0, rule.decimals);
  if (std::fabs(scaled - std::round(scaled)) > 1e-6) return std::nullopt;
  return AmountText(euro, rule);
}

}  // namespace

std::optional<CentsQuestion> NewPriceInCents(const BillingSettings& settings) {
  const std::optional<double> price = ReadAmount(settings.newPrice, kNewPriceRule).value;
  // Asks only about a readable price above kPlausiblePrice. The question carries the corrected
  // text so the caller can put it into the field as it stands.
  if (!price || *price <= kPlausiblePrice) return std::nullopt;
  const std::optional<std::string> corrected = InEuro(*price, kNewPriceRule);
  if (!corrected) return std::nullopt;
  return CentsQuestion{"Meinten Sie " + *corrected + " €/kWh?", *corrected};
}

std::optional<CentsQuestion> NewBaseFeeInCents(const BillingSettings& settings) {
  const std::optional<double> fee = ReadAmount(settings.newBaseFee, kNewBaseFeeRule).value;
  // Same test as for the price, against kPlausibleBaseFee and the base-fee rule.
  if (!fee || *fee <= kPlausibleBaseFee) return std::nullopt;
  const std::optional<std::string> corrected = InEuro(*fee, kNewBaseFeeRule);
  if (!corrected) return std::nullopt;
  return CentsQuestion{"Meinten Sie " + *corrected + " € im Monat?", *corrected};
}

YearFigures YearOf(const CPelmo1Doc& doc) {
  YearFigures year;
  year.kwh = doc.m_dKwh;
  year.kwhText = doc.m_strKwh;
  year.euroText = doc.m_strEuro;
  return year;
}

YearFile LoadYearFile(const fs::path& path) {
  YearFile file;
  std::error_code error;
  // The error_code overload does not throw. A missing path, a folder or an unreadable file all
  // give the not-found message.
  const std::optional<std::string> bytes =
      fs::is_regular_file(path, error) ? ReadWholeFile(path) : std::nullopt;
  if (!bytes) {
    file.message = Replace(kFileNotFound, path.string());
    return file;
  }
  CPelmo1Doc doc;
  // The document is reset before loading, so each field starts at its new-document value.
  doc.OnNewDocument();
  switch (LoadDocument(doc, *bytes)) {
    case LoadResult::Ok:
      break;
    case LoadResult::UnexpectedFormat:
      file.message = Replace(kUnexpectedFormat, path.string());
      return file;
    case LoadResult::ReadError:
      file.message = Replace(kOpenFailed, path.string());
      return file;
  }
  YearMonths months;
  for (int m = 0; m < 12; ++m) {
    // A month counts as entered when its kWh text is non-empty. A month that is not entered gets 0
    // euro whatever its euro text holds.
    months.entered[m] = !doc.m_strKwh[m].empty();
    months.kwh[m] = doc.m_dKwh[m];
    months.euro[m] = months.entered[m] ? EuroOf(doc.m_strEuro[m]) : 0;
  }
  file.months = months;
  return file;
}

int YearOfFileName(const fs::path& file) {
  const std::string stem = file.stem().string();
  const auto digit = [&](std::size_t at) {
    return at < stem.size() && std::isdigit(static_cast<unsigned char>(stem[at]));
  };
  int year = 0;
  // Takes four-digit runs with no digit on either side, and the last such run wins.
  // "Strom2023_2024" gives 2024, while "12345" and a name without such a run give 0.
  for (std::size_t i = 0; i + 4 <= stem.size(); ++i) {
    if ((i == 0 || !digit(i - 1)) && digit(i) && digit(i + 1) && digit(i + 2) && digit(i + 3) &&
        !digit(i + 4))
      year = std::stoi(stem.substr(i, 4));
  }
  return year;
}

std::optional<fs::path> ProposeYearFile(const fs::path& openFile, int offset) {
  const int year = YearOfFileName(openFile);
  // Year 0, meaning no year in the name, or a shifted year outside 1..9999, proposes nothing.
  if (year < 1 || year + offset < 1 || year + offset > 9999) return std::nullopt;
  const std::string wanted = std::to_string(year + offset);

  std::error_code error;
  const fs::path folder = openFile.parent_path().empty() ? fs::path(".") : openFile.parent_path();
  std::vector<fs::path> candidates;
  // An error while listing the folder ends the scan quietly with the candidates found so far. A
  // bare file name is looked up in ".".
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    if (path.extension() != ".kwh" || path.filename() == openFile.filename()) continue;
    // Matches the year text anywhere in the stem.
    if (path.stem().string().find(wanted) == std::string::npos) continue;
    std::error_code typeError;
    if (it->is_regular_file(typeError)) candidates.push_back(path);
  }
  if (candidates.empty()) return std::nullopt;
  // The smallest path wins, so the choice does not depend on the order in which the folder lists
  // its entries.
  return *std::min_element(candidates.begin(), candidates.end());
}

InputCheck PrepareForecast(const YearFigures& year, const Tariff& current,
                           const BillingSettings& settings, const ForecastSources& sources) {
  InputCheck check;
  const auto fail = [&](std::string message) {
    check.message = std::move(message);
    return check;
  };
  // Settings from anywhere pass the dialog's checks before they count.
  if (SettingsCheck checked = CheckBillingTexts(TextsOf(settings)); !checked.settings)
    return fail(checked.message);
  ForecastInput input;
  bool anyEntered = false;
  for (int m = 0; m < 12; ++m) {
    // As in LoadYearFile, a month is entered when its kWh text is non-empty. Each entered kWh and
    // euro figure must be finite and within 0..kHouseholdLimit.
    input.entered[m] = !year.kwhText[m].empty();
    if (!input.entered[m]) continue;
    anyEntered = true;
    input.kwh[m] = year.kwh[m];
    input.euro[m] = EuroOf(year.euroText[m]);
    if (!InHouseholdRange(input.kwh[m]) || !InHouseholdRange(input.euro[m]))
      return fail(Replace(kMonthInvalid, kMonthNames[m]));
  }
  if (!anyEntered) return fail(kNoMonthEntered);
  input.firstMonth = settings.firstMonth;

  // Only the months of the billing year that lie in the next calendar year
  // are taken from its file.
  if (sources.nextYear && settings.firstMonth > 0) {
    YearMonths next;
    for (int m = 0; m < settings.firstMonth; ++m) {
      if (!sources.nextYear->entered[m]) continue;
      next.entered[m] = true;
      next.kwh[m] = sources.nextYear->kwh[m];
      next.euro[m] = sources.nextYear->euro[m];
      if (!InHouseholdRange(next.kwh[m]) || !InHouseholdRange(next.euro[m]))
        return fail(Replace(kNextYearMonthInvalid, kMonthNames[m]));
    }
    input.nextYear = next;
  }
  bool anyInBillingYear = false;
  // Walks the twelve positions of the billing year, reading each month from the current year or
  // the next year's months.
  for (int position = 0; position < 12; ++position) {
    const int m = BillingMonth(input.firstMonth, position);
    anyInBillingYear = anyInBillingYear || (InNextYear(input.firstMonth, position)
                                                ? input.nextYear && input.nextYear->entered[m]
                                                : input.entered[m]);
  }
  if (!anyInBillingYear) {
    const std::string message = Replace(kNoMonthInBillingYear, kMonthNames[input.firstMonth]);
    // %2 is the month before the first one: first month index 3 gives end index 2, and index 0
    // gives 11.
    return fail(Replace(message, kMonthNames[(input.firstMonth + 11) % 12], "%2"));
  }

  if (!InHouseholdRange(current.price) || !InHouseholdRange(current.baseFee))
    return fail(kTariffInvalid);
  input.current = current;
  input.priceChangeMonth = settings.priceChangeMonth;
  // Without a change month the new price is 0. AmountValue also yields 0 for a text the rule
  // cannot read.
  input.changed.price =
      settings.priceChangeMonth >= 0 ? AmountValue(settings.newPrice, kNewPriceRule) : 0;
  // Without a new base fee the current one goes on.
  input.changed.baseFee = Trimmed(settings.newBaseFee).empty()
                              ? current.baseFee
                              : AmountValue(settings.newBaseFee, kNewBaseFeeRule);
  input.advance = AmountValue(settings.advance, kAdvanceRule);
  input.advanceCount = settings.advanceCount;
  // The year sources are passed on as given, with no range check here.
  input.year = sources.year;
  input.previousYear = sources.previousYear;
  check.input = input;
  return check;
}
