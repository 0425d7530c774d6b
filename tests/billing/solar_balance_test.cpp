// The solar balance, case by worked case: every figure of a month computed
// by hand from the readings (a reading counts at the end of its day, so
// readings on 31.05. and 30.06. give June exactly), the tariff in force day
// by day, a meter that runs backwards, figures that cannot be known, the
// year's line as the sum of the rounded months, and the amortisation.
#include "billing/solar/solar_balance.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Opt = std::optional<long long>;
constexpr Opt kUnknown = std::nullopt;

DayNumber D(int day, int month, int year) {
  return DayOf(year, month, day);
}

Reading R(DayNumber day, Register reg, double kwh) {
  Reading reading;
  reading.day = day;
  reading.reg = reg;
  reading.value = *MilliOf(kwh);
  return reading;
}

// A household's June 2026: Bezug 180, Einspeisung 20, Erzeugung 70 kWh.
std::vector<Reading> June() {
  return {
      R(D(31, 5, 2026), Register::Bezug, 1000),      R(D(30, 6, 2026), Register::Bezug, 1180),
      R(D(31, 5, 2026), Register::Einspeisung, 500), R(D(30, 6, 2026), Register::Einspeisung, 520),
      R(D(31, 5, 2026), Register::Erzeugung, 300),   R(D(30, 6, 2026), Register::Erzeugung, 370)};
}

std::vector<TariffRow> SettingsPrice(double price) {
  return TariffsOrSettings({}, price, 0);
}

TariffRow Tariff(DayNumber from, double price, std::optional<double> feedIn) {
  TariffRow row;
  row.validFrom = from;
  row.price = price;
  row.feedIn = feedIn;
  return row;
}

struct Expected {
  Opt erzeugung, eigenverbrauch, einspeisung, bezug, hausverbrauch;
  Opt quote, autarkie, ersparnis;
  bool netting;
};

struct MonthCase {
  const char* what;
  std::vector<Reading> readings;
  std::vector<TariffRow> tariffs;
  SpreadMode mode;
  int month;
  Expected expected;
  const char* reason;  // a word of the reasons, or "" for none
};

