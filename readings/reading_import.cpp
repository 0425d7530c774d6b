#include "readings/reading_import.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <tuple>

#include "readings/interval_file_check.h"
#include "readings/reading_conflicts.h"
#include "readings/reading_table.h"

namespace {

// Readings as the Zählerbuch writes them, with a decimal comma.
std::string Kwh(MilliKwh milli) {
  return ValueText(milli, ',') + " kWh";
}

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

struct Candidate {
  int line = 0;
  std::string text;
  Reading reading;
  bool meterGiven = false;
  bool present = false;
};

// Where a meter of one register was in service, as far as readings show.
struct Service {
  DayNumber first = INT_MAX;  // its first and last reading
  DayNumber last = INT_MIN;
  bool einbau = false;  // its first reading is an Einbau
  bool ausbau = false;  // it has an Ausbau
};

using SeriesKey = std::tuple<Register, std::string>;

// The order in which an import's contradictions are settled: two values on
// a day before a meter's Einbau and Ausbau, before two meters at once,
// before a value that falls.
int Priority(ConflictKind kind) {
  switch (kind) {
    case ConflictKind::SameDay:
      return 0;
    case ConflictKind::EinbauNotFirst:
    case ConflictKind::AusbauNotLast:
      return 1;
    case ConflictKind::EinbauWithoutAusbau:
      return 2;
    case ConflictKind::Overlap:
      return 3;
    case ConflictKind::Falling:
      return 4;
  }
  return 5;
}

// What SameReading compares.
using ReadingKey = std::tuple<DayNumber, std::string, Register, MilliKwh>;
ReadingKey KeyOf(const Reading& reading) {
  return {reading.day, reading.meter, reading.reg, reading.value};
}

class Importer {
 public:
  Importer(const std::vector<Reading>& book, const ImportOptions& options)
      : m_book(book), m_options(options) {
    for (const Reading& reading : book) Record(reading);
  }

  ImportResult Run(std::string_view bytes) {
    if (LooksLikeIntervalValues(bytes)) {
      m_result.message =
          "Diese Datei ist ein Lastgang (Viertelstundenwerte). Lesen Sie sie unter "
          "„Lastgang...“ ein.";
      return std::move(m_result);
    }
    const ReadingTable table = ParseReadingTable(bytes, {TableMode::Import, m_options.decimal});
    m_result.separator = table.separator;
    m_result.decimal = table.decimal;
    m_result.decimalOpen = table.decimalOpen;
    m_result.ambiguousValue = table.ambiguousValue;
    m_result.ambiguousLine = table.ambiguousLine;
    if (!table.headerFound) {
      m_result.message =
          "In der Datei steht keine Kopfzeile mit einer Spalte für das Datum (Datum, "
          "Ablesedatum oder Date) und einer für den Zählerstand (Zählerstand, Stand, Wert "
          "oder kWh).";
      return std::move(m_result);
    }
    for (const RefusedRow& row : table.refused) {
      m_result.refused.push_back({row.line, row.text, row.reason});
    }
    std::vector<Candidate> candidates;
    candidates.reserve(table.readings.size());
    for (std::size_t i = 0; i < table.readings.size(); ++i) {
      candidates.push_back(
          {table.lines[i], table.texts[i], table.readings[i], table.meterGiven, false});
    }
    // Files list their rows newest first as often as oldest first.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                       return std::tie(a.reading.day, a.line) < std::tie(b.reading.day, b.line);
                     });
    for (Candidate& candidate : candidates) Take(candidate);
    RefuseContradictions();

