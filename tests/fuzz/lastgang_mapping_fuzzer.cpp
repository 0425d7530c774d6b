// Any bytes as "Lastgang-Spalten.csv": reading never crashes nor allocates
// out of proportion to the file, every damaged line says why, and the
// mappings read are written and read back as the same; a second rewrite
// changes no byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "loadcurve/lastgang_mapping.h"
#include "tests/fuzz/allocation_guard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  LastgangMappingFile file;
  {
    fuzz::AllocationScope scope(16 * size);
    file = DecodeLastgangMappings(bytes);
  }
  int line = 0;
  for (const DamagedMappingLine& damaged : file.damaged) {
    fuzz::Require(damaged.line > line, "damaged lines in the file's order");
    fuzz::Require(!damaged.reason.empty(), "every damaged line says why");
    line = damaged.line;
  }
  for (const LastgangMapping& mapping : file.mappings) {
    fuzz::Require(!mapping.header.empty(), "a mapping is for a header");
    fuzz::Require(mapping.timeColumn >= 0 && mapping.valueColumn >= 0, "columns from 0");
  }
  const std::string written = EncodeLastgangMappings(file.mappings);
  const LastgangMappingFile back = DecodeLastgangMappings(written);
  fuzz::Require(back.damaged.empty(), "what is written is no damaged line");
  fuzz::Require(back.mappings == file.mappings, "the mappings written are read, no more");
  fuzz::Require(EncodeLastgangMappings(back.mappings) == written, "a rewrite is stable");
  return 0;
}
