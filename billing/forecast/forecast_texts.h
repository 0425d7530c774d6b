#pragma once

// The forecast as the dialog shows it and the printout prints it: figures
// written as the rest of the program writes them ("%.2f", a decimal point),
// each row and each sum from the same rounded figures.

#include <array>
#include <string>

#include "billing/forecast/year_forecast.h"

struct ForecastRowTexts {
  std::string month;  // "Januar"
  std::string kwh;    // "400.00 kWh"
  std::string euro;   // "130.00 €"
  std::string state;  // "eingetragen", "aus Haushalt 2026.kwh" or "geschätzt"
};

struct ForecastTexts {
  std::array<ForecastRowTexts, 12> rows;  // in billing order
  std::string yearKwh;                    // "Jahresverbrauch: 3600.00 kWh"
  std::string yearEuro;                   // "Jahreskosten: 1166.34 €"
  std::string advances;                   // "Abschläge: 12 × 85.00 € = 1020.00 €"
  std::string difference;   // "Voraussichtliche Nachzahlung: 146.34 €", "... Guthaben: ..."
  std::string suggested;    // "Angemessener Abschlag: 98 €"
  std::string basis;        // where the estimate's shape comes from
  std::string tariff;       // "Tarif: 0.30 € pro kWh, Grundgebühr 10.00 € im Monat"
  std::string priceChange;  // "Preisänderung ab Juli: ..." or "Preisänderung: keine"
};

// The file names of the years beside the open one that the forecast read.
struct ForecastNames {
  std::string previousYear;  // gave the shape, when the basis says so
  std::string nextYear;      // gave the months of the next calendar year
};

ForecastTexts FormatForecast(const Forecast& forecast, const ForecastNames& names);
