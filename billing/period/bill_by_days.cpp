/*
 * Computes a bill by days. It checks the period, sorts a copy of the tariffs by start date and
 * splits the period at each tariff start. It checks that each tariff can price the zones, then
 * takes per-day consumption from ConsumptionByDays. For every tariff period it adds one energy
 * line per zone, plus Grundpreis and credit lines. Alongside, it accumulates each day's kWh, euro
 * and measured flag in bill.daily. The cost is the sum of the rounded lines, and the advances due
 * in the period are set against it. Any failure returns an outcome holding only a German message.
 */
#include "billing/period/bill_by_days.h"

#include <algorithm>
#include <cmath>

#include "billing/cents.h"
#include "billing/period/billing_period.h"

namespace {

// Beyond this no household's kWh go; a figure above it is a fault upstream.
constexpr double kKwhLimit = 1e9;

// A stretch from..to, inclusive, under one tariff. row points into the sorted copy made in
// ComputeBill, so it is valid only while that vector lives.
struct TariffPeriod {
  DayNumber from = 0;
  DayNumber to = 0;
  const TariffRow* row = nullptr;
};

// The tariff periods that cover from..to, or the message for the first day
// without a tariff.
std::vector<TariffPeriod> TariffPeriods(const std::vector<TariffRow>& rows, DayNumber from,
                                        DayNumber to, std::string& message) {
  std::vector<TariffPeriod> periods;
  if (rows.empty()) {
    message =
        "Es ist kein Tarif eingetragen: bitte legen Sie unter \xE2\x80\x9ETarife...\xE2\x80\x9C "
        "einen an.";
    return periods;
  }
  if (TariffOn(rows, from) == nullptr) {
    message = "Für den " + GermanDate(from) + " gibt es keinen Tarif: der erste gilt ab " +
              GermanDate(rows.front().validFrom) +
              ". Bitte ergänzen Sie die Tarife oder wählen Sie einen späteren Beginn.";
    return periods;
  }
  for (DayNumber start = from; start <= to;) {
    const TariffRow* row = TariffOn(rows, start);
    // The found row's index gives the next row. Its validFrom minus one ends this period, clamped
    // to to, and the last row runs to the end. With rows from 1 Jan and 1 Jul and a period from 1
    // Mar to 28 Feb of the next year, this gives 1 Mar – 30 Jun and 1 Jul – 28 Feb.
    const std::size_t next = static_cast<std::size_t>(row - rows.data()) + 1;
    const DayNumber end = next < rows.size() ? std::min(rows[next].validFrom - 1, to) : to;
    periods.push_back({start, end, row});
    start = end + 1;
  }
  return periods;
}

// Why a tariff cannot price the zones, or empty.
std::string TariffProblem(const TariffRow& row, const std::vector<ZoneDays>& zones) {
  // The negated test also rejects NaN. A missing price on the settings row (validFrom
  // kSettingsTariffFrom) points to the settings; any other row is named.
  if (!(std::isfinite(row.price) && row.price > 0)) {
    if (row.validFrom == kSettingsTariffFrom)
      return "Es ist kein Strompreis eingetragen: bitte geben Sie einen Preis pro kWh oder unter "
             "\xE2\x80\x9ETarife...\xE2\x80\x9C einen Tarif ein.";
    return TariffName(row) + " hat keinen Arbeitspreis.";
  }
  // An NT price is demanded only when some zone is Low.
  const bool lowZone = std::any_of(zones.begin(), zones.end(),
                                   [](const ZoneDays& z) { return z.zone == PriceZone::Low; });
  if (lowZone && !PricesNt(row)) return NoPriceNtMessage(row);
  return {};
}

double ZonePrice(const TariffRow& row, PriceZone zone) {
  return zone == PriceZone::Low ? row.priceNt.value_or(0) : row.price;
}

// A yearly amount for the days from..to, each day at year / 365, or / 366
// in a leap year: year × (366 a + 365 b) / (365 × 366) for a days of common
// and b days of leap years, rounded once.
long long ByDays(long long yearlyCents, DayNumber from, DayNumber to) {
  long long common = 0;
  long long leap = 0;
  // Splits from..to at year ends. For example, 36500 cents a year over 10 common-year days gives
  // 36500 × 3660 / 133590 = 1000 cents. Over 10 leap-year days it gives 36500 × 3650 / 133590 ≈
  // 997.27, which RoundQuotient rounds.
  for (DayNumber day = from; day <= to;) {
    const int year = DateOf(day).year;
    const DayNumber yearEnd = std::min(DayOf(year + 1, 1, 1) - 1, to);
    (IsLeapYear(year) ? leap : common) += yearEnd - day + 1;
    day = yearEnd + 1;
  }
  return RoundQuotient(yearlyCents * (366 * common + 365 * leap), 365LL * 366);
}

BillLine DaysLine(BillLineKind kind, const TariffPeriod& period, long long yearlyCents) {
  BillLine line;
  line.kind = kind;
  line.from = period.from;
  line.to = period.to;
  line.days = period.to - period.from + 1;
  // Only a Grundpreis line carries perMonth, so its text can show the tariff's monthly figure.
  if (kind == BillLineKind::BaseFee) line.perMonth = period.row->baseFeeMonth;
  line.perYear = static_cast<double>(yearlyCents) / 100;
  const long long cents = ByDays(yearlyCents, period.from, period.to);
  // The credit is negated so that summing the lines subtracts it.
  line.cents = kind == BillLineKind::Credit ? -cents : cents;
  return line;
}

}  // namespace

