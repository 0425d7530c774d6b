/*
 * Reads and rewrites the bill's keys in the billing settings file while every other line is kept.
 * Lines splits the bytes into lines, and KeyLine recognises the five keys of kKeys, decoding their
 * values from CP1252. Decode applies the first line of each key through Take, which drops invalid
 * values. Encode rewrites the first line of each key in place, drops its repeats, and appends any
 * missing keys. The Read and Write functions apply this to the primary and fallback data folders,
 * and UpdateBillSettings combines it with the forecast's encoding in one guarded replace.
 */
#include "billing/period/period_settings_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "billing/forecast/forecast_settings_file.h"
#include "record/amount_text.h"
#include "record/codec1252.h"
#include "record/data_folders.h"
#include "record/safe_file.h"

namespace fs = std::filesystem;

namespace {

// The order of kKeys is also the order in which missing keys are appended to the file.
enum class Key { From, To, DueDay, ChangeFrom, NewAdvance };
constexpr std::array<std::pair<Key, std::string_view>, 5> kKeys = {{
    {Key::From, "ZeitraumVon"},
    {Key::To, "ZeitraumBis"},
    {Key::DueDay, "Faelligkeitstag"},
    {Key::ChangeFrom, "AbschlagAb"},
    {Key::NewAdvance, "NeuerAbschlag"},
}};

std::string DateValue(const std::optional<DayNumber>& day) {
  return day ? GermanDate(*day) : std::string();
}

std::string ValueOf(Key key, const BillPeriodSettings& s) {
  switch (key) {
    case Key::From:
      return DateValue(s.from);
    case Key::To:
      return DateValue(s.to);
    case Key::DueDay:
      // dueDay is written as a plain number, which Take reads back only when it lies in 1 … 28.
      return std::to_string(s.dueDay);
    case Key::ChangeFrom:
      return DateValue(s.changeFrom);
    case Key::NewAdvance:
      return s.newAdvance;
  }
  return {};
}

void Take(Key key, const std::string& value, BillPeriodSettings& s) {
  switch (key) {
    case Key::From:
      s.from = ParseGermanDate(value);
      break;
    case Key::To:
      s.to = ParseGermanDate(value);
      break;
    case Key::DueDay:
      // Only the exact forms "1" … "28" match, so "07" or " 5" leave the previous value, which by
      // default is 1.
      for (int day = 1; day <= 28; ++day) {
        if (value == std::to_string(day)) s.dueDay = day;
      }
      break;
    case Key::ChangeFrom:
      s.changeFrom = ParseGermanDate(value);
      break;
    case Key::NewAdvance: {
      const AmountReading amount = ReadAmount(value, kEuroAmount);
      // The typed text is kept only when kEuroAmount reads it as an amount above 0; otherwise no
      // change is stored.
      s.newAdvance = amount.value && *amount.value > 0 ? value : std::string();
      break;
    }
  }
}

// Empty input gives no lines, and a final "\n" adds no empty line. One "\r" is stripped only
// before a "\n", so a last line without "\n" keeps any trailing "\r".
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

// The key a line sets, and its value as UTF-8; nullopt for another line.
std::optional<std::pair<Key, std::string>> KeyLine(const std::string& line) {
  // The name before the first '=' must equal a key exactly, with no trimming; everything after
  // that '=' is the value.
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return std::nullopt;
  const std::string_view name = std::string_view(line).substr(0, equals);
  for (const auto& [key, keyName] : kKeys) {
    if (name == keyName)
      return std::pair{key, Cp1252ToUtf8(std::string_view(line).substr(equals + 1))};
  }
  return std::nullopt;
}

}  // namespace

BillPeriodSettings DecodeBillPeriodSettings(std::string_view bytes) {
  BillPeriodSettings settings;
  std::vector<Key> seen;
  for (const std::string& line : Lines(bytes)) {
    const auto keyLine = KeyLine(line);
    // The first line of a key counts, as the rewrite keeps only that one.
    if (!keyLine || std::find(seen.begin(), seen.end(), keyLine->first) != seen.end()) continue;
    seen.push_back(keyLine->first);
    Take(keyLine->first, keyLine->second, settings);
  }
  return settings;
}

std::string EncodeBillPeriodSettings(std::string_view oldBytes,
                                     const BillPeriodSettings& settings) {
  std::string bytes;
  std::vector<Key> written;
  const auto lineOf = [&](Key key, std::string_view name) {
    // Every line written here ends in CRLF, and its value is converted from UTF-8 to CP1252.
    return std::string(name) + '=' + Utf8ToCp1252(ValueOf(key, settings)) + "\r\n";
  };
  for (const std::string& line : Lines(oldBytes)) {
    const auto keyLine = KeyLine(line);
    if (!keyLine) {
      // Unknown lines keep their text, but their line ending becomes CRLF.
      bytes += line + "\r\n";
      continue;
    }
    if (std::find(written.begin(), written.end(), keyLine->first) != written.end()) continue;
    // A key's new value replaces its first line at that line's position.
    for (const auto& [key, name] : kKeys) {
      if (key == keyLine->first) bytes += lineOf(key, name);
    }
    written.push_back(keyLine->first);
  }
  // Keys that never appeared follow at the end, in kKeys order.
  for (const auto& [key, name] : kKeys) {
    if (std::find(written.begin(), written.end(), key) == written.end()) bytes += lineOf(key, name);
  }
  return bytes;
}

BillPeriodSettings ReadBillPeriodSettings() {
  if (!DataFoldersUsable()) return {};
  const DataFolderPaths& paths = GetDataFolderPaths();
  // A missing or unreadable file is treated as empty.
  const std::string primary = ReadWholeFile(paths.primary / kBillingSettingsFile).value_or("");
  const std::string fallback = ReadWholeFile(paths.fallback / kBillingSettingsFile).value_or("");
  // The fallback folder's file is used whenever it holds any bytes, even if it has none of the
  // bill's keys.
  return DecodeBillPeriodSettings(fallback.empty() ? primary : fallback);
}

bool WriteBillPeriodSettings(const BillPeriodSettings& settings) {
  if (!DataFoldersUsable()) return false;
  const DataFolderPaths& paths = GetDataFolderPaths();
  bool written = true;
  // Folders that are not directories are skipped without counting as a failure, so with neither
  // folder present the result is true.
  for (const fs::path* folder : {&paths.primary, &paths.fallback}) {
    std::error_code error;
    if (!fs::is_directory(*folder, error)) continue;
    // A file that is there but cannot be read would lose its other lines:
    // it is not replaced.
    const GuardedWrite write = ReplaceLocked(
        *folder / kBillingSettingsFile, [&](const FileBytes& old) -> std::optional<std::string> {
          return EncodeBillPeriodSettings(old.value_or(""), settings);
        });
    // One failed folder makes the result false, but the remaining folder is still written.
    written = write.outcome == GuardedOutcome::Written && written;
  }
  return written;
}

GuardedFolderWrite UpdateBillSettings(const DataFolderBytes& expected,
                                      const BillingSettings& billing,
                                      const BillPeriodSettings& period) {
  // The forecast's keys are encoded first, and the bill's keys are then set on top of that result.
  return ReplaceInDataFolders(kBillingSettingsFile, expected, [&](const FileBytes& old) {
    return EncodeBillPeriodSettings(EncodeBillingSettings(old.value_or(""), billing), period);
  });
}
