/*
 * Turns the sorted readings into the intervals between consecutive readings of each meter's
 * register and the list of contradictions among them, and picks out the conflicts an edit brought.
 * Analysis groups the readings by register and meter, builds each series' intervals and checks
 * that series alone (same day, falling, Einbau or Ausbau out of place). It then compares the
 * series of each register with each other (overlaps, Einbau without Ausbau). Every check except
 * Einbau without Ausbau marks the intervals it lies on as doubtful. Indexes everywhere point into
 * `sorted`, which the analysis only borrows.
 */
#include "readings/reading_conflicts.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// One meter's register: its readings' indexes in sorted order and the range [firstInterval,
// endInterval) of its intervals, through which Doubt reaches only this series.
struct Series {
  Register reg = Register::Bezug;
  std::string meter;
  std::vector<std::size_t> readings;  // by day
  std::size_t firstInterval = 0;      // its intervals in the structure
  std::size_t endInterval = 0;
  bool hasAusbau = false;
};

// Readings as the Zählerbuch writes them, with a decimal comma.
std::string Kwh(MilliKwh milli) {
  return ValueText(milli, ',') + " kWh";
}

std::string Where(const Reading& reading) {
  return MeterLabel(reading.meter) + ", Zählwerk " + std::string(RegisterName(reading.reg));
}

class Analysis {
 public:
  // Stores a reference: `sorted` must outlive the Analysis.
  explicit Analysis(const std::vector<Reading>& sorted) : m_readings(sorted) {}

  // std::map orders the series by register, then meter, so the intervals come out in that order.
  // The per-series checks run while each series is added; the cross-meter checks need every series
  // of a register, so they run afterwards and their conflicts follow the per-series ones.
  ReadingStructure Run() {
    std::map<std::tuple<Register, std::string>, std::vector<std::size_t>> bySeries;
    for (std::size_t i = 0; i < m_readings.size(); ++i) {
      bySeries[{m_readings[i].reg, m_readings[i].meter}].push_back(i);
    }
    // A series of n readings gives at most n - 1 intervals.
    m_structure.intervals.reserve(m_readings.size());
    for (auto& [key, readings] : bySeries) {
      Series series;
      series.reg = std::get<0>(key);
      series.meter = std::get<1>(key);
      series.readings = std::move(readings);
      AddSeries(series);
      m_series.push_back(std::move(series));
    }
    for (const Register reg : kRegisters) {
      Overlaps(reg);
      EinbauWithoutAusbau(reg);
    }
    return std::move(m_structure);
  }

 private:
  const Reading& At(std::size_t i) const { return m_readings[i]; }

  // Marks the series' intervals that share a day with (from, to].
  void Doubt(const Series& series, DayNumber from, DayNumber to) {
    for (std::size_t i = series.firstInterval; i < series.endInterval; ++i) {
      ReadingInterval& interval = m_structure.intervals[i];
      // Both spans are (from, to]; they share a day when each starts before the other ends, so
      // (10, 20] and (20, 30] share none.
      if (interval.from < to && from < interval.to) interval.doubtful = true;
    }
  }

  void Add(ConflictKind kind, Register reg, std::vector<std::size_t> readings, DayNumber from,
           DayNumber to, std::string reason, std::string message) {
    Conflict conflict;
    conflict.kind = kind;
    conflict.reg = reg;
    std::sort(readings.begin(), readings.end());
    readings.erase(std::unique(readings.begin(), readings.end()), readings.end());
    conflict.readings = std::move(readings);
    conflict.from = from;
    conflict.to = to;
    conflict.reason = std::move(reason);
    conflict.message = std::move(message);
    m_structure.conflicts.push_back(std::move(conflict));
  }

