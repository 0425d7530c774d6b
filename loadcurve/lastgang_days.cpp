/*
 * Finds the German days whose Bezug quarter-hours are each covered once by Lastgang values, and
 * sums their energy. MergedBezug lays these days over a ReadingSpread. Its constructor records the
 * HT, NT and Saldo spans and, for each eligible Bezug interval touching a Lastgang day, its
 * weights and leftover energy. Merge uses these to swap the spread shares for leftover shares and
 * to write the Lastgang days as measured. Bezug, single-tariff and month figures pass through
 * Merge; other registers pass through unchanged.
 */
#include "loadcurve/lastgang_days.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "readings/load_profile.h"
#include "record/number_text.h"

namespace {

constexpr double kMicroPerKwh = 1e6;

// Per day: a flag for each quarter-hour, the summed energy, and whether any value overlapped or
// did not fit.
struct DayFill {
  std::vector<std::uint8_t> seen;
  MicroKwh energy = 0;
  bool broken = false;
};

// The Lastgang's kWh of a day as a figure of the readings' kind.
double KwhOfMicro(MicroKwh energy) {
  return static_cast<double>(energy) / kMicroPerKwh;
}

}  // namespace

LastgangDays CompleteLastgangDays(const std::vector<LoadInterval>& intervals) {
  std::map<DayNumber, DayFill> days;
  for (const LoadInterval& interval : intervals) {
    if (interval.reg != LoadRegister::Bezug || interval.quality == LoadQuality::Fehlt ||
        !interval.energy) {
      continue;
    }
    const DayNumber day = GermanDay(interval.start);
    const int quarters = QuarterHoursOfGermanDay(day);
    DayFill& fill = days[day];
    // Sized on the day's first value, by its 92, 96 or 100 quarter-hours.
    if (fill.seen.empty()) fill.seen.assign(static_cast<std::size_t>(quarters), 0);
    const UtcMinutes offset = interval.start - GermanDayBeginUtc(day);
    // Only whole quarter-hours inside the day can make it complete.
    if (offset % 15 != 0 || interval.minutes <= 0 || interval.minutes % 15 != 0 ||
        offset / 15 + interval.minutes / 15 > quarters) {
      fill.broken = true;
      continue;
    }
    for (int k = 0; k < interval.minutes / 15; ++k) {
      std::uint8_t& seen = fill.seen[static_cast<std::size_t>(offset / 15 + k)];
      // A flag already set means two values overlap. The day is broken, but its flags are still
      // set.
      if (seen != 0) fill.broken = true;
      seen = 1;
    }
    fill.energy += *interval.energy;
  }
  LastgangDays complete;
  for (const auto& [day, fill] : days) {
    if (fill.broken) continue;
    // Appending with an end hint suits the ascending order in which the map yields days.
    if (std::all_of(fill.seen.begin(), fill.seen.end(), [](std::uint8_t s) { return s != 0; }))
      complete.emplace_hint(complete.end(), day, fill.energy);
  }
  return complete;
}

LastgangDays CompleteLastgangDays(const std::vector<LastgangRow>& rows) {
  std::vector<LoadInterval> intervals;
  intervals.reserve(rows.size());
  for (const LastgangRow& row : rows) intervals.push_back(row.interval);
  return CompleteLastgangDays(intervals);
}

MergedBezug::MergedBezug(ReadingSpread spread, LastgangDays lastgang)
    : m_spread(std::move(spread)), m_lastgang(std::move(lastgang)) {
  if (m_lastgang.empty()) return;
  const std::vector<Reading>& readings = m_spread.readings();
  // Meters with HT or NT readings; their Bezug intervals are skipped below.
  std::set<std::string> twoTariff;
  for (const Reading& reading : readings) {
    if (reading.reg == Register::BezugHT || reading.reg == Register::BezugNT)
      twoTariff.insert(reading.meter);
  }
  for (const ReadingInterval& interval : m_spread.intervals()) {
    if (interval.reg == Register::BezugHT || interval.reg == Register::BezugNT ||
        interval.reg == Register::Saldo) {
      // An interval's days run from the day after `from` through `to`.
      m_kept.emplace_back(interval.from + 1, interval.to);
    }
  }
  for (const ReadingInterval& interval : m_spread.intervals()) {
    // The readings that the spread leaves out, and a two-tariff meter's own
    // Bezug (HT + NT, a check), spread nothing for the Lastgang to replace.
    if (interval.reg != Register::Bezug || interval.doubtful ||
        twoTariff.count(readings[interval.earlier].meter) > 0) {
      continue;
    }
    Touched touched;
    touched.from = interval.from;
    touched.to = interval.to;
    touched.energy = KwhOf(interval.energy);
    // Scaled by 1000 into millionths of a kWh so that the exact Lastgang days can be subtracted.
    touched.remainder = interval.energy * 1000;
    bool any = false;
    // Every day adds to weight. A served day subtracts its Lastgang energy; any other day adds to
    // rest. Only intervals with a served day are kept.
    for (DayNumber day = interval.from + 1; day <= interval.to; ++day) {
      const double weight = WeightOf(day);
      touched.weight += weight;
      if (Serves(day)) {
        touched.remainder -= m_lastgang.at(day);
        any = true;
      } else {
        touched.rest += weight;
      }
    }
    if (any) m_touched.push_back(touched);
  }
}

bool MergedBezug::Serves(DayNumber day) const {
  // A day is served only if it is complete in the Lastgang and no HT, NT or Saldo span covers it.
  if (m_lastgang.count(day) == 0) return false;
  return std::none_of(m_kept.begin(), m_kept.end(),
                      [day](const auto& span) { return span.first <= day && day <= span.second; });
}

