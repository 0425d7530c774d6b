// How long the comparison of a dynamic tariff takes over three years, from
// the market data portal's price download (hours until September 2025,
// quarter-hours after) and the household's Lastgang.csv (every quarter-hour
// of the three years) to the month lines, measured against the floor of
// reading the same two files and splitting their lines into their fields.
// Both are timed alternately, the medians compared.
//
//   bench_market [runs]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "loadcurve/lastgang_file.h"
#include "market/comparison_texts.h"
#include "market/period_consumption.h"
#include "market/price_download.h"
#include "market/quarter_hour_consumption.h"
#include "market/tariff_comparison.h"
#include "record/number_text.h"
#include "record/safe_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFirstYear = 2023;
constexpr int kLastYear = 2025;

// Prices with a day's shape and a year's drift, two decimals as the portal
// writes them; quarter-hours from 01.10.2025 on.
std::size_t WriteDownload(const fs::path& path) {
  std::ofstream file(path, std::ios::binary);
  file << "\xEF\xBB\xBF"
          "Datum von;Datum bis;Deutschland/Luxemburg [\xE2\x82\xAC/MWh] "
          "Originalaufl\xC3\xB6sungen;\xC3\x96sterreich [\xE2\x82\xAC/MWh] "
          "Originalaufl\xC3\xB6sungen\r\n";
  std::size_t rows = 0;
  const UtcMinutes end = GermanDayBeginUtc(DayOf(kLastYear + 1, 1, 1));
  for (UtcMinutes t = GermanDayBeginUtc(DayOf(kFirstYear, 1, 1)); t < end; ++rows) {
    const int minutes = t < QuarterHourPricesBegin() ? 60 : 15;
    const double price = 80 + 40 * std::sin(static_cast<double>(t) / 229.2) - (t / 60) % 7;
    file << GermanStamp(t) << ';' << GermanStamp(t + minutes) << ';'
         << PointToComma(FormatFixed(price, 2)) << ';' << PointToComma(FormatFixed(price + 3, 2))
         << "\r\n";
    t += minutes;
  }
  return rows;
}

// A household's three years of quarter-hours, a day's shape of 0.02 to
// 0.18 kWh, as Lastgang.csv holds them.
std::size_t WriteLastgangFile(const fs::path& path) {
  Lastgang lastgang;
  const UtcMinutes end = GermanDayBeginUtc(DayOf(kLastYear + 1, 1, 1));
  for (UtcMinutes t = GermanDayBeginUtc(DayOf(kFirstYear, 1, 1)); t < end; t += 15) {
    const auto micro =
        static_cast<MicroKwh>(100000 + 80000 * std::sin(static_cast<double>(t) / 229.2));
    lastgang.rows.push_back({{t, 15, LoadRegister::Bezug, micro, LoadQuality::Gemessen}, "z.csv"});
  }
  std::ofstream(path, std::ios::binary) << EncodeLastgang(lastgang);
  return lastgang.rows.size();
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

// The files read and every year compared; the number of month lines.
std::size_t Compare(const fs::path& path, const fs::path& lastgangPath, double& dynamicEuro) {
  const PriceDownload download =
      ReadPriceDownload(ReadWholeFile(path).value_or(std::string()), PriceRegion::DeLu);
  ConsumptionSources sources;
  const LastgangFile lastgang = ReadLastgang(lastgangPath);
  sources.lastgang.reserve(lastgang.lastgang.rows.size());
  for (const LastgangRow& row : lastgang.lastgang.rows) sources.lastgang.push_back(row.interval);
  std::size_t lines = 0;
  dynamicEuro = 0;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    ComparisonInput input;
    input.from = DayOf(year, 1, 1);
    input.to = DayOf(year, 12, 31);
    input.prices = download.prices;
    DynamicTariffRow terms;
    terms.validFrom = input.from;
    terms.adders = 17;
    input.terms = {terms};
    TariffRow fixed;
    fixed.validFrom = input.from;
    fixed.price = 0.32;
    input.fixedTariffs = {fixed};
    input.consumption = ConsumptionOfPeriod(sources, input.from, input.to).quarters;
    const TariffComparisonOutcome outcome = CompareTariffs(input);
    if (!outcome.comparison) {
      std::fprintf(stderr, "%s\n", outcome.message.c_str());
      return 0;
    }
    lines += ComparisonLines(*outcome.comparison, PriceRegion::DeLu).size();
    dynamicEuro += static_cast<double>(outcome.comparison->dynamicCents) / 100;
  }
  return lines;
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
  const int runs = argc > 1 ? std::max(11, std::atoi(argv[1])) : 11;
  const fs::path root = fs::temp_directory_path() / ("wattimo-bench-" + std::to_string(::getpid()));
  fs::create_directories(root);
  const fs::path path = root / "preise.csv";
  const std::size_t rows = WriteDownload(path);
  const fs::path lastgangPath = root / "Lastgang.csv";
  const std::size_t quarters = WriteLastgangFile(lastgangPath);
  const auto fileBytes = static_cast<long long>(fs::file_size(path) + fs::file_size(lastgangPath));

  std::vector<double> floors;
  std::vector<double> comparisons;
  double euro = 0;
  ReadAndSplit(path);
  ReadAndSplit(lastgangPath);
  Compare(path, lastgangPath, euro);
  for (int run = 0; run < runs; ++run) {
    Clock::time_point start = Clock::now();
    if (ReadAndSplit(path) != rows + 1 || ReadAndSplit(lastgangPath) != quarters + 1) return 1;
    floors.push_back(Seconds(start));
    start = Clock::now();
    // Three years: 12 month lines and 3 more each.
    if (Compare(path, lastgangPath, euro) != 3 * 15) return 1;
    comparisons.push_back(Seconds(start));
  }
  fs::remove_all(root);

  const double floor = Median(floors);
  const double comparison = Median(comparisons);
  std::printf(
      "Dynamic tariff over %d-%d (%zu prices, %zu quarter-hours, %lld bytes; %.2f \xE2\x82\xAC "
      "dynamic),\n"
      "%d runs each, medians:\n",
      kFirstYear, kLastYear, rows, quarters, fileBytes, euro, runs);
  std::printf("  read and split the files:           %8.1f ms\n", floor * 1000);
  std::printf("  read them and compare three years:  %8.1f ms\n", comparison * 1000);
  std::printf("  ratio: %.2f (goal: at most 2)\n", comparison / floor);
  return comparison <= 2 * floor ? 0 : 2;
}
