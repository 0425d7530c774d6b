/*
 * Checks that the number text helpers give the same results as the C library in the "C" locale,
 * even while the process runs under a comma locale. CLocale holds its own locale_t, so the
 * reference results come from strtod_l and snprintf without changing the process locale. Bits
 * compares doubles by their bit pattern, so signed zeros and NaN payloads count. The first test
 * guards the comma-locale precondition. The comparison tests then run fixed cases plus seeded
 * random texts and values against the reference.
 */
#include "record/number_text.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <bit>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The C library in the "C" locale, the reference the helpers must match
// while the process itself runs under a German locale.
class CLocale {
 public:
  // newlocale with LC_ALL_MASK builds a whole "C" locale object apart from the process locale, and
  // the destructor frees it again.
  CLocale() : m_locale(newlocale(LC_ALL_MASK, "C", nullptr)) {}
  ~CLocale() { freelocale(m_locale); }

  // strtod_l reads with this object's locale, so "0.28" gives 0.28 here, while atof under the
  // process locale stops at the point.
  double Strtod(const std::string& text) const { return strtod_l(text.c_str(), nullptr, m_locale); }

  std::string Printf(const char* format, int precision, double value) const {
    // uselocale changes only the calling thread's locale, and the old one is put back after the
    // call, so later tests still run under the comma locale.
    const locale_t previous = uselocale(m_locale);
    // The 400 bytes above the precision cover the sign, the point and the integer digits. For
    // example, %f of the largest double has 309 integer digits, so precision 1100 needs at most
    // about 1100 + 312 bytes.
    std::vector<char> buffer(static_cast<std::size_t>(std::max(precision, 0)) + 400);
    std::snprintf(buffer.data(), buffer.size(), format, precision, value);
    uselocale(previous);
    return buffer.data();
  }

 private:
  locale_t m_locale;
};

// Comparing bit patterns rather than values makes -0 differ from +0, and makes two NaNs equal only
// when sign and payload match, which comparing the doubles themselves would not.
std::uint64_t Bits(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

TEST(record_NumberText, ProcessRunsUnderACommaLocale) {
  // Without this the remaining tests here would prove nothing.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",")
      << "run the tests with LC_ALL=de_DE.UTF-8 (locale-gen de_DE.UTF-8)";
  // Under the comma locale atof stops at the point and reads only "0", so a helper that leaned on
  // atof would be caught by the later tests.
  EXPECT_EQ(std::atof("0.28"), 0.0);
}

// Both helpers replace every occurrence, not just a decimal separator, so thousands separators
// turn too. ParseNumber then stops at the second point and gives 1.234.
TEST(record_NumberText, CommaAndPoint) {
  EXPECT_EQ(CommaToPoint("1.234,56"), "1.234.56");
  EXPECT_EQ(CommaToPoint(",5,"), ".5.");
  EXPECT_EQ(CommaToPoint("0.28"), "0.28");
  EXPECT_EQ(PointToComma("1.234,56"), "1,234,56");
  EXPECT_EQ(PointToComma("12345.6"), "12345,6");
  EXPECT_EQ(ParseNumber(CommaToPoint("1.234,56")), 1.234);
}

// ParseNumber skips leading white space, reads the longest valid prefix and gives 0 when there is
// none. "1e" gives 1 because an exponent without digits is not consumed, and "0,28" gives 0
// because the comma is no decimal point here.
TEST(record_NumberText, ParseNumberReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"0.28", 0.28},    {"12.5 kWh", 12.5}, {"", 0},      {"0,28", 0},
      {"  -3e2x", -300}, {"kWh 5", 0},       {"+.5", 0.5}, {"1e", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
}

// The fixed texts cover rounding at the subnormal and overflow edges, hexadecimal floats, inf and
// nan spellings with payloads, and a text with an embedded NUL, which strtod sees as ending there.
TEST(record_NumberText, ParseNumberMatchesAtofInTheCLocale) {
  const CLocale c;
  std::vector<std::string> texts = {
      "",
      " ",
      "0",
      "-0",
      "+0",
      "0.28",
      "0,28",
      "12.5 kWh",
      "  \t\n\v\f\r7",
      "\xA0"
      "7",
      "+-1",
      "-+1",
      "- 1",
      ".",
      "-.",
      ".5",
      "5.",
      "1e5",
      "1E+5",
      "1e-5",
      "1e",
      "1e+",
      "1e-x",
      "1.5e3.2",
      "00012",
      "1.234.56",
      "9007199254740993",
      "0.1000000000000000055511151231257827",
      "2.2250738585072011e-308",
      "2.2250738585072014e-308",
      "4.9406564584124654e-324",
      "2.4703282292062327e-324",
      "2.4703282292062328e-324",
      "3e-324",
      "2e-324",
      "1e-320",
      "-1e-400",
      "1e-400",
      "1e400",
      "-1e400",
      "1.7976931348623157e308",
      "1.7976931348623158e308",
      "1.797693134862315807e308",
      "1.7976931348623159e308",
      "0.00000000000000000000000000000000001e-300",
      "0.0001e311",
      "1e-99999999999999999999",
      "1e99999999999999999999",
      "0e99999999999999999999",
      "1" + std::string(400, '0'),
      "0." + std::string(400, '0') + "1",
      "0x1A",
      "0X1a",
      "-0x10",
      "0x",
      "0xg",
      "0x.",
      "0x.8",
      "0x.p1",
      "0x1p4",
      "0x1P-2",
      "0x1.8p1",
      "0x1p",
      "0x1p+",
      "0xffp-4",
      "0x1.fffffffffffffp1023",
      "0x1.fffffffffffff8p1023",
      "0x1p1024",
      "-0x1p1024",
      "0x1p-1074",
      "0x1p-1075",
      "0x1.000001p-1075",
      "0x0.8p-1074",
      "0x1p-1080",
      "0x10000000000000000000000000001p0",
      "0x1.00000000000008p0",
      "0x1.000000000000080000001p0",
      "0x0x1",
      "0x1e",
      "0x1e+2",
      "inf",
      "INF",
      "-Inf",
      "infinity",
      "INFINITY",
      "infinit",
      "infx",
      "in",
      "nan",
      "NaN",
      "-nan",
      "nan()",
      "nan(123)",
      "nan(0x5)",
      "nan(0X5)",
      "nan(017)",
      "nan(09)",
      "nan(abc)",
      "nan(_)",
      "nan(0x)",
      "nan(1",
      "nan(1 2)",
      "nan(99999999999999999999999)",
      "nan(0x7ffffffffffff)",
      "nan(0xfffffffffffffff)",
      "-nan(42)",
      "na",
      "n",
      std::string("12\0"
                  "34",
                  5),
      "1\xA0"
      "2",
      "\xE2\x80\x83"
      "1",
  };
  // Random texts from the characters that matter, so that odd mixtures of
  // signs, points, exponents and words are covered too.
  std::mt19937 random(20240601);
  // The alphabet holds digits, signs, points, exponent and hex markers, white space and the
  // letters of inf, infinity and nan. Random texts of 0 to 11 characters therefore often form
  // partial keywords, and the fixed seed makes any failure reproducible.
  const std::string alphabet = "0123456789.eEpPxX+- \tinfatyINFATY()";
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const int length = static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
    texts.push_back(text);
  }
  // And the shortest and longest texts of random doubles.
  for (int i = 0; i < 2000; ++i) {
    // Two 32-bit draws fill the 64 bits, so the values include subnormals, infinities and NaNs.
    // Each is printed with %.17g, with %a at 0 to 14 hex digits and with %e at 0 to 29 digits.
    const double value = std::bit_cast<double>((std::uint64_t{random()} << 32) | random());
    texts.push_back(c.Printf("%.*g", 17, value));
    texts.push_back(c.Printf("%.*a", i % 15, value));
    texts.push_back(c.Printf("%.*e", i % 30, value));
  }
  for (const std::string& text : texts) {
    EXPECT_EQ(Bits(ParseNumber(text)), Bits(c.Strtod(text))) << '"' << text << '"';
  }
}

