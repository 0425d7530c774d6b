#pragma once

// The bill as the program writes it: figures with a decimal point ("%.2f"),
// as everywhere in the program.

#include <string>
#include <vector>

#include "billing/period/bill_by_days.h"

// "Standardlastprofil H25", "Standardlastprofil P25" or "Vorjahr".
std::string BasisName(const Bill& bill);

// "Voraussichtliche Nachzahlung: 12.34 €", "Voraussichtliches Guthaben:
// 107.19 €", or when cost and advances match
// "Voraussichtlich weder Nachzahlung noch Guthaben: 0.00 €".
std::string DifferenceText(long long differenceCents);

// One line of the bill as the dialog and the printed page show it:
// "01.04.2025 – 31.03.2026 Arbeitspreis: 2402.71 kWh × 0.30 €/kWh = 720.81 €",
// "… Grundpreis: 365 Tage zu 11.00 € im Monat = 132.00 €",
// "… Gutschrift §14a Modul 1: 181 Tage zu 165.00 € im Jahr = -81.82 €".
std::string BillLineText(const BillLine& line);

// The lines that `wattimo --abrechnung` prints, in this order:
//   Abrechnungszeitraum: 01.04.2025 - 31.03.2026
//   Verbrauch gemessen: 910.00 kWh
//   Verbrauch geschätzt: 1492.71 kWh
//   Kosten: 852.81 €
//   Abschläge: 12 × 80.00 € = 960.00 €
//   Voraussichtliches Guthaben: 107.19 €
//   Angemessener Abschlag: 72 €
//   Gemessene Tage: 42 %
//   Grundlage der Schätzung: Standardlastprofil H25
std::vector<std::string> BillSummaryLines(const Bill& bill);
