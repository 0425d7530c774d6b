/*
 * Reads and writes the exchange price CSV and merges imported prices into it. Decoding splits the
 * text into lines, turns each into a price through PriceOfLine or records it as damaged, then
 * sorts by start and region and drops any price that overlaps an earlier one of its region.
 * Encoding writes the prices back in that order, with the damaged lines verbatim after them.
 * MergePrices works on a map with the same key, so its output comes out in the same order as
 * decoding leaves it.
 */
#include "market/exchange_price_file.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

#include "readings/csv_text.h"
#include "record/number_text.h"
#include "record/safe_file.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

using PriceKey = std::pair<UtcMinutes, int>;

// The key is only start and region, so an hour and a quarter-hour with the same start share a key;
// MergePrices relies on that.
PriceKey KeyOf(const ExchangePrice& price) {
  return {price.start, static_cast<int>(price.region)};
}

bool Earlier(const ExchangePrice& a, const ExchangePrice& b) {
  return KeyOf(a) < KeyOf(b);
}

// Splits on every ';' with no quoting. An empty line gives one empty field and a trailing ';'
// gives an extra one, which then fails the five-field check.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t end = line.find(';');
    fields.push_back(line.substr(0, end));
    if (end == std::string_view::npos) break;
    line.remove_prefix(end + 1);
  }
  return fields;
}

// The price of a line, or the German reason why it gives none.
std::optional<ExchangePrice> PriceOfLine(std::string_view line, std::string& reason) {
  const std::vector<std::string_view> f = Fields(line);
  if (f.size() != 5) {
    reason = "Die Zeile hat nicht f\xC3\xBCnf Felder.";
    return std::nullopt;
  }
  const std::optional<ParsedStamp> stamp = ParseStamp(f[0]);
  // The length check demands exactly TT.MM.JJJJ HH:MM. A stamp carrying its own offset is refused
  // because the zone comes from the second field.
  if (!stamp || stamp->offsetMinutes || f[0].size() != 16) {
    reason =
        "\xE2\x80\x9E" + std::string(f[0]) + "\xE2\x80\x9C ist kein Beginn (TT.MM.JJJJ HH:MM).";
    return std::nullopt;
  }
  if (f[1] != "MEZ" && f[1] != "MESZ") {
    reason = "Die Zeit muss MEZ oder MESZ sein.";
    return std::nullopt;
  }
  const UtcMinutes start = UtcOf(stamp->wall.day, stamp->wall.minute, f[1] == "MEZ" ? 60 : 120);
  // Formatting the instant back catches a wall time that does not exist, and a zone that does not
  // hold on that date, such as MESZ in January.
  if (GermanStamp(start) != f[0] || GermanZoneName(start) != f[1]) {
    reason = std::string(f[0]) + " " + std::string(f[1]) + " gibt es nicht.";
    return std::nullopt;
  }
  ExchangePrice price;
  price.start = start;
  if (f[2] == "60" || f[2] == "15") {
    price.minutes = f[2] == "60" ? 60 : 15;
  } else {
    reason = "Die Minuten m\xC3\xBCssen 15 oder 60 sein.";
    return std::nullopt;
  }
  // The alignment is checked on UTC minutes; since both German offsets are whole hours, it also
  // holds for the local start.
  if (start % price.minutes != 0) {
    reason = "Ein Preis beginnt zur vollen Stunde oder Viertelstunde.";
    return std::nullopt;
  }
  const std::optional<PriceRegion> region = RegionOfCode(f[3]);
  if (!region) {
    reason = "Das Gebiet muss DE-LU oder AT sein.";
    return std::nullopt;
  }
  price.region = *region;
  const std::optional<double> value = ParsePriceText(f[4]);
  // Written negated so that a value that is not a number also fails.
  if (!value || !(std::abs(*value) <= 1e6)) {
    reason = "\xE2\x80\x9E" + std::string(f[4]) + "\xE2\x80\x9C ist kein Preis.";
    return std::nullopt;
  }
  // Kept to the millionth of a euro per MWh, the most the file writes, so
  // that a price read is written back as the same price.
  price.euroPerMwh = std::round(*value * 1e6) / 1e6;
  return price;
}

// Two decimals as the exchange gives them, more where a price has them, so
// that what is written reads back the same.
std::string PriceText(double value) {
  std::string text;
  // Tries 2 to 6 decimals until the text parses back to the same double: 83.49 stops at 2, 1.2345
  // at 4, and a value needing more keeps 6.
  for (int decimals = 2; decimals <= 6; ++decimals) {
    text = FormatFixed(value, decimals);
    if (ParseNumber(text) == value) break;
  }
  // A negative zero or a tiny negative value would print with a sign, so it is written as plain
  // zero.
  if (text == "-0.00") text = "0.00";
  return PointToComma(text);
}

}  // namespace

