#pragma once

// The dialog templates, one function per dialog, each in a file of its own;
// dialog_templates.cpp collects them into the table that dialogs open from.

#include <string>
#include <vector>

#include "platform/dialogs/dialog_template.h"

namespace resources {

// Borders and alignment shared by the templates' inputs and results.
inline constexpr unsigned kInputEdges = platform::kClientEdge | platform::kStaticEdge;
inline constexpr unsigned kInput = platform::kCentered | platform::kAutoHScroll | kInputEdges;
inline constexpr unsigned kResult = platform::kCentered | platform::kReadOnly | kInputEdges;

// The twelve month names, January first, as a combo box list.
std::vector<std::string> MonthList();

platform::DialogTemplate MeterReadingTemplate();  // 310 "Zählerdaten eingeben..."
platform::DialogTemplate PriceEntryTemplate();    // 319 "Strompreis eingeben..."
platform::DialogTemplate AboutBoxTemplate();      // 100 "Info über Wattimo"
platform::DialogTemplate ConsumerListTemplate();  // 316 "Verbraucherliste..."

// 311 "Verbrauch einzelner Geräte berechnen..."
platform::DialogTemplate ApplianceCalculatorTemplate();
// 315 "Kosten - Vergleich Anbieter..."
platform::DialogTemplate ProviderComparisonTemplate();
// 321 "Abrechnung und Prognose..."
platform::DialogTemplate BillForecastTemplate();
// 335 "Zählerstände importieren"
platform::DialogTemplate ReadingImportTemplate();
// 347 "Tarife..."
platform::DialogTemplate TariffsTemplate();
// 348 "Abrechnung und Prognose..." over a billing period
platform::DialogTemplate BillByDaysTemplate();
// 350 "Solarbilanz..."
platform::DialogTemplate SolarBalanceTemplate();
// 370 "Dynamischer Tarif...", 371 "Aufschlag berechnen...", 372 "Tagesverlauf"
platform::DialogTemplate DynamicTariffTemplate();
platform::DialogTemplate AdderPartsTemplate();
platform::DialogTemplate DynamicDayTemplate();
// 380 "Haushaltsvergleich..."
platform::DialogTemplate HouseholdComparisonTemplate();
// 360 "Lastgang...", 361 its import's preview, 362 "Entfernen..."
platform::DialogTemplate LastgangTemplate();
platform::DialogTemplate LastgangImportTemplate();
platform::DialogTemplate LastgangEntfernenTemplate();
// 365 "Tagesverlauf", 366 "Jahresbild", 367 "Grundlast"
platform::DialogTemplate LastgangPictureTemplate(int id);
// 340 "Zählerstände...", 341 a reading, 342 "Zählerwechsel...",
// 343 "In das Jahr übernehmen..."
platform::DialogTemplate ZaehlerbuchTemplate();
platform::DialogTemplate ZaehlerstandTemplate();
platform::DialogTemplate ZaehlerwechselTemplate();
platform::DialogTemplate JahrUebernahmeTemplate();

}  // namespace resources
