/*
 * Reads and writes Lastgang.csv: a header, then one row per interval with start, zone, minutes,
 * register, kWh, quality and source. Decoding turns each record into a LastgangRow, or into a
 * damaged line with a German reason; a row that overlaps an earlier one of the same register is
 * damaged too. Rows are then sorted by start, Bezug first. Encoding writes the sorted rows and
 * then the damaged lines, decoding its own output to see whether each damaged line reads back
 * unchanged, and quotes those that do not. Writing first checks that an existing file opens for
 * appending, then replaces its contents.
 */
#include "loadcurve/lastgang_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

#include "readings/csv_text.h"
#include "readings/reading.h"
#include "record/safe_file.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr int kMicroDigits = 6;
constexpr MicroKwh kMicroPerKwh = 1'000'000;
// Nine digits before the separator: more than any household counts in a day.
constexpr int kLargestKwhDigits = 9;

// The header's columns in order, matched after trimming and ASCII case folding.
constexpr std::array<std::string_view, 7> kHeaderNames = {
    "Beginn", "Zeit", "Minuten", "Zählwerk", "kWh", "Qualität", "Quelle"};

bool IsAligned(UtcMinutes instant, int minutes) {
  return instant % minutes == 0;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only A–Z are folded, so the umlaut in "Zählwerk" must match byte for byte.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string Quoted(std::string_view text) {
  return "„" + std::string(text) + "“";
}

// One quoted field, whatever the text holds.
std::string AsOneField(std::string_view text) {
  // Doubles each quote inside: a"b becomes "a""b".
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

// A record that is nothing but one quoted field stands for the field's text:
// that is how a line the program could not read is written back.
std::string RowText(const CsvReader& record) {
  const std::string_view text = record.text();
  // Unquoted only if quoting the field again gives exactly the record's text, so a line written as
  // one field reads back as its own text.
  if (record.fields().size() == 1 && !record.unclosedQuote() && !text.empty() &&
      text.front() == '"' && AsOneField(record.fields()[0]) == text) {
    return std::string(record.fields()[0]);
  }
  return std::string(text);
}

// Line ends as the reader counts them: CR LF, LF and a lone CR.
int LineEnds(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // CR LF counts once, at the LF.
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      ++count;
    }
  }
  return count;
}

bool IsHeader(const std::vector<std::string_view>& fields) {
  std::size_t used = fields.size();
  while (used > 0 && Trim(fields[used - 1]).empty()) --used;
  if (used != kHeaderNames.size()) return false;
  for (std::size_t i = 0; i < used; ++i) {
    if (!SameLetters(Trim(fields[i]), kHeaderNames[i])) return false;
  }
  return true;
}

// "0,017", "12.5", "3": digits with at most one decimal separator of either
// kind; beyond six decimals the value rounds half away from zero.
std::optional<MicroKwh> ParseKwh(std::string_view text) {
  MicroKwh whole = 0;
  std::size_t i = 0;
  int wholeDigits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // At most nine integer digits, so whole × 10^6 stays far inside 64 bits.
    if (++wholeDigits > kLargestKwhDigits) return std::nullopt;
    whole = whole * 10 + (text[i] - '0');
  }
  MicroKwh fraction = 0;
  int fractionDigits = 0;
  bool roundUp = false;
  if (i < text.size() && (text[i] == ',' || text[i] == '.')) {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (fractionDigits < kMicroDigits) {
        fraction = fraction * 10 + (text[i] - '0');
      } else if (fractionDigits == kMicroDigits) {
        // Only the seventh decimal decides: "0,1234565" gives 123457 millionths, while
        // "0,12345649" gives 123456.
        roundUp = text[i] >= '5';
      }
      ++fractionDigits;
    }
    // A separator with no digit after it is rejected; ".5" is accepted.
    if (fractionDigits == 0) return std::nullopt;
  }
  if (i != text.size() || wholeDigits + fractionDigits == 0) return std::nullopt;
  // Pads a short fraction to six digits: "12.5" gives 5, then 500000, for 12,500,000 in all.
  for (int digits = std::min(fractionDigits, kMicroDigits); digits < kMicroDigits; ++digits) {
    fraction *= 10;
  }
  return whole * kMicroPerKwh + fraction + (roundUp ? 1 : 0);
}

