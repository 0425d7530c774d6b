/*
 * Turns the meter-reading book into file bytes and back, and reads and writes its file. Decoding
 * parses with ParseReadingTable in Zaehlerbuch mode, keeps refused rows as damaged lines and sorts
 * the readings. Encoding writes the byte order mark, the header and the sorted rows, then appends
 * the damaged lines. It decodes its own output to check that every damaged line comes back
 * unchanged at the line number it was written to. Both writers first call MayReplace, then hand
 * the encoded bytes to the locked or the guarded replacement.
 */
#include "readings/zaehlerbuch_file.h"

#include <cstdio>
#include <system_error>

#include "readings/csv_text.h"
#include "readings/reading_table.h"
#include "record/guarded_file.h"
#include "record/safe_file.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// Fields follow the header's order. Only meter and note go through CsvField; the value is written
// with a decimal comma.
std::string RowOf(const Reading& reading) {
  std::string row = GermanDate(reading.day);
  row += ';';
  row += CsvField(reading.meter, ';');
  row += ';';
  row += RegisterName(reading.reg);
  row += ';';
  row += ValueText(reading.value, ',');
  row += ';';
  row += KindName(reading.kind);
  row += ';';
  row += CsvField(reading.note, ';');
  row += kLineEnd;
  return row;
}

// One quoted field, whatever the text holds.
std::string AsOneField(std::string_view text) {
  // Always quotes and doubles every quote inside: a"b becomes "a""b".
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

// Line ends as the reader counts them: CR LF, LF and a lone CR.
int LineEnds(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR directly before an LF is not counted, so CR LF counts once. "a\r\nb\rc\n" gives 3.
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      ++count;
    }
  }
  return count;
}

// Opening for appending writes nothing and tells whether writing is allowed;
// the safe replacement would otherwise succeed even over a read-only file.
bool MayReplace(const fs::path& path) {
  // A file that does not exist, or whose existence check fails, allows writing. The check comes
  // first so that "ab" never creates a missing file.
  std::error_code error;
  if (!fs::exists(path, error)) return true;
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

}  // namespace

Zaehlerbuch DecodeZaehlerbuch(std::string_view bytes) {
  ReadingTable table = ParseReadingTable(bytes, {TableMode::Zaehlerbuch, std::nullopt});
  Zaehlerbuch book;
  book.readings = std::move(table.readings);
  book.damaged.reserve(table.refused.size());
  for (RefusedRow& row : table.refused) {
    book.damaged.push_back({row.line, std::move(row.text), std::move(row.reason)});
  }
  // Sorting here lets EncodeZaehlerbuch compare a decoded book with its own sorted readings.
  SortReadings(book.readings);
  return book;
}

std::string EncodeZaehlerbuch(const Zaehlerbuch& book) {
  std::vector<Reading> sorted = book.readings;
  SortReadings(sorted);
  std::string head(kByteOrderMark);
  head += kZaehlerbuchHeader;
  head += kLineEnd;
  int headLines = 1;
  for (const Reading& reading : sorted) {
    const std::string row = RowOf(reading);
    head += row;
    headLines += LineEnds(row);
  }
  if (book.damaged.empty()) return head;

  // Each damaged line goes back as it stood unless, among the new lines, it
  // would read differently; then it goes back as one quoted field. A line's
  // reading depends on the others only through the decimal separator, so
  // two rounds settle it; the third writes every one as a field.
  std::vector<bool> asField(book.damaged.size(), false);
  constexpr int kRounds = 3;
  for (int round = 1;; ++round) {
    // The last round forces every damaged line into a quoted field and returns without decoding.
    if (round == kRounds) asField.assign(asField.size(), true);
    std::string bytes = head;
    std::vector<int> lines;
    // The first damaged line follows the last line written before it.
    int line = headLines + 1;
    for (std::size_t i = 0; i < book.damaged.size(); ++i) {
      const std::string text = asField[i] ? AsOneField(book.damaged[i].text) : book.damaged[i].text;
      lines.push_back(line);
      bytes += text;
      bytes += kLineEnd;
      // A quoted field with line breaks spans several lines, so the next damaged line starts
      // further down.
      line += LineEnds(text) + 1;
    }
    if (round == kRounds) return bytes;
    const Zaehlerbuch back = DecodeZaehlerbuch(bytes);
    // If any damaged text turned into a reading or changed one, all damaged lines are quoted and
    // the round is repeated.
    if (back.readings != sorted) {
      asField.assign(asField.size(), true);
      continue;
    }
    // The book is settled only when the same number of damaged lines comes back and each one is
    // found at its written line number with its exact text.
    bool settled = back.damaged.size() == book.damaged.size();
    for (std::size_t i = 0; i < book.damaged.size(); ++i) {
      bool same = false;
      for (const DamagedLine& read : back.damaged) {
        if (read.line == lines[i]) same = read.text == book.damaged[i].text;
      }
      if (!same) {
        asField[i] = true;
        settled = false;
      }
    }
    if (settled) return bytes;
  }
}

// Gives one line per damaged line, joined by '\n' with none at the end. An empty list gives an
// empty text.
std::string DamagedLinesText(const std::vector<DamagedLine>& damaged) {
  std::string text;
  for (const DamagedLine& line : damaged) {
    if (!text.empty()) text += '\n';
    text += "Zeile " + std::to_string(line.line) + ": " + line.reason + ".";
  }
  return text;
}

fs::path ZaehlerbuchPath(DataFolder folder) {
  return DataFolderPath(folder) / kZaehlerbuchFile;
}

// Error codes are ignored, so a failed check counts as not found.
DataFolder ZaehlerbuchFolder() {
  std::error_code error;
  for (const DataFolder folder : {DataFolder::Primary, DataFolder::Fallback}) {
    if (fs::exists(ZaehlerbuchPath(folder), error)) return folder;
  }
  for (const DataFolder folder : {DataFolder::Primary, DataFolder::Fallback}) {
    if (fs::is_directory(DataFolderPath(folder), error)) return folder;
  }
  return DataFolder::Primary;
}

// For a missing file: exists is false, readable stays true and the book is empty. For an
// unreadable file: readable is false and a message is set. The bytes read are kept for
// UpdateZaehlerbuch's expected.
ZaehlerbuchFile ReadZaehlerbuch(const fs::path& path) {
  ZaehlerbuchFile file;
  std::error_code error;
  file.exists = fs::exists(path, error);
  if (!file.exists) return file;
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    file.readable = false;
    file.message = "Das Zählerbuch\n" + path.string() + "\nkann nicht gelesen werden.";
    return file;
  }
  file.book = DecodeZaehlerbuch(*bytes);
  file.bytes = bytes;
  return file;
}

bool WriteZaehlerbuch(const fs::path& path, const Zaehlerbuch& book) {
  if (!MayReplace(path)) return false;
  return ReplaceUnderLock(path, EncodeZaehlerbuch(book));
}

GuardedWrite UpdateZaehlerbuch(const fs::path& path, const FileBytes& expected,
                               const Zaehlerbuch& book) {
  // When writing is refused, the file is left untouched and Failed is returned with expected as
  // the second member.
  if (!MayReplace(path)) return {GuardedOutcome::Failed, expected};
  return ReplaceIfUnchanged(path, expected, EncodeZaehlerbuch(book));
}
