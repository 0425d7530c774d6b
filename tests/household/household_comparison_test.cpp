// The household comparison as worked cases: the Stromspiegel's class bounds,
// the way to the next class and to A in kWh and euro, the deduction, the
// persons' row, a replaced table, the CO2 of a year and the lines the
// command line prints. Each expectation is computed by hand beside it.
#include "household/household_comparison.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ComparisonRequest Request(long long kwh, int persons, Dwelling dwelling, HotWater water,
                          int year = 2024, std::optional<double> price = std::nullopt) {
  ComparisonRequest request;
  request.answers.persons = persons;
  request.answers.dwelling = dwelling;
  request.answers.water = water;
  request.answers.year = year;
  request.consumptionKwh = kwh;
  request.gridKwh = kwh;
  request.price = price;
  request.table = BuiltInStromspiegel();
  return request;
}

ComparisonResult Compare(const ComparisonRequest& request) {
  const ComparisonOutcome outcome = CompareHousehold(request);
  EXPECT_TRUE(outcome.result) << outcome.message;
  return outcome.result.value_or(ComparisonResult{});
}

TEST(HouseholdClass, EveryBoundOfOneRowIsInclusive) {
  // Wohnung, 2 persons, without electric hot water: A 1200, B 1500, C 1700,
  // D 2000, E 2400, F 3000; a bound belongs to its class, one kWh more to
  // the next.
  const struct {
    long long kwh;
    char letter;
    const char* word;
  } cases[] = {
      {0, 'A', "gering"},       {1200, 'A', "gering"},     {1201, 'B', "niedrig"},
      {1500, 'B', "niedrig"},   {1501, 'C', "mittel"},     {1700, 'C', "mittel"},
      {1900, 'D', "mittel"},    {2000, 'D', "mittel"},     {2001, 'E', "hoch"},
      {2400, 'E', "hoch"},      {2401, 'F', "hoch"},       {3000, 'F', "hoch"},
      {3001, 'G', "sehr hoch"}, {99999, 'G', "sehr hoch"},
  };
  for (const auto& c : cases) {
    const ComparisonResult r = Compare(Request(c.kwh, 2, Dwelling::Wohnung, HotWater::Ohne));
    EXPECT_EQ(ClassLetter(r.classIndex), c.letter) << c.kwh;
    EXPECT_EQ(ClassText(r), std::string("Klasse ") + c.letter + ": " + c.word) << c.kwh;
  }
}

TEST(HouseholdClass, TheRowOfBuildingHotWaterAndPersons) {
  const struct {
    int persons;
    Dwelling dwelling;
    HotWater water;
    long long kwh;
    char letter;
  } cases[] = {
      // Six persons take the row for five: Haus, ohne Strom, 5: A 3000 … F 7000;
      // 4800 is D's bound.
      {6, Dwelling::Haus, HotWater::Ohne, 4800, 'D'},
      {99, Dwelling::Haus, HotWater::Ohne, 4801, 'E'},
      // The same 4800 kWh for 4 persons (D 4000, E 4500, F 5600) is F.
      {4, Dwelling::Haus, HotWater::Ohne, 4800, 'F'},
      // Hot water by electricity raises the bounds: Haus, mit Strom, 4: D 5000.
      {4, Dwelling::Haus, HotWater::MitStrom, 4800, 'D'},
      // One person in a flat, mit Strom: A 900, B 1200.
      {1, Dwelling::Wohnung, HotWater::MitStrom, 901, 'B'},
      // Wohnung, mit Strom, 5: F 8000.
      {5, Dwelling::Wohnung, HotWater::MitStrom, 8001, 'G'},
  };
  for (const auto& c : cases) {
    const ComparisonResult r = Compare(Request(c.kwh, c.persons, c.dwelling, c.water));
    EXPECT_EQ(ClassLetter(r.classIndex), c.letter) << c.persons << " " << c.kwh;
  }
}

