#pragma once

// Whether a file handed to the import of readings is a Lastgang instead: a
// portal's export of quarter-hour values, whose rows step by 15 minutes
// (one row after the other, or from a start to an end within the row).
// Such a file has a date and a number on every row too, and would
// otherwise be taken for thousands of readings.

#include <string_view>

bool LooksLikeIntervalValues(std::string_view bytes);
