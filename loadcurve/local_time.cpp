/*
 * Converts between UTC minutes and German wall-clock time with the switch rules coded directly:
 * switch days come from the calendar, summer time is decided by comparing an instant to the two
 * 01:00 UTC switch instants of its UTC year, and wall times go back to UTC by trying the CET
 * offset first. GermanWallTimeResolver adds state for rows read in file order, and ParseStamp
 * turns German or ISO 8601 text into a wall time plus an optional offset it does not apply.
 */
#include "loadcurve/local_time.h"

#include <cstdio>

namespace {

constexpr int kMinutesPerDay = 1440;
constexpr int kSwitchMinuteUtc = 60;  // 01:00 UTC on both switch days

// Steps back from the month's last day by (weekday + 1) % 7 days, which is zero when that day's
// Weekday value is 6.
DayNumber LastSunday(int year, int month) {
  DayNumber last = MonthEnd(year, month) - 1;
  return last - (Weekday(last) + 1) % 7;
}

// Reads exactly count ASCII digits at from; on failure value may hold a partial number, and a
// count of zero succeeds with 0.
bool Digits(std::string_view text, std::size_t from, std::size_t count, int& value) {
  if (from + count > text.size()) {
    return false;
  }
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') {
      return false;
    }
    value = value * 10 + (c - '0');
  }
  return true;
}

// "H:MM", "HH:MM", "HH:MM:SS", "HH:MM:SS.fff" from `from` to the end of
// `text` or to an offset; the minutes of the day (1440 for "24:00") rounded
// to the nearest minute. `end` is where the time stopped.
std::optional<int> ClockMinutes(std::string_view text, std::size_t from, std::size_t& end) {
  std::size_t colon = text.find(':', from);
  if (colon == std::string_view::npos || colon == from || colon - from > 2) {
    return std::nullopt;
  }
  int hour = 0;
  int minute = 0;
  if (!Digits(text, from, colon - from, hour) || !Digits(text, colon + 1, 2, minute)) {
    return std::nullopt;
  }
  end = colon + 3;
  int second = 0;
  if (end < text.size() && text[end] == ':') {
    if (!Digits(text, end + 1, 2, second)) {
      return std::nullopt;
    }
    end += 3;
    if (end < text.size() && text[end] == '.') {
      ++end;
      // The fraction needs at least one digit but is otherwise ignored, so 12:00:29.9 rounds down
      // to 720.
      std::size_t fractionBegin = end;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
      }
      if (end == fractionBegin) {
        return std::nullopt;
      }
    }
  }
  if (minute > 59 || second > 59 || hour > 24 || (hour == 24 && (minute != 0 || second != 0))) {
    return std::nullopt;
  }
  // Seconds round half up, so 23:59:30 gives 1440, which ParseStamp moves to the next day's 00:00.
  return hour * 60 + minute + (second >= 30 ? 1 : 0);
}

}  // namespace

DayNumber SummerTimeBegins(int year) {
  return LastSunday(year, 3);
}

DayNumber SummerTimeEnds(int year) {
  return LastSunday(year, 10);
}

UtcMinutes UtcOf(DayNumber day, int minute, int offsetMinutes) {
  return static_cast<UtcMinutes>(day) * kMinutesPerDay + minute - offsetMinutes;
}

UtcMinutes SummerTimeBeginsUtc(int year) {
  return UtcOf(SummerTimeBegins(year), kSwitchMinuteUtc, 0);
}

UtcMinutes SummerTimeEndsUtc(int year) {
  return UtcOf(SummerTimeEnds(year), kSwitchMinuteUtc, 0);
}

namespace {

// The UTC day an instant lies in (floor division for instants before 1970).
DayNumber UtcDay(UtcMinutes instant) {
  UtcMinutes day = instant / kMinutesPerDay;
  // C++ division truncates toward zero, so a negative remainder means the instant lies in the day
  // before: -1 gives day -1, not 0.
  if (instant % kMinutesPerDay < 0) {
    --day;
  }
  return static_cast<DayNumber>(day);
}

}  // namespace

bool IsSummerTime(UtcMinutes instant) {
  // The UTC year is enough: both switch instants fall within it, and near New Year either year
  // gives winter time.
  int year = DateOf(UtcDay(instant)).year;
  return instant >= SummerTimeBeginsUtc(year) && instant < SummerTimeEndsUtc(year);
}

int GermanOffsetMinutes(UtcMinutes instant) {
  return IsSummerTime(instant) ? 120 : 60;
}

LocalTime GermanLocalTime(UtcMinutes instant) {
  UtcMinutes local = instant + GermanOffsetMinutes(instant);
  DayNumber day = UtcDay(local);
  return {day, static_cast<int>(local - static_cast<UtcMinutes>(day) * kMinutesPerDay)};
}

const char* GermanZoneName(UtcMinutes instant) {
  return IsSummerTime(instant) ? "MESZ" : "MEZ";
}

DayNumber GermanDay(UtcMinutes instant) {
  return GermanLocalTime(instant).day;
}

UtcMinutes GermanDayBeginUtc(DayNumber day) {
  // Midnight is never inside a switch hour, so its offset is the day's.
  UtcMinutes winter = UtcOf(day, 0, 60);
  // winter - 60 is midnight at CEST; on the Monday after the March switch that instant (Sunday
  // 22:00 UTC) is summer time, while on the switch Sunday itself (Saturday 22:00 UTC) it is not,
  // so that day starts at CET.
  return IsSummerTime(winter - 60) ? UtcOf(day, 0, 120) : winter;
}

int QuarterHoursOfGermanDay(DayNumber day) {
  return static_cast<int>((GermanDayEndUtc(day) - GermanDayBeginUtc(day)) / 15);
}

