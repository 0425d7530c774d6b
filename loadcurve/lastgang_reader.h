#pragma once

// A Lastgang read: the rows of a portal's export (a CSV file or a sheet)
// become intervals by their UTC start, with the lines that could not be
// taken and why, and notes on what was read with care or left out.

#include <string>
#include <string_view>
#include <vector>

#include "loadcurve/csv_rows.h"
#include "loadcurve/interval.h"
#include "loadcurve/lastgang_mapping.h"

struct RefusedLastgangLine {
  int line = 0;
  std::string text;    // the row's cells joined by ';'
  std::string reason;  // German
};

struct LastgangReading {
  // Not empty: the file is no Lastgang the program can read (German).
  std::string message;
  // The header line a column mapping would be made for, when there is one.
  std::string header;
  std::string format;      // the preset's name, "eigene Zuordnung (…)"
  std::string zaehlpunkt;  // where the file names one
  // Sorted by start, Bezug before Einspeisung.
  std::vector<LoadInterval> intervals;
  std::vector<RefusedLastgangLine> refused;  // by line
  // Untrusted register readings, register checks, columns not taken.
  std::vector<std::string> notes;
};

LastgangReading ReadLastgangRows(const CellRows& rows,
                                 const std::vector<LastgangMapping>& mappings);

// The bytes of a CSV file.
LastgangReading ReadLastgangCsv(std::string_view bytes,
                                const std::vector<LastgangMapping>& mappings);