TEST(HouseholdClass, TheWayToTheNextClassAndToA) {
  // Haus, 3 persons, ohne: A 2400, C 3200, D 3600. 3500 kWh are D:
  // to C 3500 − 3200 = 300 kWh × 0.35 € = 105.00 €,
  // to A 3500 − 2400 = 1100 kWh × 0.35 € = 385.00 €.
  const ComparisonResult r = Compare(Request(3500, 3, Dwelling::Haus, HotWater::Ohne, 2024, 0.35));
  EXPECT_EQ(StepTexts(r),
            (std::vector<std::string>{"Bis Klasse C: 300 kWh weniger, 105.00 € im Jahr",
                                      "Bis Klasse A: 1100 kWh weniger, 385.00 € im Jahr"}));
  // A price of four decimals: 300 kWh × 0.3187 € = 95.61 €; 1100 × 0.3187 = 350.57 €.
  const ComparisonResult quoted =
      Compare(Request(3500, 3, Dwelling::Haus, HotWater::Ohne, 2024, 0.3187));
  EXPECT_EQ(StepTexts(quoted),
            (std::vector<std::string>{"Bis Klasse C: 300 kWh weniger, 95.61 € im Jahr",
                                      "Bis Klasse A: 1100 kWh weniger, 350.57 € im Jahr"}));
  // Class G: to F 5001 − 5000 = 1 kWh, 0.35 €; to A 2601 kWh, 910.35 €.
  const ComparisonResult g = Compare(Request(5001, 3, Dwelling::Haus, HotWater::Ohne, 2024, 0.35));
  EXPECT_EQ(StepTexts(g),
            (std::vector<std::string>{"Bis Klasse F: 1 kWh weniger, 0.35 € im Jahr",
                                      "Bis Klasse A: 2601 kWh weniger, 910.35 € im Jahr"}));
  // Class B has only the way to A: 2700 − 2400 = 300 kWh; without a price no euro.
  const ComparisonResult b = Compare(Request(2700, 3, Dwelling::Haus, HotWater::Ohne));
  EXPECT_EQ(StepTexts(b), std::vector<std::string>{"Bis Klasse A: 300 kWh weniger"});
  // Class A has reached it.
  const ComparisonResult a = Compare(Request(2400, 3, Dwelling::Haus, HotWater::Ohne));
  EXPECT_EQ(StepTexts(a), std::vector<std::string>{"Klasse A erreicht"});
}

TEST(HouseholdClass, ADeductionMovesTheClass) {
  // Haus, 3 persons, ohne: 5200 kWh are G (F 5000); less a heat pump's 2400
  // kWh, 2800 are compared: B (A 2400, B 2800), 400 kWh to A.
  ComparisonRequest request = Request(5200, 3, Dwelling::Haus, HotWater::Ohne);
  EXPECT_EQ(ClassLetter(Compare(request).classIndex), 'G');
  request.answers.deductionKwh = 2400;
  const ComparisonResult r = Compare(request);
  EXPECT_EQ(DeductionText(r), "Abzug: 2400 kWh, verglichen: 2800 kWh");
  EXPECT_EQ(ClassText(r), "Klasse B: niedrig");
  EXPECT_EQ(StepTexts(r), std::vector<std::string>{"Bis Klasse A: 400 kWh weniger"});
  // The heat pump's kWh are bought from the grid too: 5200 × 363 g = 1887.6 kg.
  EXPECT_EQ(r.grams, 1887600);
  // All of the consumption deducted leaves 0 kWh: A. One kWh more is refused.
  request.answers.deductionKwh = 5200;
  EXPECT_EQ(ClassLetter(Compare(request).classIndex), 'A');
  request.answers.deductionKwh = 5201;
  const ComparisonOutcome refused = CompareHousehold(request);
  EXPECT_FALSE(refused.result);
  EXPECT_EQ(refused.message, "Der Abzug (5201 kWh) ist größer als der Verbrauch (5200 kWh).");
}

