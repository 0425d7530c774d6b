// Any bytes as "Zaehlerbuch.csv": reading never crashes nor allocates out
// of proportion to the file, every reading it gives is one a meter can
// show, and a rewrite reads back as the same readings and the same lines
// kept as damaged; a second rewrite changes no byte. A damaged line never
// turns into a reading.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "readings/zaehlerbuch_file.h"
#include "tests/fuzz/allocation_guard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Zaehlerbuch book;
  {
    // A line of two bytes becomes a record and a row of about a hundred
    // bytes each, and the vectors that hold them grow by doubling.
    fuzz::AllocationScope scope(16 * size);
    book = DecodeZaehlerbuch(bytes);
  }
  for (std::size_t i = 0; i < book.readings.size(); ++i) {
    const Reading& reading = book.readings[i];
    fuzz::Require(IsReadingDay(reading.day), "a reading's day lies in the years of readings");
    fuzz::Require(reading.value >= 0 && reading.value <= kLargestReading, "a value a meter shows");
    if (i > 0) {
      fuzz::Require(!ReadingBefore(reading, book.readings[i - 1]), "the readings are sorted");
    }
  }
  int line = 0;
  for (const DamagedLine& damaged : book.damaged) {
    fuzz::Require(damaged.line > line, "damaged lines in the file's order");
    fuzz::Require(!damaged.reason.empty(), "every damaged line says why");
    line = damaged.line;
  }

  const std::string written = EncodeZaehlerbuch(book);
  const Zaehlerbuch back = DecodeZaehlerbuch(written);
  fuzz::Require(back.readings == book.readings, "the readings written are read, no more");
  fuzz::Require(back.damaged.size() == book.damaged.size(), "every damaged line is kept");
  for (std::size_t i = 0; i < book.damaged.size(); ++i) {
    fuzz::Require(back.damaged[i].text == book.damaged[i].text, "as it stood");
  }
  fuzz::Require(EncodeZaehlerbuch(back) == written, "a rewrite is stable");
  return 0;
}
