// The fields of readings files: the dates, numbers, registers and header
// words that households' spreadsheets and meter apps write.
#include "readings/reading_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "readings/calendar.h"

namespace {

// Dates are read in German form with one or two digits for day and month and two or four for the
// year, or in ISO form. Either may be followed by a time and surrounded by blanks. The cases
// accept 1900 but refuse 1899 and 2200, and they refuse other separators and trailing words other
// than a time or Uhr.
TEST(readings_Fields, DatesInTheirGermanAndIsoForms) {
  struct Case {
    const char* text;
    std::optional<DayNumber> day;
  };
  // Most cases should land on this one day, so each form is checked against the same number.
  const DayNumber jan6 = DayOf(2026, 1, 6);
  const Case cases[] = {
      {"06.01.2026", jan6},
      {"6.1.2026", jan6},
      {" 06.01.2026 ", jan6},
      {"06.01.26", jan6},  // two digits: the 2000s
      {"2026-01-06", jan6},
      {"2026-01-06 08:15", jan6},
      {"2026-01-06T08:15:00Z", jan6},
      {"2026-01-06T08:15:00.000+01:00", jan6},
      {"06.01.2026 08:15", jan6},
      {"06.01.2026 8:15 Uhr", jan6},
      {"29.02.2024", DayOf(2024, 2, 29)},
      {"31.12.1900", DayOf(1900, 12, 31)},
      {"29.02.2026", std::nullopt},  // no such day
      {"31.04.2026", std::nullopt},
      {"06.13.2026", std::nullopt},
      {"06.01.226", std::nullopt},   // three digits of a year
      {"06.01.1899", std::nullopt},  // before any reading
      {"01.01.2200", std::nullopt},  // after any reading
      {"2026/01/06", std::nullopt},
      {"06-01-2026", std::nullopt},
      {"06.01.2026x", std::nullopt},
      {"06.01.2026 morgens", std::nullopt},
      {"Datum", std::nullopt},
      {"", std::nullopt},
      {"123.01.2026", std::nullopt},
      {"20260-01-06", std::nullopt},
  };
  // Both sides are optionals, so a refused text must give no value and an accepted one exactly
  // this day.
  for (const Case& c : cases) EXPECT_EQ(ParseReadingDate(c.text), c.day) << c.text;
}

// A lone separator followed by exactly three digits could be a thousands group, so 45,210 and
// 1.234 stay Ambiguous. The hint is decided when a mark repeats, when both marks appear (the last
// is the decimal), when other than three digits follow, or when the part before it cannot start a
// group.
TEST(readings_Fields, EachNumberSaysWhatItCanAboutTheDecimalSeparator) {
  struct Case {
    const char* text;
    DecimalHint hint;
  };
  // NotANumber is kept apart from None, which is a number without any separator, as in 45210.
  const Case cases[] = {
      {"45210", DecimalHint::None},
      {"45210,5", DecimalHint::Comma},
      {"45210.5", DecimalHint::Point},
      {"45.210,5", DecimalHint::Comma},
      {"45,210.5", DecimalHint::Point},
      {"1.234.567", DecimalHint::Comma},  // a repeated '.' only groups
      {"1,234,567", DecimalHint::Point},
      {"45,210", DecimalHint::Ambiguous},  // 45.21 or 45210
      {"1.234", DecimalHint::Ambiguous},
      {"45210,123", DecimalHint::Comma},  // four digits before: no group of three
      {"0,123", DecimalHint::Comma},      // a group never begins with 0
      {"45,21", DecimalHint::Comma},
      {"45 210,5 kWh", DecimalHint::Comma},
      {"abc", DecimalHint::NotANumber},
      {"", DecimalHint::NotANumber},
  };
  for (const Case& c : cases) EXPECT_EQ(DecimalHintOf(c.text), c.hint) << c.text;
}

// The file's decimal mark decides the reading, and the other mark may only group thousands.
TEST(readings_Fields, ValuesUnderTheFilesDecimalSeparator) {
  struct Case {
    const char* text;
    char decimal;
    MilliKwh milli;
    ValueProblem problem;
  };
  // Each case pairs a text and the file's decimal mark with the expected MilliKwh and problem.
  const Case cases[] = {
      {"45210", ',', 45210000, ValueProblem::None},
      {"45210,5", ',', 45210500, ValueProblem::None},
      {"45.210,5", ',', 45210500, ValueProblem::None},
      {"45,210.5", '.', 45210500, ValueProblem::None},
      {"45,210", ',', 45210, ValueProblem::None},     // 45.210 kWh
      {"45,210", '.', 45210000, ValueProblem::None},  // 45210 kWh
      {"1.234", ',', 1234000, ValueProblem::None},
      {"1.234", '.', 1234, ValueProblem::None},
      {"45 210,5", ',', 45210500, ValueProblem::None},
      {"45\xC2\xA0"
       "210,5",
       ',', 45210500, ValueProblem::None},  // no-break blank
      {"45210,5 kWh", ',', 45210500, ValueProblem::None},
      {"45210,5kWh", ',', 45210500, ValueProblem::None},
      {"+12", ',', 12000, ValueProblem::None},
      {",5", ',', 500, ValueProblem::None},
      // More than three decimals: rounded to the thousandth, half up.
      {"0,3334", ',', 333, ValueProblem::None},
      {"0,3335", ',', 334, ValueProblem::None},
      {"999999999,999", ',', 999999999999, ValueProblem::None},
      {"1000000000", ',', 1000000000000, ValueProblem::None},
      {"1000000000,001", ',', 0, ValueProblem::TooLarge},
      {"99999999999", ',', 0, ValueProblem::TooLarge},
      {"45210.5", ',', 0, ValueProblem::Grouping},  // against the file's comma
      {"45,2105", '.', 0, ValueProblem::Grouping},
      {"1.23.456", ',', 0, ValueProblem::Grouping},
      {"12,5,0", ',', 0, ValueProblem::Grouping},
      {"-5", ',', 0, ValueProblem::Negative},
      {"", ',', 0, ValueProblem::Empty},
      {"  ", ',', 0, ValueProblem::Empty},
      {"abc", ',', 0, ValueProblem::NotANumber},
      {"12 abc", ',', 0, ValueProblem::NotANumber},
      {"1e3", ',', 0, ValueProblem::NotANumber},
      {"45 ", ',', 45000, ValueProblem::None},
      {"1 234 567", ',', 1234567000, ValueProblem::None},
      {"4 5", ',', 0, ValueProblem::NotANumber},  // a blank only before three digits
      {"45 2100", ',', 0, ValueProblem::NotANumber},
  };
  for (const Case& c : cases) {
    const ValueField field = ParseValueField(c.text, c.decimal);
    EXPECT_EQ(field.problem, c.problem) << c.text << " with " << c.decimal;
    // A refused field's milli is not compared, so these cases leave its value on refusal open.
    if (c.problem == ValueProblem::None) {
      EXPECT_EQ(field.milli, c.milli) << c.text;
    }
  }
  // The quoted text is trimmed, as " -5 " shows, and an empty field gets a message without quotes.
  EXPECT_EQ(ValueProblemText("abc", ValueProblem::NotANumber), "„abc“ ist kein Zählerstand");
  EXPECT_EQ(ValueProblemText(" -5 ", ValueProblem::Negative), "„-5“ ist negativ");
  EXPECT_EQ(ValueProblemText("", ValueProblem::Empty), "kein Zählerstand");
}

// Register names match without regard to case and may carry HT or NT. OBIS codes 1.8.0, 1.8.1,
// 1.8.2 and 2.8.0 map to Bezug, BezugHT, BezugNT and Einspeisung, also with the 1-0: prefix and
// the *255 suffix. 3.8.0, Bezugs and an empty text match nothing.
TEST(readings_Fields, RegistersByNameAndObisCode) {
  struct Case {
    const char* text;
    std::optional<Register> reg;
  };
  const Case cases[] = {
      {"Bezug", Register::Bezug},
      {"bezug ht", Register::BezugHT},
      {"Bezug NT", Register::BezugNT},
      {"Saldo", Register::Saldo},
      {"Einspeisung", Register::Einspeisung},
      {"ERZEUGUNG", Register::Erzeugung},
      {"HT", Register::BezugHT},
      {"1.8.0", Register::Bezug},
      {"1.8.1", Register::BezugHT},
      {"1.8.2", Register::BezugNT},
      {"2.8.0", Register::Einspeisung},
      {"1-0:1.8.0*255", Register::Bezug},
      {"1-0:2.8.0", Register::Einspeisung},
      {"3.8.0", std::nullopt},
      {"Bezugs", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRegisterField(c.text), c.reg) << c.text;

  // An empty kind is an ordinary reading. Matching ignores case and surrounding blanks, and an
  // unknown word such as Wechsel gives no kind.
  EXPECT_EQ(ParseKindField(""), ReadingKind::Ordinary);
  EXPECT_EQ(ParseKindField("Ablesung"), ReadingKind::Ordinary);
  EXPECT_EQ(ParseKindField("abrechnung"), ReadingKind::Abrechnung);
  EXPECT_EQ(ParseKindField("Einbau"), ReadingKind::Einbau);
  EXPECT_EQ(ParseKindField(" AUSBAU "), ReadingKind::Ausbau);
  EXPECT_EQ(ParseKindField("Wechsel"), std::nullopt);
}

// ClassifyHeaderCell gives each header text a column role. A value column that names a register,
// by word or OBIS code, also carries that register.
TEST(readings_Fields, HeaderWordsNameTheirColumns) {
  struct Case {
    const char* text;
    ColumnRole role;
    std::optional<Register> reg;
  };
  // Verbrauch and Kosten are Ignored, while Ablesender, though it starts like Ablesedatum, and an
  // empty cell are Unknown.
  const Case cases[] = {
      {"Datum", ColumnRole::Date, std::nullopt},
      {"Ablesedatum", ColumnRole::Date, std::nullopt},
      {"Date", ColumnRole::Date, std::nullopt},
      {"Datum/Uhrzeit", ColumnRole::Date, std::nullopt},
      {"Zählerstand", ColumnRole::Value, std::nullopt},
      {"ZÄHLERSTAND (kWh)", ColumnRole::Value, std::nullopt},
      {"Stand", ColumnRole::Value, std::nullopt},
      {"Wert", ColumnRole::Value, std::nullopt},
      {"kWh", ColumnRole::Value, std::nullopt},
      {"Meter reading (kWh)", ColumnRole::Value, std::nullopt},
      {"Zählerstand HT", ColumnRole::Value, Register::BezugHT},
      {"1-0:2.8.0*255", ColumnRole::Value, Register::Einspeisung},
      {"Einspeisung", ColumnRole::Value, Register::Einspeisung},
      {"Zähler", ColumnRole::Meter, std::nullopt},
      {"Zählernr.", ColumnRole::Meter, std::nullopt},
      {"Zählernummer", ColumnRole::Meter, std::nullopt},
      {"Zählwerk", ColumnRole::Register, std::nullopt},
      {"OBIS", ColumnRole::Register, std::nullopt},
      {"Art", ColumnRole::Kind, std::nullopt},
      {"Notiz", ColumnRole::Note, std::nullopt},
      {"Bemerkung", ColumnRole::Note, std::nullopt},
      // What was used and paid is no reading, even in kWh.
      {"Verbrauch (kWh)", ColumnRole::Ignored, std::nullopt},
      {"Kosten", ColumnRole::Ignored, std::nullopt},
      {"Ablesender", ColumnRole::Unknown, std::nullopt},
      {"", ColumnRole::Unknown, std::nullopt},
  };
  for (const Case& c : cases) {
    const HeaderCell cell = ClassifyHeaderCell(c.text);
    EXPECT_EQ(cell.role, c.role) << c.text;
    // reg is checked for every case, so a column word without a register must leave it empty.
    EXPECT_EQ(cell.reg, c.reg) << c.text;
  }
}

}  // namespace
