// Any bytes as "Haushalt.ini": reading never crashes and never allocates
// beyond the file's size, what is read is an answer the dialog could have
// taken, a rewrite keeps every line it does not understand and reads back
// as the answers written, and a second rewrite changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "household/household_settings_file.h"
#include "readings/reading.h"
#include "tests/fuzz/allocation_guard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  HouseholdAnswers answers;
  {
    fuzz::AllocationScope scope(size);
    answers = DecodeHouseholdSettings(bytes);
  }
  fuzz::Require(answers.persons >= 1 && answers.persons <= kLargestPersons, "1 to 99 persons");
  fuzz::Require(answers.deductionKwh >= 0, "no negative deduction");
  fuzz::Require(
      answers.year == 0 || (answers.year >= kFirstReadingYear && answers.year <= kLastReadingYear),
      "no year, or a year a reading may carry");
  for (const auto& [year, tenths] : answers.supplierCo2)
    fuzz::Require(tenths >= 0 && tenths <= 20000 && year >= kFirstReadingYear,
                  "a supplier's figure the dialog would take");

  HouseholdAnswers changed = answers;
  changed.persons = answers.persons == 3 ? 4 : 3;
  changed.year = 2024;
  changed.supplierCo2.erase(2023);
  changed.supplierCo2[2024] = 0;
  const std::string rewritten = EncodeHouseholdSettings(bytes, changed);
  fuzz::Require(DecodeHouseholdSettings(rewritten) == changed, "the answers written are read");
  fuzz::Require(EncodeHouseholdSettings(rewritten, changed) == rewritten, "a rewrite is stable");
  const std::string asRead = EncodeHouseholdSettings(bytes, answers);
  fuzz::Require(EncodeHouseholdSettings(asRead, answers) == asRead, "a rewrite as read is stable");
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    // A line without '=' is no key line: it comes through unchanged.
    if (line.find('=') == std::string_view::npos)
      fuzz::Require(rewritten.find(std::string(line) + "\r\n") != std::string::npos,
                    "a line not understood is kept");
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return 0;
}
