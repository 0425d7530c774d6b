// The Lastgang's days among the readings' days, case by worked case; each
// case's figures are worked out by hand in its comment. The readings are
// spread evenly where a hand computation has to follow them.
#include "loadcurve/lastgang_days.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr Register B = Register::Bezug;
constexpr Register HT = Register::BezugHT;
constexpr Register NT = Register::BezugNT;

Reading At(int year, int month, int day, Register reg, double kwh) {
  return {DayOf(year, month, day), "", reg, static_cast<MilliKwh>(std::llround(kwh * 1000)),
          ReadingKind::Ordinary,   ""};
}

MicroKwh Micro(double kwh) {
  return static_cast<MicroKwh>(std::llround(kwh * 1e6));
}

// One row of a German day's length.
LoadInterval WholeDay(DayNumber day, double kwh, LoadRegister reg = LoadRegister::Bezug) {
  const UtcMinutes begin = GermanDayBeginUtc(day);
  return {begin, static_cast<int>(GermanDayEndUtc(day) - begin), reg, Micro(kwh),
          LoadQuality::Gemessen};
}

// Rows of whole days, `kwh` each, from `first` to `last` inclusive.
std::vector<LoadInterval> Days(DayNumber first, DayNumber last, double kwh) {
  std::vector<LoadInterval> rows;
  for (DayNumber day = first; day <= last; ++day) rows.push_back(WholeDay(day, kwh));
  return rows;
}

// The day's hours, `kwh` each; hour `missing` (if any) is `fehlt`.
std::vector<LoadInterval> Hours(DayNumber day, double kwh, int missing = -1) {
  std::vector<LoadInterval> rows;
  const UtcMinutes begin = GermanDayBeginUtc(day);
  for (UtcMinutes start = begin; start < GermanDayEndUtc(day); start += 60) {
    LoadInterval hour{start, 60, LoadRegister::Bezug, Micro(kwh), LoadQuality::Ersatzwert};
    if ((start - begin) / 60 == missing) {
      hour.energy.reset();
      hour.quality = LoadQuality::Fehlt;
    }
    rows.push_back(hour);
  }
  return rows;
}

