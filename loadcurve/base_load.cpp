/*
 * Derives the Grundlast from a Lastgang's quarter-hours. NightOf reduces one day to its lowest
 * early-morning hour and NightsOf collects those nights. BaseLoadWatts takes their median over a
 * span, and MonthlyBaseLoad does the same for each month. BaseLoadYearTenthKwh and
 * BaseLoadYearCents scale a wattage to a year in whole numbers, and BaseLoadSentence words the
 * result in German.
 */
#include "loadcurve/base_load.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kNightEndMinute = 5 * 60;
constexpr int kHourQuarters = 4;

// The quarter-hours from the day's 00:00 to its 05:00, counted as they
// passed (16 on the day the clock skips 02:00, 24 when it repeats it).
int NightQuarters(DayNumber day) {
  const std::optional<UtcMinutes> end = UtcOfGermanWallTime(LocalTime{day, kNightEndMinute});
  // When 05:00 cannot be placed on the German clock, the night is taken as an ordinary 20
  // quarter-hours.
  if (!end) return 20;
  return static_cast<int>((*end - GermanDayBeginUtc(day)) / 15);
}

std::string TenthsText(long long tenths) {
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

std::optional<BaseLoadNight> NightOf(const LastgangDay& day) {
  // A day with fewer quarters than its night still counts on those it has, provided they make up
  // at least one hour.
  const int quarters = std::min(NightQuarters(day.day), static_cast<int>(day.energy.size()));
  if (quarters < kHourQuarters) return std::nullopt;
  for (int i = 0; i < quarters; ++i) {
    const QuarterSource source = day.sources[static_cast<std::size_t>(i)];
    // One quarter without a value of its own or of its hour drops the whole night.
    if (source == QuarterSource::None || source == QuarterSource::Day) return std::nullopt;
  }
  std::optional<MicroKwh> lowest;
  // Windows start at 00:00 … 04:00 and so end by 05:00.
  for (int first = 0; first + kHourQuarters <= quarters; ++first) {
    MicroKwh sum = 0;
    for (int i = first; i < first + kHourQuarters; ++i)
      sum += day.energy[static_cast<std::size_t>(i)];
    if (!lowest || sum < *lowest) lowest = sum;
  }
  return BaseLoadNight{day.day, *lowest};
}

std::vector<BaseLoadNight> NightsOf(const std::vector<LastgangDay>& days) {
  std::vector<BaseLoadNight> nights;
  for (const LastgangDay& day : days)
    if (std::optional<BaseLoadNight> night = NightOf(day)) nights.push_back(*night);
  return nights;
}

std::optional<long long> BaseLoadWatts(const std::vector<BaseLoadNight>& nights) {
  if (nights.size() < static_cast<std::size_t>(kBaseLoadMinimumNights)) return std::nullopt;
  std::vector<MicroKwh> values;
  values.reserve(nights.size());
  for (const BaseLoadNight& night : nights) values.push_back(night.energy);
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // Twice the median in µkWh, so that the mean of the middle two stays whole.
  const MicroKwh twice = n % 2 == 1 ? 2 * values[n / 2] : values[n / 2 - 1] + values[n / 2];
  // W = µkWh / 1000 = twice / 2000, half up.
  return static_cast<long long>((twice + 1000) / 2000);
}

std::vector<MonthBaseLoad> MonthlyBaseLoad(const std::vector<BaseLoadNight>& nights) {
  std::vector<MonthBaseLoad> months;
  std::vector<BaseLoadNight> ofMonth;
  // A run of nights is closed whenever the month changes, so nights must come in day order to give
  // one entry per month. An entry with fewer than seven nights keeps watts nullopt.
  const auto close = [&] {
    if (ofMonth.empty()) return;
    const CivilDate date = DateOf(ofMonth.front().day);
    months.push_back(
        {date.year, date.month, static_cast<int>(ofMonth.size()), BaseLoadWatts(ofMonth)});
    ofMonth.clear();
  };
  for (const BaseLoadNight& night : nights) {
    if (!ofMonth.empty()) {
      const CivilDate was = DateOf(ofMonth.front().day);
      const CivilDate now = DateOf(night.day);
      if (was.year != now.year || was.month != now.month) close();
    }
    ofMonth.push_back(night);
  }
  close();
  return months;
}

long long BaseLoadYearTenthKwh(long long watts) {
  // W × 8.76 kWh = W × 87.6 tenths = W × 876 / 10.
  return (watts * 876 + 5) / 10;
}

long long BaseLoadYearCents(long long tenthKwh, double pricePerKwh) {
  const long long microEuro = std::llround(pricePerKwh * 1e6);
  // tenths / 10 kWh × µ€ / 10⁶ = cents / 100  →  cents = tenths × µ€ / 10⁵.
  const long long scaled = tenthKwh * microEuro;
  // At 0.35 €/kWh, 7446 tenths × 350 000 µ€ = 2 606 100 000; plus 50 000, divided by 100 000, that
  // is 26 061 cents. A negative product rounds away from zero the same way.
  return scaled >= 0 ? (scaled + 50000) / 100000 : -((-scaled + 50000) / 100000);
}

std::string BaseLoadSentence(std::optional<long long> watts, std::optional<double> pricePerKwh) {
  if (!watts) return "Grundlast: zu wenige vollständige Nächte";
  const long long tenths = BaseLoadYearTenthKwh(*watts);
  std::string text =
      "Grundlast: " + std::to_string(*watts) + " W, im Jahr etwa " + TenthsText(tenths) + " kWh";
  // A missing, zero, negative or non-finite price leaves the euro part out.
  if (pricePerKwh && std::isfinite(*pricePerKwh) && *pricePerKwh > 0) {
    const long long cents = BaseLoadYearCents(tenths, *pricePerKwh);
    char euro[48];
    std::snprintf(euro, sizeof euro, "%lld.%02lld", cents / 100, cents % 100);
    text += std::string(" oder ") + euro + " €";
  }
  return text;
}
