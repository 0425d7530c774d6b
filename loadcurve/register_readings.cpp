/*
 * Reconciles register readings with interval values for one register's rows, changing the rows in
 * place through their pointers. ApplyRegisterReadings walks the rows keeping the last trusted
 * reading and the interval sum since it. Each new trusted reading either replaces or
 * redistributes, through Share, the energy of the rows since the previous one.
 * IntervalsFromReadings instead builds every interval from consecutive readings sorted by time.
 * CheckDailyReadings changes nothing and only writes a note for each day whose sums disagree.
 */
#include "loadcurve/register_readings.h"

#include <algorithm>

#include "loadcurve/energy_number.h"

namespace {

// What a register and the sum of intervals may differ by: half a unit of the
// third decimal that portals write, plus one of the sixth.
constexpr MicroKwh kTolerance = 1500;

MicroKwh Magnitude(MicroKwh value) {
  return value < 0 ? -value : value;
}

// `total` over the rows in proportion to their interval values (evenly when
// they sum to 0), in whole millionths that add up to `total` exactly: each
// row gets its share rounded down, and the millionths left go to the rows
// whose shares lost the most.
void Share(const std::vector<ParsedLastgangRow*>& rows, MicroKwh total) {
  // Example: total 10 over three rows of weight 1 gives a product of 10 each, so each share is 3
  // with remainder 1. That hands out 9, and the one millionth left goes to the first row, giving
  // 4, 3, 3. The product is __int128 so that total times weight cannot overflow.
  std::vector<MicroKwh> weights;
  __int128 weightSum = 0;
  for (const ParsedLastgangRow* row : rows) {
    const MicroKwh weight = row->energy.value_or(0);
    weights.push_back(weight);
    weightSum += weight;
  }
  // When every value is 0 or missing, equal weights avoid a division by zero.
  if (weightSum == 0) {
    std::fill(weights.begin(), weights.end(), 1);
    weightSum = static_cast<__int128>(weights.size());
  }
  std::vector<std::pair<__int128, std::size_t>> lost;  // remainder, row
  MicroKwh given = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const __int128 product = static_cast<__int128>(total) * weights[i];
    const MicroKwh share = static_cast<MicroKwh>(product / weightSum);
    rows[i]->energy = share;
    given += share;
    lost.push_back({product % weightSum, i});
  }
  // The stable sort keeps file order among equal remainders, so ties favour earlier rows.
  std::stable_sort(lost.begin(), lost.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; given < total && i < lost.size(); ++i, ++given) {
    *rows[lost[i].second]->energy += 1;
  }
}

void MakeMissing(ParsedLastgangRow& row) {
  row.energy.reset();
  row.quality = LoadQuality::Fehlt;
}

}  // namespace

// 15 and 60 minutes are accepted at any start. Any other length is accepted only as one whole
// German day starting at its first minute, whose length is its quarter-hour count times 15 (for
// example 92 quarter hours give 1380 minutes).
bool IsKeptLength(UtcMinutes start, int minutes) {
  if (minutes == 15 || minutes == 60) return true;
  const DayNumber day = GermanDay(start);
  return start == GermanDayBeginUtc(day) && minutes == QuarterHoursOfGermanDay(day) * 15;
}

