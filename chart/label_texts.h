#pragma once

// The texts the chart shows beside a month and as the year's totals.

#include <string>

#include "record/number_text.h"

inline std::string KwhText(double kwh) {
  return FormatFixed(kwh, 2) + " kWh";
}
inline std::string EuroText(double euro) {
  return FormatFixed(euro, 2) + " €";
}
inline std::string TotalKwhText(double kwh) {
  return "Gesamt: " + KwhText(kwh);
}
inline std::string TotalEuroText(double euro) {
  return "Gesamt: " + EuroText(euro);
}
