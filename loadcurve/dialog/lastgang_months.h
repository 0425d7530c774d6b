#pragma once

// The months of the stored Lastgang as "Lastgang..." lists them: per
// register, per month of German local time, the kWh (the exact sum rounded
// to three decimals, as the command line prints them), the quarter-hours
// with a value and the month's state. A month is complete only when every
// one of its quarter-hours (2976 in a 31-day month, one less or more hour
// in March and October) has a value: a month the Lastgang only begins or
// ends in counts its other quarter-hours as missing, since a bill or a
// year cannot take such a month for whole.

#include <string>
#include <vector>

#include "loadcurve/interval.h"
#include "loadcurve/lastgang_file.h"

struct LastgangMonthRow {
  std::string month;  // "01.2024"
  LoadRegister reg = LoadRegister::Bezug;
  MicroKwh energy = 0;
  int quarterHours = 0;  // with a value
  int missing = 0;       // of the month's quarter-hours, those without one
  int substitutes = 0;
};

// Bezug's months first, then Einspeisung's.
std::vector<LastgangMonthRow> LastgangMonths(const Lastgang& lastgang);

// "N Viertelstunden fehlen" ("1 Viertelstunde fehlt"), else
// "enthält Ersatzwerte", else "vollständig".
std::string MonthStateText(const LastgangMonthRow& row);

// The quarter-hours of a calendar month in German local time.
int QuarterHoursOfMonth(int year, int month);
