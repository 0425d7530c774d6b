/*
 * Turns typed household fields into checked answers, compares a year's consumption with the
 * Stromspiegel row for those answers, and words the result. CheckHouseholdTexts and TextsOf
 * convert between the typed fields and HouseholdAnswers. CompareHousehold refuses a bad request
 * with one message; otherwise it fills a ComparisonResult with the class, the steps to better
 * classes and the CO2. The text functions only read that result: ComparisonLines builds the
 * command line's lines, and HeadingText, ClassText, StepTexts, Co2Text and AvoidedText give the
 * dialog's and the page's words from the same pieces.
 */
#include "household/household_comparison.h"

#include <cmath>

#include "billing/cents.h"
#include "readings/reading.h"
#include "record/amount_text.h"

namespace {

// More than any household, heat pump and wallbox included, uses in a year.
constexpr AmountRule kKwhRule{3, false, false, 1e7, true};

// Strips only spaces and tabs at both ends; a text of nothing but blanks gives an empty string.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Accepts one to four decimal digits after trimming, so the value stays at most 9999 and cannot
// overflow. Signs, separators, inner blanks and a value outside first … last are refused. Leading
// zeros pass: "007" gives 7.
std::optional<int> WholeNumberIn(const std::string& text, int first, int last) {
  const std::string digits = Trimmed(text);
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < first || value > last) return std::nullopt;
  return value;
}

std::string PersonsText(int persons) {
  return std::to_string(persons) + (persons == 1 ? " Person" : " Personen");
}

std::string Letter(int index) {
  return std::string(1, ClassLetter(index));
}

// The step's kWh is the compared figure minus the target class's upper bound, e.g. 3500 − 3200 =
// 300. With a price, the cents are those kWh times the price in ten-thousandths, divided by 100:
// 300 kWh at 0.35 €/kWh give 300 × 3500 / 100 = 10500 cents.
ClassStep StepTo(int classIndex, const ComparisonResult& result, std::optional<double> price) {
  ClassStep step;
  step.classIndex = classIndex;
  step.kwh = result.comparedKwh - result.bounds[static_cast<std::size_t>(classIndex)];
  if (price) step.cents = RoundQuotient(step.kwh * TenThousandthsOf(*price), 100);
  return step;
}

}  // namespace

KwhCheck CheckKwhText(const std::string& label, const std::string& text) {
  KwhCheck check;
  const AmountReading reading = ReadAmount(text, kKwhRule);
  if (!reading.value) {
    check.message = AmountMessage(label, text, kKwhRule, reading.problem);
    return check;
  }
  // llround rounds halves away from zero, so 2400.5 becomes 2401 kWh.
  check.kwh = std::llround(*reading.value);
  return check;
}

// Checks the fields in a fixed order (persons, dwelling, deduction, year, CO2) and stops at the
// first that fails, giving its message and no answers. An empty deduction means none and keeps 0.
HouseholdCheck CheckHouseholdTexts(const HouseholdTexts& texts) {
  HouseholdCheck check;
  HouseholdAnswers answers;
  const std::optional<int> persons = WholeNumberIn(texts.persons, 1, kLargestPersons);
  if (!persons) {
    check.message = "Personen: „" + Trimmed(texts.persons) + "“ ist keine ganze Zahl von 1 bis " +
                    std::to_string(kLargestPersons) + ".";
    return check;
  }
  answers.persons = *persons;
  const std::optional<Dwelling> dwelling = DwellingNamed(texts.dwelling);
  if (!dwelling) {
    check.message = "Wohnform: „" + Trimmed(texts.dwelling) + "“ ist weder Haus noch Wohnung.";
    return check;
  }
  answers.dwelling = *dwelling;
  answers.water = texts.hotWaterElectric ? HotWater::MitStrom : HotWater::Ohne;
  if (!Trimmed(texts.deduction).empty()) {
    const KwhCheck deduction = CheckKwhText("Abzug", texts.deduction);
    if (!deduction.kwh) {
      check.message = deduction.message;
      return check;
    }
    answers.deductionKwh = *deduction.kwh;
  }
  const std::optional<int> year = WholeNumberIn(texts.year, kFirstReadingYear, kLastReadingYear);
  // The year must also be exactly four characters once trimmed.
  if (!year || Trimmed(texts.year).size() != 4) {
    check.message = "Jahr: „" + Trimmed(texts.year) + "“ ist kein Jahr von " +
                    std::to_string(kFirstReadingYear) + " bis " + std::to_string(kLastReadingYear) +
                    ".";
    return check;
  }
  answers.year = *year;
  const Co2Check co2 = CheckCo2Text(texts.co2);
  if (!co2.message.empty()) {
    check.message = co2.message;
    return check;
  }
  // A CO2 field that passed without a figure leaves supplierCo2 without an entry for the year.
  if (co2.tenths) answers.supplierCo2[answers.year] = *co2.tenths;
  check.answers = std::move(answers);
  return check;
}

