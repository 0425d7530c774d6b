#pragma once

// What "Lastgang..." reads and writes beside Lastgang.csv: the chosen file
// read as a Lastgang, the Zählpunkt the stored rows belong to, and the rows
// taken out again. Lastgang.csv itself keeps no Zählpunkt (a spreadsheet
// shows it as the portal's rows), so the one its imports named is kept in
// "Lastgang.ini" beside it, one line "Zaehlpunkt=AT…".

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "loadcurve/lastgang_file.h"
#include "loadcurve/lastgang_mapping.h"
#include "loadcurve/lastgang_reader.h"
#include "readings/calendar.h"
#include "record/data_folders.h"
#include "record/guarded_file.h"

inline constexpr std::string_view kLastgangSettingsFile = "Lastgang.ini";

// The one place a chosen file becomes a Lastgang, with the household's
// stored mappings: an .xlsx workbook (by its name or its first bytes) is
// read from its file as the command line reads it, anything else as CSV
// from `bytes`. A ".xls" file is named with what to do.
LastgangReading ReadLastgangImport(std::string_view bytes, const std::filesystem::path& path,
                                   const std::vector<LastgangMapping>& mappings);

std::filesystem::path LastgangSettingsPath(DataFolder folder);

// The Zählpunkt in the settings file's bytes; empty when none is kept.
std::string ZaehlpunktOfSettings(const FileBytes& bytes);
// The settings with `zaehlpunkt` in place of the one kept; every other
// line as it was.
std::string SettingsWithZaehlpunkt(const FileBytes& bytes, const std::string& zaehlpunkt);

// The stored rows taken out: those a file brought (by its `Quelle`), or
// those whose German day of start lies from `from` to `to`. The damaged
// lines stay. `removedQuarterHours` counts what went (an hour as 4).
struct LastgangRemoval {
  Lastgang lastgang;
  long long removedQuarterHours = 0;
};
LastgangRemoval RemoveLastgangSource(const Lastgang& stored, const std::string& source);
LastgangRemoval RemoveLastgangPeriod(const Lastgang& stored, DayNumber from, DayNumber to);

// The files the rows came from, in the order they first appear, each with
// its quarter-hours.
struct LastgangSource {
  std::string name;
  long long quarterHours = 0;
};
std::vector<LastgangSource> LastgangSources(const Lastgang& stored);
