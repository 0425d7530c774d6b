/*
 * Turns the texts a household types into a checked TariffRow and back, and finds, stores and names
 * rows in a vector sorted by validFrom. CheckTariffTexts reads the date, then the Arbeitspreis,
 * then each optional figure through the kOptionalFields table, and stops at the first problem with
 * its German message. TextsOf walks the same table the other way. TariffOn binary-searches the
 * rows, so it relies on the order that StoreTariffRow keeps: sorted by date, at most one row a
 * date. TariffsOrSettings gives a single row built from the settings when there is no row.
 */
#include "billing/tariffs/tariff_row.h"

#include <algorithm>
#include <cmath>

#include "billing/cents.h"
#include "record/amount_text.h"

namespace {

// An Arbeitspreis of 0 is no price at all; fees and credits may be 0.
constexpr AmountRule kPositivePrice{4, true, false, 100.0, false};

// One optional figure: the label its messages use, the member of TariffTexts that holds its text,
// the member of TariffRow that holds its value, and the rule it is read and written with. The
// member pointers let a single loop serve every field, in CheckTariffTexts and in TextsOf alike.
struct Field {
  std::string_view label;
  std::string TariffTexts::*text;
  std::optional<double> TariffRow::*value;
  AmountRule rule;
};

// The optional figures of a row, in the file's order.
constexpr Field kOptionalFields[] = {
    {kPriceNtLabel, &TariffTexts::priceNt, &TariffRow::priceNt, kPositivePrice},
    {kBaseFeeMonthLabel, &TariffTexts::baseFeeMonth, &TariffRow::baseFeeMonth, kEuroAmount},
    {kBaseFeeYearLabel, &TariffTexts::baseFeeYear, &TariffRow::baseFeeYear, kEuroAmount},
    {kFeedInLabel, &TariffTexts::feedIn, &TariffRow::feedIn, kPricePerKwh},
    {kCreditLabel, &TariffTexts::credit, &TariffRow::credit, kEuroAmount},
};

// An empty text is blank too, since find_first_not_of then finds nothing; only spaces and tabs
// count.
bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string Quoted(std::string_view text) {
  return "\xE2\x80\x9E" + std::string(text) + "\xE2\x80\x9C";
}

}  // namespace

// A monthly fee is used before a yearly one: if CentsOf(11.00) gives 1100, the year's fee is
// 13200. CheckTariffTexts refuses rows with both, so this order matters only for rows built
// elsewhere.
long long YearlyBaseFeeCents(const TariffRow& row) {
  if (row.baseFeeMonth) return CentsOf(*row.baseFeeMonth) * 12;
  return row.baseFeeYear ? CentsOf(*row.baseFeeYear) : 0;
}

long long YearlyCreditCents(const TariffRow& row) {
  return row.credit ? CentsOf(*row.credit) : 0;
}

// The checks run in a fixed order: blank date, unreadable date, blank price, unreadable price,
// each optional field in file order, then both base fees. The first failure returns with no row.
TariffCheck CheckTariffTexts(const TariffTexts& texts) {
  TariffCheck check;
  TariffRow row;
  if (Blank(texts.validFrom)) {
    check.message = std::string(kValidFromLabel) + ": Bitte geben Sie ein Datum ein (TT.MM.JJJJ).";
    return check;
  }
  const std::optional<DayNumber> day = ParseGermanDate(texts.validFrom);
  if (!day) {
    check.message = std::string(kValidFromLabel) + ": " + Quoted(texts.validFrom) +
                    " ist kein Datum (TT.MM.JJJJ).";
    return check;
  }
  row.validFrom = *day;

  if (Blank(texts.price)) {
    check.message = "Der Tarif ab " + GermanDate(row.validFrom) +
                    " hat keinen Arbeitspreis: bitte geben Sie ihn in €/kWh ein.";
    return check;
  }
  const AmountReading price = ReadAmount(texts.price, kPositivePrice);
  if (!price.value) {
    check.message = AmountMessage(kPriceLabel, texts.price, kPositivePrice, price.problem);
    return check;
  }
  row.price = *price.value;

  for (const Field& field : kOptionalFields) {
    const std::string& text = texts.*field.text;
    // A blank optional field leaves the row's optional empty, and TextsOf turns that back into an
    // empty text.
    if (Blank(text)) continue;
    const AmountReading reading = ReadAmount(text, field.rule);
    if (!reading.value) {
      check.message = AmountMessage(field.label, text, field.rule, reading.problem);
      return check;
    }
    row.*field.value = *reading.value;
  }
  // This runs after the loop, so an unreadable later field is reported before a conflict of both
  // fees.
  if (row.baseFeeMonth && row.baseFeeYear) {
    check.message =
        "Grundpreis: bitte geben Sie ihn entweder pro Monat oder pro Jahr an, nicht beides.";
    return check;
  }
  // The row is set only here, so a check that carries a message never carries a row.
  check.row = row;
  return check;
}

