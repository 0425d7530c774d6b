// What the household enters is checked against the readings before and
// after it; each refusal with the message the dialog shows.
#include "readings/reading_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Builds a reading for the checks, by default an ordinary Bezug reading in 2026 with an empty
// note. kWh are multiplied by 1000 and rounded to the nearest integer, so 0.3 becomes 300 MilliKwh
// and 1550 becomes 1550000.
Reading At(int month, int day, const char* meter, double kwh,
           ReadingKind kind = ReadingKind::Ordinary, Register reg = Register::Bezug,
           int year = 2026) {
  return {DayOf(year, month, day),
          meter,
          reg,
          static_cast<MilliKwh>(std::llround(kwh * 1000)),
          kind,
          ""};
}

// Every check gets this as today, so 15.03.2026 is accepted and 16.03.2026 is in the future.
const DayNumber kToday = DayOf(2026, 3, 15);

// Meter A: 31.12.2025 = 1000, 31.01. = 1300, 28.02. = 1550.
std::vector<Reading> Book() {
  // The first reading lies in 2025, so it must spell out the kind and register that come before
  // the year parameter.
  return {At(12, 31, "A", 1000, ReadingKind::Ordinary, Register::Bezug, 2025), At(1, 31, "A", 1300),
          At(2, 28, "A", 1550)};
}

// The same, with A taken out and B put in on 10.03.
std::vector<Reading> ExchangedBook() {
  std::vector<Reading> book = Book();
  // The Ausbau of A and the Einbau of B fall on the same day, 10.03.
  book.push_back(At(3, 10, "A", 1600, ReadingKind::Ausbau));
  book.push_back(At(3, 10, "B", 0.3, ReadingKind::Einbau));
  // Sorting puts the book back into ReadingBefore order, which the test loop asserts for every
  // book.
  SortReadings(book);
  return book;
}

// This text is appended to the OfferExchange message and begins with a line break, so it starts on
// its own line.
constexpr char kFalling[] =
    "\nOhne Zählerwechsel kann ein Zählerstand nicht sinken. Wurde der Zähler gewechselt, tragen "
    "Sie das mit „Zählerwechsel...“ ein.";

struct Case {
  const char* what;
  std::vector<Reading> book;
  std::vector<std::size_t> removed;  // CheckChangedReading: one, CheckRemovedReading: one, no added
  std::vector<Reading> added;
  CheckOutcome outcome;
  std::string message;
  // This is the book index of the reading an OfferReplace would replace, and it stays empty for
  // every other outcome here.
  std::optional<std::size_t> replaces;
};

// Picks the check from the shape of the case. With nothing removed, one added reading goes to
// CheckNewReading and several go to CheckNewReadings. One removed index with nothing added is a
// deletion, and one removed with one added is an edit. Only the first removed index and the first
// added reading are used in those two.
ReadingCheck CheckCase(const Case& c) {
  if (c.removed.empty()) {
    return c.added.size() == 1 ? CheckNewReading(c.book, c.added[0], kToday)
                               : CheckNewReadings(c.book, c.added, kToday);
  }
  // Deletions are checked without today's date.
  if (c.added.empty()) return CheckRemovedReading(c.book, c.removed[0]);
  return CheckChangedReading(c.book, c.removed[0], c.added[0], kToday);
}

