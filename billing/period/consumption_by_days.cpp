/*
 * Computes each zone's day-by-day consumption over a billing period and estimates the days that
 * were not measured. ConsumptionByDays first copies each zone's series into a window running from
 * 365 days before `from` up to `to`; Known keeps only the measured days with a finite kWh. It then
 * picks one estimate basis for all zones and hands each window to a ZoneEstimator. The estimator
 * builds prefix sums over the window and gives each unmeasured day a rate × weight, where the rate
 * comes from the 365 days before that day. The whole run is refused when the period holds no
 * measured day, or when some zone cannot be estimated at all.
 */
#include "billing/period/consumption_by_days.h"

#include <cmath>

namespace {

constexpr int kYear = 365;

std::string_view ZoneName(PriceZone zone) {
  switch (zone) {
    case PriceZone::Single:
      return "Der Verbrauch";
    case PriceZone::High:
      return "Der Hochtarif (HT)";
    case PriceZone::Low:
      return "Der Niedertarif (NT)";
  }
  return {};
}

// C++'s % truncates toward zero, so a negative value needs correcting: -3 % 365 is -3, which
// becomes 362.
int PositiveModulo(int value, int divisor) {
  const int rest = value % divisor;
  return rest < 0 ? rest + divisor : rest;
}

// A zone's days from the window's first day (A − 365) to B as the series
// gives them.
std::vector<ConsumptionDay> Known(const ZoneDays& zone, DayNumber first, DayNumber last) {
  // Index 0 is the day `first`. Days outside the series, unmeasured days and non-finite ones all
  // stay at the default of 0 kWh, not measured.
  std::vector<ConsumptionDay> known(static_cast<std::size_t>(last - first + 1));
  for (DayNumber day = first; day <= last; ++day) {
    const long long at = static_cast<long long>(day) - zone.first;
    if (at < 0 || at >= static_cast<long long>(zone.days.size())) continue;
    const ConsumptionDay& given = zone.days[static_cast<std::size_t>(at)];
    if (given.measured && std::isfinite(given.kwh)) known[day - first] = given;
  }
  return known;
}

// Looks only at the first 365 entries, which are the year before the period; the window is always
// at least that long because it runs from from − 365 to to ≥ from. One gap or negative day rules
// the year out, and so does a total of 0.
bool GivesPreviousYear(const std::vector<ConsumptionDay>& known) {
  double sum = 0;
  for (int i = 0; i < kYear; ++i) {
    if (!known[i].measured || known[i].kwh < 0) return false;
    sum += known[i].kwh;
  }
  return sum > 0;
}

class ZoneEstimator {
 public:
  ZoneEstimator(const ZoneDays& zone, std::vector<ConsumptionDay> known, LoadProfile profile,
                EstimateBasis basis, DayNumber from)
      : m_zone(zone),
        m_known(std::move(known)),
        m_profile(profile),
        m_basis(basis),
        m_windowFirst(from - kYear) {
    // The prefix vectors have size + 1 entries: entry i is the sum over the indexes below i, so
    // entry 0 is 0.
    const std::size_t size = m_known.size();
    m_weight.resize(size);
    m_kwhSum.assign(size + 1, 0);
    m_weightSum.assign(size + 1, 0);
    m_count.assign(size + 1, 0);
    for (std::size_t i = 0; i < size; ++i) {
      // m_known has already been moved in at this point, and Weight needs it for the PreviousYear
      // basis.
      m_weight[i] = Weight(m_windowFirst + static_cast<DayNumber>(i));
      const bool measured = m_known[i].measured;
      m_kwhSum[i + 1] = m_kwhSum[i] + (measured ? m_known[i].kwh : 0);
      m_weightSum[i + 1] = m_weightSum[i] + (measured ? m_weight[i] : 0);
      m_count[i + 1] = m_count[i] + (measured ? 1 : 0);
    }
  }

  // The period's days, or nullopt when one is to be estimated and the zone
  // has no measured day to estimate it from.
  std::optional<std::vector<ConsumptionDay>> Days(DayNumber from, DayNumber to) {
    std::vector<ConsumptionDay> days;
    for (DayNumber day = from; day <= to; ++day) {
      // The period's first day maps to index 365, since the window starts 365 days before it.
      const std::size_t at = static_cast<std::size_t>(day - m_windowFirst);
      if (m_known[at].measured) {
        days.push_back(m_known[at]);
        continue;
      }
      // `at` is at least 365 here, so RateBefore's at − 365 cannot wrap around.
      const std::optional<double> rate = RateBefore(at);
      if (!rate) return std::nullopt;
      // An estimated day is marked as not measured, so a later step can tell it apart from a
      // measured one.
      days.push_back({*rate * m_weight[at], false});
    }
    return days;
  }

