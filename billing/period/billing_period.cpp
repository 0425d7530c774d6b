/*
 * Turns the household's typed bill fields into a checked plan and proposes a default billing
 * period. CheckBillTexts checks the fields in screen order: the period dates, the advance, its
 * count, the due day, then the optional change. It stops at the first field that fails, and
 * `message` then names that field in German. Dates are read by DateField and amounts by
 * AdvanceField under kAdvance. YearsLater supplies both the one-year end used by YearFrom and the
 * two-year limit used by CheckBillPeriod.
 */
#include "billing/period/billing_period.h"

#include "billing/cents.h"
#include "record/amount_text.h"

namespace {

// An advance of 0 is no advance.
constexpr AmountRule kAdvance{2, true, false, 1e6, false};

// Text that is empty, or that holds only spaces and tabs, counts as blank; other whitespace such
// as a newline does not.
bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

// Puts the typed text between the opening and closing quotation marks that every message here
// uses.
std::string Quoted(std::string_view text) {
  return "\xE2\x80\x9E" + std::string(text) + "\xE2\x80\x9C";
}

// The same date `years` later; a 29 February that the year lacks becomes
// 1 March, so that the day before it is the last of February.
DayNumber YearsLater(DayNumber day, int years) {
  // Example: 29.02.2024 one year later gives 2025, which is not a leap year, so the result is
  // 01.03.2025 and YearFrom ends the year on 28.02.2025.
  const CivilDate date = DateOf(day);
  const int year = date.year + years;
  if (date.month == 2 && date.day == 29 && !IsLeapYear(year)) return DayOf(year, 3, 1);
  return DayOf(year, date.month, date.day);
}

// The date of a field, or the message that names the field and its text.
std::optional<DayNumber> DateField(std::string_view label, const std::string& text,
                                   std::string& message) {
  if (Blank(text)) {
    message = std::string(label) + ": Bitte geben Sie ein Datum ein (TT.MM.JJJJ).";
    return std::nullopt;
  }
  // Any text that is not blank but does not parse is quoted back in the message; on success
  // `message` is left untouched.
  const std::optional<DayNumber> day = ParseGermanDate(text);
  if (!day) message = std::string(label) + ": " + Quoted(text) + " ist kein Datum (TT.MM.JJJJ).";
  return day;
}

std::optional<long long> AdvanceField(std::string_view label, const std::string& text,
                                      std::string& message) {
  const AmountReading reading = ReadAmount(text, kAdvance);
  if (!reading.value) {
    message = AmountMessage(label, text, kAdvance, reading.problem);
    return std::nullopt;
  }
  // The amount was read under kAdvance and is converted to whole cents for AdvancePlan.
  return CentsOf(*reading.value);
}

}  // namespace

// Example: from 01.04.2025, one year later is 01.04.2026, so the year ends on 31.03.2026.
DayNumber YearFrom(DayNumber from) {
  return YearsLater(from, 1) - 1;
}

std::optional<BillPeriod> DefaultBillPeriod(std::optional<DayNumber> lastBillingReading,
                                            std::optional<DayNumber> firstReading) {
  // A billing reading wins over the first reading; when neither exists, no period is proposed.
  const std::optional<DayNumber> reading = lastBillingReading ? lastBillingReading : firstReading;
  if (!reading) return std::nullopt;
  // A reading counts at the end of its day, so the period starts on the following day.
  return BillPeriod{*reading + 1, YearFrom(*reading + 1)};
}

std::string CheckBillPeriod(DayNumber from, DayNumber to) {
  if (to < from) {
    return "Das Ende des Abrechnungszeitraums (" + GermanDate(to) + ") liegt vor seinem Beginn (" +
           GermanDate(from) + ").";
  }
  // Example: from 01.04.2025 the longest allowed end is 31.03.2027; one more day is refused.
  const DayNumber longest = YearsLater(from, 2) - 1;
  if (to > longest) {
    return "Der Abrechnungszeitraum " + GermanDate(from) + " – " + GermanDate(to) +
           " ist länger als zwei Jahre: er darf höchstens bis zum " + GermanDate(longest) +
           " reichen.";
  }
  // An empty string means the period is acceptable; callers test it with empty().
  return {};
}

BillPlanCheck CheckBillTexts(const BillTexts& texts) {
  BillPlanCheck check;
  BillPlan plan;
  const std::optional<DayNumber> from =
      DateField("Abrechnungszeitraum von", texts.from, check.message);
  if (!from) return check;
  const std::optional<DayNumber> to = DateField("bis", texts.to, check.message);
  if (!to) return check;
  check.message = CheckBillPeriod(*from, *to);
  if (!check.message.empty()) return check;
  plan.period = {*from, *to};

  const std::optional<long long> advance = AdvanceField("Abschlag", texts.advance, check.message);
  if (!advance) return check;
  plan.advances.cents = *advance;
  // Only the exact strings "11" and "12" are accepted, with no trimming of spaces.
  if (texts.advanceCount != "11" && texts.advanceCount != "12") {
    check.message = "Anzahl der Abschläge: bitte 11 oder 12 wählen.";
    return check;
  }
  plan.advances.count = texts.advanceCount == "11" ? 11 : 12;

  std::string_view due = texts.dueDay;
  while (!due.empty() && (due.front() == ' ' || due.front() == '\t')) due.remove_prefix(1);
  while (!due.empty() && (due.back() == ' ' || due.back() == '\t')) due.remove_suffix(1);
  // At most two digits, so stoi can neither throw nor overflow; text with anything but digits
  // becomes 0, which the range check then refuses. "07" is read as 7.
  const bool digits = !due.empty() && due.size() <= 2 &&
                      due.find_first_not_of("0123456789") == std::string_view::npos;
  const int dueDay = digits ? std::stoi(std::string(due)) : 0;
  if (dueDay < 1 || dueDay > 28) {
    check.message = "Fälligkeitstag: " + Quoted(due) +
                    " ist kein Tag von 1 bis 28; ein Abschlag wird in jedem Monat an diesem "
                    "Tag fällig.";
    return check;
  }
  plan.advances.dueDay = dueDay;

  // Text in either change field asks for a change, and then both fields must be valid: a change
  // date typed without an amount fails with the amount's message.
  if (!Blank(texts.changeFrom) || !Blank(texts.newAdvance)) {
    const std::optional<DayNumber> changeFrom =
        DateField("Neuer Abschlag ab", texts.changeFrom, check.message);
    if (!changeFrom) return check;
    const std::optional<long long> changed =
        AdvanceField("Neuer Abschlag", texts.newAdvance, check.message);
    if (!changed) return check;
    plan.advances.changeFrom = changeFrom;
    plan.advances.changedCents = *changed;
  }
  // The plan is stored only after every field has passed.
  check.plan = plan;
  return check;
}
