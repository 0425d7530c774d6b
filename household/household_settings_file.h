#pragma once

// "Haushalt.ini": what the household told the comparison about itself, one
// "Key=Value" line each, Windows-1252, CR LF, beside Abrechnung.ini:
//
//   Personen=3
//   Wohnform=Haus
//   Warmwasser=ohne Strom
//   Abzug=2400
//   Jahr=2024
//   CO2 2024=0
//
// the last one per year for which the household took the figure from its
// supplier's bill. Read from both data folders (the fallback folder's file
// wins when it holds anything) and written to every existing one safely.
// Only the program's keys are rewritten: a line it does not understand
// stays as it was, so a file edited by hand loses nothing.

#include <filesystem>
#include <string>
#include <string_view>

#include "household/household_comparison.h"

inline constexpr std::string_view kHouseholdFile = "Haushalt.ini";

// The answers a file's bytes give; a key without a valid value keeps its
// default (one person in a Wohnung, hot water without electricity, no
// deduction, no year, no supplier figure).
HouseholdAnswers DecodeHouseholdSettings(std::string_view bytes);

// The file's new bytes: the first line of each key carries its new value,
// a repeated line of a key goes, a year's CO2 line goes when the answers
// hold no figure for it, every other line stays, and keys not yet in the
// file follow at the end. Encoding over its own output with the same
// answers gives the same bytes.
std::string EncodeHouseholdSettings(std::string_view oldBytes, const HouseholdAnswers& answers);

HouseholdAnswers ReadHouseholdSettings();

// The one place the file is written: its old bytes read, the new ones put
// in their place whole or not at all. False when it could not be replaced,
// or is there but cannot be read (its other lines would be lost).
bool WriteHouseholdFile(const std::filesystem::path& file, const HouseholdAnswers& answers);
// Every existing data folder's file; false when one could not be replaced.
bool WriteHouseholdSettings(const HouseholdAnswers& answers);
