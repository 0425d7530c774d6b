/*
 * Lays a register's rows out as German days of quarter-hours and derives each day's sum, gaps,
 * peak and spoken summary. LastgangDaysOf scans the rows once for the first and last day and
 * creates an empty day for each day between. It then shares each usable row's energy over the
 * quarter-hours its interval covers. DaySum, MissingQuarters and PeakQuarter skip quarter-hours
 * whose source is None, and DaySummaryText joins their results with the text helpers.
 */
#include "loadcurve/day_curve.h"

#include <algorithm>
#include <cstdio>

#include "loadcurve/energy_number.h"

namespace {

constexpr int kQuarter = 15;

// Shares `energy` over `count` quarter-hours from `first` on: the whole
// millionths evenly, the remainder one each to the first ones, so that the
// shares add up to the value exactly.
void Share(LastgangDay& day, int first, int count, MicroKwh energy, QuarterSource source) {
  const int size = static_cast<int>(day.energy.size());
  // Integer division keeps the sum exact: 1,000,003 µkWh over 4 gives each 250,000 and rest 3, so
  // the shares are 250,001, 250,001, 250,001 and 250,000.
  const MicroKwh each = energy / count;
  const MicroKwh rest = energy % count;
  for (int i = 0; i < count; ++i) {
    const int index = first + i;
    // Only quarter-hours inside the day's vector are written; shares falling outside it are
    // dropped.
    if (index < 0 || index >= size) continue;
    // A later row covering the same quarter-hour overwrites an earlier one.
    day.energy[static_cast<std::size_t>(index)] = each + (i < rest ? 1 : 0);
    day.sources[static_cast<std::size_t>(index)] = source;
  }
}

}  // namespace

LastgangDay EmptyLastgangDay(DayNumber day) {
  LastgangDay empty;
  empty.day = day;
  const auto count = static_cast<std::size_t>(QuarterHoursOfGermanDay(day));
  empty.energy.assign(count, 0);
  empty.sources.assign(count, QuarterSource::None);
  return empty;
}

std::vector<LastgangDay> LastgangDaysOf(const std::vector<LastgangRow>& rows, LoadRegister reg) {
  std::vector<LastgangDay> days;
  std::optional<DayNumber> first;
  DayNumber last = 0;
  for (const LastgangRow& row : rows) {
    if (row.interval.reg != reg) continue;
    const DayNumber day = GermanDay(row.interval.start);
    // The range counts every row of the register, also those without energy or marked Fehlt, so
    // their days exist but stay empty.
    if (!first || day < *first) first = day;
    last = std::max(last, day);
  }
  if (!first) return days;
  days.reserve(static_cast<std::size_t>(last - *first + 1));
  // Every day from first to last gets an entry, even one without rows, so a day's entry sits at
  // index day - first.
  for (DayNumber day = *first; day <= last; ++day) days.push_back(EmptyLastgangDay(day));

  for (const LastgangRow& row : rows) {
    const LoadInterval& interval = row.interval;
    if (interval.reg != reg || !interval.energy || interval.quality == LoadQuality::Fehlt) continue;
    const DayNumber dayNumber = GermanDay(interval.start);
    LastgangDay& day = days[static_cast<std::size_t>(dayNumber - *first)];
    // Minutes since the day's UTC begin count the quarter-hours that passed, so the index follows
    // the day's real order: an interval starting 75 minutes in lands at index 5.
    const int index = static_cast<int>((interval.start - GermanDayBeginUtc(dayNumber)) / kQuarter);
    // At least one quarter-hour: a 60-minute interval spreads over 4, and a 5-minute one still
    // fills 1.
    const int count = std::max(1, interval.minutes / kQuarter);
    const QuarterSource source = interval.minutes <= kQuarter ? QuarterSource::Quarter
                                 : interval.minutes <= 60     ? QuarterSource::Hour
                                                              : QuarterSource::Day;
    Share(day, index, count, *interval.energy, source);
  }
  return days;
}

MicroKwh DaySum(const LastgangDay& day) {
  MicroKwh sum = 0;
  for (std::size_t i = 0; i < day.energy.size(); ++i)
    if (day.sources[i] != QuarterSource::None) sum += day.energy[i];
  return sum;
}

int MissingQuarters(const LastgangDay& day) {
  return static_cast<int>(std::count(day.sources.begin(), day.sources.end(), QuarterSource::None));
}

std::optional<int> PeakQuarter(const LastgangDay& day) {
  std::optional<int> peak;
  for (std::size_t i = 0; i < day.energy.size(); ++i) {
    if (day.sources[i] == QuarterSource::None) continue;
    if (!peak || day.energy[i] > day.energy[static_cast<std::size_t>(*peak)])
      peak = static_cast<int>(i);
  }
  return peak;
}

std::string QuarterStartText(DayNumber day, int index) {
  const UtcMinutes start = GermanDayBeginUtc(day) + static_cast<UtcMinutes>(index) * kQuarter;
  const LocalTime wall = GermanLocalTime(start);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", wall.minute / 60, wall.minute % 60);
  std::string shown = text;
  if (KindOfWallTime(wall) == WallTimeKind::Repeated)
    shown += std::string(" ") + GermanZoneName(start);
  return shown;
}

std::string QuarterKwText(MicroKwh energy) {
  // kW × 100 = µkWh × 4 / 10,000.
  const std::int64_t hundredths = DivideRounded(static_cast<__int128>(energy) * 4, 10000);
  // The sign is written apart, because the whole part of -5 hundredths is 0 and would not carry
  // it.
  const std::int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", hundredths < 0 ? "-" : "",
                static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
  return text;
}

std::string MissingQuartersText(int missing) {
  if (missing == 1) return "1 Viertelstunde fehlt";
  return std::to_string(missing) + " Viertelstunden fehlen";
}

std::string DaySummaryText(const LastgangDay& day) {
  const std::optional<int> peak = PeakQuarter(day);
  if (!peak) return "keine Werte";
  std::string text = "Summe: " + KwhText(DaySum(day)) +
                     " kWh, Spitze: " + QuarterKwText(day.energy[static_cast<std::size_t>(*peak)]) +
                     " kW um " + QuarterStartText(day.day, *peak);
  if (const int missing = MissingQuarters(day); missing > 0)
    text += "; " + MissingQuartersText(missing);
  return text;
}
