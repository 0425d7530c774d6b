#pragma once

// The solar balance as the program writes it: the dialog's and the printed
// table's texts ("180.00", "71.4 %", "17.50", "—" for a figure that cannot
// be known), the amortisation's sentence, and the CSV file a spreadsheet
// opens as it is (UTF-8 with a BOM, ';', CR LF, a decimal comma, a figure
// that cannot be known left empty, the year's line "Gesamt" last).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "billing/solar/solar_balance.h"

// The columns after the month, in the table's and the file's order.
inline constexpr std::array<std::string_view, 8> kSolarColumns = {
    "Erzeugung",     "Eigenverbrauch",       "Einspeisung",  "Bezug",
    "Hausverbrauch", "Eigenverbrauchsquote", "Autarkiegrad", "Ersparnis"};
// What the dialog's header adds to a column's name.
inline constexpr std::array<std::string_view, 8> kSolarUnits = {"kWh", "kWh", "kWh", "kWh",
                                                                "kWh", "%",   "%",   "€"};

inline constexpr std::string_view kUnknownFigure = "—";
inline constexpr std::string_view kSolarTotalLabel = "Gesamt";

// The month's name, or "Gesamt" for the year's line.
std::string SolarRowLabel(const SolarMonth& row);
// The eight cells after the month; decimal is '.' on screen and in print,
// ',' in the file; unknown figures are kUnknownFigure on screen, empty in
// the file. Percentages on screen carry " %".
std::array<std::string, 8> SolarScreenCells(const SolarMonth& row);
std::array<std::string, 8> SolarFileCells(const SolarMonth& row);

// "Bisher gespart: 228.00 € in 13 Monaten, davon 210.00 € in den letzten 12
// Monaten (Juni 2025 bis Mai 2026). Das Gerät (400.00 €) hat sich in etwa
// 0.9 weiteren Jahren bezahlt gemacht."; before twelve complete months in a
// row what was saved and no payback.
std::string AmortisationText(const SolarAmortisation& amortisation);

// Why figures are "—", as the printed page lists them: each reason of the
// months once, after the months it stands for ("Januar bis Mai und
// Dezember"), then the year's notes after "Gesamt".
struct SolarNote {
  std::string rows;
  std::string reason;
  bool operator==(const SolarNote&) const = default;
};
std::vector<SolarNote> SolarNotes(const SolarBalance& balance);

// The year's table: the header line, twelve months, "Gesamt".
std::string EncodeSolarCsv(const SolarBalance& balance);
