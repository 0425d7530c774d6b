#pragma once

// "Lastgang.csv": the household's interval values, beside "Zaehlerbuch.csv"
// in the data folder, in a form a spreadsheet opens as it is: UTF-8 with a
// byte order mark, ';' between fields, CR LF, a decimal comma, the header
// "Beginn;Zeit;Minuten;Zählwerk;kWh;Qualität;Quelle".
//
// A row is one interval of one register: its start as German wall time
// ("TT.MM.JJJJ HH:MM") with the zone in force then ("MEZ" or "MESZ", which
// tells the two 02:xx of the October night apart), its length (15, 60 or
// the minutes of its German day), the register, the energy (three decimals,
// up to six where the value has them; empty when it is missing), the
// quality and the name of the file it came from. Rows are sorted by their
// UTC start, Bezug before Einspeisung; the intervals of one register never
// overlap.
//
// A line that gives no row is reported with its number, never taken for a
// row, and written back after the rows as it stood, so that a rewrite loses
// nothing.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "loadcurve/interval.h"
#include "readings/zaehlerbuch_file.h"
#include "record/data_folders.h"

inline constexpr std::string_view kLastgangFile = "Lastgang.csv";
inline constexpr std::string_view kLastgangHeader =
    "Beginn;Zeit;Minuten;Zählwerk;kWh;Qualität;Quelle";

struct LastgangRow {
  LoadInterval interval;
  std::string source;  // the imported file's name
  bool operator==(const LastgangRow& other) const;
};

struct Lastgang {
  std::vector<LastgangRow> rows;     // sorted as the file holds them
  std::vector<DamagedLine> damaged;  // in the file's order
  bool operator==(const Lastgang&) const = default;
};

// Whether the file can hold an interval: a quarter-hour on a quarter-hour,
// an hour on a full hour, a day from its German midnight to the next; the
// energy given exactly when the quality is not Fehlt, never negative; on a
// day of the years readings may carry.
bool IsStorableInterval(const LoadInterval& interval);

// The order of the file: UTC start, then Bezug before Einspeisung.
bool RowBefore(const LastgangRow& a, const LastgangRow& b);

// "0,017", "0,120999", "12,000": three decimals, more only where the value
// has them.
std::string LastgangKwhText(MicroKwh energy);

Lastgang DecodeLastgang(std::string_view bytes);

// The file's bytes: the header, the rows sorted, then the damaged lines in
// their order. A damaged line that would read differently among the new
// lines is written as one quoted field, which keeps its text and keeps it
// damaged.
std::string EncodeLastgang(const Lastgang& lastgang);

// The file beside the Zählerbuch: the folder the program uses for its files
// (a caller without the view's choice takes ZaehlerbuchFolder()).
std::filesystem::path LastgangPath(DataFolder folder);

struct LastgangFile {
  Lastgang lastgang;
  bool exists = false;
  // False when the file is there but cannot be read: the caller must then
  // not write over it.
  bool readable = true;
  std::string message;  // German, when it cannot be read
};

LastgangFile ReadLastgang(const std::filesystem::path& path);

// Replaces the file whole or not at all; false when nothing was written.
// Every write of the file goes through here.
bool WriteLastgang(const std::filesystem::path& path, const Lastgang& lastgang);
