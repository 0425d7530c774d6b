// A reading as a German household types it: the thousands point of the
// bill, the decimal comma, and the one form that reads two ways.
#include "readings/typed_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(readings_TypedReading, APointBeforeThreeDigitsReadsTwoWays) {
  struct Case {
    const char* text;
    std::optional<MilliKwh> value;
    std::optional<MilliKwh> decimal;  // set: the text reads two ways
  };
  const Case cases[] = {
      // As the bill prints them: thousands, or a meter app's three decimals.
      {"12.000", 12'000'000, 12'000},
      {"12.450", 12'450'000, 12'450},
      {" 12.800 ", 12'800'000, 12'800},
      {"1.234", 1'234'000, 1'234},
      {"999.999", 999'999'000, 999'999},
      // One way only.
      {"1.234,5", 1'234'500, std::nullopt},  // the German thousands point and comma
      {"1,234.5", 1'234'500, std::nullopt},  // the English ones
      {"1.234.567", 1'234'567'000, std::nullopt},
      {"12,000", 12'000, std::nullopt},       // a comma is the decimal one
      {"12.45", 12'450, std::nullopt},        // no group of three
      {"1234.567", 1'234'567, std::nullopt},  // four digits are no group before a point
      {"0.125", 125, std::nullopt},           // a group never begins with 0
      {"45210", 45'210'000, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"-12.000", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TypedReading typed = ReadTypedReading(c.text);
    EXPECT_EQ(typed.value, c.value);
    EXPECT_EQ(typed.decimal, c.decimal);
    EXPECT_EQ(typed.ambiguous(), c.decimal.has_value());
    EXPECT_EQ(typed.message.empty(), c.value.has_value()) << typed.message;
  }
  EXPECT_EQ(ReadTypedReading("abc").message, "Zählerstand: „abc“ ist keine Zahl.");

  const TypedReading twelve = ReadTypedReading("12.000");
  EXPECT_EQ(AmbiguityQuestion(twelve), "Meinten Sie 12 000 kWh oder 12,000 kWh?");
  EXPECT_EQ(ThousandsAnswer(twelve), "12 000 kWh");
  EXPECT_EQ(DecimalAnswer(twelve), "12,000 kWh");
}

TEST(readings_TypedReading, TheReadingThatFitsBetweenTheNeighboursIsProposed) {
  struct Case {
    const char* what;
    const char* text;
    NeighbourReadings neighbours;
    MilliKwh proposed;
  };
  const Case cases[] = {
      {"no neighbours: thousands", "12.000", {}, 12'000'000},
      {"after 12 000: thousands", "12.450", {12'000'000, std::nullopt}, 12'450'000},
      {"between 10 and 20 kWh: the decimals", "12.000", {10'000, 20'000}, 12'000},
      {"before 13 kWh only the decimals fit", "12.000", {std::nullopt, 13'000}, 12'000},
      {"both fit: thousands", "12.000", {5'000, 50'000'000}, 12'000'000},
      {"neither fits: thousands", "12.000", {13'000'000, 14'000'000}, 12'000'000},
      {"one way only: as it reads", "12,5", {20'000'000, std::nullopt}, 12'500},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProposedReading(ReadTypedReading(c.text), c.neighbours), c.proposed) << c.what;
  }
}

TEST(readings_TypedReading, NeighboursAreTheMetersReadingsAroundTheDay) {
  const auto at = [](int month, int day, const char* meter, Register reg, MilliKwh value) {
    return Reading{DayOf(2026, month, day), meter, reg, value, ReadingKind::Ordinary, ""};
  };
  const std::vector<Reading> book = {
      at(1, 1, "A", Register::Bezug, 1'000'000), at(2, 1, "A", Register::Bezug, 1'300'000),
      at(2, 1, "B", Register::Bezug, 9'000'000), at(2, 1, "A", Register::Einspeisung, 50'000),
      at(3, 1, "A", Register::Bezug, 1'600'000), at(4, 1, "A", Register::Bezug, 1'900'000)};
  const NeighbourReadings between = NeighboursOf(book, "A", Register::Bezug, DayOf(2026, 2, 15));
  EXPECT_EQ(between.before, 1'300'000);
  EXPECT_EQ(between.after, 1'600'000);
  // Its own day counts as neither; the reading changed is left out.
  const NeighbourReadings changed =
      NeighboursOf(book, "A", Register::Bezug, DayOf(2026, 3, 1), std::size_t{4});
  EXPECT_EQ(changed.before, 1'300'000);
  EXPECT_EQ(changed.after, 1'900'000);
  const NeighbourReadings none = NeighboursOf(book, "C", Register::Bezug, DayOf(2026, 2, 15));
  EXPECT_FALSE(none.before.has_value());
  EXPECT_FALSE(none.after.has_value());
}

TEST(readings_TypedReading, UnmistakableTextsReadOneWayOnly) {
  struct Case {
    MilliKwh milli;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {12'345'000, 1, "12 345,0 kWh"}, {12'345, 3, "12,345 kWh"},
      {12'000'000, 0, "12 000 kWh"},   {1'234'567'890, 0, "1 234 568 kWh"},
      {999'950, 1, "1 000,0 kWh"},     {0, 1, "0,0 kWh"},
      {120'500, 4, "120,5000 kWh"},    {14'480'300, 1, "14 480,3 kWh"},
  };
  for (const Case& c : cases) EXPECT_EQ(UnmistakableKwh(c.milli, c.decimals), c.text) << c.text;
}

}  // namespace
