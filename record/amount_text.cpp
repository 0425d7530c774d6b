/*
 * Reads typed amounts under an AmountRule and writes them back. ReadAmount trims blanks, strips
 * one optional euro sign and one leading minus, and rejects any other character. It then picks the
 * decimal and grouping separators from their counts and positions, removes grouping with
 * Ungrouped, and checks decimals, sign, size and zero in that order. The first failed check is
 * returned as the problem. AmountMessage turns each problem into its German sentence. AmountText
 * writes a value with the fewest decimals, from min(2, rule.decimals) up to the rule's own, that
 * show it exactly.
 */
#include "record/amount_text.h"

#include <cmath>

#include "record/number_text.h"

namespace {

constexpr std::string_view kEuro = "\xE2\x82\xAC";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The digits of a whole part whose groups of three are set apart by sep:
// "1.234.567" with '.' gives "1234567"; nullopt when a group is out of place.
std::optional<std::string> Ungrouped(std::string_view whole, char sep) {
  std::string digits;
  std::size_t groupLength = 0;
  bool firstGroup = true;
  for (const char c : whole) {
    if (c == sep) {
      if (groupLength == 0 || (firstGroup && groupLength > 3) ||
          (!firstGroup && groupLength != 3)) {
        return std::nullopt;
      }
      firstGroup = false;
      groupLength = 0;
      continue;
    }
    digits += c;
    ++groupLength;
  }
  if (!firstGroup && groupLength != 3) return std::nullopt;
  return digits;
}

// Counts above four are written as digits.
std::string DecimalsWord(int decimals) {
  static constexpr const char* kWords[] = {"keine", "eine", "zwei", "drei", "vier"};
  return decimals >= 0 && decimals <= 4 ? kWords[decimals] : std::to_string(decimals);
}

}  // namespace