std::string GermanStamp(UtcMinutes instant) {
  LocalTime local = GermanLocalTime(instant);
  char text[16];
  std::snprintf(text, sizeof text, " %02d:%02d", local.minute / 60, local.minute % 60);
  return GermanDate(local.day) + text;
}

WallTimeKind KindOfWallTime(const LocalTime& wall) {
  // Only minutes 120 to 179 on the two switch Sundays are ambiguous; every other wall time has one
  // instant.
  if (wall.minute < 120 || wall.minute >= 180) {
    return WallTimeKind::Unique;
  }
  int year = DateOf(wall.day).year;
  if (wall.day == SummerTimeBegins(year)) {
    return WallTimeKind::Missing;
  }
  if (wall.day == SummerTimeEnds(year)) {
    return WallTimeKind::Repeated;
  }
  return WallTimeKind::Unique;
}

std::optional<UtcMinutes> UtcOfGermanWallTime(const LocalTime& wall, bool summer) {
  switch (KindOfWallTime(wall)) {
    case WallTimeKind::Missing:
      return std::nullopt;
    case WallTimeKind::Repeated:
      return UtcOf(wall.day, wall.minute, summer ? 120 : 60);
    case WallTimeKind::Unique:
      break;
  }
  // Outside the switch hours one offset fits: try winter time first.
  UtcMinutes winter = UtcOf(wall.day, wall.minute, 60);
  if (!IsSummerTime(winter)) {
    return winter;
  }
  return UtcOf(wall.day, wall.minute, 120);
}

std::optional<UtcMinutes> GermanWallTimeResolver::Resolve(const LocalTime& wall) {
  // The previous wall time is read before being replaced, so every call, even one returning
  // nullopt, becomes the next call's previous.
  std::optional<LocalTime> previous = m_previous;
  m_previous = wall;
  switch (KindOfWallTime(wall)) {
    case WallTimeKind::Missing:
      if (m_endStamps && wall.minute == 120 && previous && *previous == LocalTime{wall.day, 105}) {
        // Offset 60 gives day * 1440 + 60, the switch instant 01:00 UTC, which is 03:00 CEST.
        return UtcOf(wall.day, wall.minute, 60);
      }
      return std::nullopt;
    case WallTimeKind::Repeated: {
      // Switching to CET needs a previous row of the same day inside the repeated hour that is not
      // earlier than this one, e.g. 02:45 then 02:00; 01:45 then 02:00 does not switch, and once
      // set the rest of that hour stays CET.
      if (m_winterFrom != wall.day && previous && previous->day == wall.day &&
          previous->minute >= 120 && previous->minute < 180 && wall.minute <= previous->minute) {
        m_winterFrom = wall.day;
      }
      return UtcOfGermanWallTime(wall, m_winterFrom != wall.day);
    }
    case WallTimeKind::Unique:
      break;
  }
  return UtcOfGermanWallTime(wall);
}

std::optional<ParsedStamp> ParseStamp(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '"')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '"' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  int year = 0;
  int month = 0;
  int day = 0;
  std::size_t timeFrom = 0;
  // Dashes at positions 4 and 7 pick the ISO form; everything else must be the dotted German form.
  if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
    if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day)) {
      return std::nullopt;
    }
    timeFrom = 10;
  } else {
    // "T.M.JJJJ" with one or two digits for day and month.
    std::size_t firstDot = text.find('.');
    std::size_t secondDot =
        firstDot == std::string_view::npos ? firstDot : text.find('.', firstDot + 1);
    if (secondDot == std::string_view::npos || firstDot == 0 || firstDot > 2 ||
        secondDot - firstDot - 1 == 0 || secondDot - firstDot - 1 > 2 ||
        !Digits(text, 0, firstDot, day) ||
        !Digits(text, firstDot + 1, secondDot - firstDot - 1, month) ||
        !Digits(text, secondDot + 1, 4, year)) {
      return std::nullopt;
    }
    // The year is exactly four digits, so the time starts one character after it; Digits has
    // already checked that this position is within the text.
    timeFrom = secondDot + 5;
  }
  if (!IsValidDate(year, month, day)) {
    return std::nullopt;
  }
  ParsedStamp stamp;
  stamp.wall.day = DayOf(year, month, day);
  if (timeFrom == text.size()) {
    return stamp;
  }
  if (text[timeFrom] != ' ' && text[timeFrom] != 'T') {
    return std::nullopt;
  }
  std::size_t end = 0;
  std::optional<int> minutes = ClockMinutes(text, timeFrom + 1, end);
  if (!minutes) {
    return std::nullopt;
  }
  stamp.wall.minute = *minutes;
  if (end < text.size()) {
    // The offset is only recorded, not applied to wall; Z must end the text, and a signed offset
    // must be exactly six characters with hours up to 14.
    if (text[end] == 'Z' && end + 1 == text.size()) {
      stamp.offsetMinutes = 0;
    } else if ((text[end] == '+' || text[end] == '-') && text.size() - end == 6 &&
               text[end + 3] == ':') {
      int hours = 0;
      int mins = 0;
      if (!Digits(text, end + 1, 2, hours) || !Digits(text, end + 4, 2, mins) || hours > 14 ||
          mins > 59) {
        return std::nullopt;
      }
      stamp.offsetMinutes = (text[end] == '-' ? -1 : 1) * (hours * 60 + mins);
    } else {
      return std::nullopt;
    }
  }
  // "24:00" and a time rounded up to midnight are the next day's 00:00.
  if (stamp.wall.minute == kMinutesPerDay) {
    stamp.wall.day += 1;
    stamp.wall.minute = 0;
  }
  return stamp;
}