BillOutcome ComputeBill(const BillInput& input) {
  BillOutcome outcome;
  outcome.message = CheckBillPeriod(input.from, input.to);
  if (!outcome.message.empty()) return outcome;

  // A stable sort keeps rows with the same validFrom in their input order. TariffPeriods walks the
  // rows in date order.
  std::vector<TariffRow> rows = input.tariffs;
  std::stable_sort(rows.begin(), rows.end(), [](const TariffRow& a, const TariffRow& b) {
    return a.validFrom < b.validFrom;
  });
  const std::vector<TariffPeriod> periods =
      TariffPeriods(rows, input.from, input.to, outcome.message);
  if (periods.empty()) return outcome;
  // Every tariff period is checked before any consumption is computed, and the first problem found
  // is returned.
  for (const TariffPeriod& period : periods) {
    outcome.message = TariffProblem(*period.row, input.zones);
    if (!outcome.message.empty()) return outcome;
  }

  ConsumptionOutcome consumption =
      ConsumptionByDays(input.zones, input.profile, input.from, input.to);
  if (!consumption.consumption) {
    outcome.message = consumption.message;
    return outcome;
  }
  const PeriodConsumption& days = *consumption.consumption;

  Bill bill;
  bill.from = input.from;
  bill.to = input.to;
  bill.days = input.to - input.from + 1;
  bill.basis = days.basis;
  bill.profile = input.profile;
  // One BillDay per day of the inclusive period. measured starts true, so the && below turns it
  // false once any zone is estimated on that day.
  for (int i = 0; i < bill.days; ++i) bill.daily.push_back({input.from + i, 0, true, 0});

  for (const TariffPeriod& period : periods) {
    const TariffRow& row = *period.row;
    const long long fee = YearlyBaseFeeCents(row);
    const long long credit = YearlyCreditCents(row);
    for (const ZoneConsumption& zone : days.zones) {
      const double price = ZonePrice(row, zone.zone);
      BillLine line;
      line.from = period.from;
      line.to = period.to;
      line.zone = zone.zone;
      line.price = price;
      for (DayNumber day = period.from; day <= period.to; ++day) {
        // Both zone.days and bill.daily are indexed by day − input.from.
        const ConsumptionDay& d = zone.days[static_cast<std::size_t>(day - input.from)];
        BillDay& billDay = bill.daily[static_cast<std::size_t>(day - input.from)];
        line.kwh += d.kwh;
        billDay.kwh += d.kwh;
        billDay.euro += d.kwh * price;
        billDay.measured = billDay.measured && d.measured;
        (d.measured ? bill.measuredKwh : bill.estimatedKwh) += d.kwh;
      }
      // The negated test also catches NaN and infinity, stopping a huge figure before it becomes
      // integer cents. Below, the cents are kWh × ten-thousandths of the price / 100: 100 kWh at
      // 0.145 gives 100 × 1450 / 100 = 1450.
      if (!(std::fabs(line.kwh) <= kKwhLimit)) {
        outcome.message = "Der Verbrauch vom " + GermanDate(period.from) + " bis " +
                          GermanDate(period.to) + " ist für einen Haushalt zu groß.";
        return outcome;
      }
      // Whole ten-thousandths keep a price of 0.145 €/kWh exact.
      line.cents = RoundCents(line.kwh * static_cast<double>(TenThousandthsOf(price)) / 100);
      bill.lines.push_back(line);
    }
    // Each day's euro gets (Grundpreis − credit) divided by the days of its own year, unrounded.
    // The daily sums can therefore differ from the rounded lines by a few cents.
    for (DayNumber day = period.from; day <= period.to; ++day) {
      const double yearDays = DaysInYear(DateOf(day).year);
      bill.daily[static_cast<std::size_t>(day - input.from)].euro +=
          static_cast<double>(fee - credit) / 100 / yearDays;
    }
    // A zero Grundpreis or credit adds no line.
    if (fee > 0) bill.lines.push_back(DaysLine(BillLineKind::BaseFee, period, fee));
    if (credit > 0) bill.lines.push_back(DaysLine(BillLineKind::Credit, period, credit));
  }

  for (const BillLine& line : bill.lines) bill.costCents += line.cents;
  for (const BillDay& day : bill.daily) bill.measuredDays += day.measured ? 1 : 0;
  // Half-up percent in integers: (200m + d) / 2d equals floor(100m / d + 0.5). One measured day of
  // 3 gives 203 / 6 = 33; two of 3 give 403 / 6 = 67.
  bill.measuredPercent = (200 * bill.measuredDays + bill.days) / (2 * bill.days);

  bill.advances = AdvancesDue(input.advances, input.from, input.to);
  bill.plannedAdvanceCents = input.advances.cents;
  bill.advancesCents = AdvancesSum(bill.advances);
  bill.differenceCents = bill.costCents - bill.advancesCents;
  bill.advanceCount = input.advances.count;
  bill.suggestedAdvance = WholeEurosUp(bill.costCents, input.advances.count);
  outcome.bill = std::move(bill);
  // A successful outcome carries the bill and an empty message.
  outcome.message.clear();
  return outcome;
}
