/*
 * Reads and writes Tarife.csv, the dated tariff rows, as a spreadsheet saves them.
 * DecodeTariffFile turns the bytes into UTF-8 with SpreadsheetText and splits each line with
 * SplitSpreadsheetFields. RowOf then normalizes the date and checks the texts, and each line
 * becomes either a row or a damaged line with its number and reason; the rows end up sorted by
 * date. EncodeTariffFile writes the rows back sorted, with decimal commas, and appends the damaged
 * lines as they were read. ReadTariffFile joins path, reading and decoding, and turns the damaged
 * lines into the message.
 */
#include "billing/tariffs/tariff_file.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "record/codec1252.h"
#include "record/number_text.h"
#include "record/safe_file.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::size_t kFieldCount = 7;

// Accepts only well-formed UTF-8. It rejects a lone continuation byte, a lead byte of 0xF8 or
// above, a truncated sequence, an overlong form (C0 80 decodes to 0, below its least of 0x80), a
// code above 0x10FFFF and a surrogate.
bool IsUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The file's numbers are read as the dialog reads typed ones ("0,30", "0.30",
// "1.234,56 €"); a date that does not exist is named as the file wrote it.
TariffCheck RowOf(const std::vector<std::string>& fields) {
  std::vector<std::string> f = fields;
  // Padding to seven fields gives a short line empty texts for its missing fields, so the indexes
  // below stay in range.
  f.resize(std::max(f.size(), kFieldCount));
  TariffTexts texts{f[0], f[1], f[2], f[3], f[4], f[5], f[6]};
  // The normalized date replaces the text only when it is a real date, so "31.2.25" reaches
  // CheckTariffTexts as written and its message names it that way.
  const std::optional<std::string> date = SpreadsheetDateText(texts.validFrom);
  if (date && ParseGermanDate(*date)) texts.validFrom = *date;
  return CheckTariffTexts(texts);
}

bool IsBlankLine(std::string_view line) {
  // A line of only spaces, tabs and ';', as a spreadsheet writes an empty row, is skipped rather
  // than reported.
  return line.find_first_not_of(" \t;") == std::string_view::npos;
}

bool IsHeader(const std::vector<std::string>& fields) {
  // A header line is recognized anywhere in the file, not only on the first line.
  return !fields.empty() && fields[0] == kValidFromLabel;
}

}  // namespace

