// Any bytes as "DynamischerTarif.csv": reading never crashes and never
// allocates beyond the file's size; every row read is valid terms, one a
// date, in order; what is read and written reads back the same, damaged
// lines included, and a second write changes nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "market/dynamic_tariff_file.h"
#include "tests/fuzz/allocation_guard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  DynamicTariffFile file;
  {
    constexpr std::size_t kEntry =
        std::max(sizeof(DynamicTariffRow), sizeof(DamagedDynamicTariffLine)) + 48;
    fuzz::AllocationScope scope(size + (size / 2 + 1) * 2 * kEntry / 8);
    file = DecodeDynamicTariffFile(bytes);
  }
  for (std::size_t i = 0; i < file.rows.size(); ++i) {
    const DynamicTariffRow& row = file.rows[i];
    fuzz::Require(i == 0 || file.rows[i - 1].validFrom < row.validFrom,
                  "rows in order, one a date");
    fuzz::Require(CheckDynamicTariffTexts(DynamicTariffTextsOf(row)).row == row,
                  "a row read is valid terms");
    fuzz::Require(row.vatPercent >= 0 && row.vatPercent <= 100, "VAT within 0-100 %");
    fuzz::Require(!(row.cap && row.floor && *row.cap < *row.floor), "no cap below the floor");
  }
  const std::string written = EncodeDynamicTariffFile(file);
  const DynamicTariffFile again = DecodeDynamicTariffFile(written);
  fuzz::Require(again.rows == file.rows, "the rows written are read");
  fuzz::Require(again.damaged.size() == file.damaged.size(), "every damaged line is kept");
  fuzz::Require(EncodeDynamicTariffFile(again) == written, "a rewrite is stable");
  return 0;
}
