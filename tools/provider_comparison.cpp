/*
 * Computes both energy costs from price and kWh texts, formats each as a euro total with two
 * decimals, and words the difference. It also strips the words from the chart's total kWh line so
 * the number can go into the kWh field.
 */
#include "tools/provider_comparison.h"

#include "record/number_text.h"

namespace {

std::string EuroTotal(double euro) {
  return "Gesamt: " + FormatFixed(euro, 2) + " €";
}

}  // namespace

ComparisonTexts CompareProviders(std::string_view price, std::string_view otherPrice,
                                 std::string_view kwh) {
  const double p = ParseNumber(CommaToPoint(price));
  const double q = ParseNumber(CommaToPoint(otherPrice));
  const double k = ParseNumber(CommaToPoint(kwh));
  const double cost = p * k;
  const double otherCost = k * q;

  ComparisonTexts texts{EuroTotal(cost), EuroTotal(otherCost), std::nullopt};
  // Example: price 0.30, other price 0.25, kWh 1000 give 300 and 250, which lands in the second
  // branch as "um 50.00 € billiger".
  if (otherCost > cost) {
    texts.difference =
        "Der andere Anbieter ist um " + FormatFixed(otherCost - cost, 2) + " € teurer";
  } else if (otherCost < cost) {
    texts.difference =
        "Der andere Anbieter ist um " + FormatFixed(cost - otherCost, 2) + " € billiger";
  } else if (otherCost == cost) {
    texts.difference = "Gleicher Preis";
  }
  return texts;
}

std::string ComparisonKwhText(std::string_view totalKwh) {
  constexpr std::string_view kWordCharacters = "Gesamt:";
  std::string text;
  for (const char c : totalKwh) {
    // Removes characters, not the word, so any of these letters elsewhere in the line goes as
    // well.
    if (kWordCharacters.find(c) == std::string_view::npos) text += c;
  }
  return text;
}
