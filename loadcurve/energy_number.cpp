/*
 * Turns a value cell into millionths by collecting its significant digits and how many of them
 * stand before the point, moving that count by any exponent, then rounding half away from zero on
 * the seventh decimal. DecimalGuess gathers evidence for the separator over many cells.
 * DivideRounded does the rounding for the kW and W conversions and for KwhText.
 */
#include "loadcurve/energy_number.h"

#include <string>

namespace {

// More integer digits than a household meter has (and than fit, in
// millionths, into 63 bits with room for sums).
constexpr int kMostIntegerDigits = 12;
constexpr int kMostExponent = 40;

std::string_view Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// Adds half the divisor to the magnitude before dividing: 7/2 gives (14 + 2) / 4 = 4, and −7/2
// gives −4. The 128-bit arithmetic keeps magnitude × 2 from overflowing.
std::int64_t DivideRounded(__int128 num, std::int64_t den) {
  const bool negative = num < 0;
  const __int128 magnitude = negative ? -num : num;
  const __int128 rounded = (magnitude * 2 + den) / (2 * static_cast<__int128>(den));
  return static_cast<std::int64_t>(negative ? -rounded : rounded);
}

EnergyNumber ParseEnergyNumber(std::string_view text, char decimal) {
  text = Trimmed(text);
  EnergyNumber number;
  if (text.empty() || text == "-") return number;
  // From here every early return yields Invalid; only empty and "-" stay Missing.
  number.kind = NumberKind::Invalid;
  const char grouping = decimal == ',' ? '.' : ',';
  bool negative = false;
  std::size_t i = 0;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  // Significant digits, and how many of them stand before the point.
  std::string digits;
  int integerDigits = 0;
  bool anyDigit = false;
  bool afterPoint = false;
  bool exponent = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      anyDigit = true;
      // Zeros after the point are kept, so "0,017" gives digits "017" with integerDigits 0.
      if (digits.empty() && c == '0' && !afterPoint) continue;  // leading zeros
      // An integer part beyond 65 digits is rejected; further decimals are dropped.
      if (digits.size() > 64) {
        if (!afterPoint) return number;
        continue;  // far beyond the millionths: cannot change the rounding of a half
      }
      digits += c;
      if (!afterPoint) ++integerDigits;
    } else if (c == decimal && !afterPoint) {
      afterPoint = true;
    } else if ((c == grouping || c == ' ' || c == '\'') && !afterPoint && anyDigit) {
      continue;
    } else if ((c == 'E' || c == 'e') && anyDigit) {
      exponent = true;
      break;
    } else {
      return number;
    }
  }
  if (!anyDigit) return number;
  if (exponent) {
    std::size_t at = i + 1;
    bool down = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) down = text[at++] == '-';
    if (at >= text.size() || text.size() - at > 3) return number;
    int shift = 0;
    for (; at < text.size(); ++at) {
      if (!IsDigit(text[at])) return number;
      shift = shift * 10 + (text[at] - '0');
    }
    if (shift > kMostExponent) return number;
    integerDigits += down ? -shift : shift;
  }
  if (integerDigits > kMostIntegerDigits) return number;
  // The value is 0.d0d1d2… × 10^integerDigits: digit k counts in millionths
  // up to k = integerDigits + 5, and the next one decides the rounding.
  const auto digit = [&digits](int k) {
    return k >= 0 && k < static_cast<int>(digits.size()) ? digits[k] - '0' : 0;
  };
  std::int64_t micro = 0;
  // Example "1.2E-05": digits "12", integerDigits 1 − 5 = −4, so k runs 0 to 1, micro is 12 and
  // the rounding digit is 0. For "0,120999999999185", six digits give 120999 and the seventh, 9,
  // rounds it to 121000.
  for (int k = 0; k <= integerDigits + 5; ++k) micro = micro * 10 + digit(k);
  const int roundDigit = digit(integerDigits + 6);
  if (roundDigit >= 5) ++micro;
  number.kind = NumberKind::Value;
  number.micro = negative ? -micro : micro;
  number.whole = !afterPoint && !exponent;
  return number;
}

// A cell holding both separators settles the guess for good. A cell with only a comma leans
// towards ','. A cell with only a point changes nothing.
void DecimalGuess::Add(std::string_view cell) {
  if (m_certain != 0) return;
  const std::size_t comma = cell.rfind(',');
  const std::size_t point = cell.rfind('.');
  if (comma != std::string_view::npos && point != std::string_view::npos) {
    m_certain = comma > point ? ',' : '.';
  } else if (comma != std::string_view::npos) {
    m_comma = true;
  }
}

char DecimalGuess::Decimal() const {
  if (m_certain != 0) return m_certain;
  return m_comma ? ',' : '.';
}

// Example: 2 kW over 15 minutes is 2,000,000 × 15 / 60 = 500,000, i.e. 0.5 kWh.
std::optional<MicroKwh> EnergyOfValue(std::int64_t micro, LoadUnit unit, int minutes) {
  switch (unit) {
    case LoadUnit::Kwh:
      return micro;
    case LoadUnit::Kw:
      return DivideRounded(static_cast<__int128>(micro) * minutes, 60);
    case LoadUnit::W:
      return DivideRounded(static_cast<__int128>(micro) * minutes, 60000);
    case LoadUnit::Zaehlerstand:
      break;
  }
  return std::nullopt;
}

// Example: 1,234,567 rounds to 1235 thousandths, giving "1.235"; −500 rounds to −1, giving
// "-0.001".
std::string KwhText(MicroKwh energy) {
  const std::int64_t milli = DivideRounded(energy, 1000);
  const std::int64_t magnitude = milli < 0 ? -milli : milli;
  std::string fraction = std::to_string(magnitude % 1000);
  fraction.insert(0, 3 - fraction.size(), '0');
  return (milli < 0 ? "-" : "") + std::to_string(magnitude / 1000) + "." + fraction;
}
