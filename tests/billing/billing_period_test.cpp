// The billing period and the advances: the period the dialog proposes, the
// checks that refuse bad input before anything is computed, and the due
// dates an advance plan gives.
#include "billing/period/billing_period.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Takes the day first so the cases read like German dates, while DayOf takes year, month, day.
DayNumber D(int day, int month, int year) {
  return DayOf(year, month, day);
}

// The period starts the day after the billing reading and ends the day before the same date a year
// later. When there is a billing reading, the first reading is ignored (2020 here). The first
// reading is used only without one, and with neither there is no period.
TEST(BillPeriodDefault, FromTheDayAfterTheBillingReadingForAYear) {
  const struct {
    const char* what;
    std::optional<DayNumber> billing;
    std::optional<DayNumber> first;
    std::optional<BillPeriod> period;
  } cases[] = {
      {"billing reading 14.05.2025", D(14, 5, 2025), D(3, 1, 2020),
       BillPeriod{D(15, 5, 2025), D(14, 5, 2026)}},
      {"no billing reading: from the first reading", std::nullopt, D(31, 3, 2025),
       BillPeriod{D(1, 4, 2025), D(31, 3, 2026)}},
      {"a year over New Year", D(31, 12, 2025), std::nullopt,
       BillPeriod{D(1, 1, 2026), D(31, 12, 2026)}},
      {"a year that holds 29 February", D(28, 2, 2023), std::nullopt,
       BillPeriod{D(1, 3, 2023), D(29, 2, 2024)}},
      {"a year from 29 February ends on 28 February", D(28, 2, 2024), std::nullopt,
       BillPeriod{D(29, 2, 2024), D(28, 2, 2025)}},
      {"no readings", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DefaultBillPeriod(c.billing, c.first), c.period);
  }
}

// A period may reach at most the day before the same date two years on: from 01.04.2025 the last
// allowed end is 31.03.2027. From 29.02.2024 that limit is 28.02.2026. A one-day period (same
// start and end) is allowed.
TEST(BillPeriodCheck, AtMostTwoYearsAndNotBackwards) {
  const struct {
    DayNumber from;
    DayNumber to;
    std::string message;
  } cases[] = {
      {D(1, 4, 2025), D(1, 4, 2025), ""},
      {D(1, 4, 2025), D(31, 3, 2027), ""},
      {D(1, 4, 2025), D(1, 4, 2027),
       "Der Abrechnungszeitraum 01.04.2025 – 01.04.2027 ist länger als zwei Jahre: er darf "
       "höchstens bis zum 31.03.2027 reichen."},
      {D(29, 2, 2024), D(28, 2, 2026), ""},
      {D(29, 2, 2024), D(1, 3, 2026),
       "Der Abrechnungszeitraum 29.02.2024 – 01.03.2026 ist länger als zwei Jahre: er darf "
       "höchstens bis zum 28.02.2026 reichen."},
      {D(1, 4, 2025), D(31, 3, 2025),
       "Das Ende des Abrechnungszeitraums (31.03.2025) liegt vor seinem Beginn (01.04.2025)."},
  };
  for (const auto& c : cases) {
    // Cases carry no name, so the trace shows the period as German dates.
    SCOPED_TRACE(GermanDate(c.from) + " - " + GermanDate(c.to));
    EXPECT_EQ(CheckBillPeriod(c.from, c.to), c.message);
  }
}

// Texts in the order from, to, advance, number of advances, due day, change date and new advance.
// The new advance "95 €" carries a euro sign, yet it becomes 9500 cents.
BillTexts Typed() {
  return {"01.04.2025", "31.03.2026", "80", "12", "1", "01.09.2025", "95 €"};
}