std::vector<MonthCase> MonthCases() {
  std::vector<Reading> backwards = {
      R(D(31, 5, 2026), Register::Saldo, 1000), R(D(30, 6, 2026), Register::Saldo, 1160),
      R(D(31, 5, 2026), Register::Erzeugung, 300), R(D(30, 6, 2026), Register::Erzeugung, 370)};
  const std::vector<Reading> june = June();
  const std::vector<Reading> withoutMade(june.begin(), june.begin() + 4);
  std::vector<Reading> priceChange = {
      R(D(31, 5, 2026), Register::Bezug, 0),       R(D(30, 6, 2026), Register::Bezug, 100),
      R(D(31, 5, 2026), Register::Einspeisung, 0), R(D(30, 6, 2026), Register::Einspeisung, 30),
      R(D(31, 5, 2026), Register::Erzeugung, 0),   R(D(30, 6, 2026), Register::Erzeugung, 60)};
  std::vector<Reading> halfMonth = June();
  halfMonth[4] = R(D(15, 6, 2026), Register::Erzeugung, 300);
  std::vector<Reading> sunny = {
      R(D(31, 5, 2026), Register::Saldo, 1000), R(D(30, 6, 2026), Register::Saldo, 980),
      R(D(31, 5, 2026), Register::Erzeugung, 300), R(D(30, 6, 2026), Register::Erzeugung, 420)};
  return {
      // Eigenverbrauch 70 − 20 = 50; Hausverbrauch 180 + 50 = 230;
      // quota 50 / 70 = 71.43 %; Autarkie 50 / 230 = 21.74 %;
      // Ersparnis 50 × 0.35 + 20 × 0 = 17.50 €.
      {"Juni",
       June(),
       SettingsPrice(0.35),
       SpreadMode::Profile,
       6,
       {7000, 5000, 2000, 18000, 23000, 714, 217, 1750, false},
       ""},
      // Net import 160 = 180 − 20; Hausverbrauch 160 + 70 = 230; Einspeisung
      // and Eigenverbrauch unknown; Ersparnis 70 × 0.35 = 24.50 €.
      {"backwards meter",
       backwards,
       SettingsPrice(0.35),
       SpreadMode::Profile,
       6,
       {7000, kUnknown, kUnknown, 16000, 23000, kUnknown, kUnknown, 2450, true},
       "Saldo"},
      // In May there is nothing: every figure unknown, none of them 0.
      {"a month before the readings",
       June(),
       SettingsPrice(0.35),
       SpreadMode::Profile,
       5,
       {kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, false},
       "keine Ablesungen"},
      // Without Erzeugung: Einspeisung and Bezug stand, the rest is "—".
      {"no Erzeugung",
       withoutMade,
       SettingsPrice(0.35),
       SpreadMode::Profile,
       6,
       {kUnknown, kUnknown, 2000, 18000, kUnknown, kUnknown, kUnknown, kUnknown, false},
       "„Erzeugung“"},
      // 2 kWh made and 1 kWh fed in a day, so 1 kWh used a day.
      // 01.–15.06. at 0.30 €: 15 × 1 × 0.30 + 15 × 1 × 0.08 = 4.50 + 1.20;
      // 16.–30.06. at 0.40 €: 15 × 1 × 0.40 + 15 × 1 × 0.08 = 6.00 + 1.20;
      // 12.90 €. Quota 30 / 60 = 50.0 %, Autarkie 30 / 130 = 23.08 %.
      {"a price change inside the month",
       priceChange,
       {Tariff(D(1, 1, 2026), 0.30, 0.08), Tariff(D(16, 6, 2026), 0.40, 0.08)},
       SpreadMode::Even,
       6,
       {6000, 3000, 3000, 10000, 13000, 500, 231, 1290, false},
       ""},
      // Erzeugung read from 15.06. on: 15 of 30 days.
      {"Erzeugung for half the month",
       halfMonth,
       SettingsPrice(0.35),
       SpreadMode::Profile,
       6,
       {kUnknown, kUnknown, 2000, 18000, kUnknown, kUnknown, kUnknown, kUnknown, false},
       "nur 15 von 30 Tagen"},
      // The meter fell by 20: net −20, Hausverbrauch −20 + 120 = 100;
      // Ersparnis 120 × 0.35 = 42.00 €.
      {"a sunny month on a backwards meter",
       sunny,
       SettingsPrice(0.35),
       SpreadMode::Profile,
       6,
       {12000, kUnknown, kUnknown, -2000, 10000, kUnknown, kUnknown, 4200, true},
       "Saldo"},
      // A day before the first tariff row: no Ersparnis, the kWh stand.
      {"no tariff yet",
       June(),
       {Tariff(D(10, 6, 2026), 0.35, std::nullopt)},
       SpreadMode::Profile,
       6,
       {7000, 5000, 2000, 18000, 23000, 714, 217, kUnknown, false},
       "01.06.2026"},
  };
}

TEST(SolarBalance, WorkedMonths) {
  for (const MonthCase& c : MonthCases()) {
    SCOPED_TRACE(c.what);
    const SolarOutcome outcome = ComputeSolarBalance({c.readings, c.mode, c.tariffs, 2026, {}});
    ASSERT_TRUE(outcome.balance) << outcome.message;
    ASSERT_EQ(outcome.balance->months.size(), 12u);
    const SolarMonth& m = outcome.balance->months[static_cast<std::size_t>(c.month - 1)];
    EXPECT_EQ(m.year, 2026);
    EXPECT_EQ(m.month, c.month);
    EXPECT_EQ(m.erzeugung, c.expected.erzeugung);
    EXPECT_EQ(m.eigenverbrauch, c.expected.eigenverbrauch);
    EXPECT_EQ(m.einspeisung, c.expected.einspeisung);
    EXPECT_EQ(m.bezug, c.expected.bezug);
    EXPECT_EQ(m.hausverbrauch, c.expected.hausverbrauch);
    EXPECT_EQ(m.eigenverbrauchsquote, c.expected.quote);
    EXPECT_EQ(m.autarkiegrad, c.expected.autarkie);
    EXPECT_EQ(m.ersparnis, c.expected.ersparnis);
    EXPECT_EQ(m.netting, c.expected.netting);
    std::string reasons;
    for (const std::string& reason : m.reasons) reasons += reason + "\n";
    if (std::string(c.reason).empty()) {
      EXPECT_EQ(reasons, "");
    } else {
      EXPECT_NE(reasons.find(c.reason), std::string::npos) << reasons;
    }
  }
}

