// The figures of a list row and the four totals, without a window.
#include "consumers/data/consumer_row.h"

#include <gtest/gtest.h>

namespace {

// One table row's inputs as typed text, the price per kWh, and the four cell texts expected.
struct FiguresCase {
  const char* watt;
  const char* hours;
  double price;
  RowFigures expected;
};

// For 100 W and 4 h: 0.4 kWh a day, times 30 gives 12.00 kWh and times 0.25 gives 3.00 €, times
// 365 gives 146.00 kWh and 36.50 €. "1500 Watt" reads as 1500 and "1.5h" as 1.5, so 2.25 kWh a day
// becomes 821.25 kWh a year and 246.375 €.
TEST(RowFigures, MonthIsThirtyDaysYearIs365AtThePriceGiven) {
  const FiguresCase cases[] = {
      {"100", "4", 0.25, {"12.00 kWh", "3.00 €", "146.00 kWh", "36.50 €"}},
      {"2.5", "0.5", 0.3, {"0.04 kWh", "0.01 €", "0.46 kWh", "0.14 €"}},
      {"60", "5", 0, {"9.00 kWh", "0.00 €", "109.50 kWh", "0.00 €"}},
      {"abc", "4", 0.25, {"0.00 kWh", "0.00 €", "0.00 kWh", "0.00 €"}},
      {"2000", "abc", 0.25, {"0.00 kWh", "0.00 €", "0.00 kWh", "0.00 €"}},
      {"1500 Watt",
       "1.5h",
       0.3,
       {"67.50 kWh", "20.25 €", "821.25 kWh", "246.37 €"}},  // as printf rounds the double
      {"-100", "2", 0.5, {"-6.00 kWh", "-3.00 €", "-73.00 kWh", "-36.50 €"}},
      {"", "", 0.25, {"0.00 kWh", "0.00 €", "0.00 kWh", "0.00 €"}},
  };
  // Each of the four texts is checked separately, and a failure names the watt and hours that
  // caused it.
  for (const FiguresCase& c : cases) {
    const RowFigures figures = ComputeRowFigures(c.watt, c.hours, c.price);
    EXPECT_EQ(figures.monthKwh, c.expected.monthKwh) << c.watt << " W, " << c.hours << " h";
    EXPECT_EQ(figures.monthCost, c.expected.monthCost) << c.watt << " W, " << c.hours << " h";
    EXPECT_EQ(figures.yearKwh, c.expected.yearKwh) << c.watt << " W, " << c.hours << " h";
    EXPECT_EQ(figures.yearCost, c.expected.yearCost) << c.watt << " W, " << c.hours << " h";
  }
}

TEST(RowFigures, HugeInputsGiveTextsNotCrashes) {
  // 1e308 × 1e308 overflows to infinity, which still comes out as a text with its unit.
  const RowFigures figures = ComputeRowFigures("1e308", "1e308", 1e308);
  EXPECT_EQ(figures.monthKwh, "inf kWh");
  EXPECT_EQ(figures.yearCost, "inf €");
}

TEST(PowerCell, TheUnitComesAndGoes) {
  const std::pair<const char*, const char*> cases[] = {
      {"60 W", "60"}, {"2.5 W", "2.5"},  {"abc W", "abc"}, {"60", "60"},
      {"W", ""},      {"1 kW W", "1 k"}, {" 7  W", " 7"},  {"", ""},
  };
  // Trailing blanks and W letters come off the end, so "1 kW W" gives "1 k", while leading blanks
  // stay.
  for (const auto& [cell, power] : cases) EXPECT_EQ(PowerForEditing(cell), power) << cell;
  // PowerCell appends " W" even to an empty power.
  EXPECT_EQ(PowerCell("2.5"), "2.5 W");
  EXPECT_EQ(PowerCell(""), " W");
}

TEST(ListTotals, RowsEnterAndLeaveWithTheirTwoDecimalCells) {
  ListTotals totals;  // empty totals count as 0
  AddToTotals(totals, {"12.00 kWh", "3.00 €", "146.00 kWh", "36.50 €"});
  // ListTotals runs month kWh, year kWh, month cost, year cost, while RowFigures runs month kWh,
  // month cost, year kWh, year cost.
  EXPECT_EQ(totals, (ListTotals{"12.00 kWh", "146.00 kWh", "3.00 €", "36.50 €"}));

  // Three rows of 0.33 € give 0.99 €, not the sum of the unrounded costs.
  ListTotals cents;
  // The year fields here are "" and "abc", which add nothing, so the year totals come out as 0.00.
  for (int i = 0; i < 3; ++i) AddToTotals(cents, {"0.33 kWh", "0.33 €", "", "abc"});
  EXPECT_EQ(cents, (ListTotals{"0.99 kWh", "0.00 kWh", "0.99 €", "0.00 €"}));

  // Taking off the same cells brings every total back to a "0.00" text, not to an empty one.
  TakeOffTotals(totals, {"12.00 kWh", "3.00 €", "146.00 kWh", "36.50 €"});
  EXPECT_EQ(totals, (ListTotals{"0.00 kWh", "0.00 kWh", "0.00 €", "0.00 €"}));
}

// Cells 0 to 2 are name, power and hours; cells 3 to 6 map to month kWh, month cost, year kWh and
// year cost.
TEST(ListTotals, TheFiguresOfARowAreItsCellsThreeToSix) {
  const RowFigures figures = FiguresOfRow({"a", "1 W", "2", "3 kWh", "4 €", "5 kWh", "6 €"});
  EXPECT_EQ(figures.monthKwh, "3 kWh");
  EXPECT_EQ(figures.monthCost, "4 €");
  EXPECT_EQ(figures.yearKwh, "5 kWh");
  EXPECT_EQ(figures.yearCost, "6 €");
  // A row with fewer than seven cells leaves the missing figures empty.
  const RowFigures shortRow = FiguresOfRow({"a", "1 W", "2", "3 kWh"});
  EXPECT_EQ(shortRow.monthKwh, "3 kWh");
  EXPECT_EQ(shortRow.yearCost, "");
}

}  // namespace
