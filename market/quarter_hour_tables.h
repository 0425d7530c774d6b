#pragma once

// The BDEW 2025 quarter-hour tables of H25 and P25 as published (comma
// separated: a line of months, a line of day types SA/FT/WT, then 96 lines
// "00:00-00:15,…" of 36 values), compiled in from resources/profiles/ by
// the build and parsed only when a quarter-hour shape is first asked for.

extern const char kH25QuarterHourTable[];
extern const char kP25QuarterHourTable[];
