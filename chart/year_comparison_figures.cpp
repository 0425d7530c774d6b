#include "chart/year_comparison_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

#include "record/number_text.h"
#include "record/pelmo1_doc.h"

namespace {

// Figures beyond this are not a household's: no change is stated for them.
// Below it the cent arithmetic stays far inside 64 bits and every percent
// is a whole number that a double holds exactly.
constexpr double kLargestFigure = 1e9;

// U+2212, the minus sign of a printed figure.
constexpr std::string_view kMinus = "\xE2\x88\x92";

bool InCents(double value, std::int64_t& cents) {
  if (!std::isfinite(value) || std::fabs(value) > kLargestFigure) return false;
  cents = std::llround(value * 100.0);
  return true;
}

}  // namespace

ComparedYear ComparedYearOf(const CPelmo1Doc& doc, std::string title) {
  ComparedYear year;
  year.title = std::move(title);
  year.kwh = doc.m_dKwh;
  year.kwhTexts = doc.m_strKwh;
  return year;
}

std::string ChangeText(std::string_view kwhText, std::string_view otherKwhText) {
  if (kwhText.empty() || otherKwhText.empty()) return {};
  std::int64_t cents = 0;
  std::int64_t otherCents = 0;
  if (!InCents(ParseNumber(CommaToPoint(kwhText)), cents) ||
      !InCents(ParseNumber(CommaToPoint(otherKwhText)), otherCents) || otherCents <= 0)
    return {};

  // 100 * (cents - otherCents) / otherCents in whole numbers, so that a
  // change of exactly half a percent rounds the same way every time.
  const std::int64_t scaled = 100 * (cents - otherCents);
  const std::int64_t percent = (2 * std::llabs(scaled) + otherCents) / (2 * otherCents);
  if (percent == 0) return "0 %";
  return std::string(scaled > 0 ? "+" : kMinus) + FormatFixed(static_cast<double>(percent), 0) +
         " %";
}

int YearInFileName(std::string_view fileName) {
  int year = 0;
  std::size_t i = 0;
  while (i < fileName.size()) {
    if (fileName[i] < '0' || fileName[i] > '9') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < fileName.size() && fileName[i] >= '0' && fileName[i] <= '9') ++i;
    if (i - start != 4) continue;
    int digits = 0;
    for (std::size_t k = start; k < i; ++k) digits = digits * 10 + (fileName[k] - '0');
    if (digits >= 1900 && digits <= 2999) year = digits;
  }
  return year;
}

bool IsNewerYear(const YearFileAge& a, const YearFileAge& b) {
  return std::tie(a.year, a.modified) > std::tie(b.year, b.modified);
}

std::size_t ReferenceYearIndex(const std::vector<YearFileAge>& newestFirst,
                               const std::optional<YearFileAge>& open) {
  if (open) {
    for (std::size_t i = 0; i < newestFirst.size(); ++i) {
      if (IsNewerYear(*open, newestFirst[i])) return i;
    }
  }
  return 0;
}

std::string ChangeReferenceText(const YearComparison& comparison, std::size_t maxLength) {
  if (!comparison.IsShown()) return {};
  const std::string words = "Änderung gegenüber ";
  const std::size_t wordsLength = 19;  // characters, not bytes
  const std::string& name =
      comparison.referenceName.empty() ? comparison.Reference().title : comparison.referenceName;
  const std::size_t room = maxLength > wordsLength ? maxLength - wordsLength : 0;
  return words + ShortTitle(name, room);
}

std::string ShortTitle(std::string_view title, std::size_t maxLength) {
  // Where each character begins: a byte that does not continue a UTF-8 sequence.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < title.size(); ++i) {
    if ((static_cast<unsigned char>(title[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  if (starts.size() <= maxLength || maxLength < 3) return std::string(title);
  const std::size_t tail = std::max(maxLength / 2, std::min<std::size_t>(8, maxLength - 2));
  const std::size_t head = maxLength - 1 - tail;
  return std::string(title.substr(0, starts[head])) + "…" +
         std::string(title.substr(starts[starts.size() - tail]));
}
