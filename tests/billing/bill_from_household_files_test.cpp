// The bill from the Zählerbuch, the tariffs and the settings: the readings'
// zones, across a meter exchange, the bill's lines to the cent and every
// refusal with its message.
#include "billing/period/bill_from_household_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "billing/period/bill_texts.h"

namespace {

DayNumber D(int day, int month, int year) {
  return DayOf(year, month, day);
}

Reading At(DayNumber day, Register reg, double kwh, const char* meter = "",
           ReadingKind kind = ReadingKind::Ordinary) {
  return {day, meter, reg, static_cast<MilliKwh>(std::llround(kwh * 1000)), kind, ""};
}

TariffRow Tariff(DayNumber from, double price, double perMonth) {
  TariffRow row;
  row.validFrom = from;
  row.price = price;
  row.baseFeeMonth = perMonth;
  return row;
}

BillTexts Texts(const char* from, const char* to, const char* advance = "80",
                const char* count = "12", const char* dueDay = "1") {
  BillTexts texts;
  texts.from = from;
  texts.to = to;
  texts.advance = advance;
  texts.advanceCount = count;
  texts.dueDay = dueDay;
  return texts;
}

// The example a household checks the command line with: 31.03.2025 = 5000,
// 31.08.2025 = 5910, one tariff from 01.01.2025.
std::vector<Reading> ExampleBook() {
  return {At(D(31, 3, 2025), Register::Bezug, 5000), At(D(31, 8, 2025), Register::Bezug, 5910)};
}

// A one-tariff meter "A" leaves on 10.01.2025 and a two-tariff meter "B"
// (1.8.0, 1.8.1, 1.8.2) comes in the same day.
std::vector<Reading> ExchangeBook() {
  return {
      At(D(1, 1, 2025), Register::Bezug, 1000, "A"),
      At(D(10, 1, 2025), Register::Bezug, 1090, "A", ReadingKind::Ausbau),
      At(D(10, 1, 2025), Register::Bezug, 0, "B", ReadingKind::Einbau),
      At(D(10, 1, 2025), Register::BezugHT, 0, "B", ReadingKind::Einbau),
      At(D(10, 1, 2025), Register::BezugNT, 0, "B", ReadingKind::Einbau),
      At(D(20, 1, 2025), Register::Bezug, 100, "B"),
      At(D(20, 1, 2025), Register::BezugHT, 60, "B"),
      At(D(20, 1, 2025), Register::BezugNT, 40, "B"),
  };
}

struct ZoneExpected {
  PriceZone zone;
  double kwh;        // over the period
  int measuredDays;  // of the period
};

struct ZonesCase {
  const char* what;
  std::vector<Reading> readings;
  DayNumber from;
  DayNumber to;
  LoadProfile profile;
  std::vector<ZoneExpected> zones;
};

std::vector<ZonesCase> ZonesCases() {
  return {
      // 910 kWh over 01.04. – 31.08.2025, 153 days; September is not measured.
      {"one meter, the days after its last reading not measured",
       ExampleBook(),
       D(1, 4, 2025),
       D(30, 9, 2025),
       LoadProfile::H25,
       {{PriceZone::Single, 910, 153}}},
      // 02. – 10.01.: meter A's 90 kWh at the Arbeitspreis, HT and NT measured
      // with 0; 11. – 20.01.: meter B's 60 kWh HT and 40 kWh NT, the
      // Arbeitspreis measured with 0. B's own 1.8.0 (100 kWh) is HT + NT and
      // not added: 90 + 60 + 40 = 190 = 90 + 100, each of the 19 days
      // measured once in every zone.
      {"an exchange from one tariff to two",
       ExchangeBook(),
       D(2, 1, 2025),
       D(20, 1, 2025),
       LoadProfile::H25,
       {{PriceZone::Single, 90, 19}, {PriceZone::High, 60, 19}, {PriceZone::Low, 40, 19}}},
      // Saldo is priced at the Arbeitspreis; Einspeisung is no Bezug but makes
      // the profile P25: 30 days, 150 kWh.
      {"a netting meter and a feed-in register",
       {At(D(1, 6, 2025), Register::Saldo, 2000), At(D(1, 6, 2025), Register::Einspeisung, 10),
        At(D(1, 7, 2025), Register::Saldo, 2150), At(D(1, 7, 2025), Register::Einspeisung, 90)},
       D(2, 6, 2025),
       D(1, 7, 2025),
       LoadProfile::P25,
       {{PriceZone::Single, 150, 30}}},
      // Only the two-tariff meter: its 1.8.0 gives no zone of its own.
      {"a two-tariff meter alone",
       {At(D(1, 3, 2025), Register::Bezug, 500, "B"),
        At(D(1, 3, 2025), Register::BezugHT, 300, "B"),
        At(D(1, 3, 2025), Register::BezugNT, 200, "B"),
        At(D(31, 3, 2025), Register::Bezug, 800, "B"),
        At(D(31, 3, 2025), Register::BezugHT, 500, "B"),
        At(D(31, 3, 2025), Register::BezugNT, 300, "B")},
       D(2, 3, 2025),
       D(31, 3, 2025),
       LoadProfile::H25,
       {{PriceZone::High, 200, 30}, {PriceZone::Low, 100, 30}}},
  };
}

TEST(BillFromBook, ZonesOfTheReadings) {
  for (const ZonesCase& c : ZonesCases()) {
    SCOPED_TRACE(c.what);
    const BookZones zones = ZonesOfReadings(c.readings, c.from, c.to);
    EXPECT_EQ(zones.profile, c.profile);
    ASSERT_EQ(zones.zones.size(), c.zones.size());
    for (std::size_t z = 0; z < c.zones.size(); ++z) {
      const ZoneDays& days = zones.zones[z];
      EXPECT_EQ(days.zone, c.zones[z].zone);
      double kwh = 0;
      int measured = 0;
      for (DayNumber day = c.from; day <= c.to; ++day) {
        const auto i = day - days.first;
        ASSERT_GE(i, 0);
        if (i >= static_cast<int>(days.days.size()) || !days.days[i].measured) continue;
        kwh += days.days[i].kwh;
        ++measured;
      }
      EXPECT_NEAR(kwh, c.zones[z].kwh, 1e-6) << PriceLabel(days.zone);
      EXPECT_EQ(measured, c.zones[z].measuredDays) << PriceLabel(days.zone);
    }
  }
}

struct BillCase {
  const char* what;
  BookBillRequest request;
  std::vector<std::string> lines;    // the bill's lines
  std::vector<std::string> summary;  // empty: not checked
};

std::vector<BillCase> BillCases() {
  std::vector<BillCase> cases;
  const std::vector<std::string> exampleSummary = {
      "Abrechnungszeitraum: 01.04.2025 - 31.03.2026",
      "Verbrauch gemessen: 910.00 kWh",
      "Verbrauch geschätzt: 1492.71 kWh",
      "Kosten: 852.81 €",
      "Abschläge: 12 × 80.00 € = 960.00 €",
      "Voraussichtliches Guthaben: 107.19 €",
      "Angemessener Abschlag: 72 €",
      "Gemessene Tage: 42 %",
      "Grundlage der Schätzung: Standardlastprofil H25",
  };
  // 910 kWh measured over 153 days, 1492.7061 kWh estimated by H25 over the
  // 212 days from 01.09.2025 (910 × Σ weight of those days 620766.486 / Σ
  // weight of the measured days 378438.529): 2402.7061 × 0.30 = 720.81 €,
  // 11.00 × 12 × 365 / 365 = 132.00 €, cost 852.81 €; 12 × 80 € = 960 €,
  // Guthaben 107.19 €; 852.81 / 12 = 71.07 → 72 €; 153 / 365 → 42 %.
  const std::vector<std::string> exampleLines = {
      "01.04.2025 – 31.03.2026 Arbeitspreis: 2402.71 kWh × 0.30 €/kWh = 720.81 €",
      "01.04.2025 – 31.03.2026 Grundpreis: 365 Tage zu 11.00 € im Monat = 132.00 €",
  };
  cases.push_back({"the command line's example",
                   {ExampleBook(),
                    {Tariff(D(1, 1, 2025), 0.30, 11.00)},
                    0,
                    0,
                    Texts("01.04.2025", "31.03.2026")},
                   exampleLines,
                   exampleSummary});
  // Without a row of Tarife.csv the settings' price and fee hold every day:
  // the same figures.
  cases.push_back({"the settings' price and fee without tariff rows",
                   {ExampleBook(), {}, 0.30, 11.00, Texts("01.04.2025", "31.03.2026")},
                   exampleLines,
                   exampleSummary});
  // Across the exchange, 02. – 20.01.2025 (19 days): 90 kWh × 0.30 = 27.00 €,
  // HT 60 × 0.30 = 18.00 €, NT 40 × 0.20 = 8.00 €, Grundpreis 10.95 × 12 =
  // 131.40 € × 19 / 365 = 6.84 €; cost 59.84 €. No due date of the 1st in
  // the period: no advance, Nachzahlung 59.84 €; 59.84 / 12 = 4.99 → 5 €.
  TariffRow twoPrices = Tariff(D(1, 1, 2025), 0.30, 10.95);
  twoPrices.priceNt = 0.20;
  cases.push_back({"a meter exchange from one tariff to two",
                   {ExchangeBook(), {twoPrices}, 0, 0, Texts("02.01.2025", "20.01.2025")},
                   {
                       "02.01.2025 – 20.01.2025 Arbeitspreis: 90.00 kWh × 0.30 €/kWh = 27.00 €",
                       "02.01.2025 – 20.01.2025 Arbeitspreis HT: 60.00 kWh × 0.30 €/kWh = 18.00 €",
                       "02.01.2025 – 20.01.2025 Arbeitspreis NT: 40.00 kWh × 0.20 €/kWh = 8.00 €",
                       "02.01.2025 – 20.01.2025 Grundpreis: 19 Tage zu 10.95 € im Monat = 6.84 €",
                   },
                   {
                       "Abrechnungszeitraum: 02.01.2025 - 20.01.2025",
                       "Verbrauch gemessen: 190.00 kWh",
                       "Verbrauch geschätzt: 0.00 kWh",
                       "Kosten: 59.84 €",
                       "Abschläge: 0 × 80.00 € = 0.00 €",
                       "Voraussichtliche Nachzahlung: 59.84 €",
                       "Angemessener Abschlag: 5 €",
                       "Gemessene Tage: 100 %",
                       "Grundlage der Schätzung: Standardlastprofil H25",
                   }});
  // A price change on 01.06.2025 inside the measured months, 01.04. –
  // 31.08.2025 (153 days), the advance changed to 95 € from 01.07.:
  // the spread's kWh up to 31.05. and from 01.06. are priced apart, the
  // advances are 3 × 80 € (April – June) + 2 × 95 € = 430 €.
  BillCase change{"a price change and a change of the advance",
                  {ExampleBook(),
                   {Tariff(D(1, 1, 2025), 0.30, 11.00), Tariff(D(1, 6, 2025), 0.40, 11.00)},
                   0,
                   0,
                   Texts("01.04.2025", "31.08.2025")},
                  {},
                  {}};
  change.request.texts.changeFrom = "01.07.2025";
  change.request.texts.newAdvance = "95";
  cases.push_back(change);
  return cases;
}

TEST(BillFromBook, BillsOfTheBook) {
  for (const BillCase& c : BillCases()) {
    SCOPED_TRACE(c.what);
    const BillOutcome outcome = BillFromBook(c.request);
    ASSERT_TRUE(outcome.bill) << outcome.message;
    std::vector<std::string> lines;
    for (const BillLine& line : outcome.bill->lines) lines.push_back(BillLineText(line));
    if (!c.lines.empty()) {
      EXPECT_EQ(lines, c.lines);
    }
    if (!c.summary.empty()) {
      EXPECT_EQ(BillSummaryLines(*outcome.bill), c.summary);
    }
  }
}

// The price change splits the 910 kWh at 31.05./01.06. as the spread puts
// them, and the two energy lines hold them all.
TEST(BillFromBook, APriceChangeSplitsTheMeasuredKwh) {
  const BillCase c = BillCases().back();
  const Bill bill = *BillFromBook(c.request).bill;
  ASSERT_EQ(bill.lines.size(), 4u);
  EXPECT_EQ(bill.lines[0].to, D(31, 5, 2025));
  EXPECT_EQ(bill.lines[2].from, D(1, 6, 2025));
  EXPECT_NEAR(bill.lines[0].kwh + bill.lines[2].kwh, 910, 1e-6);
  EXPECT_GT(bill.lines[0].kwh, 0);
  EXPECT_GT(bill.lines[2].kwh, 0);
  EXPECT_EQ(AdvancesText(bill.advances, bill.plannedAdvanceCents),
            "Abschläge: 3 × 80.00 € + 2 × 95.00 € = 430.00 €");
}

struct RefusalCase {
  const char* what;
  BookBillRequest request;
  std::string message;  // the message begins so
};

std::vector<RefusalCase> RefusalCases() {
  const std::vector<TariffRow> tariffs = {Tariff(D(1, 1, 2025), 0.30, 11.00)};
  std::vector<RefusalCase> cases = {
      {"an end before the start",
       {ExampleBook(), tariffs, 0, 0, Texts("01.04.2025", "31.03.2025")},
       "Das Ende des Abrechnungszeitraums (31.03.2025) liegt vor seinem Beginn (01.04.2025)."},
      {"longer than two years",
       {ExampleBook(), tariffs, 0, 0, Texts("01.04.2025", "01.04.2027")},
       "Der Abrechnungszeitraum 01.04.2025 – 01.04.2027 ist länger als zwei Jahre"},
      {"a due day outside 1 to 28",
       {ExampleBook(), tariffs, 0, 0, Texts("01.04.2025", "31.03.2026", "80", "12", "29")},
       "Fälligkeitstag: „29“ ist kein Tag von 1 bis 28"},
      {"an advance that is no number",
       {ExampleBook(), tariffs, 0, 0, Texts("01.04.2025", "31.03.2026", "achtzig")},
       "Abschlag: „achtzig“ ist keine Zahl."},
      {"a negative advance",
       {ExampleBook(), tariffs, 0, 0, Texts("01.04.2025", "31.03.2026", "-80")},
       "Abschlag: „-80“ ist negativ"},
      {"a day before the first tariff",
       {ExampleBook(),
        {Tariff(D(1, 5, 2025), 0.30, 11.00)},
        0,
        0,
        Texts("01.04.2025", "31.03.2026")},
       "Für den 01.04.2025 gibt es keinen Tarif: der erste gilt ab 01.05.2025."},
      {"no price at all",
       {ExampleBook(), {}, 0, 11.00, Texts("01.04.2025", "31.03.2026")},
       "Es ist kein Strompreis eingetragen"},
      {"NT readings without an NT price",
       {ExchangeBook(), tariffs, 0, 0, Texts("02.01.2025", "20.01.2025")},
       "Der Tarif ab 01.01.2025 hat keinen Arbeitspreis NT"},
      {"no readings",
       {{}, tariffs, 0, 0, Texts("01.04.2025", "31.03.2026")},
       "Im Abrechnungszeitraum 01.04.2025 – 31.03.2026 liegt kein einziger gemessener Tag"},
  };
  return cases;
}

TEST(BillFromBook, RefusalsSayWhy) {
  for (const RefusalCase& c : RefusalCases()) {
    SCOPED_TRACE(c.what);
    const BillOutcome outcome = BillFromBook(c.request);
    EXPECT_FALSE(outcome.bill);
    EXPECT_EQ(outcome.message.substr(0, c.message.size()), c.message) << outcome.message;
  }
}

TEST(BillFromBook, TheFieldsAsTheyOpen) {
  BillingSettings billing;
  billing.advance = "80";
  billing.advanceCount = 11;
  BillPeriodSettings period;
  period.dueDay = 15;
  const std::vector<Reading> book = {
      At(D(14, 5, 2024), Register::Bezug, 1000),
      At(D(14, 5, 2025), Register::Bezug, 4000, "", ReadingKind::Abrechnung),
      At(D(1, 9, 2025), Register::Bezug, 5000),
  };
  // After the billing reading of 14.05.2025 a year from 15.05.2025.
  BillTexts texts = StoredBillTexts(billing, period, book);
  EXPECT_EQ(texts.from, "15.05.2025");
  EXPECT_EQ(texts.to, "14.05.2026");
  EXPECT_EQ(texts.advance, "80");
  EXPECT_EQ(texts.advanceCount, "11");
  EXPECT_EQ(texts.dueDay, "15");
  EXPECT_EQ(texts.changeFrom, "");
  // Without a billing reading, a year from the day after the first reading.
  texts = StoredBillTexts(billing, period, {book.front(), book.back()});
  EXPECT_EQ(texts.from, "15.05.2024");
  EXPECT_EQ(texts.to, "14.05.2025");
  // What the household stored wins; without readings nothing is proposed.
  period.from = D(1, 1, 2025);
  period.to = D(31, 12, 2025);
  period.changeFrom = D(1, 7, 2025);
  period.newAdvance = "95,50";
  texts = StoredBillTexts(billing, period, book);
  EXPECT_EQ(texts.from, "01.01.2025");
  EXPECT_EQ(texts.to, "31.12.2025");
  EXPECT_EQ(texts.changeFrom, "01.07.2025");
  EXPECT_EQ(texts.newAdvance, "95,50");
  EXPECT_EQ(StoredBillTexts(billing, {}, {}).from, "");

  // Stored back as typed.
  const BillPlanCheck check = CheckBillTexts(texts);
  ASSERT_TRUE(check.plan) << check.message;
  EXPECT_EQ(PeriodSettingsOf(*check.plan, texts), period);
}

}  // namespace
