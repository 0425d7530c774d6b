#include "readings/interval_file_check.h"

#include <optional>
#include <string>

namespace {

// The head of a file is enough: a Lastgang's rows begin after a short
// preamble.
constexpr std::size_t kLookedAt = 64 * 1024;
constexpr int kLines = 200;
// Rows that step by a quarter-hour before the file counts as a Lastgang.
constexpr int kQuarterSteps = 3;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The minutes of the day of each "HH:MM" in a line ("H:MM" too), the first
// two of them.
int ClockTimes(std::string_view line, int (&times)[2]) {
  int found = 0;
  for (std::size_t i = 1; i + 2 < line.size() && found < 2; ++i) {
    if (line[i] != ':' || !IsDigit(line[i - 1]) || !IsDigit(line[i + 1]) || !IsDigit(line[i + 2]) ||
        (i + 3 < line.size() && IsDigit(line[i + 3]))) {
      continue;
    }
    int hour = line[i - 1] - '0';
    if (i >= 2 && IsDigit(line[i - 2])) {
      hour += 10 * (line[i - 2] - '0');
      if (i >= 3 && IsDigit(line[i - 3])) continue;  // not a time of day
    }
    const int minute = (line[i + 1] - '0') * 10 + (line[i + 2] - '0');
    if (hour > 24 || minute > 59) continue;
    times[found++] = hour * 60 + minute;
    i += 2;
    // Seconds belong to this time, not to the next.
    if (i + 3 < line.size() && line[i + 1] == ':' && IsDigit(line[i + 2])) i += 3;
  }
  return found;
}

bool QuarterApart(int from, int to) {
  return ((to - from) % 1440 + 1440) % 1440 == 15;
}

}  // namespace

bool LooksLikeIntervalValues(std::string_view bytes) {
  // UTF-16 without its mark has a zero beside every letter: left out here.
  std::string text;
  text.reserve(std::min(bytes.size(), kLookedAt));
  for (std::size_t i = 0; i < bytes.size() && i < kLookedAt; ++i) {
    if (bytes[i] != '\0') text += bytes[i];
  }
  int steps = 0;
  std::optional<int> previous;
  std::size_t position = 0;
  for (int line = 0; line < kLines && position < text.size(); ++line) {
    std::size_t end = text.find_first_of("\r\n", position);
    if (end == std::string::npos) end = text.size();
    int times[2] = {0, 0};
    const int found = ClockTimes(std::string_view(text).substr(position, end - position), times);
    if (found == 2 && QuarterApart(times[0], times[1])) {
      ++steps;
    } else if (found >= 1 && previous && QuarterApart(*previous, times[0])) {
      ++steps;
    }
    previous = found >= 1 ? std::optional<int>(times[0]) : std::nullopt;
    if (steps >= kQuarterSteps) return true;
    position = end + 1;
  }
  return false;
}
