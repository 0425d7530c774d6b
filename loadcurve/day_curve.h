#pragma once

// A Lastgang laid out by German days: each day as many quarter-hours as its
// clock has (92, 96 or 100), in the order they passed, each with the energy
// the file gives for it. An hourly value is shared evenly over its four
// quarter-hours and a daily one over the day's, so that every sum stays the
// file's; each quarter-hour remembers which it was, because a shared value
// says nothing about when inside its span the energy was drawn.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "loadcurve/interval.h"
#include "loadcurve/lastgang_file.h"

enum class QuarterSource : std::uint8_t {
  None,     // no value: no row, or a row that is "fehlt"
  Quarter,  // a quarter-hour's own value
  Hour,     // a quarter of an hourly value
  Day,      // a share of a daily value
};

struct LastgangDay {
  DayNumber day = 0;
  std::vector<MicroKwh> energy;        // 0 where the source is None
  std::vector<QuarterSource> sources;  // as many as energy
};

// The days from the register's first interval to its last, one entry per
// day; empty without any row of the register.
std::vector<LastgangDay> LastgangDaysOf(const std::vector<LastgangRow>& rows,
                                        LoadRegister reg = LoadRegister::Bezug);

// An empty day: every quarter-hour without a value.
LastgangDay EmptyLastgangDay(DayNumber day);

// The exact sum of the quarter-hours with a value, and how many have none.
MicroKwh DaySum(const LastgangDay& day);
int MissingQuarters(const LastgangDay& day);

// The quarter-hour with the most energy (the first of equal ones); nullopt
// without any value.
std::optional<int> PeakQuarter(const LastgangDay& day);

// "18:15": the wall time a quarter-hour of the day begins at; in the hour
// the October night passes twice, with its zone ("02:15 MESZ", "02:15 MEZ").
std::string QuarterStartText(DayNumber day, int index);

// "2.35": the mean power of a quarter-hour in kW (its kWh × 4), rounded half
// away from zero to two decimals.
std::string QuarterKwText(MicroKwh energy);

// What a screen reader hears of a day: "Summe: 6.942 kWh, Spitze: 2.35 kW
// um 18:15", then "; N Viertelstunden fehlen" ("1 Viertelstunde fehlt")
// where some have no value; "keine Werte" for a day without any.
std::string DaySummaryText(const LastgangDay& day);

// "1 Viertelstunde fehlt", "12 Viertelstunden fehlen".
std::string MissingQuartersText(int missing);
