#pragma once

// The readings spread over days and months. Day d of an interval gets its
// energy E × w(d) / Σ w over the interval: w = 1 "gleichmäßig", or the
// load profile's weight of the day "nach Standardlastprofil" (H25, or P25
// once the household has Saldo, Einspeisung or Erzeugung readings). The
// profile shapes the Bezug side only; Einspeisung and Erzeugung are always
// spread evenly. The months of a register add up to the differences of its
// readings, leap years and New Year included.
//
// The Bezug of a day is Bezug + Bezug HT + Bezug NT + Saldo, except that a
// meter with HT or NT readings does not add its own Bezug: it shows
// 1.8.0 = 1.8.1 + 1.8.2, which stays a check.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "readings/load_profile.h"
#include "readings/reading.h"
#include "readings/reading_conflicts.h"

enum class SpreadMode { Even, Profile };
// "gleichmäßig", "nach Standardlastprofil".
std::string_view SpreadModeName(SpreadMode mode);
// The mode of a name; nullopt for any other text.
std::optional<SpreadMode> SpreadModeNamed(std::string_view name);

// H25, or P25 as soon as any reading is of Saldo, Einspeisung or Erzeugung.
LoadProfile ProfileOf(const std::vector<Reading>& readings);

// The days from `first` on, one entry per day.
struct DaySeries {
  DayNumber first = 0;
  std::vector<double> kwh;             // the day's energy
  std::vector<std::uint8_t> measured;  // 1 when the day lies in an interval
};

enum class MonthState { Complete, Partial, Empty };

struct MonthFigure {
  int year = 0;
  int month = 1;   // 1 = January
  double kwh = 0;  // the sum of its days
  int measuredDays = 0;
  int days = 0;
  MonthState state = MonthState::Empty;
  // Why days of it are not measured although readings surround them, one
  // reason per contradiction of the readings.
  std::vector<std::string> reasons;
  // What else the month's figure should be read with (empty from readings
  // alone).
  std::vector<std::string> notes;
};

// "vollständig", "teilweise 12/31 Tage", "leer".
std::string MonthStateText(const MonthFigure& month);

// A two-tariff meter's 1.8.0 against 1.8.1 + 1.8.2 on a day it has all three.
struct TariffDifference {
  std::string meter;
  DayNumber day = 0;
  MilliKwh bezug = 0;     // 1.8.0
  MilliKwh htPlusNt = 0;  // 1.8.1 + 1.8.2
};

// The household's Bezug by days and months: the readings' spread, or the
// readings joined with other values of the same days. What shows months and
// prices days takes it, so that it shows whichever it is handed.
class BezugDaySource {
 public:
  virtual ~BezugDaySource() = default;
  // The Bezug of the days from `from` up to the day before `to`.
  virtual DaySeries BezugDays(DayNumber from, DayNumber to) const = 0;
  // One register's days over the same span.
  virtual DaySeries Days(Register reg, DayNumber from, DayNumber to) const = 0;
  // The month of the Bezug days (1 = January).
  virtual MonthFigure BezugMonth(int year, int month) const = 0;
};

class ReadingSpread : public BezugDaySource {
 public:
  // The readings' days lie in the years a reading may carry (IsReadingDay),
  // as every reading the file, the import and the checks let through does.
  ReadingSpread(std::vector<Reading> readings, SpreadMode mode);

  const std::vector<Reading>& readings() const { return m_readings; }  // sorted
  SpreadMode mode() const { return m_mode; }
  LoadProfile profile() const { return m_profile; }
  const std::vector<ReadingInterval>& intervals() const { return m_structure.intervals; }
  const std::vector<Conflict>& conflicts() const { return m_structure.conflicts; }
  // The first and the last day of a reading; nullopt without readings.
  std::optional<std::pair<DayNumber, DayNumber>> Span() const;

  // The days from `from` up to the day before `to`. A day is measured when
  // it lies in an interval that no contradiction puts in doubt.
  DaySeries Days(Register reg, DayNumber from, DayNumber to) const override;
  // The household's Bezug; a day is measured when it has Bezug (of a
  // one-tariff meter) or Saldo, or both HT and NT.
  DaySeries BezugDays(DayNumber from, DayNumber to) const override;
  // The part of it priced at one Arbeitspreis: Bezug of one-tariff meters
  // and Saldo; a day is measured when either is.
  DaySeries SingleTariffDays(DayNumber from, DayNumber to) const;

  // "vollständig" when every day is measured.
  MonthFigure Month(Register reg, int year, int month) const;
  MonthFigure BezugMonth(int year, int month) const override;

  // The days on which a two-tariff meter's 1.8.0 is not 1.8.1 + 1.8.2.
  std::vector<TariffDifference> TariffDifferences() const;

 private:
  struct Piece {
    DayNumber from = 0;  // the energy belongs to the days after `from` ...
    DayNumber to = 0;    // ... up to and including `to`
    double energy = 0;   // kWh
    double weight = 0;   // Σ w over the piece
    bool addsToBezug = true;
  };

  bool Shaped(Register reg) const;
  // Σ w over the days after `from` up to and including `to`.
  double Weight(bool shaped, DayNumber from, DayNumber to) const;
  // Adds the register's energy and coverage of [from, to) into the arrays.
  void Accumulate(Register reg, bool bezugOnly, DayNumber from, DayNumber to, double* kwh,
                  std::uint8_t* covered) const;
  std::vector<std::string> ReasonsFor(bool bezugSide, Register reg, DayNumber from,
                                      DayNumber to) const;
  MonthFigure Figure(std::optional<Register> reg, int year, int month) const;

  std::vector<Reading> m_readings;
  SpreadMode m_mode;
  LoadProfile m_profile;
  ReadingStructure m_structure;
  // Per register, the intervals not in doubt, by day.
  std::vector<std::vector<Piece>> m_pieces;
  // The profile's cumulative weights: m_cumulative[k] is Σ w over the k
  // days from m_firstDay on.
  DayNumber m_firstDay = 0;
  std::vector<double> m_cumulative;
};