void ApplyRegisterReadings(std::vector<ParsedLastgangRow*>& rows, std::vector<std::string>& notes) {
  std::optional<MicroKwh> trusted;
  std::size_t trustedAt = 0;  // the row after the last trusted reading
  MicroKwh since = 0;         // interval values since it
  int untrusted = 0;
  int firstUntrustedLine = 0;
  int disagreements = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    ParsedLastgangRow& row = *rows[k];
    // The row's own value is added before its reading is looked at, because the reading closes
    // that row's interval.
    since += row.energy.value_or(0);
    if (!row.reading) continue;
    // Only readings without decimals are tested, and such a reading before any trusted one is
    // never trusted. Example: trusted 5000000, since 250000, whole reading 5000000 gives a gap of
    // 250000, over 1500, so the reading is skipped. Because since keeps growing, the next reading
    // is compared over the whole span.
    if (row.readingWhole &&
        (!trusted || Magnitude(*row.reading - (*trusted + since)) > kTolerance)) {
      if (untrusted++ == 0) firstUntrustedLine = row.line;
      continue;
    }
    if (trusted) {
      const MicroKwh difference = *row.reading - *trusted;
      // The rows after the previous trusted reading, up to and including this one.
      std::vector<ParsedLastgangRow*> between(rows.begin() + trustedAt, rows.begin() + k + 1);
      if (difference < 0) {
        for (ParsedLastgangRow* r : between) MakeMissing(*r);
      } else if (between.size() == 1) {
        if (row.energy && Magnitude(*row.energy - difference) > kTolerance) ++disagreements;
        row.energy = difference;
        if (row.quality == LoadQuality::Fehlt) row.quality = LoadQuality::Gemessen;
      } else if (since != difference ||
                 std::any_of(between.begin(), between.end(),
                             [](const ParsedLastgangRow* r) { return !r->energy; })) {
        Share(between, difference);
        for (ParsedLastgangRow* r : between) r->quality = LoadQuality::Ersatzwert;
      }
    }
    // A reading with decimals, or the first reading, becomes trusted without any check.
    trusted = row.reading;
    trustedAt = k + 1;
    since = 0;
  }
  if (untrusted > 0) {
    notes.push_back(
        "Zählerstände ohne Nachkommastellen, die nicht zu den Werten davor passen, "
        "wurden nicht verwendet: " +
        std::to_string(untrusted) + " (zuerst Zeile " + std::to_string(firstUntrustedLine) + ").");
  }
  if (disagreements > 0) {
    notes.push_back("In " + std::to_string(disagreements) +
                    " Zeilen weicht der Wert von der Differenz der Zählerstände ab; es gilt der "
                    "Zählerstand.");
  }
}

void IntervalsFromReadings(std::vector<ParsedLastgangRow*>& rows) {
  // The stable sort keeps file order among equal reading times.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const ParsedLastgangRow* a, const ParsedLastgangRow* b) {
                     return a->readingTime < b->readingTime;
                   });
  const ParsedLastgangRow* previous = nullptr;
  for (ParsedLastgangRow* row : rows) {
    if (row->refused) continue;
    if (!row->reading) {
      row->refused = true;
      row->reason = "Die Zeile hat keinen Zählerstand.";
      continue;
    }
    if (previous == nullptr) {
      // The first reading only starts the chain.
      row->chainStart = true;
      previous = row;
      continue;
    }
    row->start = previous->readingTime;
    // The cap at 2^30 keeps a huge gap inside int; such a length then fails IsKeptLength. Example:
    // readings at 00:00 and 00:15 give start 00:00 and 15 minutes.
    row->minutes =
        static_cast<int>(std::min<UtcMinutes>(row->readingTime - previous->readingTime, 1 << 30));
    const MicroKwh difference = *row->reading - *previous->reading;
    // Previous moves on before the length check, so a refused row still opens the next interval.
    previous = row;
    if (!IsKeptLength(row->start, row->minutes)) {
      row->refused = true;
      row->reason = "Seit dem Zählerstand davor sind " + std::to_string(row->minutes) +
                    " Minuten vergangen; gelesen werden Viertelstunden, Stunden und Tage.";
      continue;
    }
    if (difference < 0) {
      MakeMissing(*row);
    } else {
      row->energy = difference;
    }
  }
}

void CheckDailyReadings(const std::vector<ParsedLastgangRow*>& rows,
                        std::vector<std::string>& notes) {
  std::optional<MicroKwh> previous;
  MicroKwh since = 0;
  // Refused rows are skipped. The sum includes the row carrying the daily reading, and the first
  // daily reading only starts the count.
  for (const ParsedLastgangRow* row : rows) {
    if (row->refused) continue;
    since += row->energy.value_or(0);
    if (!row->dailyReading) continue;
    if (previous) {
      const MicroKwh difference = *row->dailyReading - *previous;
      if (Magnitude(difference - since) > kTolerance) {
        notes.push_back("Am " + GermanDate(GermanDay(row->start)) + " ergibt der Zählerstand " +
                        KwhText(difference) + " kWh, die Viertelstunden " + KwhText(since) +
                        " kWh.");
      }
    }
    previous = row->dailyReading;
    since = 0;
  }
}
