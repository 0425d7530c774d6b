#pragma once

// The Lastgang's days among the readings' days. A German day whose every
// quarter-hour (92, 96 or 100) has a Bezug value, gemessen or Ersatzwert,
// given by values of any length, is known exactly: it is a measured day with
// the Lastgang's kWh. The readings fill the days around them:
//   - inside a reading interval, the interval's energy less the sum of its
//     Lastgang days is spread over its other days as the readings alone
//     spread it (evenly or by the load profile); where the Lastgang days
//     already hold more than the interval, those other days stay unmeasured
//     and the month names why;
//   - HT and NT stay with their readings, and so does a Saldo meter's net
//     figure, which the Lastgang's Bezug is not: the Lastgang serves only
//     days that no HT, NT or Saldo interval covers.
// Without Lastgang days every figure is the readings' own, to the bit.

#include <map>
#include <utility>
#include <vector>

#include "loadcurve/interval.h"
#include "loadcurve/lastgang_file.h"
#include "readings/reading_spread.h"

// The complete days of the Lastgang's Bezug and their exact energy. A day
// on which values overlap (which a kept file never holds) is not complete.
using LastgangDays = std::map<DayNumber, MicroKwh>;
LastgangDays CompleteLastgangDays(const std::vector<LoadInterval>& intervals);
// The same of the rows of Lastgang.csv.
LastgangDays CompleteLastgangDays(const std::vector<LastgangRow>& rows);

// The household's Bezug from its readings and its Lastgang.
class MergedBezug : public BezugDaySource {
 public:
  MergedBezug(ReadingSpread spread, LastgangDays lastgang);

  const ReadingSpread& spread() const { return m_spread; }
  const LastgangDays& lastgang() const { return m_lastgang; }

  // ReadingSpread::BezugDays with the Lastgang's days.
  DaySeries BezugDays(DayNumber from, DayNumber to) const override;
  // ReadingSpread::SingleTariffDays with the Lastgang's days, which are
  // priced at the one Arbeitspreis.
  DaySeries SingleTariffDays(DayNumber from, DayNumber to) const;
  // A register's own days as its readings give them (HT and NT keep theirs).
  DaySeries Days(Register reg, DayNumber from, DayNumber to) const override;
  // ReadingSpread::BezugMonth of the merged days. Its reasons add the
  // reading intervals whose Lastgang days hold more than they do; a month
  // that both the Lastgang and the readings cover completely, whose figures
  // differ by more than 1 % of the readings' kWh, notes both:
  // "Lastgang 312.40 kWh, Zählerstände 318.10 kWh" (the Lastgang's figure
  // is the month's).
  MonthFigure BezugMonth(int year, int month) const override;

 private:
  // A reading interval that a Lastgang day falls in.
  struct Touched {
    DayNumber from = 0;  // its days are those after `from` ...
    DayNumber to = 0;    // ... up to and including `to`
    double energy = 0;   // kWh of the readings
    // The readings' energy less its Lastgang days, exact; below zero the
    // days it leaves are unmeasured.
    MicroKwh remainder = 0;
    double weight = 0;  // Σ w over its days
    double rest = 0;    // Σ w over its days without the Lastgang
  };
  bool Serves(DayNumber day) const;
  double WeightOf(DayNumber day) const;
  DaySeries Merge(DaySeries series) const;

  ReadingSpread m_spread;
  LastgangDays m_lastgang;
  // Days that an HT, NT or Saldo interval covers: [from + 1, to].
  std::vector<std::pair<DayNumber, DayNumber>> m_kept;
  std::vector<Touched> m_touched;
};
