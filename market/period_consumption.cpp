/*
 * Builds the household's consumption for a span of days as quarter-hour kWh, taking each day from
 * the best source that has it. Complete Lastgang days come first, then the Zählerbuch's days, then
 * the entered months of the open year spread over the days still open, and last a rate taken from
 * the known days. The per-day source and kwh vectors carry these choices from pass to pass, so the
 * passes must run in this order. Lastgang days keep their measured quarter-hours; every other day
 * is shaped by the profile.
 */
#include "market/period_consumption.h"

#include <algorithm>
#include <numeric>

#include "loadcurve/lastgang_days.h"
#include "market/consumption_from_book.h"

namespace {

// Only consumption intervals that have an energy and were measured or replaced count toward a day.
bool CountsForDay(const LoadInterval& interval) {
  return interval.reg == LoadRegister::Bezug && interval.energy &&
         (interval.quality == LoadQuality::Gemessen || interval.quality == LoadQuality::Ersatzwert);
}

}  // namespace

PeriodQuarterHours ConsumptionOfPeriod(const ConsumptionSources& sources, DayNumber from,
                                       DayNumber to) {
  PeriodQuarterHours result;
  // from and to are both inclusive days; a reversed span gives only a message.
  if (to < from) {
    result.message = "Der Zeitraum endet vor seinem Beginn.";
    return result;
  }
  const std::size_t count = static_cast<std::size_t>(to - from + 1);

  // Day by day: which source has it and its kWh.
  enum class Source { None, Lastgang, Book, OpenYear, Estimate };
  std::vector<Source> source(count, Source::None);
  std::vector<double> kwh(count, 0.0);

  // Only the period's intervals: the Lastgang may hold years.
  const auto byStart = [](const LoadInterval& interval, UtcMinutes t) {
    return interval.start < t;
  };
  // lower_bound needs the Lastgang sorted by start. Intervals starting at GermanDayEndUtc(to) or
  // later stay out.
  const auto first = std::lower_bound(sources.lastgang.begin(), sources.lastgang.end(),
                                      GermanDayBeginUtc(from), byStart);
  const auto last = std::lower_bound(first, sources.lastgang.end(), GermanDayEndUtc(to), byStart);
  std::vector<LoadInterval> lastgangOfPeriod;
  // Only days the Lastgang covers completely are taken from it; its other intervals in the period
  // are not used.
  const LastgangDays completeDays = CompleteLastgangDays(std::vector<LoadInterval>(first, last));
  // The Zählerbuch's days as the bill by days merges them: inside a reading
  // interval the readings' energy less its Lastgang days, over its other days.
  const BookDays book = DaysFromBook(sources.readings, from, to, completeDays);
  result.profile = book.profile;
  std::vector<DayNumber> complete;
  for (const auto& [day, energy] : completeDays) complete.push_back(day);
  auto completeDay = complete.begin();
  UtcMinutes completeBegin = 0;
  UtcMinutes completeEnd = 0;
  const auto enter = [&] {
    if (completeDay == complete.end()) return;
    completeBegin = GermanDayBeginUtc(*completeDay);
    completeEnd = GermanDayEndUtc(*completeDay);
  };
  enter();
  // Walks the intervals and the complete days together, both in ascending order, and ends once the
  // days run out. An interval before the current day's begin lies on an incomplete day and is
  // skipped.
  for (auto it = first; it != last && completeDay != complete.end(); ++it) {
    if (!CountsForDay(*it)) continue;
    while (completeDay != complete.end() && completeEnd <= it->start) {
      ++completeDay;
      enter();
    }
    if (completeDay == complete.end() || it->start < completeBegin) continue;
    const std::size_t i = static_cast<std::size_t>(*completeDay - from);
    source[i] = Source::Lastgang;
    // The stored energy is scaled by 1e-6 and summed into the day. The interval is also kept for
    // the quarter-hour pass.
    kwh[i] += static_cast<double>(*it->energy) * 1e-6;
    lastgangOfPeriod.push_back(*it);
  }
  for (const DayKwh& day : book.days) {
    const std::size_t i = static_cast<std::size_t>(day.day - from);
    // A Lastgang day is never overwritten by the book.
    if (source[i] != Source::None) continue;
    source[i] = day.basis == ConsumptionBasis::Zaehlerstaende ? Source::Book : Source::Estimate;
    kwh[i] = day.kwh;
    // Low-tariff days are passed on only for days taken from readings.
    if (source[i] == Source::Book && day.lowKwh > 0) result.lowTariffDays.push_back(day);
  }
  // The open year's months: what the better sources leave of each month,
  // over the days they do not have, by the days' weights.
  if (sources.openYearKwh && sources.openYear != 0) {
    for (int month = 1; month <= 12; ++month) {
      const DayNumber first = std::max(MonthBegin(sources.openYear, month), from);
      const DayNumber last = std::min(MonthEnd(sources.openYear, month) - 1, to);
      // A month the file leaves at 0 is one not entered yet, not a month
      // without consumption.
      if (first > last || !((*sources.openYearKwh)[static_cast<std::size_t>(month - 1)] > 0))
        continue;
      double known = 0;
      std::vector<DayNumber> open;
      for (DayNumber day = first; day <= last; ++day) {
        const std::size_t i = static_cast<std::size_t>(day - from);
        // The book's estimated days count as open here, so the open year replaces them.
        if (source[i] == Source::Lastgang || source[i] == Source::Book)
          known += kwh[i];
        else
          open.push_back(day);
      }
      if (open.empty()) continue;
      // A month the better sources already exceed leaves nothing, never less.
      const double rest = std::max(0.0, (*sources.openYearKwh)[month - 1] - known);
      std::vector<double> weights;
      for (DayNumber day : open) weights.push_back(DayWeight(result.profile, day));
      const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
      for (std::size_t k = 0; k < open.size(); ++k) {
        const std::size_t i = static_cast<std::size_t>(open[k] - from);
        source[i] = Source::OpenYear;
        // Example: with 300 kWh entered and 100 kWh known from ten days, twenty open days of equal
        // weight get 10 kWh each. Open days whose weights total zero get 0.
        kwh[i] = total > 0 ? rest * weights[k] / total : 0;
      }
    }
  }

  // Estimated days alone do not make a result: at least one day must come from the Lastgang, the
  // readings or the open year.
  if (std::none_of(source.begin(), source.end(), [](Source s) {
        return s == Source::Lastgang || s == Source::Book || s == Source::OpenYear;
      })) {
    result.message = "F\xC3\xBCr den Zeitraum vom " + GermanDate(from) + " bis " + GermanDate(to) +
                     " gibt es weder Lastgang noch Z\xC3\xA4hlerst\xC3\xA4nde noch Monate des "
                     "Jahres.";
    if (!book.message.empty()) result.message += " " + book.message;
    return result;
  }

  // Days no source has (without readings): the rate of the days known,
  // kWh per day weight, times the day's weight.
  double knownKwh = 0;
  double knownWeight = 0;
  // The rate uses every day that has a source, estimates included. Example: 70 kWh over a weight
  // of 7 gives a day of weight 1.2 12 kWh.
  for (std::size_t i = 0; i < count; ++i) {
    if (source[i] == Source::None) continue;
    knownKwh += kwh[i];
    knownWeight += DayWeight(result.profile, from + static_cast<DayNumber>(i));
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (source[i] != Source::None) continue;
    source[i] = Source::Estimate;
    kwh[i] =
        knownWeight > 0
            ? knownKwh * DayWeight(result.profile, from + static_cast<DayNumber>(i)) / knownWeight
            : 0;
  }

  const std::vector<QuarterHourKwh> measured =
      QuarterHoursOfLastgang(lastgangOfPeriod, result.profile);
  // The iterator advances only on Lastgang days, taking quarters that start before the day's end,
  // so measured must be in start order.
  auto next = measured.begin();
  for (std::size_t i = 0; i < count; ++i) {
    const DayNumber day = from + static_cast<DayNumber>(i);
    if (source[i] == Source::Lastgang) {
      const UtcMinutes end = GermanDayEndUtc(day);
      while (next != measured.end() && next->start < end) result.quarters.push_back(*next++);
      continue;
    }
    // Open-year days are shaped as readings, not as estimates.
    const ConsumptionBasis basis = source[i] == Source::Estimate ? ConsumptionBasis::Schaetzung
                                                                 : ConsumptionBasis::Zaehlerstaende;
    const std::vector<QuarterHourKwh> shaped =
        QuarterHoursOfDays({DayKwh{day, kwh[i], basis}}, result.profile);
    result.quarters.insert(result.quarters.end(), shaped.begin(), shaped.end());
  }
  return result;
}
