#include "record/year_csv.h"

#include <cmath>
#include <string_view>

#include "record/months.h"
#include "record/number_text.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// One column's figures and their running sum.
struct Column {
  double sum = 0.0;
  bool any = false;

  // A text without a usable number (empty, or "nan" from a hand-made file)
  // leaves its field empty and the sum alone.
  std::string Field(const std::string& text) {
    if (text.empty()) return {};
    const double value = ParseNumber(text);
    if (!std::isfinite(value)) return {};
    sum += value;
    any = true;
    return PointToComma(FormatFixed(value, 2));
  }

  std::string Total() const { return any ? PointToComma(FormatFixed(sum, 2)) : std::string(); }
};

}  // namespace

std::string YearCsv(const std::array<std::string, 12>& kwhTexts,
                    const std::array<std::string, 12>& euroTexts) {
  std::string csv(kByteOrderMark);
  csv += "Monat;kWh;Euro";
  csv += kLineEnd;
  Column kwh;
  Column euro;
  for (std::size_t m = 0; m < kMonthNames.size(); ++m) {
    csv += kMonthNames[m];
    csv += ';';
    csv += kwh.Field(kwhTexts[m]);
    csv += ';';
    csv += euro.Field(euroTexts[m]);
    csv += kLineEnd;
  }
  csv += "Gesamt;" + kwh.Total() + ";" + euro.Total();
  csv += kLineEnd;
  return csv;
}
