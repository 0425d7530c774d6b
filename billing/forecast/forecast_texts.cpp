/*
 * Writes a computed Forecast as the dialog's texts. Every row and sum is printed from the integer
 * hundredths that ForecastBill already rounded, so the columns add up exactly as shown. The basis
 * line tells where the seasonal shape of the estimate came from. When a previous year was given
 * but passed over for the load profile, it also says why.
 */
#include "billing/forecast/forecast_texts.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "readings/load_profile.h"
#include "record/months.h"
#include "record/number_text.h"

namespace {

const char kEntered[] = "eingetragen";
const char kEstimated[] = "geschätzt";
const char kBasisNone[] = "Alle Monate sind eingetragen: nichts ist geschätzt.";
const char kBasisPreviousYear[] = "Geschätzt nach dem Verbrauch des Vorjahres: ";

// Integer hundredths over 100, written with two decimals: 14634 gives "146.34", -500 gives
// "-5.00".
std::string Shown(long long hundredths) {
  return FormatFixed(static_cast<double>(hundredths) / 100, 2);
}

// A price as it was computed with: two decimals, more where it has them.
std::string PriceText(double price) {
  // Takes the first of 2 to 5 decimals at which the scaled price is whole within 1e-6. So 0.3
  // gives "0.30" and 0.3125 gives "0.3125" (31.25 and 312.5 are not whole, 3125 is). A price that
  // is whole at none of them is written with 6 decimals.
  for (int decimals = 2; decimals < 6; ++decimals) {
    const double scaled = price * std::pow(10.0, decimals);
    if (std::fabs(scaled - std::round(scaled)) < 1e-6) return FormatFixed(price, decimals);
  }
  return FormatFixed(price, 6);
}

std::string TariffText(const Tariff& tariff) {
  return PriceText(tariff.price) + " € pro kWh, Grundgebühr " + FormatFixed(tariff.baseFee, 2) +
         " € im Monat";
}

// "August", "Juli und August", "Juni, Juli und August", "5 Monate".
std::string MissingMonths(const std::array<bool, 12>& missing) {
  std::vector<std::string_view> names;
  for (int m = 0; m < 12; ++m) {
    if (missing[m]) names.push_back(kMonthNames[m]);
  }
  // More than three missing months are counted, not named: five give "5 Monate fehlen".
  if (names.size() > 3) return std::to_string(names.size()) + " Monate fehlen";
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Commas join the names and the last one follows "und". One name takes "fehlt", two or three
    // take "fehlen".
    if (i > 0) text += i + 1 == names.size() ? " und " : ", ";
    text += names[i];
  }
  return text + (names.size() == 1 ? " fehlt" : " fehlen");
}

std::string BasisText(const Forecast& forecast, const ForecastNames& names) {
  const std::string profile(ProfileName(LoadProfile::H25));
  switch (forecast.basis) {
    case WeightBasis::None:
      return kBasisNone;
    case WeightBasis::PreviousYear:
      return kBasisPreviousYear + names.previousYear;
    case WeightBasis::LoadProfile:
      break;
  }
  // Only the load-profile basis gets here. A previous year that was given and then refused names
  // its problem in front of the profile's name.
  switch (forecast.previousProblem) {
    case PreviousYearProblem::None:
      break;
    case PreviousYearProblem::Incomplete:
      return "Vorjahr unvollständig (" + MissingMonths(forecast.previousYearMissing) +
             "): " + profile;
    case PreviousYearProblem::Invalid:
      return "Vorjahr mit ungültigen Zahlen: " + profile;
    case PreviousYearProblem::NoWeight:
      return "Vorjahr nicht verwendbar (zu wenig Verbrauch in den eingetragenen Monaten): " +
             profile;
  }
  // A load-profile basis with no problem means that no previous year was given.
  return "Geschätzt nach dem " + profile + " für Haushalte (eine Näherung).";
}

}  // namespace

ForecastTexts FormatForecast(const Forecast& forecast, const ForecastNames& names) {
  ForecastTexts texts;
  for (int position = 0; position < 12; ++position) {
    const ForecastMonth& month = forecast.months[position];
    ForecastRowTexts& row = texts.rows[position];
    row.month = std::string(kMonthNames[month.month]);
    row.kwh = Shown(month.kwhHundredths) + " kWh";
    row.euro = Shown(month.euroCents) + " €";
    switch (month.source) {
      case MonthSource::Entered:
        row.state = kEntered;
        break;
      case MonthSource::NextYearFile:
        // Names the next year's file that the month was read from.
        row.state = "aus " + names.nextYear;
        break;
      case MonthSource::Estimated:
        row.state = kEstimated;
        break;
    }
  }
  texts.yearKwh = "Jahresverbrauch: " + Shown(forecast.yearKwhHundredths) + " kWh";
  texts.yearEuro = "Jahreskosten: " + Shown(forecast.yearEuroCents) + " €";
  texts.advances = "Abschläge: " + std::to_string(forecast.advanceCount) + " × " +
                   Shown(forecast.advanceCents) + " € = " + Shown(forecast.advancesCents) + " €";
  const long long difference = forecast.differenceCents;
  // A positive difference means the year costs more than the advances. Zero gets its own sentence,
  // neither payment nor credit.
  if (difference > 0)
    texts.difference = "Voraussichtliche Nachzahlung: " + Shown(difference) + " €";
  else if (difference < 0)
    texts.difference = "Voraussichtliches Guthaben: " + Shown(-difference) + " €";
  else
    texts.difference = "Voraussichtlich weder Nachzahlung noch Guthaben: 0.00 €";
  texts.suggested = "Angemessener Abschlag: " + std::to_string(forecast.suggestedAdvance) + " €";
  texts.basis = BasisText(forecast, names);
  texts.tariff = "Tarif: " + TariffText(forecast.current);
  // The changed tariff is shown only when a change month is set.
  texts.priceChange = forecast.priceChangeMonth < 0
                          ? "Preisänderung: keine"
                          : "Preisänderung ab " +
                                std::string(kMonthNames[forecast.priceChangeMonth]) + ": " +
                                TariffText(forecast.changed);
  return texts;
}