    for (const Candidate& candidate : m_accepted) {
      m_result.readings.push_back({candidate.line, candidate.reading, candidate.present});
    }
    std::stable_sort(m_result.readings.begin(), m_result.readings.end(),
                     [](const ImportedReading& a, const ImportedReading& b) {
                       return ReadingBefore(a.reading, b.reading);
                     });
    std::stable_sort(m_result.refused.begin(), m_result.refused.end(),
                     [](const RefusedLine& a, const RefusedLine& b) { return a.line < b.line; });
    return std::move(m_result);
  }

 private:
  void Record(const Reading& reading) {
    // The book's value of a day stays the one compared with.
    m_values[{reading.reg, reading.meter}].try_emplace(reading.day, reading.value);
    m_held.insert(KeyOf(reading));
    Service& service = m_service[{reading.reg, reading.meter}];
    if (reading.day < service.first) {
      service.first = reading.day;
      service.einbau = reading.kind == ReadingKind::Einbau;
    }
    service.last = std::max(service.last, reading.day);
    service.ausbau = service.ausbau || reading.kind == ReadingKind::Ausbau;
  }

  // The book or a row taken before holds the same reading.
  bool Holds(const Reading& reading) const { return m_held.count(KeyOf(reading)) > 0; }

  // The meter in service for the register on the day: the one whose
  // readings surround the day (on an exchange day the one with this value,
  // else the newer); before or after all of them the one still running.
  // Without any meter of the register, any register's meter.
  std::string InService(Register reg, DayNumber day, MilliKwh value, bool anyRegister) const {
    const std::string* chosen = nullptr;
    const Service* chosenService = nullptr;
    bool exact = false;
    bool any = false;
    for (const auto& [key, service] : m_service) {
      if (!anyRegister && std::get<0>(key) != reg) continue;
      any = true;
      if (service.first > day || service.last < day) continue;
      const std::string& meter = std::get<1>(key);
      const bool holds = Holds({day, meter, std::get<0>(key), value, ReadingKind::Ordinary, ""});
      if (!chosen || (holds && !exact) ||
          (holds == exact && service.first > chosenService->first)) {
        chosen = &meter;
        chosenService = &service;
        exact = holds;
      }
    }
    if (chosen) return *chosen;
    if (!any) return anyRegister ? std::string() : InService(reg, day, value, true);
    // In a gap or beyond: a meter that was never taken out still runs after
    // its last reading; one that was never put in already ran before its first.
    for (const auto& [key, service] : m_service) {
      if (!anyRegister && std::get<0>(key) != reg) continue;
      if (service.last < day && !service.ausbau &&
          (!chosen || service.last > chosenService->last)) {
        chosen = &std::get<1>(key);
        chosenService = &service;
      }
    }
    if (chosen) return *chosen;
    for (const auto& [key, service] : m_service) {
      if (!anyRegister && std::get<0>(key) != reg) continue;
      if (service.first > day && !service.einbau &&
          (!chosen || service.first < chosenService->first)) {
        chosen = &std::get<1>(key);
        chosenService = &service;
      }
    }
    return chosen ? *chosen : std::string();
  }

  void Refuse(const Candidate& candidate, std::string reason) {
    m_result.refused.push_back({candidate.line, candidate.text, std::move(reason)});
  }

  void Accept(Candidate candidate) {
    Record(candidate.reading);
    m_accepted.push_back(std::move(candidate));
  }

  void Take(Candidate candidate) {
    Reading& reading = candidate.reading;
    if (!candidate.meterGiven)
      reading.meter = InService(reading.reg, reading.day, reading.value, false);
    if (Holds(reading)) {
      // In the book already, or twice in the file.
      candidate.present = true;
      m_accepted.push_back(std::move(candidate));
      return;
    }
    const auto series = m_values.find({reading.reg, reading.meter});
    if (series != m_values.end()) {
      // Another value on a day that has one: the book's, or the earlier line's.
      if (const auto same = series->second.find(reading.day); same != series->second.end()) {
        Refuse(candidate,
               "am " + GermanDate(reading.day) + " steht schon der Stand " + Kwh(same->second));
        return;
      }
    }
    if (!MayFall(reading.reg) && series != m_values.end()) {
      const std::map<DayNumber, MilliKwh>& values = series->second;
      const auto next = values.upper_bound(reading.day);
      auto previous = values.lower_bound(reading.day);
      if (previous != values.begin()) {
        --previous;
        if (reading.value < previous->second) {
          Falls(std::move(candidate), previous->first, previous->second);
          return;
        }
      }
      if (next != values.end() && reading.value > next->second) {
        Refuse(candidate, "größer als der spätere Stand " + Kwh(next->second) + " am " +
                              GermanDate(next->first));
        return;
      }
    }
    Accept(std::move(candidate));
  }

  void Falls(Candidate candidate, DayNumber previousDay, MilliKwh previous) {
    const Reading& reading = candidate.reading;
    if (candidate.meterGiven) {
      Refuse(candidate,
             "kleiner als der vorige Stand " + Kwh(previous) + " am " + GermanDate(previousDay));
      return;
    }
    const SeriesKey key{reading.reg, reading.meter};
    for (const ExchangeAnswer& answer : m_options.answers) {
      if (answer.line != candidate.line || answer.reg != reading.reg) continue;
      const DayNumber day = answer.day == 0 ? reading.day : answer.day;
      if (day <= previousDay || day > reading.day) continue;
      Candidate ausbau = candidate;
      ausbau.reading.day = day;
      ausbau.reading.value = answer.oldLast;
      ausbau.reading.kind = ReadingKind::Ausbau;
      ausbau.reading.note.clear();  // the row's note is the new meter's
      Candidate einbau = candidate;
      einbau.reading.meter = answer.newMeter;
      einbau.reading.kind = ReadingKind::Einbau;
      Accept(std::move(ausbau));
      if (day == reading.day) {
        Accept(std::move(einbau));
        return;
      }
      // The row is the new meter's reading after its Einbau.
      einbau.reading.day = day;
      einbau.reading.value = answer.firstNew;
      einbau.reading.note.clear();
      Candidate row = std::move(candidate);
      row.reading.meter = answer.newMeter;
      Accept(std::move(einbau));
      Accept(std::move(row));
      return;
    }
    if (const auto open = m_proposed.find(key); open != m_proposed.end()) {
      Refuse(candidate, "gehört wohl zum neuen Zähler des Zählerwechsels in Zeile " +
                            std::to_string(open->second));
      return;
    }
    m_proposed[key] = candidate.line;
    m_result.exchanges.push_back({candidate.line, reading.reg, reading.meter, previousDay, previous,
                                  reading.day, reading.value});
  }

  // What the readings taken so far contradict in the book or among
  // themselves is refused, a round at a time, until nothing new contradicts.
  void RefuseContradictions() {
    const std::vector<Conflict> bookConflicts = AnalyseReadings(m_book).conflicts;
    for (;;) {
      // The book and the new readings, sorted, with where each came from.
      std::vector<std::pair<Reading, int>> tagged;  // -1: the book
      for (const Reading& reading : m_book) tagged.push_back({reading, -1});
      for (std::size_t i = 0; i < m_accepted.size(); ++i) {
        if (!m_accepted[i].present) tagged.push_back({m_accepted[i].reading, static_cast<int>(i)});
      }
      std::stable_sort(tagged.begin(), tagged.end(), [](const auto& a, const auto& b) {
        return ReadingBefore(a.first, b.first);
      });
      std::vector<Reading> all;
      std::vector<Reading> added;
      all.reserve(tagged.size());
      for (const auto& [reading, origin] : tagged) {
        all.push_back(reading);
        if (origin >= 0) added.push_back(reading);
      }
      const std::vector<Conflict> conflicts = AnalyseReadings(all).conflicts;
      std::set<int> refused;
      std::map<int, std::string> reasons;
      // The contradictions of one kind a round, the plainest first: what one
      // of them refuses may take others away.
      std::vector<std::size_t> fresh = NewConflicts(bookConflicts, all, conflicts, added);
      std::stable_sort(fresh.begin(), fresh.end(), [&](std::size_t a, std::size_t b) {
        return Priority(conflicts[a].kind) < Priority(conflicts[b].kind);
      });
      int roundKind = -1;  // the kind that refused something this round
      for (const std::size_t c : fresh) {
        const Conflict& conflict = conflicts[c];
        if (roundKind >= 0 && Priority(conflict.kind) != roundKind) break;
        std::vector<int> mine;
        bool withBook = false;
        bool settled = false;  // a reading of it is refused already this round
        for (const std::size_t r : conflict.readings) {
          const int origin = tagged[r].second;
          withBook = withBook || origin < 0;
          if (origin >= 0) mine.push_back(origin);
          settled = settled || (origin >= 0 && refused.count(origin) > 0);
        }
        // Refusing one reading may settle more than one contradiction: the
        // next round sees what is left.
        if (mine.empty() || settled) continue;
        if (!withBook) {
          // Among new readings only, the file's later row gives way: with two
          // meters at once, every reading here of the meter it belongs to.
          int latest = mine.front();
          for (const int i : mine) {
            if (m_accepted[i].line >= m_accepted[latest].line) latest = i;
          }
          std::vector<int> giving;
          for (const int i : mine) {
            if (i == latest || (conflict.kind == ConflictKind::Overlap &&
                                m_accepted[i].reading.meter == m_accepted[latest].reading.meter)) {
              giving.push_back(i);
            }
          }
          mine = std::move(giving);
        }
        for (const int i : mine) {
          if (refused.insert(i).second) reasons[i] = FirstLine(conflict.message);
        }
        roundKind = Priority(conflict.kind);
      }
      if (refused.empty()) break;
      std::vector<Candidate> kept;
      for (std::size_t i = 0; i < m_accepted.size(); ++i) {
        if (refused.count(static_cast<int>(i))) {
          Refuse(m_accepted[i], reasons[static_cast<int>(i)]);
        } else {
          kept.push_back(std::move(m_accepted[i]));
        }
      }
      m_accepted = std::move(kept);
    }
    // A row repeated in the file stands or falls with the row it repeats.
    std::set<ReadingKey> book;
    for (const Reading& reading : m_book) book.insert(KeyOf(reading));
    std::set<ReadingKey> standing;
    for (const Candidate& candidate : m_accepted) {
      if (!candidate.present) standing.insert(KeyOf(candidate.reading));
    }
    std::vector<Candidate> kept;
    for (Candidate& candidate : m_accepted) {
      if (candidate.present) {
        const ReadingKey key = KeyOf(candidate.reading);
        if (!book.count(key) && !standing.count(key)) {
          Refuse(candidate, "wiederholt eine Zeile, die nicht übernommen wird");
          continue;
        }
      }
      kept.push_back(std::move(candidate));
    }
    m_accepted = std::move(kept);
  }

  const std::vector<Reading>& m_book;
  const ImportOptions& m_options;
  ImportResult m_result;
  std::vector<Candidate> m_accepted;
  std::map<SeriesKey, std::map<DayNumber, MilliKwh>> m_values;
  std::map<SeriesKey, Service> m_service;
  std::set<ReadingKey> m_held;
  std::map<SeriesKey, int> m_proposed;  // an open proposal's line
};

}  // namespace

std::size_t ImportResult::NewCount() const {
  return static_cast<std::size_t>(std::count_if(
      readings.begin(), readings.end(), [](const ImportedReading& r) { return !r.present; }));
}

ImportResult ParseImport(std::string_view bytes, const std::vector<Reading>& book,
                         const ImportOptions& options) {
  return Importer(book, options).Run(bytes);
}

std::vector<Reading> MergeImport(const std::vector<Reading>& book, const ImportResult& result) {
  std::vector<Reading> merged = book;
  for (const ImportedReading& imported : result.readings) {
    if (!imported.present) merged.push_back(imported.reading);
  }
  SortReadings(merged);
  return merged;
}

std::string RefusedLinesText(const std::vector<RefusedLine>& refused) {
  std::string text;
  for (const RefusedLine& line : refused) {
    if (!text.empty()) text += '\n';
    text += "Zeile " + std::to_string(line.line) + ": " + line.reason + ".";
  }
  return text;
}
