#pragma once

// A tariff on a date, as a supplier's price sheet gives it: from its
// "Gültig ab" on it holds until the next row's date. Prices are gross, as
// suppliers quote them to households.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readings/calendar.h"

struct TariffRow {
  DayNumber validFrom = 0;
  double price = 0;                    // Arbeitspreis in €/kWh (the HT price on two tariffs)
  std::optional<double> priceNt;       // Arbeitspreis NT in €/kWh
  std::optional<double> baseFeeMonth;  // Grundpreis in € per month ...
  std::optional<double> baseFeeYear;   // ... or per year, never both
  std::optional<double> feedIn;        // Einspeisevergütung in €/kWh; none when empty or 0
  std::optional<double> credit;        // "§14a Modul 1", € per year, subtracted
  bool operator==(const TariffRow&) const = default;
};

// The Grundpreis and the credit of a year in cents: per month × 12, or per
// year; 0 when none is given.
long long YearlyBaseFeeCents(const TariffRow& row);
long long YearlyCreditCents(const TariffRow& row);

// The fields of a row as the household types them.
struct TariffTexts {
  std::string validFrom;  // "TT.MM.JJJJ"
  std::string price;
  std::string priceNt;
  std::string baseFeeMonth;
  std::string baseFeeYear;
  std::string feedIn;
  std::string credit;
};

// The labels of the fields, as the file's header and the dialog name them.
inline constexpr std::string_view kValidFromLabel = "Gültig ab";
inline constexpr std::string_view kPriceLabel = "Arbeitspreis";
inline constexpr std::string_view kPriceNtLabel = "Arbeitspreis NT";
inline constexpr std::string_view kBaseFeeMonthLabel = "Grundpreis pro Monat";
inline constexpr std::string_view kBaseFeeYearLabel = "Grundpreis pro Jahr";
inline constexpr std::string_view kFeedInLabel = "Einspeisevergütung";
inline constexpr std::string_view kCreditLabel = "Gutschrift pro Jahr";

// The row when every field is acceptable, else the German message for the
// first that is not: a date that does not exist, a row without an
// Arbeitspreis, a text that is no number, a negative figure, a Grundpreis
// both per month and per year.
struct TariffCheck {
  std::optional<TariffRow> row;
  std::string message;
};
TariffCheck CheckTariffTexts(const TariffTexts& texts);

// The fields of a row as the program writes them back ("0.3187", "11.00";
// empty where the row holds nothing), with a decimal point.
TariffTexts TextsOf(const TariffRow& row);

// The rows sorted by date, at most one a date. The tariff in force on a day
// is the last row from on or before it; none before the first row.
const TariffRow* TariffOn(const std::vector<TariffRow>& rows, DayNumber day);

// A row prices NT kWh only with an Arbeitspreis NT above 0: its HT price
// is not the household's NT price, so NT kWh under a row without one are
// refused (NoPriceNtMessage) rather than priced at a guess.
bool PricesNt(const TariffRow& row);
std::string NoPriceNtMessage(const TariffRow& row);
// "Der Tarif ab TT.MM.JJJJ", or "Der eingestellte Tarif" for the settings'.
std::string TariffName(const TariffRow& row);

// The index of the row valid from this day, or -1: a new row of that date
// replaces it, after the household was asked ReplaceTariffQuestion.
int FindTariffFrom(const std::vector<TariffRow>& rows, DayNumber day);
std::string ReplaceTariffQuestion(DayNumber day);
// Puts the row in its place by date, replacing a row of the same date.
void StoreTariffRow(std::vector<TariffRow>& rows, const TariffRow& row);

// Without a single tariff row, the price per kWh and the monthly base fee of
// the settings files hold for every day: one row valid from the first day
// the calendar knows. With rows, the rows alone.
inline constexpr DayNumber kSettingsTariffFrom = -719162;  // 01.01.0001
std::vector<TariffRow> TariffsOrSettings(const std::vector<TariffRow>& rows, double price,
                                         double baseFeePerMonth);