TEST(HouseholdCo2, TheYearsFigureInWholeGramsAndKg) {
  const struct {
    long long kwh;
    int persons;
    int year;
    std::optional<long long> supplierTenths;
    long long grams;
    const char* text;
  } cases[] = {
      // 3500 × 363 = 1 270 500 g = 1270.5 kg; ÷ 3 = 423 500 g = 423.5 kg.
      {3500, 3, 2024, std::nullopt, 1270500,
       "CO2: 1270.5 kg im Jahr, 423.5 kg je Person (363 g/kWh, Umweltbundesamt 2024)"},
      // 2500 × 363 = 907 500 g = 907.5 kg; ÷ 2 = 453 750 g = 453.75 kg → 453.8 (half up).
      {2500, 2, 2024, std::nullopt, 907500,
       "CO2: 907.5 kg im Jahr, 453.8 kg je Person (363 g/kWh, Umweltbundesamt 2024)"},
      // 2023: 2500 × 386 = 965 000 g = 965.0 kg; ÷ 2 = 482.5 kg.
      {2500, 2, 2023, std::nullopt, 965000,
       "CO2: 965.0 kg im Jahr, 482.5 kg je Person (386 g/kWh, Umweltbundesamt 2023)"},
      // 2026 takes the latest known, 2024's 363: 1000 × 363 = 363.0 kg; ÷ 3 = 121.0 kg.
      {1000, 3, 2026, std::nullopt, 363000,
       "CO2: 363.0 kg im Jahr, 121.0 kg je Person (363 g/kWh, Umweltbundesamt 2024)"},
      // 2022: 1 × 433 = 433 g = 0.433 kg → 0.4 kg.
      {1, 1, 2022, std::nullopt, 433,
       "CO2: 0.4 kg im Jahr, 0.4 kg je Person (433 g/kWh, Umweltbundesamt 2022)"},
      // A green tariff's 0 g/kWh replaces the national figure.
      {3500, 3, 2024, 0, 0,
       "CO2: 0.0 kg im Jahr, 0.0 kg je Person (0 g/kWh, laut Stromkennzeichnung Ihres "
       "Lieferanten)"},
      // A supplier's 123.5 g/kWh: 1001 × 123.5 = 123 623.5 g → 123 624 g = 123.6 kg;
      // ÷ 7 = 17 660.57 g → 17.7 kg.
      {1001, 7, 2024, 1235, 123624,
       "CO2: 123.6 kg im Jahr, 17.7 kg je Person (123.5 g/kWh, laut Stromkennzeichnung Ihres "
       "Lieferanten)"},
  };
  for (const auto& c : cases) {
    ComparisonRequest request =
        Request(c.kwh, c.persons, Dwelling::Wohnung, HotWater::Ohne, c.year);
    if (c.supplierTenths) request.answers.supplierCo2[c.year] = *c.supplierTenths;
    // Another year's figure does not count for this one.
    request.answers.supplierCo2[c.year - 1] = 1;
    const ComparisonResult r = Compare(request);
    EXPECT_EQ(r.grams, c.grams) << c.year;
    EXPECT_EQ(Co2Text(r), c.text) << c.year;
  }
}

TEST(HouseholdCo2, BeforeTheFirstKnownYearOnlyTheSuppliersFigure) {
  ComparisonRequest request = Request(2000, 2, Dwelling::Wohnung, HotWater::Ohne, 2021);
  const ComparisonResult unknown = Compare(request);
  EXPECT_FALSE(unknown.factor);
  EXPECT_EQ(Co2Text(unknown),
            "CO2: Für 2021 ist kein Wert je kWh bekannt; bitte den Wert Ihres Lieferanten "
            "angeben.");
  request.answers.supplierCo2[2021] = 4000;  // 400 g: 2000 × 400 = 800.0 kg
  EXPECT_EQ(Compare(request).grams, 800000);
}

TEST(HouseholdCo2, AvoidedBySolarSelfConsumption) {
  // Hausverbrauch 3000 kWh of which 600 made and used at home: 2400 kWh bought,
  // 2400 × 363 = 871.2 kg; avoided 600 × 363 = 217 800 g = 217.8 kg.
  ComparisonRequest request = Request(3000, 2, Dwelling::Haus, HotWater::Ohne);
  request.gridKwh = 2400;
  request.selfUsedKwh = 600;
  const ComparisonResult r = Compare(request);
  EXPECT_EQ(r.grams, 871200);
  EXPECT_EQ(AvoidedText(r), "Durch Eigenverbrauch vermieden: 217.8 kg CO2 (600 kWh Solarstrom)");
}

