// How long the Zählerbuch takes to read a file of 20 years of daily
// readings of two registers (Bezug and Einspeisung) and to spread them
// over every month, measured against the floor of reading the same file
// and splitting its lines into their six fields. Both are timed
// alternately, the medians compared.
//
//   bench_readings [years] [runs]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "readings/reading_spread.h"
#include "readings/zaehlerbuch_file.h"
#include "record/safe_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A household's days: more in winter than in summer, a little feed-in.
Zaehlerbuch SampleBook(int years) {
  Zaehlerbuch book;
  MilliKwh bezug = 12'345'678;
  MilliKwh feedIn = 0;
  const DayNumber first = DayOf(2026 - years, 1, 1);
  const DayNumber last = DayOf(2026, 1, 1);
  for (DayNumber day = first; day <= last; ++day) {
    book.readings.push_back({day, "1EBZ0100123456", Register::Bezug, bezug, ReadingKind::Ordinary,
                             day % 97 == 0 ? "Urlaub" : ""});
    book.readings.push_back(
        {day, "1EBZ0100123456", Register::Einspeisung, feedIn, ReadingKind::Ordinary, ""});
    const int dayOfYear = DayOfYear(day);
    bezug += 6000 + static_cast<MilliKwh>(3000 * std::cos(dayOfYear / 58.1)) + day % 7 * 111;
    feedIn += 1000 + static_cast<MilliKwh>(900 * std::sin(dayOfYear / 116.2)) + day % 5 * 37;
  }
  return book;
}

// The floor: the file's bytes, cut into lines and each line into its six fields.
std::size_t ReadAndSplit(const fs::path& path) {
  const std::string bytes = ReadWholeFile(path).value_or(std::string());
  std::vector<std::vector<std::string>> lines;
  std::string_view rest(bytes);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string>& fields = lines.emplace_back();
    fields.reserve(6);
    for (;;) {
      const std::size_t separator = line.find(';');
      fields.emplace_back(line.substr(0, separator));
      if (separator == std::string_view::npos) break;
      line.remove_prefix(separator + 1);
    }
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return lines.size();
}

struct Spread {
  std::size_t readings = 0;
  double bezug = 0;  // the sum of every month
  double feedIn = 0;
};

// The Zählerbuch read and spread by the profile, every month of every year.
Spread ReadAndSpread(const fs::path& path, int firstYear, int lastYear) {
  const ZaehlerbuchFile file = ReadZaehlerbuch(path);
  const ReadingSpread spread(file.book.readings, SpreadMode::Profile);
  Spread result;
  result.readings = spread.readings().size();
  for (int year = firstYear; year <= lastYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      result.bezug += spread.BezugMonth(year, month).kwh;
      result.feedIn += spread.Month(Register::Einspeisung, year, month).kwh;
    }
  }
  return result;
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
  const int years = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;

  const fs::path root = fs::temp_directory_path() / ("wattimo-bench-" + std::to_string(::getpid()));
  fs::create_directories(root);
  const fs::path path = root / "Zaehlerbuch.csv";
  const Zaehlerbuch book = SampleBook(years);
  if (!WriteZaehlerbuch(path, book)) {
    std::fprintf(stderr, "could not write %s\n", path.c_str());
    return 1;
  }
  const auto fileBytes = static_cast<long long>(fs::file_size(path));
  const double bezugTotal =
      KwhOf(book.readings[book.readings.size() - 2].value - book.readings[0].value);
  const double feedInTotal = KwhOf(book.readings.back().value - book.readings[1].value);

  std::vector<double> floors;
  std::vector<double> spreads;
  // One untimed round first: the file cache and the allocator warm up.
  ReadAndSplit(path);
  ReadAndSpread(path, 2026 - years, 2026);
  for (int run = 0; run < runs; ++run) {
    Clock::time_point start = Clock::now();
    if (ReadAndSplit(path) != book.readings.size() + 1) return 1;
    floors.push_back(Seconds(start));
    start = Clock::now();
    const Spread spread = ReadAndSpread(path, 2026 - years, 2026);
    spreads.push_back(Seconds(start));
    // Every month added up gives the readings' differences.
    if (spread.readings != book.readings.size() || std::fabs(spread.bezug - bezugTotal) > 0.001 ||
        std::fabs(spread.feedIn - feedInTotal) > 0.001) {
      std::fprintf(stderr, "the months do not add up: %.3f of %.3f, %.3f of %.3f\n", spread.bezug,
                   bezugTotal, spread.feedIn, feedInTotal);
      return 1;
    }
  }
  fs::remove_all(root);

  const double floor = Median(floors);
  const double spread = Median(spreads);
  std::printf(
      "Zählerbuch of %d years of daily readings, two registers (%zu readings, %lld bytes),\n"
      "%d runs each, medians:\n",
      years, book.readings.size(), fileBytes, runs);
  std::printf("  read and split the file:          %8.1f ms\n", floor * 1000);
  std::printf("  read it and spread every month:   %8.1f ms\n", spread * 1000);
  std::printf("  ratio: %.2f (goal: at most 2)\n", spread / floor);
  return spread <= 2 * floor ? 0 : 2;
}
