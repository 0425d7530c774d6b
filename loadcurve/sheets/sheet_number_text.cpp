/*
 * Turns a cell's number text into what a spreadsheet would show. A style's shape comes from a
 * built-in format id or from scanning a custom format code. SerialDateText renders a serial day
 * number as a German date, time or both, and PlainNumberText rewrites a number with at most 15
 * significant digits and no exponent. Both parse through NumberOf, which accepts only a whole,
 * finite number.
 */
#include "loadcurve/sheets/sheet_number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "readings/calendar.h"

namespace {

constexpr int kMinutesPerDay = 1440;
// 31.12.9999, the last day a spreadsheet shows.
constexpr double kLastSerial = 2958466.0;
constexpr int kSignificantDigits = 15;

// Surrounding spaces and one leading '+' are accepted. from_chars must consume the whole text, so
// "1,5" fails, and isfinite rejects "inf" and "nan". Empty text gives nullopt.
std::optional<double> NumberOf(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// ASCII only and independent of the locale.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

std::string Clock(long long minutes) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes / 60),
                static_cast<int>(minutes % 60));
  return text;
}

}  // namespace

NumberShape ShapeOfBuiltInFormat(int id) {
  if (id >= 14 && id <= 17) return NumberShape::Date;
  if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return NumberShape::Time;
  if (id == 22) return NumberShape::DateTime;
  return NumberShape::Number;
}

// 'm' is ignored because it may mean month or minute. Example: "[$-407]dd.mm.yyyy" skips the
// bracket and finds d, giving Date. "0.00\"h\"" skips the quoted h, giving Number.
NumberShape ShapeOfFormatCode(std::string_view code) {
  bool date = false;
  bool time = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = Lower(code[i]);
    if (c == '"') {
      const std::size_t close = code.find('"', i + 1);
      if (close == std::string_view::npos) break;
      i = close;
    } else if (c == '[') {
      const std::size_t close = code.find(']', i + 1);
      if (close == std::string_view::npos) break;
      i = close;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;  // the next character stands for itself
    } else if (c == 'd' || c == 'y') {
      date = true;
    } else if (c == 'h') {
      time = true;
    }
  }
  if (date && time) return NumberShape::DateTime;
  if (date) return NumberShape::Date;
  return time ? NumberShape::Time : NumberShape::Number;
}

std::optional<std::string> SerialDateText(std::string_view number, NumberShape shape,
                                          bool date1904) {
  const std::optional<double> serial = NumberOf(number);
  // Negative serials or those at or beyond the last shown day give nullopt.
  if (!serial || *serial < 0 || *serial >= kLastSerial) return std::nullopt;
  // Example: 45292.5 gives 65221200 minutes, which is day 45292 and minute 720, so the stamp ends
  // in 12:00.
  const long long minutes = std::llround(*serial * kMinutesPerDay);
  const long long days = minutes / kMinutesPerDay;
  const long long minuteOfDay = minutes % kMinutesPerDay;
  // Only a Time value below one day drops the date. Example: 0.25 gives 360 minutes, "06:00".
  if (shape == NumberShape::Time && *serial < 1) return Clock(minutes);

  std::string date;
  if (date1904) {
    // In the 1904 system day 0 is its first day, so days add to it directly.
    date = GermanDate(DayOf(1904, 1, 1) + static_cast<DayNumber>(days));
  } else if (days == 0) {
    date = "00.01.1900";  // day 0 of the 1900 system, as spreadsheets show it
  } else if (days == 60) {
    date = "29.02.1900";  // the leap day the 1900 system counts in error
  } else {
    // Day 1 is 01.01.1900; from day 61 (01.03.1900) on the false leap day
    // is behind, so day n is 30.12.1899 + n.
    date = GermanDate(DayOf(1899, 12, days < 60 ? 31 : 30) + static_cast<DayNumber>(days));
  }
  // A Date shape shows its time only when that time is not midnight. DateTime and Time values of a
  // day or more always show it.
  if (shape == NumberShape::Date && minuteOfDay == 0) return date;
  return date + ' ' + Clock(minuteOfDay);
}

std::string PlainNumberText(std::string_view number) {
  const std::optional<double> value = NumberOf(number);
  if (!value) return std::string(number);
  // Handled apart because scientific digits of 0 would be trimmed to "0" anyway, and "-0" becomes
  // "0".
  if (*value == 0) return "0";
  // d.dddddddddddddde±x: the digits and where the decimal point goes.
  char text[64];
  // 14 digits after the point give 15 significant digits, rounded. Example: "0.12099999999999999"
  // becomes "1.21000000000000e-01", so the digits are "121" and the exponent is -1.
  const auto result = std::to_chars(text, text + sizeof text, std::fabs(*value),
                                    std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view scientific(text, static_cast<std::size_t>(result.ptr - text));
  const std::size_t e = scientific.find('e');
  std::string digits(1, scientific[0]);
  digits += scientific.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

  std::string plain = *value < 0 ? "-" : "";
  if (exponent < 0) {
    // For exponent -1 no zeros are added, giving "0.121". For -2 and digits "17" the result is
    // "0.017".
    plain += "0.";
    plain.append(static_cast<std::size_t>(-exponent - 1), '0');
    plain += digits;
  } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
    plain += digits;
    plain.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
  } else {
    plain += digits.substr(0, static_cast<std::size_t>(exponent) + 1);
    plain += '.';
    plain += digits.substr(static_cast<std::size_t>(exponent) + 1);
  }
  return plain;
}
