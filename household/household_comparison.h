#pragma once

// Where a household stands among households like it: its class in the
// Stromspiegel, what it would take to reach the next better class and A, in
// kWh and in euro at its Arbeitspreis, and the CO2 of what it buys.
//
// Every kWh figure is whole: the Stromspiegel's bounds are whole kWh, and a
// figure rounded once where it comes in (half away from zero) makes the
// lines add up as shown (Verbrauch − Abzug = verglichen). Euro are
// kWh × the price in ten-thousandths, rounded once to the cent.
//
// The dialog and the command line both compute here and print the same
// words; the comparison refuses what the household cannot mean with one
// German message and computes nothing then.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "household/co2.h"
#include "household/stromspiegel.h"

inline constexpr int kLargestPersons = 99;

// What the household tells about itself, as kept in Haushalt.ini.
struct HouseholdAnswers {
  int persons = 1;
  Dwelling dwelling = Dwelling::Wohnung;
  HotWater water = HotWater::Ohne;
  long long deductionKwh = 0;  // heat pump, wallbox, electric heating
  int year = 0;
  // Tenths of g/kWh from the supplier's bill, by year.
  std::map<int, long long> supplierCo2;
  bool operator==(const HouseholdAnswers&) const = default;
};

// The fields as typed (the dialog's, or the command line's arguments).
struct HouseholdTexts {
  std::string persons;
  std::string dwelling;  // "Haus" or "Wohnung", either case
  bool hotWaterElectric = false;
  std::string deduction;  // empty: none
  std::string year;
  std::string co2;  // the year's g/kWh; empty: the built-in figure
};

struct HouseholdCheck {
  std::optional<HouseholdAnswers> answers;  // supplierCo2 holds only the year's figure
  std::string message;                      // German, for the first field that does not hold
};
HouseholdCheck CheckHouseholdTexts(const HouseholdTexts& texts);

// The fields as they open from kept answers: the year's supplier figure, if any.
HouseholdTexts TextsOf(const HouseholdAnswers& answers);

// A typed kWh figure (',' or '.'), rounded to whole kWh; the message when refused.
struct KwhCheck {
  std::optional<long long> kwh;
  std::string message;
};
KwhCheck CheckKwhText(const std::string& label, const std::string& text);

struct ComparisonRequest {
  HouseholdAnswers answers;
  long long consumptionKwh = 0;          // the year's, before the deduction
  long long gridKwh = 0;                 // bought from the grid, the deduction's kWh included
  std::optional<long long> selfUsedKwh;  // solar Eigenverbrauch, where known
  std::optional<double> price;           // Arbeitspreis in €/kWh
  StromspiegelTable table;
};

struct ClassStep {
  int classIndex = 0;              // the class to reach
  long long kwh = 0;               // kWh less in a year
  std::optional<long long> cents;  // at the price, when there is one
};

struct ComparisonResult {
  std::string edition;
  std::string source;  // who published the table
  HouseholdAnswers answers;
  ClassBounds bounds{};
  long long consumptionKwh = 0;
  long long comparedKwh = 0;
  int classIndex = 0;
  std::optional<ClassStep> toNext;  // from C on: the next better class
  std::optional<ClassStep> toA;     // from B on
  // CO2; no factor before the first year the Umweltbundesamt gives.
  std::optional<Co2Factor> factor;
  long long gridKwh = 0;
  long long grams = 0;
  std::optional<long long> avoidedGrams;  // by solar Eigenverbrauch
  std::optional<long long> selfUsedKwh;
};

struct ComparisonOutcome {
  std::optional<ComparisonResult> result;
  std::string message;
};

// Refused: persons outside 1 … 99, a negative figure, a deduction above the
// consumption.
ComparisonOutcome CompareHousehold(const ComparisonRequest& request);

// "Der Abzug (2400 kWh) ist größer als der Verbrauch (2000 kWh)."
std::string DeductionTooLargeMessage(long long deductionKwh, long long consumptionKwh);

// The lines of the command line, as the dialog's picture words them too:
//   Stromspiegel 2025: Haus, 3 Personen, Warmwasser ohne Strom
//   Verbrauch: 3500 kWh
//   [Abzug: 2400 kWh, verglichen: 2800 kWh]
//   Klasse D: mittel
//   Bis Klasse C: 300 kWh, 105.00 €
//   Bis Klasse A: 1100 kWh, 385.00 €
//   CO2: 1270.5 kg, 423.5 kg je Person (363 g/kWh)
std::vector<std::string> ComparisonLines(const ComparisonResult& result);

// The dialog's and the page's words.
std::string HeadingText(const ComparisonResult& result);    // the first line above
std::string DeductionText(const ComparisonResult& result);  // empty without a deduction
std::string ClassText(const ComparisonResult& result);      // "Klasse D: mittel"
// "Bis Klasse C: 300 kWh weniger, 105.00 € im Jahr"; "Klasse A erreicht".
std::vector<std::string> StepTexts(const ComparisonResult& result);
// "CO2: 1270.5 kg im Jahr, 423.5 kg je Person (363 g/kWh, Umweltbundesamt 2024)".
std::string Co2Text(const ComparisonResult& result);
// "Durch Eigenverbrauch vermieden: 108.9 kg CO2 (300 kWh)"; empty when unknown.
std::string AvoidedText(const ComparisonResult& result);
