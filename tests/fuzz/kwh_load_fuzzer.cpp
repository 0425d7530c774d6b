// Any bytes as a .kwh file: loading never crashes, never allocates beyond the
// file's size, and a year that loads is stored and loaded again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "record/kwh_archive.h"
#include "record/pelmo1_doc.h"
#include "tests/fuzz/allocation_guard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CPelmo1Doc doc;
  doc.m_strLastMonth = "März";  // a load must leave nothing of the previous year
  LoadResult result;
  {
    fuzz::AllocationScope scope(size);
    result = LoadDocument(doc, bytes);
  }
  if (result != LoadResult::Ok || size == 0) {
    CPelmo1Doc reset;
    reset.OnNewDocument();
    fuzz::Require(StoreDocument(doc) == StoreDocument(reset),
                  "a refused file leaves a reset document");
    return 0;
  }

  // Storing what was loaded and loading it again gives the same file.
  const std::string stored = StoreDocument(doc);
  CPelmo1Doc again;
  fuzz::Require(LoadDocument(again, stored) == LoadResult::Ok, "a stored year loads");
  fuzz::Require(StoreDocument(again) == stored, "a stored year loads unchanged");
  return 0;
}
