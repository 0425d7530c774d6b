#pragma once

// A value cell of a Lastgang as a whole number of millionths of its unit:
// "0,017", "0.219", "0,938000", "0,120999999999185" (rounded half away from
// zero to six decimals), "51.234,5" with a thousands separator, "1.2E-05" as
// a spreadsheet may write it. Empty and "-" are no value, never 0.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "loadcurve/interval.h"
#include "loadcurve/lastgang_layout.h"

enum class NumberKind {
  Missing,
  Value,
  Invalid,
};

struct EnergyNumber {
  NumberKind kind = NumberKind::Missing;
  std::int64_t micro = 0;  // millionths of the unit
  bool whole = false;      // written without decimals
};

// `decimal` is ',' or '.'; the other one (and a space or apostrophe) may
// group thousands before it.
EnergyNumber ParseEnergyNumber(std::string_view text, char decimal);

// The decimal separator that the value cells show: the later of ',' and '.'
// in a cell that holds both; otherwise ',' once a cell holds one, else '.'.
class DecimalGuess {
 public:
  void Add(std::string_view cell);
  char Decimal() const;

 private:
  char m_certain = 0;
  bool m_comma = false;
};

// The energy of a value over an interval of `minutes`: kWh as it is, kW ×
// hours, W × hours / 1000, rounded half away from zero to millionths of a
// kWh. Nullopt for a register reading, which is no interval's energy.
std::optional<MicroKwh> EnergyOfValue(std::int64_t micro, LoadUnit unit, int minutes);

// Rounds num / den half away from zero (den > 0).
std::int64_t DivideRounded(__int128 num, std::int64_t den);

// "2.323": the kWh of an energy rounded half away from zero to three
// decimals, with a decimal point as the command line writes figures.
std::string KwhText(MicroKwh energy);
