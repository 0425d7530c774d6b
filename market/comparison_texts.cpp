/*
 * Builds the German text lines of a tariff comparison. ComparisonLines puts the price line first,
 * then one line per month, then the whole period and the consumption basis. Numbers go through
 * FormatFixed and EuroText, dates through GermanDate. Non-ASCII letters and signs are written as
 * UTF-8 escape bytes.
 */
#include "market/comparison_texts.h"

#include <cstdio>

#include "billing/cents.h"
#include "record/number_text.h"

namespace {

// Takes the singular only for exactly 1, so 0 and 2 take the plural: "1 Stunde", but "4 Stunden".
std::string Count(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string BasisName(ConsumptionBasis basis, LoadProfile profile) {
  // For meter readings only the last three characters of the profile's name are shown; an estimate
  // shows the full name.
  const std::string name(ProfileName(profile).substr(ProfileName(profile).size() - 3));
  switch (basis) {
    case ConsumptionBasis::Lastgang:
      return "Lastgang";
    case ConsumptionBasis::Zaehlerstaende:
      return "Z\xC3\xA4hlerst\xC3\xA4nde (Tagesverlauf nach " + name + ")";
    case ConsumptionBasis::Schaetzung:
      return "Sch\xC3\xA4tzung nach " + std::string(ProfileName(profile));
  }
  // Reached only for a basis value outside the three named.
  return {};
}

}  // namespace

std::string PricesLine(const TariffComparison& comparison, PriceRegion region) {
  std::string lengths;
  // When only one interval length has prices, only that one is named.
  if (comparison.hourPrices > 0) lengths = Count(comparison.hourPrices, "Stunde", "Stunden");
  if (comparison.quarterPrices > 0) {
    if (!lengths.empty()) lengths += " und ";
    lengths += Count(comparison.quarterPrices, "Viertelstunde", "Viertelstunden");
  }
  return "B\xC3\xB6rsenpreise: " + std::string(RegionName(region)) + ", " + lengths + ", " +
         GermanDate(comparison.from) + " - " + GermanDate(comparison.to);
}

std::string MonthLine(const MonthComparison& month) {
  char label[16];
  // "%02d.%04d" gives "03.2025" for March 2025.
  std::snprintf(label, sizeof label, "%02d.%04d", month.month, month.year);
  return std::string(label) + ": " + FormatFixed(month.kwh, 2) + " kWh, B\xC3\xB6rsenpreis " +
         FormatFixed(month.plainMeanCents, 2) + " ct/kWh, gewichtet " +
         FormatFixed(month.weightedMeanCents, 2) + " ct/kWh, dynamisch " +
         EuroText(month.dynamicCents) + " \xE2\x82\xAC, fest " + EuroText(month.fixedCents) +
         " \xE2\x82\xAC";
}

std::string PeriodLabel(const TariffComparison& comparison) {
  const CivilDate from = DateOf(comparison.from);
  // A period from 1 January to 31 December of its start year is named as that year; any other
  // period as its two dates.
  if (from.month == 1 && from.day == 1 && comparison.to == DayOf(from.year, 12, 31))
    return "Jahr " + std::to_string(from.year);
  return GermanDate(comparison.from) + " - " + GermanDate(comparison.to);
}

std::string YearLine(const TariffComparison& comparison) {
  std::string line =
      PeriodLabel(comparison) + ": " +
      FormatFixed(static_cast<double>(comparison.kwhHundredths) / 100, 2) +
      " kWh, B\xC3\xB6rsenpreis " + FormatFixed(comparison.plainMeanCents, 2) +
      " ct/kWh, gewichtet " + FormatFixed(comparison.weightedMeanCents, 2) + " ct/kWh, dynamisch " +
      EuroText(comparison.dynamicCents) + " \xE2\x82\xAC, fest " + EuroText(comparison.fixedCents) +
      " \xE2\x82\xAC, Unterschied " + EuroText(comparison.DifferenceCents()) + " \xE2\x82\xAC";
  // Left out when the fixed cost is zero, since the percentage would divide by it. A difference of
  // −1500 cents against 30000 gives "−5.0 %".
  if (comparison.fixedCents != 0) {
    const double percent = 100.0 * static_cast<double>(comparison.DifferenceCents()) /
                           static_cast<double>(comparison.fixedCents);
    line += " (" + FormatFixed(percent, 1) + " %)";
  }
  return line;
}

std::string BasisLine(const TariffComparison& comparison) {
  // A single basis is named without its percentage; several are listed with theirs, separated by
  // commas. An empty list leaves just the label.
  if (comparison.bases.size() == 1)
    return "Grundlage: " + BasisName(comparison.bases[0].basis, comparison.profile);
  std::string line = "Grundlage: ";
  for (std::size_t i = 0; i < comparison.bases.size(); ++i) {
    if (i > 0) line += ", ";
    line += BasisName(comparison.bases[i].basis, comparison.profile) + " " +
            std::to_string(comparison.bases[i].percent) + " %";
  }
  return line;
}

std::string CostlyIntervalLine(const CostlyInterval& interval) {
  return GermanStamp(interval.start) + " " + GermanZoneName(interval.start) +
         ": B\xC3\xB6rsenpreis " + FormatFixed(interval.euroPerMwh, 2) +
         " \xE2\x82\xAC/MWh, Preis " + FormatFixed(interval.priceCents, 2) + " ct/kWh, " +
         FormatFixed(interval.kwh, 3) + " kWh, " + FormatFixed(interval.costCents, 2) + " ct";
}

// The order is fixed: prices first, then the months in their stored order, the whole period and
// the basis.
std::vector<std::string> ComparisonLines(const TariffComparison& comparison, PriceRegion region) {
  std::vector<std::string> lines{PricesLine(comparison, region)};
  for (const MonthComparison& month : comparison.months) lines.push_back(MonthLine(month));
  lines.push_back(YearLine(comparison));
  lines.push_back(BasisLine(comparison));
  return lines;
}
