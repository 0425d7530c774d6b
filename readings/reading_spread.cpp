/*
 * Spreads the energy between consecutive readings over the days in between and sums it into day
 * series and month figures. The constructor sorts the readings, analyses them into intervals and
 * conflicts, and turns each interval that is not doubtful into a piece of its register. In Profile
 * mode it also builds prefix sums of day weights. Accumulate adds each piece's per-day shares into
 * caller-owned arrays, and Days, BezugDays and SingleTariffDays build series from it. Figure sums
 * a month of such a series and attaches the conflicts that touch it.
 */
#include "readings/reading_spread.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Bits ORed into a day's covered byte by Accumulate: 1 for any register but HT and NT, 2 for HT, 4
// for NT.
constexpr std::uint8_t kBezugOrSaldo = 1;
constexpr std::uint8_t kHt = 2;
constexpr std::uint8_t kNt = 4;

// Bit 1 alone is enough; HT alone (2) or NT alone (4) is not, both together (6) are.
bool BezugMeasured(std::uint8_t covered) {
  return (covered & kBezugOrSaldo) != 0 || ((covered & kHt) != 0 && (covered & kNt) != 0);
}

}  // namespace

std::string_view SpreadModeName(SpreadMode mode) {
  return mode == SpreadMode::Even ? "gleichmäßig" : "nach Standardlastprofil";
}

// Exact comparison with SpreadModeName's texts, so any other spelling or case gives nullopt.
std::optional<SpreadMode> SpreadModeNamed(std::string_view name) {
  for (const SpreadMode mode : {SpreadMode::Even, SpreadMode::Profile}) {
    if (SpreadModeName(mode) == name) return mode;
  }
  return std::nullopt;
}

// One Saldo, Einspeisung or Erzeugung reading is enough for P25; no readings at all give H25.
LoadProfile ProfileOf(const std::vector<Reading>& readings) {
  for (const Reading& reading : readings) {
    if (reading.reg == Register::Saldo || reading.reg == Register::Einspeisung ||
        reading.reg == Register::Erzeugung) {
      return LoadProfile::P25;
    }
  }
  return LoadProfile::H25;
}

std::string MonthStateText(const MonthFigure& month) {
  switch (month.state) {
    case MonthState::Complete:
      return "vollständig";
    case MonthState::Partial:
      // For example "teilweise 12/31 Tage".
      return "teilweise " + std::to_string(month.measuredDays) + "/" + std::to_string(month.days) +
             " Tage";
    case MonthState::Empty:
      return "leer";
  }
  return "";
}

ReadingSpread::ReadingSpread(std::vector<Reading> readings, SpreadMode mode)
    : m_readings(std::move(readings)), m_mode(mode), m_pieces(kRegisters.size()) {
  SortReadings(m_readings);
  m_profile = ProfileOf(m_readings);
  m_structure = AnalyseReadings(m_readings);

  if (m_mode == SpreadMode::Profile && !m_readings.empty()) {
    // A day's weight is needed from the day after the first reading on.
    m_firstDay = m_readings.front().day + 1;
    const std::vector<double> weights =
        DayWeights(m_profile, m_firstDay, m_readings.back().day + 1);
    // Resize zeroes m_cumulative[0], so entry k holds the sum of the first k weights.
    m_cumulative.resize(weights.size() + 1);
    for (std::size_t i = 0; i < weights.size(); ++i) {
      m_cumulative[i + 1] = m_cumulative[i] + weights[i];
    }
  }

  // Meters that have at least one HT or NT reading.
  std::set<std::string> twoTariff;
  for (const Reading& reading : m_readings) {
    if (reading.reg == Register::BezugHT || reading.reg == Register::BezugNT) {
      twoTariff.insert(reading.meter);
    }
  }
  // Intervals per register are counted first only to reserve each vector once.
  std::array<std::size_t, kRegisters.size()> counts{};
  for (const ReadingInterval& interval : m_structure.intervals) {
    ++counts[static_cast<std::size_t>(interval.reg)];
  }
  for (std::size_t r = 0; r < counts.size(); ++r) m_pieces[r].reserve(counts[r]);
  for (const ReadingInterval& interval : m_structure.intervals) {
    // A doubtful interval gives no piece, so its days stay unmeasured.
    if (interval.doubtful) continue;
    Piece piece;
    piece.from = interval.from;
    piece.to = interval.to;
    piece.energy = KwhOf(interval.energy);
    piece.weight = Weight(Shaped(interval.reg), interval.from, interval.to);
    // A 1.8.0 interval of a meter that also has HT/NT readings is skipped by the bezugOnly sums of
    // BezugDays and SingleTariffDays, which also take that meter's HT and NT pieces.
    piece.addsToBezug = !(interval.reg == Register::Bezug &&
                          twoTariff.count(m_readings[interval.earlier].meter) > 0);
    m_pieces[static_cast<std::size_t>(interval.reg)].push_back(piece);
  }
  const auto earlier = [](const Piece& a, const Piece& b) { return a.from < b.from; };
  for (std::vector<Piece>& pieces : m_pieces) {
    // One meter's pieces come in order; only an exchange needs the sort.
    if (!std::is_sorted(pieces.begin(), pieces.end(), earlier)) {
      std::sort(pieces.begin(), pieces.end(), earlier);
    }
  }
}

