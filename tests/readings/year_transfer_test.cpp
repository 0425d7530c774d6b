// The year as the readings give it, beside what the year holds: which
// months are offered and which are ticked for "In das Jahr übernehmen...".
#include "readings/year_transfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

Reading At(int year, int month, int day, double kwh, Register reg = Register::Bezug) {
  return {DayOf(year, month, day), "", reg, static_cast<MilliKwh>(std::llround(kwh * 1000)),
          ReadingKind::Ordinary,   ""};
}

TEST(readings_YearTransfer, CompleteMonthsThatDifferAreTicked) {
  // Even spread. January 1290.5 − 1000 = 290.5, as the year holds it;
  // February 1540.25 − 1290.5 = 249.75, empty in the year; March
  // 1801.004 − 1540.25 = 260.754, shown and stored as 260.75, the year holds
  // 100.00; April 01.–15. 1900 − 1801.004 = 98.996 of 15 days, partial and
  // not offered: the 16th is the first day without readings around it.
  const ReadingSpread spread(
      {At(2025, 12, 31, 1000), At(2026, 1, 31, 1290.5), At(2026, 2, 28, 1540.25),
       At(2026, 3, 31, 1801.004), At(2026, 4, 15, 1900)},
      SpreadMode::Even);
  std::array<std::string, 12> held;
  held[0] = "290.50 kWh";
  held[2] = "100.00 kWh";
  held[5] = "200.00 kWh";
  // 0.30 €/kWh and 10 € a month: March 260.75 × 0.30 + 10 = 88.225.
  const auto euro = [](int, int, double kwh) { return kwh * 0.30 + 10; };
  const std::array<TransferMonth, 12> months = TransferYear(spread, 2026, held, euro);

  struct Expected {
    const char* kwhText;
    double kwh;
    const char* state;
    bool differs, offered, ticked;
  };
  const Expected expected[12] = {
      {"290.50 kWh", 290.5, "vollständig", false, true, false},
      {"249.75 kWh", 249.75, "vollständig", true, true, true},
      {"260.75 kWh", 260.75, "vollständig", true, true, true},
      {"99.00 kWh", 99.0, "teilweise 15/30 Tage, der 16.04.2026 ist nicht gemessen", true, false,
       false},
      {"0.00 kWh", 0, "leer", true, false, false},
      {"0.00 kWh", 0, "leer", true, false, false},  // the year's 200.00 stays
      {"0.00 kWh", 0, "leer", true, false, false},
      {"0.00 kWh", 0, "leer", true, false, false},
      {"0.00 kWh", 0, "leer", true, false, false},
      {"0.00 kWh", 0, "leer", true, false, false},
      {"0.00 kWh", 0, "leer", true, false, false},
      {"0.00 kWh", 0, "leer", true, false, false},
  };
  for (int m = 0; m < 12; ++m) {
    const TransferMonth& month = months[static_cast<std::size_t>(m)];
    const Expected& e = expected[m];
    EXPECT_EQ(month.kwhText, e.kwhText) << "month " << m + 1;
    EXPECT_DOUBLE_EQ(month.kwh, e.kwh) << "month " << m + 1;
    EXPECT_DOUBLE_EQ(month.euro, e.kwh * 0.30 + 10) << "month " << m + 1;
    EXPECT_EQ(TransferStateText(month), e.state) << "month " << m + 1;
    EXPECT_EQ(month.heldText, held[static_cast<std::size_t>(m)]) << "month " << m + 1;
    EXPECT_EQ(month.differs, e.differs) << "month " << m + 1;
    EXPECT_EQ(month.offered, e.offered) << "month " << m + 1;
    EXPECT_EQ(month.ticked, e.ticked) << "month " << m + 1;
  }
  EXPECT_DOUBLE_EQ(months[2].euro, 88.225);
}

TEST(readings_YearTransfer, ANegativeBezugIsShownButNeverOffered) {
  // A netting meter: June 500 → 480 is −20 kWh; July 480 → 480.004 is a
  // hair above zero, August 480.004 → 480 a hair below it.
  const ReadingSpread spread(
      {At(2026, 5, 31, 500, Register::Saldo), At(2026, 6, 30, 480, Register::Saldo),
       At(2026, 7, 31, 480.004, Register::Saldo), At(2026, 8, 31, 480, Register::Saldo)},
      SpreadMode::Profile);
  const std::array<TransferMonth, 12> months =
      TransferYear(spread, 2026, {}, [](int, int, double kwh) { return kwh; });
  EXPECT_EQ(months[5].kwhText, "-20.00 kWh");
  EXPECT_FALSE(months[5].offered);
  EXPECT_FALSE(months[5].ticked);
  EXPECT_EQ(months[6].kwhText, "0.00 kWh");
  EXPECT_TRUE(months[6].ticked);
  EXPECT_EQ(months[7].kwhText, "0.00 kWh");  // never "-0.00"
  EXPECT_FALSE(months[7].offered);
  // The greyed months say why; the month that is taken says nothing more.
  EXPECT_EQ(TransferStateText(months[5]), "vollständig, der Bezug liegt unter null");
  EXPECT_EQ(TransferStateText(months[6]), "vollständig");
  EXPECT_EQ(TransferStateText(months[7]), "vollständig, der Bezug liegt unter null");
}

TEST(readings_YearTransfer, APartialMonthIsNeverOfferedAndNamesItsFirstDayNotMeasured) {
  // A reading counts at the end of its day: the first reading on the 1st
  // leaves January's first day unmeasured (30 of 31 days); the last on the
  // 10th of March leaves the 11th the first day without readings around it.
  // A month partial by a contradiction names the contradiction instead.
  const ReadingSpread spread({At(2026, 1, 1, 1000), At(2026, 1, 31, 1281.64), At(2026, 2, 28, 1500),
                              At(2026, 3, 10, 1600)},
                             SpreadMode::Even);
  std::array<std::string, 12> held;
  held[0] = "280.33 kWh";
  const std::array<TransferMonth, 12> months =
      TransferYear(spread, 2026, held, [](int, int, double kwh) { return kwh; });
  const struct {
    int month;
    const char* state;
    bool offered;
  } cases[] = {
      {0, "teilweise 30/31 Tage, der 01.01.2026 ist nicht gemessen", false},
      {1, "vollständig", true},
      {2, "teilweise 10/31 Tage, der 11.03.2026 ist nicht gemessen", false},
      {3, "leer", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    const TransferMonth& month = months[static_cast<std::size_t>(c.month)];
    EXPECT_EQ(TransferStateText(month), c.state);
    EXPECT_EQ(month.offered, c.offered);
    EXPECT_EQ(month.ticked, c.offered) << "what is offered differs from the year's empty month";
  }
  EXPECT_EQ(months[0].kwhText, "281.64 kWh");  // 1281.64 − 1000 over the 30 days
  EXPECT_TRUE(months[0].differs);

  const ReadingSpread falling(
      {At(2025, 12, 31, 0), At(2026, 3, 15, 500), At(2026, 3, 20, 400), At(2026, 3, 31, 700)},
      SpreadMode::Even);
  const TransferMonth march = TransferYear(falling, 2026, {}, {})[2];
  EXPECT_FALSE(march.offered);
  EXPECT_EQ(march.notOffered, "") << "the contradiction says why";
  EXPECT_NE(TransferStateText(march).find("Stand sinkt am 20.03.2026"), std::string::npos)
      << TransferStateText(march);
}

}  // namespace
