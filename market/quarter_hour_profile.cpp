/*
 * Parses the two compiled-in quarter-hour tables on first use into twelve months of three day
 * types, each a list of values. A day's weights are then that list in UTC order, with the
 * 02:00–03:00 quarters dropped on a 92-quarter day and given twice on a 100-quarter day.
 */
#include "market/quarter_hour_profile.h"

#include <array>
#include <string_view>

#include "loadcurve/local_time.h"
#include "market/quarter_hour_tables.h"
#include "record/number_text.h"

namespace {

using Tables = std::array<std::array<std::vector<double>, 3>, 12>;

// Index 0 for workdays, 1 for Saturdays, 2 for every other day type, matching the parsed table's
// type indices.
int TypeIndex(DayType type) {
  return type == DayType::Workday ? 0 : type == DayType::Saturday ? 1 : 2;
}

// Keeps empty fields: "a,,b" gives three fields, and an empty line gives one empty field.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t end = line.find(',');
    fields.push_back(line.substr(0, end));
    if (end == std::string_view::npos) break;
    line.remove_prefix(end + 1);
  }
  return fields;
}

// The table's columns are three per month in the published order of day
// types, which its second line names.
Tables Parse(std::string_view text) {
  Tables tables;
  std::vector<int> typeOfColumn;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> fields = Split(line);
    // The first line is skipped; a column's month comes from its position instead.
    if (++number == 1) continue;
    if (number == 2) {
      for (std::string_view f : fields)
        typeOfColumn.push_back(f == "WT" ? 0 : f == "SA" ? 1 : f == "FT" ? 2 : -1);
      continue;
    }
    // Column 0 is the time label; column c belongs to month (c − 1) / 3, so column 4 is February.
    // Each data line adds one value to each month and type, so 96 lines give 96 values.
    for (std::size_t c = 1; c < fields.size() && c < typeOfColumn.size(); ++c) {
      const int type = typeOfColumn[c];
      const std::size_t month = (c - 1) / 3;
      if (type >= 0 && month < 12) tables[month][type].push_back(ParseNumber(fields[c]));
    }
  }
  return tables;
}

// Function-local statics, so each table is parsed only once, on first use.
const Tables& TablesOf(LoadProfile profile) {
  static const Tables h25 = Parse(kH25QuarterHourTable);
  static const Tables p25 = Parse(kP25QuarterHourTable);
  return profile == LoadProfile::P25 ? p25 : h25;
}

}  // namespace

// `month` must be 1..12; it is used as an index without a check.
const std::vector<double>& QuarterHourTable(LoadProfile profile, int month, DayType type) {
  return TablesOf(profile)[static_cast<std::size_t>(month - 1)][TypeIndex(type)];
}

std::vector<double> QuarterHourWeights(LoadProfile profile, DayNumber day) {
  const std::vector<double>& table = QuarterHourTable(profile, DateOf(day).month, DayTypeOf(day));
  const int quarters = QuarterHoursOfGermanDay(day);
  std::vector<double> weights;
  weights.reserve(static_cast<std::size_t>(quarters));
  // The table's 02:00–03:00 are its quarters 8 to 11.
  const auto take = [&](std::size_t from, std::size_t to) {
    for (std::size_t q = from; q < to && q < table.size(); ++q) weights.push_back(table[q]);
  };
  // Counts: a 92-quarter day takes 8 + 84 = 92 values, a 96-quarter day 8 + 4 + 84, and a
  // 100-quarter day 8 + 4 + 4 + 84 = 100.
  take(0, 8);
  if (quarters != 92) take(8, 12);
  if (quarters == 100) take(8, 12);
  take(12, 96);
  return weights;
}