std::optional<LoadQuality> ParseQuality(std::string_view text) {
  for (const LoadQuality quality :
       {LoadQuality::Gemessen, LoadQuality::Ersatzwert, LoadQuality::Fehlt}) {
    if (SameLetters(text, LoadQualityName(quality))) return quality;
  }
  return std::nullopt;
}

std::optional<LoadRegister> ParseRegister(std::string_view text) {
  for (const LoadRegister reg : {LoadRegister::Bezug, LoadRegister::Einspeisung}) {
    if (SameLetters(text, LoadRegisterName(reg))) return reg;
  }
  return std::nullopt;
}

std::optional<int> ParseMinutes(std::string_view text) {
  // Four digits cover the day's 1500 minutes.
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The instant a wall time names in the zone the row gives; a row without a
// zone is read only where the wall time is not one of the October night's.
std::optional<UtcMinutes> StartOf(const ParsedStamp& stamp, std::string_view zone,
                                  std::string& reason) {
  std::optional<UtcMinutes> start;
  if (zone.empty()) {
    if (KindOfWallTime(stamp.wall) == WallTimeKind::Repeated) {
      reason = "ohne „MEZ“ oder „MESZ“ ist die Zeit nicht eindeutig";
      return std::nullopt;
    }
    start = UtcOfGermanWallTime(stamp.wall);
  } else if (SameLetters(zone, "MEZ") || SameLetters(zone, "MESZ")) {
    // "MEZ" means +60 minutes and "MESZ" +120. The instant is kept only if Germany uses that
    // offset then and maps it back to the same wall time, so 02:30 MESZ on a winter date is
    // rejected.
    const int offset = zone.size() == 3 ? 60 : 120;
    start = UtcOf(stamp.wall.day, stamp.wall.minute, offset);
    if (GermanOffsetMinutes(*start) != offset || GermanLocalTime(*start) != stamp.wall) {
      start.reset();
    }
  } else {
    reason = Quoted(zone) + " ist weder MEZ noch MESZ";
    return std::nullopt;
  }
  // Reached when the wall time does not exist in the given zone, or in the spring gap: "02:30 gibt
  // es am … nicht".
  if (!start) {
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", stamp.wall.minute / 60, stamp.wall.minute % 60);
    reason = std::string(clock) + (zone.empty() ? "" : " " + std::string(zone)) + " gibt es am " +
             GermanDate(stamp.wall.day) + " nicht";
  }
  return start;
}

// The row a record gives, or why it gives none.
std::optional<LastgangRow> ParseRow(const CsvReader& record, std::string& reason) {
  if (record.unclosedQuote()) {
    reason = "ein Anführungszeichen wird nicht geschlossen";
    return std::nullopt;
  }
  const std::vector<std::string_view>& fields = record.fields();
  std::size_t used = fields.size();
  while (used > kHeaderNames.size() && Trim(fields[used - 1]).empty()) --used;
  if (used < kHeaderNames.size() - 1 || used > kHeaderNames.size()) {
    reason = "die Zeile hat " + std::to_string(used) + " statt 7 Felder";
    return std::nullopt;
  }
  const auto field = [&fields](std::size_t i) {
    return i < fields.size() ? Trim(fields[i]) : std::string_view();
  };
  const std::optional<ParsedStamp> stamp = ParseStamp(field(0));
  // A stamp with an explicit offset, or on a day that IsReadingDay refuses, is no start.
  if (!stamp || stamp->offsetMinutes || !IsReadingDay(stamp->wall.day)) {
    reason = Quoted(field(0)) + " ist kein Beginn (TT.MM.JJJJ HH:MM)";
    return std::nullopt;
  }
  LastgangRow row;
  const std::optional<UtcMinutes> start = StartOf(*stamp, field(1), reason);
  if (!start) return std::nullopt;
  row.interval.start = *start;
  const std::optional<int> minutes = ParseMinutes(field(2));
  if (!minutes) {
    reason = Quoted(field(2)) + " ist keine Länge in Minuten";
    return std::nullopt;
  }
  row.interval.minutes = *minutes;
  const std::optional<LoadRegister> reg = ParseRegister(field(3));
  if (!reg) {
    reason = Quoted(field(3)) + " ist kein Zählwerk (Bezug oder Einspeisung)";
    return std::nullopt;
  }
  row.interval.reg = *reg;
  if (!field(4).empty()) {
    row.interval.energy = ParseKwh(field(4));
    if (!row.interval.energy) {
      reason = Quoted(field(4)) + " ist kein Wert in kWh";
      return std::nullopt;
    }
  }
  const std::optional<LoadQuality> quality = ParseQuality(field(5));
  if (!quality) {
    reason = Quoted(field(5)) + " ist keine Qualität (gemessen, Ersatzwert oder fehlt)";
    return std::nullopt;
  }
  row.interval.quality = *quality;
  // A value must be present exactly when the quality is not fehlt.
  if (row.interval.energy.has_value() == (*quality == LoadQuality::Fehlt)) {
    reason = row.interval.energy ? "ein Wert mit der Qualität „fehlt“"
                                 : "kein Wert, aber die Qualität " + Quoted(field(5));
    return std::nullopt;
  }
  if (!IsStorableInterval(row.interval)) {
    reason = Quoted(field(2)) + " Minuten ab " + Quoted(field(0)) +
             " sind weder Viertelstunde noch Stunde noch der ganze Tag";
    return std::nullopt;
  }
  // The source is taken untrimmed.
  row.source = std::string(fields.size() > 6 ? fields[6] : std::string_view());
  return row;
}

// The intervals of one register taken so far: start → end and the line.
using Taken = std::map<UtcMinutes, std::pair<UtcMinutes, int>>;

// The line of a row taken before that the interval overlaps, 0 for none.
int OverlappedLine(const Taken& taken, const LoadInterval& interval) {
  const UtcMinutes end = interval.start + interval.minutes;
  // The last interval starting at or before this start overlaps if it ends after this start;
  // otherwise the next one overlaps if it begins before this end. Example: with 01:00–02:00 taken,
  // 00:15 for 60 minutes ends at 01:15 and overlaps.
  auto it = taken.upper_bound(interval.start);
  if (it != taken.begin() && std::prev(it)->second.first > interval.start) {
    return std::prev(it)->second.second;
  }
  return it != taken.end() && it->first < end ? it->second.second : 0;
}

std::string RowOf(const LastgangRow& row) {
  const LoadInterval& interval = row.interval;
  std::string text = GermanStamp(interval.start);
  text += ';';
  text += GermanZoneName(interval.start);
  text += ';';
  text += std::to_string(interval.minutes);
  text += ';';
  text += LoadRegisterName(interval.reg);
  text += ';';
  // A missing energy leaves the kWh field empty.
  if (interval.energy) text += LastgangKwhText(*interval.energy);
  text += ';';
  text += LoadQualityName(interval.quality);
  text += ';';
  // Only the source can hold arbitrary text, so it alone goes through CsvField.
  text += CsvField(row.source, ';');
  text += kLineEnd;
  return text;
}

// Opening for appending writes nothing and tells whether writing is allowed;
// the safe replacement would otherwise succeed even over a read-only file.
bool MayReplace(const fs::path& path) {
  std::error_code error;
  if (!fs::exists(path, error)) return true;
  // Append mode opens an existing file without truncating it.
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

}  // namespace

bool LastgangRow::operator==(const LastgangRow& other) const {
  return interval.start == other.interval.start && interval.minutes == other.interval.minutes &&
         interval.reg == other.interval.reg && interval.energy == other.interval.energy &&
         interval.quality == other.interval.quality && source == other.source;
}

bool IsStorableInterval(const LoadInterval& interval) {
  // Besides pairing energy with quality, it needs energy ≥ 0 and a reading day. It also needs
  // either an aligned quarter-hour or hour, or exactly the German day from its start, e.g. 1380
  // minutes on the spring day.
  if (interval.energy.has_value() == (interval.quality == LoadQuality::Fehlt)) return false;
  if (interval.energy && *interval.energy < 0) return false;
  if (!IsReadingDay(GermanDay(interval.start))) return false;
  if (interval.minutes == 15 || interval.minutes == 60) {
    // The start must be a multiple of 15 or 60 UtcMinutes.
    return IsAligned(interval.start, interval.minutes);
  }
  const DayNumber day = GermanDay(interval.start);
  return interval.start == GermanDayBeginUtc(day) &&
         interval.minutes == GermanDayEndUtc(day) - GermanDayBeginUtc(day);
}

bool RowBefore(const LastgangRow& a, const LastgangRow& b) {
  if (a.interval.start != b.interval.start) return a.interval.start < b.interval.start;
  // At the same start Bezug comes before Einspeisung; other ties compare equal, so the stable
  // sorts keep their order.
  return a.interval.reg == LoadRegister::Bezug && b.interval.reg == LoadRegister::Einspeisung;
}

std::string LastgangKwhText(MicroKwh energy) {
  const bool negative = energy < 0;
  // Negating through uint64 keeps the most negative value defined.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(energy) : static_cast<std::uint64_t>(energy);
  std::string fraction = std::to_string(magnitude % kMicroPerKwh);
  fraction.insert(0, kMicroDigits - fraction.size(), '0');
  while (fraction.size() > 3 && fraction.back() == '0') fraction.pop_back();
  return (negative ? "-" : "") + std::to_string(magnitude / kMicroPerKwh) + ',' + fraction;
}

Lastgang DecodeLastgang(std::string_view bytes) {
  std::string storage;
  const std::string_view text = DecodeCsvBytes(bytes, storage);
  // The program writes ';'; a spreadsheet that saved the file back may
  // have chosen another separator, which its header line shows.
  const std::string_view firstLine = text.substr(0, text.find_first_of("\r\n"));
  // Without a ';' in the first line, GuessSeparator decides from the whole text.
  const char separator = firstLine.find(';') != std::string_view::npos ? ';' : GuessSeparator(text);
  Lastgang lastgang;
  std::array<Taken, 2> taken;
  CsvReader reader(text, separator);
  bool first = true;
  while (reader.Next()) {
    if (first) {
      first = false;
      // Only the first record may be a header; a first record that is not one is parsed as a row.
      if (!reader.unclosedQuote() && IsHeader(reader.fields())) continue;
    }
    std::string reason;
    std::optional<LastgangRow> row = ParseRow(reader, reason);
    if (row) {
      // Indexed by the register's enum value: Bezug 0, Einspeisung 1.
      Taken& ofRegister = taken[static_cast<std::size_t>(row->interval.reg)];
      // The earlier row stays; the later one becomes a damaged line naming the earlier row's line.
      if (const int line = OverlappedLine(ofRegister, row->interval)) {
        reason = "das Zählwerk hat für diese Zeit schon Zeile " + std::to_string(line);
        row.reset();
      } else {
        ofRegister.emplace(
            row->interval.start,
            std::make_pair(row->interval.start + row->interval.minutes, reader.line()));
        lastgang.rows.push_back(std::move(*row));
      }
    }
    // A damaged line keeps its line number, its text as RowText gives it, and the reason.
    if (!row) lastgang.damaged.push_back({reader.line(), RowText(reader), std::move(reason)});
  }
  std::stable_sort(lastgang.rows.begin(), lastgang.rows.end(), RowBefore);
  return lastgang;
}

std::string EncodeLastgang(const Lastgang& lastgang) {
  std::vector<LastgangRow> sorted = lastgang.rows;
  // Sorted again, so rows given in any order are written the same way as decoded ones.
  std::stable_sort(sorted.begin(), sorted.end(), RowBefore);
  std::string head(kByteOrderMark);
  head += kLastgangHeader;
  head += kLineEnd;
  int headLines = 1;
  for (const LastgangRow& row : sorted) {
    const std::string text = RowOf(row);
    head += text;
    // headLines counts the lines written so far, header included; a source holding a line break
    // takes more than one.
    headLines += LineEnds(text);
  }
  if (lastgang.damaged.empty()) return head;

  // Each damaged line goes back as it stood unless, among the new lines, it
  // would read differently (as a row, or joined with another); then it goes
  // back as one quoted field, which never reads as a row. What is left
  // unsettled after two rounds goes back as fields, every line.
  std::vector<bool> asField(lastgang.damaged.size(), false);
  // Rounds 1 and 2 are checked by decoding the bytes. Round 3 quotes every line and returns
  // without a check.
  constexpr int kRounds = 3;
  for (int round = 1;; ++round) {
    if (round == kRounds) asField.assign(asField.size(), true);
    std::string bytes = head;
    std::vector<int> lines;
    // lines[i] is the line where damaged line i begins, numbered as DecodeLastgang reports it.
    int line = headLines + 1;
    for (std::size_t i = 0; i < lastgang.damaged.size(); ++i) {
      const std::string& stood = lastgang.damaged[i].text;
      const std::string text = asField[i] ? AsOneField(stood) : stood;
      lines.push_back(line);
      bytes += text;
      bytes += kLineEnd;
      line += LineEnds(text) + 1;
    }
    if (round == kRounds) return bytes;
    const Lastgang back = DecodeLastgang(bytes);
    bool flagged = false;
    for (std::size_t i = 0; i < lastgang.damaged.size(); ++i) {
      bool same = false;
      for (const DamagedLine& read : back.damaged) {
        // Unchanged only if the decode reports a damaged line at the same place with the same
        // text. A line that reads as a row, or joins a neighbour, fails this.
        if (read.line == lines[i]) same = read.text == lastgang.damaged[i].text;
      }
      if (!same && !asField[i]) {
        asField[i] = true;
        flagged = true;
      }
    }
    // A newly flagged line is quoted in the next round and checked again.
    if (flagged) continue;
    // With nothing newly flagged, the rows must also read back identical with no extra damaged
    // line; otherwise the next round quotes every line.
    if (back.rows == sorted && back.damaged.size() == lastgang.damaged.size()) return bytes;
    asField.assign(asField.size(), true);
  }
}

fs::path LastgangPath(DataFolder folder) {
  return DataFolderPath(folder) / kLastgangFile;
}

LastgangFile ReadLastgang(const fs::path& path) {
  LastgangFile file;
  std::error_code error;
  // A failing existence check counts as no file, which gives an empty Lastgang.
  file.exists = fs::exists(path, error);
  if (!file.exists) return file;
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    file.readable = false;
    file.message = "Der Lastgang\n" + path.string() + "\nkann nicht gelesen werden.";
    return file;
  }
  // Lines that cannot be read go into damaged rather than failing the read.
  file.lastgang = DecodeLastgang(*bytes);
  return file;
}

bool WriteLastgang(const fs::path& path, const Lastgang& lastgang) {
  // Refuses when an existing file does not open for appending.
  if (!MayReplace(path)) return false;
  return ReplaceFileContents(path, EncodeLastgang(lastgang));
}