HouseholdTexts TextsOf(const HouseholdAnswers& answers) {
  HouseholdTexts texts;
  texts.persons = std::to_string(answers.persons);
  texts.dwelling = std::string(DwellingName(answers.dwelling));
  texts.hotWaterElectric = answers.water == HotWater::MitStrom;
  // A zero deduction and a year of 0 open as empty fields, and only the year's own supplier figure
  // is shown.
  if (answers.deductionKwh > 0) texts.deduction = std::to_string(answers.deductionKwh);
  texts.year = answers.year > 0 ? std::to_string(answers.year) : std::string();
  const auto supplier = answers.supplierCo2.find(answers.year);
  if (supplier != answers.supplierCo2.end())
    texts.co2 = GramsPerKwhText(Co2Factor{supplier->second, true, 0});
  return texts;
}

std::string DeductionTooLargeMessage(long long deductionKwh, long long consumptionKwh) {
  return "Der Abzug (" + std::to_string(deductionKwh) + " kWh) ist größer als der Verbrauch (" +
         std::to_string(consumptionKwh) + " kWh).";
}

ComparisonOutcome CompareHousehold(const ComparisonRequest& request) {
  ComparisonOutcome outcome;
  const HouseholdAnswers& answers = request.answers;
  if (answers.persons < 1 || answers.persons > kLargestPersons) {
    outcome.message = "Personen: " + std::to_string(answers.persons) +
                      " ist keine Zahl von 1 bis " + std::to_string(kLargestPersons) + ".";
    return outcome;
  }
  // Written as !(price >= 0) so that a NaN price is refused along with a negative one.
  if (request.consumptionKwh < 0 || request.gridKwh < 0 || answers.deductionKwh < 0 ||
      (request.price && !(*request.price >= 0)) ||
      (request.selfUsedKwh && *request.selfUsedKwh < 0)) {
    outcome.message = "Verbrauch, Abzug und Preis dürfen nicht negativ sein.";
    return outcome;
  }
  // Checked before comparing, so comparedKwh below is never negative.
  if (answers.deductionKwh > request.consumptionKwh) {
    outcome.message = DeductionTooLargeMessage(answers.deductionKwh, request.consumptionKwh);
    return outcome;
  }
  const auto supplier = answers.supplierCo2.find(answers.year);
  if (supplier != answers.supplierCo2.end() && supplier->second < 0) {
    outcome.message = "CO2 je kWh darf nicht negativ sein.";
    return outcome;
  }

  ComparisonResult result;
  result.edition = request.table.edition;
  result.source = request.table.source;
  result.answers = answers;
  result.bounds = request.table.Row(answers.dwelling, answers.water, answers.persons);
  result.consumptionKwh = request.consumptionKwh;
  result.comparedKwh = request.consumptionKwh - answers.deductionKwh;
  result.classIndex = ClassOf(result.bounds, result.comparedKwh);
  // Class indices run from 0 for A. toNext is set only from C on, since for B the next class is A,
  // which toA already holds; A gets neither step.
  if (result.classIndex >= 2) result.toNext = StepTo(result.classIndex - 1, result, request.price);
  if (result.classIndex >= 1) result.toA = StepTo(0, result, request.price);

  result.gridKwh = request.gridKwh;
  result.selfUsedKwh = request.selfUsedKwh;
  // The supplier's figure for the year, when kept, goes to Co2FactorFor. Without a factor, grams
  // stay 0 and Co2Text asks for the supplier's value.
  result.factor = Co2FactorFor(answers.year, supplier != answers.supplierCo2.end()
                                                 ? std::optional<long long>(supplier->second)
                                                 : std::nullopt);
  if (result.factor) {
    // CO2 is counted on the kWh bought from the grid, not on the compared figure, so the
    // deduction's kWh are included. Avoided grams need a known self-used figure.
    result.grams = Co2Grams(request.gridKwh, *result.factor);
    if (request.selfUsedKwh) result.avoidedGrams = Co2Grams(*request.selfUsedKwh, *result.factor);
  }
  outcome.result = std::move(result);
  return outcome;
}

