/*
 * Turns the bytes of a readings file into UTF-8 text and splits the text into records of separated
 * fields. A field in double quotes may hold separators, doubled quotes and line ends.
 * DecodeCsvBytes picks the encoding from a byte order mark, or else from whether the bytes are
 * valid UTF-8. CsvReader walks the text one record per Next call and hands out views into the
 * text, or into its own copies for unquoted fields. SplitCsvRecords copies records out,
 * GuessSeparator tries separators on the first records, and CsvField quotes one field for writing.
 */
#include "readings/csv_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>

#include "record/codec1252.h"

namespace {

// The length of the valid UTF-8 sequence at the start of text, 0 when the
// first byte begins none (overlong forms and surrogates are not valid).
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(0);
  if (first < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    // The narrowed second-byte range rejects overlong three-byte forms after E0 and surrogates
    // U+D800..U+DFFF after ED.
    if (first == 0xE0) low = 0xA0;
    if (first == 0xED) high = 0x9F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    // After F0 this rejects overlong four-byte forms, and after F4 it rejects code points above
    // U+10FFFF.
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid.
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // Eight ASCII bytes at a time: most of a readings file is ASCII.
    if (i + 8 <= text.size()) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, text.data() + i, 8);
      if ((eight & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    // Past a word that has a high bit set, or in the last seven bytes, the bytes are checked one
    // at a time.
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(text.substr(i));
    if (length == 0) return false;
    i += length;
  }
  return true;
}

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

std::string FromUtf16(std::string_view bytes, bool littleEndian) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return littleEndian ? (b << 8 | a) : (a << 8 | b);
  };
  // An odd last byte is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    // A high surrogate joins the next unit only when that unit is a low surrogate. D83D DE00 gives
    // 0x10000 + (0x3D<<10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t next = unit(i + 2);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
        i += 2;
      }
    }
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;  // a surrogate without its partner
    AppendCodePoint(out, c);
  }
  return out;
}

// Valid UTF-8 as it is, every other byte as Windows-1252.
std::string MixedUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = Utf8SequenceLength(bytes.substr(i));
    if (length == 0) {
      // An invalid byte is decoded alone as Windows-1252, so one bad byte does not swallow the
      // valid sequence after it.
      out += Cp1252ToUtf8(bytes.substr(i, 1));
      ++i;
    } else {
      out.append(bytes.substr(i, length));
      i += length;
    }
  }
  return out;
}

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

// The length of the line end at text[i] (CR LF counts as one).
std::size_t LineEndLength(std::string_view text, std::size_t i) {
  if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return 2;
  return 1;
}

}  // namespace

std::string_view DecodeCsvBytes(std::string_view bytes, std::string& storage) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  // Valid UTF-8 after the mark is returned as a view into bytes with no copy. Otherwise mixed
  // decoding keeps every valid sequence.
  if (bytes.substr(0, 3) == kUtf8Mark) {
    const std::string_view rest = bytes.substr(3);
    if (IsUtf8(rest)) return rest;
    storage = MixedUtf8(rest);
  } else if (bytes.substr(0, 2) == "\xFF\xFE") {
    storage = FromUtf16(bytes.substr(2), true);
  } else if (bytes.substr(0, 2) == "\xFE\xFF") {
    storage = FromUtf16(bytes.substr(2), false);
  } else if (IsUtf8(bytes)) {
    return bytes;
  } else {
    storage = Cp1252ToUtf8(bytes);
  }
  return storage;
}

std::string DecodeCsvBytes(std::string_view bytes) {
  std::string storage;
  const std::string_view text = DecodeCsvBytes(bytes, storage);
  // Comparing data pointers tells whether the view refers to storage, which is then returned, or
  // to the input, which is copied.
  return text.data() == storage.data() ? storage : std::string(text);
}

CsvReader::CsvReader(std::string_view text, char separator)
    : m_text(text), m_separator(separator) {}

// This is called with m_position on an opening quote. It finds the closing quote, stepping over
// doubled quotes and counting line ends (CR LF as one) for the line number. Text after the closing
// quote up to the next separator or line end still belongs to the field.
bool CsvReader::QuotedField() {
  const std::size_t open = m_position;
  bool doubled = false;
  int lines = 0;
  std::size_t close = open + 1;
  for (;; ++close) {
    // With no closing quote before the end, this returns false, and Next then treats the rest of
    // the text as one unclosed field.
    if (close >= m_text.size()) return false;
    const char c = m_text[close];
    if (c == '"') {
      if (close + 1 < m_text.size() && m_text[close + 1] == '"') {
        doubled = true;
        ++close;
        continue;
      }
      break;
    }
    if (IsLineEnd(c)) {
      if (c == '\r' && close + 1 < m_text.size() && m_text[close + 1] == '\n') ++close;
      ++lines;
    }
  }
  std::size_t end = close + 1;
  while (end < m_text.size() && m_text[end] != m_separator && !IsLineEnd(m_text[end])) ++end;
  const std::string_view content = m_text.substr(open + 1, close - open - 1);
  const std::string_view trailing = m_text.substr(close + 1, end - close - 1);
  // Only a field with no doubled quotes and no trailing text stays a view into m_text. Other
  // fields are rebuilt in m_unquoted, so "a""b"x gives a"bx.
  if (!doubled && trailing.empty()) {
    m_fields.push_back(content);
  } else {
    std::string& field = m_unquoted.emplace_back();
    for (std::size_t i = 0; i < content.size(); ++i) {
      field += content[i];
      if (content[i] == '"') ++i;  // the second of two
    }
    field += trailing;
    m_fields.push_back(field);
  }
  m_nextLine += lines;
  m_position = end;
  return true;
}

