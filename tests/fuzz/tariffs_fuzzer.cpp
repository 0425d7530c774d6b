// Any bytes as "Tarife.csv": reading never crashes and never allocates
// beyond the file's size; every row read is a valid tariff, one a date, in
// order; what is read and written reads back the same, damaged lines
// included, and a second write changes nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "billing/tariffs/tariff_file.h"
#include "tests/fuzz/allocation_guard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TariffFile file;
  {
    // Each line, down to one byte and its line end, may become an entry of
    // the rows or of the damaged lines, and a list that grows asks for up to
    // twice what it holds; nothing else in the file may make the reader ask
    // for more than its texts need.
    constexpr std::size_t kEntry = std::max(sizeof(TariffRow), sizeof(DamagedTariffLine));
    fuzz::AllocationScope scope(size + (size / 2 + 1) * 2 * kEntry / 8);
    file = DecodeTariffFile(bytes);
  }
  for (std::size_t i = 0; i < file.rows.size(); ++i) {
    const TariffRow& row = file.rows[i];
    fuzz::Require(i == 0 || file.rows[i - 1].validFrom < row.validFrom,
                  "rows in order, one a date");
    fuzz::Require(CheckTariffTexts(TextsOf(row)).row == row, "a row read is a valid tariff");
  }
  int lastLine = 0;
  for (const DamagedTariffLine& line : file.damaged) {
    fuzz::Require(line.line > lastLine, "damaged lines in the file's order");
    fuzz::Require(line.text.find('\n') == std::string::npos, "a damaged line is one line");
    fuzz::Require(!line.reason.empty(), "a damaged line says why");
    lastLine = line.line;
  }

  const std::string written = EncodeTariffFile(file);
  const TariffFile again = DecodeTariffFile(written);
  fuzz::Require(again.rows == file.rows, "the rows written are read");
  fuzz::Require(again.damaged.size() == file.damaged.size(), "every damaged line is kept");
  for (std::size_t i = 0; i < again.damaged.size() && i < file.damaged.size(); ++i)
    fuzz::Require(again.damaged[i].text == file.damaged[i].text, "a damaged line stays as it was");
  fuzz::Require(EncodeTariffFile(again) == written, "a rewrite is stable");
  return 0;
}
