/*
 * Turns the Zählerbuch's readings into one DayKwh for each day from `from` to `to`.
 * ZonesOfReadings splits the readings into price zones and picks the profile. ConsumptionByDays
 * spreads each zone over the days, and the loop adds the zones up day by day. If either step
 * fails, `days` stays empty and `message` says why in German.
 */
#include "market/consumption_from_book.h"

#include "billing/period/bill_from_household_files.h"
#include "billing/period/consumption_by_days.h"

BookDays DaysFromBook(const std::vector<Reading>& readings, DayNumber from, DayNumber to,
                      const LastgangDays& lastgang) {
  BookDays result;
  BookZones zones = ZonesOfReadings(readings, from, to, lastgang);
  result.profile = zones.profile;
  if (zones.zones.empty()) {
    result.message = "Das Z\xC3\xA4hlerbuch enth\xC3\xA4lt keinen Z\xC3\xA4hlerstand des Bezugs.";
    return result;
  }
  const ConsumptionOutcome outcome = ConsumptionByDays(zones.zones, zones.profile, from, to);
  if (!outcome.consumption) {
    result.message = outcome.message;
    return result;
  }
  // Index i is the day's offset into each zone's days, so `from` maps to 0. A zone with fewer days
  // than the period adds nothing to the later days.
  for (DayNumber day = from; day <= to; ++day) {
    const std::size_t i = static_cast<std::size_t>(day - from);
    DayKwh d{day, 0, ConsumptionBasis::Zaehlerstaende};
    for (const ZoneConsumption& zone : outcome.consumption->zones) {
      if (i >= zone.days.size()) continue;
      d.kwh += zone.days[i].kwh;
      if (zone.zone == PriceZone::Low) d.lowKwh += zone.days[i].kwh;
      // One estimated zone is enough to make the whole day Schätzung.
      if (!zone.days[i].measured) d.basis = ConsumptionBasis::Schaetzung;
    }
    // NT kWh is kept only on days that every zone measured; a partly estimated day gets 0 here.
    if (d.basis != ConsumptionBasis::Zaehlerstaende) d.lowKwh = 0;
    result.days.push_back(d);
  }
  return result;
}