TEST(readings_Checks, EachRefusalWithItsMessage) {
  std::vector<Reading> withB = Book();
  // B reads on 10.03., after A's last reading on 28.02. A new B reading on 15.02. would overlap A,
  // and the refusal names the span from 16.02., the day after it, to 28.02.
  withB.push_back(At(3, 10, "B", 5));
  std::vector<Reading> falling = Book();
  // 900000 MilliKwh is 900 kWh.
  falling[1].value = 900000;  // edited elsewhere: 1000 → 900 → 1550
  std::vector<Reading> overlap = Book();
  // B reads on 10.02., 20.02. and 10.03. while A reads until 28.02., so this book already holds an
  // overlap from 11.02. to 28.02.
  overlap.push_back(At(2, 10, "B", 1));
  overlap.push_back(At(2, 20, "B", 2));
  overlap.push_back(At(3, 10, "B", 4));
  SortReadings(overlap);  // 31.12. A, 31.01. A, 10.02. B, 20.02. B, 28.02. A, 10.03. B
  const Case cases[] = {
      {"a date in the future",
       Book(),
       {},
       {At(3, 16, "A", 1600)},
       CheckOutcome::Refused,
       "Das Datum 16.03.2026 liegt in der Zukunft (heute ist der 15.03.2026).\nEin Zählerstand "
       "kann erst eingetragen werden, wenn er abgelesen ist.",
       std::nullopt},
      {"today is fine",
       Book(),
       {},
       {At(3, 15, "A", 1600)},
       CheckOutcome::Accepted,
       "",
       std::nullopt},
      {"a negative value",
       Book(),
       {},
       {At(3, 1, "A", -1)},
       CheckOutcome::Refused,
       "Ein Zählerstand kann nicht negativ sein.",
       std::nullopt},
      {"below the previous reading: offers Zählerwechsel...",
       Book(),
       {},
       {At(3, 15, "A", 1500)},
       CheckOutcome::OfferExchange,
       std::string("Der Stand 1500 kWh am 15.03.2026 ist kleiner als der Stand 1550 kWh am "
                   "28.02.2026 (Zähler A, Zählwerk Bezug).") +
           kFalling,
       std::nullopt},
      {"Saldo may fall",
       Book(),
       {},
       {At(3, 1, "A", 1540, ReadingKind::Ordinary, Register::Saldo)},
       CheckOutcome::Accepted,
       "",
       std::nullopt},
      {"a second reading on one day: offered to replace",
       Book(),
       {},
       {At(1, 31, "A", 1310)},
       CheckOutcome::OfferReplace,
       "Für den Zähler A, Zählwerk Bezug gibt es am 31.01.2026 schon einen Stand (1300 kWh).\nSoll "
       "er durch 1310 kWh ersetzt werden?",
       1},
      {"in the middle, above the reading after it",
       Book(),
       {},
       {At(1, 15, "A", 1400)},
       CheckOutcome::Refused,
       "Der Stand 1400 kWh am 15.01.2026 ist größer als der spätere Stand 1300 kWh am 31.01.2026 "
       "(Zähler A, Zählwerk Bezug).\nEin Zählerstand kann nicht sinken.",
       std::nullopt},
      {"in the middle, between its neighbours",
       Book(),
       {},
       {At(1, 15, "A", 1150)},
       CheckOutcome::Accepted,
       "",
       std::nullopt},
      {"overlapping meters",
       withB,
       {},
       {At(2, 15, "B", 1)},
       CheckOutcome::Refused,
       "Der Zähler A und der Zähler B zählen das Zählwerk Bezug beide vom 16.02.2026 bis zum "
       "28.02.2026.\nZwei Zähler eines Zählwerks können nicht zugleich eingebaut sein.",
       std::nullopt},
      {"an Einbau while the old meter has no Ausbau",
       Book(),
       {},
       {At(3, 10, "B", 0.3, ReadingKind::Einbau)},
       CheckOutcome::Refused,
       "Der Zähler B wird am 10.03.2026 eingebaut, aber der Zähler A hat im Zählwerk Bezug keinen "
       "Ausbau.\nTragen Sie den Wechsel mit „Zählerwechsel...“ ein: den letzten Stand des alten "
       "und den ersten Stand des neuen Zählers.",
       std::nullopt},
      {"a meter exchange on one day",
       Book(),
       {},
       {At(3, 10, "A", 1600, ReadingKind::Ausbau), At(3, 10, "B", 0.3, ReadingKind::Einbau)},
       CheckOutcome::Accepted,
       "",
       std::nullopt},
      {"a reading after the Ausbau",
       ExchangedBook(),
       {},
       {At(3, 12, "A", 1700)},
       CheckOutcome::Refused,
       "Der Zähler A, Zählwerk Bezug hat am 12.03.2026 einen Stand, nach seinem Ausbau am "
       "10.03.2026.",
       std::nullopt},
      {"a second Einbau",
       ExchangedBook(),
       {},
       {At(3, 12, "B", 5, ReadingKind::Einbau)},
       CheckOutcome::Refused,
       "Der Zähler B, Zählwerk Bezug ist schon am 10.03.2026 eingebaut; ein zweiter Einbau am "
       "12.03.2026 ist nicht möglich.",
       std::nullopt},
      {"the new meter reads on",
       ExchangedBook(),
       {},
       {At(3, 14, "B", 40)},
       CheckOutcome::Accepted,
       "",
       std::nullopt},
      {"edited above the reading after it",
       Book(),
       {1},
       {At(1, 31, "A", 1600)},
       CheckOutcome::Refused,
       "Der Stand 1600 kWh am 31.01.2026 ist größer als der spätere Stand 1550 kWh am 28.02.2026 "
       "(Zähler A, Zählwerk Bezug).\nEin Zählerstand kann nicht sinken.",
       std::nullopt},
      {"edited onto another reading's day",
       Book(),
       {1},
       {At(2, 28, "A", 1560)},
       CheckOutcome::OfferReplace,
       "Für den Zähler A, Zählwerk Bezug gibt es am 28.02.2026 schon einen Stand (1550 kWh).\nSoll "
       "er durch 1560 kWh ersetzt werden?",
       2},
      {"edited between its neighbours",
       Book(),
       {1},
       {At(1, 31, "A", 1250)},
       CheckOutcome::Accepted,
       "",
       std::nullopt},
      {"the old meter's Ausbau deleted",
       ExchangedBook(),
       {3},
       {},
       CheckOutcome::Refused,
       "Der Zähler B wird am 10.03.2026 eingebaut, aber der Zähler A hat im Zählwerk Bezug keinen "
       "Ausbau.\nTragen Sie den Wechsel mit „Zählerwechsel...“ ein: den letzten Stand des alten "
       "und den ersten Stand des neuen Zählers.",
       std::nullopt},
      {"a reading in the middle deleted",
       Book(),
       {1},
       {},
       CheckOutcome::Accepted,
       "",
       std::nullopt},
      // What a file edited elsewhere already holds does not stop other entries.
      {"an old contradiction elsewhere",
       falling,
       {},
       {At(3, 1, "A", 1600)},
       CheckOutcome::Accepted,
       "",
       std::nullopt},
      // B counts 10.02.–10.03. beside A: more of B there is refused, less
      // of it is a step towards putting it right.
      {"a reading into an old overlap",
       overlap,
       {},
       {At(2, 25, "B", 3)},
       CheckOutcome::Refused,
       "Der Zähler A und der Zähler B zählen das Zählwerk Bezug beide vom 11.02.2026 bis zum "
       "28.02.2026.\nZwei Zähler eines Zählwerks können nicht zugleich eingebaut sein.",
       std::nullopt},
      {"B's first reading deleted: the overlap narrows",
       overlap,
       {2},
       {},
       CheckOutcome::Accepted,
       "",
       std::nullopt},
  };
  for (const Case& c : cases) {
    // Each book must already be in the order the checks expect. The ASSERT ends the whole test at
    // the first unsorted book.
    ASSERT_TRUE(std::is_sorted(c.book.begin(), c.book.end(), ReadingBefore)) << c.what;
    const ReadingCheck check = CheckCase(c);
    EXPECT_EQ(check.outcome, c.outcome) << c.what;
    EXPECT_EQ(check.message, c.message) << c.what;
    EXPECT_EQ(check.replaces, c.replaces) << c.what;
    // accepted() must be true exactly for Accepted, so OfferReplace and OfferExchange do not count
    // as accepted.
    EXPECT_EQ(check.accepted(), c.outcome == CheckOutcome::Accepted) << c.what;
  }
}

