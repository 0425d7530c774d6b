#pragma once

// What the forecast is computed from, checked: the billing settings as the
// user typed them, the year's figures, the stored tariff and the previous
// year's file. A text that no household could mean (empty, not a number,
// out of range, NaN) stops the forecast with a message before it counts.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "billing/bill_forecast.h"

class CPelmo1Doc;

// Beyond this no household's kWh or euro figure goes.
inline constexpr double kHouseholdLimit = 1e6;

// The word for "no price change" in the month choice and the settings file.
inline constexpr char kNoPriceChange[] = "keine";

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

// The amount a text begins with, as everywhere in the program ("85,50 €"
// counts as 85.5); nullopt for a text that does not begin with a digit,
// which keeps "nan" and "inf" out.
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

// A year as the chart and the document hold it; a month counts as entered
// when its kWh text is not empty.
struct YearFigures {
  std::array<double, 12> kwh{};
  std::array<std::string, 12> kwhText;
  std::array<std::string, 12> euroText;
};
YearFigures YearOf(const CPelmo1Doc& doc);

// The previous year's file, read.
struct PreviousYear {
  // The monthly kWh when all twelve months are entered and within a
  // household's range; otherwise the file gives no shape.
  std::optional<std::array<double, 12>> kwh;
  std::string message;  // non-empty: the file is missing or damaged
};
PreviousYear LoadPreviousYear(const std::filesystem::path& path);

// A .kwh file beside the open one whose name holds the open file's year
// number minus one ("Haushalt 2025.kwh" beside "Haushalt 2026.kwh").
std::optional<std::filesystem::path> ProposePreviousYear(const std::filesystem::path& openFile);

// The forecast's input when year, tariff and settings allow one, else the
// message that says why not.
struct InputCheck {
  std::optional<ForecastInput> input;
  std::string message;
};
InputCheck PrepareForecast(const YearFigures& year, const Tariff& current,
                           const BillingSettings& settings,
                           const std::optional<std::array<double, 12>>& previousYearKwh);
