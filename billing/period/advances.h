#pragma once

// The advances a billing period holds: its due dates (a due day of the
// month, 1 to 28, that falls inside the period), each at the amount in force
// on it. A household that pays 11 advances a year pays none on the last due
// date of each 12 counted from the period's first day, as suppliers do.

#include <optional>
#include <string>
#include <vector>

#include "readings/calendar.h"

struct AdvancePlan {
  long long cents = 0;  // the advance
  int count = 12;       // 11 or 12 a year
  int dueDay = 1;       // 1 … 28
  // From this due date on the advance is changedCents.
  std::optional<DayNumber> changeFrom;
  long long changedCents = 0;
};

struct AdvanceDue {
  DayNumber day = 0;
  long long cents = 0;
  bool operator==(const AdvanceDue&) const = default;
};

std::vector<AdvanceDue> AdvancesDue(const AdvancePlan& plan, DayNumber from, DayNumber to);
long long AdvancesSum(const std::vector<AdvanceDue>& dues);

// "Abschläge: 12 × 80.00 € = 960.00 €", with a change
// "Abschläge: 5 × 80.00 € + 7 × 95.00 € = 1065.00 €"; a period without a due
// date "Abschläge: 0 × 80.00 € = 0.00 €".
std::string AdvancesText(const std::vector<AdvanceDue>& dues, long long plannedCents);