// Amounts become whole cents, with "80" giving 8000.
TEST(BillPlanCheck, WhatIsTypedBecomesThePlan) {
  const BillPlanCheck check = CheckBillTexts(Typed());
  ASSERT_TRUE(check.plan) << check.message;
  EXPECT_EQ(check.plan->period, (BillPeriod{D(1, 4, 2025), D(31, 3, 2026)}));
  EXPECT_EQ(check.plan->advances.cents, 8000);
  EXPECT_EQ(check.plan->advances.count, 12);
  EXPECT_EQ(check.plan->advances.dueDay, 1);
  EXPECT_EQ(check.plan->advances.changeFrom, D(1, 9, 2025));
  EXPECT_EQ(check.plan->advances.changedCents, 9500);

  BillTexts other = Typed();
  // A dot for thousands and a comma for cents are read: "1.234,56" gives 123456 cents.
  other.advance = "1.234,56";
  other.advanceCount = "11";
  other.dueDay = " 28 ";
  // An empty change date together with a blank new advance means no change at all.
  other.changeFrom = "";
  other.newAdvance = " ";
  const BillPlanCheck second = CheckBillTexts(other);
  ASSERT_TRUE(second.plan) << second.message;
  EXPECT_EQ(second.plan->advances.cents, 123456);
  EXPECT_EQ(second.plan->advances.count, 11);
  EXPECT_EQ(second.plan->advances.dueDay, 28);
  EXPECT_FALSE(second.plan->advances.changeFrom);
}

