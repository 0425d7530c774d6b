/*
 * Sums the net adders of a dynamic tariff in integer ten-thousandths of a cent. The household's
 * two typed figures are rounded to that unit. The year's levies and the concession fee come from
 * tables in thousandths and are multiplied by ten. Parts and total are divided back to ct/kWh only
 * at the end.
 */
#include "market/adder_parts.h"

#include <cmath>
#include <iterator>

namespace {

// Levies and taxes in thousandths of a ct/kWh net, as published for each year.
struct YearFigures {
  int year;
  long long stromsteuer;
  long long kwkg;
  long long offshore;
  long long netznutzung;
};
// Rows must stay in ascending year order, because SumAdders keeps the last row whose year is not
// after the one asked for.
constexpr YearFigures kYears[] = {
    {2024, 2050, 275, 656, 643},
    {2025, 2050, 277, 816, 1558},
    {2026, 2050, 446, 941, 1559},
};

long long ConcessionFee(TownSize town) {
  switch (town) {
    case TownSize::UpTo25000:
      return 1320;
    case TownSize::UpTo100000:
      return 1590;
    case TownSize::UpTo500000:
      return 1990;
    case TownSize::Larger:
      return 2390;
    case TownSize::OffPeak:
      return 610;
  }
  // A TownSize value outside the five named falls back to the smallest towns' fee.
  return 1320;
}

// A typed figure in ten-thousandths of a ct, so that the sum is exact to
// the four decimals a tariff sheet quotes.
long long TenThousandths(double cents) {
  // 1.2345 ct becomes 12345.
  return std::llround(cents * 10000);
}

}  // namespace

AdderSum SumAdders(const AdderInput& input) {
  // Starts at the earliest row, so that a year before it uses that row.
  const YearFigures* figures = &kYears[0];
  for (const YearFigures& y : kYears) {
    if (y.year <= input.year) figures = &y;
  }
  AdderSum sum;
  sum.figuresYear = figures->year;
  if (figures->year != input.year) sum.figuresNote = "Werte von " + std::to_string(figures->year);
  const long long parts[] = {
      TenThousandths(input.supplierMarkup),
      TenThousandths(input.gridFee),
      figures->stromsteuer * 10,
      figures->kwkg * 10,
      figures->offshore * 10,
      figures->netznutzung * 10,
      ConcessionFee(input.town) * 10,
  };
  const char* const names[] = {"Arbeitspreis des Lieferanten",
                               "Netzentgelt",
                               "Stromsteuer",
                               "KWKG-Umlage",
                               "Offshore-Netzumlage",
                               "Aufschlag f\xC3\xBCr besondere Netznutzung",
                               "Konzessionsabgabe"};
  long long total = 0;
  // The total is summed in integers, so it stays exact even where a part's double is not. For 2026
  // with no markup or grid fee, in a town up to 25,000: 20500 + 4460 + 9410 + 15590 + 13200 =
  // 63160, a total of 6.316 ct.
  for (std::size_t i = 0; i < std::size(parts); ++i) {
    sum.parts.push_back({names[i], static_cast<double>(parts[i]) / 10000});
    total += parts[i];
  }
  sum.total = static_cast<double>(total) / 10000;
  return sum;
}
