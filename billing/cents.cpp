#include "billing/cents.h"

#include <cmath>
#include <cstdlib>

namespace {

// Far below any cent a household's figures can carry (their doubles hold
// about 1e-8 cent at a million euros), far above the error of one product.
constexpr double kHalfTolerance = 1e-6;

}  // namespace

long long RoundCents(double cents) {
  if (std::isnan(cents)) return 0;
  // No household's figure comes near this; beyond it a cast would be undefined.
  const double size = std::fmin(std::fabs(cents), 1e15);
  double whole = std::floor(size);
  if (size - whole >= 0.5 - kHalfTolerance) whole += 1;
  const long long rounded = static_cast<long long>(whole);
  return cents < 0 ? -rounded : rounded;
}

long long RoundQuotient(long long numerator, long long denominator) {
  const long long size = numerator < 0 ? -numerator : numerator;
  const long long rounded = (2 * size + denominator) / (2 * denominator);
  return numerator < 0 ? -rounded : rounded;
}

long long CentsOf(double euros) {
  return std::llround(euros * 100);
}

long long TenThousandthsOf(double pricePerKwh) {
  return std::llround(pricePerKwh * 10000);
}

long long WholeEurosUp(long long cents, int count) {
  if (cents <= 0 || count <= 0) return 0;
  const long long divisor = 100LL * count;
  return (cents + divisor - 1) / divisor;
}

std::string EuroText(long long cents) {
  const long long size = std::llabs(cents);
  const long long rest = size % 100;
  return (cents < 0 ? "-" : "") + std::to_string(size / 100) + (rest < 10 ? ".0" : ".") +
         std::to_string(rest);
}
