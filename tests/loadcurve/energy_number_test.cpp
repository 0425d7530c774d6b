/*
 * These tests cover the number handling behind load-curve cells. Cell text is parsed into integer
 * millionths using a given decimal separator, and a value in kWh, kW or W over an interval length
 * is turned into MicroKwh energy. MicroKwh is shown as kWh text with three decimals, a file's
 * decimal separator is guessed from its cells, and quality codes and cells are mapped to the three
 * LoadQuality states. Most tests are tables of cases that stream the input on failure.
 */
#include "loadcurve/energy_number.h"

#include <gtest/gtest.h>

#include <vector>

#include "loadcurve/quality_codes.h"

namespace {

// The cases expect the other separator to act as thousands grouping ("51.234,5" with ',',
// "51,234.5" with '.'), and rounding at the seventh decimal to go half away from zero. Blank and
// "-" cells are Missing, while malformed text or too large numbers are Invalid. `whole` is true
// only for integer text such as "11450" or " 2 ".
TEST(EnergyNumberTest, CellsBecomeMillionths) {
  struct Case {
    const char* text;
    char decimal;
    NumberKind kind;
    std::int64_t micro;
    bool whole;
  };
  const std::vector<Case> cases = {
      {"0,017", ',', NumberKind::Value, 17000, false},
      {"0.219", '.', NumberKind::Value, 219000, false},
      {"0,938000", ',', NumberKind::Value, 938000, false},
      // 0.120999|999999185: the seventh decimal 9 rounds up to 0.121000.
      {"0,120999999999185", ',', NumberKind::Value, 121000, false},
      // 0.0000005 is half a millionth: away from zero gives 1; 0.0000004 gives 0.
      {"0,0000005", ',', NumberKind::Value, 1, false},
      {"0,0000004", ',', NumberKind::Value, 0, false},
      {"-0,0000005", ',', NumberKind::Value, -1, false},
      {"51.234,5", ',', NumberKind::Value, 51234500000, false},
      {"51,234.5", '.', NumberKind::Value, 51234500000, false},
      {"11450", ',', NumberKind::Value, 11450000000, true},
      {" 2 ", ',', NumberKind::Value, 2000000, true},
      // 1.2 × 10^-5 kWh = 12 millionths.
      {"1.2E-05", '.', NumberKind::Value, 12, false},
      {"3e2", '.', NumberKind::Value, 300000000, false},
      {"", ',', NumberKind::Missing, 0, false},
      {"-", ',', NumberKind::Missing, 0, false},
      {"abc", ',', NumberKind::Invalid, 0, false},
      {"1,2,3", ',', NumberKind::Invalid, 0, false},
      {"E5", ',', NumberKind::Invalid, 0, false},
      {"1E999", '.', NumberKind::Invalid, 0, false},
      // Thirteen integer digits: no household meter, and no room for sums.
      {"1234567890123", ',', NumberKind::Invalid, 0, false},
  };
  for (const Case& c : cases) {
    const EnergyNumber number = ParseEnergyNumber(c.text, c.decimal);
    EXPECT_EQ(number.kind, c.kind) << c.text;
    // micro and whole carry meaning only for a Value, so the other kinds are checked by kind
    // alone.
    if (c.kind != NumberKind::Value) continue;
    EXPECT_EQ(number.micro, c.micro) << c.text;
    EXPECT_EQ(number.whole, c.whole) << c.text;
  }
}

// Energy is the value times minutes/60, and W is further divided by 1000. For example, 1234567 ×
// 15/60 = 308641.75 rounds to 308642.
TEST(EnergyNumberTest, UnitsOverTheInterval) {
  struct Case {
    std::int64_t micro;
    LoadUnit unit;
    int minutes;
    MicroKwh energy;
  };
  const std::vector<Case> cases = {
      {17000, LoadUnit::Kwh, 15, 17000},
      // 0.4 kW × ¼ h = 0.1 kWh; 1.234567 kW × ¼ h = 0.30864175 → 0.308642.
      {400000, LoadUnit::Kw, 15, 100000},
      {1234567, LoadUnit::Kw, 15, 308642},
      // 2 kW over an hour = 2 kWh.
      {2000000, LoadUnit::Kw, 60, 2000000},
      // 400 W × ¼ h = 100 Wh = 0.1 kWh; 1 W × ¼ h = 0.00025 kWh = 250.
      {400000000, LoadUnit::W, 15, 100000},
      {1000000, LoadUnit::W, 15, 250},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnergyOfValue(c.micro, c.unit, c.minutes), c.energy) << c.micro;
  }
  // LoadUnit::Zaehlerstand yields no energy at all, not zero.
  EXPECT_EQ(EnergyOfValue(1, LoadUnit::Zaehlerstand, 15), std::nullopt);
}

