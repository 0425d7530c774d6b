/*
 * Maps price regions to and from their file codes and display names, finds the uncovered stretches
 * in a run of exchange prices, and parses a price text written with either a decimal comma or a
 * decimal point. The stamp helpers it calls give German local time. GapText adds the zone name
 * only where that wall time occurs twice.
 */
#include "market/exchange_price.h"

#include <algorithm>

#include "record/number_text.h"

std::string_view RegionCode(PriceRegion region) {
  return region == PriceRegion::At ? "AT" : "DE-LU";
}

std::string_view RegionName(PriceRegion region) {
  return region == PriceRegion::At ? "\xC3\x96sterreich" : "Deutschland/Luxemburg";
}

// Only an exact match is accepted: lower case or padded codes give nullopt, so callers trim first.
std::optional<PriceRegion> RegionOfCode(std::string_view code) {
  if (code == "DE-LU") return PriceRegion::DeLu;
  if (code == "AT") return PriceRegion::At;
  return std::nullopt;
}

namespace {

// The stamp, with its zone where the wall time alone would not say which
// instant it is.
std::string StampWithZone(UtcMinutes instant) {
  std::string text = GermanStamp(instant);
  if (KindOfWallTime(GermanLocalTime(instant)) == WallTimeKind::Repeated)
    text += std::string(" ") + GermanZoneName(instant);
  return text;
}

}  // namespace

std::string GapText(const PriceGap& gap) {
  return "vom " + StampWithZone(gap.from) + " bis " + StampWithZone(gap.to);
}

UtcMinutes QuarterHourPricesBegin() {
  return GermanDayBeginUtc(DayOf(2025, 10, 1));
}

// Expects prices sorted by start. covered holds the latest end seen so far, and a price starting
// beyond it opens a gap. Example: an hour at 0 and one at 120 give the gap [60, 120). Overlaps
// only extend covered, and nothing is reported before the first price.
std::vector<PriceGap> PriceGaps(const std::vector<ExchangePrice>& prices, PriceRegion region) {
  std::vector<PriceGap> gaps;
  std::optional<UtcMinutes> covered;
  for (const ExchangePrice& price : prices) {
    if (price.region != region) continue;
    if (covered && price.start > *covered) gaps.push_back({*covered, price.start});
    const UtcMinutes end = price.start + price.minutes;
    covered = covered ? std::max(*covered, end) : end;
  }
  return gaps;
}

std::optional<double> ParsePriceText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  std::string number;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    number += text.front();
    text.remove_prefix(1);
  }
  // Example: in 1.234,56 the comma at 5 comes after the point at 1 and becomes the decimal
  // separator. In 1.234.567 the point repeats, so no separator is decimal, all are skipped and the
  // result is 1234567.
  const std::size_t lastComma = text.rfind(',');
  const std::size_t lastPoint = text.rfind('.');
  std::size_t decimal = std::string_view::npos;
  if (lastComma != std::string_view::npos && lastPoint != std::string_view::npos)
    decimal = std::max(lastComma, lastPoint);
  else if (lastComma != std::string_view::npos && text.find(',') == lastComma)
    decimal = lastComma;
  else if (lastPoint != std::string_view::npos && text.find('.') == lastPoint)
    decimal = lastPoint;
  bool digit = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      number += c;
      digit = true;
    } else if (i == decimal) {
      number += '.';
    } else if (c != ',' && c != '.') {
      return std::nullopt;
    }
  }
  // A text with no digit, or longer than 40 characters after cleaning, gives nullopt.
  if (!digit || number.size() > 40) return std::nullopt;
  return ParseNumber(number);
}
