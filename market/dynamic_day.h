#pragma once

// One German day of a comparison: each quarter-hour's consumption as the
// comparison priced it and the dynamic price p of its interval, so that a
// household sees when in the day its kWh met the dear hours. The day's
// cost is Σ E·p over its quarter-hours, rounded to the cent once, as the
// month's is.

#include <optional>
#include <string>
#include <vector>

#include "market/tariff_comparison.h"

struct DynamicDayQuarter {
  UtcMinutes start = 0;
  double kwh = 0;                    // not rounded
  std::optional<double> priceCents;  // p, ct/kWh gross; none without a price or terms
};

struct DynamicDay {
  DayNumber day = 0;
  std::vector<DynamicDayQuarter> quarters;  // 92, 96 or 100, in the order they passed
};

// The day out of the series a comparison was computed from.
DynamicDay DynamicDayOf(const ComparisonInput& input, DayNumber day);

double DynamicDayKwh(const DynamicDay& day);
long long DynamicDayCents(const DynamicDay& day);
// The quarter-hour with the highest p (the first of equal ones); nullopt
// without any price.
std::optional<int> DearestQuarter(const DynamicDay& day);

// "05.03.2024: 9.600 kWh, dynamisch 3.17 €, teuerste Viertelstunde 17:00
// mit 54.00 ct/kWh"; without a price only the day and its kWh.
std::string DynamicDaySummary(const DynamicDay& day);