// Millionths are rounded to thousandths half away from zero and printed with a point. For example,
// −1500 is −0.0015, which becomes −0.002, and 0 still prints three decimals.
TEST(EnergyNumberTest, KwhShownWithThreeDecimals) {
  // 0.4085 is half a thousandth above 0.408: away from zero.
  EXPECT_EQ(KwhText(408500), "0.409");
  EXPECT_EQ(KwhText(408499), "0.408");
  EXPECT_EQ(KwhText(120064000), "120.064");
  EXPECT_EQ(KwhText(-1500), "-0.002");
  EXPECT_EQ(KwhText(0), "0.000");
}

// "2" has no separator and decides nothing. In `comma`, "1.234" could be either a decimal or
// grouping, while "0,5" can only be decimal, so the test expects ','. In `both`, the test expects
// "1,234.5", with comma before point, to settle on '.' even alongside "0,5".
TEST(EnergyNumberTest, DecimalSeparatorOfTheFile) {
  DecimalGuess point;
  for (const char* cell : {"0.219", "11447.758", "2"}) point.Add(cell);
  EXPECT_EQ(point.Decimal(), '.');
  DecimalGuess comma;
  for (const char* cell : {"1.234", "0,5"}) comma.Add(cell);
  EXPECT_EQ(comma.Decimal(), ',');
  DecimalGuess both;
  for (const char* cell : {"1,234.5", "0,5"}) both.Add(cell);
  EXPECT_EQ(both.Decimal(), '.');
}

// Unknown text and over-bracketed codes give nullopt rather than a default state.
TEST(QualityCodesTest, ThreeStates) {
  using Q = LoadQuality;
  struct Case {
    const char* code;
    std::optional<LoadQuality> quality;
  };
  const std::vector<Case> cases = {
      {"L1", Q::Gemessen},
      {"Echtwert gemessen", Q::Gemessen},
      {"Wert ist gültig", Q::Gemessen},
      {"Wert ist gültig(L1)", Q::Gemessen},
      {"VAL", Q::Gemessen},
      {"Wahrer Wert", Q::Gemessen},
      {"Der Wert ist gültig", Q::Gemessen},
      {"220", Q::Gemessen},
      {"W", Q::Gemessen},
      {"L2", Q::Ersatzwert},
      {"EST", Q::Ersatzwert},
      {"Wert wurde geschätzt(L2)", Q::Ersatzwert},
      {"67", Q::Ersatzwert},
      {"EIL", Q::Ersatzwert},
      {"EE", Q::Ersatzwert},
      {"M", Q::Ersatzwert},
      {"P", Q::Ersatzwert},
      {"L3", Q::Fehlt},
      {"L0", Q::Fehlt},
      {"Wert fraglich/nicht belastbar", Q::Fehlt},
      {"Z18", Q::Fehlt},
      {"G", Q::Fehlt},
      {"vielleicht", std::nullopt},
      {"((((L1))))", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(QualityOfCode(c.code), c.quality) << c.code;
  // Netz NÖ 2024 writes "G" on every row; a column "Ersatzwert" is a flag.
  EXPECT_EQ(QualityOfCell("G", QualityRule::AllMeasured), Q::Gemessen);
  EXPECT_EQ(QualityOfCell("", QualityRule::ErsatzwertFlag), Q::Gemessen);
  EXPECT_EQ(QualityOfCell("x", QualityRule::ErsatzwertFlag), Q::Ersatzwert);
  EXPECT_EQ(QualityOfCell("", QualityRule::Codes), Q::Gemessen);
}

}  // namespace