// Returns the position of the first CR or LF at or after from, or the text's size when there is
// none. The CR search stops at the first LF.
std::size_t CsvReader::LineEnd(std::size_t from) const {
  const char* begin = m_text.data() + from;
  const std::size_t length = m_text.size() - from;
  const void* lf = std::memchr(begin, '\n', length);
  const std::size_t lfAt = lf ? static_cast<const char*>(lf) - begin : length;
  // A CR ends the line too, on its own or before the LF.
  const void* cr = std::memchr(begin, '\r', lfAt);
  return from + (cr ? static_cast<const char*>(cr) - begin : lfAt);
}

bool CsvReader::Next() {
  // A record whose text is empty, such as a blank line, is skipped by looping on, so Next returns
  // only non-empty records.
  while (m_position < m_text.size()) {
    m_fields.clear();
    if (!m_unquoted.empty()) m_unquoted.clear();
    m_unclosed = false;
    const std::size_t start = m_position;
    m_line = m_nextLine;
    std::size_t lineEnd = LineEnd(m_position);
    for (;;) {
      if (m_position < m_text.size() && m_text[m_position] == '"') {
        if (!QuotedField()) {
          // Everything to the end belongs to this record; one line end at
          // the very end is the record's own, so that writing the record
          // back with its line end gives the same record again.
          std::string_view rest = m_text.substr(start);
          if (!rest.empty() && rest.back() == '\n') rest.remove_suffix(1);
          if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
          // The single field is everything after the opening quote, up to the end of the text,
          // with no unquoting.
          m_fields.push_back(m_text.substr(m_position + 1));
          m_record = rest;
          m_unclosed = true;
          m_position = m_text.size();
          return true;
        }
        // A quoted field may have run over line ends.
        if (m_position > lineEnd) lineEnd = LineEnd(m_position);
      } else {
        // An unquoted field runs to the next separator within the line, or to the line end.
        const void* separator =
            std::memchr(m_text.data() + m_position, m_separator, lineEnd - m_position);
        const std::size_t end =
            separator ? static_cast<const char*>(separator) - m_text.data() : lineEnd;
        m_fields.push_back(m_text.substr(m_position, end - m_position));
        m_position = end;
      }
      // When the text ends here, the record has no line end of its own.
      if (m_position >= m_text.size()) {
        m_record = m_text.substr(start);
        break;
      }
      // A separator always starts another field, so "a;" gives two fields, the second of them
      // empty.
      if (m_text[m_position] == m_separator) {
        ++m_position;
        continue;
      }
      // The record text leaves out its line end. m_nextLine counts physical lines, so m_line is
      // the line where a record starts, even after quoted line ends.
      m_record = m_text.substr(start, m_position - start);
      m_position += LineEndLength(m_text, m_position);
      ++m_nextLine;
      break;
    }
    if (!m_record.empty()) return true;
  }
  // After the last record, the reader holds no fields and an empty record.
  m_fields.clear();
  m_unquoted.clear();
  m_record = {};
  return false;
}

std::vector<CsvRecord> SplitCsvRecords(std::string_view text, char separator,
                                       std::size_t maxRecords) {
  std::vector<CsvRecord> records;
  CsvReader reader(text, separator);
  // Reading stops after maxRecords records. Each record's text is copied into a string.
  while (records.size() < maxRecords && reader.Next()) {
    CsvRecord& record = records.emplace_back();
    record.line = reader.line();
    record.text = std::string(reader.text());
    record.fields.assign(reader.fields().begin(), reader.fields().end());
    record.unclosedQuote = reader.unclosedQuote();
  }
  return records;
}

// Each candidate splits the first 20 records. Its score is the largest number of records that
// share one field count of at least two. The highest score wins, the earlier candidate wins a tie,
// and ';' is used when no candidate gives a record two fields. Ten records of four ';' fields
// score 10 for ';'. If ',' splits the same records into 2, 3 and 2 fields, its score is the size
// of its largest group.
char GuessSeparator(std::string_view text) {
  constexpr std::array<char, 4> kCandidates = {';', '\t', '|', ','};
  constexpr std::size_t kLines = 20;
  char best = ';';
  std::size_t bestScore = 0;
  for (const char candidate : kCandidates) {
    std::map<std::size_t, std::size_t> counts;  // fields -> records
    for (const CsvRecord& record : SplitCsvRecords(text, candidate, kLines)) {
      if (record.fields.size() >= 2) ++counts[record.fields.size()];
    }
    std::size_t score = 0;
    for (const auto& [fields, records] : counts) score = std::max(score, records);
    if (score > bestScore) {
      best = candidate;
      bestScore = score;
    }
  }
  return best;
}

std::string CsvField(std::string_view text, char separator) {
  // A field with no separator, quote or line end is written bare. Any other field is quoted with
  // each quote doubled, so a"b becomes "a""b".
  if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
    return std::string(text);
  }
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}