ExchangePriceFile DecodeExchangePriceFile(std::string_view bytes) {
  std::string storage;
  const std::string_view text = DecodeCsvBytes(bytes, storage);
  struct Read {
    ExchangePrice price;
    int line;
    std::string_view text;
  };
  std::vector<Read> read;
  ExchangePriceFile file;
  std::string_view rest = text;
  for (int number = 1; !rest.empty(); ++number) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines and lines of only separators are skipped silently, but they are still counted,
    // so later line numbers match the file.
    if (line.find_first_not_of(" \t;") == std::string_view::npos) continue;
    // A header line is skipped wherever it appears, not only at the top.
    if (line == kExchangePriceHeader) continue;
    std::string reason;
    if (const std::optional<ExchangePrice> price = PriceOfLine(line, reason)) {
      read.push_back({*price, number, line});
    } else {
      file.damaged.push_back({number, std::string(line), reason});
    }
  }
  // The sort is stable, so among lines with the same start and region the earliest in the file is
  // kept and the later ones are marked damaged.
  std::stable_sort(read.begin(), read.end(),
                   [](const Read& a, const Read& b) { return Earlier(a.price, b.price); });
  // One price per instant and region: a line that overlaps one before it
  // (in time) is not used.
  std::map<int, UtcMinutes> covered;
  std::map<int, int> coveredBy;
  for (const Read& r : read) {
    const int region = static_cast<int>(r.price.region);
    const auto until = covered.find(region);
    if (until != covered.end() && r.price.start < until->second) {
      file.damaged.push_back(
          {r.line, std::string(r.text),
           "Die Zeit ist schon durch Zeile " + std::to_string(coveredBy[region]) + " belegt."});
      continue;
    }
    covered[region] = r.price.start + r.price.minutes;
    coveredBy[region] = r.line;
    file.prices.push_back(r.price);
  }
  // Overlapping lines were appended after the parse failures, so the list is put back into file
  // order.
  std::stable_sort(
      file.damaged.begin(), file.damaged.end(),
      [](const DamagedPriceLine& a, const DamagedPriceLine& b) { return a.line < b.line; });
  return file;
}

std::string EncodeExchangePriceFile(const ExchangePriceFile& file) {
  std::string bytes(kBom);
  bytes += kExchangePriceHeader;
  bytes += "\r\n";
  // A copy is sorted, so prices the caller left unsorted are still written in file order.
  std::vector<ExchangePrice> prices = file.prices;
  std::stable_sort(prices.begin(), prices.end(), Earlier);
  for (const ExchangePrice& price : prices) {
    bytes += GermanStamp(price.start);
    bytes += ';';
    bytes += GermanZoneName(price.start);
    bytes += ';';
    bytes += std::to_string(price.minutes);
    bytes += ';';
    bytes += RegionCode(price.region);
    bytes += ';';
    bytes += PriceText(price.euroPerMwh);
    bytes += "\r\n";
  }
  // Damaged lines are written exactly as read, getting back the CR LF stripped on reading, so they
  // survive every rewrite.
  for (const DamagedPriceLine& line : file.damaged) bytes += line.text + "\r\n";
  return bytes;
}

int MergePrices(ExchangePriceFile& file, const std::vector<ExchangePrice>& imported) {
  std::map<PriceKey, ExchangePrice> stored;
  for (const ExchangePrice& price : file.prices) stored[KeyOf(price)] = price;
  int changed = 0;
  for (const ExchangePrice& price : imported) {
    const int region = static_cast<int>(price.region);
    // An hour is skipped when any of its four quarter keys holds a 15-minute price. A quarter
    // starting at the hour shares the hour's key, so that key is checked too.
    if (price.minutes == 60) {
      // The quarter-hours stored in this hour are finer than it.
      bool finer = false;
      for (UtcMinutes quarter = price.start; quarter < price.start + 60; quarter += 15) {
        const auto it = stored.find({quarter, region});
        finer = finer || (it != stored.end() && it->second.minutes == 15);
      }
      if (finer) continue;
    } else {
      // A quarter-hour removes a stored hour at the hour's start and counts that as a change; the
      // hour's other quarters then have a price only if the import brings them.
      const auto hour = stored.find({price.start - price.start % 60, region});
      if (hour != stored.end() && hour->second.minutes == 60) {
        stored.erase(hour);
        ++changed;
      }
    }
    const auto it = stored.find(KeyOf(price));
    // An identical stored price is not a change; otherwise the import replaces it, whatever its
    // length. Within one import, a later duplicate overwrites an earlier one and is counted again.
    if (it != stored.end() && it->second == price) continue;
    stored[KeyOf(price)] = price;
    ++changed;
  }
  // The list is rebuilt from the map, so the prices come out sorted by start, then region.
  file.prices.clear();
  for (const auto& [key, price] : stored) file.prices.push_back(price);
  return changed;
}

std::vector<ExchangePrice> PricesOf(const ExchangePriceFile& file, PriceRegion region,
                                    UtcMinutes from, UtcMinutes to) {
  std::vector<ExchangePrice> prices;
  for (const ExchangePrice& price : file.prices) {
    // Example with from = 60 and to = 120: an hour starting at 0 ends at 60 and is left out, while
    // a quarter-hour starting at 105 is taken.
    if (price.region == region && price.start < to && price.start + price.minutes > from)
      prices.push_back(price);
  }
  return prices;
}

std::string DamagedPriceMessage(const std::vector<DamagedPriceLine>& damaged) {
  return DamagedLinesMessage(kExchangePriceFile, damaged);
}

fs::path ExchangePriceFilePath(DataFolder folder) {
  return DataFolderPath(folder) / kExchangePriceFile;
}

ExchangePriceFileRead ReadExchangePriceFile(const fs::path& path) {
  ExchangePriceFileRead read;
  std::error_code error;
  const bool exists = fs::exists(path, error);
  // Only a path known not to exist gives an empty, readable result. When existence cannot be
  // determined, reading is still tried.
  if (!exists && !error) return read;
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    read.readable = false;
    read.message = "Die B\xC3\xB6rsenpreise lassen sich nicht lesen: \xE2\x80\x9E" + path.string() +
                   "\xE2\x80\x9C.";
    return read;
  }
  read.file = DecodeExchangePriceFile(*bytes);
  read.message = DamagedPriceMessage(read.file.damaged);
  return read;
}

bool WriteExchangePriceFile(const fs::path& path, const ExchangePriceFile& file) {
  return ReplaceFileContents(path, EncodeExchangePriceFile(file));
}
