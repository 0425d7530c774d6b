// Any bytes as "Lastgang.csv": reading never crashes nor allocates out of
// proportion to the file; every row it gives is one the file can hold, the
// rows are sorted and no two of a register overlap; a rewrite reads back as
// the same rows and the same lines kept as damaged, and a second rewrite
// changes no byte. Importing the file's own rows again changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "loadcurve/lastgang_file.h"
#include "loadcurve/lastgang_merge.h"
#include "tests/fuzz/allocation_guard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Lastgang lastgang;
  {
    // A line of two bytes becomes a record and a row of about a hundred
    // bytes each, and the vectors that hold them grow by doubling.
    fuzz::AllocationScope scope(16 * size);
    lastgang = DecodeLastgang(bytes);
  }
  std::vector<LoadInterval> intervals;
  intervals.reserve(lastgang.rows.size());
  UtcMinutes ends[2] = {INT64_MIN, INT64_MIN};
  for (std::size_t i = 0; i < lastgang.rows.size(); ++i) {
    const LoadInterval& interval = lastgang.rows[i].interval;
    fuzz::Require(IsStorableInterval(interval), "a row the file can hold");
    if (i > 0) fuzz::Require(!RowBefore(lastgang.rows[i], lastgang.rows[i - 1]), "rows sorted");
    UtcMinutes& end = ends[interval.reg == LoadRegister::Bezug ? 0 : 1];
    fuzz::Require(interval.start >= end, "a register's intervals never overlap");
    end = interval.start + interval.minutes;
    intervals.push_back(interval);
  }
  int line = 0;
  for (const DamagedLine& damaged : lastgang.damaged) {
    fuzz::Require(damaged.line > line, "damaged lines in the file's order");
    fuzz::Require(!damaged.reason.empty(), "every damaged line says why");
    line = damaged.line;
  }

  const std::string written = EncodeLastgang(lastgang);
  const Lastgang back = DecodeLastgang(written);
  fuzz::Require(back.rows == lastgang.rows, "the rows written are read, no more");
  fuzz::Require(back.damaged.size() == lastgang.damaged.size(), "every damaged line is kept");
  for (std::size_t i = 0; i < lastgang.damaged.size(); ++i) {
    fuzz::Require(back.damaged[i].text == lastgang.damaged[i].text, "as it stood");
  }
  fuzz::Require(EncodeLastgang(back) == written, "a rewrite is stable");

  const LastgangMerge again = MergeLastgang(back, intervals, "wieder.csv");
  fuzz::Require(
      again.counts.same ==
          [&intervals] {
            std::int64_t quarters = 0;
            for (const LoadInterval& interval : intervals) quarters += interval.minutes / 15;
            return quarters;
          }(),
      "every quarter-hour imported again is the same");
  fuzz::Require(EncodeLastgang(again.lastgang) == written, "the same data again changes no byte");
  return 0;
}
