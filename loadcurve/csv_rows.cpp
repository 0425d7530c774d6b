/*
 * Turns the bytes of a Lastgang CSV into rows of cells with their line numbers.
 * DecodeLastgangBytes settles the encoding, including UTF-16 without a byte order mark, and
 * LastgangSeparator then picks the separator. VisitCsvRows walks the records, and ReadCsvRows
 * collects them. The HeaderTest passed in lets the caller's own header recognition fix the
 * separator before any width comparison.
 */
#include "loadcurve/csv_rows.h"

#include <algorithm>
#include <array>
#include <optional>

#include "readings/csv_text.h"

namespace {

// Enough lines to pass the longest preamble a portal writes.
constexpr std::size_t kLeadingRecords = 64;

// Plain UTF-8: one byte below U+0080, two below U+0800, three below U+10000 and four above.
void AppendCodePoint(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string FromUtf16Le(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](std::size_t i) -> char32_t {
    return static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i]);
  };
  // A trailing odd byte is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    // A high surrogate followed by a low one forms one code point: 0xD801 and 0xDC37 give 0x10437.
    // A surrogate left on its own becomes U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t next = unit(i + 2);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
        i += 2;
      }
    }
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    AppendCodePoint(out, c);
  }
  return out;
}

// Text in UTF-16LE has a zero high byte for every Latin letter, digit and
// separator; a Windows-1252 or UTF-8 file has no zero byte at all.
bool LooksLikeUtf16Le(std::string_view bytes) {
  const std::size_t pairs = std::min<std::size_t>(bytes.size() / 2, 64);
  if (pairs < 2) return false;
  std::size_t zeroHigh = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    // A zero low byte beside a non-zero high byte is not how little-endian Latin text looks, so
    // the guess is refused at once.
    if (bytes[2 * i] == '\0' && bytes[2 * i + 1] != '\0') return false;
    if (bytes[2 * i + 1] == '\0') ++zeroHigh;
  }
  // At least three quarters of the high bytes must be zero, 48 of 64 pairs.
  return zeroHigh * 4 >= pairs * 3;
}

// "sep=;" as the first line: Excel's own way of naming the separator.
std::optional<char> NamedSeparator(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  std::string_view line = text.substr(0, end);
  // Only exactly five characters count, "sep=" or "SEP=" and one separator; "Sep=;" and "sep=;;"
  // do not.
  if (line.size() == 5 && (line.substr(0, 4) == "sep=" || line.substr(0, 4) == "SEP=")) {
    return line[4];
  }
  return std::nullopt;
}

}  // namespace

std::string_view DecodeLastgangBytes(std::string_view bytes, CsvEncoding& encoding,
                                     std::string& storage) {
  // With a byte order mark of either order, DecodeCsvBytes does the conversion.
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    encoding = CsvEncoding::Utf16;
    return DecodeCsvBytes(bytes, storage);
  }
  if (LooksLikeUtf16Le(bytes)) {
    encoding = CsvEncoding::Utf16;
    storage = FromUtf16Le(bytes);
    return storage;
  }
  const std::string_view text = DecodeCsvBytes(bytes, storage);
  // A view of the bytes themselves: they were UTF-8 already.
  const bool utf8 =
      bytes.substr(0, 3) == "\xEF\xBB\xBF" || storage.empty() || text.data() != storage.data();
  encoding = utf8 ? CsvEncoding::Utf8 : CsvEncoding::Windows1252;
  return text;
}

char LastgangSeparator(std::string_view text, const HeaderTest& isHeader) {
  if (const std::optional<char> named = NamedSeparator(text)) return *named;
  constexpr std::array<char, 3> kCandidates = {';', '\t', ','};
  // The leading records under each candidate, read once each.
  std::array<std::vector<CellRow>, kCandidates.size()> leading;
  for (std::size_t c = 0; c < kCandidates.size(); ++c) {
    CsvReader reader(text, kCandidates[c]);
    while (leading[c].size() < kLeadingRecords && reader.Next()) {
      leading[c].emplace_back(reader.fields().begin(), reader.fields().end());
    }
  }
  char widest = ';';
  std::size_t widestCells = 0;
  // Records are compared by position across the candidates, ';' before tab before ','. The first
  // row the header test accepts decides at once. Otherwise the widest row wins, an earlier one
  // keeping ties, and ';' stands when no record was read.
  for (std::size_t record = 0; record < kLeadingRecords; ++record) {
    for (std::size_t c = 0; c < kCandidates.size(); ++c) {
      if (record >= leading[c].size()) continue;
      const CellRow& row = leading[c][record];
      if (isHeader && isHeader(row)) return kCandidates[c];
      if (row.size() > widestCells) {
        widestCells = row.size();
        widest = kCandidates[c];
      }
    }
  }
  return widest;
}

void VisitCsvRows(std::string_view text, char separator, const CsvRecordVisit& record) {
  CsvReader reader(text, separator);
  bool first = true;
  while (reader.Next()) {
    // Only a "sep=" line that is the first record is skipped; the same text further down is passed
    // on as data.
    if (first && NamedSeparator(reader.text())) {
      first = false;
      continue;
    }
    first = false;
    record(reader.fields(), reader.line());
  }
}

CellRows ReadCsvRows(std::string_view bytes, const HeaderTest& isHeader) {
  CellRows result;
  std::string storage;
  const std::string_view text = DecodeLastgangBytes(bytes, result.encoding, storage);
  result.separator = LastgangSeparator(text, isHeader);
  // One record a line, near enough: room for all of them at once spares
  // the copies and fresh pages of growing by halves.
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  result.rows.reserve(lines);
  result.lines.reserve(lines);
  // Each row keeps the line number the reader reports, so a later fault is named by its real line
  // even after a skipped "sep=" line.
  VisitCsvRows(text, result.separator,
               [&result](const std::vector<std::string_view>& cells, int line) {
                 result.rows.emplace_back(cells.begin(), cells.end());
                 result.lines.push_back(line);
               });
  return result;
}
