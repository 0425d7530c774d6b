// Any bytes as "Abrechnung.ini": reading never crashes and never allocates
// beyond the file's size, a rewrite keeps every line it does not understand
// and reads back as the settings written, and a second rewrite changes
// nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "billing/forecast/forecast_settings_file.h"
#include "tests/fuzz/allocation_guard.h"

namespace {

// The file's lines without their CR LF or LF.
bool HoldsLine(std::string_view bytes, std::string_view line) {
  return bytes.find(std::string(line) + "\r\n") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  BillingSettings settings;
  {
    fuzz::AllocationScope scope(size);
    settings = DecodeBillingSettings(bytes);
  }
  fuzz::Require(settings.advanceCount == 11 || settings.advanceCount == 12, "11 or 12 advances");
  fuzz::Require(settings.firstMonth >= 0 && settings.firstMonth < 12, "a month begins the year");
  fuzz::Require(settings.priceChangeMonth >= -1 && settings.priceChangeMonth < 12,
                "a month of change or none");

  // What is read is written back: the same settings, the other lines kept.
  BillingSettings changed = settings;
  changed.advance = "85,50";
  changed.advanceCount = settings.advanceCount == 11 ? 12 : 11;
  const std::string rewritten = EncodeBillingSettings(bytes, changed);
  fuzz::Require(DecodeBillingSettings(rewritten) == changed, "the settings written are read");
  fuzz::Require(EncodeBillingSettings(rewritten, changed) == rewritten, "a rewrite is stable");
  // The same for the settings as read, whatever they hold (an empty advance).
  const std::string asRead = EncodeBillingSettings(bytes, settings);
  fuzz::Require(EncodeBillingSettings(asRead, settings) == asRead, "a rewrite as read is stable");
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    BillingSettings scratch;
    // A line that is no valid key line comes through unchanged.
    if (DecodeBillingSettings(std::string(line) + "\r\n") == scratch &&
        line.find('=') == std::string_view::npos)
      fuzz::Require(HoldsLine(rewritten, line), "a line not understood is kept");
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return 0;
}
