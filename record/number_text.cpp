#include "record/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

namespace {

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsAlnumOrUnderscore(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Lower(text[i]) != word[i]) return false;
  }
  return true;
}

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  return Lower(c) - 'a' + 10;
}

// The NaN payload of "nan(chars)": like strtoull with base 0 over the whole
// sequence; a sequence that is not entirely one number leaves the plain NaN.
double NanWithPayload(std::string_view chars) {
  const double plain = std::numeric_limits<double>::quiet_NaN();
  std::size_t i = 0;
  int base = 10;
  if (chars.size() >= 2 && chars[0] == '0' && Lower(chars[1]) == 'x' &&
      (chars.size() == 2 || IsHexDigit(chars[2]))) {
    // strtoull takes "0x" without hex digits as the number 0 followed by 'x'.
    if (chars.size() == 2) return plain;
    base = 16;
    i = 2;
  } else if (!chars.empty() && chars[0] == '0') {
    base = 8;
  }
  std::uint64_t payload = 0;
  bool overflow = false;
  for (; i < chars.size(); ++i) {
    const char c = chars[i];
    if (!IsHexDigit(c) || DigitValue(c) >= base) return plain;
    const auto digit = static_cast<std::uint64_t>(DigitValue(c));
    if (payload > (std::numeric_limits<std::uint64_t>::max() - digit) / base) overflow = true;
    payload = payload * base + digit;
  }
  if (overflow) payload = std::numeric_limits<std::uint64_t>::max();
  // The payload goes below the quiet bit; a payload of 0 there keeps the plain NaN.
  const std::uint64_t mantissa = payload & ((std::uint64_t{1} << 51) - 1);
  if (mantissa == 0) return plain;
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(plain) | mantissa);
}

// from_chars reports a result that rounds to 0 or to infinity as out of
// range; which of the two it was follows from the number's order of
// magnitude, read from the digits and the exponent.
double OutOfRange(std::string_view number, bool hex) {
  std::size_t i = 0;
  std::int64_t order = 0;
  while (i < number.size() && number[i] == '0') ++i;
  std::int64_t integerDigits = 0;
  while (i < number.size() && IsHexDigit(number[i]) && (hex || IsDigit(number[i]))) {
    ++integerDigits;
    ++i;
  }
  if (integerDigits > 0) {
    order = integerDigits;
    if (i < number.size() && number[i] == '.') ++i;
    while (i < number.size() && (hex ? IsHexDigit(number[i]) : IsDigit(number[i]))) ++i;
  } else {
    if (i < number.size() && number[i] == '.') ++i;
    while (i < number.size() && number[i] == '0') {
      --order;
      ++i;
    }
    while (i < number.size() && (hex ? IsHexDigit(number[i]) : IsDigit(number[i]))) ++i;
  }
  std::int64_t exponent = 0;
  if (i < number.size() && Lower(number[i]) == (hex ? 'p' : 'e')) {
    ++i;
    bool negative = false;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
      negative = number[i] == '-';
      ++i;
    }
    constexpr std::int64_t kCap = std::int64_t{1} << 40;
    for (; i < number.size() && IsDigit(number[i]); ++i) {
      exponent = std::min(exponent * 10 + (number[i] - '0'), kCap);
    }
    if (negative) exponent = -exponent;
  }
  const std::int64_t magnitude = (hex ? order * 4 : order) + exponent;
  return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

double FromChars(std::string_view text, std::chars_format format) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, format);
  if (result.ec == std::errc::result_out_of_range) {
    return OutOfRange(text.substr(0, result.ptr - text.data()), format == std::chars_format::hex);
  }
  if (result.ec != std::errc()) return 0.0;
  return value;
}

// The number without its sign; nothing when the text holds none.
std::optional<double> ParseMagnitude(std::string_view text) {
  if (StartsWithNoCase(text, "inf")) return std::numeric_limits<double>::infinity();
  if (StartsWithNoCase(text, "nan")) {
    if (text.size() > 3 && text[3] == '(') {
      std::size_t end = 4;
      while (end < text.size() && IsAlnumOrUnderscore(text[end])) ++end;
      if (end < text.size() && text[end] == ')') return NanWithPayload(text.substr(4, end - 4));
    }
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (text.size() >= 2 && text[0] == '0' && Lower(text[1]) == 'x') {
    const std::string_view hex = text.substr(2);
    const bool hasDigits =
        !hex.empty() &&
        (IsHexDigit(hex[0]) || (hex[0] == '.' && hex.size() > 1 && IsHexDigit(hex[1])));
    // Without hex digits only the "0" before the 'x' is a number.
    return hasDigits ? FromChars(hex, std::chars_format::hex) : 0.0;
  }
  if (!text.empty() &&
      (IsDigit(text[0]) || (text[0] == '.' && text.size() > 1 && IsDigit(text[1])))) {
    return FromChars(text, std::chars_format::general);
  }
  return std::nullopt;
}

std::string Replace(std::string_view text, char from, char to) {
  std::string out(text);
  std::replace(out.begin(), out.end(), from, to);
  return out;
}

std::string Format(double value, std::chars_format format, int precision) {
  // printf takes a negative precision as none given.
  if (precision < 0) precision = 6;
  // Fixed notation of the largest double has 309 digits before the point.
  std::string out(static_cast<std::size_t>(precision) + 330, '\0');
  const auto result = std::to_chars(out.data(), out.data() + out.size(), value, format, precision);
  out.resize(result.ptr - out.data());
  return out;
}

}  // namespace

std::string CommaToPoint(std::string_view text) {
  return Replace(text, ',', '.');
}

std::string PointToComma(std::string_view text) {
  return Replace(text, '.', ',');
}

double ParseNumber(std::string_view text) {
  // atof sees a C string: it ends at the first NUL.
  text = text.substr(0, text.find('\0'));
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::optional<double> magnitude = ParseMagnitude(text.substr(i));
  // Without a number the sign does not count either: "-" gives +0.
  if (!magnitude) return 0.0;
  return negative ? -*magnitude : *magnitude;
}

std::string FormatFixed(double value, int decimals) {
  return Format(value, std::chars_format::fixed, decimals);
}

std::string FormatGeneral(double value, int significant) {
  return Format(value, std::chars_format::general, significant);
}
