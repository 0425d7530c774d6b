#pragma once

// The layouts that Austrian grid operators' portals write, as data: each
// preset is its name as the command line prints it and the header it is
// known by, one pattern and one role per column. A pattern is the column's
// title with '*' for any run of characters (the Zählpunkt that a portal
// writes into its value column's title, say).

#include <string_view>
#include <vector>

#include "loadcurve/lastgang_layout.h"

struct PresetColumn {
  const char* pattern;
  ColumnRole role;
};

struct LastgangPreset {
  const char* name;
  std::vector<PresetColumn> columns;
  LoadUnit unit = LoadUnit::Kwh;
  QualityRule quality = QualityRule::Codes;
};

const std::vector<LastgangPreset>& LastgangPresets();

// Whether a title fits a pattern ('*' for any run of characters, the rest
// exactly).
bool TitleMatches(std::string_view pattern, std::string_view title);

// Whether the cells (spaces around them and empty cells at the end left
// out) are the preset's header, one title per column, no more and no less.
bool PresetMatches(const LastgangPreset& preset, const std::vector<std::string_view>& cells);
