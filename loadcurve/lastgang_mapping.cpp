/*
 * Reads and writes the household's column mappings, one per header line, in a ';' file with a
 * title line and eight fields per line. DecodeLastgangMappings turns each line into a
 * LastgangMapping through MappingOf, or into a damaged line with a German reason; a later line for
 * the same header replaces the earlier one in its first place. EncodeLastgangMappings writes the
 * mappings back with a byte order mark, CR LF and columns counted from 1. LayoutOfMapping turns a
 * mapping into the LastgangLayout the recogniser uses. Reading a missing file gives an empty
 * result; an unreadable one is flagged so it is not overwritten.
 */
#include "loadcurve/lastgang_mapping.h"

#include <array>
#include <charconv>
#include <unordered_map>

#include "readings/csv_text.h"
#include "record/safe_file.h"

namespace {

// The field order here is the index order MappingOf reads: 0 header, 1 time, 2 clock, 3 value, 4
// unit, 5 Zeitpunkt, 6 decimal, 7 OBIS.
constexpr std::string_view kTitleLine =
    "Kopfzeile;Zeitspalte;Uhrzeitspalte;Wertspalte;Einheit;Zeitpunkt;Dezimaltrennzeichen;"
    "OBIS-Spalte";
constexpr std::size_t kFields = 8;
// No portal writes this many columns; a larger number is a damaged line.
constexpr int kMostColumns = 1000;

// The names are those the Einheit field holds, matched exactly and case-sensitively, so "KWH" is
// no unit here.
struct UnitName {
  LoadUnit unit;
  const char* name;
};
constexpr std::array<UnitName, 4> kUnitNames = {{{LoadUnit::Kwh, "kWh"},
                                                 {LoadUnit::Kw, "kW"},
                                                 {LoadUnit::W, "W"},
                                                 {LoadUnit::Zaehlerstand, "Zählerstand"}}};

// Back to counting from 1: column 0 is written "1", and an absent clock or OBIS column gives an
// empty field.
std::string ColumnText(std::optional<int> column) {
  return column ? std::to_string(*column + 1) : std::string();
}

// A column counted from 1 in the file, from 0 here.
std::optional<int> ColumnOf(std::string_view text) {
  int value = 0;
  // from_chars takes no leading space or '+', and the end check refuses trailing text. So "3"
  // gives 2, while "", " 3", "3a", "0" and "1001" give nullopt.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
      value > kMostColumns) {
    return std::nullopt;
  }
  return value - 1;
}

std::string StampName(const LastgangMapping& mapping) {
  if (mapping.unit == LoadUnit::Zaehlerstand) return "Zählerstände";
  return mapping.endStamps ? "Ende der Viertelstunde" : "Beginn der Viertelstunde";
}

// The mapping of one line, or the reason it holds none.
std::optional<LastgangMapping> MappingOf(const std::vector<std::string_view>& fields,
                                         std::string& reason) {
  // The field count is checked before any field is indexed.
  if (fields.size() != kFields) {
    reason = "Die Zeile hat nicht " + std::to_string(kFields) + " Felder.";
    return std::nullopt;
  }
  LastgangMapping mapping;
  mapping.header = std::string(fields[0]);
  const std::optional<int> time = ColumnOf(fields[1]);
  const std::optional<int> value = ColumnOf(fields[3]);
  const std::optional<LoadUnit> unit = LoadUnitNamed(fields[4]);
  // Header, time column, value column and unit are required; the clock and OBIS columns may be
  // empty, but when given they must be valid columns.
  if (mapping.header.empty() || !time || !value || !unit) {
    reason = "Kopfzeile, Zeitspalte, Wertspalte oder Einheit fehlt.";
    return std::nullopt;
  }
  mapping.timeColumn = *time;
  mapping.valueColumn = *value;
  mapping.unit = *unit;
  if (!fields[2].empty()) {
    mapping.clockColumn = ColumnOf(fields[2]);
    if (!mapping.clockColumn) {
      reason = "„" + std::string(fields[2]) + "“ ist keine Spalte.";
      return std::nullopt;
    }
  }
  if (!fields[7].empty()) {
    mapping.obisColumn = ColumnOf(fields[7]);
    if (!mapping.obisColumn) {
      reason = "„" + std::string(fields[7]) + "“ ist keine Spalte.";
      return std::nullopt;
    }
  }
  // Only the exact words "Beginn" and "Ende" are taken.
  if (fields[5] != "Beginn" && fields[5] != "Ende") {
    reason = "Der Zeitpunkt ist weder Beginn noch Ende.";
    return std::nullopt;
  }
  mapping.endStamps = fields[5] == "Ende";
  if (fields[6] != "," && fields[6] != ".") {
    reason = "Das Dezimaltrennzeichen ist weder Komma noch Punkt.";
    return std::nullopt;
  }
  // fields[6] is exactly one character here.
  mapping.decimal = fields[6][0];
  return mapping;
}

}  // namespace

const char* LoadUnitName(LoadUnit unit) {
  for (const UnitName& entry : kUnitNames) {
    if (entry.unit == unit) return entry.name;
  }
  // A value outside the table is named "kWh".
  return "kWh";
}

