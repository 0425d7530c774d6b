#include "billing/forecast/forecast_settings_file.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include "record/codec1252.h"
#include "record/data_folders.h"
#include "record/months.h"
#include "record/safe_file.h"

namespace fs = std::filesystem;

namespace {

// A key's value as the file holds it, and whether a text is one.
struct Key {
  const char* name;
  std::function<std::string(const BillingSettings&)> get;
  // Takes the value into the settings; false when the value is not valid.
  std::function<bool(std::string_view, BillingSettings&)> set;
};

bool IsPositiveAmount(std::string_view text) {
  const std::optional<double> value = AmountOf(text);
  return value && InHouseholdRange(*value) && *value > 0;
}

std::string MonthText(int month) {
  return month < 0 ? std::string(kNoPriceChange) : std::string(kMonthNames[month]);
}

const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = {
      {"Abschlag", [](const BillingSettings& s) { return s.advance; },
       [](std::string_view v, BillingSettings& s) {
         if (!IsPositiveAmount(v)) return false;
         s.advance = v;
         return true;
       }},
      {"AnzahlAbschlaege", [](const BillingSettings& s) { return std::to_string(s.advanceCount); },
       [](std::string_view v, BillingSettings& s) {
         if (v != "11" && v != "12") return false;
         s.advanceCount = v == "11" ? 11 : 12;
         return true;
       }},
      {"Abrechnungsbeginn", [](const BillingSettings& s) { return MonthText(s.firstMonth); },
       [](std::string_view v, BillingSettings& s) {
         const int month = MonthIndex(v);
         if (month < 0) return false;
         s.firstMonth = month;
         return true;
       }},
      {"Preisaenderung", [](const BillingSettings& s) { return MonthText(s.priceChangeMonth); },
       [](std::string_view v, BillingSettings& s) {
         const int month = v == kNoPriceChange ? -1 : MonthIndex(v);
         if (month < 0 && v != kNoPriceChange) return false;
         s.priceChangeMonth = month;
         return true;
       }},
      {"NeuerPreis", [](const BillingSettings& s) { return s.newPrice; },
       [](std::string_view v, BillingSettings& s) {
         if (!v.empty() && !IsPositiveAmount(v)) return false;
         s.newPrice = v;
         return true;
       }},
      {"NeueGrundgebuehr", [](const BillingSettings& s) { return s.newBaseFee; },
       [](std::string_view v, BillingSettings& s) {
         const std::optional<double> fee = AmountOf(v);
         if (!v.empty() && !(fee && InHouseholdRange(*fee))) return false;
         s.newBaseFee = v;
         return true;
       }},
  };
  return keys;
}

// Lines without their CR LF or LF, as the file's bytes.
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

// The key whose valid line this is, or nullptr; settings take the value.
const Key* ValidKeyLine(const std::string& bytes, BillingSettings& settings) {
  const std::size_t equals = bytes.find('=');
  if (equals == std::string::npos) return nullptr;
  const std::string name = bytes.substr(0, equals);
  const std::string value = Cp1252ToUtf8(std::string_view(bytes).substr(equals + 1));
  for (const Key& key : Keys()) {
    if (name == key.name) return key.set(value, settings) ? &key : nullptr;
  }
  return nullptr;
}

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

}  // namespace

BillingSettings DecodeBillingSettings(std::string_view bytes) {
  BillingSettings settings;
  for (const std::string& line : Lines(bytes)) ValidKeyLine(line, settings);
  return settings;
}

std::string EncodeBillingSettings(std::string_view oldBytes, const BillingSettings& settings) {
  std::string bytes;
  std::vector<const Key*> written;
  const auto lineOf = [&](const Key& key) {
    std::string value = key.get(settings);
    // A line break would end the line: what follows would be a line of its own.
    std::replace(value.begin(), value.end(), '\n', ' ');
    return std::string(key.name) + '=' + Utf8ToCp1252(value);
  };
  // A key's line is its valid line or the very line it writes now, even when
  // that value is not valid (an empty advance): rewriting the file's own
  // output then finds its lines again instead of adding new ones.
  const auto keyOf = [&](const std::string& line) -> const Key* {
    BillingSettings scratch;
    if (const Key* key = ValidKeyLine(line, scratch)) return key;
    for (const Key& key : Keys()) {
      if (line == lineOf(key)) return &key;
    }
    return nullptr;
  };
  for (const std::string& line : Lines(oldBytes)) {
    const Key* key = keyOf(line);
    if (key == nullptr) {
      bytes += line + "\r\n";
    } else if (std::find(written.begin(), written.end(), key) == written.end()) {
      // A second line of the same key would only repeat the first.
      bytes += lineOf(*key) + "\r\n";
      written.push_back(key);
    }
  }
  for (const Key& key : Keys()) {
    if (std::find(written.begin(), written.end(), &key) == written.end())
      bytes += lineOf(key) + "\r\n";
  }
  return bytes;
}

BillingSettings ReadBillingSettings() {
  if (!DataFoldersUsable()) return {};
  const DataFolderPaths& paths = GetDataFolderPaths();
  const std::string primary = ReadWholeFile(paths.primary / kBillingSettingsFile).value_or("");
  const std::string fallback = ReadWholeFile(paths.fallback / kBillingSettingsFile).value_or("");
  return DecodeBillingSettings(fallback.empty() ? primary : fallback);
}

bool WriteBillingSettings(const BillingSettings& settings) {
  if (!DataFoldersUsable()) return false;
  const DataFolderPaths& paths = GetDataFolderPaths();
  bool written = true;
  for (const fs::path* folder : {&paths.primary, &paths.fallback}) {
    if (!IsFolder(*folder)) continue;
    // A file that is there but cannot be read would lose its other lines:
    // it is not replaced.
    const GuardedWrite write = ReplaceLocked(
        *folder / kBillingSettingsFile, [&](const FileBytes& old) -> std::optional<std::string> {
          return EncodeBillingSettings(old.value_or(""), settings);
        });
    written = write.outcome == GuardedOutcome::Written && written;
  }
  return written;
}

GuardedFolderWrite UpdateBillingSettings(const DataFolderBytes& expected,
                                         const BillingSettings& settings) {
  return ReplaceInDataFolders(kBillingSettingsFile, expected, [&](const FileBytes& old) {
    return EncodeBillingSettings(old.value_or(""), settings);
  });
}