// Erzeugung 10 kWh from 31.03. to 30.06. (91 days, spread evenly):
// April 30/91 × 10 = 3.2967 → 3.30, May 31/91 × 10 = 3.4066 → 3.41, June
// 3.30: the year shows 10.01, the sum of the rows, not the 10.00 read.
// Bezug 1 kWh a day (spread evenly): 30.00 + 31.00 + 30.00 = 91.00;
// Hausverbrauch 33.30 + 34.41 + 33.30 = 101.01 = 91.00 + 10.01.
TEST(SolarBalance, YearLineIsTheSumOfTheRoundedMonths) {
  const std::vector<Reading> readings = {
      R(D(31, 3, 2026), Register::Bezug, 0),       R(D(30, 6, 2026), Register::Bezug, 91),
      R(D(31, 3, 2026), Register::Einspeisung, 0), R(D(30, 6, 2026), Register::Einspeisung, 0),
      R(D(31, 3, 2026), Register::Erzeugung, 0),   R(D(30, 6, 2026), Register::Erzeugung, 10)};
  const SolarOutcome outcome =
      ComputeSolarBalance({readings, SpreadMode::Even, SettingsPrice(0.30), 2026, {}});
  ASSERT_TRUE(outcome.balance) << outcome.message;
  const SolarBalance& b = *outcome.balance;
  EXPECT_EQ(b.months[3].erzeugung, 330);
  EXPECT_EQ(b.months[4].erzeugung, 341);
  EXPECT_EQ(b.months[5].erzeugung, 330);
  EXPECT_EQ(b.total.erzeugung, 1001);
  EXPECT_EQ(b.total.eigenverbrauch, 1001);
  EXPECT_EQ(b.total.einspeisung, 0);
  EXPECT_EQ(b.total.bezug, 9100);
  EXPECT_EQ(b.total.hausverbrauch, 10101);
  // 100.0 % of what was made was used; 10.01 / 101.01 = 9.91 %.
  EXPECT_EQ(b.total.eigenverbrauchsquote, 1000);
  EXPECT_EQ(b.total.autarkiegrad, 99);
  // Each month 3.2967 × 0.30 = 0.99 €, 3.4066 × 0.30 = 1.02 €: 3.00 €
  // in all, while the year's 10 kWh × 0.30 would also be 3.00 €.
  EXPECT_EQ(b.months[3].ersparnis, 99);
  EXPECT_EQ(b.months[4].ersparnis, 102);
  EXPECT_EQ(b.total.ersparnis, 300);
  // January has nothing: the year counts only the months it knows.
  EXPECT_FALSE(b.months[0].erzeugung);
  EXPECT_FALSE(b.total.reasons.empty());
}

struct YearLineCase {
  const char* what;
  std::vector<Reading> readings;
  std::vector<TariffRow> tariffs;
  Expected total;
  std::vector<int> months;  // those the year counts
  std::vector<std::string> reasons;
};

// Month ends from 31.03. on: Bezug 100, 120, 140, 140 kWh (April–July),
// Erzeugung 60, 80, 90 and Einspeisung 10, 20, 30 (April–June, nothing read
// after 30.06.). At 0.30 €/kWh without Einspeisevergütung:
//   April: Eigenverbrauch 50, Hausverbrauch 150, Ersparnis 15.00
//   May:   Eigenverbrauch 60, Hausverbrauch 180, Ersparnis 18.00
//   June:  Eigenverbrauch 60, Hausverbrauch 200, Ersparnis 18.00
// The year counts April–June in every column: Bezug 100 + 120 + 140 = 360
// (not 500 with July), Eigenverbrauch 170, 360 + 170 = 530 = Hausverbrauch;
// Erzeugung 230, Einspeisung 60; 170 / 230 = 73.9 %, 170 / 530 = 32.1 %;
// 15.00 + 18.00 + 18.00 = 51.00 €.
std::vector<Reading> SpringWithJulyBezug() {
  std::vector<Reading> readings;
  const int ends[] = {31, 30, 31, 30, 31};
  const double bezug[] = {1000, 1100, 1220, 1360, 1500};
  const double made[] = {300, 360, 440, 530};
  const double fed[] = {500, 510, 530, 560};
  for (int k = 0; k < 5; ++k) {
    const DayNumber day = D(ends[k], 3 + k, 2026);
    readings.push_back(R(day, Register::Bezug, bezug[k]));
    if (k < 4) readings.push_back(R(day, Register::Erzeugung, made[k]));
    if (k < 4) readings.push_back(R(day, Register::Einspeisung, fed[k]));
  }
  return readings;
}