std::optional<LoadUnit> LoadUnitNamed(std::string_view name) {
  for (const UnitName& entry : kUnitNames) {
    if (name == entry.name) return entry.unit;
  }
  return std::nullopt;
}

LastgangLayout LayoutOfMapping(const LastgangMapping& mapping, const CellRow& header) {
  LastgangLayout layout;
  layout.name = "eigene Zuordnung (" + StampName(mapping) + ")";
  layout.unit = mapping.unit;
  layout.decimal = mapping.decimal;
  layout.fromMapping = true;
  // Readings are the register at the end of every interval, so a Zählerstand mapping always reads
  // end stamps, whatever endStamps says.
  const bool end = mapping.endStamps || mapping.unit == LoadUnit::Zaehlerstand;
  // A column beyond the header row gets an empty title, which RegisterOfTitle reads as Bezug.
  const auto title = [&header](int index) {
    return index < static_cast<int>(header.size()) ? header[index] : std::string();
  };
  const auto add = [&](int index, ColumnRole role) {
    layout.columns.push_back({index, role, RegisterOfTitle(title(index)), title(index)});
  };
  // A clock column splits the time into a date column and a time column; without it, the time
  // column holds the whole stamp.
  if (mapping.clockColumn) {
    add(mapping.timeColumn, end ? ColumnRole::EndDate : ColumnRole::StartDate);
    add(*mapping.clockColumn, end ? ColumnRole::EndTime : ColumnRole::StartTime);
  } else {
    add(mapping.timeColumn, end ? ColumnRole::EndStamp : ColumnRole::StartStamp);
  }
  add(mapping.valueColumn,
      mapping.unit == LoadUnit::Zaehlerstand ? ColumnRole::Reading : ColumnRole::Energy);
  if (mapping.obisColumn) add(*mapping.obisColumn, ColumnRole::Obis);
  // No quality column is added, so the layout keeps the default QualityRule::Codes.
  return layout;
}

LastgangMappingFile DecodeLastgangMappings(std::string_view bytes) {
  LastgangMappingFile file;
  std::string storage;
  CsvReader reader(DecodeCsvBytes(bytes, storage), ';');
  std::unordered_map<std::string, std::size_t> byHeader;
  while (reader.Next()) {
    // The title line is skipped wherever it stands, not only first.
    if (reader.text() == kTitleLine) continue;
    std::string reason;
    std::optional<LastgangMapping> mapping =
        reader.unclosedQuote() ? std::nullopt : MappingOf(reader.fields(), reason);
    if (!mapping) {
      if (reason.empty()) reason = "Ein Anführungszeichen wird nicht geschlossen.";
      // A damaged line keeps its number and raw text, with the reason.
      file.damaged.push_back({reader.line(), std::string(reader.text()), reason});
      continue;
    }
    // For lines A, B, A′ with A′ having A's header, the result is [A′, B].
    const auto [at, added] = byHeader.try_emplace(mapping->header, file.mappings.size());
    if (added) {
      file.mappings.push_back(std::move(*mapping));
    } else {
      file.mappings[at->second] = std::move(*mapping);
    }
  }
  return file;
}

std::string EncodeLastgangMappings(const std::vector<LastgangMapping>& mappings) {
  // Only the mappings are written: damaged lines are not part of these bytes. The header field is
  // quoted by CsvField where it needs to be, and the decimal character is written as it stands.
  std::string out = "\xEF\xBB\xBF";
  out += kTitleLine;
  out += "\r\n";
  for (const LastgangMapping& m : mappings) {
    out += CsvField(m.header, ';') + ';' + ColumnText(m.timeColumn) + ';' +
           ColumnText(m.clockColumn) + ';' + ColumnText(m.valueColumn) + ';' +
           LoadUnitName(m.unit) + ';' + (m.endStamps ? "Ende" : "Beginn") + ';' + m.decimal + ';' +
           ColumnText(m.obisColumn) + "\r\n";
  }
  return out;
}

std::vector<LastgangMapping> WithMapping(std::vector<LastgangMapping> mappings,
                                         const LastgangMapping& mapping) {
  // Replaces the first mapping with the same header in place and keeps its position; otherwise
  // appends.
  for (LastgangMapping& existing : mappings) {
    if (existing.header == mapping.header) {
      existing = mapping;
      return mappings;
    }
  }
  mappings.push_back(mapping);
  return mappings;
}

std::filesystem::path LastgangMappingPath(DataFolder folder) {
  return DataFolderPath(folder) / kLastgangMappingFile;
}

LastgangMappingRead ReadLastgangMappingFile(const std::filesystem::path& path) {
  LastgangMappingRead read;
  std::error_code error;
  // An error while checking existence counts as no file, and the default result is returned.
  if (!std::filesystem::exists(path, error)) return read;
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    read.readable = false;
    // The German message names the path so the user can find the file.
    read.message = "Die Spaltenzuordnung\n" + path.string() + "\nkann nicht gelesen werden.";
    return read;
  }
  read.file = DecodeLastgangMappings(*bytes);
  return read;
}

bool WriteLastgangMappingFile(const std::filesystem::path& path,
                              const std::vector<LastgangMapping>& mappings) {
  // Every write of the mapping file goes through ReplaceFileContents, and its result is returned
  // as it is.
  return ReplaceFileContents(path, EncodeLastgangMappings(mappings));
}
