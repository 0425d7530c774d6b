// Any bytes as a price download of the market data portal: reading never
// crashes and never allocates beyond the file's size; the prices read are
// in order, an hour or a quarter-hour long, on their own grid and of the
// region asked for; a file that gives none says why.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "market/price_download.h"
#include "tests/fuzz/allocation_guard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (PriceRegion region : {PriceRegion::DeLu, PriceRegion::At}) {
    PriceDownload download;
    {
      // A line of two bytes may become a damaged line or a row, and a list
      // that grows asks for up to twice what it holds.
      constexpr std::size_t kEntry = std::max(sizeof(DamagedPriceLine), sizeof(ExchangePrice)) + 40;
      fuzz::AllocationScope scope(size + (size / 2 + 1) * 2 * kEntry / 8);
      download = ReadPriceDownload(bytes, region);
    }
    fuzz::Require(download.prices.empty() == !download.message.empty(),
                  "a message exactly when no price is read");
    for (std::size_t i = 0; i < download.prices.size(); ++i) {
      const ExchangePrice& price = download.prices[i];
      fuzz::Require(price.minutes == 15 || price.minutes == 60, "an hour or a quarter-hour");
      fuzz::Require(price.start % price.minutes == 0, "on the grid of its length");
      fuzz::Require(price.region == region, "the region asked for");
      fuzz::Require(i == 0 || download.prices[i - 1].start < price.start, "one price an instant");
    }
    int lastLine = 0;
    for (const DamagedPriceLine& line : download.damaged) {
      fuzz::Require(line.line > lastLine, "damaged lines in the file's order");
      fuzz::Require(!line.reason.empty(), "a damaged line says why");
      lastLine = line.line;
    }
    for (const PriceGap& gap : download.missing) fuzz::Require(gap.from < gap.to, "a gap lasts");
  }
  return 0;
}
