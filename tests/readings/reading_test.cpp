// A reading's names, its value in thousandths and the order of readings.
#include "readings/reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Checks the vocabulary of a single reading: register and kind names round-trip through their
// lookups, kWh values convert to thousandths and back to text, readings sort into a fixed order
// within a day, repeats are recognised, and each reading gets a step from the one before it. Steps
// are counted separately for each meter and register. Every expected table is worked by hand, so a
// change to any of these rules shows up as a mismatch here.
TEST(readings_Reading, RegistersAndKindsByTheirNames) {
  const char* names[] = {"Bezug", "Bezug HT", "Bezug NT", "Saldo", "Einspeisung", "Erzeugung"};
  // names must stay in the order of kRegisters, because the same index pairs a register with its
  // text.
  for (std::size_t i = 0; i < kRegisters.size(); ++i) {
    EXPECT_EQ(RegisterName(kRegisters[i]), names[i]);
    EXPECT_EQ(RegisterNamed(names[i]), kRegisters[i]);
  }
  // Lookup by name is case-sensitive, so a lower-case name finds nothing.
  EXPECT_EQ(RegisterNamed("bezug"), std::nullopt);
  EXPECT_TRUE(IsBezugSide(Register::Saldo));
  EXPECT_FALSE(IsBezugSide(Register::Einspeisung));
  EXPECT_FALSE(IsBezugSide(Register::Erzeugung));
  // Saldo may go down, as on a netting meter; the spread test relies on this to accept −20 kWh in
  // June.
  EXPECT_TRUE(MayFall(Register::Saldo));
  EXPECT_FALSE(MayFall(Register::Bezug));

  EXPECT_EQ(KindName(ReadingKind::Ordinary), "");
  EXPECT_EQ(KindName(ReadingKind::Abrechnung), "Abrechnung");
  EXPECT_EQ(KindNamed("Einbau"), ReadingKind::Einbau);
  EXPECT_EQ(KindNamed("Ausbau"), ReadingKind::Ausbau);
  EXPECT_EQ(KindNamed("Tausch"), std::nullopt);
  // A reading with no meter number still gets a readable label.
  EXPECT_EQ(MeterLabel(""), "Zähler ohne Nummer");
  EXPECT_EQ(MeterLabel("1ESY1160"), "Zähler 1ESY1160");
}

TEST(readings_Reading, ValuesInThousandths) {
  struct Case {
    double kwh;
    std::optional<MilliKwh> milli;
    const char* comma;  // as the file writes it
    const char* point;  // as the program's texts write it
  };
  // 0.0004 kWh rounds to 0 thousandths, 1e9 kWh is the largest value accepted, and one thousandth
  // more or any negative value gives nullopt. The texts drop trailing zeros, so 1000.1 becomes
  // "1000,1".
  const Case cases[] = {
      {45210, 45210000, "45210", "45210"},
      {0.3, 300, "0,3", "0.3"},
      {1000.125, 1000125, "1000,125", "1000.125"},
      {1000.1, 1000100, "1000,1", "1000.1"},
      {0.001, 1, "0,001", "0.001"},
      {0, 0, "0", "0"},
      {0.0004, 0, "0", "0"},  // below a thousandth
      {1e9, 1000000000000, "1000000000", "1000000000"},
      {1e9 + 0.001, std::nullopt, "", ""},
      {-0.001, std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MilliOf(c.kwh), c.milli) << c.kwh;
    if (!c.milli) continue;
    EXPECT_EQ(ValueText(*c.milli, ','), c.comma) << c.kwh;
    EXPECT_EQ(ValueText(*c.milli, '.'), c.point) << c.kwh;
    EXPECT_DOUBLE_EQ(KwhOf(*c.milli), static_cast<double>(*c.milli) / 1000);
  }
  // ValueText writes negative thousandths even though MilliOf refuses negative kWh.
  EXPECT_EQ(ValueText(-20500, '.'), "-20.5");  // a Saldo difference
}

