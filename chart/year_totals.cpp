#include "chart/year_totals.h"

#include <string>

#include "record/number_text.h"

namespace {

// The number behind "Gesamt: " in a total text.
double TotalValue(std::string text) {
  const std::string word = "Gesamt: ";
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word))
    text.erase(at, word.size());
  return ParseNumber(text);
}

// A total that a subtraction brought to a tiny negative remainder shows 0.00,
// not -0.00.
double WithoutNegativeZero(double total) {
  return FormatFixed(total, 2) == "-0.00" ? 0.0 : total;
}

}  // namespace

YearTotals TotalsOfMonthTexts(const ChartLabels& labels) {
  YearTotals totals;
  for (std::size_t i = 0; i < 12; ++i) {
    totals.kwh += ParseNumber(labels.kwh[i]);
    totals.euro += ParseNumber(labels.euro[i]);
  }
  return totals;
}

YearTotals TotalsWithoutMonth(const ChartLabels& labels, int m) {
  YearTotals totals;
  const auto month = static_cast<std::size_t>(m);
  totals.euro = WithoutNegativeZero(TotalValue(labels.totalEuro) - ParseNumber(labels.euro[month]));
  totals.kwh = WithoutNegativeZero(TotalValue(labels.totalKwh) - ParseNumber(labels.kwh[month]));
  return totals;
}
