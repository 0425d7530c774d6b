#pragma once

// The checks of what a household enters into the Zählerbuch, before
// anything is stored: an entry, a change or a deletion anywhere in the
// book is checked against the readings before and after it. Each refusal
// comes with its German message. Today's date is passed in: the checks
// never read a clock, so that a wrong clock cannot change what they say.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readings/reading.h"

enum class CheckOutcome {
  Accepted,
  Refused,
  // The same meter and register already have a reading on that day: the
  // message asks whether to replace it (CheckChangedReading of `replaces`).
  OfferReplace,
  // The value is below the previous reading of its meter and register: the
  // message offers "Zählerwechsel...".
  OfferExchange,
};

struct ReadingCheck {
  CheckOutcome outcome = CheckOutcome::Accepted;
  std::string message;
  std::optional<std::size_t> replaces;  // with OfferReplace: the reading of that day
  bool aboutDate = false;               // refused for its date (in the future, beyond the years)
  bool accepted() const { return outcome == CheckOutcome::Accepted; }
};

// A typed value through the strict reading of amounts (',' or '.', up to
// three decimals, not negative); nullopt with the message set when refused.
std::optional<MilliKwh> ReadTypedValue(std::string_view text, std::string& message);

// `book` in the order of ReadingBefore; indexes refer to it.
ReadingCheck CheckNewReading(const std::vector<Reading>& book, const Reading& reading,
                             DayNumber today);
ReadingCheck CheckChangedReading(const std::vector<Reading>& book, std::size_t index,
                                 const Reading& reading, DayNumber today);
ReadingCheck CheckRemovedReading(const std::vector<Reading>& book, std::size_t index);
// Several readings at once, as a meter exchange enters them: the old
// meter's Ausbau and the new meter's Einbau on one day.
ReadingCheck CheckNewReadings(const std::vector<Reading>& book, const std::vector<Reading>& added,
                              DayNumber today);

// The readings dated after today (a clock that was wrong): kept, and
// flagged where they are shown.
std::vector<std::size_t> FutureReadings(const std::vector<Reading>& book, DayNumber today);
