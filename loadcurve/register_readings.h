#pragma once

// Register readings beside or instead of interval values. The readings of a
// meter are exact where the interval values may be rounded, so a register
// read at the end of every interval decides the energy; a register given
// once a day only checks the day's sum.

#include <string>
#include <vector>

#include "loadcurve/lastgang_row.h"

// The rows of one register in file order, each with its register reading
// where the file has one (Stromnetz Graz). A reading written without
// decimals that differs from the previous trusted reading plus the
// intervals since by more than 0.0015 kWh is not trusted (a rounded
// number). Between two trusted readings their difference is the energy: a
// single row takes it as it is, several rows share it in proportion to their
// interval values (evenly when those sum to 0) and become Ersatzwert unless
// their values add up to it exactly. A falling register makes the rows
// across it fehlt. Notes name untrusted readings and disagreements.
void ApplyRegisterReadings(std::vector<ParsedLastgangRow*>& rows, std::vector<std::string>& notes);

// A file of register readings alone (a German gateway): each reading after
// the first closes the interval since the one before. The first reading
// starts the chain and is no interval; a falling register gives fehlt.
// Lengths the program does not keep are refused.
void IntervalsFromReadings(std::vector<ParsedLastgangRow*>& rows);

// A register given now and then (Burgenland's "Zählerstand um 24 Uhr"):
// each day whose register difference differs from the intervals since the
// previous reading by more than 0.0015 kWh is named.
void CheckDailyReadings(const std::vector<ParsedLastgangRow*>& rows,
                        std::vector<std::string>& notes);