// The fields of a line as a spreadsheet writes them: ';' between, a field in
// double quotes may hold ';' and doubled quotes. nullopt for a quote that is
// never closed or text after a closing quote.
std::optional<std::vector<std::string>> SplitSpreadsheetFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (true) {
    std::string field;
    std::size_t start = i;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    if (start < line.size() && line[start] == '"') {
      i = start + 1;
      while (true) {
        if (i >= line.size()) return std::nullopt;
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      // After a closing quote only blanks may follow before the ';' or the end of the line.
      if (i < line.size() && line[i] != ';') return std::nullopt;
    } else {
      const std::size_t end = std::min(line.find(';', i), line.size());
      field = std::string(Trim(line.substr(i, end - i)));
      i = end;
    }
    fields.push_back(std::move(field));
    // A ';' at the very end leaves i equal to the size after the increment, so the loop runs once
    // more and adds an empty last field: "a;" gives "a" and "". An empty line gives one empty
    // field.
    if (i >= line.size()) break;
    ++i;  // the ';'
  }
  return fields;
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A spreadsheet may write 1.1.2025, 01.01.25 or 2025-01-01 for TT.MM.JJJJ;
// the date as TT.MM.JJJJ, or nullopt for a text of another shape.
std::optional<std::string> SpreadsheetDateText(std::string_view text) {
  // Any hyphen selects the year-month-day order; otherwise '.' separates day, month and year. The
  // third part takes the rest of the text, so a further separator makes it fail the digit check.
  const char separator = text.find('-') != std::string_view::npos ? '-' : '.';
  std::string_view parts[3];
  for (int k = 0; k < 3; ++k) {
    const std::size_t end = k < 2 ? text.find(separator) : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    parts[k] = text.substr(0, end);
    text.remove_prefix(k < 2 ? end + 1 : end);
    if (!AllDigits(parts[k])) return std::nullopt;
  }
  std::string_view day = parts[0], month = parts[1], year = parts[2];
  if (separator == '-') {
    // The swap moves the year into the year slot: 2025-01-01 gives day 01 and year 2025. Only a
    // four-digit year is accepted in that order.
    std::swap(day, year);
    if (year.size() != 4) return std::nullopt;
  }
  if (day.size() > 2 || month.size() > 2 || (year.size() != 2 && year.size() != 4))
    return std::nullopt;
  const auto two = [](std::string_view digits) {
    return digits.size() == 1 ? "0" + std::string(digits) : std::string(digits);
  };
  // Single digits get a leading 0, and a two-digit year is read as 20JJ: 1.1.25 gives 01.01.2025.
  // Whether the date exists is left to the caller.
  return two(day) + "." + two(month) + "." + (year.size() == 2 ? "20" : "") + std::string(year);
}

std::string SpreadsheetText(std::string_view bytes) {
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  // Valid UTF-8 is kept as it is; any other bytes are read as code page 1252, so a file saved in
  // either encoding decodes.
  return IsUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

TariffFile DecodeTariffFile(std::string_view bytes) {
  const std::string text = SpreadsheetText(bytes);

  TariffFile file;
  std::vector<int> rowLines;  // the line each row came from, in file order
  std::string_view rest = text;
  // Numbers count every line, blank and header lines included, so a damaged line's number is its
  // line in the file; the last line needs no newline.
  for (int number = 1; !rest.empty(); ++number) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (IsBlankLine(line)) continue;

    const std::optional<std::vector<std::string>> fields = SplitSpreadsheetFields(line);
    std::string reason;
    if (!fields) {
      reason = "Ein Anführungszeichen ist nicht geschlossen.";
    } else if (IsHeader(*fields)) {
      continue;
    } else if (std::any_of(fields->begin() + std::min(fields->size(), kFieldCount), fields->end(),
                           [](const std::string& f) { return !f.empty(); })) {
      reason = "Die Zeile hat mehr als sieben Felder.";
    } else {
      const TariffCheck check = RowOf(*fields);
      if (!check.row) {
        reason = check.message;
      } else {
        // The rows are still in file order here, parallel to rowLines, so the index found names
        // the earlier line; the first row for a date wins and later ones become damaged lines.
        const int earlier = FindTariffFrom(file.rows, check.row->validFrom);
        if (earlier >= 0) {
          reason = "Für den " + GermanDate(check.row->validFrom) +
                   " gilt schon der Tarif aus Zeile " + std::to_string(rowLines[earlier]) + ".";
        } else {
          file.rows.push_back(*check.row);
          rowLines.push_back(number);
          continue;
        }
      }
    }
    file.damaged.push_back({number, std::string(line), reason});
  }
  // Sorting comes only after every line is read, because the duplicate check above indexes
  // rowLines by file order.
  std::stable_sort(file.rows.begin(), file.rows.end(), [](const TariffRow& a, const TariffRow& b) {
    return a.validFrom < b.validFrom;
  });
  return file;
}

std::string EncodeTariffFile(const TariffFile& file) {
  std::string bytes(kBom);
  bytes += kTariffHeader;
  bytes += "\r\n";
  std::vector<TariffRow> rows = file.rows;
  std::stable_sort(rows.begin(), rows.end(), [](const TariffRow& a, const TariffRow& b) {
    return a.validFrom < b.validFrom;
  });
  for (const TariffRow& row : rows) {
    const TariffTexts texts = TextsOf(row);
    bytes += texts.validFrom + ';' + PointToComma(texts.price) + ';' + PointToComma(texts.priceNt) +
             ';' + PointToComma(texts.baseFeeMonth) + ';' + PointToComma(texts.baseFeeYear) + ';' +
             PointToComma(texts.feedIn) + ';' + PointToComma(texts.credit) + "\r\n";
  }
  // Damaged lines are appended verbatim after the rows, so rewriting the file keeps them.
  for (const DamagedTariffLine& line : file.damaged) bytes += line.text + "\r\n";
  return bytes;
}

std::string DamagedTariffMessage(const std::vector<DamagedTariffLine>& damaged) {
  return DamagedLinesMessage(kTariffFile, damaged);
}

fs::path TariffFilePath(DataFolder folder) {
  return DataFolderPath(folder) / kTariffFile;
}

TariffFileRead ReadTariffFile(const fs::path& path) {
  TariffFileRead read;
  std::error_code error;
  const bool exists = fs::exists(path, error);
  // A file that is known not to exist gives an empty read. If the existence check itself failed,
  // reading is still tried, so a failure reports the file as unreadable.
  if (!exists && !error) return read;
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    read.readable = false;
    read.message =
        "Die Tarife lassen sich nicht lesen: \xE2\x80\x9E" + path.string() + "\xE2\x80\x9C.";
    return read;
  }
  // A file with damaged lines still counts as readable: its good rows are used and the message
  // lists the rest.
  read.file = DecodeTariffFile(*bytes);
  read.bytes = bytes;
  read.message = DamagedTariffMessage(read.file.damaged);
  return read;
}

bool WriteTariffFile(const fs::path& path, const TariffFile& file) {
  return ReplaceUnderLock(path, EncodeTariffFile(file));
}

GuardedWrite UpdateTariffFile(const fs::path& path, const FileBytes& expected,
                              const TariffFile& file) {
  return ReplaceIfUnchanged(path, expected, EncodeTariffFile(file));
}