TEST(SolarBalance, YearLineSumsTheSameMonthsInEveryColumn) {
  std::vector<Reading> backwards = SpringWithJulyBezug();
  for (Reading& reading : backwards) {
    if (reading.reg == Register::Bezug) reading.reg = Register::Saldo;
  }
  std::erase_if(backwards, [](const Reading& r) { return r.reg == Register::Einspeisung; });
  const YearLineCase cases[] = {
      {"Bezug known longer than Erzeugung",
       SpringWithJulyBezug(),
       SettingsPrice(0.30),
       {23000, 17000, 6000, 36000, 53000, 739, 321, 5100, false},
       {4, 5, 6},
       {"Das Jahr zählt nur die Monate, deren kWh-Werte alle bekannt sind: April bis Juni."}},
      // The tariff begins on 01.05.: April's kWh count, its Ersparnis is
      // unknown, so the year has none rather than May and June's alone.
      {"no tariff in April",
       SpringWithJulyBezug(),
       {Tariff(D(1, 5, 2026), 0.30, std::nullopt)},
       {23000, 17000, 6000, 36000, 53000, 739, 321, kUnknown, false},
       {4, 5, 6},
       {"Das Jahr zählt nur die Monate, deren kWh-Werte alle bekannt sind: April bis Juni.",
        "Ersparnis fehlt für April; das Jahr zeigt dafür „—“."}},
      // A Saldo meter: net 100, 120, 140 (and July's 140 without
      // Erzeugung); Hausverbrauch 160 + 200 + 230 = 590 = 360 + 230;
      // Ersparnis 230 × 0.30 = 69.00 €.
      {"a meter that runs backwards",
       backwards,
       SettingsPrice(0.30),
       {23000, kUnknown, kUnknown, 36000, 59000, kUnknown, kUnknown, 6900, true},
       {4, 5, 6},
       {"Das Jahr zählt nur die Monate, deren kWh-Werte alle bekannt sind: April bis Juni.",
        "Eigenverbrauch und Einspeisung fehlen für April bis Juni; das Jahr zeigt dafür „—“."}},
  };
  for (const YearLineCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SolarOutcome outcome =
        ComputeSolarBalance({c.readings, SpreadMode::Even, c.tariffs, 2026, {}});
    ASSERT_TRUE(outcome.balance) << outcome.message;
    const SolarMonth& t = outcome.balance->total;
    EXPECT_EQ(t.erzeugung, c.total.erzeugung);
    EXPECT_EQ(t.eigenverbrauch, c.total.eigenverbrauch);
    EXPECT_EQ(t.einspeisung, c.total.einspeisung);
    EXPECT_EQ(t.bezug, c.total.bezug);
    EXPECT_EQ(t.hausverbrauch, c.total.hausverbrauch);
    EXPECT_EQ(t.eigenverbrauchsquote, c.total.quote);
    EXPECT_EQ(t.autarkiegrad, c.total.autarkie);
    EXPECT_EQ(t.ersparnis, c.total.ersparnis);
    EXPECT_EQ(t.netting, c.total.netting);
    EXPECT_EQ(outcome.balance->totalMonths, c.months);
    EXPECT_EQ(t.reasons, c.reasons);
    // July's Bezug stands in its row, only the year leaves it out.
    EXPECT_EQ(outcome.balance->months[6].bezug, 14000);
  }
  // Nothing in 2025: no month to count.
  const SolarOutcome empty =
      ComputeSolarBalance({SpringWithJulyBezug(), SpreadMode::Even, SettingsPrice(0.30), 2025, {}});
  ASSERT_TRUE(empty.balance);
  EXPECT_TRUE(empty.balance->totalMonths.empty());
  EXPECT_FALSE(empty.balance->total.bezug);
  EXPECT_EQ(
      empty.balance->total.reasons,
      std::vector<std::string>{"Kein Monat des Jahres hat alle kWh-Werte; das Jahr bleibt leer."});
}

