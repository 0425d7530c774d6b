/*
 * Builds the input of ComputeBill from what the household keeps. ZonesOfReadings turns the
 * readings, and the Lastgang days, into one daily series per price zone. StoredBillTexts fills the
 * fields from the stored settings or a proposed period, and PeriodSettingsOf picks what to store
 * from a checked plan. BillFromBook checks the typed texts, gathers zones and tariffs, and hands
 * them to ComputeBill.
 */
#include "billing/period/bill_from_household_files.h"

#include <algorithm>
#include <set>

#include "readings/reading_spread.h"

namespace {

// Single comes from Bezug or Saldo readings, High from Bezug HT and Low from Bezug NT. A value
// outside the three zones gives false.
bool GivesZone(const Reading& reading, PriceZone zone) {
  switch (zone) {
    case PriceZone::Single:
      return reading.reg == Register::Bezug || reading.reg == Register::Saldo;
    case PriceZone::High:
      return reading.reg == Register::BezugHT;
    case PriceZone::Low:
      return reading.reg == Register::BezugNT;
  }
  return false;
}

// Whether a reading gives the zone. A meter with HT or NT readings reads
// its Bezug as HT + NT: its Bezug readings give no zone of their own.
bool HasZone(const std::vector<Reading>& readings, PriceZone zone) {
  // These are the meters with HT or NT readings. Their Bezug readings are skipped below, so a
  // total is not counted beside HT + NT.
  std::set<std::string> twoTariff;
  for (const Reading& r : readings) {
    if (r.reg == Register::BezugHT || r.reg == Register::BezugNT) twoTariff.insert(r.meter);
  }
  return std::any_of(readings.begin(), readings.end(), [&](const Reading& r) {
    return GivesZone(r, zone) && (r.reg != Register::Bezug || twoTariff.count(r.meter) == 0);
  });
}

std::optional<DayNumber> LastBillingReading(const std::vector<Reading>& readings) {
  std::optional<DayNumber> last;
  for (const Reading& r : readings) {
    // The latest Abrechnung reading's day, or empty when there is none.
    if (r.kind == ReadingKind::Abrechnung && (!last || r.day > *last)) last = r.day;
  }
  return last;
}

std::optional<DayNumber> FirstReading(const std::vector<Reading>& readings) {
  std::optional<DayNumber> first;
  for (const Reading& r : readings) {
    if (!first || r.day < *first) first = r.day;
  }
  return first;
}

}  // namespace

BookZones ZonesOfReadings(const std::vector<Reading>& readings, DayNumber from, DayNumber to,
                          const LastgangDays& lastgang) {
  BookZones result;
  const MergedBezug merged(ReadingSpread(readings, SpreadMode::Profile), lastgang);
  const ReadingSpread& spread = merged.spread();
  result.profile = spread.profile();
  const auto span = spread.Span();
  // Without readings and without a Lastgang, or with to before from, the result has no zones but
  // keeps the profile.
  if ((!span && lastgang.empty()) || to < from) return result;
  // The estimate looks back from every day of the period, and the previous
  // year's shape a year further: the series start with the readings, or
  // with the Lastgang's first day.
  DayNumber first = from;
  // The series start may move earlier than from: to the day after the reading span's first day, or
  // to the Lastgang's first day.
  if (span) first = std::min(span->first + 1, first);
  if (!lastgang.empty()) first = std::min(lastgang.begin()->first, first);
  const DayNumber end = to + 1;
  const DaySeries bezug = merged.BezugDays(first, end);
  for (const PriceZone zone : {PriceZone::Single, PriceZone::High, PriceZone::Low}) {
    const bool given = HasZone(spread.readings(), zone);
    // A zone no reading gives is skipped. The exception is Single when a Lastgang exists.
    if (!given && (zone != PriceZone::Single || lastgang.empty())) continue;
    const DaySeries series = zone == PriceZone::Single ? merged.SingleTariffDays(first, end)
                             : zone == PriceZone::High ? spread.Days(Register::BezugHT, first, end)
                                                       : spread.Days(Register::BezugNT, first, end);
    // Without readings of its own the Arbeitspreis is billed only for
    // Lastgang days of the period.
    if (!given && std::none_of(series.measured.begin() + (from - first), series.measured.end(),
                               [](std::uint8_t measured) { return measured != 0; })) {
      // series.measured is indexed from first, so begin() + (from − first) is the period's first
      // day. A Single zone with no readings of its own is kept only if some day from there on is
      // measured.
      continue;
    }
    // ZoneDays start at first, not at from, with one entry per series day.
    ZoneDays days{zone, first, {}};
    days.days.reserve(series.kwh.size());
    for (std::size_t i = 0; i < series.kwh.size(); ++i) {
      // bezug and series both span first..end, so index i is the same day in both.
      const bool measured = series.measured[i] != 0;
      // The other meter's day: measured there, nothing here.
      if (!measured && bezug.measured[i] != 0) {
        days.days.push_back({0.0, true});
      } else {
        days.days.push_back({series.kwh[i], measured});
      }
    }
    result.zones.push_back(std::move(days));
  }
  return result;
}

BillTexts StoredBillTexts(const BillingSettings& billing, const BillPeriodSettings& period,
                          const std::vector<Reading>& readings) {
  BillTexts texts;
  const BillingTexts stored = TextsOf(billing);
  texts.advance = stored.advance;
  texts.advanceCount = stored.advanceCount;
  texts.dueDay = std::to_string(period.dueDay);
  if (period.changeFrom) texts.changeFrom = GermanDate(*period.changeFrom);
  texts.newAdvance = period.newAdvance;
  // A stored period needs both ends. Otherwise one is proposed from the last billing reading and
  // the first reading. When none can be proposed, from and to stay as they were set.
  if (period.from && period.to) {
    texts.from = GermanDate(*period.from);
    texts.to = GermanDate(*period.to);
  } else if (const auto proposed =
                 DefaultBillPeriod(LastBillingReading(readings), FirstReading(readings))) {
    texts.from = GermanDate(proposed->from);
    texts.to = GermanDate(proposed->to);
  }
  return texts;
}

BillPeriodSettings PeriodSettingsOf(const BillPlan& plan, const BillTexts& texts) {
  BillPeriodSettings settings;
  settings.from = plan.period.from;
  settings.to = plan.period.to;
  settings.dueDay = plan.advances.dueDay;
  settings.changeFrom = plan.advances.changeFrom;
  // The new advance is stored only together with a change date.
  if (plan.advances.changeFrom) settings.newAdvance = texts.newAdvance;
  return settings;
}

BillOutcome BillFromBook(const BookBillRequest& request) {
  BillOutcome outcome;
  // The typed texts are checked first, and their message is returned as it stands.
  const BillPlanCheck check = CheckBillTexts(request.texts);
  if (!check.plan) {
    outcome.message = check.message;
    return outcome;
  }
  const BillPlan& plan = *check.plan;
  BookZones zones =
      ZonesOfReadings(request.readings, plan.period.from, plan.period.to, request.lastgang);
  BillInput input;
  input.from = plan.period.from;
  input.to = plan.period.to;
  input.zones = std::move(zones.zones);
  input.profile = zones.profile;
  // TariffsOrSettings takes the Tarife.csv rows, or the settings' price and monthly base fee when
  // there are none.
  input.tariffs =
      TariffsOrSettings(request.tariffRows, request.settingsPrice, request.settingsBaseFee);
  input.advances = plan.advances;
  return ComputeBill(input);
}
