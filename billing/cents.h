#pragma once

// Money as whole cents, so that a bill's lines add up exactly: a supplier
// rounds each line to the cent, half away from zero, and the total is the
// sum of those cents. Prices per kWh are kept as whole ten-thousandths of a
// euro, the four decimals a tariff quotes.

#include <string>

// An amount given in cents, rounded to a whole cent, half away from zero.
// Half a cent that binary arithmetic lands a hair below (0.145 € × 100 is
// 14.4999...) still counts as half.
long long RoundCents(double cents);

// numerator / denominator (denominator > 0), rounded to a whole number, half
// away from zero, without any floating point.
long long RoundQuotient(long long numerator, long long denominator);

// A typed amount with at most two decimals as cents; a price with at most
// four decimals as ten-thousandths.
long long CentsOf(double euros);
long long TenThousandthsOf(double pricePerKwh);

// cents / (100 × count) rounded up to whole euros; 0 for a cost of 0 or less.
long long WholeEurosUp(long long cents, int count);

// "852.81", "-81.82": as "%.2f" writes the amount, from the cents exactly.
std::string EuroText(long long cents);
