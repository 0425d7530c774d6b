// Any bytes as "Boersenpreise.csv": reading never crashes and never
// allocates beyond the file's size; the prices read are sorted and never
// overlap in a region; what is written reads back the same, damaged lines
// included, a second write changes nothing, and importing the prices again
// changes nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "market/exchange_price_file.h"
#include "tests/fuzz/allocation_guard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ExchangePriceFile file;
  {
    constexpr std::size_t kEntry = sizeof(DamagedPriceLine) + 40;
    fuzz::AllocationScope scope(size + (size / 2 + 1) * 2 * kEntry / 8);
    file = DecodeExchangePriceFile(bytes);
  }
  std::map<PriceRegion, UtcMinutes> covered;
  for (std::size_t i = 0; i < file.prices.size(); ++i) {
    const ExchangePrice& price = file.prices[i];
    const auto until = covered.find(price.region);
    fuzz::Require(until == covered.end() || until->second <= price.start,
                  "prices of a region never overlap");
    covered[price.region] = price.start + price.minutes;
    fuzz::Require(i == 0 || file.prices[i - 1].start <= price.start, "sorted by start");
  }
  for (const DamagedPriceLine& line : file.damaged)
    fuzz::Require(line.text.find('\n') == std::string::npos, "a damaged line is one line");

  const std::string written = EncodeExchangePriceFile(file);
  const ExchangePriceFile again = DecodeExchangePriceFile(written);
  fuzz::Require(again.prices == file.prices, "the prices written are read");
  fuzz::Require(again.damaged.size() == file.damaged.size(), "every damaged line is kept");
  fuzz::Require(EncodeExchangePriceFile(again) == written, "a rewrite is stable");
  ExchangePriceFile merged = again;
  fuzz::Require(MergePrices(merged, file.prices) == 0, "importing the same prices changes nothing");
  fuzz::Require(EncodeExchangePriceFile(merged) == written, "and no byte");
  return 0;
}
