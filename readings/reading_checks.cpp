/*
 * Judges a change to the Zählerbuch before it is stored. Every public check goes through
 * CheckChange, which takes three steps. It first tests each added reading on its own, then offers
 * to replace a same-day reading of the same meter and register, and finally compares the conflicts
 * of the changed book with those of the old one. The returned ReadingCheck carries the outcome and
 * a German message. A replace offer also carries the index in the book passed in.
 */
#include "readings/reading_checks.h"

#include <algorithm>

#include "readings/reading_conflicts.h"
#include "record/amount_text.h"

namespace {

// Readings as the Zählerbuch writes them, with a decimal comma.
std::string Kwh(MilliKwh milli) {
  // Decimal comma plus unit, for example "45210,5 kWh".
  return ValueText(milli, ',') + " kWh";
}

std::string Where(const Reading& reading) {
  return MeterLabel(reading.meter) + ", Zählwerk " + std::string(RegisterName(reading.reg));
}

ReadingCheck Refuse(CheckOutcome outcome, std::string message) {
  ReadingCheck check;
  check.outcome = outcome;
  check.message = std::move(message);
  return check;
}

// The order of the tests decides the message: the year range first, then a future date, then the
// value bounds.
std::optional<std::string> ProblemOf(const Reading& reading, DayNumber today) {
  if (!IsReadingDay(reading.day)) {
    return "Das Datum " + GermanDate(reading.day) + " liegt nicht zwischen " +
           std::to_string(kFirstReadingYear) + " und " + std::to_string(kLastReadingYear) + ".";
  }
  if (reading.day > today) {
    return "Das Datum " + GermanDate(reading.day) + " liegt in der Zukunft (heute ist der " +
           GermanDate(today) +
           ").\nEin Zählerstand kann erst eingetragen werden, wenn er abgelesen ist.";
  }
  if (reading.value < 0) return "Ein Zählerstand kann nicht negativ sein.";
  if (reading.value > kLargestReading) return "Der Zählerstand ist zu groß.";
  return std::nullopt;
}

// The book without the readings at `removed` and with `added`: refused
// when it holds a contradiction that the book did not hold before.
ReadingCheck CheckChange(const std::vector<Reading>& book, const std::vector<std::size_t>& removed,
                         const std::vector<Reading>& added, DayNumber today) {
  for (const Reading& reading : added) {
    if (const std::optional<std::string> problem = ProblemOf(reading, today)) {
      ReadingCheck check = Refuse(CheckOutcome::Refused, *problem);
      // Only the first two problems concern the date; a value problem leaves aboutDate false.
      check.aboutDate = !IsReadingDay(reading.day) || reading.day > today;
      return check;
    }
  }
  std::vector<Reading> after;
  for (std::size_t i = 0; i < book.size(); ++i) {
    // The indices in `removed` refer to `book`.
    if (std::find(removed.begin(), removed.end(), i) == removed.end()) after.push_back(book[i]);
  }
  // A second reading of the same meter and register on one day: offered
  // to replace the one there.
  for (const Reading& reading : added) {
    // Searches the book rather than `after`, so the reported index is valid for the caller's book.
    // Readings being removed are skipped, so an edited reading does not clash with its own old
    // version.
    for (std::size_t i = 0; i < book.size(); ++i) {
      const Reading& there = book[i];
      if (there.day != reading.day || there.meter != reading.meter || there.reg != reading.reg ||
          std::find(removed.begin(), removed.end(), i) != removed.end()) {
        continue;
      }
      ReadingCheck check =
          Refuse(CheckOutcome::OfferReplace, "Für den " + Where(reading) + " gibt es am " +
                                                 GermanDate(reading.day) + " schon einen Stand (" +
                                                 Kwh(there.value) + ").\nSoll er durch " +
                                                 Kwh(reading.value) + " ersetzt werden?");
      // Only the first clash is reported. The caller removes that reading and checks again.
      check.replaces = i;
      return check;
    }
  }
  after.insert(after.end(), added.begin(), added.end());
  SortReadings(after);

  // Both books are analysed, and NewConflicts returns the indices of the conflicts that appear
  // only after the change.
  const std::vector<Conflict> conflicts = AnalyseReadings(after).conflicts;
  std::optional<std::size_t> first;
  for (const std::size_t i :
       NewConflicts(AnalyseReadings(book).conflicts, after, conflicts, added)) {
    // A falling value says most about what went wrong; it comes first.
    if (!first || (conflicts[i].kind == ConflictKind::Falling &&
                   conflicts[*first].kind != ConflictKind::Falling)) {
      first = i;
    }
  }
  // With no new conflict, a default ReadingCheck is returned.
  if (!first) return {};
  const Conflict& conflict = conflicts[*first];
  if (conflict.kind == ConflictKind::Falling) {
    // The conflict's readings are indices into `after`: front is the earlier reading, back the
    // later.
    const Reading& earlier = after[conflict.readings.front()];
    const Reading& later = after[conflict.readings.back()];
    // Membership in `added` compares whole readings, including note and kind.
    const bool laterIsNew = std::find(added.begin(), added.end(), later) != added.end();
    if (!laterIsNew && std::find(added.begin(), added.end(), earlier) != added.end()) {
      // An entry above a later reading is a slip, not an exchange.
      return Refuse(CheckOutcome::Refused,
                    "Der Stand " + Kwh(earlier.value) + " am " + GermanDate(earlier.day) +
                        " ist größer als der spätere Stand " + Kwh(later.value) + " am " +
                        GermanDate(later.day) + " (" + Where(earlier) +
                        ").\nEin Zählerstand kann nicht sinken.");
    }
    // A new reading below an older one is offered as a meter exchange. A fall between stored
    // readings alone is refused with the conflict's own message.
    return Refuse(laterIsNew ? CheckOutcome::OfferExchange : CheckOutcome::Refused,
                  conflict.message);
  }
  return Refuse(CheckOutcome::Refused, conflict.message);
}

}  // namespace

