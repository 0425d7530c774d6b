#pragma once

// An imported Lastgang joined with the household's stored one, register by
// register and quarter-hour by quarter-hour:
//   - a value over none (a row that says `fehlt` is no value);
//   - gemessen over Ersatzwert over fehlt;
//   - at equal quality the later import, unless the caller keeps what is
//     stored (then those quarter-hours are counted);
//   - a shorter interval with a value replaces the longer one it lies in,
//     whose other quarter-hours (in pieces of the shorter length) become
//     `fehlt`; a longer one never replaces shorter ones, save where all of
//     them are `fehlt` and it brings a value.
// A row keeps its `Quelle` unless its value, quality or length changes, so
// importing the same data again, under any file name, changes no byte.

#include <cstdint>
#include <string_view>
#include <vector>

#include "loadcurve/interval.h"
#include "loadcurve/lastgang_file.h"

enum class EqualQualityRule {
  LaterImport,  // the import's other value replaces the stored one
  KeepStored,   // the stored value stays
};

// The imported quarter-hours (an hour counts 4, a day its 92, 96 or 100)
// by what became of them. Where the import overlaps itself its longer rows
// are taken first, and each row is counted as it met the rows before it.
struct LastgangMergeCounts {
  std::int64_t added = 0;     // stored where no row was
  std::int64_t replaced = 0;  // in place of a row of another value, quality or length
  std::int64_t same = 0;      // stored already with this value and quality
  std::int64_t notTaken = 0;  // a stored row wins by the rules above
  // KeepStored: another value of the same quality, left as stored.
  std::int64_t keptDifferent = 0;
  std::int64_t unusable = 0;  // no interval the file can hold
  bool operator==(const LastgangMergeCounts&) const = default;
};

struct LastgangMerge {
  Lastgang lastgang;  // the stored damaged lines kept as they were
  LastgangMergeCounts counts;
};

LastgangMerge MergeLastgang(const Lastgang& stored, const std::vector<LoadInterval>& imported,
                            std::string_view sourceName,
                            EqualQualityRule rule = EqualQualityRule::LaterImport);
