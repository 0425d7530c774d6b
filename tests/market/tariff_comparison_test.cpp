#include "market/tariff_comparison.h"

#include <gtest/gtest.h>

#include "market/comparison_texts.h"
#include "record/number_text.h"

namespace {

// Every quarter-hour of the days from..to with the same kWh.
std::vector<QuarterHourKwh> ConstantLoad(DayNumber from, DayNumber to, double kwh,
                                         ConsumptionBasis basis = ConsumptionBasis::Schaetzung) {
  std::vector<QuarterHourKwh> load;
  for (UtcMinutes q = GermanDayBeginUtc(from); q < GermanDayEndUtc(to); q += 15)
    load.push_back({q, kwh, basis});
  return load;
}

// An hourly price for every hour of the days from..to.
std::vector<ExchangePrice> HourlyPrices(DayNumber from, DayNumber to, double euroPerMwh,
                                        PriceRegion region = PriceRegion::DeLu) {
  std::vector<ExchangePrice> prices;
  for (UtcMinutes h = GermanDayBeginUtc(from); h < GermanDayEndUtc(to); h += 60)
    prices.push_back({h, 60, region, euroPerMwh});
  return prices;
}

DynamicTariffRow Terms(double adders, double vat, PriceRegion region = PriceRegion::DeLu) {
  DynamicTariffRow row;
  row.validFrom = DayOf(2020, 1, 1);
  row.region = region;
  row.adders = adders;
  row.vatPercent = vat;
  return row;
}

TariffRow Fixed(double price, std::optional<double> baseFeeMonth = std::nullopt,
                DayNumber from = DayOf(2020, 1, 1)) {
  TariffRow row;
  row.validFrom = from;
  row.price = price;
  row.baseFeeMonth = baseFeeMonth;
  return row;
}

ComparisonInput Input(DayNumber from, DayNumber to) {
  ComparisonInput input;
  input.from = from;
  input.to = to;
  return input;
}

TariffComparison Compare(const ComparisonInput& input) {
  const TariffComparisonOutcome outcome = CompareTariffs(input);
  EXPECT_EQ(outcome.message, "");
  return outcome.comparison.value_or(TariffComparison{});
}

TEST(TariffComparison, ConstantExchangePricesReproduceAFixedTariffExactly) {
  // January 2024: 31 × 96 quarter-hours of 0.1 kWh = 297.6 kWh. At 100 €/MWh
  // with A = 15 ct and 20 % VAT every quarter costs (10 + 15) × 1.2 = 30 ct/kWh,
  // the fixed Arbeitspreis: 297.6 × 30 = 8928 ct on both sides. A base fee of
  // 5 €/month on both: 5 × 12 × 31 / 366 = 5.0820 € → 508 ct each.
  ComparisonInput input = Input(DayOf(2024, 1, 1), DayOf(2024, 1, 31));
  input.consumption = ConstantLoad(input.from, input.to, 0.1);
  input.prices = HourlyPrices(input.from, input.to, 100);
  input.terms = {Terms(15, 20)};
  input.terms[0].baseFeeMonth = 5;
  input.fixedTariffs = {Fixed(0.30, 5)};
  const TariffComparison c = Compare(input);
  ASSERT_EQ(c.months.size(), 1u);
  EXPECT_EQ(c.months[0].dynamicCents, 8928 + 508);
  EXPECT_EQ(c.months[0].fixedCents, 8928 + 508);
  EXPECT_EQ(c.DifferenceCents(), 0);
  EXPECT_EQ(c.kwhHundredths, 29760);
  EXPECT_NEAR(c.months[0].plainMeanCents, 10, 1e-9);
  EXPECT_NEAR(c.months[0].weightedMeanCents, 10, 1e-9);
  EXPECT_EQ(c.hourPrices, 744);  // 31 × 24
  EXPECT_EQ(YearLine(c),
            "01.01.2024 - 31.01.2024: 297.60 kWh, B\xC3\xB6rsenpreis 10.00 ct/kWh, gewichtet "
            "10.00 ct/kWh, dynamisch 94.36 \xE2\x82\xAC, fest 94.36 \xE2\x82\xAC, Unterschied "
            "0.00 \xE2\x82\xAC (0.0 %)");
}

// 26.10.2025, a day of 100 quarter-hours: the worked example's quarter
// prices from 00:00 MESZ, every other quarter at 50 €/MWh.
ComparisonInput WorkedExampleDay() {
  const DayNumber day = DayOf(2025, 10, 26);
  ComparisonInput input = Input(day, day);
  const UtcMinutes begin = GermanDayBeginUtc(day);
  const double first[] = {104.96, 94.87, 90.90, 77.36};
  const double kwh[] = {0.1, 0.2, 0.3, 0.4};
  for (UtcMinutes q = begin; q < GermanDayEndUtc(day); q += 15) {
    const std::size_t i = static_cast<std::size_t>((q - begin) / 15);
    input.prices.push_back({q, 15, PriceRegion::DeLu, i < 4 ? first[i] : 50.0});
    input.consumption.push_back({q, i < 4 ? kwh[i] : 0.0, ConsumptionBasis::Lastgang});
  }
  input.terms = {Terms(17, 19)};
  input.fixedTariffs = {Fixed(0.30)};
  return input;
}

TEST(TariffComparison, TheWorkedExampleOfFourQuarterHours) {
  // Σ E·s = 0.1 × 104.96 + 0.2 × 94.87 + 0.3 × 90.90 + 0.4 × 77.36 = 87.684
  // €·kWh/MWh: 0.087684 € at the exchange, weighted 8.7684 ct/kWh, and
  // Σ E·p = (8.7684 + 17.00) × 1.19 × 1 kWh = 30.664396 ct → 0.31 €.
  const TariffComparison c = Compare(WorkedExampleDay());
  ASSERT_EQ(c.months.size(), 1u);
  EXPECT_NEAR(c.weightedMeanCents, 8.7684, 1e-12);
  EXPECT_NEAR(c.months[0].kwh * c.weightedMeanCents / 100, 0.087684, 1e-12);
  EXPECT_EQ(c.months[0].dynamicCents, 31);
  EXPECT_EQ(c.months[0].fixedCents, 30);  // 1 kWh × 0.30 €
  // Plain mean over the 100 quarters: (368.09 + 96 × 50) / 100 €/MWh = 5.16809 ct/kWh.
  EXPECT_NEAR(c.plainMeanCents, 5.16809, 1e-12);
  EXPECT_EQ(c.quarterPrices, 100);
  // The costliest quarter: 00:45 with 0.4 × (7.736 + 17) × 1.19 = 11.774336 ct,
  // then 00:30 with 0.3 × (9.09 + 17) × 1.19 = 9.31413 ct.
  ASSERT_EQ(c.costliest.size(), 10u);
  EXPECT_EQ(CostlyIntervalLine(c.costliest[0]),
            "26.10.2025 00:45 MESZ: B\xC3\xB6rsenpreis 77.36 \xE2\x82\xAC/MWh, Preis 29.44 "
            "ct/kWh, 0.400 kWh, 11.77 ct");
  EXPECT_NEAR(c.costliest[0].costCents, 11.774336, 1e-9);
  EXPECT_NEAR(c.costliest[1].costCents, 9.31413, 1e-9);
  // The rest cost nothing: the earliest of them come first.
  EXPECT_EQ(c.costliest[4].start, GermanDayBeginUtc(DayOf(2025, 10, 26)) + 60);
  EXPECT_EQ(BasisLine(c), "Grundlage: Lastgang");
}

TEST(TariffComparison, TheSameHourPricedHourlyAtItsMean) {
  // An hourly price of 92.0225 €/MWh (the mean of the four) for 00:00–01:00:
  // (9.20225 + 17) × 1.19 = 31.1806775 ct/kWh × 1 kWh → 0.31 €, one interval
  // of an hour.
  ComparisonInput input = WorkedExampleDay();
  const UtcMinutes begin = GermanDayBeginUtc(input.from);
  input.prices.erase(input.prices.begin(), input.prices.begin() + 4);
  input.prices.insert(input.prices.begin(), {begin, 60, PriceRegion::DeLu, 92.0225});
  const TariffComparison c = Compare(input);
  EXPECT_EQ(c.hourPrices, 1);
  EXPECT_EQ(c.quarterPrices, 96);
  ASSERT_FALSE(c.costliest.empty());
  EXPECT_EQ(c.costliest[0].minutes, 60);
  EXPECT_DOUBLE_EQ(c.costliest[0].kwh, 1.0);
  EXPECT_NEAR(c.costliest[0].priceCents, 31.1806775, 1e-9);
  EXPECT_EQ(FormatFixed(c.costliest[0].priceCents, 4), "31.1807");
  // As the file carries it, 92.02: (9.202 + 17) × 1.19 = 31.18038.
  input.prices[0].euroPerMwh = 92.02;
  EXPECT_EQ(FormatFixed(Compare(input).costliest[0].priceCents, 4), "31.1804");
}

TEST(TariffComparison, TheOctoberDayIsPricedByUtcNotByTheWallClock) {
  // 27.10.2024: 25 hours, 100 quarter-hours of 0.25 kWh = 25 kWh. Every hour
  // 50 €/MWh, but 02:00–03:00 MEZ (01:00 UTC, the second 02:00) 250 €/MWh.
  // A = 10, no VAT: 96 × 0.25 × (5 + 10) = 360 ct, 4 × 0.25 × (25 + 10) = 35
  // ct: 3.95 €. Priced by the wall clock both 02:00 hours would cost 15 ct:
  // 3.75 €.
  const DayNumber day = DayOf(2024, 10, 27);
  ComparisonInput input = Input(day, day);
  input.consumption = ConstantLoad(day, day, 0.25);
  input.prices = HourlyPrices(day, day, 50);
  ASSERT_EQ(input.prices.size(), 25u);
  input.prices[3].euroPerMwh = 250;  // 22:00, 23:00, 00:00, 01:00 UTC
  EXPECT_EQ(GermanStamp(input.prices[3].start), "27.10.2024 02:00");
  EXPECT_STREQ(GermanZoneName(input.prices[3].start), "MEZ");
  input.terms = {Terms(10, 0)};
  input.fixedTariffs = {Fixed(0.30)};
  const TariffComparison c = Compare(input);
  EXPECT_EQ(c.kwhHundredths, 2500);
  EXPECT_EQ(c.dynamicCents, 395);
  EXPECT_EQ(c.fixedCents, 750);  // 25 × 0.30
  EXPECT_EQ(c.hourPrices, 25);
  // Plain mean by quarter-hours: (96 × 5 + 4 × 25) / 100 = 5.8 ct/kWh.
  EXPECT_NEAR(c.plainMeanCents, 5.8, 1e-12);
  EXPECT_EQ(c.costliest[0].start, input.prices[3].start);
}

TEST(TariffComparison, TheMarchDayHasNinetyTwoQuarterHours) {
  // 31.03.2024: 23 hours of 40 €/MWh, 92 × 0.25 = 23 kWh; A = 20, VAT 19 %:
  // (4 + 20) × 1.19 = 28.56 ct/kWh × 23 = 656.88 ct → 6.57 €; fixed 23 × 0.30 = 6.90 €.
  const DayNumber day = DayOf(2024, 3, 31);
  ComparisonInput input = Input(day, day);
  input.consumption = ConstantLoad(day, day, 0.25);
  ASSERT_EQ(input.consumption.size(), 92u);
  input.prices = HourlyPrices(day, day, 40);
  input.terms = {Terms(20, 19)};
  input.fixedTariffs = {Fixed(0.30)};
  const TariffComparison c = Compare(input);
  EXPECT_EQ(c.hourPrices, 23);
  EXPECT_EQ(c.dynamicCents, 657);
  EXPECT_EQ(c.fixedCents, 690);
  EXPECT_EQ(PricesLine(c, PriceRegion::DeLu),
            "B\xC3\xB6rsenpreise: Deutschland/Luxemburg, 23 Stunden, 31.03.2024 - 31.03.2024");
}

TEST(TariffComparison, AnAustrianHouseholdPaysItsOwnZonesPriceWithTwentyPercent) {
  // 02.01.2024, 96 × 0.5 = 48 kWh; Austria at 100 €/MWh (Germany at 0 beside
  // it): (10 + 12) × 1.20 = 26.4 ct/kWh × 48 = 1267.2 ct → 12.67 €.
  const DayNumber day = DayOf(2024, 1, 2);
  ComparisonInput input = Input(day, day);
  input.consumption = ConstantLoad(day, day, 0.5);
  input.prices = HourlyPrices(day, day, 0);
  for (const ExchangePrice& p : HourlyPrices(day, day, 100, PriceRegion::At))
    input.prices.push_back(p);
  input.terms = {Terms(12, 20, PriceRegion::At)};
  input.fixedTariffs = {Fixed(0.25)};
  const TariffComparison c = Compare(input);
  EXPECT_EQ(c.dynamicCents, 1267);
  EXPECT_EQ(c.fixedCents, 1200);
}

TEST(TariffComparison, NegativePricesWithAFactorAndACapAndFloor) {
  // 03.01.2024, 96 × 0.1 = 9.6 kWh; 12 hours at −50 €/MWh, 12 at 500 €/MWh.
  // m = 0.03, A = 17, 19 %: −50 → (−5.15 + 17) × 1.19 = 14.1015; 500 →
  // (51.5 + 17) × 1.19 = 81.515, capped at 40. 4.8 × 14.1015 + 4.8 × 40 =
  // 67.6872 + 192 = 259.6872 ct → 2.60 €. With a floor of 20 the cheap hours
  // cost 20: 96 + 192 = 288 ct.
  const DayNumber day = DayOf(2024, 1, 3);
  ComparisonInput input = Input(day, day);
  input.consumption = ConstantLoad(day, day, 0.1);
  input.prices = HourlyPrices(day, day, -50);
  for (std::size_t h = 12; h < 24; ++h) input.prices[h].euroPerMwh = 500;
  input.terms = {Terms(17, 19)};
  input.terms[0].factor = 0.03;
  input.terms[0].cap = 40;
  input.fixedTariffs = {Fixed(0.30)};
  EXPECT_EQ(Compare(input).dynamicCents, 260);
  input.terms[0].floor = 20;
  EXPECT_EQ(Compare(input).dynamicCents, 288);
}

TEST(TariffComparison, AMonthOfALastgangAndTheNextEstimated) {
  // January 2024 from a Lastgang (2976 × 0.1 = 297.6 kWh), February estimated
  // (29 × 96 × 0.1 = 278.4 kWh): 297.6 / 576 = 51.67 % and 48.33 %; the
  // larger remainder (0.67) takes the missing percent: 52 % and 48 %.
  // Fixed: 0.30 until 15.01., 0.40 from 16.01., 10 €/month: January
  // 144 × 0.30 = 43.20 € + 153.6 × 0.40 = 61.44 €, fees 120 × 15/366 =
  // 4.918 → 4.92 € and 120 × 16/366 = 5.246 → 5.25 €: 114.81 €; February
  // 278.4 × 0.40 = 111.36 € + 120 × 29/366 = 9.508 → 9.51 €: 120.87 €.
  // Dynamic at 200 €/MWh, A = 10, no VAT: 30 ct/kWh: 89.28 € and 83.52 €.
  ComparisonInput input = Input(DayOf(2024, 1, 1), DayOf(2024, 2, 29));
  input.consumption =
      ConstantLoad(DayOf(2024, 1, 1), DayOf(2024, 1, 31), 0.1, ConsumptionBasis::Lastgang);
  for (const QuarterHourKwh& q : ConstantLoad(DayOf(2024, 2, 1), DayOf(2024, 2, 29), 0.1))
    input.consumption.push_back(q);
  input.prices = HourlyPrices(input.from, input.to, 200);
  input.terms = {Terms(10, 0)};
  input.fixedTariffs = {Fixed(0.30, 10), Fixed(0.40, 10, DayOf(2024, 1, 16))};
  const TariffComparison c = Compare(input);
  ASSERT_EQ(c.months.size(), 2u);
  EXPECT_EQ(c.months[0].fixedCents, 11481);
  EXPECT_EQ(c.months[1].fixedCents, 12087);
  EXPECT_EQ(c.months[0].dynamicCents, 8928);
  EXPECT_EQ(c.months[1].dynamicCents, 8352);
  EXPECT_EQ(c.fixedCents, 11481 + 12087);
  EXPECT_EQ(c.dynamicCents, 8928 + 8352);
  EXPECT_EQ(BasisLine(c),
            "Grundlage: Lastgang 52 %, Sch\xC3\xA4tzung nach Standardlastprofil H25 48 %");
  EXPECT_EQ(MonthLine(c.months[1]),
            "02.2024: 278.40 kWh, B\xC3\xB6rsenpreis 20.00 ct/kWh, gewichtet 20.00 ct/kWh, "
            "dynamisch 83.52 \xE2\x82\xAC, fest 120.87 \xE2\x82\xAC");
  // 172.80 − 235.68 = −62.88 € of 235.68 €: −26.68 %.
  EXPECT_EQ(YearLine(c),
            "01.01.2024 - 29.02.2024: 576.00 kWh, B\xC3\xB6rsenpreis 20.00 ct/kWh, gewichtet "
            "20.00 ct/kWh, dynamisch 172.80 \xE2\x82\xAC, fest 235.68 \xE2\x82\xAC, Unterschied "
            "-62.88 \xE2\x82\xAC (-26.7 %)");
}

TEST(TariffComparison, ThreeBasesShareWholePercentsByLargestRemainder) {
  // 1 + 1 + 1 kWh: 33.33 % each, the first of the equal remainders takes the
  // last percent.
  const DayNumber day = DayOf(2024, 1, 2);
  ComparisonInput input = Input(day, day);
  const UtcMinutes q = GermanDayBeginUtc(day);
  input.consumption = {{q, 1, ConsumptionBasis::Lastgang},
                       {q + 15, 1, ConsumptionBasis::Zaehlerstaende},
                       {q + 30, 1, ConsumptionBasis::Schaetzung}};
  input.prices = HourlyPrices(day, day, 100);
  input.terms = {Terms(10, 19)};
  input.fixedTariffs = {Fixed(0.30)};
  EXPECT_EQ(BasisLine(Compare(input)),
            "Grundlage: Lastgang 34 %, Z\xC3\xA4hlerst\xC3\xA4nde (Tagesverlauf nach H25) 33 %, "
            "Sch\xC3\xA4tzung nach Standardlastprofil H25 33 %");
}

TEST(TariffComparison, RefusedWithAMessage) {
  const DayNumber day = DayOf(2024, 10, 27);
  ComparisonInput input = Input(day, day);
  input.consumption = ConstantLoad(day, day, 0.25);
  input.prices = HourlyPrices(day, day, 50);
  input.prices.erase(input.prices.begin() + 2);  // 02:00 MESZ
  input.terms = {Terms(10, 19)};
  input.fixedTariffs = {Fixed(0.30)};
  EXPECT_EQ(CompareTariffs(input).message,
            "F\xC3\xBCr die Viertelstunde ab 27.10.2024 02:00 MESZ fehlt der B\xC3\xB6rsenpreis "
            "(Deutschland/Luxemburg): bitte importieren Sie die Preise des ganzen Zeitraums.");
  input.prices = HourlyPrices(day, day, 50);
  ComparisonInput noLoad = input;
  noLoad.consumption.clear();
  EXPECT_EQ(CompareTariffs(noLoad).message,
            "F\xC3\xBCr den Zeitraum vom 27.10.2024 bis 27.10.2024 gibt es keinen Verbrauch.");
  ComparisonInput noTerms = input;
  noTerms.terms[0].validFrom = day + 1;
  EXPECT_EQ(CompareTariffs(noTerms).message,
            "F\xC3\xBCr den 27.10.2024 gibt es keinen dynamischen Tarif: der erste gilt ab "
            "28.10.2024.");
  ComparisonInput noTariff = input;
  noTariff.fixedTariffs.clear();
  EXPECT_FALSE(CompareTariffs(noTariff).comparison);
  EXPECT_NE(CompareTariffs(noTariff).message, "");
}

}  // namespace

