#pragma once

// German (and Austrian) civil time computed here, not by the C library: the
// program must give the same quarter-hours on every machine, whatever its
// time zone database or TZ variable says. CET is UTC+1; CEST (UTC+2) runs
// from the last Sunday of March 01:00 UTC to the last Sunday of October
// 01:00 UTC, as it has since 1996.
//
// An instant is kept as whole minutes since 01.01.1970 00:00 UTC.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "readings/calendar.h"

using UtcMinutes = std::int64_t;

// A wall-clock time of a German day: the day and the minutes since its
// midnight (0 … 1439).
struct LocalTime {
  DayNumber day = 0;
  int minute = 0;
  auto operator<=>(const LocalTime&) const = default;
};

// The last Sunday of March and of October of a year.
DayNumber SummerTimeBegins(int year);
DayNumber SummerTimeEnds(int year);

// The instant at which summer time begins (last Sunday of March 01:00 UTC)
// and ends (last Sunday of October 01:00 UTC).
UtcMinutes SummerTimeBeginsUtc(int year);
UtcMinutes SummerTimeEndsUtc(int year);

UtcMinutes UtcOf(DayNumber day, int minute, int offsetMinutes);

// Whether CEST is in force at an instant, and the offset to UTC in minutes
// (60 or 120).
bool IsSummerTime(UtcMinutes instant);
int GermanOffsetMinutes(UtcMinutes instant);

// The wall-clock time at an instant.
LocalTime GermanLocalTime(UtcMinutes instant);

// "MEZ" or "MESZ" at an instant.
const char* GermanZoneName(UtcMinutes instant);

// The German day an instant lies in.
DayNumber GermanDay(UtcMinutes instant);

// The first instant of a German day (its 00:00) and of the day after it;
// their difference is 1380, 1440 or 1500 minutes.
UtcMinutes GermanDayBeginUtc(DayNumber day);
inline UtcMinutes GermanDayEndUtc(DayNumber day) {
  return GermanDayBeginUtc(day + 1);
}
// 92, 96 or 100.
int QuarterHoursOfGermanDay(DayNumber day);

// "TT.MM.JJJJ HH:MM" of an instant in German local time.
std::string GermanStamp(UtcMinutes instant);

// Wall times that the clock does not show or shows twice.
enum class WallTimeKind {
  Unique,    // one instant
  Missing,   // 02:00 … 02:59 on the last Sunday of March
  Repeated,  // 02:00 … 02:59 on the last Sunday of October
};
WallTimeKind KindOfWallTime(const LocalTime& wall);

// The instant of a unique wall time, or of a repeated one in summer time
// (`summer` true) or winter time; nullopt for a missing one.
std::optional<UtcMinutes> UtcOfGermanWallTime(const LocalTime& wall, bool summer = true);

// Resolves wall times without an offset in file order, as a household's
// export lists them: inside the October hour the first pass is CEST until a
// row's wall time is not later than the one before it, CET from then on. One
// resolver per column of stamps and per file.
//
// A file whose stamps mark the end of each interval may write the end of the
// quarter-hour 01:45–03:00 on the March day as "02:00": right after 01:45
// that stamp means 03:00 CEST; every other March 02:xx does not exist.
class GermanWallTimeResolver {
 public:
  explicit GermanWallTimeResolver(bool endStamps = false) : m_endStamps(endStamps) {}

  // nullopt for a wall time that does not exist (a March 02:xx).
  std::optional<UtcMinutes> Resolve(const LocalTime& wall);

 private:
  bool m_endStamps;
  std::optional<LocalTime> m_previous;
  // The October day whose repeated hour has gone back to CET.
  std::optional<DayNumber> m_winterFrom;
};

// "TT.MM.JJJJ HH:MM" (also "T.M.JJJJ", seconds ":SS" that round to the
// minute: ":59" goes up, ":30" and above go up, below down), or an ISO 8601
// stamp "JJJJ-MM-TTTHH:MM[:SS[.fff]]" with or without an offset
// ("+01:00", "Z"). `offsetMinutes` is set when the text carries an offset.
struct ParsedStamp {
  LocalTime wall;
  std::optional<int> offsetMinutes;
};
std::optional<ParsedStamp> ParseStamp(std::string_view text);
