/*
 * Checks the sheets reader's number-text helpers against fixed tables. They decide which built-in
 * format ids and which format codes make a cell a date, a time, a date with time or a plain
 * number. They turn serial day numbers into German day and minute stamps in the 1900 and 1904
 * systems, and they write numbers without an exponent to fifteen significant digits. Each test
 * walks its table and streams the failing input into the failure message.
 */
#include "loadcurve/sheets/sheet_number_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Per the table, ids 14 to 17 give a date, 18 to 21 and 45 to 47 a time, and 22 a date with time;
// the ids next to those ranges, such as 13, 23, 44 and 48, stay numbers.
TEST(SheetNumberText, BuiltInFormatsThatShowDatesAndTimes) {
  struct Case {
    int id;
    NumberShape shape;
  };
  const std::vector<Case> cases = {
      {0, NumberShape::Number},  {2, NumberShape::Number},    {13, NumberShape::Number},
      {14, NumberShape::Date},   {17, NumberShape::Date},     {18, NumberShape::Time},
      {21, NumberShape::Time},   {22, NumberShape::DateTime}, {23, NumberShape::Number},
      {44, NumberShape::Number}, {45, NumberShape::Time},     {47, NumberShape::Time},
      {48, NumberShape::Number}, {49, NumberShape::Number},
  };
  for (const Case& c : cases) EXPECT_EQ(ShapeOfBuiltInFormat(c.id), c.shape) << c.id;
}

// Per the cases, d, y and h count only outside quoted text, outside [...] brackets and when not
// escaped by a backslash or following an underscore. "[h]:mm" and "mm:ss" keep none of them and
// stay numbers. A leading "[$-407]" does not hide the date letters after it, and an empty code is
// a number.
TEST(SheetNumberText, FormatCodesWithDYOrHOutsideQuotesAndBrackets) {
  struct Case {
    const char* code;
    NumberShape shape;
  };
  const std::vector<Case> cases = {
      {"DD.MM.YYYY HH:MM", NumberShape::DateTime},
      {"dd/mm/yyyy\\ hh:mm", NumberShape::DateTime},
      {"yyyy-mm-dd", NumberShape::Date},
      {"[$-407]dd.mm.yyyy", NumberShape::Date},
      {"h:mm", NumberShape::Time},
      {"General", NumberShape::Number},
      {"0.000\" kWh/d\"", NumberShape::Number},
      {"[h]:mm", NumberShape::Number},
      {"#,##0.00 [$€-407]", NumberShape::Number},
      {"0\\d", NumberShape::Number},
      {"0_d", NumberShape::Number},
      {"mm:ss", NumberShape::Number},
      {"", NumberShape::Number},
  };
  for (const Case& c : cases) EXPECT_EQ(ShapeOfFormatCode(c.code), c.shape) << c.code;
}

TEST(SheetNumberText, SerialDaysBecomeGermanStampsToTheNearestMinute) {
  struct Case {
    const char* number;
    NumberShape shape;
    bool date1904;
    // std::nullopt marks input that yields no text: a negative day, a day past serial 2958465
    // (31.12.9999) and strings that are not numbers.
    std::optional<std::string> text;
  };
  const std::vector<Case> cases = {
      // 01.01.1900 is day 1; 01.01.2024 is 124 × 365 days and the 30 leap
      // days 1904 … 2020 later, and the false 29.02.1900 counts one more:
      // 1 + 45260 + 30 + 1 = 45292.
      {"45292", NumberShape::Date, false, "01.01.2024"},
      {"45292", NumberShape::DateTime, false, "01.01.2024 00:00"},
      // 0.010416666664 × 1440 = 14.999999996 minutes: 00:15.
      {"45292.010416666664", NumberShape::DateTime, false, "01.01.2024 00:15"},
      // A date format keeps the time the number has.
      {"45292.5", NumberShape::Date, false, "01.01.2024 12:00"},
      // 0.75 × 1440 = 1080 minutes; 0.9999 × 1440 = 1439.86, rounded 24:00.
      {"0.75", NumberShape::Time, false, "18:00"},
      {"0.9999", NumberShape::Time, false, "24:00"},
      // A time format over a whole stamp keeps its day.
      {"45292.75", NumberShape::Time, false, "01.01.2024 18:00"},
      // The 1900 system: day 1 is 01.01.1900, 59 the 28.02., 60 the false
      // 29.02., 61 the 01.03.
      {"1", NumberShape::Date, false, "01.01.1900"},
      {"59", NumberShape::Date, false, "28.02.1900"},
      {"60", NumberShape::Date, false, "29.02.1900"},
      {"61", NumberShape::Date, false, "01.03.1900"},
      {"0", NumberShape::DateTime, false, "00.01.1900 00:00"},
      {"2958465", NumberShape::Date, false, "31.12.9999"},
      // The 1904 system counts from 01.01.1904: 43217 = 44679 − 1462 days,
      // 44679 being 28.04.2022 in the 1900 system.
      {"0", NumberShape::Date, true, "01.01.1904"},
      {"43217", NumberShape::Date, true, "28.04.2022"},
      {"43217.989583333336", NumberShape::DateTime, true, "28.04.2022 23:45"},
      // 23:59:59.6 = 0.99999537 days = 1439.9933 minutes: the next midnight.
      {"43217.99999537037", NumberShape::DateTime, true, "29.04.2022 00:00"},
      {"-1", NumberShape::Date, false, std::nullopt},
      {"2958466", NumberShape::Date, false, std::nullopt},
      {"heute", NumberShape::Date, false, std::nullopt},
      {"", NumberShape::Date, false, std::nullopt},
  };
  // The expected optional is compared whole, so a text where none is expected fails just like a
  // wrong text.
  for (const Case& c : cases) {
    EXPECT_EQ(SerialDateText(c.number, c.shape, c.date1904), c.text) << c.number;
  }
}

// Per the cases, exponents are written out in full, the value is rounded to fifteen significant
// digits with trailing zeros dropped, negative zero prints as 0, and text that is not a number
// comes back unchanged.
TEST(SheetNumberText, NumbersWithoutExponentToFifteenDigits) {
  struct Case {
    const char* number;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"1.7E-2", "0.017"},
      // 0.12099999999999999 to 15 significant digits: 0.121000000000000.
      {"0.12099999999999999", "0.121"},
      {"11447.758", "11447.758"},
      {"11.447758000000001", "11.447758"},
      {"-2.5E-7", "-0.00000025"},
      {"1E+20", "100000000000000000000"},
      // 1.23456789012345|678e17 rounds up in the 15th digit.
      {"123456789012345678", "123456789012346000"},
      {"45", "45"},
      {"0", "0"},
      {"-0.0", "0"},
      {"0.1", "0.1"},
      {"kaputt", "kaputt"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainNumberText(c.number), c.text) << c.number;
}

}  // namespace
