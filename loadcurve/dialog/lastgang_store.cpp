/*
 * Reads a chosen import file by its kind, keeps the Zählpunkt in a small settings file beside
 * Lastgang.csv, and builds new Lastgang values with rows taken out. The settings helpers work on
 * bytes already read and return the whole new text, so reading and writing the file stay with the
 * caller; both removals share one filter in Removed.
 */
#include "loadcurve/dialog/lastgang_store.h"

#include <algorithm>

#include "loadcurve/local_time.h"
#include "loadcurve/sheets/lastgang_file_reading.h"

namespace {

constexpr std::string_view kZaehlpunktKey = "Zaehlpunkt=";

// Splits at line feeds and drops one trailing carriage return, so CRLF and LF files read alike; a
// final line feed adds no empty line, but empty lines between others are kept.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

template <class Keep>
LastgangRemoval Removed(const Lastgang& stored, Keep keep) {
  LastgangRemoval removal;
  // The damaged flag is carried over; removing rows never clears it.
  removal.lastgang.damaged = stored.damaged;
  for (const LastgangRow& row : stored.rows) {
    if (keep(row)) {
      removal.lastgang.rows.push_back(row);
    } else {
      removal.removedQuarterHours += row.interval.minutes / 15;
    }
  }
  return removal;
}

}  // namespace

LastgangReading ReadLastgangImport(std::string_view bytes, const std::filesystem::path& path,
                                   const std::vector<LastgangMapping>& mappings) {
  // Lowercased so ".XLS" or ".Xlsx" match too.
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".xls") {
    LastgangReading refused;
    refused.message = "Bitte speichern Sie die Datei als .xlsx oder .csv.";
    return refused;
  }
  // A workbook is read from its file, sheet by sheet; its first bytes tell
  // it from text whatever it is named.
  if (extension == ".xlsx" || bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4)) {
    return ReadLastgangFromFile(path, mappings);
  }
  return ReadLastgangCsv(bytes, mappings);
}

std::filesystem::path LastgangSettingsPath(DataFolder folder) {
  return LastgangPath(folder).parent_path() / kLastgangSettingsFile;
}

std::string ZaehlpunktOfSettings(const FileBytes& bytes) {
  if (!bytes) return {};
  for (const std::string_view line : LinesOf(*bytes)) {
    // The first line with the key wins; a missing file or no such line gives an empty Zählpunkt.
    if (line.substr(0, kZaehlpunktKey.size()) == kZaehlpunktKey) {
      return std::string(line.substr(kZaehlpunktKey.size()));
    }
  }
  return {};
}

std::string SettingsWithZaehlpunkt(const FileBytes& bytes, const std::string& zaehlpunkt) {
  std::string text;
  bool written = false;
  // Every line is written back with CRLF endings; the first key line takes the new Zählpunkt,
  // later key lines are dropped, and with none, or no file, the key is appended at the end.
  for (const std::string_view line : bytes ? LinesOf(*bytes) : std::vector<std::string_view>{}) {
    if (line.substr(0, kZaehlpunktKey.size()) == kZaehlpunktKey) {
      if (written) continue;
      written = true;
      text += std::string(kZaehlpunktKey) + zaehlpunkt + "\r\n";
    } else {
      text += std::string(line) + "\r\n";
    }
  }
  if (!written) text += std::string(kZaehlpunktKey) + zaehlpunkt + "\r\n";
  return text;
}

LastgangRemoval RemoveLastgangSource(const Lastgang& stored, const std::string& source) {
  return Removed(stored, [&](const LastgangRow& row) { return row.source != source; });
}

LastgangRemoval RemoveLastgangPeriod(const Lastgang& stored, DayNumber from, DayNumber to) {
  return Removed(stored, [&](const LastgangRow& row) {
    const DayNumber day = GermanDay(row.interval.start);
    // Both ends are inclusive, by the German day the row starts on.
    return day < from || day > to;
  });
}

std::vector<LastgangSource> LastgangSources(const Lastgang& stored) {
  std::vector<LastgangSource> sources;
  for (const LastgangRow& row : stored.rows) {
    auto it = std::find_if(sources.begin(), sources.end(),
                           [&](const LastgangSource& s) { return s.name == row.source; });
    // A linear search keeps the sources in the order their names first appear.
    if (it == sources.end()) it = sources.insert(sources.end(), {row.source, 0});
    it->quarterHours += row.interval.minutes / 15;
  }
  return sources;
}
