/*
 * Lists the due dates of a period's advances, with the amount in force on each. It sums their
 * cents and writes them as one German line that groups consecutive equal amounts.
 */
#include "billing/period/advances.h"

#include "billing/cents.h"

std::vector<AdvanceDue> AdvancesDue(const AdvancePlan& plan, DayNumber from, DayNumber to) {
  std::vector<AdvanceDue> dues;
  if (to < from) return dues;
  const CivilDate first = DateOf(from);
  const CivilDate last = DateOf(to);
  int counted = 0;
  // Walks calendar months from from's month to to's month. Each month's due date comes from
  // plan.dueDay, and only dates inside from..to are counted.
  for (int year = first.year, month = first.month;
       year < last.year || (year == last.year && month <= last.month);) {
    const DayNumber due = DayOf(year, month, plan.dueDay);
    if (due >= from && due <= to) {
      // With 11 advances, counted numbers the in-period due dates from 0. Numbers 11, 23, … are
      // skipped yet still counted, so 13 due dates give 12 advances.
      const bool leftOut = plan.count == 11 && counted % 12 == 11;
      ++counted;
      if (!leftOut) {
        const bool changed = plan.changeFrom && due >= *plan.changeFrom;
        dues.push_back({due, changed ? plan.changedCents : plan.cents});
      }
    }
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return dues;
}

long long AdvancesSum(const std::vector<AdvanceDue>& dues) {
  long long sum = 0;
  for (const AdvanceDue& due : dues) sum += due.cents;
  return sum;
}

std::string AdvancesText(const std::vector<AdvanceDue>& dues, long long plannedCents) {
  std::string text = "Abschläge: ";
  if (dues.empty()) return text + "0 × " + EuroText(plannedCents) + " € = 0.00 €";
  std::size_t run = 0;
  // i runs one past the end so the last run is written too. For amounts 80, 80, 95 this gives "2 ×
  // 80.00 € + 1 × 95.00 €".
  for (std::size_t i = 1; i <= dues.size(); ++i) {
    if (i < dues.size() && dues[i].cents == dues[run].cents) continue;
    if (run > 0) text += " + ";
    text += std::to_string(i - run) + " × " + EuroText(dues[run].cents) + " €";
    run = i;
  }
  return text + " = " + EuroText(AdvancesSum(dues)) + " €";
}