namespace {

TEST(TariffComparison, NtKwhOfDaysMeasuredInHtAndNtArePricedAtTheNtPrice) {
  // January 2024 at 0.1 kWh a quarter: 297.6 kWh. Readings give 02.01. and
  // 03.01. 4 kWh NT each. At HT 30 ct and NT 20 ct: (297.6 − 8) × 30 =
  // 8688 ct + 8 × 20 = 160 ct = 8848 ct. A tariff without an NT price, or
  // no such days: every kWh at HT, 297.6 × 30 = 8928 ct.
  struct Case {
    const char* name;
    std::optional<double> priceNt;
    std::vector<DayKwh> lowTariffDays;
    long long fixedCents;
  };
  const DayNumber second = DayOf(2024, 1, 2);
  const std::vector<DayKwh> measured = {{second, 9.6, ConsumptionBasis::Zaehlerstaende, 4},
                                        {second + 1, 9.6, ConsumptionBasis::Zaehlerstaende, 4}};
  const Case cases[] = {
      {"HT and NT", 0.20, measured, 8848},
      {"no NT price", std::nullopt, measured, 8928},
      {"no NT days", 0.20, {}, 8928},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComparisonInput input = Input(DayOf(2024, 1, 1), DayOf(2024, 1, 31));
    input.consumption = ConstantLoad(input.from, input.to, 0.1);
    input.prices = HourlyPrices(input.from, input.to, 100);
    input.terms = {Terms(15, 20)};
    TariffRow fixed = Fixed(0.30);
    fixed.priceNt = c.priceNt;
    input.fixedTariffs = {fixed};
    input.lowTariffDays = c.lowTariffDays;
    const TariffComparison result = Compare(input);
    ASSERT_EQ(result.months.size(), 1u);
    EXPECT_EQ(result.months[0].fixedCents, c.fixedCents);
    EXPECT_EQ(result.months[0].dynamicCents, 8928) << "the dynamic side knows no NT";
  }
}

}  // namespace
