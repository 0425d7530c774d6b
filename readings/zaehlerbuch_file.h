#pragma once

// "Zaehlerbuch.csv": the household's dated meter readings, in the data
// folder beside the other files of the program, in a form a spreadsheet
// opens as it is: UTF-8 with a byte order mark, ';' between fields, CR LF,
// the header "Datum;Zähler;Zählwerk;Stand;Art;Notiz", dates TT.MM.JJJJ,
// readings with a decimal comma, fields quoted as spreadsheets quote them,
// rows in the order of ReadingBefore.
//
// It is read as tolerantly as an import (Windows-1252, no byte order mark,
// TT.MM.JJ, another separator, a decimal point), so that a file a
// spreadsheet saved back still reads. A line that gives no reading is
// reported with its number, never taken for a reading, and written back
// after the readings as it stood, so that a rewrite loses nothing.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "readings/damaged_line.h"
#include "readings/reading.h"
#include "record/data_folders.h"
#include "record/guarded_file.h"

inline constexpr std::string_view kZaehlerbuchFile = "Zaehlerbuch.csv";

struct Zaehlerbuch {
  std::vector<Reading> readings;  // in the order of ReadingBefore
  std::vector<DamagedLine> damaged;
  bool operator==(const Zaehlerbuch&) const = default;
};

Zaehlerbuch DecodeZaehlerbuch(std::string_view bytes);

// The file's bytes: the header, the readings sorted, then the damaged
// lines in their order. A damaged line that would read differently among
// the new lines (as a reading, or joined with another) is written as one
// quoted field instead, which keeps its text and keeps it damaged.
std::string EncodeZaehlerbuch(const Zaehlerbuch& book);

// "Zeile 7: „31.02.2026“ ist kein Datum." one line each.
std::string DamagedLinesText(const std::vector<DamagedLine>& damaged);

// The file in a data folder; the caller passes the folder the program uses
// for its files (the view's choice of primary or fallback).
std::filesystem::path ZaehlerbuchPath(DataFolder folder);
// For a caller without that choice (the command line): the folder that
// holds the file, the primary first; without one, the primary when it
// exists, else the fallback when it exists, else the primary. Nothing is
// made.
DataFolder ZaehlerbuchFolder();

struct ZaehlerbuchFile {
  Zaehlerbuch book;
  bool exists = false;
  // False when the file is there but cannot be read: the caller must then
  // not write over it.
  bool readable = true;
  std::string message;  // German, when it cannot be read
  FileBytes bytes;      // as read: what a write over it expects to find
};

ZaehlerbuchFile ReadZaehlerbuch(const std::filesystem::path& path);

// Replaces the file whole or not at all; false when nothing was written.
bool WriteZaehlerbuch(const std::filesystem::path& path, const Zaehlerbuch& book);
// The same, only while the file still holds `expected` (the bytes a window
// read; nullopt: it had no file); otherwise nothing is written and `now`
// holds the file as it stands (see record/guarded_file.h).
GuardedWrite UpdateZaehlerbuch(const std::filesystem::path& path, const FileBytes& expected,
                               const Zaehlerbuch& book);
