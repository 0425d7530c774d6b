#pragma once

// What the year's kWh cost at the current price and at another provider's,
// and which of the two is cheaper. Only the energy counts, no base fee.

#include <optional>
#include <string>
#include <string_view>

struct ComparisonTexts {
  std::string cost;       // "Gesamt: %.2f €" at the current price
  std::string otherCost;  // "Gesamt: %.2f €" at the other price
  // The sentence on the difference; none when the two costs cannot be
  // compared (a price or kWh text that reads as "nan").
  std::optional<std::string> difference;
};

// Prices and kWh as typed, ',' or '.' as decimal separator; a text that does
// not begin with a number counts as 0.
ComparisonTexts CompareProviders(std::string_view price, std::string_view otherPrice,
                                 std::string_view kwh);

// The chart's total kWh line without its words: "Gesamt: 1234.56 kWh" gives
// " 1234.56 kWh". Every 'G', 'e', 's', 'a', 'm', 't' and ':' goes.
std::string ComparisonKwhText(std::string_view totalKwh);