  void AddSeries(Series& series) {
    const std::vector<std::size_t>& r = series.readings;
    const std::size_t n = r.size();
    series.firstInterval = m_structure.intervals.size();
    for (std::size_t k = 1; k < n; ++k) {
      const Reading& earlier = At(r[k - 1]);
      const Reading& later = At(r[k]);
      if (earlier.day == later.day) continue;
      m_structure.intervals.push_back(
          {r[k - 1], r[k], series.reg, earlier.day, later.day, later.value - earlier.value, false});
    }
    series.endInterval = m_structure.intervals.size();

    for (std::size_t k = 1; k < n; ++k) {
      const Reading& a = At(r[k - 1]);
      const Reading& b = At(r[k]);
      if (a.day != b.day) continue;
      // Which of the two counts is unknown, so the intervals on both sides are.
      const DayNumber from = k >= 2 ? At(r[k - 2]).day : a.day;
      const DayNumber to = k + 1 < n ? At(r[k + 1]).day : b.day;
      Doubt(series, from, to);
      Add(ConflictKind::SameDay, series.reg, {r[k - 1], r[k]}, from, to,
          "zwei Stände am " + GermanDate(a.day),
          "Am " + GermanDate(a.day) + " stehen für den " + Where(a) + " zwei Stände: " +
              Kwh(a.value) + " und " + Kwh(b.value) + ".\nNur einer davon kann stimmen.");
    }
    for (std::size_t i = series.firstInterval; i < series.endInterval; ++i) {
      ReadingInterval& interval = m_structure.intervals[i];
      // A negative energy becomes a conflict only on registers for which MayFall is false.
      if (interval.energy >= 0 || MayFall(series.reg)) continue;
      interval.doubtful = true;
      const Reading& earlier = At(interval.earlier);
      const Reading& later = At(interval.later);
      Add(ConflictKind::Falling, series.reg, {interval.earlier, interval.later}, interval.from,
          interval.to, "Stand sinkt am " + GermanDate(later.day),
          "Der Stand " + Kwh(later.value) + " am " + GermanDate(later.day) +
              " ist kleiner als der Stand " + Kwh(earlier.value) + " am " +
              GermanDate(earlier.day) + " (" + Where(later) +
              ").\nOhne Zählerwechsel kann ein Zählerstand nicht sinken. Wurde der Zähler "
              "gewechselt, tragen Sie das mit „Zählerwechsel...“ ein.");
    }
    for (std::size_t k = 0; k < n; ++k) {
      const Reading& reading = At(r[k]);
      // Any Einbau after the first reading conflicts with that first reading; the message speaks
      // of a second Einbau when the first reading is an Einbau too.
      if (reading.kind == ReadingKind::Einbau && k > 0) {
        const Reading& first = At(r[0]);
        Doubt(series, first.day, reading.day);
        const bool second = first.kind == ReadingKind::Einbau;
        Add(ConflictKind::EinbauNotFirst, series.reg, {r[0], r[k]}, first.day, reading.day,
            "Stand vor dem Einbau am " + GermanDate(reading.day),
            second ? "Der " + Where(reading) + " ist schon am " + GermanDate(first.day) +
                         " eingebaut; ein zweiter Einbau am " + GermanDate(reading.day) +
                         " ist nicht möglich."
                   : "Der " + Where(reading) + " hat am " + GermanDate(first.day) +
                         " einen Stand, vor seinem Einbau am " + GermanDate(reading.day) + ".");
      }
      // hasAusbau is set even for an Ausbau that is not last; an Ausbau with readings after it
      // conflicts with the series' last reading.
      if (reading.kind == ReadingKind::Ausbau) {
        series.hasAusbau = true;
        if (k + 1 < n) {
          const Reading& last = At(r[n - 1]);
          Doubt(series, reading.day, last.day);
          const bool second = last.kind == ReadingKind::Ausbau;
          Add(ConflictKind::AusbauNotLast, series.reg, {r[k], r[n - 1]}, reading.day, last.day,
              "Stand nach dem Ausbau am " + GermanDate(reading.day),
              second ? "Der " + Where(reading) + " ist schon am " + GermanDate(reading.day) +
                           " ausgebaut; ein zweiter Ausbau am " + GermanDate(last.day) +
                           " ist nicht möglich."
                     : "Der " + Where(reading) + " hat am " + GermanDate(last.day) +
                           " einen Stand, nach seinem Ausbau am " + GermanDate(reading.day) + ".");
        }
      }
    }
  }

