#include "record/year_csv.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// The texts beside the months, as the chart shows them, and a total line that
// the export must not take.
struct MonthTexts {
  std::array<std::string, 12> kwh;
  std::array<std::string, 12> euro;
  std::string totalKwh;
};

std::vector<std::string> Lines(const std::string& csv) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(csv.substr(start, end - start));
  }
  EXPECT_EQ(start, csv.size()) << "the last line ends with CR LF too";
  return lines;
}

TEST(YearCsv, AnEmptyYearHasTheMonthsWithEmptyFields) {
  const std::string csv = YearCsv({}, {});
  ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF") << "byte order mark";
  const std::vector<std::string> lines = Lines(csv.substr(3));
  const std::vector<std::string> expected = {
      "Monat;kWh;Euro", "Januar;;",   "Februar;;",  "März;;",   "April;;",
      "Mai;;",          "Juni;;",     "Juli;;",     "August;;", "September;;",
      "Oktober;;",      "November;;", "Dezember;;", "Gesamt;;"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(csv.find('\n'), csv.find("\r\n") + 1) << "no bare line feed";
}

TEST(YearCsv, TheChartsTextsBecomeNumbersWithADecimalComma) {
  struct Case {
    const char* kwhText;
    const char* euroText;
    const char* line;
  };
  const Case cases[] = {
      {"300.00 kWh", "90.20 €", "Januar;300,00;90,20"},
      {"45.50 kWh", "", "Januar;45,50;"},  // a half-filled month from a hand-made file
      {"", "12.00 €", "Januar;;12,00"},
      {"-3.25 kWh", "0.10 €", "Januar;-3,25;0,10"},  // a mistyped reading stays negative
      {"1234.5", "7", "Januar;1234,50;7,00"},        // texts without a unit
      {"nan kWh", "viel", "Januar;;0,00"},           // no usable number, or none at all
  };
  for (const Case& c : cases) {
    MonthTexts labels;
    labels.kwh[0] = c.kwhText;
    labels.euro[0] = c.euroText;
    EXPECT_EQ(Lines(YearCsv(labels.kwh, labels.euro).substr(3)).at(1), c.line)
        << c.kwhText << " / " << c.euroText;
  }
}

TEST(YearCsv, TheTotalIsTheSumOfTheMonthsToTheCent) {
  MonthTexts labels;
  // Cents that binary fractions cannot hold exactly, summed over the year.
  for (int m = 0; m < 12; ++m) {
    labels.kwh[m] = std::to_string(100 + m) + ".10 kWh";
    labels.euro[m] = "0.07 €";
  }
  labels.kwh[5].clear();
  labels.euro[5].clear();
  // The chart's own total line plays no part: the sum is made afresh.
  labels.totalKwh = "Gesamt: 1.00 kWh";
  const std::vector<std::string> lines = Lines(YearCsv(labels.kwh, labels.euro).substr(3));
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[6], "Juni;;");
  EXPECT_EQ(lines[13], "Gesamt;1162,10;0,77");
}

}  // namespace
