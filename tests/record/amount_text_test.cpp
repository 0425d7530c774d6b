/*
 * Tests ReadAmount, which turns typed text into a value or one AmountProblem under an AmountRule.
 * AmountMessage puts that problem into a German sentence naming the field. AmountText writes a
 * value back with a point and only the decimals it needs, at least two. The tables pair each text
 * with its rule, since one text can pass one rule and fail another.
 */
#include "record/amount_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// In every row, value is empty exactly when problem is not None.
struct Case {
  const char* text;
  AmountRule rule;
  std::optional<double> value;
  AmountProblem problem;
};

// Used where an amount must be above zero: "0" and "0,00" give Zero, and its Negative message says
// "über 0" instead of "ab 0".
constexpr AmountRule kPositiveEuro{2, true, false, 1e6, false};

TEST(record_AmountText, ReadsAmountsAsTyped) {
  // A single separator is read as the decimal one, so "12.345" for euros has three decimals and is
  // refused rather than read as 12345. Mixed separators or repeated points make the earlier ones
  // thousands marks, as "1.234,56" and "1.234.567" show. Spaces inside, letters, exponents, hex,
  // nan and inf are NotANumber.
  const Case cases[] = {
      {"85", kEuroAmount, 85.0, AmountProblem::None},
      {"85,5", kEuroAmount, 85.5, AmountProblem::None},
      {"85.50", kEuroAmount, 85.5, AmountProblem::None},
      {" 85,50 € ", kEuroAmount, 85.5, AmountProblem::None},
      {"€85", kEuroAmount, 85.0, AmountProblem::None},
      {"1.234,56", kEuroAmount, 1234.56, AmountProblem::None},
      {"1,234.56", kEuroAmount, 1234.56, AmountProblem::None},
      {"1.234.567,5", kEuroAmount, std::nullopt, AmountProblem::TooLarge},
      {"12.345", kEuroAmount, std::nullopt, AmountProblem::TooManyDecimals},
      {"1.234.567", kMeterReading, 1234567.0, AmountProblem::None},
      {"45.210,5", kMeterReading, 45210.5, AmountProblem::None},
      {"45,210.5", kMeterReading, 45210.5, AmountProblem::None},
      {"45210,125", kMeterReading, 45210.125, AmountProblem::None},
      {"45210,1255", kMeterReading, std::nullopt, AmountProblem::TooManyDecimals},
      {"0,3187", kPricePerKwh, 0.3187, AmountProblem::None},
      {"0,31875", kPricePerKwh, std::nullopt, AmountProblem::TooManyDecimals},
      {"85,555", kEuroAmount, std::nullopt, AmountProblem::TooManyDecimals},
      {"0,001", kEuroAmount, std::nullopt, AmountProblem::TooManyDecimals},
      {"1 200", kEuroAmount, std::nullopt, AmountProblem::NotANumber},
      {"12abc", kEuroAmount, std::nullopt, AmountProblem::NotANumber},
      {"12,5,0", kEuroAmount, std::nullopt, AmountProblem::Grouping},
      {"1.23.456", kEuroAmount, std::nullopt, AmountProblem::Grouping},
      {"1,234,56", kEuroAmount, std::nullopt, AmountProblem::Grouping},
      {"1.234,5,6", kEuroAmount, std::nullopt, AmountProblem::Grouping},
      {".5", kEuroAmount, 0.5, AmountProblem::None},
      {"", kEuroAmount, std::nullopt, AmountProblem::Empty},
      {"  ", kEuroAmount, std::nullopt, AmountProblem::Empty},
      {"€", kEuroAmount, std::nullopt, AmountProblem::NotANumber},
      {",", kEuroAmount, std::nullopt, AmountProblem::NotANumber},
      {"nan", kEuroAmount, std::nullopt, AmountProblem::NotANumber},
      {"inf", kEuroAmount, std::nullopt, AmountProblem::NotANumber},
      {"1e3", kEuroAmount, std::nullopt, AmountProblem::NotANumber},
      {"0x10", kEuroAmount, std::nullopt, AmountProblem::NotANumber},
      {"-5", kEuroAmount, std::nullopt, AmountProblem::Negative},
      {"-5", AmountRule{2, false, true, 1e6, true}, -5.0, AmountProblem::None},
      {"5 €", kMeterReading, std::nullopt, AmountProblem::NotANumber},
      {"1000000", kEuroAmount, 1e6, AmountProblem::None},
      {"1000001", kEuroAmount, std::nullopt, AmountProblem::TooLarge},
      {"0", kPositiveEuro, std::nullopt, AmountProblem::Zero},
      {"0,00", kPositiveEuro, std::nullopt, AmountProblem::Zero},
      {"-0", AmountRule{2, false, true, 1e6, true}, 0.0, AmountProblem::None},
  };
  for (const Case& c : cases) {
    // Problem and value are checked together, so a refused text must also come back without a
    // value.
    const AmountReading reading = ReadAmount(c.text, c.rule);
    EXPECT_EQ(reading.problem, c.problem) << '"' << c.text << '"';
    EXPECT_EQ(reading.value, c.value) << '"' << c.text << '"';
  }
}

