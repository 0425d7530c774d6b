/*
 * Converts between proleptic Gregorian dates and day numbers counted from 01.01.1970, and builds
 * on that for day of year, weekday, "TT.MM.JJJJ" text and Easter Sunday. DayOf and DateOf are each
 * other's inverse, and the other date functions go through one or both.
 */
#include "readings/calendar.h"

#include <cstdio>

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month out of range has 0 days, so IsValidDate rejects every day of it.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DaysInYear(int year) {
  return IsLeapYear(year) ? 366 : 365;
}

// Howard Hinnant's days_from_civil and civil_from_days: exact for every
// proleptic Gregorian date in the range we accept.
DayNumber DayOf(int year, int month, int day) {
  // The year is shifted to begin in March, so the leap day falls at the end. For 01.01.1970:
  // y=1969, era=4, yoe=369, mp=10, doy=306, doe=135080, and 4*146097+135080-719468=0.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int mp = month > 2 ? month - 3 : month + 9;
  const int doy = (153 * mp + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

DayNumber DayOf(const CivilDate& date) {
  return DayOf(date.year, date.month, date.day);
}

CivilDate DateOf(DayNumber day) {
  // This moves day 0 to 01.03.0000, the start of era 0. Subtracting 146096 from a negative z makes
  // the division round down.
  const int z = day + 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  CivilDate date;
  date.day = doy - (153 * mp + 2) / 5 + 1;
  date.month = mp < 10 ? mp + 3 : mp - 9;
  date.year = yoe + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

int DayOfYear(DayNumber day) {
  return day - DayOf(DateOf(day).year, 1, 1) + 1;
}

int Weekday(DayNumber day) {
  // 01.01.1970 was a Thursday (3).
  const int weekday = (day + 3) % 7;
  // % keeps the sign of a negative dividend. Day -4 gives -1, and adding 7 gives 6, a Sunday
  // (28.12.1969).
  return weekday < 0 ? weekday + 7 : weekday;
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

namespace {

// No bounds are checked here; ParseGermanDate has already checked that the text is 10 characters
// long.
bool Digits(std::string_view text, std::size_t from, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

std::optional<DayNumber> ParseGermanDate(std::string_view text) {
  if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
  int day = 0;
  int month = 0;
  int year = 0;
  if (!Digits(text, 0, 2, day) || !Digits(text, 3, 2, month) || !Digits(text, 6, 4, year)) {
    return std::nullopt;
  }
  if (!IsValidDate(year, month, day)) return std::nullopt;
  // An impossible date such as 31.02.2023 has been rejected by IsValidDate before this call.
  return DayOf(year, month, day);
}

std::string GermanDate(DayNumber day) {
  const CivilDate date = DateOf(day);
  char text[16];
  // Fields are zero-padded, so 5 March 2024 gives "05.03.2024".
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
  return text;
}

DayNumber EasterSunday(int year) {
  // The anonymous Gregorian algorithm (Meeus/Jones/Butcher).
  const int a = year % 19;
  const int b = year / 100;
  const int c = year % 100;
  const int d = b / 4;
  const int e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int month = (h + l - 7 * m + 114) / 31;
  const int day = (h + l - 7 * m + 114) % 31 + 1;
  return DayOf(year, month, day);
}
