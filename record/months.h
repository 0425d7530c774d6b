#pragma once

#include <array>
#include <string_view>

// Index 0 is January in every array, table and file of the program.
inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "Januar", "Februar", "März",      "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// The index of a month name, compared byte for byte; -1 for any other text.
constexpr int MonthIndex(std::string_view name) {
  for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
    if (kMonthNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}