TariffTexts TextsOf(const TariffRow& row) {
  TariffTexts texts;
  texts.validFrom = GermanDate(row.validFrom);
  texts.price = AmountText(row.price, kPositivePrice);
  for (const Field& field : kOptionalFields) {
    const std::optional<double>& value = row.*field.value;
    if (value) texts.*field.text = AmountText(*value, field.rule);
  }
  return texts;
}

// upper_bound finds the first row dated after the day; the row before it is the last one on or
// before the day. With rows from 01.01. and 01.07., the day 01.07. gives the 01.07. row, 30.06.
// gives the 01.01. row, and a day before 01.01. gives nullptr.
const TariffRow* TariffOn(const std::vector<TariffRow>& rows, DayNumber day) {
  const auto after =
      std::upper_bound(rows.begin(), rows.end(), day,
                       [](DayNumber d, const TariffRow& row) { return d < row.validFrom; });
  return after == rows.begin() ? nullptr : &*(after - 1);
}

// A NaN or infinite NT price does not count as a price, just like 0 or a negative one.
bool PricesNt(const TariffRow& row) {
  return row.priceNt && std::isfinite(*row.priceNt) && *row.priceNt > 0;
}

std::string TariffName(const TariffRow& row) {
  // Only validFrom decides the name, so a row dated kSettingsTariffFrom is named as the settings'
  // tariff.
  return row.validFrom == kSettingsTariffFrom ? std::string("Der eingestellte Tarif")
                                              : "Der Tarif ab " + GermanDate(row.validFrom);
}

std::string NoPriceNtMessage(const TariffRow& row) {
  return TariffName(row) +
         " hat keinen Arbeitspreis NT, es gibt aber Zählerstände des Niedertarifs (NT): bitte "
         "ergänzen Sie ihn unter \xE2\x80\x9ETarife...\xE2\x80\x9C.";
}

// A linear search that returns the first row of that date; with one row a date that row is the
// only match.
int FindTariffFrom(const std::vector<TariffRow>& rows, DayNumber day) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].validFrom == day) return static_cast<int>(i);
  }
  return -1;
}

std::string ReplaceTariffQuestion(DayNumber day) {
  return "Für den " + GermanDate(day) +
         " gibt es schon einen Tarif. Möchten Sie ihn durch den neuen ersetzen?";
}

// lower_bound finds the first row not earlier than the new date. A row of the same date is
// overwritten in place, otherwise the new row is inserted before that one, which keeps the rows
// sorted with one row a date.
void StoreTariffRow(std::vector<TariffRow>& rows, const TariffRow& row) {
  const auto at = std::lower_bound(rows.begin(), rows.end(), row.validFrom,
                                   [](const TariffRow& r, DayNumber d) { return r.validFrom < d; });
  if (at != rows.end() && at->validFrom == row.validFrom) {
    *at = row;
  } else {
    rows.insert(at, row);
  }
}

std::vector<TariffRow> TariffsOrSettings(const std::vector<TariffRow>& rows, double price,
                                         double baseFeePerMonth) {
  if (!rows.empty()) return rows;
  TariffRow settings;
  settings.validFrom = kSettingsTariffFrom;
  settings.price = price;
  // The settings row has no NT price, feed-in or credit, so PricesNt is false for it.
  settings.baseFeeMonth = baseFeePerMonth;
  return {settings};
}