std::optional<std::pair<DayNumber, DayNumber>> ReadingSpread::Span() const {
  if (m_readings.empty()) return std::nullopt;
  return std::make_pair(m_readings.front().day, m_readings.back().day);
}

// Only Profile mode and only Bezug-side registers follow the day weights; every other piece
// spreads by day count.
bool ReadingSpread::Shaped(Register reg) const {
  return m_mode == SpreadMode::Profile && IsBezugSide(reg);
}

double ReadingSpread::Weight(bool shaped, DayNumber from, DayNumber to) const {
  // Unshaped weight is the number of days, to − from.
  if (!shaped) return to - from;
  return m_cumulative[static_cast<std::size_t>(to - m_firstDay + 1)] -
         m_cumulative[static_cast<std::size_t>(from + 1 - m_firstDay)];
}

// A piece covers the days from+1 to to; the query covers [from, to), and kwh and covered are
// indexed by day − from.
void ReadingSpread::Accumulate(Register reg, bool bezugOnly, DayNumber from, DayNumber to,
                               double* kwh, std::uint8_t* covered) const {
  const std::vector<Piece>& pieces = m_pieces[static_cast<std::size_t>(reg)];
  const bool shaped = Shaped(reg);
  std::uint8_t flag = kBezugOrSaldo;
  if (reg == Register::BezugHT) flag = kHt;
  if (reg == Register::BezugNT) flag = kNt;
  // Pieces of one register never share a day, so they are in order of their ends too.
  auto piece = std::lower_bound(pieces.begin(), pieces.end(), from,
                                [](const Piece& p, DayNumber day) { return p.to < day; });
  // Stops once a piece's first day, from+1, is not before to.
  for (; piece != pieces.end() && piece->from + 1 < to; ++piece) {
    if (bezugOnly && !piece->addsToBezug) continue;
    const DayNumber first = std::max(piece->from + 1, from);
    const DayNumber last = std::min(piece->to, to - 1);
    for (DayNumber day = first; day <= last; ++day) {
      // A piece's shares over all its days add up to 1. Example unshaped: 8 kWh from day 0 to 4,
      // weight 4, gives days 1–4 2 kWh each.
      const double share = Weight(shaped, day - 1, day) / piece->weight;
      kwh[day - from] += piece->energy * share;
      covered[day - from] |= flag;
    }
  }
}

DaySeries ReadingSpread::Days(Register reg, DayNumber from, DayNumber to) const {
  DaySeries series;
  series.first = from;
  // A range with to ≤ from gives an empty series.
  const std::size_t count = to > from ? static_cast<std::size_t>(to - from) : 0;
  series.kwh.assign(count, 0.0);
  series.measured.assign(count, 0);
  if (count > 0) Accumulate(reg, false, from, to, series.kwh.data(), series.measured.data());
  // Whichever register bits were set, a day is reported as 0 or 1.
  for (std::uint8_t& measured : series.measured) measured = measured != 0 ? 1 : 0;
  return series;
}

DaySeries ReadingSpread::BezugDays(DayNumber from, DayNumber to) const {
  DaySeries series;
  series.first = from;
  const std::size_t count = to > from ? static_cast<std::size_t>(to - from) : 0;
  series.kwh.assign(count, 0.0);
  series.measured.assign(count, 0);
  if (count == 0) return series;
  for (const Register reg : kRegisters) {
    // Every Bezug-side register adds into one series, leaving out the 1.8.0 pieces that
    // addsToBezug excludes.
    if (IsBezugSide(reg))
      Accumulate(reg, true, from, to, series.kwh.data(), series.measured.data());
  }
  for (std::uint8_t& measured : series.measured) measured = BezugMeasured(measured) ? 1 : 0;
  return series;
}