double MergedBezug::WeightOf(DayNumber day) const {
  // Even spreading weighs each day 1.
  return m_spread.mode() == SpreadMode::Profile ? DayWeight(m_spread.profile(), day) : 1.0;
}

DaySeries MergedBezug::Merge(DaySeries series) const {
  if (m_lastgang.empty() || series.kwh.empty()) return series;
  const DayNumber from = series.first;
  const DayNumber to = from + static_cast<DayNumber>(series.kwh.size());
  for (const Touched& touched : m_touched) {
    // Skips intervals with no day in [from, to).
    if (touched.to < from || touched.from + 1 >= to) continue;
    const DayNumber first = std::max(touched.from + 1, from);
    const DayNumber last = std::min(touched.to, to - 1);
    const double remainder = static_cast<double>(touched.remainder) / kMicroPerKwh;
    for (DayNumber day = first; day <= last; ++day) {
      if (Serves(day)) continue;
      const std::size_t i = static_cast<std::size_t>(day - from);
      const double weight = WeightOf(day);
      // The share the readings alone gave the day, so that it can be taken back out on a shared
      // day.
      const double spreadShare = touched.weight > 0 ? touched.energy * weight / touched.weight : 0;
      double share = 0;
      // Example: a remainder of 10 kWh over two unserved days of weight 1 gives each 5 kWh. A
      // negative remainder leaves share 0 and marks the day unmeasured.
      if (touched.remainder < 0) {
        series.measured[i] = 0;
      } else if (touched.rest > 0) {
        share = remainder * weight / touched.rest;
      }
      // An HT, NT or Saldo interval on the day adds to it as well; any
      // other day is this interval's alone.
      const bool shared = std::any_of(m_kept.begin(), m_kept.end(), [day](const auto& span) {
        return span.first <= day && day <= span.second;
      });
      series.kwh[i] = shared ? series.kwh[i] - spreadShare + share : share;
    }
  }
  // Served days then take the Lastgang's kWh and count as measured, whatever the readings gave.
  for (auto it = m_lastgang.lower_bound(from); it != m_lastgang.end() && it->first < to; ++it) {
    if (!Serves(it->first)) continue;
    const std::size_t i = static_cast<std::size_t>(it->first - from);
    series.kwh[i] = KwhOfMicro(it->second);
    series.measured[i] = 1;
  }
  return series;
}

DaySeries MergedBezug::BezugDays(DayNumber from, DayNumber to) const {
  return Merge(m_spread.BezugDays(from, to));
}

DaySeries MergedBezug::SingleTariffDays(DayNumber from, DayNumber to) const {
  return Merge(m_spread.SingleTariffDays(from, to));
}

DaySeries MergedBezug::Days(Register reg, DayNumber from, DayNumber to) const {
  return m_spread.Days(reg, from, to);
}

MonthFigure MergedBezug::BezugMonth(int year, int month) const {
  MonthFigure figure = m_spread.BezugMonth(year, month);
  if (m_lastgang.empty()) return figure;
  // The readings' own month, kept for the 1 % comparison below.
  const MonthFigure readings = figure;
  const DayNumber from = MonthBegin(year, month);
  const DayNumber to = MonthEnd(year, month);
  const DaySeries days = BezugDays(from, to);
  figure.kwh = 0;
  figure.measuredDays = 0;
  MicroKwh lastgang = 0;
  bool allLastgang = true;
  for (std::size_t i = 0; i < days.kwh.size(); ++i) {
    figure.kwh += days.kwh[i];
    figure.measuredDays += days.measured[i];
    const DayNumber day = from + static_cast<DayNumber>(i);
    if (Serves(day)) {
      lastgang += m_lastgang.at(day);
    } else {
      allLastgang = false;
    }
  }
  // Complete when every day is measured; Empty when none is.
  figure.state = figure.measuredDays == figure.days ? MonthState::Complete
                 : figure.measuredDays == 0         ? MonthState::Empty
                                                    : MonthState::Partial;
  for (const Touched& touched : m_touched) {
    // Only intervals whose Lastgang days exceed them and that reach into the month.
    if (touched.remainder >= 0 || touched.to < from || touched.from + 1 >= to) continue;
    bool leftOpen = false;
    for (DayNumber day = std::max(touched.from + 1, from); day <= std::min(touched.to, to - 1);
         ++day) {
      // A reason is given only if the interval leaves an unserved, and so unmeasured, day in the
      // month.
      leftOpen = leftOpen || !Serves(day);
    }
    if (!leftOpen) continue;
    figure.reasons.push_back(
        "der Lastgang zählt " +
        FormatFixed(static_cast<double>(-touched.remainder) / kMicroPerKwh, 2) +
        " kWh mehr als die Zählerstände vom " + GermanDate(touched.from) + " bis " +
        GermanDate(touched.to));
  }
  // Compared only when every day of the month is served and the readings alone give a complete
  // month.
  if (allLastgang && readings.state == MonthState::Complete) {
    // The readings' month to their own resolution of 0.001 kWh, so that a
    // sum of spread shares just below 300 does not count as below it.
    const MicroKwh readingsMicro = std::llround(readings.kwh * 1000) * 1000;
    // A 1 % test in integers: a Lastgang of 303.1 kWh against 300 kWh differs by 310 in
    // hundredths, which is more than 300, so both figures are noted.
    if (std::llabs(lastgang - readingsMicro) * 100 > std::llabs(readingsMicro)) {
      figure.notes.push_back("Lastgang " + FormatFixed(KwhOfMicro(lastgang), 2) +
                             " kWh, Zählerstände " + FormatFixed(readings.kwh, 2) + " kWh");
    }
  }
  return figure;
}