TEST(record_AmountText, MessagesNameWhatIsWrong) {
  // The message quotes the text trimmed of surrounding spaces, as " 12abc " shows. It names the
  // rule's limit: the decimal count as a German word, the maximum as a plain number.
  EXPECT_EQ(AmountMessage("Abschlag", "85,555", kEuroAmount, AmountProblem::TooManyDecimals),
            "Abschlag: „85,555“ hat mehr als zwei Nachkommastellen.");
  EXPECT_EQ(AmountMessage("Arbeitspreis", "0,31875", kPricePerKwh, AmountProblem::TooManyDecimals),
            "Arbeitspreis: „0,31875“ hat mehr als vier Nachkommastellen.");
  EXPECT_EQ(AmountMessage("Abschlag", " 12abc ", kEuroAmount, AmountProblem::NotANumber),
            "Abschlag: „12abc“ ist keine Zahl.");
  EXPECT_EQ(AmountMessage("Abschlag", "1000001", kEuroAmount, AmountProblem::TooLarge),
            "Abschlag: „1000001“ ist zu groß (höchstens 1000000).");
  EXPECT_EQ(AmountMessage("Abschlag", "", kEuroAmount, AmountProblem::Empty),
            "Abschlag: Bitte geben Sie einen Betrag ein.");
  // No problem yields an empty message.
  EXPECT_EQ(AmountMessage("Abschlag", "85", kEuroAmount, AmountProblem::None), "");
  // Where 0 is refused too, the message does not offer it.
  EXPECT_EQ(AmountMessage("Stand", "-5", kMeterReading, AmountProblem::Negative),
            "Stand: „-5“ ist negativ; erlaubt sind nur Beträge ab 0.");
  EXPECT_EQ(AmountMessage("Abschlag", "-85", kPositiveEuro, AmountProblem::Negative),
            "Abschlag: „-85“ ist negativ; erlaubt sind nur Beträge über 0.");
  for (AmountProblem problem :
       {AmountProblem::Grouping, AmountProblem::Negative, AmountProblem::Zero}) {
    // For these problems only the field-name prefix is required; rfind at position 0 acts as a
    // starts-with test.
    EXPECT_EQ(AmountMessage("Stand", "x", kMeterReading, problem).rfind("Stand: ", 0), 0u);
  }
}

TEST(record_AmountText, WrittenBackWithTheDecimalsItNeeds) {
  // Values are written with a point and no grouping, padded to two decimals and extended only as
  // far as needed within the rule: 0.305 keeps three, 0.30 keeps two.
  EXPECT_EQ(AmountText(85.5, kEuroAmount), "85.50");
  EXPECT_EQ(AmountText(1234.56, kEuroAmount), "1234.56");
  EXPECT_EQ(AmountText(0.3187, kPricePerKwh), "0.3187");
  EXPECT_EQ(AmountText(0.30, kPricePerKwh), "0.30");
  EXPECT_EQ(AmountText(0.305, kPricePerKwh), "0.305");
  EXPECT_EQ(AmountText(45210.5, kMeterReading), "45210.50");
  EXPECT_EQ(AmountText(45210.125, kMeterReading), "45210.125");
}

}  // namespace
