#pragma once

// A Lastgang summed per month or per day of German local time, register by
// register, as the command line prints it:
//   01.2024: 120.064 kWh, 2976 Viertelstunden, 0 fehlen, 0 Ersatzwerte
// The kWh are the exact sum rounded half away from zero to three decimals.
// "Viertelstunden" counts the quarter-hours with a value (an hour as 4, a
// day as its 92, 96 or 100), "fehlen" those between the register's first
// and last interval that have none, "Ersatzwerte" the substitutes among
// the former. An interval counts in the day and month it begins in.

#include <string>
#include <vector>

#include "loadcurve/interval.h"
#include "loadcurve/lastgang_reader.h"

enum class SumPeriod {
  Month,
  Day,
};

struct LastgangSumLine {
  std::string label;  // "01.2024", "29.10.2023"
  MicroKwh energy = 0;
  int quarterHours = 0;
  int missing = 0;
  int substitutes = 0;
};

// One line per period from the register's first interval to its last; a
// period without any interval is left out only when the span is longer
// than ten years (a file that is wrong rather than incomplete).
std::vector<LastgangSumLine> SumLastgang(const std::vector<LoadInterval>& intervals,
                                         LoadRegister reg, SumPeriod period);

std::string SumLineText(const LastgangSumLine& line);

// "4 Viertelstunden fehlen am 29.10.2023", one per day with gaps.
std::vector<std::string> MissingDayNotes(const std::vector<LoadInterval>& intervals,
                                         LoadRegister reg);

// What "--lastgang" prints: "Format: …", Bezug's lines, then
// "Zählwerk: Einspeisung" and its lines where the file has feed-in.
std::vector<std::string> LastgangSummaryLines(const LastgangReading& reading, SumPeriod period);
