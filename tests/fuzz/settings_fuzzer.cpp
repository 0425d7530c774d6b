// Any bytes in the two settings files: reading never crashes and never
// allocates beyond the files' size, only the first line counts, and what is
// read can be written back and read again as the same text.
//
// Input layout: the first byte is the length of the primary folder's file
// (at most the bytes that follow); the rest is the fallback folder's file.
// The files are memory streams, read by the same code that reads them from
// disk, so that the fuzzer is not held up by the file system.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "record/codec1252.h"
#include "record/data_folders.h"
#include "tests/fuzz/allocation_guard.h"

namespace {

std::string FirstLineOf(std::string_view bytes) {
  if (bytes.empty()) return {};
  std::FILE* file = ::fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  fuzz::Require(file != nullptr, "a memory stream opens");
  std::string line = ReadFirstLine(file);
  std::fclose(file);
  return line;
}

// The first line is the text up to the first line feed, a CR before it
// belonging to the line end.
bool IsFirstLine(std::string_view line, std::string_view file) {
  if (file.substr(0, line.size()) != line) return false;
  const std::string_view rest = file.substr(line.size());
  return rest.empty() || rest.front() == '\n' || rest.substr(0, 2) == "\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = std::min<std::size_t>(data[0], input.size());
  const std::string_view primary = input.substr(0, split);
  const std::string_view fallback = input.substr(split);

  SettingValue value;
  {
    fuzz::AllocationScope scope(size);
    value = ChooseSetting(FirstLineOf(primary), FirstLineOf(fallback));
  }
  fuzz::Require(value.found == !value.rawText.empty(), "found means a text");
  fuzz::Require(value.found || value.value == 0, "nothing found reads as 0");
  fuzz::Require(value.pointText.find(',') == std::string::npos, "no comma in the point text");
  if (!value.found) return 0;

  const std::string bytes = Utf8ToCp1252(value.rawText);
  const bool fromFallback = !FirstLineOf(fallback).empty();
  fuzz::Require(IsFirstLine(bytes, fromFallback ? fallback : primary),
                "the first line of the winning file counts");

  // The text read is what a dialog writes back; it must survive the trip.
  fuzz::Require(FirstLineOf(bytes) == value.rawText, "a setting survives a save");
  return 0;
}
