// The calculators' arithmetic without a window: the texts that the appliance
// calculator and the provider comparison show for typed inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "tools/appliance_calculation.h"
#include "tools/provider_comparison.h"

namespace {

TEST(ApplianceCalculationTest, KwhAndCostFromTypedWattAndHours) {
  const struct {
    const char* watt;
    const char* hours;
    double price;
    ApplianceFigures shown;
  } cases[] = {
      {"2000", "1,5", 0.28, {"2000", "1,5", "3.0000", "0.8400"}},
      {"60", "2,5", 0.3, {"60", "2,5", "0.1500", "0.0450"}},
      {"1.5", "1000", 1, {"1,5", "1000", "1.5000", "1.5000"}},
      // Several separators: read up to the second one, shown with commas.
      {"1.000,5", "1000", 1, {"1,000,5", "1000", "1.0000", "1.0000"}},
      {"", "", 0.28, {"", "", "0.0000", "0.0000"}},
      {"abc", "3", 0.28, {"abc", "3", "0.0000", "0.0000"}},
      {"100 W", "24 h", 0.25, {"100 W", "24 h", "2.4000", "0.6000"}},
      {"-100", "2", 0.3, {"-100", "2", "-0.2000", "-0.0600"}},
      {"0.00004", "1", 1, {"0,00004", "1", "0.0000", "0.0000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.watt) + " W, " + c.hours + " h");
    const ApplianceFigures figures = CalculateAppliance(c.watt, c.hours, c.price);
    EXPECT_EQ(figures.watt, c.shown.watt);
    EXPECT_EQ(figures.hours, c.shown.hours);
    EXPECT_EQ(figures.kwh, c.shown.kwh);
    EXPECT_EQ(figures.cost, c.shown.cost);
  }
}

TEST(ProviderComparisonTest, CostsAndTheSentenceOnTheDifference) {
  const struct {
    const char* price;
    const char* otherPrice;
    const char* kwh;
    ComparisonTexts shown;
  } cases[] = {
      {"0.28",
       "0.25",
       " 7500.00 kWh",
       {"Gesamt: 2100.00 €", "Gesamt: 1875.00 €", "Der andere Anbieter ist um 225.00 € billiger"}},
      {"0,28",
       "0,31",
       "1000",
       {"Gesamt: 280.00 €", "Gesamt: 310.00 €", "Der andere Anbieter ist um 30.00 € teurer"}},
      {"0,3", "0.3", "1234", {"Gesamt: 370.20 €", "Gesamt: 370.20 €", "Gleicher Preis"}},
      // ',' in the kWh text is a decimal separator like everywhere else.
      {"1",
       "2",
       "1234,5",
       {"Gesamt: 1234.50 €", "Gesamt: 2469.00 €", "Der andere Anbieter ist um 1234.50 € teurer"}},
      // A current price that is no number counts as 0: the other is dearer.
      {"",
       "0.25",
       "100",
       {"Gesamt: 0.00 €", "Gesamt: 25.00 €", "Der andere Anbieter ist um 25.00 € teurer"}},
      {"0.28", "0.25", "", {"Gesamt: 0.00 €", "Gesamt: 0.00 €", "Gleicher Preis"}},
      {"0.28", "0.25", "viel", {"Gesamt: 0.00 €", "Gesamt: 0.00 €", "Gleicher Preis"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.price) + " / " + c.otherPrice + " / " + c.kwh);
    const ComparisonTexts texts = CompareProviders(c.price, c.otherPrice, c.kwh);
    EXPECT_EQ(texts.cost, c.shown.cost);
    EXPECT_EQ(texts.otherCost, c.shown.otherCost);
    EXPECT_EQ(texts.difference, c.shown.difference);
  }
}

TEST(ProviderComparisonTest, CostsThatCannotBeComparedGiveNoSentence) {
  const ComparisonTexts texts = CompareProviders("nan", "0.25", "100");
  EXPECT_EQ(texts.otherCost, "Gesamt: 25.00 €");
  EXPECT_EQ(texts.difference, std::nullopt);
}

TEST(ProviderComparisonTest, TheTotalLineLosesItsWords) {
  const struct {
    const char* total;
    const char* kwh;
  } cases[] = {
      {"Gesamt: 7500.00 kWh", " 7500.00 kWh"},
      {"Gesamt: 4400 kWh", " 4400 kWh"},
      {"", ""},
      // Every one of the characters goes, wherever it stands; case counts.
      {"GESAMT: 12 kWh", "ESAMT 12 kWh"},
      {"Summe: 3 kWh", "Su 3 kWh"},
  };
  for (const auto& c : cases) EXPECT_EQ(ComparisonKwhText(c.total), c.kwh) << c.total;
}

}  // namespace
