// Any bytes as "Stromspiegel.csv": reading never crashes and never allocates
// beyond a fixed factor of the file's size; a table is taken only whole
// (every row there, bounds rising from A to F), and a file that is not
// taken says why, naming the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "household/stromspiegel.h"
#include "tests/fuzz/allocation_guard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  StromspiegelDecode decoded;
  {
    // A record of nothing but separators becomes one field a byte, each a
    // view of 16 bytes in a list that may double: four times the input,
    // by the guard's factor, holds it.
    fuzz::AllocationScope scope(4 * size + 64);
    decoded = DecodeStromspiegel(bytes);
  }
  fuzz::Require(decoded.table.has_value() == decoded.message.empty(),
                "a table, or the reason there is none");
  if (!decoded.table) {
    fuzz::Require(decoded.message.rfind("Stromspiegel.csv", 0) == 0, "the fault names the file");
    return 0;
  }
  for (Dwelling dwelling : {Dwelling::Haus, Dwelling::Wohnung}) {
    for (HotWater water : {HotWater::Ohne, HotWater::MitStrom}) {
      for (int persons = 1; persons <= 6; ++persons) {
        const ClassBounds& row = decoded.table->Row(dwelling, water, persons);
        for (int i = 1; i < kBoundCount; ++i)
          fuzz::Require(row[static_cast<std::size_t>(i)] > row[static_cast<std::size_t>(i - 1)],
                        "bounds rise from A to F");
        fuzz::Require(ClassOf(row, row[0]) == 0 && ClassOf(row, row[5] + 1) == kClassCount - 1,
                      "a bound is in its class, above F is G");
      }
    }
  }
  return 0;
}
