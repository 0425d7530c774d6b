#pragma once

// What the Zählerbuch's dialogs take from their fields the same way: a
// reading typed as a German household types it (asked about when it reads
// two ways), a date also in its short forms, and after a refusal the focus
// on the field to correct.

#include <optional>
#include <string_view>

#include "readings/calendar.h"
#include "readings/typed_reading.h"

namespace platform {
class Dialog;
}

// The reading typed into the field `fieldId`. A refusal shows its message
// under `caption` and puts the focus on the field; "12.000" asks
// "Meinten Sie 12 000 kWh oder 12,000 kWh?", the reading that fits between
// the neighbours the default. nullopt when refused or left unanswered.
std::optional<MilliKwh> TakeTypedReading(platform::Dialog& dialog, int fieldId,
                                         std::string_view caption,
                                         const NeighbourReadings& neighbours);

// "06.01.2026", also "6.1.2026", "06.01.26" and "2026-01-06", as the import
// reads dates; a date outside the years of readings as it stands, for the
// checks to say so.
std::optional<DayNumber> TypedDay(std::string_view text);

// The field the household has to correct gets the focus, its text selected.
void FocusField(platform::Dialog& dialog, int fieldId);
