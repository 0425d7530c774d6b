#pragma once

// The year as a CSV file for spreadsheets set to German: UTF-8 with a byte
// order mark (without it, spreadsheets take the bytes for a legacy code page),
// ';' between fields, a decimal comma, CR LF after every line.

#include <string>

#include "chart/chart_labels.h"

// A header line "Monat;kWh;Euro", one line per month with the numbers of the
// month's kWh and euro texts (two decimals, no unit; an empty text gives an
// empty field), and a last line "Gesamt" with the sums of the fields above,
// added the way a meter entry adds the chart's totals. A column without any
// number has empty totals.
std::string YearCsv(const ChartLabels& labels);
