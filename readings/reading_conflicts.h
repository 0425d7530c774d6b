#pragma once

// The readings as the meters ran: the intervals between two consecutive
// readings of one meter's register, and the places where the readings
// contradict each other (two values on one day, a register that runs
// backwards, a reading before its meter's Einbau or after its Ausbau, two
// meters of one register at the same time, a new meter while the old one
// was never taken out).
//
// An interval on which a contradiction lies is left out of the spread: its
// days count as not measured and its months as "teilweise", with the
// reason, until the household puts the readings right.

#include <cstddef>
#include <string>
#include <vector>

#include "readings/reading.h"

enum class ConflictKind {
  SameDay,              // two readings of one meter's register on one day
  Falling,              // a later reading below an earlier one (not on Saldo)
  EinbauNotFirst,       // a reading before the meter's Einbau, or a second Einbau
  AusbauNotLast,        // a reading after the meter's Ausbau, or a second Ausbau
  Overlap,              // two meters of one register count the same days
  EinbauWithoutAusbau,  // a new meter's Einbau while the old one has no Ausbau
};

struct Conflict {
  ConflictKind kind = ConflictKind::SameDay;
  Register reg = Register::Bezug;
  // The readings that contradict each other (indexes into the sorted
  // readings), the earlier one first.
  std::vector<std::size_t> readings;
  // The days left in doubt: after `from` up to and including `to`.
  DayNumber from = 0;
  DayNumber to = 0;
  std::string reason;   // short, beside a month: "Stand sinkt am 12.03.2026"
  std::string message;  // the whole explanation for a message box
};

// Between two consecutive readings of one meter's register (on different
// days): the energy belongs to the days after the earlier reading's day up
// to and including the later reading's day.
struct ReadingInterval {
  std::size_t earlier = 0;  // indexes into the sorted readings
  std::size_t later = 0;
  Register reg = Register::Bezug;
  DayNumber from = 0;  // the earlier reading's day
  DayNumber to = 0;    // the later reading's day
  MilliKwh energy = 0;
  bool doubtful = false;  // a conflict lies on it: left out of the spread
};

struct ReadingStructure {
  std::vector<ReadingInterval> intervals;  // by register, meter, then day
  std::vector<Conflict> conflicts;
};

// `sorted` in the order of ReadingBefore.
ReadingStructure AnalyseReadings(const std::vector<Reading>& sorted);

// The conflicts of `after` (indexes into afterConflicts) that a change
// brought: those that involve a reading added, and those that leave a day
// in doubt that no conflict of their kind and register left in doubt
// before. A deletion that only narrows an old contradiction brings none.
std::vector<std::size_t> NewConflicts(const std::vector<Conflict>& before,
                                      const std::vector<Reading>& after,
                                      const std::vector<Conflict>& afterConflicts,
                                      const std::vector<Reading>& added);
