#include "chart/year_totals.h"

#include <gtest/gtest.h>

#include "chart/label_texts.h"

namespace {

TEST(YearTotals, SumsOfTheMonthTextsAsShown) {
  ChartLabels labels;
  labels.kwh[0] = "100.25 kWh";
  labels.kwh[5] = "200.50 kWh";
  labels.euro[0] = "30.07 €";
  labels.euro[5] = "60.13 €";
  labels.euro[7] = "8 €";  // a demo text counts with its leading number
  const YearTotals totals = TotalsOfMonthTexts(labels);
  EXPECT_EQ(TotalKwhText(totals.kwh), "Gesamt: 300.75 kWh");
  EXPECT_EQ(TotalEuroText(totals.euro), "Gesamt: 98.20 €");
}

TEST(YearTotals, ADeletionSubtractsFromTheTotalsAsDisplayed) {
  struct Case {
    const char* totalKwh;
    const char* totalEuro;
    const char* monthKwh;
    const char* monthEuro;
    const char* newKwh;
    const char* newEuro;
  };
  const Case cases[] = {
      {"Gesamt: 300.75 kWh", "Gesamt: 90.20 €", "100.25 kWh", "30.07 €", "Gesamt: 200.50 kWh",
       "Gesamt: 60.13 €"},
      // An empty month keeps the totals, now in the "%.2f" form.
      {"", "", "", "", "Gesamt: 0.00 kWh", "Gesamt: 0.00 €"},
      // Not the sum of the months: the displayed total is what is reduced.
      {"Gesamt: 4400 kWh", "Gesamt: 704 €", "50 kWh", "8 €", "Gesamt: 4350.00 kWh",
       "Gesamt: 696.00 €"},
      // A remainder of -0.001 shows 0.00, not -0.00.
      {"Gesamt: 0.1 kWh", "Gesamt: 0.3 €", "0.101 kWh", "0.301 €", "Gesamt: 0.00 kWh",
       "Gesamt: 0.00 €"},
  };
  for (const Case& c : cases) {
    ChartLabels labels;
    labels.totalKwh = c.totalKwh;
    labels.totalEuro = c.totalEuro;
    labels.kwh[3] = c.monthKwh;
    labels.euro[3] = c.monthEuro;
    const YearTotals totals = TotalsWithoutMonth(labels, 3);
    EXPECT_EQ(TotalKwhText(totals.kwh), c.newKwh) << c.totalKwh;
    EXPECT_EQ(TotalEuroText(totals.euro), c.newEuro) << c.totalEuro;
  }
}

}  // namespace
