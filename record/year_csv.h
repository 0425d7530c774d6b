#pragma once

// The year as a CSV file for spreadsheets set to German: UTF-8 with a byte
// order mark (without it, spreadsheets take the bytes for a legacy code page),
// ';' between fields, a decimal comma, CR LF after every line.

#include <array>
#include <string>

// A header line "Monat;kWh;Euro", one line per month with the numbers of the
// month's kWh and euro texts (two decimals, no unit; an empty text gives an
// empty field), and a last line "Gesamt" with the sums of the fields above,
// added the way a meter entry adds the chart's totals. A column without any
// number has empty totals.
// kwhTexts and euroTexts are the texts beside the months (index 0 = January).
std::string YearCsv(const std::array<std::string, 12>& kwhTexts,
                    const std::array<std::string, 12>& euroTexts);
