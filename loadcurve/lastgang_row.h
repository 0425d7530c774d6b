#pragma once

// One data row of a Lastgang once its time and cells are read, before the
// register readings have had their say.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "loadcurve/interval.h"

struct ParsedLastgangRow {
  int line = 0;
  std::size_t row = 0;  // its index among the file's rows, for a refusal's text
  UtcMinutes start = 0;
  int minutes = 15;
  // A reading's time for a file of register readings alone, whose interval
  // is known only from the reading before.
  UtcMinutes readingTime = 0;
  LoadRegister reg = LoadRegister::Bezug;
  std::optional<MicroKwh> energy;
  LoadQuality quality = LoadQuality::Gemessen;
  std::optional<MicroKwh> reading;  // the register at the interval's end
  bool readingWhole = false;        // written without decimals
  std::optional<MicroKwh> dailyReading;
  bool chainStart = false;  // the first reading of a chain: no interval
  bool refused = false;
  std::string reason;  // German, when refused
};

// Whether an interval is one the program keeps: a quarter-hour, an hour, or
// a German day from its midnight.
bool IsKeptLength(UtcMinutes start, int minutes);
