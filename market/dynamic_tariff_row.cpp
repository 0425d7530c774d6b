/*
 * Turns the household's typed tariff fields into a checked DynamicTariffRow and back, prices an
 * interval from a row, and finds the row in force on a day. CheckDynamicTariffTexts reads the
 * fields in a fixed order and stops at the first one that fails, so the caller gets a single
 * message. DynamicTariffTextsOf writes a row's fields with the same AmountRule constants the check
 * reads them with, so both directions agree on decimals and signs.
 */
#include "market/dynamic_tariff_row.h"

#include <algorithm>
#include <cmath>

#include "record/amount_text.h"

namespace {

// Cents per kWh with the four decimals a tariff sheet quotes; a floor may be
// negative where the exchange price is.
constexpr AmountRule kCentsPerKwh{4, false, false, 1000.0, true};
// Cap and floor are read and written with this rule rather than kCentsPerKwh, so a value goes back
// out under the rule it was read with.
constexpr AmountRule kSignedCentsPerKwh{4, false, true, 1000.0, true};
constexpr AmountRule kFactor{4, false, true, 10.0, true};
constexpr AmountRule kPercent{2, false, true, 1e6, true};
constexpr AmountRule kBaseFee{2, true, false, 1000.0, true};

// True for an empty text too, so an empty field and one of only spaces or tabs both count as not
// given.
bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string Quoted(std::string_view text) {
  return "\xE2\x80\x9E" + std::string(text) + "\xE2\x80\x9C";
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// An optional field: nothing when blank, else its value or a message.
bool ReadField(std::string_view label, const std::string& text, const AmountRule& rule,
               std::optional<double>& value, std::string& message) {
  if (Blank(text)) return true;
  const AmountReading reading = ReadAmount(text, rule);
  if (!reading.value) {
    message = AmountMessage(label, text, rule, reading.problem);
    return false;
  }
  value = *reading.value;
  return true;
}

}  // namespace

// The floor is applied before the cap, so if the cap were below the floor the cap would win;
// CheckDynamicTariffTexts refuses such a row. Example: 100 €/MWh is 10 ct/kWh; with m = 0.03 that
// is 10.3, plus A = 20 gives 30.3, and 19 % VAT gives 36.057 ct/kWh.
double DynamicPrice(const DynamicTariffRow& row, double euroPerMwh) {
  double price = (euroPerMwh / 10 * (1 + row.factor) + row.adders) * (1 + row.vatPercent / 100);
  if (row.floor) price = std::max(price, *row.floor);
  if (row.cap) price = std::min(price, *row.cap);
  return price;
}

DynamicTariffCheck CheckDynamicTariffTexts(const DynamicTariffTexts& texts) {
  DynamicTariffCheck check;
  DynamicTariffRow row;
  // The date is checked first because every later message names the row by it.
  if (Blank(texts.validFrom)) {
    check.message = "G\xC3\xBCltig ab: Bitte geben Sie ein Datum ein (TT.MM.JJJJ).";
    return check;
  }
  const std::optional<DayNumber> day = ParseGermanDate(Trim(texts.validFrom));
  if (!day) {
    check.message =
        "G\xC3\xBCltig ab: " + Quoted(texts.validFrom) + " ist kein Datum (TT.MM.JJJJ).";
    return check;
  }
  row.validFrom = *day;
  // The region is read before the VAT because a blank VAT defaults by region. A blank region keeps
  // the row's default DeLu.
  if (!Blank(texts.region)) {
    const std::optional<PriceRegion> region = RegionOfCode(Trim(texts.region));
    if (!region) {
      check.message = "Gebiet: " + Quoted(texts.region) + " ist unbekannt: bitte DE-LU oder AT.";
      return check;
    }
    row.region = *region;
  }
  const std::string from = "Der dynamische Tarif ab " + GermanDate(row.validFrom);
  // This is checked apart from ReadField, which accepts a blank text. The adders are required, and
  // they are dereferenced below without a further test.
  if (Blank(texts.adders)) {
    check.message = from +
                    " hat keinen Aufschlag netto: bitte geben Sie die Aufschl\xC3\xA4ge in ct/kWh "
                    "ein (Arbeitspreis des Lieferanten, Netzentgelt, Umlagen und Steuern).";
    return check;
  }
  std::optional<double> adders, factor, vat, baseFee, cap, floor;
  // The || chain stops at the first field that fails, so check.message holds only that field's
  // message.
  if (!ReadField(kAddersLabel, texts.adders, kCentsPerKwh, adders, check.message) ||
      !ReadField(kFactorLabel, texts.factor, kFactor, factor, check.message) ||
      !ReadField(kVatLabel, texts.vat, kPercent, vat, check.message) ||
      !ReadField("Grundpreis pro Monat", texts.baseFeeMonth, kBaseFee, baseFee, check.message) ||
      !ReadField(kCapLabel, texts.cap, kSignedCentsPerKwh, cap, check.message) ||
      !ReadField(kFloorLabel, texts.floor, kSignedCentsPerKwh, floor, check.message))
    return check;
  row.adders = *adders;
  row.factor = factor.value_or(0);
  // Written negated so that any value not greater than -1 fails. At -1 the exchange price would
  // drop out of DynamicPrice altogether.
  if (!(row.factor > -1)) {
    check.message = "Faktor: " + Quoted(texts.factor) +
                    " ist zu klein: der Faktor muss gr\xC3\xB6\xC3\x9F"
                    "er als -1 sein "
                    "(0,03 = 3 % Aufschlag auf den B\xC3\xB6rsenpreis).";
    return check;
  }
  // Example: a blank VAT on an AT row becomes 20, on a DE-LU row 19.
  row.vatPercent = vat.value_or(row.region == PriceRegion::At ? 20 : 19);
  if (!(row.vatPercent >= 0 && row.vatPercent <= 100)) {
    check.message = "Mehrwertsteuer: " + Quoted(texts.vat) +
                    " geht nicht: die Mehrwertsteuer liegt zwischen 0 und 100 %.";
    return check;
  }
  row.baseFeeMonth = baseFee;
  row.cap = cap;
  row.floor = floor;
  // An equal cap and floor pass and fix the price at that value.
  if (cap && floor && *cap < *floor) {
    check.message = "Die Obergrenze (" + AmountText(*cap, kSignedCentsPerKwh) +
                    " ct/kWh) liegt unter der Untergrenze (" +
                    AmountText(*floor, kSignedCentsPerKwh) + " ct/kWh).";
    return check;
  }
  // The row is set only when every check passed; a message without a row means the fields were
  // refused.
  check.row = row;
  return check;
}

DynamicTariffTexts DynamicTariffTextsOf(const DynamicTariffRow& row) {
  DynamicTariffTexts texts;
  texts.validFrom = GermanDate(row.validFrom);
  // The region is always written, DE-LU too, although a blank region would read back the same.
  texts.region = std::string(RegionCode(row.region));
  texts.adders = AmountText(row.adders, kCentsPerKwh);
  texts.factor = AmountText(row.factor, kFactor);
  texts.vat = AmountText(row.vatPercent, kPercent);
  if (row.baseFeeMonth) texts.baseFeeMonth = AmountText(*row.baseFeeMonth, kBaseFee);
  if (row.cap) texts.cap = AmountText(*row.cap, kSignedCentsPerKwh);
  if (row.floor) texts.floor = AmountText(*row.floor, kSignedCentsPerKwh);
  return texts;
}

// The rows must be sorted by validFrom. upper_bound finds the first row starting after the day, so
// the row before it is in force, and a row starting on the day itself counts. Example: with rows
// from days 1 and 10, day 9 gives the first, day 10 the second and day 0 nullptr.
const DynamicTariffRow* DynamicTariffOn(const std::vector<DynamicTariffRow>& rows, DayNumber day) {
  const auto after =
      std::upper_bound(rows.begin(), rows.end(), day,
                       [](DayNumber d, const DynamicTariffRow& row) { return d < row.validFrom; });
  return after == rows.begin() ? nullptr : &*(after - 1);
}