TEST(readings_Reading, WithinADayAnExchangeReadsFromTopToBottom) {
  const DayNumber day = DayOf(2026, 5, 14);
  const auto at = [&](DayNumber d, const char* meter, Register reg, ReadingKind kind) {
    return Reading{d, meter, reg, 0, kind, ""};
  };
  std::vector<Reading> readings = {
      at(day, "neu", Register::BezugNT, ReadingKind::Einbau),
      at(day, "neu", Register::BezugHT, ReadingKind::Einbau),
      at(day, "Z", Register::Einspeisung, ReadingKind::Ordinary),
      at(day + 1, "alt", Register::Bezug, ReadingKind::Ordinary),
      at(day, "alt", Register::Bezug, ReadingKind::Ausbau),
      at(day, "A", Register::Bezug, ReadingKind::Abrechnung),
      at(day - 1, "zzz", Register::Erzeugung, ReadingKind::Einbau),
  };
  // Readings sort by day first. Within a day Ausbau comes first and Einbau last, so an exchange
  // reads out the old meter before the new one is read in.
  SortReadings(readings);
  const std::vector<Reading> expected = {
      at(day - 1, "zzz", Register::Erzeugung, ReadingKind::Einbau),
      at(day, "alt", Register::Bezug, ReadingKind::Ausbau),
      at(day, "A", Register::Bezug, ReadingKind::Abrechnung),
      at(day, "Z", Register::Einspeisung, ReadingKind::Ordinary),
      at(day, "neu", Register::BezugHT, ReadingKind::Einbau),
      at(day, "neu", Register::BezugNT, ReadingKind::Einbau),
      at(day + 1, "alt", Register::Bezug, ReadingKind::Ordinary),
  };
  EXPECT_EQ(readings, expected);

  // A second import repeats a reading when day, meter, register and value
  // are the same; its kind and note are the household's own.
  Reading a = at(day, "A", Register::Bezug, ReadingKind::Ordinary);
  Reading b = a;
  b.kind = ReadingKind::Abrechnung;
  b.note = "Jahresablesung";
  // Kind and note are left out of the comparison.
  EXPECT_TRUE(SameReading(a, b));
  b.value = 1;
  EXPECT_FALSE(SameReading(a, b));
}

TEST(readings_Reading, EachReadingsStepFromTheOneBefore) {
  const auto at = [](int month, int day, const char* meter, Register reg, MilliKwh value) {
    return Reading{DayOf(2026, month, day), meter, reg, value, ReadingKind::Ordinary, ""};
  };
  // A: 1000 on 06.01., 1310 on 06.02. (31 days, 310 kWh, 10 a day), a
  // second reading of 06.02. (1312: from 06.01. too), 1590 on 06.03.
  // (28 days after 06.02., 278 kWh from 1312). HT of A and meter B each
  // begin their own steps.
  const std::vector<Reading> readings = {
      at(1, 6, "A", Register::Bezug, 1000000), at(1, 6, "A", Register::BezugHT, 5000),
      at(2, 6, "A", Register::Bezug, 1310000), at(2, 6, "A", Register::Bezug, 1312000),
      at(2, 6, "B", Register::Bezug, 300),     at(3, 6, "A", Register::Bezug, 1590000),
      at(3, 6, "A", Register::BezugHT, 5620),
  };
  // steps runs parallel to readings and is nullopt for the first reading of each meter and
  // register.
  const std::vector<std::optional<ReadingStep>> steps = StepsOf(readings);
  ASSERT_EQ(steps.size(), readings.size());
  EXPECT_FALSE(steps[0]);
  EXPECT_FALSE(steps[1]);
  ASSERT_TRUE(steps[2]);
  EXPECT_EQ(steps[2]->days, 31);
  EXPECT_EQ(steps[2]->energy, 310000);
  EXPECT_DOUBLE_EQ(steps[2]->kwhPerDay, 10.0);
  ASSERT_TRUE(steps[3]);
  // The second reading of 06.02. also steps from 06.01.: 1312000 − 1000000 = 312000, not 2000 from
  // 1310000.
  EXPECT_EQ(steps[3]->energy, 312000);
  EXPECT_FALSE(steps[4]);
  ASSERT_TRUE(steps[5]);
  // 06.03. steps from the later reading of 06.02.: 1590000 − 1312000 = 278000.
  EXPECT_EQ(steps[5]->days, 28);
  EXPECT_EQ(steps[5]->energy, 278000);
  ASSERT_TRUE(steps[6]);
  // HT goes from 06.01. to 06.03., 31 + 28 = 59 days, with 5620 − 5000 = 620 thousandths, which is
  // 0.62 kWh.
  EXPECT_EQ(steps[6]->days, 59);
  EXPECT_DOUBLE_EQ(steps[6]->kwhPerDay, 0.62 / 59);

  // Meters come back in the order first seen, without duplicates and without the empty number.
  EXPECT_EQ(KnownMeters({at(1, 1, "", Register::Bezug, 0), at(1, 2, "B", Register::Bezug, 0),
                         at(1, 3, "A", Register::Bezug, 0), at(1, 4, "B", Register::Saldo, 0)}),
            (std::vector<std::string>{"B", "A"}));
}

}  // namespace
