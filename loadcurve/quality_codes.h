#pragma once

// What portals and metering operators write for the quality of a value,
// in three states: measured, a substitute that may be billed, and a value
// that is missing or not fit for a bill.

#include <optional>
#include <string_view>

#include "loadcurve/interval.h"
#include "loadcurve/lastgang_layout.h"

// "L1", "VAL", "Wert ist gültig", "Wahrer Wert", "220", "W" … gemessen;
// "L2", "EST", "Wert wurde geschätzt", "67", "EIL", "EE", "M", "P" …
// Ersatzwert; "L3", "L0", "Wert fraglich/nicht belastbar", "Z18", "G" …
// fehlt. A code in brackets at the end ("Wert ist gültig(L1)") counts as
// that code. Nullopt for a text none of them is.
std::optional<LoadQuality> QualityOfCode(std::string_view code);

// The quality of a row's cell under the layout's rule; nullopt for a code
// the program does not know.
std::optional<LoadQuality> QualityOfCell(std::string_view cell, QualityRule rule);
