// The bill by days, case by worked case: each line priced at its tariff,
// rounded to the cent on its own, the cost the sum of the lines, estimated
// days following the profile or the previous year, and the advances set
// against the cost.
#include "billing/period/bill_by_days.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "billing/period/bill_texts.h"

namespace {

DayNumber D(int day, int month, int year) {
  return DayOf(year, month, day);
}

// Measured days from..to with the same kWh each.
ZoneDays Flat(PriceZone zone, DayNumber from, DayNumber to, double kwhPerDay) {
  ZoneDays days{zone, from, {}};
  for (DayNumber day = from; day <= to; ++day) days.days.push_back({kwhPerDay, true});
  return days;
}

// One interval between two readings: its kWh spread over from..to along the
// profile, as the Zählerbuch spreads a reading difference.
ZoneDays Spread(LoadProfile profile, DayNumber from, DayNumber to, double kwh) {
  double total = 0;
  for (DayNumber day = from; day <= to; ++day) total += DayWeight(profile, day);
  ZoneDays days{PriceZone::Single, from, {}};
  for (DayNumber day = from; day <= to; ++day)
    days.days.push_back({kwh * DayWeight(profile, day) / total, true});
  return days;
}

TariffRow Tariff(DayNumber from, double price, double perMonth) {
  TariffRow row;
  row.validFrom = from;
  row.price = price;
  row.baseFeeMonth = perMonth;
  return row;
}

AdvancePlan Advances(long long cents, int count = 12, int dueDay = 1) {
  AdvancePlan plan;
  plan.cents = cents;
  plan.count = count;
  plan.dueDay = dueDay;
  return plan;
}

struct WorkedCase {
  const char* what;
  BillInput input;
  std::vector<long long> lines;  // cents of each line, in order
  long long cost;
  double measuredKwh;
  double estimatedKwh;
  int measuredPercent;
  std::string advances;
  std::string difference;
  long long suggested;
  std::string basis;
};

// 15.05.2025 – 14.05.2026: 231 days in 2025 (17 + 30 + 31 + 31 + 30 + 31 + 30
// + 31), 134 in 2026 (31 + 28 + 31 + 30 + 14), 365 in all.
const DayNumber kMay2025 = D(15, 5, 2025);
const DayNumber kMay2026 = D(14, 5, 2026);

BillInput Year(std::vector<ZoneDays> zones, std::vector<TariffRow> tariffs, AdvancePlan plan) {
  BillInput input;
  input.from = kMay2025;
  input.to = kMay2026;
  input.zones = std::move(zones);
  input.tariffs = std::move(tariffs);
  input.advances = plan;
  return input;
}

std::vector<WorkedCase> Cases() {
  std::vector<WorkedCase> cases;

  // 365 × 8.2 = 2993 kWh × 0.3187 = 953.8691 → 953.87 €; Grundpreis
  // 13.87 × 12 = 166.44 € a year × 365 / 365 = 166.44 €; cost 1120.31 €.
  // 12 × 95 = 1140 € → Guthaben 19.69 €; 1120.31 / 12 = 93.36 → 94 €.
  cases.push_back({"fully measured, one price",
                   Year({Flat(PriceZone::Single, kMay2025, kMay2026, 8.2)},
                        {Tariff(D(1, 1, 2025), 0.3187, 13.87)}, Advances(9500)),
                   {95387, 16644},
                   112031,
                   2993,
                   0,
                   100,
                   "Abschläge: 12 × 95.00 € = 1140.00 €",
                   "Voraussichtliches Guthaben: 19.69 €",
                   94,
                   "Standardlastprofil H25"});

  // Up to 31.12.2025: 231 × 8.2 = 1894.2 kWh × 0.3187 = 603.68154 → 603.68 €,
  // 166.44 × 231 / 365 = 105.336 → 105.34 €. From 01.01.2026: 134 × 8.2 =
  // 1098.8 kWh × 0.3412 = 374.91056 → 374.91 €, 14.50 × 12 = 174.00 € × 134
  // / 365 = 63.879 → 63.88 €. Cost 603.68 + 105.34 + 374.91 + 63.88 =
  // 1147.81 €; 11 advances of 95 € due on the 15th: 15.05.2025 … 15.03.2026,
  // the twelfth (15.04.2026) left out: 1045.00 €, Nachzahlung 102.81 €;
  // 1147.81 / 11 = 104.35 → 105 €.
  cases.push_back(
      {"a price change on 01.01.2026, 11 advances due on the 15th",
       Year({Flat(PriceZone::Single, kMay2025, kMay2026, 8.2)},
            {Tariff(D(1, 1, 2025), 0.3187, 13.87), Tariff(D(1, 1, 2026), 0.3412, 14.50)},
            Advances(9500, 11, 15)),
       {60368, 10534, 37491, 6388},
       114781,
       2993,
       0,
       100,
       "Abschläge: 11 × 95.00 € = 1045.00 €",
       "Voraussichtliche Nachzahlung: 102.81 €",
       105,
       "Standardlastprofil H25"});

  // HT 365 × 5.5 = 2007.5 kWh × 0.3290 = 660.4675 → 660.47 €; NT 365 × 2.5 =
  // 912.5 kWh × 0.2428 = 221.555 → 221.56 € (half a cent, away from zero,
  // though 912.5 × 0.2428 × 100 comes out as 22155.499999999996 in binary);
  // Grundpreis 15.00 × 12 = 180.00 €. Cost 1062.03 €; 12 × 88.75 = 1065.00 €
  // → Guthaben 2.97 €; 1062.03 / 12 = 88.50 → 89 €.
  {
    TariffRow twoTariffs = Tariff(D(1, 1, 2025), 0.3290, 15.00);
    twoTariffs.priceNt = 0.2428;
    cases.push_back({"HT and NT at two prices",
                     Year({Flat(PriceZone::High, kMay2025, kMay2026, 5.5),
                           Flat(PriceZone::Low, kMay2025, kMay2026, 2.5)},
                          {twoTariffs}, Advances(8875)),
                     {66047, 22156, 18000},
                     106203,
                     2920,
                     0,
                     100,
                     "Abschläge: 12 × 88.75 € = 1065.00 €",
                     "Voraussichtliches Guthaben: 2.97 €",
                     89,
                     "Standardlastprofil H25"});
  }

  // 2200 kWh measured 15.05.2025 – 03.02.2026 (265 days), spread by H25; the
  // last 100 days (04.02. – 14.05.2026) estimated. Every estimated day's 365
  // days before it hold all measured days, so one rate: 2200 kWh / Σ weight
  // 715251.155 (15.05.2025 – 03.02.2026); the 100 days weigh 284442.875:
  // 2200 × 284442.875 / 715251.155 = 874.9015 kWh. (2200 + 874.9015) × 0.30
  // = 922.4705 → 922.47 €, Grundpreis 144.00 €, cost 1066.47 €. 265 / 365 =
  // 72.6 % → 73 %. 12 × 90 = 1080 € → Guthaben 13.53 €; 1066.47 / 12 = 88.87
  // → 89 €.
  cases.push_back({"last 100 days estimated by H25",
                   Year({Spread(LoadProfile::H25, kMay2025, D(3, 2, 2026), 2200)},
                        {Tariff(D(1, 1, 2025), 0.30, 12.00)}, Advances(9000)),
                   {92247, 14400},
                   106647,
                   2200,
                   874.9015,
                   73,
                   "Abschläge: 12 × 90.00 € = 1080.00 €",
                   "Voraussichtliches Guthaben: 13.53 €",
                   89,
                   "Standardlastprofil H25"});

  // The same with P25: Σ weight 718645.232 measured, 281347.455 estimated:
  // 2200 × 281347.455 / 718645.232 = 861.2934 kWh; 3061.2934 × 0.30 =
  // 918.3880 → 918.39 €, cost 1062.39 €, Guthaben 17.61 €, 88.53 → 89 €.
  {
    BillInput input = Year({Spread(LoadProfile::P25, kMay2025, D(3, 2, 2026), 2200)},
                           {Tariff(D(1, 1, 2025), 0.30, 12.00)}, Advances(9000));
    input.profile = LoadProfile::P25;
    cases.push_back({"last 100 days estimated by P25",
                     input,
                     {91839, 14400},
                     106239,
                     2200,
                     861.2934,
                     73,
                     "Abschläge: 12 × 90.00 € = 1080.00 €",
                     "Voraussichtliches Guthaben: 17.61 €",
                     89,
                     "Standardlastprofil P25"});
  }

  // All 365 days before 15.05.2025 measured at 10 kWh, then 8 kWh a day up to
  // 03.02.2026 (265 days): the previous year's kWh are the weights. An
  // estimated day k days after 15.05.2025 (k = 265 … 364) weighs the 10 kWh
  // of the day 365 before it; its window holds n = 365 − k days before
  // 15.05.2025 (10 kWh, weighing their own 10) and the 265 days of 8 kWh
  // (weighing the 10 a year before them): rate = (10 n + 8 × 265) /
  // (10 n + 10 × 265), estimate = 10 × rate = (10 n + 2120) / (n + 265).
  // Σ over n = 1 … 100: 830.5849 kWh. (2120 + 830.5849) × 0.30 = 885.1755 →
  // 885.18 €, + 144.00 € = 1029.18 €; 12 × 85 = 1020 € → Nachzahlung 9.18 €.
  {
    ZoneDays days = Flat(PriceZone::Single, D(15, 5, 2024), D(3, 2, 2026), 8);
    for (int i = 0; i < 365; ++i) days.days[static_cast<std::size_t>(i)].kwh = 10;
    cases.push_back({"last 100 days estimated by the previous year",
                     Year({days}, {Tariff(D(1, 1, 2024), 0.30, 12.00)}, Advances(8500)),
                     {88518, 14400},
                     102918,
                     2120,
                     830.5849,
                     73,
                     "Abschläge: 12 × 85.00 € = 1020.00 €",
                     "Voraussichtliche Nachzahlung: 9.18 €",
                     86,
                     "Vorjahr"});
  }

  // 01.03. – 30.06.2025, 122 days (31 + 30 + 31 + 30) × 9 = 1098 kWh × 0.30 =
  // 329.40 €; Grundpreis 150.00 € a year × 122 / 365 = 50.137 → 50.14 €.
  // Cost 379.54 €; due on the 1st: 4 × 95 = 380 € → Guthaben 0.46 €;
  // 379.54 / 12 = 31.63 → 32 €.
  {
    TariffRow yearly = Tariff(D(1, 1, 2025), 0.30, 0);
    yearly.baseFeeMonth.reset();
    yearly.baseFeeYear = 150.00;
    BillInput input;
    input.from = D(1, 3, 2025);
    input.to = D(30, 6, 2025);
    input.zones = {Flat(PriceZone::Single, input.from, input.to, 9)};
    input.tariffs = {yearly};
    input.advances = Advances(9500);
    cases.push_back({"a yearly Grundpreis",
                     input,
                     {32940, 5014},
                     37954,
                     1098,
                     0,
                     100,
                     "Abschläge: 4 × 95.00 € = 380.00 €",
                     "Voraussichtliches Guthaben: 0.46 €",
                     32,
                     "Standardlastprofil H25"});
  }

  // 15.02.2024 – 14.02.2025: 321 days of the leap year 2024 (15 + 31 + 30 +
  // 31 + 30 + 31 + 31 + 30 + 31 + 30 + 31), 45 of 2025, 366 × 8 = 2928 kWh ×
  // 0.30 = 878.40 €; Grundpreis 144.00 × (321 / 366 + 45 / 365) = 126.2951 +
  // 17.7534 = 144.0485 → 144.05 €. Cost 1022.45 €; 12 × 85 = 1020 € →
  // Nachzahlung 2.45 €; 1022.45 / 12 = 85.20 → 86 €.
  {
    BillInput input;
    input.from = D(15, 2, 2024);
    input.to = D(14, 2, 2025);
    input.zones = {Flat(PriceZone::Single, input.from, input.to, 8)};
    input.tariffs = {Tariff(D(1, 1, 2024), 0.30, 12.00)};
    input.advances = Advances(8500);
    cases.push_back({"a leap day",
                     input,
                     {87840, 14405},
                     102245,
                     2928,
                     0,
                     100,
                     "Abschläge: 12 × 85.00 € = 1020.00 €",
                     "Voraussichtliche Nachzahlung: 2.45 €",
                     86,
                     "Standardlastprofil H25"});
  }

  // 01.01. – 30.06.2026, 181 days (31 + 28 + 31 + 30 + 31 + 30) × 6 = 1086
  // kWh × 0.30 = 325.80 €; Grundpreis 144.00 × 181 / 365 = 71.408 → 71.41 €;
  // §14a credit 165.00 × 181 / 365 = 81.822 → -81.82 €. Cost 315.39 €; from
  // 01.04.2026 the advance is 40 € instead of 60 €: 3 × 60 + 3 × 40 = 300 € →
  // Nachzahlung 15.39 €; 315.39 / 12 = 26.28 → 27 €.
  {
    TariffRow credited = Tariff(D(1, 1, 2025), 0.30, 12.00);
    credited.credit = 165.00;
    BillInput input;
    input.from = D(1, 1, 2026);
    input.to = D(30, 6, 2026);
    input.zones = {Flat(PriceZone::Single, input.from, input.to, 6)};
    input.tariffs = {credited};
    input.advances = Advances(6000);
    input.advances.changeFrom = D(1, 4, 2026);
    input.advances.changedCents = 4000;
    cases.push_back({"the §14a credit, a change of the advance",
                     input,
                     {32580, 7141, -8182},
                     31539,
                     1086,
                     0,
                     100,
                     "Abschläge: 3 × 60.00 € + 3 × 40.00 € = 300.00 €",
                     "Voraussichtliche Nachzahlung: 15.39 €",
                     27,
                     "Standardlastprofil H25"});
  }

  // Without a tariff row the settings' price and base fee hold: 30 days
  // (01. – 30.11.2025) × 10 = 300 kWh × 0.28 = 84.00 €, 10.00 × 12 × 30 / 365
  // = 9.863 → 9.86 €; cost 93.86 €, one advance of 93.86 €: neither.
  {
    BillInput input;
    input.from = D(1, 11, 2025);
    input.to = D(30, 11, 2025);
    input.zones = {Flat(PriceZone::Single, input.from, input.to, 10)};
    input.tariffs = TariffsOrSettings({}, 0.28, 10.00);
    input.advances = Advances(9386);
    cases.push_back({"no tariff rows: the settings",
                     input,
                     {8400, 986},
                     9386,
                     300,
                     0,
                     100,
                     "Abschläge: 1 × 93.86 € = 93.86 €",
                     "Voraussichtlich weder Nachzahlung noch Guthaben: 0.00 €",
                     8,
                     "Standardlastprofil H25"});
  }
  return cases;
}

TEST(BillByDays, WorkedCases) {
  for (const WorkedCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    const BillOutcome outcome = ComputeBill(c.input);
    ASSERT_TRUE(outcome.bill) << outcome.message;
    const Bill& bill = *outcome.bill;
    std::vector<long long> lines;
    for (const BillLine& line : bill.lines) lines.push_back(line.cents);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(bill.costCents, c.cost);
    EXPECT_NEAR(bill.measuredKwh, c.measuredKwh, 1e-4);
    EXPECT_NEAR(bill.estimatedKwh, c.estimatedKwh, 1e-4);
    EXPECT_EQ(bill.measuredPercent, c.measuredPercent);
    EXPECT_EQ(AdvancesText(bill.advances, bill.plannedAdvanceCents), c.advances);
    EXPECT_EQ(DifferenceText(bill.differenceCents), c.difference);
    EXPECT_EQ(bill.suggestedAdvance, c.suggested);
    EXPECT_EQ(BasisName(bill), c.basis);
  }
}

// What every bill promises, over every worked case: the cost is the sum of
// the lines shown, the difference follows from cost and advances, each day
// of the cost line belongs to the period and the days' costs come to the
// lines' total within the rounding of the lines.
TEST(BillByDays, FiguresAddUpInEveryCase) {
  for (const WorkedCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    const Bill bill = *ComputeBill(c.input).bill;
    long long lines = 0;
    for (const BillLine& line : bill.lines) lines += line.cents;
    EXPECT_EQ(bill.costCents, lines);
    EXPECT_EQ(bill.differenceCents, bill.costCents - bill.advancesCents);
    ASSERT_EQ(static_cast<int>(bill.daily.size()), bill.days);
    double euro = 0;
    double kwh = 0;
    for (int i = 0; i < bill.days; ++i) {
      EXPECT_EQ(bill.daily[static_cast<std::size_t>(i)].day, bill.from + i);
      euro += bill.daily[static_cast<std::size_t>(i)].euro;
      kwh += bill.daily[static_cast<std::size_t>(i)].kwh;
    }
    EXPECT_NEAR(euro * 100, static_cast<double>(bill.costCents), 0.5 * bill.lines.size());
    EXPECT_NEAR(kwh, bill.measuredKwh + bill.estimatedKwh, 1e-6);
  }
}

// Readings 31.03.2025 = 5000 and 31.08.2025 = 5910: 910 kWh spread by H25
// over 01.04. – 31.08.2025 (153 days). The period 01.04.2025 – 31.03.2026
// estimates 01.09.2025 – 31.03.2026 (212 days); each of those days' 365 days
// before it hold all 153 measured ones, so the rate is 910 / Σ weight
// 378438.529, and the estimated days weigh 620766.486: 910 × 620766.486 /
// 378438.529 = 1492.7061 kWh. One tariff from 01.01.2025: (910 + 1492.7061)
// × 0.30 = 720.8118 → 720.81 €, Grundpreis 11.00 × 12 × 365 / 365 = 132.00 €:
// 852.81 €. 12 × 80 € due on the 1st = 960.00 €: Guthaben 107.19 €;
// 852.81 / 12 = 71.07 → 72 €; 153 / 365 = 41.9 % → 42 %.
TEST(BillByDays, TheCommandLineExample) {
  BillInput input;
  input.from = D(1, 4, 2025);
  input.to = D(31, 3, 2026);
  input.zones = {Spread(LoadProfile::H25, D(1, 4, 2025), D(31, 8, 2025), 5910 - 5000)};
  input.tariffs = {Tariff(D(1, 1, 2025), 0.30, 11.00)};
  input.advances = Advances(8000);
  const BillOutcome outcome = ComputeBill(input);
  ASSERT_TRUE(outcome.bill) << outcome.message;
  const std::vector<std::string> expected = {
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
  EXPECT_EQ(BillSummaryLines(*outcome.bill), expected);
  std::vector<std::string> lines;
  for (const BillLine& line : outcome.bill->lines) lines.push_back(BillLineText(line));
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "01.04.2025 – 31.03.2026 Arbeitspreis: 2402.71 kWh × 0.30 €/kWh = 720.81 €",
                "01.04.2025 – 31.03.2026 Grundpreis: 365 Tage zu 11.00 € im Monat = 132.00 €",
            }));
}