TEST(SolarBalance, MonthListText) {
  const struct {
    std::vector<int> months;
    const char* text;
  } cases[] = {
      {{1}, "Januar"},
      {{4, 5, 6}, "April bis Juni"},
      {{1, 2}, "Januar und Februar"},
      {{1, 3, 4, 5, 7}, "Januar, März bis Mai und Juli"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "Januar bis Dezember"},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MonthListText(c.months), c.text);
}

// Twelve months of the June household (17.50 € each) from June 2025 to May
// 2026, or the six months January to June 2026.
std::vector<Reading> Months(int year, int month, int count) {
  std::vector<Reading> readings;
  DayNumber day = MonthBegin(year, month) - 1;
  for (int k = 0; k <= count; ++k) {
    readings.push_back(R(day, Register::Bezug, 1000 + 180.0 * k));
    readings.push_back(R(day, Register::Einspeisung, 500 + 20.0 * k));
    readings.push_back(R(day, Register::Erzeugung, 300 + 70.0 * k));
    const CivilDate date = DateOf(day + 1);
    day = MonthEnd(date.year, date.month) - 1;
  }
  return readings;
}

// Months of a household whose Erzeugung grows by 10 kWh a month: month k
// (0 = the first) makes 70 + 10k kWh, feeds in 20 and buys 180, so that it
// saves (50 + 10k) × 0.35 = 17.50 + 3.50k €.
std::vector<Reading> Growing(int year, int month, int count) {
  std::vector<Reading> readings;
  DayNumber day = MonthBegin(year, month) - 1;
  double made = 300;
  for (int k = 0; k <= count; ++k) {
    readings.push_back(R(day, Register::Bezug, 1000 + 180.0 * k));
    readings.push_back(R(day, Register::Einspeisung, 500 + 20.0 * k));
    readings.push_back(R(day, Register::Erzeugung, made));
    made += 70 + 10 * k;
    const CivilDate date = DateOf(day + 1);
    day = MonthEnd(date.year, date.month) - 1;
  }
  return readings;
}

// Jan–Jun 2025 and Aug 2025–Jan 2026 of the June household, the Erzeugung
// meter replaced in July without the exchange entered (its reading falls
// from 720 to 0): July is not known, the twelve known months are not in a
// row.
std::vector<Reading> BrokenYear() {
  std::vector<Reading> readings = Months(2025, 1, 6);
  std::vector<Reading> after = Months(2025, 8, 6);
  for (Reading& reading : after) {
    if (reading.reg == Register::Bezug) reading.value += *MilliOf(180 * 7);
    if (reading.reg == Register::Einspeisung) reading.value += *MilliOf(20 * 7);
    if (reading.reg == Register::Erzeugung) reading.value -= *MilliOf(300);
  }
  readings.insert(readings.end(), after.begin(), after.end());
  return readings;
}

struct AmortisationCase {
  const char* what;
  std::vector<Reading> readings;
  int year;
  long long price;
  long long saved;
  int months;
  long long rate;
  bool paid;
  std::optional<double> yearsLeft;
  int rateFrom;  // year × 100 + month of the rate's first month; 0 for none
};

