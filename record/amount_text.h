#pragma once

// The strict reading of a typed amount, for the fields where a household
// types money, prices and meter readings that the program computes with: a
// number with ',' or '.' as its decimal separator, thousands separators only
// in their German or English places ("1.234,56", "1,234.56"), an optional
// "€", and no more decimals than the figure has. Anything else is refused
// with a German message that names what is wrong, so that the figure shown
// is always the figure computed with.
//
// A lone separator is the decimal one, as everywhere in the program: "1.234"
// is 1.234, and as a euro amount it is refused for its three decimals.

#include <optional>
#include <string>
#include <string_view>

struct AmountRule {
  int decimals = 2;       // at most this many digits after the separator
  bool euroSign = false;  // an "€" before or after the number is allowed
  bool negative = false;  // a leading '-' is allowed
  double maximum = 1e6;   // the largest value a household can mean
  bool zero = true;       // 0 is allowed
};

inline constexpr AmountRule kEuroAmount{2, true, false, 1e6, true};
inline constexpr AmountRule kPricePerKwh{4, true, false, 100.0, true};
inline constexpr AmountRule kMeterReading{3, false, false, 1e9, true};

enum class AmountProblem {
  None,
  Empty,            // nothing typed
  NotANumber,       // a character that no number has, or no digit at all
  Grouping,         // thousands separators out of place, two decimal separators
  TooManyDecimals,  // more digits after the separator than the rule allows
  Negative,         // a '-' where the rule allows none
  Zero,             // 0 where the rule wants more
  TooLarge,         // above the rule's maximum
};

struct AmountReading {
  std::optional<double> value;  // set exactly when problem is None
  AmountProblem problem = AmountProblem::None;
};

AmountReading ReadAmount(std::string_view text, const AmountRule& rule);

// The message for a refused text: "<label>: „<text>“ ist keine Zahl." and so
// on; empty for AmountProblem::None.
std::string AmountMessage(std::string_view label, std::string_view text, const AmountRule& rule,
                          AmountProblem problem);

// The decimals of an amount as the program writes it back into its field
// ("%.2f" for euro, up to four for prices): the shortest of the rule's
// decimals that shows the value exactly.
std::string AmountText(double value, const AmountRule& rule);
