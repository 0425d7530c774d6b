/*
 * Computes the day weights of the H25 and P25 profiles from two pieces: a table lookup by month
 * and day type, and a quartic dynamisation factor of the day of the year. DayTypeOf and
 * IsNationalHoliday sort a day into workday, Saturday or holiday. DayWeight combines the two
 * pieces for one day. DayWeights yields the same values for a range, stepping the calendar by hand
 * a year at a time, and MonthShares normalises one year's weights per month. No state is kept
 * between calls.
 */
#include "readings/load_profile.h"

namespace {

// Daily energy per month (rows, January first) and day type (WT, SA, FT).
using ProfileTable = std::array<std::array<double, 3>, 12>;

constexpr ProfileTable kH25 = {{
    {2476.450, 2842.961, 2903.033},
    {2448.516, 2844.567, 2944.478},
    {2398.885, 2784.877, 2866.433},
    {2554.952, 2961.768, 3047.309},
    {2632.023, 3024.437, 3087.454},
    {2773.430, 3139.621, 3216.223},
    {2915.474, 3277.933, 3361.232},
    {2820.521, 3170.155, 3254.218},
    {2656.074, 3040.361, 3190.438},
    {2633.577, 2972.852, 3127.245},
    {2541.863, 2944.428, 3042.968},
    {2536.519, 2816.414, 2936.746},
}};

constexpr ProfileTable kP25 = {{
    {3676.576, 3937.182, 3826.787},
    {3022.281, 3221.188, 3352.444},
    {2680.670, 2776.773, 2837.057},
    {2316.198, 2521.392, 2465.958},
    {1612.535, 1593.953, 1640.973},
    {1653.580, 1562.425, 1632.361},
    {1685.281, 1858.290, 1755.261},
    {1842.870, 1934.920, 1961.067},
    {2042.071, 1960.462, 2120.285},
    {2570.650, 2762.563, 2610.414},
    {3463.990, 3595.329, 3570.977},
    {4233.233, 4358.588, 4474.190},
}};

}  // namespace

// Fixed holidays are matched by month and day, and movable ones by their distance in days from the
// same year's Easter Sunday.
bool IsNationalHoliday(DayNumber day) {
  const CivilDate date = DateOf(day);
  if ((date.month == 1 && date.day == 1) || (date.month == 5 && date.day == 1) ||
      (date.month == 10 && date.day == 3) ||
      (date.month == 12 && (date.day == 25 || date.day == 26))) {
    return true;
  }
  // Good Friday, Easter Monday, Ascension Day, Whit Monday.
  const int fromEaster = day - EasterSunday(date.year);
  return fromEaster == -2 || fromEaster == 1 || fromEaster == 39 || fromEaster == 50;
}

DayType DayTypeOf(DayNumber day) {
  const int weekday = Weekday(day);
  // Weekday 6 is taken as Sunday and 5 as Saturday. A holiday that falls on a Saturday therefore
  // counts as FT, not SA.
  if (weekday == 6 || IsNationalHoliday(day)) return DayType::Holiday;
  return weekday == 5 ? DayType::Saturday : DayType::Workday;
}

double Dynamisation(int dayOfYear) {
  // Example: t = 1 gives about 1.2420. The polynomial is evaluated in double, and t is not
  // clamped.
  const double t = dayOfYear;
  return -3.92e-10 * t * t * t * t + 3.2e-7 * t * t * t - 7.02e-5 * t * t + 2.1e-3 * t + 1.24;
}

double ProfileDayEnergy(LoadProfile profile, int month, DayType type) {
  // A month outside 1..12 yields 0 instead of indexing past the table.
  if (month < 1 || month > 12) return 0;
  // Any profile other than P25 reads the H25 table. The DayType's underlying value picks the
  // column, which matches the order WT, SA, FT.
  const ProfileTable& table = profile == LoadProfile::P25 ? kP25 : kH25;
  return table[static_cast<std::size_t>(month - 1)][static_cast<std::size_t>(type)];
}

double DayWeight(LoadProfile profile, DayNumber day) {
  return ProfileDayEnergy(profile, DateOf(day).month, DayTypeOf(day)) *
         Dynamisation(DayOfYear(day));
}

std::vector<double> DayWeights(LoadProfile profile, DayNumber from, DayNumber to) {
  std::vector<double> weights;
  // An empty or reversed range gives no weights. The range is half-open, so from = 10 and to = 13
  // give three weights.
  if (to <= from) return weights;
  weights.reserve(static_cast<std::size_t>(to - from));
  DayNumber day = from;
  while (day < to) {
    const CivilDate date = DateOf(day);
    // The movable holidays of this year, as days after Easter Sunday.
    const DayNumber easter = EasterSunday(date.year);
    const DayNumber yearStart = DayOf(date.year, 1, 1);
    int month = date.month;
    int dayOfMonth = date.day;
    int weekday = Weekday(day);
    // The inner loop keeps month, day and weekday by hand and ends after 31 December, when month
    // passes 12. The outer loop then starts the next year afresh from DateOf.
    for (; day < to && month <= 12; ++day) {
      const int fromEaster = day - easter;
      // These are the same holiday rules as IsNationalHoliday, applied to the hand-kept month and
      // day, so each weight equals DayWeight's for that day.
      const bool holiday = (month == 1 && dayOfMonth == 1) || (month == 5 && dayOfMonth == 1) ||
                           (month == 10 && dayOfMonth == 3) ||
                           (month == 12 && (dayOfMonth == 25 || dayOfMonth == 26)) ||
                           fromEaster == -2 || fromEaster == 1 || fromEaster == 39 ||
                           fromEaster == 50;
      const DayType type = weekday == 6 || holiday ? DayType::Holiday
                           : weekday == 5          ? DayType::Saturday
                                                   : DayType::Workday;
      weights.push_back(ProfileDayEnergy(profile, month, type) * Dynamisation(day - yearStart + 1));
      // Weekday wraps from 6 back to 0.
      weekday = weekday == 6 ? 0 : weekday + 1;
      if (++dayOfMonth > DaysInMonth(date.year, month)) {
        dayOfMonth = 1;
        ++month;
      }
    }
  }
  return weights;
}

std::array<double, 12> MonthShares(LoadProfile profile, int year) {
  std::array<double, 12> shares{};
  double total = 0;
  for (int month = 1; month <= 12; ++month) {
    for (DayNumber day = MonthBegin(year, month); day < MonthEnd(year, month); ++day) {
      const double weight = DayWeight(profile, day);
      shares[static_cast<std::size_t>(month - 1)] += weight;
      total += weight;
    }
  }
  // Dividing by the year's total makes the twelve shares sum to 1.
  for (double& share : shares) share /= total;
  return shares;
}

std::string_view ProfileName(LoadProfile profile) {
  return profile == LoadProfile::P25 ? "Standardlastprofil P25" : "Standardlastprofil H25";
}
