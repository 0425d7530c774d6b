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

// "Das Gerät (400.00 €) hat sich nach den bisherigen Ersparnissen ..."
std::string AmortisationText(const SolarAmortisation& amortisation);

// The year's table: the header line, twelve months, "Gesamt".
std::string EncodeSolarCsv(const SolarBalance& balance);
