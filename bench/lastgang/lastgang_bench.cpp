// How long a Lastgang of three years of quarter-hours (105,216 rows in the
// E-Control layout, end stamps with their offset) takes to read and to sum
// to months, nothing written, measured against the floor of reading the
// same file and splitting its lines into their fields. Both are timed
// alternately, the medians compared.
//
//   bench_lastgang [runs]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "loadcurve/lastgang_reader.h"
#include "loadcurve/lastgang_summary.h"
#include "loadcurve/local_time.h"
#include "record/safe_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFirstYear = 2023;
// The file covers 2023 through 2025. That is 1096 local days (2024 is a leap year) of 96 quarters,
// which gives 105,216 rows. The short and long clock-change days cancel out within each year.
constexpr int kYears = 3;

struct Sample {
  std::string bytes;
  std::size_t rows = 0;
  MicroKwh total = 0;
};

// Every quarter-hour of three years: more in the evening than at night.
Sample EControlFile() {
  Sample sample;
  // A byte order mark and one header line. The split counts this line too, hence rows + 1 in main.
  sample.bytes =
      "\xEF\xBB\xBF"
      "Ende Ablesezeitraum;Messintervall;Abrechnungsmaßeinheit;Wohnung - "
      "AT0010000000000000001000000000000 (0000000000) - Verbrauch [kWh]\r\n";
  const UtcMinutes first = GermanDayBeginUtc(DayOf(kFirstYear, 1, 1));
  const UtcMinutes last = GermanDayBeginUtc(DayOf(kFirstYear + kYears, 1, 1));
  for (UtcMinutes start = first; start < last; start += 15) {
    const UtcMinutes end = start + 15;
    // Each stamp is the interval's end in German wall time, with the offset that applies at that
    // end.
    const LocalTime wall = GermanLocalTime(end);
    const CivilDate date = DateOf(wall.day);
    const int offset = GermanOffsetMinutes(end) / 60;
    // This reads as 20 + (quarter index × 3) % 170, so values run from 20 to 189 thousandths of a
    // kWh. For example, index 60 gives 20 + 180 % 170 = 30, written "0,030".
    const int milli = 20 + static_cast<int>(start / 15 % 96) * 3 % 170;
    char line[64];
    std::snprintf(line, sizeof line, "%04d-%02d-%02dT%02d:%02d+%02d:00;QH;KWH;0,%03d\r\n",
                  date.year, date.month, date.day, wall.minute / 60, wall.minute % 60, offset,
                  milli);
    sample.bytes += line;
    // Thousandths of a kWh times 1000 give the MicroKwh that the summary reports.
    sample.total += milli * 1000;
    ++sample.rows;
  }
  return sample;
}

// The floor: the file's bytes, cut into lines and each line into its fields.
std::size_t ReadAndSplit(const fs::path& path) {
  const std::string bytes = ReadWholeFile(path).value_or(std::string());
  std::vector<std::vector<std::string>> lines;
  std::string_view rest(bytes);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string>& fields = lines.emplace_back();
    fields.reserve(4);
    // A line with no ';' still yields one field, and an empty line one empty field.
    for (;;) {
      const std::size_t separator = line.find(';');
      fields.emplace_back(line.substr(0, separator));
      if (separator == std::string_view::npos) break;
      line.remove_prefix(separator + 1);
    }
    // With no newline left the rest is used up; a final newline leaves nothing, so no empty line
    // is counted.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return lines.size();
}

struct Summed {
  std::size_t intervals = 0;
  std::size_t months = 0;
  MicroKwh total = 0;
};

Summed ReadAndSum(const fs::path& path) {
  const std::string bytes = ReadWholeFile(path).value_or(std::string());
  // Read with default options; only the intervals are used.
  const LastgangReading reading = ReadLastgangCsv(bytes, {});
  Summed summed;
  summed.intervals = reading.intervals.size();
  for (const LastgangSumLine& line :
       SumLastgang(reading.intervals, LoadRegister::Bezug, SumPeriod::Month)) {
    ++summed.months;
    summed.total += line.energy;
  }
  return summed;
}

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A non-numeric argument reads as 0 and is raised to one run.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  const fs::path root = fs::temp_directory_path() / ("wattimo-bench-" + std::to_string(::getpid()));
  fs::create_directories(root);
  const fs::path path = root / "lastgang.csv";
  const Sample sample = EControlFile();
  if (!ReplaceFileContents(path, sample.bytes)) {
    std::fprintf(stderr, "could not write %s\n", path.c_str());
    return 1;
  }
  std::vector<double> floors;
  std::vector<double> reads;
  // An untimed round of each first warms the file cache and the allocator.
  ReadAndSplit(path);
  ReadAndSum(path);
  for (int run = 0; run < runs; ++run) {
    // The floor and the summary alternate within each run, so drift in the machine reaches both
    // medians alike.
    Clock::time_point start = Clock::now();
    if (ReadAndSplit(path) != sample.rows + 1) return 1;
    floors.push_back(Seconds(start));
    start = Clock::now();
    const Summed summed = ReadAndSum(path);
    reads.push_back(Seconds(start));
    // Every quarter-hour read, 36 months, and the months add up to the file.
    if (summed.intervals != sample.rows || summed.months != 12 * kYears ||
        summed.total != sample.total) {
      std::fprintf(stderr, "the months do not add up: %zu of %zu rows, %zu months\n",
                   summed.intervals, sample.rows, summed.months);
      return 1;
    }
  }
  // The folder is removed only after every run has passed its checks.
  fs::remove_all(root);

  const double floor = Median(floors);
  const double read = Median(reads);
  std::printf(
      "Lastgang of %d years of quarter-hours, E-Control layout (%zu rows, %zu bytes),\n"
      "%d runs each, medians:\n",
      kYears, sample.rows, sample.bytes.size(), runs);
  std::printf("  read and split the file:          %8.1f ms\n", floor * 1000);
  std::printf("  read it and sum every month:      %8.1f ms\n", read * 1000);
  std::printf("  ratio: %.2f (goal: at most 2)\n", read / floor);
  // Exit code 0 means the goal is met and 2 that it is missed; 1 marks a write failure or a failed
  // check.
  return read <= 2 * floor ? 0 : 2;
}