DaySeries ReadingSpread::SingleTariffDays(DayNumber from, DayNumber to) const {
  DaySeries series;
  series.first = from;
  const std::size_t count = to > from ? static_cast<std::size_t>(to - from) : 0;
  series.kwh.assign(count, 0.0);
  series.measured.assign(count, 0);
  if (count == 0) return series;
  // Both registers set bit 1, so either one marks a day measured.
  for (const Register reg : {Register::Bezug, Register::Saldo})
    Accumulate(reg, true, from, to, series.kwh.data(), series.measured.data());
  for (std::uint8_t& measured : series.measured) measured = measured != 0 ? 1 : 0;
  return series;
}

std::vector<std::string> ReadingSpread::ReasonsFor(bool bezugSide, Register reg, DayNumber from,
                                                   DayNumber to) const {
  std::vector<std::string> reasons;
  for (const Conflict& conflict : m_structure.conflicts) {
    const bool concerns = bezugSide ? IsBezugSide(conflict.reg) : conflict.reg == reg;
    if (!concerns) continue;
    // The days after conflict.from up to conflict.to; a conflict on one day
    // alone stands on that day.
    const DayNumber first = conflict.from == conflict.to ? conflict.to : conflict.from + 1;
    if (first >= to || conflict.to < from) continue;
    if (std::find(reasons.begin(), reasons.end(), conflict.reason) == reasons.end()) {
      reasons.push_back(conflict.reason);
    }
  }
  return reasons;
}

MonthFigure ReadingSpread::Figure(std::optional<Register> reg, int year, int month) const {
  MonthFigure figure;
  figure.year = year;
  figure.month = month;
  const DayNumber from = MonthBegin(year, month);
  const DayNumber to = MonthEnd(year, month);
  const DaySeries days = reg ? Days(*reg, from, to) : BezugDays(from, to);
  // Counted like the series length, to − from days.
  figure.days = to - from;
  for (std::size_t i = 0; i < days.kwh.size(); ++i) {
    figure.kwh += days.kwh[i];
    figure.measuredDays += days.measured[i];
  }
  // Complete when every day is measured, Empty when none is, otherwise Partial.
  figure.state = figure.measuredDays == figure.days ? MonthState::Complete
                 : figure.measuredDays == 0         ? MonthState::Empty
                                                    : MonthState::Partial;
  // Without a register the reasons of all Bezug-side registers are collected, and the Bezug passed
  // here is not used.
  figure.reasons = ReasonsFor(!reg, reg.value_or(Register::Bezug), from, to);
  return figure;
}

MonthFigure ReadingSpread::Month(Register reg, int year, int month) const {
  return Figure(reg, year, month);
}

MonthFigure ReadingSpread::BezugMonth(int year, int month) const {
  return Figure(std::nullopt, year, month);
}

std::vector<TariffDifference> ReadingSpread::TariffDifferences() const {
  // Per meter and day: the first reading of 1.8.0, 1.8.1 and 1.8.2.
  std::map<std::pair<std::string, DayNumber>, std::array<std::optional<MilliKwh>, 3>> days;
  for (const Reading& reading : m_readings) {
    int slot = -1;
    if (reading.reg == Register::Bezug) slot = 0;
    if (reading.reg == Register::BezugHT) slot = 1;
    if (reading.reg == Register::BezugNT) slot = 2;
    if (slot < 0) continue;
    std::optional<MilliKwh>& value = days[{reading.meter, reading.day}][slot];
    // With the readings sorted, the first reading of a slot on a day wins and later ones are
    // ignored.
    if (!value) value = reading.value;
  }
  std::vector<TariffDifference> differences;
  for (const auto& [key, values] : days) {
    // Only days with all three registers can be compared.
    if (!values[0] || !values[1] || !values[2]) continue;
    const MilliKwh sum = *values[1] + *values[2];
    // Example: 1.8.0 at 5000, HT 3000, NT 1999 records a difference with sum 4999.
    if (*values[0] != sum) differences.push_back({key.first, key.second, *values[0], sum});
  }
  return differences;
}
