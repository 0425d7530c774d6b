/*
 * Reads and writes DynamischerTarif.csv. Decoding splits the text into lines, skips blank lines
 * and header rows, and checks each row's fields into a tariff row. Any line it refuses is kept
 * verbatim as damaged, with its line number and a reason. Encoding writes the BOM and header, then
 * the rows sorted by date with decimal commas, then the damaged lines unchanged, so a rewrite
 * never drops them. A missing file reads as the default result, while an unreadable one is
 * reported.
 */
#include "market/dynamic_tariff_file.h"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>

#include "billing/tariffs/tariff_file.h"
#include "record/number_text.h"
#include "record/safe_file.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::size_t kFieldCount = 8;

bool Earlier(const DynamicTariffRow& a, const DynamicTariffRow& b) {
  return a.validFrom < b.validFrom;
}

DynamicTariffCheck RowOf(const std::vector<std::string>& fields) {
  // The copy is padded to eight fields, so a short row gives empty texts instead of indexing past
  // its end.
  std::vector<std::string> f = fields;
  f.resize(std::max(f.size(), kFieldCount));
  DynamicTariffTexts texts{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]};
  // A spreadsheet-style date is replaced only if the converted text parses; otherwise the check
  // sees the text as typed and reports it.
  const std::optional<std::string> date = SpreadsheetDateText(texts.validFrom);
  if (date && ParseGermanDate(*date)) texts.validFrom = *date;
  return CheckDynamicTariffTexts(texts);
}

}  // namespace

DynamicTariffFile DecodeDynamicTariffFile(std::string_view bytes) {
  const std::string text = SpreadsheetText(bytes);
  DynamicTariffFile file;
  // Remembers each accepted date's line, so a later row with the same date is refused and the
  // message names the first row's line; the first row wins.
  std::map<DayNumber, int> rowLines;  // the line each date came from
  std::string_view rest = text;
  // Every physical line is counted, blank ones too, so the line numbers match what an editor
  // shows.
  for (int number = 1; !rest.empty(); ++number) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Lines made only of spaces, tabs and semicolons, such as empty spreadsheet rows, are skipped.
    if (line.find_first_not_of(" \t;") == std::string_view::npos) continue;

    const std::optional<std::vector<std::string>> fields = SplitSpreadsheetFields(line);
    std::string reason;
    if (!fields) {
      reason = "Ein Anf\xC3\xBChrungszeichen ist nicht geschlossen.";
    } else if (!fields->empty() && (*fields)[0] == "G\xC3\xBCltig ab") {
      continue;
    } else if (std::any_of(fields->begin() + std::min(fields->size(), kFieldCount), fields->end(),
                           [](const std::string& f) { return !f.empty(); })) {
      reason = "Die Zeile hat mehr als acht Felder.";
    } else {
      const DynamicTariffCheck check = RowOf(*fields);
      if (!check.row) {
        reason = check.message;
      } else {
        const auto earlier = rowLines.find(check.row->validFrom);
        if (earlier != rowLines.end()) {
          reason = "F\xC3\xBCr den " + GermanDate(check.row->validFrom) +
                   " gilt schon der dynamische Tarif aus Zeile " + std::to_string(earlier->second) +
                   ".";
        } else {
          file.rows.push_back(*check.row);
          rowLines.emplace(check.row->validFrom, number);
          continue;
        }
      }
    }
    // Every refused case ends here; the line is kept as read, without its carriage return.
    file.damaged.push_back({number, std::string(line), reason});
  }
  // Dates are unique by now, so the sort fixes the order completely.
  std::stable_sort(file.rows.begin(), file.rows.end(), Earlier);
  return file;
}

std::string EncodeDynamicTariffFile(const DynamicTariffFile& file) {
  std::string bytes(kBom);
  bytes += kDynamicTariffHeader;
  bytes += "\r\n";
  // Sorts a copy; the file passed in is left as it is.
  std::vector<DynamicTariffRow> rows = file.rows;
  std::stable_sort(rows.begin(), rows.end(), Earlier);
  for (const DynamicTariffRow& row : rows) {
    const DynamicTariffTexts t = DynamicTariffTextsOf(row);
    bytes += t.validFrom + ';' + t.region + ';' + PointToComma(t.adders) + ';' +
             PointToComma(t.factor) + ';' + PointToComma(t.vat) + ';' +
             PointToComma(t.baseFeeMonth) + ';' + PointToComma(t.cap) + ';' +
             PointToComma(t.floor) + "\r\n";
  }
  // Damaged lines follow the rows in their original order and are reported again on the next read.
  for (const DamagedDynamicTariffLine& line : file.damaged) bytes += line.text + "\r\n";
  return bytes;
}

std::string DamagedDynamicTariffMessage(const std::vector<DamagedDynamicTariffLine>& damaged) {
  return DamagedLinesMessage(kDynamicTariffFile, damaged);
}

fs::path DynamicTariffFilePath(DataFolder folder) {
  return DataFolderPath(folder) / kDynamicTariffFile;
}

DynamicTariffFileRead ReadDynamicTariffFile(const fs::path& path) {
  DynamicTariffFileRead read;
  std::error_code error;
  const bool exists = fs::exists(path, error);
  // Only a definite "does not exist" gives the empty result; if the existence check fails, reading
  // is tried anyway so that a failure is reported.
  if (!exists && !error) return read;
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    read.readable = false;
    read.message = "Der dynamische Tarif l\xC3\xA4sst sich nicht lesen: \xE2\x80\x9E" +
                   path.string() + "\xE2\x80\x9C.";
    return read;
  }
  read.file = DecodeDynamicTariffFile(*bytes);
  read.message = DamagedDynamicTariffMessage(read.file.damaged);
  return read;
}

bool WriteDynamicTariffFile(const fs::path& path, const DynamicTariffFile& file) {
  return ReplaceFileContents(path, EncodeDynamicTariffFile(file));
}