TEST(BillByDays, LineTextsOfYearlyFeesAndTheCredit) {
  TariffRow row = Tariff(D(1, 1, 2026), 0.3187, 0);
  row.baseFeeMonth.reset();
  row.baseFeeYear = 150.00;
  row.credit = 165.00;
  BillInput input;
  input.from = D(1, 1, 2026);
  input.to = D(1, 1, 2026);
  input.zones = {Flat(PriceZone::Single, input.from, input.to, 10)};
  input.tariffs = {row};
  const Bill bill = *ComputeBill(input).bill;
  std::vector<std::string> lines;
  for (const BillLine& line : bill.lines) lines.push_back(BillLineText(line));
  // 10 × 0.3187 = 3.187 → 3.19 €; 150 / 365 = 0.411 → 0.41 €; 165 / 365 =
  // 0.452 → -0.45 €.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "01.01.2026 – 01.01.2026 Arbeitspreis: 10.00 kWh × 0.3187 €/kWh = 3.19 €",
                       "01.01.2026 – 01.01.2026 Grundpreis: 1 Tag zu 150.00 € im Jahr = 0.41 €",
                       "01.01.2026 – 01.01.2026 Gutschrift §14a Modul 1: 1 Tag zu 165.00 € im "
                       "Jahr = -0.45 €",
                   }));
}

