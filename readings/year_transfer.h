#pragma once

// "In das Jahr übernehmen...": the twelve months of a year as the source
// gives them (the readings' spread, or the readings joined with other values
// of days), beside what the year holds. A complete month whose text
// differs from the year's is ticked. A partial one is not offered: the
// year would take it as a whole month with the whole base fee. Neither is
// an empty one, or one whose Bezug comes out below zero (a netting meter in
// a sunny month). The month's euro figure is the caller's: price and base
// fee, or later the tariffs in force.

#include <array>
#include <functional>
#include <string>

#include "readings/reading_spread.h"

struct TransferMonth {
  MonthFigure bezug;
  double kwh = 0;        // the Bezug rounded to the cent, as its text shows it
  std::string kwhText;   // "%.2f kWh"
  double euro = 0;       // the caller's figure for kwh
  std::string heldText;  // the year's kWh text of the month now
  bool differs = false;  // kwhText is not heldText
  bool offered = false;  // may be ticked
  bool ticked = false;   // ticked at first
  // Why a month with readings is not offered, where its reasons do not say
  // it already: "der 01.01.2026 ist nicht gemessen" (its first day without
  // readings around it), "der Bezug liegt unter null".
  std::string notOffered;
};

// "vollständig", "teilweise 30/31 Tage, der 01.01.2026 ist nicht gemessen",
// "teilweise 16/31 Tage, Stand sinkt am 15.03.2026", "leer": the state with
// every reason, then the month's notes ("vollständig, Lastgang 312.40 kWh,
// Zählerstände 318.10 kWh").
std::string TransferStateText(const TransferMonth& month);

// The euro of a month (1 = January) of `kwh` kWh.
using MonthEuro = std::function<double(int year, int month, double kwh)>;

// heldKwhTexts: the year's kWh texts beside the months (index 0 = January).
std::array<TransferMonth, 12> TransferYear(const BezugDaySource& source, int year,
                                           const std::array<std::string, 12>& heldKwhTexts,
                                           const MonthEuro& euroOf);
