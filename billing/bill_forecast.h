#pragma once

// The year-end bill forecast: the months not yet entered are estimated along
// a seasonal shape (a household uses far more in winter than in summer), their
// cost at the tariff in force in each month, and the year's cost is set
// against the monthly advances.

#include <array>
#include <optional>

// Where the seasonal shape of the estimate comes from.
enum class WeightBasis {
  None,          // every month entered: nothing is estimated
  LoadProfile,   // the standard household load profile H0, an approximation
  PreviousYear,  // the months of the previous year
};

struct Tariff {
  double price = 0;    // per kWh
  double baseFee = 0;  // per month
};

struct ForecastInput {
  // Calendar months, index 0 = January.
  std::array<double, 12> kwh{};
  std::array<double, 12> euro{};  // of the entered months
  std::array<bool, 12> entered{};
  Tariff current;
  // From this month on (in billing order) the new tariff holds; -1: never.
  int priceChangeMonth = -1;
  Tariff changed;
  double advance = 0;
  int advanceCount = 12;  // 11 or 12
  int firstMonth = 0;     // the billing year begins with this month
  // A previous year whose twelve months are all entered.
  std::optional<std::array<double, 12>> previousYearKwh;
};

struct ForecastMonth {
  int month = 0;  // calendar index
  double kwh = 0;
  double euro = 0;
  bool entered = false;
};

struct Forecast {
  std::array<ForecastMonth, 12> months{};  // in billing order
  double yearKwh = 0;
  double yearEuro = 0;
  double advance = 0;
  int advanceCount = 0;
  double advances = 0;             // advance × advanceCount
  double difference = 0;           // > 0: a Nachzahlung, < 0: a Guthaben
  long long suggestedAdvance = 0;  // whole euros
  WeightBasis basis = WeightBasis::None;
};

// The share of each calendar month in a year of the standard household load
// profile: its dynamisation factor summed over the month's days.
std::array<double, 12> LoadProfileWeights();

// Needs at least one entered month and an advance count above 0; a previous
// year whose entered months weigh nothing gives way to the load profile.
Forecast ForecastBill(const ForecastInput& input);

// The calendar month at a position of the billing year.
inline int BillingMonth(int firstMonth, int position) {
  return (firstMonth + position) % 12;
}
