/*
 * Finds the row of an imported table that heads its values and turns it into a LastgangLayout.
 * RecogniseLayout walks the first kLastgangHeaderSearch rows and asks each one first of the
 * presets, through PresetLayout, then of the household's mappings, matched by HeaderLineText.
 * PresetLayout trims the header cells, folds titles that repeat side by side into one block and
 * takes the block whose first data row spans a quarter-hour. IsKnownHeader asks the same of one
 * row alone, and LikelyHeaderRow guesses a header from dates in the rows below it.
 */
#include "loadcurve/lastgang_layout.h"

#include "loadcurve/lastgang_mapping.h"
#include "loadcurve/lastgang_presets.h"
#include "loadcurve/local_time.h"

namespace {

// Strips spaces and tabs at both ends, and a carriage return only at the end, so a title from a CR
// LF line compares equal to the same title elsewhere.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The cells trimmed, the empty ones at the end left out.
std::vector<std::string_view> HeaderCells(const CellRow& row) {
  // The views point into row's strings, so the result is good only while row lives.
  std::vector<std::string_view> cells;
  cells.reserve(row.size());
  for (const std::string& cell : row) cells.push_back(Trimmed(cell));
  while (!cells.empty() && cells.back().empty()) cells.pop_back();
  return cells;
}

// How many times the first cells stand side by side: TINETZ writes its
// quarter-hours and its day sums as two blocks under the same titles.
std::size_t BlockWidth(const std::vector<std::string_view>& cells) {
  // Takes the smallest width that divides the cell count and that every cell repeats. For
  // "Beginn;Ende;kWh;Beginn;Ende;kWh", width 1 fails on "Ende", width 2 fails on "kWh" against
  // "Beginn", and width 3 holds, giving 3.
  for (std::size_t width = 1; width <= cells.size() / 2; ++width) {
    if (cells.size() % width != 0) continue;
    bool repeated = true;
    for (std::size_t i = width; i < cells.size() && repeated; ++i) {
      repeated = cells[i] == cells[i % width];
    }
    if (repeated) return width;
  }
  // No repetition: the whole header is one block.
  return cells.size();
}

std::optional<UtcMinutes> CellInstant(const CellRow& row, int column) {
  if (column < 0 || column >= static_cast<int>(row.size())) return std::nullopt;
  const std::optional<ParsedStamp> stamp = ParseStamp(row[column]);
  if (!stamp) return std::nullopt;
  // A stamp that carries its own offset is converted with it; one without is read as German wall
  // time.
  if (stamp->offsetMinutes)
    return UtcOf(stamp->wall.day, stamp->wall.minute, *stamp->offsetMinutes);
  return UtcOfGermanWallTime(stamp->wall);
}

// cells must hold preset.columns.size() cells from offset on; each column's index points into the
// chosen block, and its register comes from that cell's title.
LastgangLayout LayoutOfPreset(const LastgangPreset& preset,
                              const std::vector<std::string_view>& cells, std::size_t offset) {
  LastgangLayout layout;
  layout.name = preset.name;
  layout.unit = preset.unit;
  layout.quality = preset.quality;
  for (std::size_t i = 0; i < preset.columns.size(); ++i) {
    const std::string title(cells[offset + i]);
    layout.columns.push_back(
        {static_cast<int>(offset + i), preset.columns[i].role, RegisterOfTitle(title), title});
  }
  return layout;
}

// Of blocks side by side, the one whose first data row lasts a quarter-hour
// (the first block when none says so).
std::size_t QuarterHourBlock(const LastgangPreset& preset, const std::vector<CellRow>& rows,
                             std::size_t headerRow, std::size_t width, std::size_t blocks) {
  int start = -1;
  int end = -1;
  for (std::size_t i = 0; i < preset.columns.size(); ++i) {
    if (preset.columns[i].role == ColumnRole::StartStamp) start = static_cast<int>(i);
    if (preset.columns[i].role == ColumnRole::EndStamp) end = static_cast<int>(i);
  }
  // Without both a start and an end stamp column, or without a row after the header, there is
  // nothing to measure, so the first block is taken.
  if (start < 0 || end < 0 || headerRow + 1 >= rows.size()) return 0;
  const CellRow& first = rows[headerRow + 1];
  for (std::size_t block = 0; block < blocks; ++block) {
    const int offset = static_cast<int>(block * width);
    const std::optional<UtcMinutes> from = CellInstant(first, offset + start);
    const std::optional<UtcMinutes> to = CellInstant(first, offset + end);
    // With width 3, block 1 reads its stamps at 3 + start and 3 + end; a 15-minute span picks that
    // block.
    if (from && to && *to - *from == 15) return block;
  }
  return 0;
}

std::optional<LastgangLayout> PresetLayout(const std::vector<CellRow>& rows, std::size_t index) {
  const std::vector<std::string_view> cells = HeaderCells(rows[index]);
  // A single cell is never taken as a header.
  if (cells.size() < 2) return std::nullopt;
  const std::size_t width = BlockWidth(cells);
  const std::vector<std::string_view> block(cells.begin(), cells.begin() + width);
  for (const LastgangPreset& preset : LastgangPresets()) {
    // Only the first block is matched, and the first preset in LastgangPresets() order that
    // matches wins.
    if (!PresetMatches(preset, block)) continue;
    // With no repetition, width equals the cell count, so there is one block.
    const std::size_t chosen = QuarterHourBlock(preset, rows, index, width, cells.size() / width);
    return LayoutOfPreset(preset, cells, chosen * width);
  }
  return std::nullopt;
}

const LastgangMapping* MappingFor(const CellRow& row,
                                  const std::vector<LastgangMapping>& mappings) {
  if (mappings.empty()) return nullptr;
  const std::string header = HeaderLineText(row);
  for (const LastgangMapping& mapping : mappings) {
    // The match is on the whole joined text, so a header with one more or one fewer column finds
    // no mapping.
    if (mapping.header == header) return &mapping;
  }
  return nullptr;
}

// ASCII only: umlauts and other bytes end a run of letters.
bool IsAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

const LastgangColumn* LastgangLayout::Find(ColumnRole role) const {
  for (const LastgangColumn& column : columns) {
    if (column.role == role) return &column;
  }
  return nullptr;
}

// " Datum ; kWh ;;" gives "Datum;kWh".
std::string HeaderLineText(const CellRow& row) {
  std::string text;
  const std::vector<std::string_view> cells = HeaderCells(row);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) text += ';';
    text += cells[i];
  }
  return text;
}

