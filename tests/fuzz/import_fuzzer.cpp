// Any bytes as a file to import: reading never crashes nor allocates out of
// proportion to the file, what it recognises is a set of readings without
// a contradiction that the Zählerbuch writes and reads back as they are,
// and importing the same bytes again into the book they made adds nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "readings/reading_conflicts.h"
#include "readings/reading_import.h"
#include "readings/zaehlerbuch_file.h"
#include "tests/fuzz/allocation_guard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ImportResult result;
  {
    // As for the Zählerbuch: records and rows of about a hundred bytes from
    // lines of two, in vectors that grow by doubling.
    fuzz::AllocationScope scope(16 * size);
    result = ParseImport(bytes, {}, {});
  }
  fuzz::Require(result.message.empty() || result.readings.empty(), "no table, no readings");
  fuzz::Require(result.decimal == ',' || result.decimal == '.', "a decimal separator");
  for (const ImportedReading& imported : result.readings) {
    fuzz::Require(IsReadingDay(imported.reading.day), "a reading's day");
    fuzz::Require(imported.reading.value >= 0 && imported.reading.value <= kLargestReading,
                  "a value a meter shows");
  }
  for (const RefusedLine& refused : result.refused) {
    fuzz::Require(!refused.reason.empty(), "every refused line says why");
  }
  const std::vector<Reading> book = MergeImport({}, result);
  fuzz::Require(AnalyseReadings(book).conflicts.empty(), "what is recognised agrees with itself");

  Zaehlerbuch zaehlerbuch;
  zaehlerbuch.readings = book;
  const Zaehlerbuch back = DecodeZaehlerbuch(EncodeZaehlerbuch(zaehlerbuch));
  fuzz::Require(back.readings == book && back.damaged.empty(), "written and read back as it was");

  const ImportResult again = ParseImport(bytes, book, {});
  fuzz::Require(again.NewCount() == 0, "a second import adds nothing");
  return 0;
}
