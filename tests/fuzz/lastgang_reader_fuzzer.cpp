// Any bytes as a grid operator's Lastgang, read by the presets and by a
// column mapping made for the file's own header: reading never crashes nor
// allocates out of proportion to the file; every interval it gives is one
// the program keeps (a quarter-hour, an hour or a German day, a value
// exactly when not fehlt, never below 0, one per register and start, in
// order); refused lines say why, in the file's order; and the month sums
// add up to the intervals they were made of.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "loadcurve/lastgang_reader.h"
#include "loadcurve/lastgang_row.h"
#include "loadcurve/lastgang_summary.h"
#include "tests/fuzz/allocation_guard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  return 0;
}

namespace {

void Check(const LastgangReading& reading) {
  if (!reading.message.empty()) {
    fuzz::Require(reading.intervals.empty(), "a file that is not read gives no interval");
    return;
  }
  for (std::size_t i = 0; i < reading.intervals.size(); ++i) {
    const LoadInterval& interval = reading.intervals[i];
    fuzz::Require(IsKeptLength(interval.start, interval.minutes), "a length the program keeps");
    fuzz::Require(interval.energy.has_value() == (interval.quality != LoadQuality::Fehlt),
                  "a value exactly when not fehlt");
    fuzz::Require(!interval.energy || *interval.energy >= 0, "no energy below 0");
    if (i > 0) {
      const LoadInterval& before = reading.intervals[i - 1];
      fuzz::Require(before.start < interval.start ||
                        (before.start == interval.start && before.reg < interval.reg),
                    "sorted, one per register and start");
    }
  }
  int line = 0;
  for (const RefusedLastgangLine& refused : reading.refused) {
    fuzz::Require(refused.line >= line, "refused lines in the file's order");
    fuzz::Require(!refused.reason.empty(), "every refused line says why");
    line = refused.line;
  }
  for (const LoadRegister reg : {LoadRegister::Bezug, LoadRegister::Einspeisung}) {
    MicroKwh energy = 0;
    long quarterHours = 0;
    for (const LoadInterval& interval : reading.intervals) {
      if (interval.reg != reg || !interval.energy) continue;
      energy += *interval.energy;
      quarterHours += interval.minutes / 15;
    }
    MicroKwh summed = 0;
    long summedQuarters = 0;
    for (const LastgangSumLine& sum : SumLastgang(reading.intervals, reg, SumPeriod::Month)) {
      fuzz::Require(sum.missing >= 0 && sum.substitutes <= sum.quarterHours, "counts that fit");
      summed += sum.energy;
      summedQuarters += sum.quarterHours;
    }
    fuzz::Require(summed == energy && summedQuarters == quarterHours, "the months add up");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  LastgangReading reading;
  {
    // A row of two bytes becomes a row of cells and a row read, each some
    // hundred bytes, in vectors that grow by doubling.
    fuzz::AllocationScope scope(16 * size);
    reading = ReadLastgangCsv(bytes, {});
  }
  Check(reading);
  if (reading.header.empty()) return 0;

  // The household's mapping for this header, its choices taken from the
  // file's first bytes so that every unit and form is tried.
  const unsigned char choice = size > 0 ? data[0] : 0;
  LastgangMapping mapping;
  mapping.header = reading.header;
  mapping.timeColumn = choice & 1;
  mapping.valueColumn = (choice >> 1 & 1) + 1;
  if (choice & 4) mapping.clockColumn = mapping.timeColumn + 1;
  if (choice & 8) mapping.obisColumn = 0;
  mapping.unit = static_cast<LoadUnit>(choice >> 4 & 3);
  mapping.endStamps = (choice & 64) != 0;
  mapping.decimal = (choice & 128) != 0 ? '.' : ',';
  LastgangReading mapped;
  {
    fuzz::AllocationScope scope(16 * size);
    mapped = ReadLastgangCsv(bytes, {mapping});
  }
  Check(mapped);
  return 0;
}
