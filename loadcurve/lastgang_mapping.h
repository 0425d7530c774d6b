#pragma once

// The household's own column mapping for a Lastgang no preset knows (a
// German gateway's readings, a portal's new layout), and the file that keeps
// the mappings, "Lastgang-Spalten.csv" beside "Lastgang.csv": UTF-8 with its
// mark, ';', CR LF, one line per header line it is for, then its choices.
// Columns are counted from 1 there, as a spreadsheet's user counts them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loadcurve/lastgang_layout.h"
#include "record/data_folders.h"

inline constexpr std::string_view kLastgangMappingFile = "Lastgang-Spalten.csv";

struct LastgangMapping {
  std::string header;              // HeaderLineText of the header it is for
  int timeColumn = 0;              // from 0: a date and time, or a date with clockColumn
  std::optional<int> clockColumn;  // the time of day beside a date
  int valueColumn = 1;
  LoadUnit unit = LoadUnit::Kwh;
  bool endStamps = false;  // the time is the interval's end (or a reading's time)
  char decimal = ',';
  std::optional<int> obisColumn;  // "1-0:1.8.0" Bezug, "1-0:2.8.0" Einspeisung
  bool operator==(const LastgangMapping&) const = default;
};

// "eigene Zuordnung (Beginn der Viertelstunde)" and the columns of a mapping
// on the header it is for.
LastgangLayout LayoutOfMapping(const LastgangMapping& mapping, const CellRow& header);

// "kWh", "kW", "W", "Zählerstand".
const char* LoadUnitName(LoadUnit unit);
std::optional<LoadUnit> LoadUnitNamed(std::string_view name);

struct DamagedMappingLine {
  int line = 0;
  std::string text;
  std::string reason;  // German
};

struct LastgangMappingFile {
  std::vector<LastgangMapping> mappings;
  std::vector<DamagedMappingLine> damaged;
};

// Any bytes: a line that holds no mapping is named, never fatal; a later
// line for the same header replaces an earlier one.
LastgangMappingFile DecodeLastgangMappings(std::string_view bytes);
std::string EncodeLastgangMappings(const std::vector<LastgangMapping>& mappings);

// The list with `mapping` in place of the one for its header, or added.
std::vector<LastgangMapping> WithMapping(std::vector<LastgangMapping> mappings,
                                         const LastgangMapping& mapping);

// The file in a data folder, beside "Zaehlerbuch.csv".
std::filesystem::path LastgangMappingPath(DataFolder folder);

// No file: no mappings. A file that cannot be read: `readable` false and a
// German message; the caller must then not write over it.
struct LastgangMappingRead {
  LastgangMappingFile file;
  bool readable = true;
  std::string message;
};
LastgangMappingRead ReadLastgangMappingFile(const std::filesystem::path& path);

// Replaces the file whole or not at all; false when nothing was written.
bool WriteLastgangMappingFile(const std::filesystem::path& path,
                              const std::vector<LastgangMapping>& mappings);
