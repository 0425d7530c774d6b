#pragma once

// A line of one of the household's CSV files that gives no row: kept with
// its number and text, so that a rewrite of the file writes it back as it
// stood, and named to the household with the reason.

#include <string>
#include <string_view>
#include <vector>

struct DamagedLine {
  int line = 0;        // in the file as read, counted from 1, the header included
  std::string text;    // the line as it stood (UTF-8), without its line end
  std::string reason;  // why it gives no row, in German
  bool operator==(const DamagedLine&) const = default;
};

// "Tarife.csv: Zeile 3 wird nicht verwendet: ...", one line for each.
std::string DamagedLinesMessage(std::string_view file, const std::vector<DamagedLine>& damaged);
