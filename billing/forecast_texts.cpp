/*
 * Turns a computed Forecast into German display strings. It builds one row per month with the
 * name, kWh, euro and whether the month was entered or estimated. It then adds the year totals,
 * the advances, the expected Nachzahlung or Guthaben, the suggested advance, and a sentence on how
 * the estimated months were derived. Euro and kWh figures get two decimals through FormatFixed.
 * The suggested advance and the advance count are printed as integers.
 */
#include "billing/forecast_texts.h"

#include <cmath>

#include "record/months.h"
#include "record/number_text.h"

namespace {

const char kEntered[] = "eingetragen";
const char kEstimated[] = "geschätzt";
const char kBasisNone[] = "Alle Monate sind eingetragen: nichts ist geschätzt.";
const char kBasisProfile[] =
    "Geschätzt nach dem Standardlastprofil H0 für Haushalte (eine Näherung).";
const char kBasisPreviousYear[] = "Geschätzt nach dem Verbrauch des Vorjahres: ";

}  // namespace

ForecastTexts FormatForecast(const Forecast& forecast, const std::string& previousYearName) {
  ForecastTexts texts;
  // Exactly twelve entries of forecast.months are read. The row's name comes from the month number
  // the entry carries, not from its position.
  for (int position = 0; position < 12; ++position) {
    const ForecastMonth& month = forecast.months[position];
    ForecastRowTexts& row = texts.rows[position];
    row.month = std::string(kMonthNames[month.month]);
    row.kwh = FormatFixed(month.kwh, 2) + " kWh";
    row.euro = FormatFixed(month.euro, 2) + " €";
    row.state = month.entered ? kEntered : kEstimated;
  }
  texts.yearKwh = "Jahresverbrauch: " + FormatFixed(forecast.yearKwh, 2) + " kWh";
  texts.yearEuro = "Jahreskosten: " + FormatFixed(forecast.yearEuro, 2) + " €";
  texts.advances = "Abschläge: " + std::to_string(forecast.advanceCount) + " × " +
                   FormatFixed(forecast.advance, 2) + " € = " + FormatFixed(forecast.advances, 2) +
                   " €";
  // What rounds to no cent is neither.
  const double cents = std::round(forecast.difference * 100) / 100;
  // Rounding to cents first decides the case. A difference of 0.004 or -0.004 becomes 0 and takes
  // the "weder … noch" text instead of showing 0.00 as a Nachzahlung or Guthaben. A difference of
  // -12.346 rounds to -12.35 and is shown as a Guthaben of 12.35.
  if (cents > 0)
    texts.difference = "Voraussichtliche Nachzahlung: " + FormatFixed(cents, 2) + " €";
  else if (cents < 0)
    texts.difference = "Voraussichtliches Guthaben: " + FormatFixed(-cents, 2) + " €";
  else
    texts.difference = "Voraussichtlich weder Nachzahlung noch Guthaben: 0.00 €";
  texts.suggested = "Angemessener Abschlag: " + std::to_string(forecast.suggestedAdvance) + " €";
  // Only the previous-year basis appends text: previousYearName follows the fixed sentence.
  switch (forecast.basis) {
    case WeightBasis::None:
      texts.basis = kBasisNone;
      break;
    case WeightBasis::LoadProfile:
      texts.basis = kBasisProfile;
      break;
    case WeightBasis::PreviousYear:
      texts.basis = kBasisPreviousYear + previousYearName;
      break;
  }
  return texts;
}
