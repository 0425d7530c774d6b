#include "loadcurve/lastgang_merge.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <numeric>
#include <string>

#include "readings/csv_text.h"

namespace {

// One register's rows by their UTC start; they never overlap.
using Held = std::map<UtcMinutes, LastgangRow>;

int Rank(LoadQuality quality) {
  switch (quality) {
    case LoadQuality::Gemessen:
      return 2;
    case LoadQuality::Ersatzwert:
      return 1;
    case LoadQuality::Fehlt:
      break;
  }
  return 0;
}

UtcMinutes EndOf(const LoadInterval& interval) {
  return interval.start + interval.minutes;
}

// A row without energy is missing whatever quality it names, and a missing
// one carries no energy.
LoadInterval Normalised(LoadInterval interval) {
  if (!interval.energy || interval.quality == LoadQuality::Fehlt) {
    interval.energy.reset();
    interval.quality = LoadQuality::Fehlt;
  }
  return interval;
}

class Merger {
 public:
  Merger(std::string source, EqualQualityRule rule) : m_source(std::move(source)), m_rule(rule) {}

  void Hold(const LastgangRow& row) {
    m_held[Index(row.interval.reg)].emplace(row.interval.start, row);
  }

  void Take(const LoadInterval& interval) {
    const std::int64_t quarters = interval.minutes / 15;
    if (!IsStorableInterval(interval)) {
      m_counts.unusable += std::max<std::int64_t>(quarters, 0);
      return;
    }
    Held& held = m_held[Index(interval.reg)];
    auto first = held.upper_bound(interval.start);
    if (first != held.begin() && EndOf(std::prev(first)->second.interval) > interval.start) {
      --first;
    }
    auto last = first;
    while (last != held.end() && last->first < EndOf(interval)) ++last;

    if (first == last) {
      Put(held, interval);
      m_counts.added += quarters;
    } else if (first->second.interval.minutes == interval.minutes) {
      Equal(held, first->second, interval, quarters);
    } else if (first->second.interval.minutes > interval.minutes) {
      Inside(held, first, interval, quarters);
    } else {
      Over(held, first, last, interval, quarters);
    }
  }

  Lastgang Result(const Lastgang& stored) const {
    Lastgang merged;
    merged.rows.reserve(m_held[0].size() + m_held[1].size());
    for (const Held& held : m_held) {
      for (const auto& entry : held) merged.rows.push_back(entry.second);
    }
    std::stable_sort(merged.rows.begin(), merged.rows.end(), RowBefore);
    merged.damaged = stored.damaged;
    return merged;
  }

  const LastgangMergeCounts& counts() const { return m_counts; }

 private:
  static std::size_t Index(LoadRegister reg) { return static_cast<std::size_t>(reg); }

  void Put(Held& held, const LoadInterval& interval) {
    held.insert_or_assign(interval.start, LastgangRow{interval, m_source});
  }

  // The same span: the better quality, at equal quality the later import.
  void Equal(Held& held, const LastgangRow& stored, const LoadInterval& interval,
             std::int64_t quarters) {
    const LoadInterval& old = stored.interval;
    if (old.energy == interval.energy && old.quality == interval.quality) {
      m_counts.same += quarters;
      return;
    }
    const int rank = Rank(interval.quality);
    const int oldRank = Rank(old.quality);
    if (rank < oldRank) {
      m_counts.notTaken += quarters;
      return;
    }
    if (rank == oldRank && m_rule == EqualQualityRule::KeepStored) {
      m_counts.keptDifferent += quarters;
      return;
    }
    Put(held, interval);
    m_counts.replaced += quarters;
  }

  // A shorter interval inside a longer stored one: the longer one falls
  // into pieces of the shorter length, all missing but this one.
  void Inside(Held& held, Held::iterator outer, const LoadInterval& interval,
              std::int64_t quarters) {
    const LoadInterval old = outer->second.interval;
    if (!interval.energy && old.energy) {
      m_counts.notTaken += quarters;
      return;
    }
    held.erase(outer);
    for (UtcMinutes start = old.start; start < EndOf(old); start += interval.minutes) {
      LoadInterval piece = interval;
      piece.start = start;
      piece.energy.reset();
      piece.quality = LoadQuality::Fehlt;
      Put(held, start == interval.start ? interval : piece);
    }
    m_counts.replaced += quarters;
  }

  // A longer interval over shorter stored ones: taken only where they are
  // all missing and it brings a value.
  void Over(Held& held, Held::iterator first, Held::iterator last, const LoadInterval& interval,
            std::int64_t quarters) {
    const bool allMissing = std::all_of(
        first, last, [](const Held::value_type& entry) { return !entry.second.interval.energy; });
    if (!interval.energy || !allMissing) {
      m_counts.notTaken += quarters;
      return;
    }
    held.erase(first, last);
    Put(held, interval);
    m_counts.replaced += quarters;
  }

  std::string m_source;
  EqualQualityRule m_rule;
  std::array<Held, 2> m_held;
  LastgangMergeCounts m_counts;
};

}  // namespace

LastgangMerge MergeLastgang(const Lastgang& stored, const std::vector<LoadInterval>& imported,
                            std::string_view sourceName, EqualQualityRule rule) {
  // The name as the file will read it back, so that a name that is not
  // UTF-8 does not change on every import.
  Merger merger(DecodeCsvBytes("\xEF\xBB\xBF" + std::string(sourceName)), rule);
  for (const LastgangRow& row : stored.rows) merger.Hold(row);

  // Longer rows first: a file's quarter-hours then replace its own hours
  // and days as they would in a later import.
  std::vector<std::size_t> order(imported.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&imported](std::size_t a, std::size_t b) {
    return imported[a].minutes > imported[b].minutes;
  });
  for (const std::size_t i : order) merger.Take(Normalised(imported[i]));
  return {merger.Result(stored), merger.counts()};
}