LoadRegister RegisterOfTitle(std::string_view title) {
  // Any title containing one of these, wherever it stands, is feed-in.
  for (const std::string_view feedIn : {"Einspeis", "einspeis", "2.8."}) {
    if (title.find(feedIn) != std::string_view::npos) return LoadRegister::Einspeisung;
  }
  return LoadRegister::Bezug;
}

std::string ZaehlpunktIn(std::string_view text) {
  constexpr std::size_t kLength = 33;
  // The loop bound leaves room for all 33 characters, so text[at + 1] always exists. A candidate
  // must not follow a letter or digit, and its whole run of letters and digits must be exactly 33
  // long; a longer run is passed over. The first match is returned, and an empty string when there
  // is none.
  for (std::size_t at = 0; at + kLength <= text.size(); ++at) {
    if ((text[at] != 'A' || text[at + 1] != 'T') && (text[at] != 'D' || text[at + 1] != 'E')) {
      continue;
    }
    if (at > 0 && IsAlnum(text[at - 1])) continue;
    std::size_t end = at + 2;
    while (end < text.size() && IsAlnum(text[end])) ++end;
    if (end - at == kLength) return std::string(text.substr(at, kLength));
  }
  return {};
}

std::optional<RecognisedLayout> RecogniseLayout(const std::vector<CellRow>& rows,
                                                const std::vector<LastgangMapping>& mappings) {
  const std::size_t last = std::min(rows.size(), kLastgangHeaderSearch);
  for (std::size_t i = 0; i < last; ++i) {
    // A preset is tried before the mappings on the same row, so a mapping made for a header a
    // preset knows is never used.
    if (std::optional<LastgangLayout> layout = PresetLayout(rows, i)) {
      return RecognisedLayout{std::move(*layout), i};
    }
    if (const LastgangMapping* mapping = MappingFor(rows[i], mappings)) {
      return RecognisedLayout{LayoutOfMapping(*mapping, rows[i]), i};
    }
  }
  return std::nullopt;
}

bool IsKnownHeader(const CellRow& row, const std::vector<LastgangMapping>& mappings) {
  // Alone, the row has no data row after it, so QuarterHourBlock picks the first block.
  const std::vector<CellRow> one{row};
  return PresetLayout(one, 0).has_value() || MappingFor(row, mappings) != nullptr;
}

std::optional<std::size_t> LikelyHeaderRow(const std::vector<CellRow>& rows) {
  // Two rows in a row with a date in the same column: a preamble line
  // "Beginn;27.03.2024" alone does not make its predecessor a header.
  const std::size_t last = std::min(rows.size(), kLastgangHeaderSearch);
  // Starts at 1 so that i - 1 names a row. A header in row 0 is found when rows 1 and 2 both hold
  // a date in the same column.
  for (std::size_t i = 1; i + 1 < last; ++i) {
    const std::size_t cells = std::min(rows[i].size(), rows[i + 1].size());
    for (std::size_t c = 0; c < cells; ++c) {
      if (ParseStamp(rows[i][c]) && ParseStamp(rows[i + 1][c])) return i - 1;
    }
  }
  return std::nullopt;
}