TEST(SolarBalance, Amortisation) {
  const AmortisationCase cases[] = {
      // 12 × 17.50 = 210.00 € saved and a year's rate; (400 − 210) / 210 = 0.905 years.
      {"400 € device after a year", Months(2025, 6, 12), 2026, 40000, 21000, 12, 21000, false,
       190.0 / 210.0, 202506},
      // The year shown does not matter: the savings so far count.
      {"the same, 2025 shown", Months(2025, 6, 12), 2025, 40000, 21000, 12, 21000, false,
       190.0 / 210.0, 202506},
      // Six sunny months are no year: 105.00 € saved and no payback.
      {"400 € device after six months", Months(2026, 1, 6), 2026, 40000, 10500, 6, 0, false,
       std::nullopt, 0},
      // 210.00 € saved cover a 150 € device.
      {"150 € device paid", Months(2025, 6, 12), 2026, 15000, 21000, 12, 21000, true, std::nullopt,
       202506},
      // 105.00 € in six months cover a 100 € device without a year's rate.
      {"paid within six months", Months(2026, 1, 6), 2026, 10000, 10500, 6, 0, true, std::nullopt,
       0},
      // 18 months, Jan 2025–Jun 2026: saved 18 × 17.50 + 3.50 × (0 + … + 17)
      // = 315.00 + 535.50 = 850.50 €; the rate is the last twelve, k = 6 … 17:
      // 12 × 17.50 + 3.50 × 138 = 210.00 + 483.00 = 693.00 €, from July 2025;
      // (1000 − 850.50) / 693 = 0.216 years.
      {"the last twelve of eighteen", Growing(2025, 1, 18), 2026, 100000, 85050, 18, 69300, false,
       149.5 / 693.0, 202507},
      // Twelve known months, but July 2025 between them unknown: no rate.
      {"twelve months with a gap", BrokenYear(), 2025, 40000, 21000, 12, 0, false, std::nullopt, 0},
  };
  for (const AmortisationCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SolarOutcome outcome = ComputeSolarBalance(
        {c.readings, SpreadMode::Profile, SettingsPrice(0.35), c.year, c.price});
    ASSERT_TRUE(outcome.balance) << outcome.message;
    ASSERT_TRUE(outcome.balance->amortisation);
    const SolarAmortisation& a = *outcome.balance->amortisation;
    EXPECT_EQ(a.priceCents, c.price);
    EXPECT_EQ(a.savedCents, c.saved);
    EXPECT_EQ(a.savedMonths, c.months);
    EXPECT_EQ(a.yearRateCents, c.rate);
    EXPECT_EQ(a.paid, c.paid);
    EXPECT_EQ(a.rateFromYear * 100 + a.rateFromMonth, c.rateFrom);
    ASSERT_EQ(a.yearsLeft.has_value(), c.yearsLeft.has_value());
    if (c.yearsLeft) {
      EXPECT_NEAR(*a.yearsLeft, *c.yearsLeft, 1e-9);
    }
  }
  // Without a price there is nothing to pay off.
  const SolarOutcome none =
      ComputeSolarBalance({Months(2026, 1, 6), SpreadMode::Profile, SettingsPrice(0.35), 2026, {}});
  ASSERT_TRUE(none.balance);
  EXPECT_FALSE(none.balance->amortisation);
}

TEST(SolarBalance, Refusals) {
  // 20 kWh fed in between 31.05. and 30.06., but only 10 kWh made.
  std::vector<Reading> impossible = June();
  impossible[5] = R(D(30, 6, 2026), Register::Erzeugung, 310);
  const SolarOutcome refused =
      ComputeSolarBalance({impossible, SpreadMode::Profile, SettingsPrice(0.35), 2026, {}});
  EXPECT_FALSE(refused.balance);
  EXPECT_EQ(refused.message,
            "Zwischen den Ablesungen vom 31.05.2026 und vom 30.06.2026 wurden 20.00 kWh "
            "eingespeist, aber nur 10.00 kWh erzeugt. Es kann nicht mehr eingespeist werden, als "
            "erzeugt wurde: bitte prüfen Sie die Ablesungen von Erzeugung und Einspeisung.");

  const std::vector<Reading> june = June();
  const std::vector<Reading> bezugOnly(june.begin(), june.begin() + 2);
  const SolarOutcome none =
      ComputeSolarBalance({bezugOnly, SpreadMode::Profile, SettingsPrice(0.35), 2026, {}});
  EXPECT_FALSE(none.balance);
  EXPECT_EQ(none.message, NoSolarReadingsMessage());
  EXPECT_FALSE(HasSolarReadings(bezugOnly));
  EXPECT_TRUE(HasSolarReadings(June()));
}

TEST(SolarBalance, DevicePrice) {
  struct Case {
    const char* text;
    std::optional<long long> cents;
    const char* message;  // a part of it; "" when accepted
  };
  const Case cases[] = {
      {"400", 40000, ""},
      {"399,99", 39999, ""},
      {"1.299,00 €", 129900, ""},
      {"", std::nullopt, ""},
      {"vierhundert", std::nullopt, "ist keine Zahl"},
      {"-400", std::nullopt, "Preis des Geräts"},
      {"0", std::nullopt, "Preis des Geräts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DevicePriceCheck check = CheckDevicePrice(c.text);
    EXPECT_EQ(check.cents, c.cents);
    if (std::string(c.message).empty()) {
      EXPECT_EQ(check.message, "");
    } else {
      EXPECT_NE(check.message.find(c.message), std::string::npos) << check.message;
    }
  }
}

}  // namespace
