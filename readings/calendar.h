#pragma once

// Days of the civil calendar as plain numbers, so that intervals of readings
// and billing periods are counted without a clock or a time zone: a day is
// the number of days since 01.01.1970 (negative before it).

#include <optional>
#include <string>
#include <string_view>

struct CivilDate {
  int year = 1970;
  int month = 1;  // 1 = January
  int day = 1;
  auto operator<=>(const CivilDate&) const = default;
};

using DayNumber = int;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
int DaysInYear(int year);

DayNumber DayOf(const CivilDate& date);
DayNumber DayOf(int year, int month, int day);
CivilDate DateOf(DayNumber day);

// 1 for 1 January.
int DayOfYear(DayNumber day);
// 0 = Monday ... 6 = Sunday.
int Weekday(DayNumber day);

// A date that exists: year 1..9999, month 1..12, day within the month.
bool IsValidDate(int year, int month, int day);

// "TT.MM.JJJJ" exactly (two digits, two digits, four digits); nullopt for
// anything else, a day that does not exist among them.
std::optional<DayNumber> ParseGermanDate(std::string_view text);
// "TT.MM.JJJJ".
std::string GermanDate(DayNumber day);

// Easter Sunday of a Gregorian year.
DayNumber EasterSunday(int year);

// The first day of a month and the day after its last one.
inline DayNumber MonthBegin(int year, int month) {
  return DayOf(year, month, 1);
}
inline DayNumber MonthEnd(int year, int month) {
  return DayOf(year, month, 1) + DaysInMonth(year, month);
}
