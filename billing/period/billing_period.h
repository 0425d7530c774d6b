#pragma once

// The billing period and the advances as the household sets them, checked
// before anything is computed or stored.

#include <optional>
#include <string>

#include "billing/period/advances.h"
#include "readings/calendar.h"

struct BillPeriod {
  DayNumber from = 0;
  DayNumber to = 0;  // inclusive
  bool operator==(const BillPeriod&) const = default;
};

// The last day of a year that begins on `from`: the day before the same date
// a year later (a year from 29 February ends on 28 February), as the civil
// code counts a period of a year.
DayNumber YearFrom(DayNumber from);

// The period the dialog proposes: from the day after the last reading of
// kind Abrechnung (a reading counts at the end of its day), without one from
// the day after the first reading, for a year; nullopt without readings.
std::optional<BillPeriod> DefaultBillPeriod(std::optional<DayNumber> lastBillingReading,
                                            std::optional<DayNumber> firstReading);

// Empty when the period can be billed, else why not: its end lies before its
// start, or it is longer than two years.
std::string CheckBillPeriod(DayNumber from, DayNumber to);

// The fields as the household types them.
struct BillTexts {
  std::string from;          // "TT.MM.JJJJ"
  std::string to;            // "TT.MM.JJJJ"
  std::string advance;       // the advance, as typed
  std::string advanceCount;  // "11" or "12"
  std::string dueDay;        // "1" … "28"
  std::string changeFrom;    // "TT.MM.JJJJ", empty: no change
  std::string newAdvance;    // from changeFrom on, empty: no change
};

struct BillPlan {
  BillPeriod period;
  AdvancePlan advances;
};

// The plan when every field is acceptable, else the German message for the
// first that is not.
struct BillPlanCheck {
  std::optional<BillPlan> plan;
  std::string message;
};
BillPlanCheck CheckBillTexts(const BillTexts& texts);
