/*
 * Turns a read file into the label-and-text lines the import preview shows, before anything is
 * stored. LastgangPreviewLines works only on the reading and the stored Zählpunkt, plus a
 * ChangedValues that ChangedStoredValues computes beforehand from the stored and the merged
 * Lastgang. Quarter-hours are counted from interval minutes, so an hour row counts as four.
 */
#include "loadcurve/dialog/lastgang_preview.h"

#include <algorithm>
#include <map>
#include <utility>

#include "loadcurve/energy_number.h"
#include "loadcurve/lastgang_summary.h"

namespace {

// The days with gaps listed one by one; a file with more has a hole rather
// than gaps, and its total says enough.
constexpr std::size_t kMissingDaysShown = 10;

std::string ValueText(const std::optional<MicroKwh>& energy) {
  return energy ? LastgangKwhText(*energy) + " kWh" : std::string("fehlt");
}

// Per register: present once any interval names it, even one without a value; the counts and
// energy cover only intervals with a value.
struct RegisterTotals {
  bool present = false;
  long long quarterHours = 0;
  long long substitutes = 0;
  MicroKwh energy = 0;
};

}  // namespace

std::string QuarterHoursText(long long count) {
  return std::to_string(count) + (count == 1 ? " Viertelstunde" : " Viertelstunden");
}

ChangedValues ChangedStoredValues(const Lastgang& stored, const Lastgang& merged) {
  // Keyed by start and register; emplace keeps the first merged row for a key when two share it.
  std::map<std::pair<UtcMinutes, LoadRegister>, const LoadInterval*> after;
  for (const LastgangRow& row : merged.rows) {
    after.emplace(std::make_pair(row.interval.start, row.interval.reg), &row.interval);
  }
  ChangedValues changed;
  for (const LastgangRow& row : stored.rows) {
    const LoadInterval& before = row.interval;
    if (!before.energy) continue;
    const auto it = after.find({before.start, before.reg});
    const LoadInterval* now = it != after.end() ? it->second : nullptr;
    // A stored value counts as changed when the merged Lastgang lacks its key, or holds it with
    // another length or energy; stored rows without a value never count.
    if (now != nullptr && now->minutes == before.minutes && now->energy == before.energy) continue;
    changed.quarterHours += before.minutes / 15;
    if (changed.first.size() < kChangedShown) {
      changed.first.push_back(GermanStamp(before.start) + " " + LoadRegisterName(before.reg) +
                              ": " + ValueText(before.energy) + " → " +
                              (now != nullptr ? ValueText(now->energy) : std::string("fehlt")));
    }
  }
  return changed;
}