// On failure the message is filled and nullopt returned. On success the message is left untouched.
std::optional<MilliKwh> ReadTypedValue(std::string_view text, std::string& message) {
  const AmountReading reading = ReadAmount(text, kMeterReading);
  if (reading.problem != AmountProblem::None || !reading.value) {
    message = AmountMessage("Zählerstand", text, kMeterReading, reading.problem);
    return std::nullopt;
  }
  const std::optional<MilliKwh> milli = MilliOf(*reading.value);
  // A value that parses but that MilliOf rejects is reported with the TooLarge message.
  if (!milli) message = AmountMessage("Zählerstand", text, kMeterReading, AmountProblem::TooLarge);
  return milli;
}

ReadingCheck CheckNewReading(const std::vector<Reading>& book, const Reading& reading,
                             DayNumber today) {
  return CheckChange(book, {}, {reading}, today);
}

ReadingCheck CheckChangedReading(const std::vector<Reading>& book, std::size_t index,
                                 const Reading& reading, DayNumber today) {
  // An index outside the book is refused before CheckChange can use it.
  if (index >= book.size()) return Refuse(CheckOutcome::Refused, "Diese Ablesung gibt es nicht.");
  return CheckChange(book, {index}, {reading}, today);
}

ReadingCheck CheckRemovedReading(const std::vector<Reading>& book, std::size_t index) {
  if (index >= book.size()) return Refuse(CheckOutcome::Refused, "Diese Ablesung gibt es nicht.");
  // Nothing is added, so no date can lie in the future.
  return CheckChange(book, {index}, {}, book[index].day);
}

ReadingCheck CheckNewReadings(const std::vector<Reading>& book, const std::vector<Reading>& added,
                              DayNumber today) {
  // Several readings go in as one change, as the meter exchange needs.
  return CheckChange(book, {}, added, today);
}

// Indices come out in ascending book order.
std::vector<std::size_t> FutureReadings(const std::vector<Reading>& book, DayNumber today) {
  std::vector<std::size_t> future;
  for (std::size_t i = 0; i < book.size(); ++i) {
    if (book[i].day > today) future.push_back(i);
  }
  return future;
}