AmountReading ReadAmount(std::string_view text, const AmountRule& rule) {
  AmountReading reading;
  std::string_view rest = Trim(text);
  if (rest.empty()) {
    reading.problem = AmountProblem::Empty;
    return reading;
  }
  if (rule.euroSign) {
    // A trailing sign is stripped in preference to a leading one. Only one is removed, so in a
    // text with a sign at each end the other sign stays and fails the character check.
    if (rest.size() >= kEuro.size() && rest.substr(rest.size() - kEuro.size()) == kEuro) {
      rest = Trim(rest.substr(0, rest.size() - kEuro.size()));
    } else if (rest.substr(0, kEuro.size()) == kEuro) {
      rest = Trim(rest.substr(kEuro.size()));
    }
  }
  bool negative = false;
  // Only one minus is taken, after any euro sign: in "--5" the second '-' makes it NotANumber.
  if (!rest.empty() && rest.front() == '-') {
    negative = true;
    rest.remove_prefix(1);
  }

  std::size_t commas = 0;
  std::size_t points = 0;
  std::size_t digits = 0;
  for (const char c : rest) {
    if (c == ',') {
      ++commas;
    } else if (c == '.') {
      ++points;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else {
      reading.problem = AmountProblem::NotANumber;
      return reading;
    }
  }
  // A text of separators alone, such as "," or ".", has no digit.
  if (digits == 0) {
    reading.problem = AmountProblem::NotANumber;
    return reading;
  }

  // Which separator is the decimal one: the last of two kinds, a lone one,
  // none where one kind repeats (it then only groups thousands).
  char decimal = 0;
  char grouping = 0;
  if (commas > 0 && points > 0) {
    // Example: in "1.234,56" the last separator is ',', so ',' is the decimal separator and '.'
    // groups.
    decimal = rest.find_last_of(",.") == rest.rfind(',') ? ',' : '.';
    grouping = decimal == ',' ? '.' : ',';
  } else if (commas == 1 || points == 1) {
    decimal = commas == 1 ? ',' : '.';
  } else if (commas > 1 || points > 1) {
    grouping = commas > 1 ? ',' : '.';
  }

  std::string_view whole = rest;
  std::string_view fraction;
  if (decimal != 0) {
    const std::size_t at = rest.rfind(decimal);
    // The decimal separator may occur only once: in "1.2,3.4" the last separator is '.', it occurs
    // twice, and the text is refused as Grouping.
    if (rest.find(decimal) != at) {
      reading.problem = AmountProblem::Grouping;
      return reading;
    }
    whole = rest.substr(0, at);
    fraction = rest.substr(at + 1);
    if (fraction.find_first_of(",.") != std::string_view::npos) {
      reading.problem = AmountProblem::Grouping;
      return reading;
    }
  }
  std::string wholeDigits(whole);
  // In "1,234.56" the whole part "1,234" becomes "1234".
  if (grouping != 0) {
    const std::optional<std::string> ungrouped = Ungrouped(whole, grouping);
    if (!ungrouped) {
      reading.problem = AmountProblem::Grouping;
      return reading;
    }
    wholeDigits = *ungrouped;
  }
  // Example: "1.234" under kEuroAmount has three decimals, more than 2, so it is refused.
  if (static_cast<int>(fraction.size()) > rule.decimals) {
    reading.problem = AmountProblem::TooManyDecimals;
    return reading;
  }
  // The sign is judged only after the format, so "-x" reports NotANumber rather than Negative.
  if (negative && !rule.negative) {
    reading.problem = AmountProblem::Negative;
    return reading;
  }

  // An empty whole part, as in ",5", reads as "0.5".
  std::string number = wholeDigits.empty() ? "0" : wholeDigits;
  if (!fraction.empty()) {
    number += '.';
    number.append(fraction);
  }
  double value = ParseNumber(number);
  if (negative) value = -value;
  if (value == 0) value = 0;  // no "-0"
  // The maximum bounds the absolute value. A result that is not finite also counts as too large.
  if (!std::isfinite(value) || std::fabs(value) > rule.maximum) {
    reading.problem = AmountProblem::TooLarge;
    return reading;
  }
  // Zero is checked last, so a "0" that breaks an earlier rule reports that rule's problem
  // instead.
  if (value == 0 && !rule.zero) {
    reading.problem = AmountProblem::Zero;
    return reading;
  }
  reading.value = value;
  return reading;
}

std::string AmountMessage(std::string_view label, std::string_view text, const AmountRule& rule,
                          AmountProblem problem) {
  const std::string head = std::string(label) + ": ";
  const std::string quoted = "\xE2\x80\x9E" + std::string(Trim(text)) + "\xE2\x80\x9C";
  switch (problem) {
    case AmountProblem::None:
      return {};
    case AmountProblem::Empty:
      return head + "Bitte geben Sie einen Betrag ein.";
    case AmountProblem::NotANumber:
      return head + quoted + " ist keine Zahl.";
    case AmountProblem::Grouping:
      return head + quoted +
             " ist keine Zahl: Tausenderpunkte stehen nur vor je drei Ziffern "
             "(1.234,56 oder 1,234.56), das Komma nur einmal.";
    case AmountProblem::TooManyDecimals:
      return head + quoted + " hat mehr als " + DecimalsWord(rule.decimals) +
             (rule.decimals == 1 ? " Nachkommastelle." : " Nachkommastellen.");
    case AmountProblem::Negative:
      return head + quoted + " ist negativ; erlaubt sind nur Beträge " +
             (rule.zero ? "ab 0." : "über 0.");
    case AmountProblem::Zero:
      return head + "Der Betrag muss größer als 0 sein.";
    case AmountProblem::TooLarge:
      return head + quoted + " ist zu groß (höchstens " + FormatFixed(rule.maximum, 0) + ").";
  }
  // Reached only for a value outside the listed enumerators.
  return {};
}

std::string AmountText(double value, const AmountRule& rule) {
  // Example with kPricePerKwh: 0.3 stops at 2 decimals (30 is whole) and gives "0.30"; 0.315 gives
  // 31.5 at 2 and 315 at 3, so it writes "0.315". The tolerance of 1e-6 absorbs floating-point
  // error in the multiplication.
  int decimals = rule.decimals < 2 ? rule.decimals : 2;
  for (; decimals < rule.decimals; ++decimals) {
    const double scale = std::pow(10.0, decimals);
    if (std::fabs(std::round(value * scale) - value * scale) < 1e-6) break;
  }
  return FormatFixed(value, decimals);
}
