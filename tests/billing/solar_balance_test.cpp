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
};

TEST(SolarBalance, Amortisation) {
  const AmortisationCase cases[] = {
      // 12 × 17.50 = 210.00 € saved and a year's rate; (400 − 210) / 210 = 0.905 years.
      {"400 € device after a year", Months(2025, 6, 12), 2026, 40000, 21000, 12, 21000, false,
       190.0 / 210.0},
      // The year shown does not matter: the savings so far count.
      {"the same, 2025 shown", Months(2025, 6, 12), 2025, 40000, 21000, 12, 21000, false,
       190.0 / 210.0},
      // Six months: 105.00 €, extended to a year 105 × 12 / 6 = 210.00 €;
      // (400 − 105) / 210 = 1.405 years.
      {"400 € device after six months", Months(2026, 1, 6), 2026, 40000, 10500, 6, 21000, false,
       295.0 / 210.0},
      // 210.00 € saved cover a 150 € device.
      {"150 € device paid", Months(2025, 6, 12), 2026, 15000, 21000, 12, 21000, true, std::nullopt},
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
