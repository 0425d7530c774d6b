/*
 * Spreads kWh over quarter-hours in proportion to the load profile's weights. YearByDayWeights
 * shares a year's kWh over its days, QuarterHoursOfDays shares each day over the quarter-hours
 * QuarterHourWeights gives it, and QuarterHoursOfLastgang keeps Lastgang quarter-hours and shares
 * longer Bezug intervals the same way. Each share is kwh × weight / sum of weights, so the parts
 * of a year, day or interval add back up to its kWh.
 */
#include "market/quarter_hour_consumption.h"

#include <numeric>

#include "market/quarter_hour_profile.h"

namespace {

// The Lastgang energy is taken as millionths of a kWh; multiplying by this gives kWh.
constexpr double kMicro = 1e-6;

}  // namespace

std::vector<DayKwh> YearByDayWeights(double kwh, int year, LoadProfile profile) {
  const DayNumber from = DayOf(year, 1, 1);
  const std::vector<double> weights = DayWeights(profile, from, DayOf(year + 1, 1, 1));
  const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
  std::vector<DayKwh> days;
  days.reserve(weights.size());
  // Day i of the year is `from + i`, and each day's share is its weight over the year's total
  // weight.
  for (std::size_t i = 0; i < weights.size(); ++i)
    days.push_back(
        {from + static_cast<DayNumber>(i), kwh * weights[i] / total, ConsumptionBasis::Schaetzung});
  return days;
}

std::vector<QuarterHourKwh> QuarterHoursOfDays(const std::vector<DayKwh>& days,
                                               LoadProfile profile) {
  std::vector<QuarterHourKwh> quarters;
  quarters.reserve(days.size() * 96);
  for (const DayKwh& day : days) {
    const std::vector<double> weights = QuarterHourWeights(profile, day.day);
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    // Starts at the day's UTC beginning and advances 15 minutes per weight, so the quarters follow
    // the day's UTC order whether it has 92, 96 or 100.
    UtcMinutes start = GermanDayBeginUtc(day.day);
    for (double weight : weights) {
      quarters.push_back({start, day.kwh * weight / total, day.basis});
      start += 15;
    }
  }
  return quarters;
}

std::vector<QuarterHourKwh> QuarterHoursOfLastgang(const std::vector<LoadInterval>& intervals,
                                                   LoadProfile profile) {
  std::vector<QuarterHourKwh> quarters;
  for (const LoadInterval& interval : intervals) {
    if (interval.reg != LoadRegister::Bezug || !interval.energy) continue;
    const double kwh = static_cast<double>(*interval.energy) * kMicro;
    if (interval.minutes == 15) {
      quarters.push_back({interval.start, kwh, ConsumptionBasis::Lastgang});
      continue;
    }
    // The interval's quarter-hours within its German day, by the table.
    const DayNumber day = GermanDay(interval.start);
    const std::vector<double> weights = QuarterHourWeights(profile, day);
    const UtcMinutes dayBegin = GermanDayBeginUtc(day);
    // `first` is the interval's quarter index within its German day. Example: an hour starting 180
    // minutes after the day's beginning gives first 12 and count 4, and is shared by weights
    // 12–15. An interval reaching past the day's weights is left out.
    const std::size_t first = static_cast<std::size_t>((interval.start - dayBegin) / 15);
    const std::size_t count = static_cast<std::size_t>(interval.minutes / 15);
    if (first + count > weights.size()) continue;
    double total = 0;
    for (std::size_t q = first; q < first + count; ++q) total += weights[q];
    for (std::size_t q = first; q < first + count; ++q)
      quarters.push_back({dayBegin + static_cast<UtcMinutes>(q) * 15, kwh * weights[q] / total,
                          ConsumptionBasis::Lastgang});
  }
  return quarters;
}
