#include "record/meter_month.h"

#include <gtest/gtest.h>

#include "record/number_text.h"

namespace {

// The month of a meter entry as the meter reading dialog computes it; the
// comments give the hand computation.
TEST(record_MeterMonth, KwhAndEuroFromReadingsPriceAndBaseFee) {
  struct Case {
    double start, end, price, baseFee;
    const char* kwh;   // "%.2f"
    const char* euro;  // "%.2f"
  };
  const Case cases[] = {
      {1000, 1154.5, 0.28, 10, "154.50", "53.26"},          // 154.5 × 0.28 = 43.26, + 10
      {45210, 45510, 0.3187, 11.5, "300.00", "107.11"},     // 300 × 0.3187 = 95.61, + 11.50
      {0, 0, 0.30, 12, "0.00", "12.00"},                    // nothing used: the base fee alone
      {100, 100.004, 0.30, 0, "0.00", "0.00"},              // 0.004 kWh rounds away in the texts
      {5000, 5800, 0.25, 0, "800.00", "200.00"},            // exactly the small scale's end
      {12345.67, 13045.68, 0.3, 9.99, "700.01", "219.99"},  // 700.01 × 0.3 = 210.003, + 9.99
  };
  for (const Case& c : cases) {
    const MeterMonth month = ComputeMeterMonth(c.start, c.end, c.price, c.baseFee);
    EXPECT_EQ(FormatFixed(month.kwh, 2), c.kwh) << c.start << " → " << c.end;
    EXPECT_EQ(FormatFixed(month.euro, 2), c.euro) << c.start << " → " << c.end;
    EXPECT_DOUBLE_EQ(month.euro, MonthCost(month.kwh, c.price, c.baseFee));
  }
}

}  // namespace
