#include "market/consumption_from_book.h"

#include <gtest/gtest.h>

namespace {

Reading Bezug(DayNumber day, MilliKwh value) {
  Reading r;
  r.day = day;
  r.value = value;
  return r;
}

TEST(ConsumptionFromBook, MeasuredDaysFromReadingsAndTheRestEstimated) {
  // 31.12.2023 1000 kWh, 30.06.2024 2200 kWh: the 182 days of the first
  // half of 2024 are measured and hold 1200 kWh; the second half is
  // estimated at the household's rate along H25.
  const BookDays book =
      DaysFromBook({Bezug(DayOf(2023, 12, 31), 1'000'000), Bezug(DayOf(2024, 6, 30), 2'200'000)},
                   DayOf(2024, 1, 1), DayOf(2024, 12, 31));
  ASSERT_EQ(book.message, "");
  ASSERT_EQ(book.days.size(), 366u);
  double measured = 0;
  double estimated = 0;
  for (const DayKwh& d : book.days)
    (d.basis == ConsumptionBasis::Zaehlerstaende ? measured : estimated) += d.kwh;
  EXPECT_NEAR(measured, 1200, 1e-9);
  EXPECT_GT(estimated, 0);
  EXPECT_EQ(book.days[181].basis, ConsumptionBasis::Zaehlerstaende);  // 30.06.
  EXPECT_EQ(book.days[182].basis, ConsumptionBasis::Schaetzung);      // 01.07.
  EXPECT_EQ(book.profile, LoadProfile::H25);
}

TEST(ConsumptionFromBook, DaysMeasuredInHtAndNtKeepTheirNtKwh) {
  // HT 100 → 160 kWh and NT 50 → 70 kWh over January 2024: 60 + 20 = 80
  // kWh measured, of them 20 NT; February is estimated and keeps no NT.
  auto reading = [](DayNumber day, Register reg, MilliKwh value) {
    Reading r = Bezug(day, value);
    r.reg = reg;
    return r;
  };
  const DayNumber end = DayOf(2023, 12, 31);
  const DayNumber jan31 = DayOf(2024, 1, 31);
  const BookDays book = DaysFromBook(
      {reading(end, Register::BezugHT, 100'000), reading(end, Register::BezugNT, 50'000),
       reading(jan31, Register::BezugHT, 160'000), reading(jan31, Register::BezugNT, 70'000)},
      DayOf(2024, 1, 1), DayOf(2024, 2, 29));
  ASSERT_EQ(book.message, "");
  double kwh = 0;
  double low = 0;
  for (const DayKwh& d : book.days) {
    if (d.basis != ConsumptionBasis::Zaehlerstaende) {
      EXPECT_EQ(d.lowKwh, 0) << GermanDate(d.day);
      continue;
    }
    kwh += d.kwh;
    low += d.lowKwh;
  }
  EXPECT_NEAR(kwh, 80, 1e-9);
  EXPECT_NEAR(low, 20, 1e-9);
}

TEST(ConsumptionFromBook, WithoutReadingsThereIsNoConsumption) {
  const BookDays book = DaysFromBook({}, DayOf(2024, 1, 1), DayOf(2024, 12, 31));
  EXPECT_TRUE(book.days.empty());
  EXPECT_EQ(book.message,
            "Das Z\xC3\xA4hlerbuch enth\xC3\xA4lt keinen Z\xC3\xA4hlerstand des Bezugs.");
  // Readings of a later year measure no day of this one.
  const BookDays later =
      DaysFromBook({Bezug(DayOf(2025, 1, 31), 100'000), Bezug(DayOf(2025, 2, 28), 300'000)},
                   DayOf(2024, 1, 1), DayOf(2024, 12, 31));
  EXPECT_TRUE(later.days.empty());
  EXPECT_NE(later.message, "");
}

}  // namespace
