/*
 * Turns the stored rows into one line per month and register, with energy, counted quarter-hours,
 * substitutes and how many quarter-hours the calendar month lacks, and words that state for the
 * list.
 */
#include "loadcurve/dialog/lastgang_months.h"

#include <algorithm>

#include "loadcurve/lastgang_summary.h"
#include "readings/calendar.h"

namespace {

std::vector<LoadInterval> IntervalsOf(const Lastgang& lastgang) {
  std::vector<LoadInterval> intervals;
  intervals.reserve(lastgang.rows.size());
  for (const LastgangRow& row : lastgang.rows) intervals.push_back(row.interval);
  return intervals;
}

}  // namespace

// Counts each German day's own quarter-hours from MonthBegin up to, but not including, MonthEnd,
// so days with a clock change add their own number.
int QuarterHoursOfMonth(int year, int month) {
  int count = 0;
  for (DayNumber day = MonthBegin(year, month); day < MonthEnd(year, month); ++day) {
    count += QuarterHoursOfGermanDay(day);
  }
  return count;
}

std::vector<LastgangMonthRow> LastgangMonths(const Lastgang& lastgang) {
  const std::vector<LoadInterval> intervals = IntervalsOf(lastgang);
  std::vector<LastgangMonthRow> rows;
  for (const LoadRegister reg : {LoadRegister::Bezug, LoadRegister::Einspeisung}) {
    for (const LastgangSumLine& line : SumLastgang(intervals, reg, SumPeriod::Month)) {
      // The label is "MM.JJJJ".
      const int month = std::stoi(line.label.substr(0, 2));
      const int year = std::stoi(line.label.substr(3));
      LastgangMonthRow row{line.label, reg, line.energy, line.quarterHours, 0, line.substitutes};
      // max keeps missing at zero when more quarter-hours are stored than the month has.
      row.missing = std::max(0, QuarterHoursOfMonth(year, month) - line.quarterHours);
      rows.push_back(row);
    }
  }
  return rows;
}

std::string MonthStateText(const LastgangMonthRow& row) {
  // Missing quarter-hours take precedence over substitutes in the state shown.
  if (row.missing == 1) return "1 Viertelstunde fehlt";
  if (row.missing > 1) return std::to_string(row.missing) + " Viertelstunden fehlen";
  if (row.substitutes > 0) return "enthält Ersatzwerte";
  return "vollständig";
}