std::vector<LoadInterval> Join(std::vector<LoadInterval> a, const std::vector<LoadInterval>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(CompleteLastgangDays, DaysWhoseEveryQuarterHourHasAValue) {
  const DayNumber march = DayOf(2025, 3, 30);     // 23 hours, 92 quarter-hours
  const DayNumber october = DayOf(2025, 10, 26);  // 25 hours, 100 quarter-hours
  const DayNumber plain = DayOf(2025, 6, 2);
  std::vector<LoadInterval> quarters;
  for (UtcMinutes start = GermanDayBeginUtc(plain); start < GermanDayEndUtc(plain); start += 15)
    quarters.push_back({start, 15, LoadRegister::Bezug, Micro(0.125), LoadQuality::Gemessen});
  std::vector<LoadInterval> mixed = Hours(plain + 1, 0.5);
  // The day's first hour as four quarter-hours instead: 4 × 0.1 = 0.4.
  mixed.erase(mixed.begin());
  for (int q = 0; q < 4; ++q) {
    mixed.push_back({GermanDayBeginUtc(plain + 1) + 15 * q, 15, LoadRegister::Bezug, Micro(0.1),
                     LoadQuality::Gemessen});
  }
  const std::vector<LoadInterval> octoberHours = Hours(october, 0.4);
  std::vector<LoadInterval> overlap = Hours(plain + 2, 1);
  overlap.push_back(WholeDay(plain + 2, 24));

  struct Case {
    const char* what;
    std::vector<LoadInterval> rows;
    LastgangDays expected;
  };
  const std::vector<Case> cases = {
      {"one row of the day's length", {WholeDay(plain, 6.942)}, {{plain, 6'942'000}}},
      // 96 × 0.125 = 12 kWh.
      {"96 quarter-hours", quarters, {{plain, 12'000'000}}},
      {"96 quarter-hours less the last", {quarters.begin(), quarters.end() - 1}, {}},
      // 23 hours × 0.5 + 4 × 0.1 = 11.9 kWh.
      {"hours and quarter-hours", mixed, {{plain + 1, 11'900'000}}},
      // 23 hours of Ersatzwerte, 0.4 each: 9.2 kWh.
      {"the March day of 23 hours", Hours(march, 0.4), {{march, 9'200'000}}},
      // 25 × 0.4 = 10 kWh.
      {"the October day of 25 hours", Hours(october, 0.4), {{october, 10'000'000}}},
      {"the October day with 24 of its 25 hours",
       {octoberHours.begin(), octoberHours.end() - 1},
       {}},
      {"an hour that is missing", Hours(plain, 1, 5), {}},
      {"values that overlap", overlap, {}},
      {"feed-in is no Bezug", {WholeDay(plain, 3, LoadRegister::Einspeisung)}, {}},
      {"two days, one incomplete",
       Join({WholeDay(plain, 1.5)}, Hours(plain + 1, 1, 0)),
       {{plain, 1'500'000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CompleteLastgangDays(c.rows), c.expected);
  }
}

struct DayExpected {
  DayNumber day;
  double kwh;
  bool measured;
};

struct MergeCase {
  const char* what;
  std::vector<Reading> readings;
  std::vector<LoadInterval> lastgang;
  int year;
  int month;
  double kwh;
  int measuredDays;
  const char* state;
  std::vector<std::string> reasons;
  std::vector<std::string> notes;
  std::vector<DayExpected> days;          // of the Bezug
  std::vector<DayExpected> singleTariff;  // of SingleTariffDays
};

std::vector<MergeCase> MergeCases() {
  const DayNumber feb1 = DayOf(2025, 2, 1);
  const DayNumber feb28 = DayOf(2025, 2, 28);
  const DayNumber apr10 = DayOf(2025, 4, 10);
  const DayNumber apr14 = DayOf(2025, 4, 14);
  const DayNumber may1 = DayOf(2025, 5, 1);
  const std::vector<Reading> february = {At(2025, 1, 31, B, 1000), At(2025, 2, 28, B, 1300)};
  const std::vector<Reading> april = {At(2025, 3, 31, B, 0), At(2025, 4, 30, B, 100)};
  // 27 days of 10.6 kWh and the last of 10.8 or 10.799.
  std::vector<LoadInterval> exactlyOnePercent = Days(feb1, feb28 - 1, 10.6);
  exactlyOnePercent.push_back(WholeDay(feb28, 10.8));
  std::vector<LoadInterval> beyondOnePercent = Days(feb1, feb28 - 1, 10.6);
  beyondOnePercent.push_back(WholeDay(feb28, 10.799));
  return {
      // The readings give February 300 kWh; the Lastgang's 28 days of 10 kWh
      // give 280, which is taken. |280 - 300| = 20 > 1 % of 300 = 3.
      {"a month fully in the Lastgang, 20 kWh from the readings",
       february,
       Days(feb1, feb28, 10),
       2025,
       2,
       280,
       28,
       "vollständig",
       {},
       {"Lastgang 280.00 kWh, Zählerstände 300.00 kWh"},
       {{feb1, 10, true}, {feb28, 10, true}},
       {{feb1, 10, true}}},
      // 28 × 10.7 = 299.6 kWh: 0.4 kWh off, within 1 % of 300.
      {"a month fully in the Lastgang, close to the readings",
       february,
       Days(feb1, feb28, 10.7),
       2025,
       2,
       299.6,
       28,
       "vollständig",
       {},
       {},
       {{feb1 + 13, 10.7, true}},
       {}},
      // 27 × 10.6 + 10.8 = 297.0: off by 3.0, exactly 1 % of 300, no note.
      {"1 % off is no note",
       february,
       exactlyOnePercent,
       2025,
       2,
       297,
       28,
       "vollständig",
       {},
       {},
       {},
       {}},
      // 27 × 10.6 + 10.799 = 296.999: off by 3.001, the note.
      {"beyond 1 % is noted",
       february,
       beyondOnePercent,
       2025,
       2,
       296.999,
       28,
       "vollständig",
       {},
       {"Lastgang 297.00 kWh, Zählerstände 300.00 kWh"},
       {{feb28, 10.799, true}},
       {}},
      // April's interval holds 100 kWh; 10.–14.04. are in the Lastgang with
      // 4 kWh each, 20 kWh. The other 25 days share 100 - 20 = 80 evenly:
      // 3.2 each. April: 20 + 25 × 3.2 = 100.
      {"an interval with some Lastgang days and the rest spread",
       april,
       Days(apr10, apr14, 4),
       2025,
       4,
       100,
       30,
       "vollständig",
       {},
       {},
       {{apr10 - 1, 3.2, true}, {apr10, 4, true}, {apr14, 4, true}, {apr14 + 1, 3.2, true}},
       {{apr10 - 1, 3.2, true}, {apr10, 4, true}}},
      // The five Lastgang days hold 5 × 25 = 125 kWh, 25 more than the
      // interval's 100: its other 25 days stay unmeasured. April: 125 kWh
      // on 5 of 30 days.
      {"a negative remainder",
       april,
       Days(apr10, apr14, 25),
       2025,
       4,
       125,
       5,
       "teilweise 5/30 Tage",
       {"der Lastgang zählt 25.00 kWh mehr als die Zählerstände vom 31.03.2025 bis 30.04.2025"},
       {},
       {{apr10 - 1, 0, false}, {apr10, 25, true}, {apr14 + 1, 0, false}},
       {{apr10 - 1, 0, false}, {apr10, 25, true}}},
      // HT 60 + NT 40 = 100 kWh in April, 100 / 30 a day; the Lastgang's
      // April days (25 kWh each) are not taken. May has no readings: its 31
      // Lastgang days of 3 kWh are, 93 kWh, at the one Arbeitspreis.
      {"a two-tariff household in April",
       {At(2025, 3, 31, HT, 0), At(2025, 3, 31, NT, 0), At(2025, 4, 30, HT, 60),
        At(2025, 4, 30, NT, 40)},
       Join(Days(apr10, apr14, 25), Days(may1, DayOf(2025, 5, 31), 3)),
       2025,
       4,
       100,
       30,
       "vollständig",
       {},
       {},
       {{apr10, 100.0 / 30, true}},
       {{apr10, 0, false}}},
      {"a two-tariff household in May",
       {At(2025, 3, 31, HT, 0), At(2025, 3, 31, NT, 0), At(2025, 4, 30, HT, 60),
        At(2025, 4, 30, NT, 40)},
       Join(Days(apr10, apr14, 25), Days(may1, DayOf(2025, 5, 31), 3)),
       2025,
       5,
       93,
       31,
       "vollständig",
       {},
       {},
       {{may1, 3, true}},
       {{may1, 3, true}}},
      // Without readings only the Lastgang's days: 1.–10.05., 2 kWh each.
      {"a Lastgang without readings",
       {},
       Days(may1, may1 + 9, 2),
       2025,
       5,
       20,
       10,
       "teilweise 10/31 Tage",
       {},
       {},
       {{may1, 2, true}, {may1 + 10, 0, false}},
       {}},
  };
}

TEST(MergedBezug, WorkedCases) {
  for (const MergeCase& c : MergeCases()) {
    SCOPED_TRACE(c.what);
    const MergedBezug merged(ReadingSpread(c.readings, SpreadMode::Even),
                             CompleteLastgangDays(c.lastgang));
    const MonthFigure month = merged.BezugMonth(c.year, c.month);
    EXPECT_NEAR(month.kwh, c.kwh, 1e-9);
    EXPECT_EQ(month.measuredDays, c.measuredDays);
    EXPECT_EQ(MonthStateText(month), c.state);
    EXPECT_EQ(month.reasons, c.reasons);
    EXPECT_EQ(month.notes, c.notes);
    const DayNumber from = MonthBegin(c.year, c.month);
    const DayNumber to = MonthEnd(c.year, c.month);
    const DaySeries bezug = merged.BezugDays(from, to);
    for (const DayExpected& day : c.days) {
      SCOPED_TRACE(GermanDate(day.day));
      const std::size_t i = static_cast<std::size_t>(day.day - from);
      EXPECT_NEAR(bezug.kwh[i], day.kwh, 1e-9);
      EXPECT_EQ(bezug.measured[i] != 0, day.measured);
    }
    const DaySeries single = merged.SingleTariffDays(from, to);
    for (const DayExpected& day : c.singleTariff) {
      SCOPED_TRACE(GermanDate(day.day));
      const std::size_t i = static_cast<std::size_t>(day.day - from);
      EXPECT_NEAR(single.kwh[i], day.kwh, 1e-9);
      EXPECT_EQ(single.measured[i] != 0, day.measured);
    }
  }
}

// By the profile the 80 kWh left over go to April's other 25 days along
// their weights: the month still sums to the interval's 100 kWh, and two
// of those days stand as their weights do.
TEST(MergedBezug, RemainderFollowsTheProfile) {
  const DayNumber apr10 = DayOf(2025, 4, 10);
  const MergedBezug merged(
      ReadingSpread({At(2025, 3, 31, B, 0), At(2025, 4, 30, B, 100)}, SpreadMode::Profile),
      CompleteLastgangDays(Days(apr10, apr10 + 4, 4)));
  EXPECT_NEAR(merged.BezugMonth(2025, 4).kwh, 100, 1e-9);
  const DayNumber from = DayOf(2025, 4, 1);
  const DaySeries days = merged.BezugDays(from, DayOf(2025, 5, 1));
  double others = 0;
  double weights = 0;
  for (DayNumber day = from; day < DayOf(2025, 5, 1); ++day) {
    if (day >= apr10 && day <= apr10 + 4) {
      EXPECT_EQ(days.kwh[static_cast<std::size_t>(day - from)], 4);
      continue;
    }
    others += days.kwh[static_cast<std::size_t>(day - from)];
    weights += DayWeight(LoadProfile::H25, day);
  }
  EXPECT_NEAR(others, 80, 1e-9);
  // A Saturday (05.04.) and a Wednesday (02.04.) of the same month differ.
  const double saturday = days.kwh[4];
  const double wednesday = days.kwh[1];
  EXPECT_NEAR(saturday, 80 * DayWeight(LoadProfile::H25, from + 4) / weights, 1e-9);
  EXPECT_NEAR(wednesday, 80 * DayWeight(LoadProfile::H25, from + 1) / weights, 1e-9);
  EXPECT_NE(saturday, wednesday);
}

// Without a Lastgang row every figure is the readings' own, bit for bit,
// in either spread: a meter exchange, two tariffs after it, a conflict. So
// it is with Lastgang days the readings' days do not take: one years
// before, one that HT and NT cover.
TEST(MergedBezug, WithoutLastgangTheReadingsFigures) {
  const std::vector<Reading> readings = {At(2024, 12, 31, B, 500),    At(2025, 2, 14, B, 900),
                                         At(2025, 3, 3, B, 1010.5),   At(2025, 3, 20, B, 1000),
                                         At(2025, 4, 30, HT, 0),      At(2025, 4, 30, NT, 0),
                                         At(2025, 6, 30, HT, 180.25), At(2025, 6, 30, NT, 90.125),
                                         At(2025, 9, 1, HT, 300),     At(2025, 9, 1, NT, 150)};
  const std::vector<std::vector<LoadInterval>> lastgangs = {
      {}, {WholeDay(DayOf(2020, 5, 5), 7)}, {WholeDay(DayOf(2025, 8, 10), 7)}};
  for (const SpreadMode mode : {SpreadMode::Even, SpreadMode::Profile}) {
    for (const std::vector<LoadInterval>& lastgang : lastgangs) {
      SCOPED_TRACE(std::string(SpreadModeName(mode)) + ", " + std::to_string(lastgang.size()));
      const ReadingSpread spread(readings, mode);
      const MergedBezug merged(spread, CompleteLastgangDays(lastgang));
      const DayNumber from = DayOf(2024, 12, 1);
      const DayNumber to = DayOf(2025, 10, 1);
      const DaySeries a = spread.BezugDays(from, to);
      const DaySeries b = merged.BezugDays(from, to);
      EXPECT_EQ(a.kwh, b.kwh);
      EXPECT_EQ(a.measured, b.measured);
      EXPECT_EQ(spread.SingleTariffDays(from, to).kwh, merged.SingleTariffDays(from, to).kwh);
      for (int m = 1; m <= 12; ++m) {
        const MonthFigure x = spread.BezugMonth(2025, m);
        const MonthFigure y = merged.BezugMonth(2025, m);
        EXPECT_EQ(x.kwh, y.kwh);
        EXPECT_EQ(x.measuredDays, y.measuredDays);
        EXPECT_EQ(x.reasons, y.reasons);
        EXPECT_TRUE(y.notes.empty());
      }
    }
  }
}

}  // namespace
