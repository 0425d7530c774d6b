// The figures of a comparison of years, without a window.
#include "chart/year_comparison_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "record/pelmo1_doc.h"

namespace {

const std::string kMinus = "\xE2\x88\x92";  // U+2212

TEST(YearComparisonFigures, ChangeAgainstTheOtherYearInWholePercent) {
  struct Case {
    const char* kwh;
    const char* other;
    std::string change;
  };
  const Case cases[] = {
      {"112.00 kWh", "100.00 kWh", "+12 %"},
      {"95.00 kWh", "100.00 kWh", kMinus + "5 %"},
      {"100.00 kWh", "100.00 kWh", "0 %"},
      {"0.00 kWh", "250.00 kWh", kMinus + "100 %"},
      {"250.00 kWh", "100.00 kWh", "+150 %"},
      {"1700.00 kWh", "1000.00 kWh", "+70 %"},  // past the chart's end: the text counts
      // Whole percent, half away from zero, never "-0".
      {"100.49 kWh", "100.00 kWh", "0 %"},
      {"99.51 kWh", "100.00 kWh", "0 %"},
      {"100.50 kWh", "100.00 kWh", "+1 %"},
      {"99.50 kWh", "100.00 kWh", kMinus + "1 %"},
      {"200.00 kWh", "300.00 kWh", kMinus + "33 %"},
      {"100.00 kWh", "300.00 kWh", kMinus + "67 %"},
      {"8.25 kWh", "3.30 kWh", "+150 %"},  // exact in cents, not in binary
      // Texts as the demo and hand-made files have them.
      {"50 kWh", "40 kWh", "+25 %"},
      {"50,5 kWh", "50 kWh", "+1 %"},
      // Nothing where a month is empty or the other figure is no base.
      {"", "100.00 kWh", ""},
      {"100.00 kWh", "", ""},
      {"", "", ""},
      {"100.00 kWh", "0.00 kWh", ""},
      {"100.00 kWh", "0.004 kWh", ""},  // 0.00 as the chart shows it
      {"100.00 kWh", "-50.00 kWh", ""},
      {"100.00 kWh", "kWh", ""},
      {"nan kWh", "100.00 kWh", ""},
      {"100.00 kWh", "inf kWh", ""},
      {"1e300 kWh", "100.00 kWh", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChangeText(c.kwh, c.other), c.change)
        << "'" << c.kwh << "' against '" << c.other << "'";
  }
}

TEST(YearComparisonFigures, LargeFiguresStayExact) {
  // A billion kWh against a cent: far beyond a household, still exact.
  EXPECT_EQ(ChangeText("1000000000 kWh", "0.01 kWh"), "+9999999999900 %");
  EXPECT_EQ(ChangeText("0.01 kWh", "1000000000 kWh"), kMinus + "100 %");
  EXPECT_EQ(ChangeText("1000000001 kWh", "0.01 kWh"), "");
}

TEST(YearComparisonFigures, TheYearInAFileName) {
  struct Case {
    const char* name;
    int year;
  };
  const Case cases[] = {
      {"2024.kwh", 2024},
      {"Strom2023.kwh", 2023},
      {"strom_2022_neu.kwh", 2022},
      {"Jahr 2021 bis 2022.kwh", 2022},  // the last one
      {"2020 Kopie 2.kwh", 2020},
      {"Zähler.kwh", 0},
      {"12345.kwh", 0},  // five digits are no year
      {"Jahr 23.kwh", 0},
      {"1899.kwh", 0},
      {"3000.kwh", 0},
      {"1900.kwh", 1900},
      {"2999-01.kwh", 2999},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(YearInFileName(c.name), c.year) << c.name;
}

TEST(YearComparisonFigures, NewestFirst) {
  std::vector<YearFileAge> ages = {{2022, 500}, {2024, 100}, {2023, 900}, {2024, 300}};
  std::sort(ages.begin(), ages.end(), IsNewerYear);
  const std::vector<std::pair<int, long long>> expected = {
      {2024, 300}, {2024, 100}, {2023, 900}, {2022, 500}};
  ASSERT_EQ(ages.size(), expected.size());
  for (std::size_t i = 0; i < ages.size(); ++i) {
    EXPECT_EQ(ages[i].year, expected[i].first) << i;
    EXPECT_EQ(ages[i].modified, expected[i].second) << i;
  }
  EXPECT_FALSE(IsNewerYear({2024, 1}, {2024, 1}));
}

TEST(YearComparisonFigures, AYearIsTakenFromItsDocument) {
  CPelmo1Doc doc;
  doc.m_dKwh[0] = 120.5;
  doc.m_strKwh[0] = "120.50 kWh";
  doc.m_dKwh[5] = 80.0;  // a value without its text: drawn, but no entry
  const ComparedYear year = ComparedYearOf(doc, "2024.kwh");
  EXPECT_EQ(year.title, "2024.kwh");
  EXPECT_EQ(year.kwh, doc.m_dKwh);
  EXPECT_EQ(year.kwhTexts, doc.m_strKwh);
  EXPECT_FALSE(YearComparison{}.IsShown());
  EXPECT_TRUE(YearComparison{{year}}.IsShown());
}

}  // namespace
