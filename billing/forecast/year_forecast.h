#pragma once

// The year-end bill forecast: the months of the billing year not yet entered
// are estimated along a seasonal shape (a household uses far more in winter
// than in summer), their cost at the tariff in force in each month, and the
// year's cost is set against the monthly advances.
//
// A billing year that begins after January reaches into the next calendar
// year: those months come from the next year's file when it holds them. The
// figures a household reads are rounded to the cent (and to the hundredth
// kWh) row by row, and every sum is the sum of the rounded rows, so that a
// column added up by hand gives the total shown.

#include <array>
#include <optional>

// Beyond this no household's kWh or euro figure goes.
inline constexpr double kHouseholdLimit = 1e6;

// Where the seasonal shape of the estimate comes from.
enum class WeightBasis {
  None,          // every month has its figures: nothing is estimated
  LoadProfile,   // the standard household load profile H25 of the year
  PreviousYear,  // the months of the previous year
};

// Why a previous year that was given does not shape the estimate.
enum class PreviousYearProblem {
  None,
  Incomplete,  // months without an entry (Forecast::previousYearMissing)
  Invalid,     // a month's figure that no household has
  NoWeight,    // nothing where this billing year has figures, or a shape
               // that would carry them beyond any household's figures
};

// Where a month of the billing year takes its figures from.
enum class MonthSource {
  Entered,       // the open year's file
  NextYearFile,  // the next calendar year's file
  Estimated,
};

struct Tariff {
  double price = 0;    // per kWh
  double baseFee = 0;  // per month
};

// The months of one year's file, January first.
struct YearMonths {
  std::array<double, 12> kwh{};
  std::array<double, 12> euro{};
  std::array<bool, 12> entered{};
};

struct ForecastInput {
  // The open year's months, January first.
  std::array<double, 12> kwh{};
  std::array<double, 12> euro{};  // of the entered months
  std::array<bool, 12> entered{};
  // The next calendar year's file, for a billing year that reaches into it.
  std::optional<YearMonths> nextYear;
  Tariff current;
  // From this month on (in billing order) the new tariff holds; -1: never.
  int priceChangeMonth = -1;
  Tariff changed;
  double advance = 0;     // whole cents: a typed advance has no more decimals
  int advanceCount = 12;  // 11 or 12
  int firstMonth = 0;     // the billing year begins with this month
  int year = 2025;        // the open year's number: the load profile's calendar
  // The year before the open one, as its file holds it.
  std::optional<YearMonths> previousYear;
};

struct ForecastMonth {
  int month = 0;            // calendar index
  bool inNextYear = false;  // the month lies in the next calendar year
  MonthSource source = MonthSource::Estimated;
  double kwh = 0;  // as computed
  double euro = 0;
  long long kwhHundredths = 0;  // as shown: kWh to two decimals
  long long euroCents = 0;      // as shown: euro to the cent
};

struct Forecast {
  std::array<ForecastMonth, 12> months{};  // in billing order
  // The sums of the rows as shown.
  long long yearKwhHundredths = 0;
  long long yearEuroCents = 0;
  long long advanceCents = 0;
  int advanceCount = 0;
  long long advancesCents = 0;     // advanceCents × advanceCount
  long long differenceCents = 0;   // > 0: a Nachzahlung, < 0: a Guthaben
  long long suggestedAdvance = 0;  // whole euros: the year's cost shared, rounded up
  WeightBasis basis = WeightBasis::None;
  PreviousYearProblem previousProblem = PreviousYearProblem::None;
  std::array<bool, 12> previousYearMissing{};  // calendar months the previous year lacks
  // What the euro figures were computed with.
  Tariff current;
  int priceChangeMonth = -1;
  Tariff changed;
};

// The share of each calendar month in a year of the standard household load
// profile H25: its days' energy by month and day type, times the dynamisation
// factor of each day, summed over the month.
std::array<double, 12> LoadProfileWeights(int year);

// Needs at least one month of the billing year with figures and an advance
// count above 0; a previous year that cannot shape the estimate gives way to
// the load profile, and the forecast says why.
Forecast ForecastBill(const ForecastInput& input);

// The calendar month at a position of the billing year.
inline int BillingMonth(int firstMonth, int position) {
  return (firstMonth + position) % 12;
}

// Whether the position of the billing year lies in the next calendar year.
inline bool InNextYear(int firstMonth, int position) {
  return firstMonth + position >= 12;
}

// A figure as shown: rounded to two decimals, half away from zero.
long long Hundredths(double value);
