#pragma once

// The figures of the years shown beside the open one. Standard C++ only:
// the chart draws them, the tests check them without a window.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CPelmo1Doc;

// Another year as the comparison shows it: taken from its file once, never
// written anywhere.
struct ComparedYear {
  std::string title;                     // the file's name, shown in the legend
  std::array<double, 12> kwh{};          // the bar values, January first
  std::array<std::string, 12> kwhTexts;  // "%.2f kWh"; empty: no entry
};

// The other years beside the open one, the newest first, at most
// kMaxComparedYears. No years: the plain chart.
struct YearComparison {
  std::vector<ComparedYear> years;
  // The year each month's change is stated against (an index of years).
  std::size_t reference = 0;
  // How the legend names it: "2024", or a file name that holds no year;
  // empty: the reference's title.
  std::string referenceName = {};

  bool IsShown() const { return !years.empty(); }
  // Only while shown.
  const ComparedYear& Reference() const { return years[reference < years.size() ? reference : 0]; }
};

// "Änderung gegenüber 2024": what the percentages refer to; at most
// maxLength characters, the name shortened as ShortTitle does.
std::string ChangeReferenceText(const YearComparison& comparison,
                                std::size_t maxLength = std::string::npos);

// A title as the legend shows it: at most maxLength characters (code points),
// a longer one shortened in the middle with "…" so that its beginning and
// its end stay, the end with at least eight characters ("2024.kwh").
std::string ShortTitle(std::string_view title, std::size_t maxLength);

inline constexpr std::size_t kMaxComparedYears = 3;

ComparedYear ComparedYearOf(const CPelmo1Doc& doc, std::string title);

// The change of a month against the same month of another year, in whole
// percent, rounded half away from zero: "+12 %", "−5 %" (a minus sign,
// U+2212), "0 %". Both figures are read from the months' kWh texts, to the
// cent: they are what the chart shows, while a bar value may have been
// lowered to the chart's end. Empty when either text is empty (the month has
// no entry) or the other month's figure is not above zero (no change can be
// stated against nothing).
std::string ChangeText(std::string_view kwhText, std::string_view otherKwhText);

// A .kwh file holds no year. The year a file stands for is the last group
// of four digits in its name that reads as a year (1900 to 2999), as in
// "Strom2024.kwh"; 0 when there is none.
int YearInFileName(std::string_view fileName);

// How old the year of a file is: the year in its name, or else the calendar
// year of its last change; the time of the last change decides between
// files of the same year.
struct YearFileAge {
  int year;
  std::int64_t modified;  // seconds since the epoch
};

// Newest first.
bool IsNewerYear(const YearFileAge& a, const YearFileAge& b);

// Which of the other years (newest first) the changes are stated against:
// the newest one before the open year when there is one, else the newest.
// Without an open year's age (a new document) the newest.
std::size_t ReferenceYearIndex(const std::vector<YearFileAge>& newestFirst,
                               const std::optional<YearFileAge>& open);