TEST(HouseholdLines, TheCommandLinesWords) {
  const ComparisonResult r = Compare(Request(3500, 3, Dwelling::Haus, HotWater::Ohne, 2024, 0.35));
  EXPECT_EQ(ComparisonLines(r), (std::vector<std::string>{
                                    "Stromspiegel 2025: Haus, 3 Personen, Warmwasser ohne Strom",
                                    "Verbrauch: 3500 kWh",
                                    "Klasse D: mittel",
                                    "Bis Klasse C: 300 kWh, 105.00 €",
                                    "Bis Klasse A: 1100 kWh, 385.00 €",
                                    "CO2: 1270.5 kg, 423.5 kg je Person (363 g/kWh)",
                                }));
  // One person in class A with a supplier's 0 g/kWh, mit Strom, in a replaced table.
  ComparisonRequest request = Request(800, 1, Dwelling::Wohnung, HotWater::MitStrom, 2024, 0.35);
  request.answers.supplierCo2[2024] = 0;
  request.table.edition = "Stromspiegel (Stromspiegel.csv)";
  EXPECT_EQ(ComparisonLines(Compare(request)),
            (std::vector<std::string>{
                "Stromspiegel (Stromspiegel.csv): Wohnung, 1 Person, Warmwasser mit Strom",
                "Verbrauch: 800 kWh",
                "Klasse A: gering",
                "Klasse A erreicht",
                "CO2: 0.0 kg, 0.0 kg je Person (0 g/kWh, laut Stromkennzeichnung Ihres "
                "Lieferanten)",
            }));
}

TEST(HouseholdTexts, TheFieldsAsTyped) {
  HouseholdTexts texts{"3", "haus", true, "2400,4", "2024", "0"};
  const HouseholdCheck check = CheckHouseholdTexts(texts);
  ASSERT_TRUE(check.answers) << check.message;
  EXPECT_EQ(check.answers->persons, 3);
  EXPECT_EQ(check.answers->dwelling, Dwelling::Haus);
  EXPECT_EQ(check.answers->water, HotWater::MitStrom);
  EXPECT_EQ(check.answers->deductionKwh, 2400);  // 2400.4 kWh rounded once, to whole kWh
  EXPECT_EQ(check.answers->supplierCo2, (std::map<int, long long>{{2024, 0}}));
  EXPECT_EQ(TextsOf(*check.answers).co2, "0");

  const struct {
    HouseholdTexts texts;
    const char* message;
  } refused[] = {
      {{"0", "Haus", false, "", "2024", ""}, "Personen: „0“ ist keine ganze Zahl von 1 bis 99."},
      {{"drei", "Haus", false, "", "2024", ""},
       "Personen: „drei“ ist keine ganze Zahl von 1 bis 99."},
      {{"100", "Haus", false, "", "2024", ""},
       "Personen: „100“ ist keine ganze Zahl von 1 bis 99."},
      {{"2", "Villa", false, "", "2024", ""}, "Wohnform: „Villa“ ist weder Haus noch Wohnung."},
      {{"2", "Haus", false, "", "24", ""}, "Jahr: „24“ ist kein Jahr von 1900 bis 2199."},
  };
  for (const auto& c : refused) {
    const HouseholdCheck r = CheckHouseholdTexts(c.texts);
    EXPECT_FALSE(r.answers);
    EXPECT_EQ(r.message, c.message);
  }
  // A negative deduction or CO2 figure is refused with the amount's own words.
  EXPECT_FALSE(CheckHouseholdTexts({"2", "Haus", false, "-5", "2024", ""}).answers);
  const HouseholdCheck negativeCo2 = CheckHouseholdTexts({"2", "Haus", false, "", "2024", "-1"});
  EXPECT_FALSE(negativeCo2.answers);
  EXPECT_NE(negativeCo2.message.find("negativ"), std::string::npos) << negativeCo2.message;
}

}  // namespace
