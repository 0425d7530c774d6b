#pragma once

// The BDEW 2025 standard load profiles of households: H25, and P25 for
// households with a solar system. A day's weight is the profile's energy of
// a day of its month and day type, times the dynamisation factor of its day
// of the year; the weights give the seasonal and weekly shape along which
// consumption is spread over days and estimated.

#include <array>
#include <string_view>
#include <vector>

#include "readings/calendar.h"

enum class LoadProfile { H25, P25 };

// WT Monday to Friday, SA Saturday, FT Sunday or a nationwide public holiday.
enum class DayType { Workday, Saturday, Holiday };

// 1 January, Good Friday, Easter Monday, 1 May, Ascension Day, Whit Monday,
// 3 October, 25 and 26 December.
bool IsNationalHoliday(DayNumber day);
DayType DayTypeOf(DayNumber day);

// F(t) = -3.92e-10 t^4 + 3.2e-7 t^3 - 7.02e-5 t^2 + 2.1e-3 t + 1.24, t the
// day of the year (1 for 1 January).
double Dynamisation(int dayOfYear);

// The profile's energy of one day of this month (1..12) and day type, the
// sum of its 96 quarter hours.
double ProfileDayEnergy(LoadProfile profile, int month, DayType type);

// The weight of a day: ProfileDayEnergy × Dynamisation.
double DayWeight(LoadProfile profile, DayNumber day);

// DayWeight of every day from `from` up to the day before `to`, the same
// values, worked out a year at a time instead of day by day.
std::vector<double> DayWeights(LoadProfile profile, DayNumber from, DayNumber to);

// Each calendar month's share of the year's weights (index 0 = January);
// the twelve shares sum to 1.
std::array<double, 12> MonthShares(LoadProfile profile, int year);

// "Standardlastprofil H25", "Standardlastprofil P25".
std::string_view ProfileName(LoadProfile profile);