TEST(BillPlanCheck, BadInputIsRefusedWithAMessage) {
  // Copies Typed() and replaces the one field named by the member pointer, so each case spoils
  // exactly one input.
  const auto with = [](std::string BillTexts::*field, std::string text) {
    BillTexts texts = Typed();
    texts.*field = std::move(text);
    return texts;
  };
  // Dates must have two-digit day and month ("1.4.2025" is refused) and must exist ("31.04.2026").
  // A due day must be 1 to 28, so it falls in every month. A change date without a new advance, or
  // a new advance without a date, is refused.
  const struct {
    BillTexts texts;
    std::string message;
  } cases[] = {
      {with(&BillTexts::from, ""),
       "Abrechnungszeitraum von: Bitte geben Sie ein Datum ein (TT.MM.JJJJ)."},
      {with(&BillTexts::from, "1.4.2025"),
       "Abrechnungszeitraum von: „1.4.2025“ ist kein Datum (TT.MM.JJJJ)."},
      {with(&BillTexts::to, "31.04.2026"), "bis: „31.04.2026“ ist kein Datum (TT.MM.JJJJ)."},
      {with(&BillTexts::to, "31.03.2025"),
       "Das Ende des Abrechnungszeitraums (31.03.2025) liegt vor seinem Beginn (01.04.2025)."},
      {with(&BillTexts::to, "01.04.2027"),
       "Der Abrechnungszeitraum 01.04.2025 – 01.04.2027 ist länger als zwei Jahre: er darf "
       "höchstens bis zum 31.03.2027 reichen."},
      {with(&BillTexts::advance, ""), "Abschlag: Bitte geben Sie einen Betrag ein."},
      {with(&BillTexts::advance, "0"), "Abschlag: Der Betrag muss größer als 0 sein."},
      {with(&BillTexts::advance, "-80"),
       "Abschlag: „-80“ ist negativ; erlaubt sind nur Beträge über 0."},
      {with(&BillTexts::advance, "achtzig"), "Abschlag: „achtzig“ ist keine Zahl."},
      {with(&BillTexts::advance, "85,555"),
       "Abschlag: „85,555“ hat mehr als zwei Nachkommastellen."},
      {with(&BillTexts::advanceCount, "10"), "Anzahl der Abschläge: bitte 11 oder 12 wählen."},
      {with(&BillTexts::dueDay, "29"),
       "Fälligkeitstag: „29“ ist kein Tag von 1 bis 28; ein Abschlag wird in jedem Monat an "
       "diesem Tag fällig."},
      {with(&BillTexts::dueDay, "0"),
       "Fälligkeitstag: „0“ ist kein Tag von 1 bis 28; ein Abschlag wird in jedem Monat an "
       "diesem Tag fällig."},
      {with(&BillTexts::dueDay, "1a"),
       "Fälligkeitstag: „1a“ ist kein Tag von 1 bis 28; ein Abschlag wird in jedem Monat an "
       "diesem Tag fällig."},
      {with(&BillTexts::changeFrom, ""),
       "Neuer Abschlag ab: Bitte geben Sie ein Datum ein (TT.MM.JJJJ)."},
      {with(&BillTexts::newAdvance, ""), "Neuer Abschlag: Bitte geben Sie einen Betrag ein."},
      {with(&BillTexts::newAdvance, "0,00"), "Neuer Abschlag: Der Betrag muss größer als 0 sein."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const BillPlanCheck check = CheckBillTexts(c.texts);
    EXPECT_FALSE(check.plan);
    EXPECT_EQ(check.message, c.message);
  }
}

// Builds an advance plan from its five values without going through the text checks.
TEST(BillAdvances, DueDatesInsideThePeriodAtTheAmountInForce) {
  const auto plan = [](long long cents, int count, int dueDay, std::optional<DayNumber> change,
                       long long changed) {
    AdvancePlan p;
    p.cents = cents;
    p.count = count;
    p.dueDay = dueDay;
    p.changeFrom = change;
    p.changedCents = changed;
    return p;
  };
  const struct {
    const char* what;
    AdvancePlan plan;
    DayNumber from;
    DayNumber to;
    std::string text;
    DayNumber lastDue;
  } cases[] = {
      // 01.04.2025, 01.05., … 01.03.2026.
      {"12 due on the 1st", plan(8000, 12, 1, std::nullopt, 0), D(1, 4, 2025), D(31, 3, 2026),
       "Abschläge: 12 × 80.00 € = 960.00 €", D(1, 3, 2026)},
      // 15.05.2025 … 15.04.2026 are twelve; the twelfth is left out.
      {"11 due on the 15th", plan(9500, 11, 15, std::nullopt, 0), D(15, 5, 2025), D(14, 5, 2026),
       "Abschläge: 11 × 95.00 € = 1045.00 €", D(15, 3, 2026)},
      // 24 due dates, the 12th (01.12.2025) and the 24th (01.12.2026) left out.
      {"11 over two years", plan(8000, 11, 1, std::nullopt, 0), D(1, 1, 2025), D(31, 12, 2026),
       "Abschläge: 22 × 80.00 € = 1760.00 €", D(1, 11, 2026)},
      // April … August at 80 €, September … March at 95 €: 400 + 665 = 1065.
      {"a change from 01.09.2025", plan(8000, 12, 1, D(1, 9, 2025), 9500), D(1, 4, 2025),
       D(31, 3, 2026), "Abschläge: 5 × 80.00 € + 7 × 95.00 € = 1065.00 €", D(1, 3, 2026)},
      // The change counts from the first due date on or after it: October.
      {"a change between due dates", plan(8000, 12, 1, D(10, 9, 2025), 9500), D(1, 4, 2025),
       D(31, 3, 2026), "Abschläge: 6 × 80.00 € + 6 × 95.00 € = 1050.00 €", D(1, 3, 2026)},
      {"a change before the period", plan(8000, 12, 1, D(1, 1, 2025), 9500), D(1, 4, 2025),
       D(31, 3, 2026), "Abschläge: 12 × 95.00 € = 1140.00 €", D(1, 3, 2026)},
      {"a change to the same amount", plan(8000, 12, 1, D(1, 9, 2025), 8000), D(1, 4, 2025),
       D(31, 3, 2026), "Abschläge: 12 × 80.00 € = 960.00 €", D(1, 3, 2026)},
      // 28.02.2026 is the last due date before the period's end.
      {"due on the 28th, the period ends 28.02.", plan(5000, 12, 28, std::nullopt, 0),
       D(1, 1, 2026), D(28, 2, 2026), "Abschläge: 2 × 50.00 € = 100.00 €", D(28, 2, 2026)},
      {"no due date inside the period", plan(8000, 12, 1, std::nullopt, 0), D(2, 4, 2025),
       D(30, 4, 2025), "Abschläge: 0 × 80.00 € = 0.00 €", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // AdvancesDue lists the due dates from `from` to `to` inclusive. AdvancesText is given the
    // base amount separately, so an empty list still prints "0 × 80.00 €".
    const std::vector<AdvanceDue> dues = AdvancesDue(c.plan, c.from, c.to);
    EXPECT_EQ(AdvancesText(dues, c.plan.cents), c.text);
    // A last due date of 0 stands for an empty list, as in the case with no due date inside the
    // period.
    EXPECT_EQ(dues.empty() ? 0 : dues.back().day, c.lastDue);
    for (const AdvanceDue& due : dues) {
      // Every listed due date falls on the plan's due day and inside the period.
      EXPECT_EQ(DateOf(due.day).day, c.plan.dueDay);
      EXPECT_TRUE(due.day >= c.from && due.day <= c.to);
    }
  }
}

}  // namespace
