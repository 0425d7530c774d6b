#pragma once

// A reading typed into a field of the Zählerbuch, as a German household
// writes it: a decimal comma, and a point that groups thousands as the bill
// prints them ("12.450" is twelve thousand four hundred and fifty kWh,
// "1.234,5" is 1234,5). A lone point before exactly three digits may also
// be meant as an English decimal point ("12.000" from a meter app), so such
// a value reads two ways and the household is asked which it meant, the
// reading that fits between the meter's neighbouring readings proposed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readings/reading.h"

struct TypedReading {
  // The reading; with `decimal` set, the one with the point grouping
  // thousands. Not set when refused.
  std::optional<MilliKwh> value;
  // Set when the text reads two ways: the reading with the point as a
  // decimal point ("12.000" gives 12).
  std::optional<MilliKwh> decimal;
  std::string message;  // German, when refused
  bool ambiguous() const { return value && decimal; }
};

// ',' or '.' as the decimal separator where only one can be meant, up to
// three decimals, not negative; a point and a comma together group
// thousands in their German or English places.
TypedReading ReadTypedReading(std::string_view text);

// The readings of the same meter and register just before and just after
// `day`, the reading at `skip` (the one being changed) left out; readings of
// that day itself are neither.
struct NeighbourReadings {
  std::optional<MilliKwh> before;
  std::optional<MilliKwh> after;
};
NeighbourReadings NeighboursOf(const std::vector<Reading>& book, std::string_view meter,
                               Register reg, DayNumber day,
                               std::optional<std::size_t> skip = std::nullopt);

// Of an ambiguous reading, the one to propose: the decimal one only when it
// alone lies between the neighbours, else the one with thousands.
MilliKwh ProposedReading(const TypedReading& typed, const NeighbourReadings& neighbours);

// A reading written so that it reads one way only: thousands set apart by
// blanks, a decimal comma, exactly `decimals` decimals: "12 000 kWh",
// "12,000 kWh", "12 345,0 kWh".
std::string UnmistakableKwh(MilliKwh milli, int decimals);

// "Meinten Sie 12 000 kWh oder 12,000 kWh?", and the two answers: the
// reading with thousands, then the one with decimals.
std::string AmbiguityQuestion(const TypedReading& typed);
std::string ThousandsAnswer(const TypedReading& typed);
std::string DecimalAnswer(const TypedReading& typed);