TEST(readings_Checks, TypedValuesAsEverywhereInTheProgram) {
  struct Case {
    const char* text;
    std::optional<MilliKwh> milli;
    const char* message;
  };
  // In typed text a point can group thousands, as in 45.210,5 = 45210500, or mark decimals, as in
  // 0.3 = 300. More than three decimals are refused, not rounded.
  const Case cases[] = {
      {"45210,5", 45210500, ""},
      {"45.210,5", 45210500, ""},
      {"0.3", 300, ""},
      {"1000,125", 1000125, ""},
      {"abc", std::nullopt, "Zählerstand: „abc“ ist keine Zahl."},
      {"-5", std::nullopt, "Zählerstand: „-5“ ist negativ; erlaubt sind nur Beträge ab 0."},
      {"1,2345", std::nullopt, "Zählerstand: „1,2345“ hat mehr als drei Nachkommastellen."},
      {"", std::nullopt, "Zählerstand: Bitte geben Sie einen Betrag ein."},
  };
  for (const Case& c : cases) {
    std::string message;
    // ReadTypedValue reports through its message reference. It returns no value exactly when it
    // sets a message, and an accepted text leaves the message empty.
    EXPECT_EQ(ReadTypedValue(c.text, message), c.milli) << c.text;
    EXPECT_EQ(message, c.message) << c.text;
  }
}

TEST(readings_Checks, AReadingDatedInTheFutureIsKeptAndFlagged) {
  std::vector<Reading> book = Book();
  book.push_back(At(4, 1, "A", 1800));  // a clock that was wrong
  // Index 3 is the 01.04. reading after the three in Book(). It counts as future only while today
  // is before its date, so with today on 01.04.2026 none is flagged.
  EXPECT_EQ(FutureReadings(book, kToday), std::vector<std::size_t>{3});
  EXPECT_TRUE(FutureReadings(book, DayOf(2026, 4, 1)).empty());
  // It stays a reading among the others: an entry before it is checked
  // against it.
  EXPECT_EQ(CheckNewReading(book, At(3, 15, "A", 1900), kToday).outcome, CheckOutcome::Refused);
}

}  // namespace
