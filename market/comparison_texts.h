#pragma once

// The comparison's lines as the command line prints them and the dialog
// shows them, figures "%.2f" with a decimal point:
//
//   Börsenpreise: Deutschland/Luxemburg, 8784 Stunden, 01.01.2024 - 31.12.2024
//   01.2024: 251.05 kWh, Börsenpreis 7.66 ct/kWh, gewichtet 7.93 ct/kWh, dynamisch 71.69 €,
//   fest 83.40 € Jahr 2024: 2500.00 kWh, …, Unterschied -111.38 € (-13.4 %) Grundlage: Schätzung
//   nach Standardlastprofil H25

#include <string>
#include <vector>

#include "market/exchange_price.h"
#include "market/tariff_comparison.h"

std::string PricesLine(const TariffComparison& comparison, PriceRegion region);
std::string MonthLine(const MonthComparison& month);
// "Jahr 2024" for a calendar year, else "01.03.2024 - 28.02.2025".
std::string PeriodLabel(const TariffComparison& comparison);
std::string YearLine(const TariffComparison& comparison);
std::string BasisLine(const TariffComparison& comparison);
// "27.10.2024 02:00 MESZ: Börsenpreis 250.00 €/MWh, Preis 49.97 ct/kWh, 0.512 kWh, 25.58 ct".
std::string CostlyIntervalLine(const CostlyInterval& interval);

// Every line above in order: prices, months, year, basis.
std::vector<std::string> ComparisonLines(const TariffComparison& comparison, PriceRegion region);