// An estimated day whose 365 days before it hold no measured day takes the
// rate of all measured days: measured 11. – 20.06.2025 at 12 kWh, the days
// 01. – 10.06.2025 before them estimated. H25 weights of June (WT 2773.430,
// SA 3139.621, FT 3216.223, × F(t)): 01. – 10.06. (two Sundays, a Saturday,
// Whit Monday) weigh 24744.002, 11. – 20.06. (a Saturday, a Sunday)
// 23393.403: 120 × 24744.002 / 23393.403 = 126.9281 kWh.
TEST(BillByDays, DaysBeforeTheFirstReadingTakeTheRateOfAllMeasuredDays) {
  BillInput input;
  input.from = D(1, 6, 2025);
  input.to = D(20, 6, 2025);
  input.zones = {Flat(PriceZone::Single, D(11, 6, 2025), D(20, 6, 2025), 12)};
  input.tariffs = {Tariff(D(1, 1, 2025), 0.30, 0)};
  const BillOutcome outcome = ComputeBill(input);
  ASSERT_TRUE(outcome.bill) << outcome.message;
  EXPECT_NEAR(outcome.bill->estimatedKwh, 126.9281, 1e-4);
  EXPECT_EQ(outcome.bill->measuredPercent, 50);
  // (120 + 126.9281) × 0.30 = 74.0784 → 74.08 €; no Grundpreis, no line.
  EXPECT_EQ(outcome.bill->costCents, 7408);
  EXPECT_EQ(outcome.bill->lines.size(), 1u);
}

