#pragma once

// One meter reading of the Zählerbuch: the day it was read, the meter (its
// number as the household writes it, possibly empty), the register read,
// the value and what kind of reading it is.
//
// Values are kept as whole thousandths of a kWh: a meter shows at most three
// decimals, and in thousandths every difference and every sum of readings is
// exact, so the months spread from them add up to the readings to the last
// digit.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readings/calendar.h"

// Thousandths of a kWh.
using MilliKwh = std::int64_t;

inline constexpr MilliKwh kMilliPerKwh = 1000;
// The largest reading any meter shows (nine digits before the separator).
inline constexpr MilliKwh kLargestReading = 1'000'000'000LL * kMilliPerKwh;

// The first and the last year a reading may carry: wide enough for every
// household's records, narrow enough that a day-by-day spread stays small.
inline constexpr int kFirstReadingYear = 1900;
inline constexpr int kLastReadingYear = 2199;
bool IsReadingDay(DayNumber day);

// The registers in the order the file lists them within a day. Bezug, HT, NT
// and Saldo are the household's consumption side; Saldo is an old meter
// without a backstop that runs backwards while a solar device feeds in.
enum class Register { Bezug, BezugHT, BezugNT, Saldo, Einspeisung, Erzeugung };
inline constexpr std::array<Register, 6> kRegisters = {Register::Bezug,       Register::BezugHT,
                                                       Register::BezugNT,     Register::Saldo,
                                                       Register::Einspeisung, Register::Erzeugung};

// "Bezug", "Bezug HT", "Bezug NT", "Saldo", "Einspeisung", "Erzeugung".
std::string_view RegisterName(Register reg);
// The exact name, as the file writes it; nullopt for any other text.
std::optional<Register> RegisterNamed(std::string_view name);
// Bezug, HT, NT and Saldo: the registers whose sum is the household's Bezug.
bool IsBezugSide(Register reg);
// Only a Saldo register's readings may fall.
inline bool MayFall(Register reg) {
  return reg == Register::Saldo;
}

// Abrechnung is the supplier's billing reading and counts as an ordinary
// one; Einbau is the first reading of a new meter, Ausbau the last of one
// that leaves.
enum class ReadingKind { Ordinary, Abrechnung, Einbau, Ausbau };
// "" for an ordinary reading, else "Abrechnung", "Einbau", "Ausbau".
std::string_view KindName(ReadingKind kind);
std::optional<ReadingKind> KindNamed(std::string_view name);

struct Reading {
  DayNumber day = 0;  // the reading counts at the end of this day
  std::string meter;  // the meter's number; empty when the household keeps none
  Register reg = Register::Bezug;
  MilliKwh value = 0;  // >= 0
  ReadingKind kind = ReadingKind::Ordinary;
  std::string note;
  bool operator==(const Reading&) const = default;
};

// The order of the file and of every list of readings: by day; within a
// day a leaving meter's readings (Ausbau) first, then the ordinary ones,
// then a new meter's (Einbau), so that an exchange on one day reads from top
// to bottom as it happened; then by meter number, then by register. Readings
// equal in all of these keep their order.
bool ReadingBefore(const Reading& a, const Reading& b);
void SortReadings(std::vector<Reading>& readings);

// The same reading of the same meter and register on the same day, as far
// as a second import of it would repeat it: kind and note do not count.
bool SameReading(const Reading& a, const Reading& b);

// kWh as a double, for texts and prices.
inline double KwhOf(MilliKwh milli) {
  return static_cast<double>(milli) / kMilliPerKwh;
}
// The thousandths nearest to a typed value; nullopt for a value that no
// meter shows (negative, not finite, above kLargestReading).
std::optional<MilliKwh> MilliOf(double kwh);

// The shortest text of a value with up to three decimals: "45210", "0,3",
// "1000,125" with decimal ','; the program's own texts use '.'.
std::string ValueText(MilliKwh milli, char decimal);

// "Zähler 1ESY1160" or "Zähler ohne Nummer", for messages.
std::string MeterLabel(std::string_view meter);

// What a reading adds to the one before it of the same meter and register
// (on an earlier day): the days between, the kWh and the kWh per day.
struct ReadingStep {
  int days = 0;
  MilliKwh energy = 0;
  double kwhPerDay = 0;
};
// One entry per reading of `sorted` (in the order of ReadingBefore); none
// for a meter's first reading of a register.
std::vector<std::optional<ReadingStep>> StepsOf(const std::vector<Reading>& sorted);

// The meters the readings name, each once, in the order they first appear;
// the meter without a number is no meter to offer.
std::vector<std::string> KnownMeters(const std::vector<Reading>& readings);
