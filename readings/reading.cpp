/*
 * Implements the basic operations on readings: the register and kind names with their reverse
 * lookups, the file order and its sort, and the conversion between doubles and whole thousandths
 * along with their text. It also derives the per-meter steps and the list of meters. Both name
 * tables are indexed by the enums' underlying values, so their order has to follow the enum
 * declarations. StepsOf relies on its input already being in ReadingBefore order, as SortReadings
 * leaves it.
 */
#include "readings/reading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

bool IsReadingDay(DayNumber day) {
  // Both bounds are computed once, on the first call. The range runs half-open up to 1 January of
  // the year after the last.
  static const DayNumber first = DayOf(kFirstReadingYear, 1, 1);
  static const DayNumber end = DayOf(kLastReadingYear + 1, 1, 1);
  return day >= first && day < end;
}

namespace {

constexpr std::array<std::string_view, 6> kRegisterNames = {"Bezug", "Bezug HT",    "Bezug NT",
                                                            "Saldo", "Einspeisung", "Erzeugung"};
// The empty first name belongs to Ordinary, so KindNamed of an empty text gives Ordinary.
constexpr std::array<std::string_view, 4> kKindNames = {"", "Abrechnung", "Einbau", "Ausbau"};

// Ausbau before the ordinary readings before Einbau.
int KindRank(ReadingKind kind) {
  // Abrechnung shares rank 1 with ordinary readings.
  switch (kind) {
    case ReadingKind::Ausbau:
      return 0;
    case ReadingKind::Einbau:
      return 2;
    default:
      return 1;
  }
}

}  // namespace

std::string_view RegisterName(Register reg) {
  return kRegisterNames[static_cast<std::size_t>(reg)];
}

// The comparison is exact and case-sensitive, with no trimming.
std::optional<Register> RegisterNamed(std::string_view name) {
  for (std::size_t i = 0; i < kRegisterNames.size(); ++i) {
    if (kRegisterNames[i] == name) return static_cast<Register>(i);
  }
  return std::nullopt;
}

bool IsBezugSide(Register reg) {
  return reg == Register::Bezug || reg == Register::BezugHT || reg == Register::BezugNT ||
         reg == Register::Saldo;
}

std::string_view KindName(ReadingKind kind) {
  return kKindNames[static_cast<std::size_t>(kind)];
}

std::optional<ReadingKind> KindNamed(std::string_view name) {
  for (std::size_t i = 0; i < kKindNames.size(); ++i) {
    if (kKindNames[i] == name) return static_cast<ReadingKind>(i);
  }
  return std::nullopt;
}

bool ReadingBefore(const Reading& a, const Reading& b) {
  // Tuples compare field by field: day first, then kind rank, meter text, register.
  return std::forward_as_tuple(a.day, KindRank(a.kind), a.meter, a.reg) <
         std::forward_as_tuple(b.day, KindRank(b.kind), b.meter, b.reg);
}

void SortReadings(std::vector<Reading>& readings) {
  // The file holds them in order already; checking is cheaper than sorting.
  if (std::is_sorted(readings.begin(), readings.end(), ReadingBefore)) return;
  // stable_sort keeps readings that are equal in every key in their existing order.
  std::stable_sort(readings.begin(), readings.end(), ReadingBefore);
}

bool SameReading(const Reading& a, const Reading& b) {
  return a.day == b.day && a.meter == b.meter && a.reg == b.reg && a.value == b.value;
}

std::optional<MilliKwh> MilliOf(double kwh) {
  if (!std::isfinite(kwh) || kwh < 0) return std::nullopt;
  // Rounds to the nearest thousandth: 45210.0004 kWh becomes 45210000.
  const double milli = std::round(kwh * kMilliPerKwh);
  // The bound is checked after rounding, so a value over kLargestReading by less than half a
  // thousandth still passes.
  if (milli > static_cast<double>(kLargestReading)) return std::nullopt;
  return static_cast<MilliKwh>(milli);
}

std::string ValueText(MilliKwh milli, char decimal) {
  const bool negative = milli < 0;
  // The negation is done in unsigned arithmetic, so even the most negative value yields a
  // magnitude.
  const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(milli)
                                                : static_cast<unsigned long long>(milli);
  char digits[40];
  std::snprintf(digits, sizeof digits, "%s%llu", negative ? "-" : "", magnitude / kMilliPerKwh);
  std::string text = digits;
  // Example: 1000125 gives "1000" and fraction 125, so "1000,125". 300 gives "0" and "300",
  // trimmed to "0,3".
  unsigned long long fraction = magnitude % kMilliPerKwh;
  if (fraction != 0) {
    char decimals[8];
    std::snprintf(decimals, sizeof decimals, "%03llu", fraction);
    std::string tail = decimals;
    while (tail.back() == '0') tail.pop_back();
    text += decimal;
    text += tail;
  }
  return text;
}

std::string MeterLabel(std::string_view meter) {
  if (meter.empty()) return "Zähler ohne Nummer";
  return "Zähler " + std::string(meter);
}

std::vector<std::optional<ReadingStep>> StepsOf(const std::vector<Reading>& sorted) {
  std::vector<std::optional<ReadingStep>> steps(sorted.size());
  // The latest reading so far of each meter and register, and the latest
  // on an earlier day than it.
  std::map<std::pair<std::string, Register>, std::size_t> latest;
  std::map<std::pair<std::string, Register>, std::size_t> before;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const Reading& reading = sorted[i];
    const std::pair<std::string, Register> key{reading.meter, reading.reg};
    if (const auto last = latest.find(key); last != latest.end()) {
      // A second reading on the same day leaves `before` unchanged, so it is measured from the
      // same earlier-day reading as the first.
      if (sorted[last->second].day < reading.day) {
        before[key] = last->second;
      }
    }
    if (const auto previous = before.find(key); previous != before.end()) {
      const Reading& earlier = sorted[previous->second];
      ReadingStep step;
      // Example: 100 kWh on day 10 and 150 kWh on day 20 give 10 days, 50 kWh and 5 kWh per day.
      // days is never zero, since `before` only ever holds readings from earlier days.
      step.days = reading.day - earlier.day;
      step.energy = reading.value - earlier.value;
      step.kwhPerDay = KwhOf(step.energy) / step.days;
      steps[i] = step;
    }
    latest[key] = i;
  }
  return steps;
}

std::vector<std::string> KnownMeters(const std::vector<Reading>& readings) {
  std::vector<std::string> meters;
  for (const Reading& reading : readings) {
    if (!reading.meter.empty() &&
        std::find(meters.begin(), meters.end(), reading.meter) == meters.end()) {
      meters.push_back(reading.meter);
    }
  }
  return meters;
}
