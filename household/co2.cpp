/*
 * Turns kWh into grams of CO2 with a figure held in tenths of a g/kWh. The figure is either the
 * household's own or one from a built-in table of years, and the code formats grams, per-person
 * shares and the figure as text. A typed figure is checked and returned in tenths.
 */
#include "household/co2.h"

#include <array>
#include <cmath>

#include "billing/cents.h"
#include "record/amount_text.h"

namespace {

struct KnownFactor {
  int year;
  long long tenths;
};

// Umweltbundesamt, Climate Change 13/2025: direct emissions of the German
// electricity mix per kWh consumed.
constexpr std::array<KnownFactor, 3> kKnown = {{{2022, 4330}, {2023, 3860}, {2024, 3630}}};

// No mix comes near this; a larger figure is a typing slip.
constexpr AmountRule kCo2Rule{1, false, false, 2000.0, true};

// The count is split at its last digit: 3635 gives 363 and 5, so "363.5".
std::string TenthsText(long long tenths) {
  const long long whole = tenths / 10;
  const long long tenth = tenths % 10;
  return std::to_string(whole) + "." + std::to_string(tenth);
}

}  // namespace

// kKnown must stay in rising year order, because the loop keeps the last entry not after the year
// and stops at the first later one. So 2026 takes 2024's 3630 tenths, 2023 takes its own, and 2021
// gets nullopt.
std::optional<Co2Factor> BuiltInCo2Factor(int year) {
  if (year < kKnown.front().year) return std::nullopt;
  Co2Factor factor;
  for (const KnownFactor& known : kKnown) {
    if (known.year > year) break;
    factor.tenthsPerKwh = known.tenths;
    factor.sourceYear = known.year;
  }
  return factor;
}

std::optional<Co2Factor> Co2FactorFor(int year, std::optional<long long> supplierTenths) {
  if (supplierTenths) return Co2Factor{*supplierTenths, true, 0};
  return BuiltInCo2Factor(year);
}

// For example, 3500 kWh × 3630 tenths = 12705000 tenths, and /10 = 1270500 g.
long long Co2Grams(long long kwh, const Co2Factor& factor) {
  return RoundQuotient(kwh * factor.tenthsPerKwh, 10);
}

std::string KgText(long long grams) {
  // 1270500 g / 100 = 12705 tenths of a kg, shown as "1270.5".
  return TenthsText(RoundQuotient(grams, 100));
}

std::string KgPerPersonText(long long grams, int persons) {
  // Fewer than one person counts as one. For 3 persons: 1270500 / 300 = 4235, shown as "423.5".
  return TenthsText(RoundQuotient(grams, 100LL * (persons < 1 ? 1 : persons)));
}

std::string GramsPerKwhText(const Co2Factor& factor) {
  if (factor.tenthsPerKwh % 10 == 0) return std::to_string(factor.tenthsPerKwh / 10);
  return TenthsText(factor.tenthsPerKwh);
}

std::string Co2SourceText(const Co2Factor& factor) {
  if (factor.supplier) return "laut Stromkennzeichnung Ihres Lieferanten";
  return "Umweltbundesamt " + std::to_string(factor.sourceYear);
}

Co2Check CheckCo2Text(const std::string& text) {
  Co2Check check;
  // A blank or tab-only entry returns neither tenths nor a message, which means the built-in
  // figure applies.
  if (text.find_first_not_of(" \t") == std::string::npos) return check;
  const AmountReading reading = ReadAmount(text, kCo2Rule);
  if (!reading.value) {
    check.message = AmountMessage("CO2 je kWh", text, kCo2Rule, reading.problem);
    return check;
  }
  check.tenths = std::llround(*reading.value * 10);
  return check;
}
