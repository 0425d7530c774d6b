// Any bytes as a consumer list file: reading never crashes and never
// allocates beyond the file's size, every row has its seven cells, and the
// rows written back read as the same rows (a lone CR in a cell becoming a
// blank) with the same totals.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "consumers/data/list_file.h"
#include "tests/fuzz/allocation_guard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ConsumerListContents list;
  {
    // Every cell holds at least its own line end; seven empty cells make a row.
    fuzz::AllocationScope scope(size);
    list = DecodeList(bytes);
  }
  for (const ConsumerRow& row : list.rows) {
    fuzz::Require(row.size() == kConsumerColumns, "every row has seven cells");
    for (const std::string& cell : row) {
      fuzz::Require(cell.find('\n') == std::string::npos, "no line end inside a cell");
    }
  }
  fuzz::Require(list.rows.empty() == list.totals.monthKwh.empty(), "totals only for rows");

  // Saving writes a lone CR inside a cell as a blank, so that no other
  // reader takes it for a line end; after that one save the file is stable.
  const std::string saved = EncodeList(list.rows);
  const ConsumerListContents again = DecodeList(saved);
  std::vector<ConsumerRow> expected = list.rows;
  for (ConsumerRow& row : expected) {
    for (std::string& cell : row) std::replace(cell.begin(), cell.end(), '\r', ' ');
  }
  fuzz::Require(again.rows == expected, "a list written back keeps its rows");
  fuzz::Require(again.totals == list.totals, "and its totals");
  fuzz::Require(EncodeList(again.rows) == saved, "and saves to the same bytes again");
  return 0;
}