 private:
  double Weight(DayNumber day) const {
    if (m_basis == EstimateBasis::LoadProfile) return DayWeight(m_profile, day);
    // The day at the same place in the year before the period.
    return m_known[static_cast<std::size_t>(PositiveModulo(day - m_windowFirst, kYear))].kwh;
  }

  // The 365 days before the day at index `at` are the indexes at − 365 … at − 1.
  std::optional<double> RateBefore(std::size_t at) {
    const std::size_t begin = at - kYear;
    // Example: if 100 of the 365 days are measured, with 300 kWh and a weight sum of 0.25, the
    // rate is 1200, and an estimated day of weight 0.003 gets 3.6 kWh.
    if (m_count[at] - m_count[begin] > 0) {
      const double weight = m_weightSum[at] - m_weightSum[begin];
      if (weight > 0) return (m_kwhSum[at] - m_kwhSum[begin]) / weight;
    }
    // Used when the window has no measured day or its weights sum to 0 or less.
    return RateOfAllMeasuredDays();
  }

  std::optional<double> RateOfAllMeasuredDays() {
    // Computed at most once per estimator and then cached. It covers every measured, finite day of
    // the whole series, including days outside the window.
    if (!m_allDaysKnown) {
      double kwh = 0;
      double weight = 0;
      for (std::size_t i = 0; i < m_zone.days.size(); ++i) {
        const ConsumptionDay& day = m_zone.days[i];
        if (!day.measured || !std::isfinite(day.kwh)) continue;
        kwh += day.kwh;
        weight += Weight(m_zone.first + static_cast<DayNumber>(i));
      }
      // A total weight of 0 or less leaves the rate unknown, and Days then returns nullopt.
      m_allDays = weight > 0 ? std::optional<double>(kwh / weight) : std::nullopt;
      m_allDaysKnown = true;
    }
    return m_allDays;
  }

  // A reference into the caller's zones: the estimator must not outlive the vector passed to
  // ConsumptionByDays.
  const ZoneDays& m_zone;
  std::vector<ConsumptionDay> m_known;
  LoadProfile m_profile;
  EstimateBasis m_basis;
  DayNumber m_windowFirst;
  std::vector<double> m_weight;
  // Sums over the measured days before each index, so that a window's sum is
  // one difference.
  std::vector<double> m_kwhSum;
  std::vector<double> m_weightSum;
  std::vector<int> m_count;
  std::optional<double> m_allDays;
  bool m_allDaysKnown = false;
};

}  // namespace

// The labels follow the PriceZone order: one tariff, then HT, then NT.
std::string_view PriceLabel(PriceZone zone) {
  switch (zone) {
    case PriceZone::Single:
      return "Arbeitspreis";
    case PriceZone::High:
      return "Arbeitspreis HT";
    case PriceZone::Low:
      return "Arbeitspreis NT";
  }
  return {};
}

ConsumptionOutcome ConsumptionByDays(const std::vector<ZoneDays>& zones, LoadProfile profile,
                                     DayNumber from, DayNumber to) {
  ConsumptionOutcome outcome;
  // Must match the ZoneEstimator's m_windowFirst, because both index the same window vectors.
  const DayNumber windowFirst = from - kYear;
  std::vector<std::vector<ConsumptionDay>> known;
  bool anyMeasured = false;
  // With no zones, the basis is the load profile; otherwise every zone must supply a full previous
  // year.
  bool previousYear = !zones.empty();
  for (const ZoneDays& zone : zones) {
    known.push_back(Known(zone, windowFirst, to));
    // Only indexes from 365 on belong to the period, so measured days in the year before it do not
    // count here.
    for (std::size_t i = kYear; i < known.back().size(); ++i)
      anyMeasured = anyMeasured || known.back()[i].measured;
    previousYear = previousYear && GivesPreviousYear(known.back());
  }
  if (!anyMeasured) {
    outcome.message = "Im Abrechnungszeitraum " + GermanDate(from) + " – " + GermanDate(to) +
                      " liegt kein einziger gemessener Tag: bitte tragen Sie Zählerstände ein.";
    return outcome;
  }

  PeriodConsumption consumption;
  consumption.from = from;
  consumption.to = to;
  // All zones share one basis, even when a single zone lacks a full previous year.
  consumption.basis = previousYear ? EstimateBasis::PreviousYear : EstimateBasis::LoadProfile;
  for (std::size_t z = 0; z < zones.size(); ++z) {
    // known[z] is moved into the estimator and not used again.
    ZoneEstimator estimator(zones[z], std::move(known[z]), profile, consumption.basis, from);
    std::optional<std::vector<ConsumptionDay>> days = estimator.Days(from, to);
    if (!days) {
      outcome.message = std::string(ZoneName(zones[z].zone)) +
                        " hat keinen einzigen gemessenen Tag: er lässt sich nicht schätzen.";
      return outcome;
    }
    consumption.zones.push_back({zones[z].zone, std::move(*days)});
  }
  outcome.consumption = std::move(consumption);
  return outcome;
}