// Precision -1 is treated by printf as if none were given (6), and the helpers must do the same.
// Ties such as 0.125 and 2.5 check the rounding mode.
TEST(record_NumberText, FormatMatchesPrintfInTheCLocale) {
  const CLocale c;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {0.0,
                                -0.0,
                                47.6,
                                0.005,
                                0.015,
                                0.125,
                                2.5,
                                -2.5,
                                1e-5,
                                123456.0,
                                1e21,
                                1e100,
                                -1e-300,
                                0.28,
                                1.0 / 3,
                                99.995,
                                999999.5,
                                5e-324,
                                1.7976931348623157e308,
                                nan,
                                -nan,
                                inf,
                                -inf};
  std::mt19937_64 random(7);
  // mt19937_64 gives a full 64-bit pattern per draw, so every kind of double can appear.
  for (int i = 0; i < 500; ++i) values.push_back(std::bit_cast<double>(random()));
  for (int precision : {-1, 0, 1, 2, 4, 6, 17, 40}) {
    for (double value : values) {
      EXPECT_EQ(FormatFixed(value, precision), c.Printf("%.*f", precision, value))
          << precision << " " << Bits(value);
      EXPECT_EQ(FormatGeneral(value, precision), c.Printf("%.*g", precision, value))
          << precision << " " << Bits(value);
    }
  }
  // "47.60" shows a point, not the comma the process locale would give. 1e308 at two decimals is
  // 309 integer digits plus the point and two digits, 312 characters.
  EXPECT_EQ(FormatFixed(47.6, 2), "47.60");
  EXPECT_EQ(FormatFixed(-nan, 2), "-nan");
  EXPECT_EQ(FormatFixed(-inf, 2), "-inf");
  EXPECT_EQ(FormatFixed(1e308, 2).size(), 312u);
  // 5e-324 is 2^-1074, whose exact decimal expansion has 1074 places, so precision 1100 checks
  // every exact digit followed by zero padding.
  EXPECT_EQ(FormatFixed(5e-324, 1100), c.Printf("%.*f", 1100, 5e-324));
}

}  // namespace
