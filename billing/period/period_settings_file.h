#pragma once

// The bill's own settings in "Abrechnung.ini", beside the forecast's keys:
// ZeitraumVon, ZeitraumBis (TT.MM.JJJJ), Faelligkeitstag (1 … 28),
// AbschlagAb (TT.MM.JJJJ) and NeuerAbschlag (as typed), empty where the
// household set nothing. Only these keys are read here and only their lines
// are rewritten; every other line of the file stays as it was, so that the
// forecast's settings and anything the program does not know survive.
// A line of one of these keys always carries the value written last: a
// rewrite of the program's own file changes nothing, whatever the values.

#include <optional>
#include <string>
#include <string_view>

#include "billing/forecast/forecast_input.h"
#include "readings/calendar.h"
#include "record/guarded_file.h"

struct BillPeriodSettings {
  std::optional<DayNumber> from;
  std::optional<DayNumber> to;
  int dueDay = 1;
  std::optional<DayNumber> changeFrom;
  std::string newAdvance;  // as typed; empty: no change
  bool operator==(const BillPeriodSettings&) const = default;
};

// The settings a file's bytes give; a key without a valid value keeps its
// default (an empty date or amount, due day 1).
BillPeriodSettings DecodeBillPeriodSettings(std::string_view bytes);

// The file's new bytes: the first line of each key carries its new value,
// a repeated line of a key goes, every other line stays, and keys not yet in
// the file follow at the end.
std::string EncodeBillPeriodSettings(std::string_view oldBytes, const BillPeriodSettings& settings);

// From the data folders as the forecast's settings are read (the fallback
// folder's file wins when it holds anything), and written to every existing
// data folder safely; false when a folder's file could not be replaced.
BillPeriodSettings ReadBillPeriodSettings();
bool WriteBillPeriodSettings(const BillPeriodSettings& settings);

// The forecast's settings and the bill's at once, only while the file in
// each data folder still holds what a window read
// (ReadDataFolderBytes(kBillingSettingsFile)); otherwise nothing is written
// and `now` holds the files as they stand (see record/guarded_file.h).
GuardedFolderWrite UpdateBillSettings(const DataFolderBytes& expected,
                                      const BillingSettings& billing,
                                      const BillPeriodSettings& period);
