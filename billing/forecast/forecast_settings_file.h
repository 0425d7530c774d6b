#pragma once

// "Abrechnung.ini": the household's billing settings, one "Key=Value" line
// each, Windows-1252, CR LF. Read from both data folders like the price and
// the base fee (the fallback folder's file wins when it holds anything) and
// written to every existing data folder safely. A line the program does not
// understand is ignored when read and kept when the file is rewritten.

#include <string>
#include <string_view>

#include "billing/forecast/forecast_input.h"
#include "record/guarded_file.h"

inline constexpr std::string_view kBillingSettingsFile = "Abrechnung.ini";

// The settings a file's bytes give; defaults for every key without a valid line.
BillingSettings DecodeBillingSettings(std::string_view bytes);

// The file's new bytes: every valid line of a key, and every line that is
// exactly what the key writes now, carries its new value once; every other
// line stays as it was, missing keys follow at the end. Encoding over its own
// output with the same settings gives the same bytes, whatever the values.
std::string EncodeBillingSettings(std::string_view oldBytes, const BillingSettings& settings);

BillingSettings ReadBillingSettings();
// False when an existing data folder's file could not be replaced.
bool WriteBillingSettings(const BillingSettings& settings);
// The same, only while the file in each data folder still holds what a
// window read (ReadDataFolderBytes(kBillingSettingsFile)); otherwise
// nothing is written and `now` holds the files as they stand (see
// record/guarded_file.h).
GuardedFolderWrite UpdateBillingSettings(const DataFolderBytes& expected,
                                         const BillingSettings& settings);
