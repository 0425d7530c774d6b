#pragma once

// What the import preview says of a file before anything is written: the
// layout, the Zählpunkt, the period, the quarter-hours per register, the
// clock-change days, what is missing, the substitutes, the reader's notes
// and refused lines, and the stored values the file would change.

#include <string>
#include <vector>

#include "loadcurve/lastgang_file.h"
#include "loadcurve/lastgang_reader.h"

struct PreviewLine {
  std::string label;  // "Zeitraum"
  std::string text;   // "31.01.2024 bis 01.02.2024"
  bool operator==(const PreviewLine&) const = default;
};

// Stored values that taking the file would change: a stored quarter-hour
// (an hour, a day) with a value that the merged Lastgang no longer holds
// as it was. `first` describes the first few, in the file's order:
// "22.06.2023 00:00 Bezug: 0,069 kWh → 0,080 kWh".
struct ChangedValues {
  long long quarterHours = 0;
  std::vector<std::string> first;
};
inline constexpr std::size_t kChangedShown = 3;
ChangedValues ChangedStoredValues(const Lastgang& stored, const Lastgang& merged);

// `storedZaehlpunkt` empty: the stored rows name none.
std::vector<PreviewLine> LastgangPreviewLines(const LastgangReading& reading,
                                              const std::string& storedZaehlpunkt,
                                              const ChangedValues& changed);

// "1 Viertelstunde", "96 Viertelstunden".
std::string QuarterHoursText(long long count);
