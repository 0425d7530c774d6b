#pragma once

// The terms of a dynamic tariff on a date, as "DynamischerTarif.csv" keeps
// them: from its "Gültig ab" on a row holds until the next row's date. The
// price of an interval with exchange price s (€/MWh) is
//
//   p = clamp(((s / 10) · (1 + m) + A) · (1 + USt / 100), Untergrenze, Obergrenze)
//
// in ct/kWh gross, never rounded: A the net adders in ct/kWh (supplier's
// markup, grid fee, levies and taxes), m the factor on the exchange price.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "market/exchange_price.h"
#include "readings/calendar.h"

struct DynamicTariffRow {
  DayNumber validFrom = 0;
  PriceRegion region = PriceRegion::DeLu;
  double adders = 0;                   // A, ct/kWh net
  double factor = 0;                   // m, a fraction: 0.03 = 3 %
  double vatPercent = 19;              // USt in %
  std::optional<double> baseFeeMonth;  // € gross per month
  std::optional<double> cap;           // ct/kWh gross
  std::optional<double> floor;         // ct/kWh gross
  bool operator==(const DynamicTariffRow&) const = default;
};

// The price of an interval in ct/kWh gross.
double DynamicPrice(const DynamicTariffRow& row, double euroPerMwh);

// The fields as the household types them.
struct DynamicTariffTexts {
  std::string validFrom;  // "TT.MM.JJJJ"
  std::string region;     // "DE-LU", "AT"; empty: DE-LU
  std::string adders;
  std::string factor;  // empty: 0
  std::string vat;     // empty: 19, in Austria 20
  std::string baseFeeMonth;
  std::string cap;
  std::string floor;
};

inline constexpr std::string_view kRegionLabel = "Gebiet";
inline constexpr std::string_view kAddersLabel = "Aufschlag netto";
inline constexpr std::string_view kFactorLabel = "Faktor";
inline constexpr std::string_view kVatLabel = "Mehrwertsteuer";
inline constexpr std::string_view kCapLabel = "Obergrenze";
inline constexpr std::string_view kFloorLabel = "Untergrenze";

// The row when every field holds, else the German message for the first
// that does not: a date that does not exist, an unknown region, a row
// without adders, a text that is no number, a factor of -1 or less, VAT
// outside 0–100 %, a negative base fee, a cap below the floor.
struct DynamicTariffCheck {
  std::optional<DynamicTariffRow> row;
  std::string message;
};
DynamicTariffCheck CheckDynamicTariffTexts(const DynamicTariffTexts& texts);

// The fields as the program writes them back, with a decimal point.
DynamicTariffTexts DynamicTariffTextsOf(const DynamicTariffRow& row);

// The row in force on a day (rows sorted by date), or none before the first.
const DynamicTariffRow* DynamicTariffOn(const std::vector<DynamicTariffRow>& rows, DayNumber day);