std::string HeadingText(const ComparisonResult& result) {
  return result.edition + ": " + std::string(DwellingName(result.answers.dwelling)) + ", " +
         PersonsText(result.answers.persons) + ", Warmwasser " +
         std::string(HotWaterName(result.answers.water));
}

std::string DeductionText(const ComparisonResult& result) {
  if (result.answers.deductionKwh == 0) return {};
  return "Abzug: " + std::to_string(result.answers.deductionKwh) +
         " kWh, verglichen: " + std::to_string(result.comparedKwh) + " kWh";
}

std::string ClassText(const ComparisonResult& result) {
  return "Klasse " + Letter(result.classIndex) + ": " + std::string(ClassWord(result.classIndex));
}

namespace {

// The next class comes before A, the order in which both StepTexts and ComparisonLines print.
std::vector<ClassStep> Steps(const ComparisonResult& result) {
  std::vector<ClassStep> steps;
  if (result.toNext) steps.push_back(*result.toNext);
  if (result.toA) steps.push_back(*result.toA);
  return steps;
}

std::string ReachedText() {
  return "Klasse A erreicht";
}

std::string NoFactorText(const ComparisonResult& result) {
  return "CO2: Für " + std::to_string(result.answers.year) +
         " ist kein Wert je kWh bekannt; bitte den Wert Ihres Lieferanten angeben.";
}

}  // namespace

std::vector<std::string> StepTexts(const ComparisonResult& result) {
  std::vector<std::string> texts;
  for (const ClassStep& step : Steps(result)) {
    std::string text =
        "Bis Klasse " + Letter(step.classIndex) + ": " + std::to_string(step.kwh) + " kWh weniger";
    if (step.cents) text += ", " + EuroText(*step.cents) + " € im Jahr";
    texts.push_back(std::move(text));
  }
  // No steps means class A, which is worded as reached.
  if (texts.empty()) texts.push_back(ReachedText());
  return texts;
}

std::string Co2Text(const ComparisonResult& result) {
  // Unlike ComparisonLines, this always names the source of the factor.
  if (!result.factor) return NoFactorText(result);
  return "CO2: " + KgText(result.grams) + " kg im Jahr, " +
         KgPerPersonText(result.grams, result.answers.persons) + " kg je Person (" +
         GramsPerKwhText(*result.factor) + " g/kWh, " + Co2SourceText(*result.factor) + ")";
}

std::string AvoidedText(const ComparisonResult& result) {
  // Empty unless both the avoided grams and the self-used kWh are known.
  if (!result.avoidedGrams || !result.selfUsedKwh) return {};
  return "Durch Eigenverbrauch vermieden: " + KgText(*result.avoidedGrams) + " kg CO2 (" +
         std::to_string(*result.selfUsedKwh) + " kWh Solarstrom)";
}

// Gives the same facts as the dialog's texts in shorter words. Steps carry no "weniger" or "im
// Jahr", the deduction line appears only when there is one, and the factor's source is named only
// when it is the supplier's.
std::vector<std::string> ComparisonLines(const ComparisonResult& result) {
  std::vector<std::string> lines;
  lines.push_back(HeadingText(result));
  lines.push_back("Verbrauch: " + std::to_string(result.consumptionKwh) + " kWh");
  if (const std::string deduction = DeductionText(result); !deduction.empty())
    lines.push_back(deduction);
  lines.push_back(ClassText(result));
  for (const ClassStep& step : Steps(result)) {
    std::string line =
        "Bis Klasse " + Letter(step.classIndex) + ": " + std::to_string(step.kwh) + " kWh";
    if (step.cents) line += ", " + EuroText(*step.cents) + " €";
    lines.push_back(std::move(line));
  }
  if (result.classIndex == 0) lines.push_back(ReachedText());
  if (result.factor) {
    std::string co2 = "CO2: " + KgText(result.grams) + " kg, " +
                      KgPerPersonText(result.grams, result.answers.persons) + " kg je Person (" +
                      GramsPerKwhText(*result.factor) + " g/kWh";
    if (result.factor->supplier) co2 += ", " + Co2SourceText(*result.factor);
    lines.push_back(co2 + ")");
  } else {
    lines.push_back(NoFactorText(result));
  }
  if (const std::string avoided = AvoidedText(result); !avoided.empty()) lines.push_back(avoided);
  return lines;
}
