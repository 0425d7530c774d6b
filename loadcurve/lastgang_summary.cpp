/*
 * Sums a register's intervals per German day, then merges the days into per-day or per-month lines
 * for the Lastgang summary and the missing-day notes. DaysOf builds an ordered map of German days
 * holding energy, counted and substituted quarter-hours, and the quarter-hours each day spans
 * between the register's first start and last end. SumLastgang walks that map in day order, and
 * the text functions only format its lines.
 */
#include "loadcurve/lastgang_summary.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "loadcurve/energy_number.h"
#include "loadcurve/local_time.h"

namespace {

// A register whose first and last German day lie more than 3660 days apart gets only the days that
// have intervals, so one stray stamp cannot create an entry for every day in between.
constexpr int kMostGapDays = 3660;

struct DaySums {
  MicroKwh energy = 0;
  int quarterHours = 0;
  int substitutes = 0;
  int span = 0;  // quarter-hours of the day between the first and last interval
  bool rows = false;
};

// The days of a register with their sums; days in the span without an
// interval are there too unless the span is unreasonably long.
std::map<DayNumber, DaySums> DaysOf(const std::vector<LoadInterval>& intervals, LoadRegister reg) {
  std::map<DayNumber, DaySums> days;
  std::optional<UtcMinutes> first;
  UtcMinutes last = 0;
  // Intervals come by the hundred per day: the day found last is tried first.
  DaySums* day = nullptr;
  UtcMinutes dayBegin = 0;
  UtcMinutes dayEnd = 0;
  for (const LoadInterval& interval : intervals) {
    if (interval.reg != reg) continue;
    if (!first || interval.start < *first) first = interval.start;
    last = std::max(last, interval.start + interval.minutes);
    // A std::map keeps pointers to its values valid when other keys are inserted, so the cached
    // day stays usable; a new lookup happens only when an interval starts outside [dayBegin,
    // dayEnd).
    if (day == nullptr || interval.start < dayBegin || interval.start >= dayEnd) {
      const DayNumber number = GermanDay(interval.start);
      day = &days[number];
      dayBegin = GermanDayBeginUtc(number);
      dayEnd = GermanDayEndUtc(number);
    }
    day->rows = true;
    // An interval without energy still creates its day but adds no quarter-hours, so its time
    // counts as missing.
    if (!interval.energy) continue;
    // A day-long interval of 1380 minutes counts as 92, and all its energy goes to the day it
    // begins in.
    const int quarters = interval.minutes / 15;
    day->energy += *interval.energy;
    day->quarterHours += quarters;
    if (interval.quality == LoadQuality::Ersatzwert) day->substitutes += quarters;
  }
  if (!first) return days;
  const DayNumber firstDay = GermanDay(*first);
  // last is an exclusive end, so an interval ending at midnight does not pull in the following
  // day.
  const DayNumber lastDay = GermanDay(last - 1);
  if (lastDay - firstDay <= kMostGapDays) {
    for (DayNumber d = firstDay; d <= lastDay; ++d) days[d];
  }
  for (auto& [day, sums] : days) {
    // Clipping to first and last keeps the hours before the first interval and after the last one
    // out of the span; e.g. a 96-quarter first day whose first interval starts at 12:00 spans 48.
    const UtcMinutes from = std::max(GermanDayBeginUtc(day), *first);
    const UtcMinutes to = std::min(GermanDayEndUtc(day), last);
    sums.span = to > from ? static_cast<int>((to - from) / 15) : 0;
  }
  return days;
}

std::string MonthLabel(DayNumber day) {
  const CivilDate date = DateOf(day);
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%04d", date.month, date.year);
  return text;
}

}  // namespace

std::vector<LastgangSumLine> SumLastgang(const std::vector<LoadInterval>& intervals,
                                         LoadRegister reg, SumPeriod period) {
  std::vector<LastgangSumLine> lines;
  for (const auto& [day, sums] : DaysOf(intervals, reg)) {
    const std::string label = period == SumPeriod::Day ? GermanDate(day) : MonthLabel(day);
    // Days come in ascending order, so all days of a month are adjacent and a change of label
    // starts a new line.
    if (lines.empty() || lines.back().label != label) lines.push_back({label});
    LastgangSumLine& line = lines.back();
    line.energy += sums.energy;
    line.quarterHours += sums.quarterHours;
    line.substitutes += sums.substitutes;
    // Overlapping intervals (an hour beside its quarter-hours) leave none missing.
    line.missing += std::max(0, sums.span - sums.quarterHours);
  }
  return lines;
}

std::string SumLineText(const LastgangSumLine& line) {
  return line.label + ": " + KwhText(line.energy) + " kWh, " + std::to_string(line.quarterHours) +
         " Viertelstunden, " + std::to_string(line.missing) + " fehlen, " +
         std::to_string(line.substitutes) + " Ersatzwerte";
}

std::vector<std::string> MissingDayNotes(const std::vector<LoadInterval>& intervals,
                                         LoadRegister reg) {
  std::vector<std::string> notes;
  for (const LastgangSumLine& line : SumLastgang(intervals, reg, SumPeriod::Day)) {
    if (line.missing == 0) continue;
    notes.push_back(
        std::to_string(line.missing) +
        (line.missing == 1 ? " Viertelstunde fehlt am " : " Viertelstunden fehlen am ") +
        line.label);
  }
  return notes;
}

std::vector<std::string> LastgangSummaryLines(const LastgangReading& reading, SumPeriod period) {
  std::vector<std::string> lines{"Format: " + reading.format};
  for (const LoadRegister reg : {LoadRegister::Bezug, LoadRegister::Einspeisung}) {
    const std::vector<LastgangSumLine> sums = SumLastgang(reading.intervals, reg, period);
    if (sums.empty()) continue;
    if (reg == LoadRegister::Einspeisung) {
      lines.push_back(std::string("Zählwerk: ") + LoadRegisterName(reg));
    }
    for (const LastgangSumLine& line : sums) lines.push_back(SumLineText(line));
  }
  return lines;
}
