// Any bytes as a recovery copy: reading never crashes, never allocates beyond
// the copy's size, refuses a copy whole, and a copy that reads is written
// and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "record/recovery_copy.h"
#include "tests/fuzz/allocation_guard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  RecoveryCopy copy{"before", "before"};
  LoadResult result;
  {
    fuzz::AllocationScope scope(size);
    result = ReadRecoveryCopy(bytes, copy);
  }
  if (result != LoadResult::Ok) {
    fuzz::Require(copy.documentPath == "before" && copy.kwhBytes == "before",
                  "a refused copy gives nothing");
    return 0;
  }
  fuzz::Require(StoreRecoveryCopy(copy.documentPath, copy.kwhBytes) == bytes,
                "a copy that reads is the copy that would be written");
  return 0;
}
