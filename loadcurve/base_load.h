#pragma once

// The Grundlast: what a household draws when nothing is switched on but what
// always runs. A night counts when every quarter-hour from 00:00 to 05:00 has
// a value of its own or of its hour; its figure is the lowest sum of four
// consecutive quarter-hours starting 00:00 … 04:00, an hour's energy, whose
// Wh are that hour's mean W. The Grundlast of a span is the median of its
// nights (the mean of the middle two for an even count) rounded half up to a
// whole W, and needs at least seven nights.
//
// Per year it stands for W × 8.76 kWh (one decimal), and in euro for those
// kWh at an Arbeitspreis.

#include <optional>
#include <string>
#include <vector>

#include "loadcurve/day_curve.h"

inline constexpr int kBaseLoadMinimumNights = 7;

struct BaseLoadNight {
  DayNumber day = 0;
  MicroKwh energy = 0;  // the lowest hour; µkWh / 1000 = W
};

// The night of a day, or nullopt when a quarter-hour of 00:00–05:00 has no
// value (a share of a daily value is none: it says nothing of the night).
std::optional<BaseLoadNight> NightOf(const LastgangDay& day);

std::vector<BaseLoadNight> NightsOf(const std::vector<LastgangDay>& days);

// The median of the nights in whole W, rounded half up; nullopt with fewer
// than kBaseLoadMinimumNights.
std::optional<long long> BaseLoadWatts(const std::vector<BaseLoadNight>& nights);

// The base load of each calendar month the nights touch, January first.
struct MonthBaseLoad {
  int year = 0;
  int month = 0;  // 1..12
  int nights = 0;
  std::optional<long long> watts;
};
std::vector<MonthBaseLoad> MonthlyBaseLoad(const std::vector<BaseLoadNight>& nights);

// W × 8.76 kWh in tenths of a kWh, rounded half up (85 W: 744.6 kWh).
long long BaseLoadYearTenthKwh(long long watts);

// Those kWh (as rounded) at a price in €/kWh, in cents rounded half up;
// the price is taken to millionths of a euro.
long long BaseLoadYearCents(long long tenthKwh, double pricePerKwh);

// "Grundlast: 85 W, im Jahr etwa 744.6 kWh oder 260.61 €"; without a price
// the sentence ends after the kWh; without a figure "Grundlast: zu wenige
// vollständige Nächte".
std::string BaseLoadSentence(std::optional<long long> watts, std::optional<double> pricePerKwh);
