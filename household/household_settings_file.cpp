/*
 * Reads and writes the household answers as a key=value file with CRLF line ends, its values
 * passing through Cp1252ToUtf8 and Utf8ToCp1252. DecodeHouseholdSettings takes the first line of
 * each fixed key and of each year's CO2 figure, passing every value through the checks the dialog
 * uses. EncodeHouseholdSettings rewrites an old file line by line: unknown lines stay where they
 * stand, and each key's first line is replaced with the current value. ReadHouseholdSettings and
 * WriteHouseholdSettings tie these to the data folders, and writing happens under the folder's
 * lock.
 */
#include "household/household_settings_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>
#include <vector>

#include "readings/reading.h"
#include "record/codec1252.h"
#include "record/data_folders.h"
#include "record/guarded_file.h"
#include "record/safe_file.h"

namespace fs = std::filesystem;

namespace {

enum class Key { Persons, Dwelling, Water, Deduction, Year };
// Keys missing from an old file are appended in this order.
constexpr std::array<std::pair<Key, std::string_view>, 5> kKeys = {{
    {Key::Persons, "Personen"},
    {Key::Dwelling, "Wohnform"},
    {Key::Water, "Warmwasser"},
    {Key::Deduction, "Abzug"},
    {Key::Year, "Jahr"},
}};
constexpr std::string_view kCo2Prefix = "CO2 ";

// A year of 0 is written as an empty value.
std::string ValueOf(Key key, const HouseholdAnswers& a) {
  switch (key) {
    case Key::Persons:
      return std::to_string(a.persons);
    case Key::Dwelling:
      return std::string(DwellingName(a.dwelling));
    case Key::Water:
      return std::string(HotWaterName(a.water));
    case Key::Deduction:
      return std::to_string(a.deductionKwh);
    case Key::Year:
      return a.year > 0 ? std::to_string(a.year) : std::string();
  }
  return {};
}

// Only what the dialog could have typed is taken: the same checks, so that
// a file edited by hand cannot bring a figure the dialog would refuse.
void Take(Key key, const std::string& value, HouseholdAnswers& a) {
  // The other fields hold fixed values, so the check's outcome turns on the one field being taken;
  // a refused value leaves the answer as it was.
  HouseholdTexts texts;
  texts.persons = "1";
  texts.dwelling = "Wohnung";
  texts.year = "2000";
  switch (key) {
    case Key::Persons:
      texts.persons = value;
      if (const auto check = CheckHouseholdTexts(texts); check.answers)
        a.persons = check.answers->persons;
      break;
    case Key::Dwelling:
      if (const auto dwelling = DwellingNamed(value)) a.dwelling = *dwelling;
      break;
    case Key::Water:
      // The value must equal a name exactly; anything else keeps the current setting.
      if (value == HotWaterName(HotWater::MitStrom)) a.water = HotWater::MitStrom;
      if (value == HotWaterName(HotWater::Ohne)) a.water = HotWater::Ohne;
      break;
    case Key::Deduction:
      texts.deduction = value;
      if (const auto check = CheckHouseholdTexts(texts); check.answers)
        a.deductionKwh = check.answers->deductionKwh;
      break;
    case Key::Year:
      texts.year = value;
      if (const auto check = CheckHouseholdTexts(texts); check.answers)
        a.year = check.answers->year;
      break;
  }
}

// Splits on LF and drops one CR before it, so "a", CR, LF, "b" gives "a" and "b". A last line
// without LF is kept, and a final LF adds no empty line.
std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string line(bytes.substr(0, end));
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

struct KeyLine {
  std::optional<Key> key;  // one of the fixed keys ...
  int co2Year = 0;         // ... or a year's valid CO2 figure
  long long co2Tenths = 0;
  std::string value;
};

// Only exactly four digits within the reading years name a CO2 year.
std::optional<int> YearOfName(std::string_view digits) {
  if (digits.size() != 4) return std::nullopt;
  int year = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    year = year * 10 + (c - '0');
  }
  if (year < kFirstReadingYear || year > kLastReadingYear) return std::nullopt;
  return year;
}

// A CO2 line whose value the dialog would refuse is no key line: it stays
// as it was, since the program cannot say what was meant.
std::optional<KeyLine> KeyLineOf(const std::string& line) {
  // The name is compared exactly, without trimming, so "Jahr = 2024" is no key line and is kept as
  // text.
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return std::nullopt;
  const std::string_view name = std::string_view(line).substr(0, equals);
  KeyLine keyLine;
  keyLine.value = Cp1252ToUtf8(std::string_view(line).substr(equals + 1));
  for (const auto& [key, keyName] : kKeys) {
    if (name == keyName) {
      keyLine.key = key;
      return keyLine;
    }
  }
  // A name such as "CO2 2024" makes a CO2 line, and its value must pass CheckCo2Text with a
  // figure.
  if (name.substr(0, kCo2Prefix.size()) != kCo2Prefix) return std::nullopt;
  const std::optional<int> year = YearOfName(name.substr(kCo2Prefix.size()));
  if (!year) return std::nullopt;
  const Co2Check check = CheckCo2Text(keyLine.value);
  if (!check.tenths) return std::nullopt;
  keyLine.co2Year = *year;
  keyLine.co2Tenths = *check.tenths;
  return keyLine;
}

