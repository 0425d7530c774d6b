#pragma once

// What the forecast is computed from, checked: the billing settings as the
// user typed them, the year's figures, the stored tariff and the year files
// beside the open one. A text that no household could mean (empty, not a
// number, too many decimals, out of range) stops the forecast with a message
// before it counts.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "billing/forecast/year_forecast.h"
#include "record/amount_text.h"

class CPelmo1Doc;

// The word for "no price change" in the month choice and the settings file.
inline constexpr char kNoPriceChange[] = "keine";

// How each amount of the settings is read when typed.
inline constexpr AmountRule kAdvanceRule{2, true, false, kHouseholdLimit, false};
inline constexpr AmountRule kNewPriceRule{4, true, false, 100.0, false};
inline constexpr AmountRule kNewBaseFeeRule{2, true, false, kHouseholdLimit, true};

// Above these a household has typed cents: asked once before it counts.
inline constexpr double kPlausiblePrice = 2.0;      // € per kWh
inline constexpr double kPlausibleBaseFee = 100.0;  // € per month

// The billing settings as the household keeps them.
struct BillingSettings {
  std::string advance;        // monthly advance, as typed
  int advanceCount = 12;      // 11 or 12
  int firstMonth = 0;         // calendar index of the billing year's first month
  int priceChangeMonth = -1;  // calendar index, -1: none
  std::string newPrice;       // per kWh from the change on, as typed
  std::string newBaseFee;     // per month from the change on, as typed
  bool operator==(const BillingSettings&) const = default;
};

// The same as the dialog's fields show them.
struct BillingTexts {
  std::string advance;
  std::string advanceCount;
  std::string firstMonth;
  std::string priceChangeMonth;
  std::string newPrice;
  std::string newBaseFee;
};

// The amount a text begins with, as the settings file has always read it
// ("85,50 €" counts as 85.5); nullopt for a text that does not begin with a
// digit, which keeps "nan" and "inf" out. Typed amounts are read strictly
// (ReadAmount) before they count.
std::optional<double> AmountOf(std::string_view text);
bool InHouseholdRange(double value);  // finite, 0 to kHouseholdLimit

BillingTexts TextsOf(const BillingSettings& settings);

// settings when every text is acceptable, else the message for the first one
// that is not.
struct SettingsCheck {
  std::optional<BillingSettings> settings;
  std::string message;
};
SettingsCheck CheckBillingTexts(const BillingTexts& texts);

// A price or base fee of settings that passed the check and that no
// household pays: a figure typed in cents. The question names the figure
// meant ("Meinten Sie 0.40 €/kWh?") and the text that replaces the typed one.
struct CentsQuestion {
  std::string question;
  std::string corrected;
};
std::optional<CentsQuestion> NewPriceInCents(const BillingSettings& settings);
std::optional<CentsQuestion> NewBaseFeeInCents(const BillingSettings& settings);

// A year as the chart and the document hold it; a month counts as entered
// when its kWh text is not empty.
struct YearFigures {
  std::array<double, 12> kwh{};
  std::array<std::string, 12> kwhText;
  std::array<std::string, 12> euroText;
};
YearFigures YearOf(const CPelmo1Doc& doc);

// Another year's .kwh file, read.
struct YearFile {
  // Its entered months within a household's range; a month whose figures no
  // household has counts as not entered.
  std::optional<YearMonths> months;
  std::string message;  // non-empty: the file is missing or damaged, named
};
YearFile LoadYearFile(const std::filesystem::path& path);

// The year a file stands for: the last group of exactly four digits in its
// name ("Haushalt 2026.kwh"); 0 when there is none.
int YearOfFileName(const std::filesystem::path& file);

// A .kwh file beside the open one whose name holds the open file's year
// number plus offset ("Haushalt 2025.kwh" beside "Haushalt 2026.kwh" for
// -1); the first by name when there are several.
std::optional<std::filesystem::path> ProposeYearFile(const std::filesystem::path& openFile,
                                                     int offset);
inline std::optional<std::filesystem::path> ProposePreviousYear(
    const std::filesystem::path& openFile) {
  return ProposeYearFile(openFile, -1);
}
inline std::optional<std::filesystem::path> ProposeNextYear(const std::filesystem::path& openFile) {
  return ProposeYearFile(openFile, +1);
}

// What the forecast takes besides the year and the settings.
struct ForecastSources {
  std::optional<YearMonths> previousYear;
  std::optional<YearMonths> nextYear;
  int year = 2025;  // the open year's number
};

// The forecast's input when year, tariff and settings allow one, else the
// message that says why not.
struct InputCheck {
  std::optional<ForecastInput> input;
  std::string message;
};
InputCheck PrepareForecast(const YearFigures& year, const Tariff& current,
                           const BillingSettings& settings, const ForecastSources& sources);
