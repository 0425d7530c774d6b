#pragma once

// One value of a Lastgang: the energy a register counted over an interval
// that starts at a UTC instant and lasts a quarter-hour, an hour or a German
// day (1380, 1440 or 1500 minutes). Energy is kept in whole millionths of a
// kWh, so that kWh with six decimals and kW or W × ¼ h are exact and every
// sum is exact.

#include <cstdint>
#include <optional>

#include "loadcurve/local_time.h"

using MicroKwh = std::int64_t;

enum class LoadRegister {
  Bezug,        // total offtake: 1.8.0, "Verbrauch", "Gesamt"
  Einspeisung,  // feed-in: 2.8.0
};

enum class LoadQuality {
  Gemessen,
  Ersatzwert,
  Fehlt,
};

struct LoadInterval {
  UtcMinutes start = 0;
  int minutes = 15;
  LoadRegister reg = LoadRegister::Bezug;
  // Empty exactly when the quality is Fehlt.
  std::optional<MicroKwh> energy;
  LoadQuality quality = LoadQuality::Gemessen;
};

// "Bezug", "Einspeisung"; "gemessen", "Ersatzwert", "fehlt".
const char* LoadRegisterName(LoadRegister reg);
const char* LoadQualityName(LoadQuality quality);