std::string Co2Line(int year, long long tenths) {
  return std::string(kCo2Prefix) + std::to_string(year) + '=' +
         GramsPerKwhText(Co2Factor{tenths, true, 0}) + "\r\n";
}

}  // namespace

// Keys that are absent or refused keep HouseholdAnswers' defaults. A refused first line still
// counts as seen, so a later line of the same key is not tried. try_emplace likewise keeps the
// first figure per year.
HouseholdAnswers DecodeHouseholdSettings(std::string_view bytes) {
  HouseholdAnswers answers;
  std::vector<Key> seen;
  for (const std::string& line : Lines(bytes)) {
    const std::optional<KeyLine> keyLine = KeyLineOf(line);
    if (!keyLine) continue;
    // The first line of a key counts, as the rewrite keeps only that one.
    if (keyLine->key) {
      if (std::find(seen.begin(), seen.end(), *keyLine->key) != seen.end()) continue;
      seen.push_back(*keyLine->key);
      Take(*keyLine->key, keyLine->value, answers);
    } else {
      answers.supplierCo2.try_emplace(keyLine->co2Year, keyLine->co2Tenths);
    }
  }
  return answers;
}

// Lines that are no key line are copied with CRLF. Each key's first line is replaced by the
// current value and its repeats are dropped. A CO2 year no longer in answers loses its line.
std::string EncodeHouseholdSettings(std::string_view oldBytes, const HouseholdAnswers& answers) {
  std::string bytes;
  std::vector<Key> written;
  std::vector<int> writtenYears;
  const auto lineOf = [&](Key key, std::string_view name) {
    return std::string(name) + '=' + Utf8ToCp1252(ValueOf(key, answers)) + "\r\n";
  };
  for (const std::string& line : Lines(oldBytes)) {
    const std::optional<KeyLine> keyLine = KeyLineOf(line);
    if (!keyLine) {
      bytes += line + "\r\n";
      continue;
    }
    if (keyLine->key) {
      if (std::find(written.begin(), written.end(), *keyLine->key) != written.end()) continue;
      for (const auto& [key, name] : kKeys) {
        if (key == *keyLine->key) bytes += lineOf(key, name);
      }
      written.push_back(*keyLine->key);
      continue;
    }
    const int year = keyLine->co2Year;
    if (std::find(writtenYears.begin(), writtenYears.end(), year) != writtenYears.end()) continue;
    writtenYears.push_back(year);
    const auto figure = answers.supplierCo2.find(year);
    if (figure != answers.supplierCo2.end()) bytes += Co2Line(year, figure->second);
  }
  for (const auto& [key, name] : kKeys) {
    if (std::find(written.begin(), written.end(), key) == written.end()) bytes += lineOf(key, name);
  }
  // Remaining years are appended in ascending order, as the map iterates.
  for (const auto& [year, tenths] : answers.supplierCo2) {
    if (std::find(writtenYears.begin(), writtenYears.end(), year) == writtenYears.end())
      bytes += Co2Line(year, tenths);
  }
  return bytes;
}

HouseholdAnswers ReadHouseholdSettings() {
  if (!DataFoldersUsable()) return {};
  const DataFolderPaths& paths = GetDataFolderPaths();
  const std::string primary = ReadWholeFile(paths.primary / kHouseholdFile).value_or("");
  const std::string fallback = ReadWholeFile(paths.fallback / kHouseholdFile).value_or("");
  // A non-empty file in the fallback folder wins over the primary one; a file that cannot be read
  // counts as empty.
  return DecodeHouseholdSettings(fallback.empty() ? primary : fallback);
}

bool WriteHouseholdFile(const fs::path& file, const HouseholdAnswers& answers) {
  // Read and written under the data folder's lock, so that a line another
  // window or the command line wrote meanwhile is kept; a file that is there
  // but cannot be read would lose its other lines and is not replaced.
  const GuardedWrite write =
      ReplaceLocked(file, [&](const FileBytes& old) -> std::optional<std::string> {
        return EncodeHouseholdSettings(old.value_or(""), answers);
      });
  // Only a Written outcome counts as success.
  return write.outcome == GuardedOutcome::Written;
}

bool WriteHouseholdSettings(const HouseholdAnswers& answers) {
  if (!DataFoldersUsable()) return false;
  const DataFolderPaths& paths = GetDataFolderPaths();
  bool written = true;
  // Folders that are not directories are skipped, and if neither exists the result stays true. The
  // write comes before && written, so a failure in the first folder does not stop the second.
  for (const fs::path* folder : {&paths.primary, &paths.fallback}) {
    std::error_code error;
    if (!fs::is_directory(*folder, error)) continue;
    written = WriteHouseholdFile(*folder / kHouseholdFile, answers) && written;
  }
  return written;
}
