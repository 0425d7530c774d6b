// Money in whole cents: lines rounded half away from zero even where binary
// arithmetic lands a hair below the half, yearly amounts by days without
// floating point, the suggested advance rounded up, "%.2f" from the cents.
#include "billing/cents.h"

#include <gtest/gtest.h>

namespace {

TEST(Cents, RoundedHalfAwayFromZero) {
  const struct {
    double cents;
    long long rounded;
  } cases[] = {
      {14.4, 14},  {14.5, 15}, {-14.5, -15},      {-14.4, -14}, {0.145 * 100, 15},  // 14.499999...
      {0.4999, 0}, {0, 0},     {95386.91, 95387},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cents);
    EXPECT_EQ(RoundCents(c.cents), c.rounded);
  }
  // 14400 × 133635 / 133590 = 14404.85 → 14405; 16500 × 181 / 365 = 8182.19.
  EXPECT_EQ(RoundQuotient(14400LL * 133635, 133590), 14405);
  EXPECT_EQ(RoundQuotient(16500LL * 181, 365), 8182);
  EXPECT_EQ(RoundQuotient(-5, 10), -1);
  EXPECT_EQ(RoundQuotient(5, 10), 1);
  // 852.81 / 12 = 71.07 → 72; exactly 72.00 stays 72; nothing to pay, 0.
  EXPECT_EQ(WholeEurosUp(85281, 12), 72);
  EXPECT_EQ(WholeEurosUp(86400, 12), 72);
  EXPECT_EQ(WholeEurosUp(-500, 12), 0);
  EXPECT_EQ(EuroText(85281), "852.81");
  EXPECT_EQ(EuroText(-8182), "-81.82");
  EXPECT_EQ(EuroText(5), "0.05");
  EXPECT_EQ(EuroText(0), "0.00");
}

}  // namespace