TEST(BillByDays, RefusalsNameWhatIsWrong) {
  const ZoneDays year = Flat(PriceZone::Single, kMay2025, kMay2026, 8);
  TariffRow noNt = Tariff(D(1, 1, 2025), 0.30, 12);
  const struct {
    const char* what;
    BillInput input;
    std::string message;
  } cases[] = {
      {"a day before the first tariff",
       Year({year}, {Tariff(D(1, 6, 2025), 0.30, 12)}, Advances(8000)),
       "Für den 15.05.2025 gibt es keinen Tarif: der erste gilt ab 01.06.2025. Bitte ergänzen Sie "
       "die Tarife oder wählen Sie einen späteren Beginn."},
      {"NT readings, no NT price",
       Year({Flat(PriceZone::High, kMay2025, kMay2026, 5),
             Flat(PriceZone::Low, kMay2025, kMay2026, 2)},
            {noNt}, Advances(8000)),
       "Der Tarif ab 01.01.2025 hat keinen Arbeitspreis NT, es gibt aber Zählerstände des "
       "Niedertarifs (NT): bitte ergänzen Sie ihn unter „Tarife...“."},
      {"NT readings and only the settings' price",
       Year({Flat(PriceZone::High, kMay2025, kMay2026, 5),
             Flat(PriceZone::Low, kMay2025, kMay2026, 2)},
            TariffsOrSettings({}, 0.30, 12), Advances(8000)),
       "Der eingestellte Tarif hat keinen Arbeitspreis NT, es gibt aber Zählerstände des "
       "Niedertarifs (NT): bitte ergänzen Sie ihn unter „Tarife...“."},
      {"no price in the settings", Year({year}, TariffsOrSettings({}, 0, 12), Advances(8000)),
       "Es ist kein Strompreis eingetragen: bitte geben Sie einen Preis pro kWh oder unter "
       "„Tarife...“ einen Tarif ein."},
      {"no measured day in the period",
       Year({Flat(PriceZone::Single, D(1, 1, 2025), D(14, 5, 2025), 8)},
            {Tariff(D(1, 1, 2025), 0.30, 12)}, Advances(8000)),
       "Im Abrechnungszeitraum 15.05.2025 – 14.05.2026 liegt kein einziger gemessener Tag: bitte "
       "tragen Sie Zählerstände ein."},
      {"no readings at all", Year({}, {Tariff(D(1, 1, 2025), 0.30, 12)}, Advances(8000)),
       "Im Abrechnungszeitraum 15.05.2025 – 14.05.2026 liegt kein einziger gemessener Tag: bitte "
       "tragen Sie Zählerstände ein."},
      {"an NT register without a measured day",
       Year({Flat(PriceZone::High, kMay2025, kMay2026, 5), ZoneDays{PriceZone::Low, kMay2025, {}}},
            {[] {
              TariffRow row = Tariff(D(1, 1, 2025), 0.30, 12);
              row.priceNt = 0.22;
              return row;
            }()},
            Advances(8000)),
       "Der Niedertarif (NT) hat keinen einzigen gemessenen Tag: er lässt sich nicht schätzen."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const BillOutcome outcome = ComputeBill(c.input);
    EXPECT_FALSE(outcome.bill);
    EXPECT_EQ(outcome.message, c.message);
  }
}

TEST(BillByDays, APeriodTheChecksRefuseIsNotComputed) {
  BillInput input = Year({Flat(PriceZone::Single, kMay2025, kMay2026, 8)},
                         {Tariff(D(1, 1, 2025), 0.30, 12)}, Advances(8000));
  input.to = input.from - 1;
  EXPECT_EQ(ComputeBill(input).message,
            "Das Ende des Abrechnungszeitraums (14.05.2025) liegt vor seinem Beginn (15.05.2025).");
  input.to = D(15, 5, 2027);
  EXPECT_FALSE(ComputeBill(input).bill);
}

}  // namespace