  DayNumber LastDay(const Series& s) const { return At(s.readings.back()).day; }

  // Days that two meters of the register count both. The days counted
  // more than once are found in one sweep over the intervals' ends, so
  // that a file of many meters gives one contradiction per stretch of such
  // days, not one per pair of meters.
  void Overlaps(Register reg) {
    const auto meters = std::count_if(m_series.begin(), m_series.end(),
                                      [&](const Series& series) { return series.reg == reg; });
    if (meters < 2) return;
    std::vector<std::size_t> intervals;
    std::vector<std::pair<DayNumber, int>> ends;  // (day, +1 begins after it / -1 ends on it)
    for (std::size_t i = 0; i < m_structure.intervals.size(); ++i) {
      const ReadingInterval& interval = m_structure.intervals[i];
      if (interval.reg != reg) continue;
      intervals.push_back(i);
      ends.push_back({interval.from, +1});
      ends.push_back({interval.to, -1});
    }
    // An interval ending on a day and one beginning after it share no day.
    std::sort(ends.begin(), ends.end());
    std::vector<std::pair<DayNumber, DayNumber>> stretches;  // days after first up to second
    int counting = 0;
    DayNumber begin = 0;
    // E.g. meter A with (0, 100] and meter B with (50, 150]: the count reaches 2 at 50 and falls
    // to 1 at 100, giving the stretch (50, 100], reported from day 51 to day 100.
    for (const auto& [day, step] : ends) {
      const int before = counting;
      counting += step;
      if (before < 2 && counting >= 2) {
        if (!stretches.empty() && stretches.back().second == day) {
          begin = stretches.back().first;  // touching stretches are one
          stretches.pop_back();
        } else {
          begin = day;
        }
      } else if (before >= 2 && counting < 2) {
        stretches.push_back({begin, day});
      }
    }
    // By from, so the scan below can stop at the first interval starting at or after the stretch's
    // end.
    std::sort(intervals.begin(), intervals.end(), [&](std::size_t a, std::size_t b) {
      return m_structure.intervals[a].from < m_structure.intervals[b].from;
    });
    for (const auto& [from, to] : stretches) {
      std::vector<std::size_t> readings;
      std::vector<std::string> meters;
      for (const std::size_t i : intervals) {
        ReadingInterval& interval = m_structure.intervals[i];
        if (interval.from >= to) break;
        if (interval.to <= from) continue;
        interval.doubtful = true;
        readings.push_back(interval.earlier);
        readings.push_back(interval.later);
        const std::string& meter = At(interval.earlier).meter;
        if (std::find(meters.begin(), meters.end(), meter) == meters.end()) meters.push_back(meter);
      }
      // Only the first two meters met, in order of their intervals' start, are named; further
      // meters of the stretch appear only in its readings.
      const std::string names =
          MeterLabel(meters[0]) + " und der " + MeterLabel(meters.size() > 1 ? meters[1] : "");
      Add(ConflictKind::Overlap, reg, std::move(readings), from, to, "zwei Zähler zugleich",
          "Der " + names + " zählen das Zählwerk " + std::string(RegisterName(reg)) +
              " beide vom " + GermanDate(from + 1) + " bis zum " + GermanDate(to) +
              ".\nZwei Zähler eines Zählwerks können nicht zugleich eingebaut sein.");
    }
  }