std::vector<PreviewLine> LastgangPreviewLines(const LastgangReading& reading,
                                              const std::string& storedZaehlpunkt,
                                              const ChangedValues& changed) {
  std::vector<PreviewLine> lines;
  lines.push_back({"Format", reading.format});
  std::string zaehlpunkt =
      reading.zaehlpunkt.empty() ? "in der Datei nicht genannt" : reading.zaehlpunkt;
  // The stored Zählpunkt is named beside the file's only when both are known and differ.
  if (!reading.zaehlpunkt.empty() && !storedZaehlpunkt.empty() &&
      reading.zaehlpunkt != storedZaehlpunkt) {
    zaehlpunkt += " (gespeichert: " + storedZaehlpunkt + ")";
  }
  lines.push_back({"Zählpunkt", zaehlpunkt});

  const std::vector<LoadInterval>& intervals = reading.intervals;
  if (!intervals.empty()) {
    // The period runs from the earliest start to the latest end over all intervals, in whatever
    // order the file lists them.
    UtcMinutes first = intervals.front().start;
    UtcMinutes last = first;
    for (const LoadInterval& interval : intervals) {
      first = std::min(first, interval.start);
      last = std::max(last, interval.start + interval.minutes);
    }
    const DayNumber firstDay = GermanDay(first);
    // One minute back from the end keeps an interval that ends at midnight on its own day: the
    // last quarter-hour of 31.01. ends at 00:00 on 01.02., and 31.01. is the last day shown.
    const DayNumber lastDay = GermanDay(last - 1);
    lines.push_back({"Zeitraum", GermanDate(firstDay) + " bis " + GermanDate(lastDay)});

    RegisterTotals totals[2];
    for (const LoadInterval& interval : intervals) {
      // Any register other than Bezug is counted as Einspeisung.
      RegisterTotals& t = totals[interval.reg == LoadRegister::Bezug ? 0 : 1];
      t.present = true;
      if (!interval.energy) continue;
      t.quarterHours += interval.minutes / 15;
      t.energy += *interval.energy;
      if (interval.quality == LoadQuality::Ersatzwert) t.substitutes += interval.minutes / 15;
    }
    long long substitutes = 0;
    for (const LoadRegister reg : {LoadRegister::Bezug, LoadRegister::Einspeisung}) {
      const RegisterTotals& t = totals[reg == LoadRegister::Bezug ? 0 : 1];
      if (!t.present) continue;
      substitutes += t.substitutes;
      lines.push_back({LoadRegisterName(reg),
                       QuarterHoursText(t.quarterHours) + ", " + KwhText(t.energy) + " kWh"});
    }

    std::string clockDays;
    for (DayNumber day = firstDay; day <= lastDay; ++day) {
      const int quarters = QuarterHoursOfGermanDay(day);
      // Only days whose quarter-hour count differs from 96 are listed, each with its count.
      if (quarters == 96) continue;
      if (!clockDays.empty()) clockDays += ", ";
      clockDays += GermanDate(day) + " (" + std::to_string(quarters) + " Viertelstunden)";
    }
    lines.push_back({"Zeitumstellung", clockDays.empty() ? "keine" : clockDays});

    long long missing = 0;
    std::vector<std::string> missingDays;
    for (const LoadRegister reg : {LoadRegister::Bezug, LoadRegister::Einspeisung}) {
      // SumLastgang's daily lines give each day's missing quarter-hours per register, Bezug's days
      // listed before Einspeisung's.
      for (const LastgangSumLine& day : SumLastgang(intervals, reg, SumPeriod::Day)) {
        if (day.missing == 0) continue;
        missing += day.missing;
        missingDays.push_back(
            (day.missing == 1 ? "1 Viertelstunde fehlt am "
                              : std::to_string(day.missing) + " Viertelstunden fehlen am ") +
            day.label + (reg == LoadRegister::Einspeisung ? " (Einspeisung)" : ""));
      }
    }
    lines.push_back({"Fehlend", missing == 0 ? "keine" : QuarterHoursText(missing)});
    // The total counts every missing quarter-hour, but only the first kMissingDaysShown days are
    // named: with 14 such days, 10 are listed and one line says "und an 4 weiteren Tagen".
    for (std::size_t i = 0; i < missingDays.size() && i < kMissingDaysShown; ++i) {
      lines.push_back({"Fehlend", missingDays[i]});
    }
    if (missingDays.size() > kMissingDaysShown) {
      lines.push_back(
          {"Fehlend",
           "und an " + std::to_string(missingDays.size() - kMissingDaysShown) + " weiteren Tagen"});
    }
    lines.push_back({"Ersatzwerte", substitutes == 0 ? "keine" : QuarterHoursText(substitutes)});
  }
  for (const std::string& note : reading.notes) lines.push_back({"Hinweis", note});
  for (const RefusedLastgangLine& refused : reading.refused) {
    lines.push_back(
        {"Nicht gelesen", "Zeile " + std::to_string(refused.line) + ": " + refused.reason});
  }
  // This line is always there, "keine" when no stored value would change, followed by the first
  // few changes described.
  lines.push_back({"Anderer Wert als gespeichert",
                   changed.quarterHours == 0 ? "keine" : QuarterHoursText(changed.quarterHours)});
  for (const std::string& text : changed.first) {
    lines.push_back({"Anderer Wert als gespeichert", text});
  }
  return lines;
}