  // A new meter's Einbau while the meter before it was never taken out:
  // against the one of them that read last before the Einbau.
  void EinbauWithoutAusbau(Register reg) {
    // Series of the register without any Ausbau, keyed by their last day, and the series whose
    // first reading is an Einbau.
    std::vector<std::pair<DayNumber, const Series*>> running;  // last day, meter without Ausbau
    std::vector<const Series*> einbauten;
    for (const Series& series : m_series) {
      if (series.reg != reg) continue;
      if (!series.hasAusbau) running.push_back({LastDay(series), &series});
      if (At(series.readings.front()).kind == ReadingKind::Einbau) einbauten.push_back(&series);
    }
    std::sort(running.begin(), running.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const Series* b : einbauten) {
      const Reading& einbau = At(b->readings.front());
      // upper_bound skips the running series whose last reading is after the Einbau day; stepping
      // back takes the one that read last on or before that day, passing over the new meter
      // itself. E.g. old meter last read on day 100, Einbau on day 120: the conflict covers (100,
      // 120]. It marks no interval as doubtful.
      auto it =
          std::upper_bound(running.begin(), running.end(), einbau.day,
                           [](DayNumber day, const auto& entry) { return day < entry.first; });
      const Series* a = nullptr;
      while (it != running.begin()) {
        --it;
        if (it->second != b) {
          a = it->second;
          break;
        }
      }
      if (a == nullptr) continue;
      Add(ConflictKind::EinbauWithoutAusbau, reg, {a->readings.back(), b->readings.front()},
          LastDay(*a), einbau.day, "Einbau am " + GermanDate(einbau.day) + " ohne Ausbau",
          "Der " + MeterLabel(b->meter) + " wird am " + GermanDate(einbau.day) +
              " eingebaut, aber der " + MeterLabel(a->meter) + " hat im Zählwerk " +
              std::string(RegisterName(reg)) +
              " keinen Ausbau.\nTragen Sie den Wechsel mit „Zählerwechsel...“ ein: den "
              "letzten Stand des alten und den ersten Stand des neuen Zählers.");
    }
  }

  const std::vector<Reading>& m_readings;
  std::vector<Series> m_series;
  ReadingStructure m_structure;
};

// The days a conflict leaves in doubt, or its one day.
std::pair<DayNumber, DayNumber> DaysOf(const Conflict& conflict) {
  // A one-day conflict becomes (day - 1, day], so it still covers that day when NewConflicts
  // compares spans.
  return {conflict.from == conflict.to ? conflict.from - 1 : conflict.from, conflict.to};
}

}  // namespace

ReadingStructure AnalyseReadings(const std::vector<Reading>& sorted) {
  return Analysis(sorted).Run();
}

std::vector<std::size_t> NewConflicts(const std::vector<Conflict>& before,
                                      const std::vector<Reading>& after,
                                      const std::vector<Conflict>& afterConflicts,
                                      const std::vector<Reading>& added) {
  // Every field is compared, so binary_search finds a reading of `after` only where all its fields
  // equal an added one; an untouched duplicate of an added reading counts as added too.
  const auto fullOrder = [](const Reading& a, const Reading& b) {
    return std::tie(a.day, a.meter, a.reg, a.value, a.kind, a.note) <
           std::tie(b.day, b.meter, b.reg, b.value, b.kind, b.note);
  };
  std::vector<Reading> addedSorted = added;
  std::sort(addedSorted.begin(), addedSorted.end(), fullOrder);
  std::map<std::pair<ConflictKind, Register>, std::vector<std::pair<DayNumber, DayNumber>>> old;
  for (const Conflict& was : before) old[{was.kind, was.reg}].push_back(DaysOf(was));
  for (auto& [key, days] : old) std::sort(days.begin(), days.end());

  std::vector<std::size_t> fresh;
  for (std::size_t i = 0; i < afterConflicts.size(); ++i) {
    const Conflict& conflict = afterConflicts[i];
    bool involvesAdded = false;
    for (const std::size_t r : conflict.readings) {
      involvesAdded = involvesAdded || std::binary_search(addedSorted.begin(), addedSorted.end(),
                                                          after[r], fullOrder);
    }
    // Otherwise it is new where it leaves a day in doubt that no conflict of
    // its kind and register left in doubt before.
    auto [from, to] = DaysOf(conflict);
    // The old spans of the same kind and register, sorted by start, push `from` past each span
    // that covers it. E.g. old (10, 30], new (10, 20]: from becomes 30, which is not below 20, so
    // a narrowed conflict is not new; a new (10, 40] leaves days 31 to 40 uncovered and is new.
    if (const auto days = old.find({conflict.kind, conflict.reg}); days != old.end()) {
      for (const auto& [oldFrom, oldTo] : days->second) {
        if (oldFrom <= from && oldTo > from) from = oldTo;
      }
    }
    if (involvesAdded || from < to) fresh.push_back(i);
  }
  return fresh;
}
