/*
 * Builds a solar balance, month by month, from the meter book's readings. It first refuses input
 * without solar readings, and input where more was fed in than generated between two days on which
 * both registers were read. The readings are then spread into day series over whole calendar
 * years, covering both the readings and the requested year. SumDays totals each month, valuing the
 * days with the tariffs, and MonthOf turns the totals into hundredths of kWh and cents, with a
 * German reason for each figure that stays unknown. TotalOf sums the year over the months whose
 * kWh are all known, while AmortisationOf counts the savings of every month.
 */
#include "billing/solar/solar_balance.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "billing/cents.h"
#include "record/amount_text.h"
#include "record/months.h"
#include "record/number_text.h"

namespace {

// A device price: a euro amount above 0.
constexpr AmountRule kDevicePrice{2, true, false, 1e6, false};

// Einspeisung above Erzeugung by less than this is the rounding of two
// even spreads, not a contradiction of the readings.
constexpr double kImpossibleTolerance = 0.0005;

// Figures are kept as hundredths of a kWh, rounded by RoundCents: 12.34 kWh becomes 1234.
long long Hundredths(double kwh) {
  return RoundCents(kwh * 100);
}

std::string Quoted(std::string_view text) {
  return "\xE2\x80\x9E" + std::string(text) + "\xE2\x80\x9C";
}

// Sums of a month's days.
struct DaySums {
  int days = 0;
  int erzeugungDays = 0;
  int bezugDays = 0;
  int nettingDays = 0;
  int einspeisungDays = 0;  // measured among the days that are not netting
  double erzeugung = 0;
  double einspeisung = 0;  // over the days that are not netting
  double bezug = 0;
  double euro = 0;
  std::optional<DayNumber> untariffed;  // the first day without a tariff
};

struct DayFigures {
  DaySeries erzeugung;
  DaySeries einspeisung;
  DaySeries saldo;
  DaySeries bezug;
};

// Counts the days from `from` up to, but not including, `to`. All four series are indexed by the
// Erzeugung series' first day; ComputeSolarBalance builds them all from the same `from`.
DaySums SumDays(const DayFigures& figures, const std::vector<TariffRow>& tariffs, DayNumber from,
                DayNumber to) {
  DaySums sums;
  for (DayNumber day = from; day < to; ++day) {
    const auto i = static_cast<std::size_t>(day - figures.erzeugung.first);
    ++sums.days;
    const double made = figures.erzeugung.kwh[i];
    // A day on which the Saldo register is measured is a netting day, and its feed-in is not
    // known.
    const bool netting = figures.saldo.measured[i] != 0;
    sums.erzeugungDays += figures.erzeugung.measured[i];
    sums.bezugDays += figures.bezug.measured[i];
    sums.erzeugung += made;
    sums.bezug += figures.bezug.kwh[i];
    const TariffRow* tariff = TariffOn(tariffs, day);
    // Only the first day without a tariff is kept, for the message; such days are valued at a
    // price of 0.
    if (tariff == nullptr && !sums.untariffed) sums.untariffed = day;
    const double price = tariff != nullptr ? tariff->price : 0;
    if (netting) {
      ++sums.nettingDays;
      // Without a known feed-in, the whole generation is valued at the tariff's price.
      sums.euro += made * price;
      continue;
    }
    const double fed = figures.einspeisung.kwh[i];
    sums.einspeisungDays += figures.einspeisung.measured[i];
    sums.einspeisung += fed;
    const double feedIn = tariff != nullptr ? tariff->feedIn.value_or(0) : 0;
    // The self-used kWh (made − fed) are valued at the price, and the fed kWh at the feed-in rate,
    // which is 0 when the tariff has none.
    sums.euro += (made - fed) * price + fed * feedIn;
  }
  return sums;
}

// Why a register's figure of a month is not known.
std::string CoverageReason(std::string_view name, bool anyReading, int measured, int days) {
  // The three cases: the register was never read, it has no reading covering this month, or only
  // part of the month lies between readings.
  if (!anyReading) return "Das Zählerbuch hat keine Ablesungen des Zählwerks " + Quoted(name) + ".";
  if (measured == 0) return std::string(name) + ": für diesen Monat gibt es keine Ablesungen.";
  return std::string(name) + ": nur " + std::to_string(measured) + " von " + std::to_string(days) +
         " Tagen liegen zwischen zwei Ablesungen.";
}

// Example: 300 of 1200 gives RoundQuotient(300000, 1200) = 250 per mille. A whole of 0 or less, or
// any unknown figure, gives nullopt.
std::optional<long long> Permille(std::optional<long long> part, std::optional<long long> whole) {
  if (!part || !whole || *whole <= 0) return std::nullopt;
  return RoundQuotient(*part * 1000, *whole);
}

struct Presence {
  bool erzeugung = false;
  bool einspeisung = false;
  bool bezug = false;
};

SolarMonth MonthOf(int year, int month, const DaySums& sums, const Presence& present,
                   bool anyTariff) {
  SolarMonth row;
  row.year = year;
  row.month = month;
  row.netting = sums.nettingDays > 0;
  // A figure is known only when every day counted for it is measured; Einspeisung counts only the
  // days that are not netting.
  const bool madeKnown = sums.erzeugungDays == sums.days;
  const bool fedKnown = sums.einspeisungDays == sums.days - sums.nettingDays;
  const bool boughtKnown = sums.bezugDays == sums.days;
  if (madeKnown) {
    row.erzeugung = Hundredths(sums.erzeugung);
  } else {
    row.reasons.push_back(
        CoverageReason("Erzeugung", present.erzeugung, sums.erzeugungDays, sums.days));
  }
  if (boughtKnown) {
    row.bezug = Hundredths(sums.bezug);
  } else {
    row.reasons.push_back(CoverageReason("Bezug", present.bezug, sums.bezugDays, sums.days));
  }
  if (row.netting) {
    row.reasons.push_back(
        "Der Zähler läuft rückwärts (Saldo): die Einspeisung und damit der Eigenverbrauch "
        "sind nicht bekannt; Bezug ist der Saldo.");
  } else if (!fedKnown) {
    row.reasons.push_back(CoverageReason("Einspeisung", present.einspeisung, sums.einspeisungDays,
                                         sums.days - sums.nettingDays));
  }
  const long long fed = Hundredths(sums.einspeisung);
  if (!row.netting && fedKnown) row.einspeisung = fed;
  if (row.erzeugung && row.einspeisung) row.eigenverbrauch = *row.erzeugung - *row.einspeisung;
  // On netting days the net import already holds what was fed in.
  if (row.erzeugung && row.bezug && fedKnown) row.hausverbrauch = *row.bezug + *row.erzeugung - fed;
  row.eigenverbrauchsquote = Permille(row.eigenverbrauch, row.erzeugung);
  row.autarkiegrad = Permille(row.eigenverbrauch, row.hausverbrauch);
  // Permille already gave nullopt here; this only explains the gap.
  if (row.eigenverbrauch && row.erzeugung && *row.erzeugung <= 0)
    row.reasons.push_back("Ohne Erzeugung gibt es keine Eigenverbrauchsquote.");
  // Savings need Erzeugung and Einspeisung, but not Bezug. Any day without a tariff leaves the
  // month without savings.
  if (madeKnown && fedKnown) {
    if (!anyTariff) {
      row.reasons.push_back(
          "Es ist kein Strompreis gespeichert: weder Tarife.csv noch ein Preis pro kWh.");
    } else if (sums.untariffed) {
      row.reasons.push_back("Für den " + GermanDate(*sums.untariffed) +
                            " gibt es keinen Tarif: Tarife.csv beginnt später.");
    } else {
      row.ersparnis = RoundCents(sums.euro * 100);
    }
  }
  return row;
}

// A month the year's line counts: every kWh that its meter can tell is known.
bool KwhKnown(const SolarMonth& m) {
  // A netting month needs no Einspeisung or Eigenverbrauch, because its meter cannot tell them.
  if (!m.erzeugung || !m.bezug || !m.hausverbrauch) return false;
  return m.netting || (m.einspeisung && m.eigenverbrauch);
}

struct SummedColumn {
  const char* name;
  std::optional<long long> SolarMonth::*figure;
};
// Member pointers let a single loop sum each column, and they name the column in the year's
// reasons.
constexpr SummedColumn kSummedColumns[] = {
    {"Erzeugung", &SolarMonth::erzeugung},         {"Eigenverbrauch", &SolarMonth::eigenverbrauch},
    {"Einspeisung", &SolarMonth::einspeisung},     {"Bezug", &SolarMonth::bezug},
    {"Hausverbrauch", &SolarMonth::hausverbrauch}, {"Ersparnis", &SolarMonth::ersparnis}};

// The year's line: every column summed over the same months, so that it
// adds up as each month does; a column that one of them lacks stays unknown
// rather than summing fewer months than its neighbours.
SolarMonth TotalOf(const std::vector<SolarMonth>& months, std::vector<int>& counted) {
  SolarMonth total;
  total.year = months.empty() ? 0 : months.front().year;
  for (const SolarMonth& m : months) {
    total.netting = total.netting || m.netting;
    // `counted` is appended to, not cleared; it receives the month numbers the year's line sums.
    if (KwhKnown(m)) counted.push_back(m.month);
  }
  if (counted.empty()) {
    total.reasons.push_back("Kein Monat des Jahres hat alle kWh-Werte; das Jahr bleibt leer.");
    return total;
  }
  // A partial year is explained by listing the months it does count.
  if (counted.size() < months.size())
    total.reasons.push_back("Das Jahr zählt nur die Monate, deren kWh-Werte alle bekannt sind: " +
                            MonthListText(counted) + ".");
  // Columns that lack the same months share one sentence.
  std::vector<std::pair<std::vector<int>, std::string>> gaps;
  // Sums only the counted months. A column with no figure in any of them stays nullopt rather than
  // showing a smaller sum.
  for (const SummedColumn& column : kSummedColumns) {
    long long sum = 0;
    std::vector<int> missing;
    for (const SolarMonth& m : months) {
      if (!KwhKnown(m)) continue;
      const std::optional<long long>& figure = m.*column.figure;
      if (figure) {
        sum += *figure;
      } else {
        missing.push_back(m.month);
      }
    }
    if (missing.empty()) {
      total.*column.figure = sum;
      continue;
    }
    // Columns with exactly the same missing months share one reason: for example, Ersparnis
    // missing alone gives "Ersparnis fehlt für …".
    auto same = std::find_if(gaps.begin(), gaps.end(),
                             [&missing](const auto& gap) { return gap.first == missing; });
    if (same == gaps.end()) {
      gaps.emplace_back(missing, column.name);
    } else {
      same->second += std::string(" und ") + column.name;
    }
  }
  for (const auto& [missing, names] : gaps) {
    // A joined name means several columns are missing, so the verb is plural.
    const bool several = names.find(" und ") != std::string::npos;
    total.reasons.push_back(names + (several ? " fehlen" : " fehlt") + " für " +
                            MonthListText(missing) + "; das Jahr zeigt dafür " + Quoted("—") + ".");
  }
  total.eigenverbrauchsquote = Permille(total.eigenverbrauch, total.erzeugung);
  total.autarkiegrad = Permille(total.eigenverbrauch, total.hausverbrauch);
  if (total.eigenverbrauch && total.erzeugung && *total.erzeugung <= 0)
    total.reasons.push_back("Ohne Erzeugung gibt es keine Eigenverbrauchsquote.");
  return total;
}

// More Einspeisung than Erzeugung between two days on which both were read.
std::string ImpossibleFeedIn(const ReadingSpread& spread) {
  // set_intersection expects both day lists in ascending order.
  std::vector<DayNumber> made, fed, both;
  for (const Reading& reading : spread.readings()) {
    if (reading.reg == Register::Erzeugung) made.push_back(reading.day);
    if (reading.reg == Register::Einspeisung) fed.push_back(reading.day);
  }
  std::set_intersection(made.begin(), made.end(), fed.begin(), fed.end(), std::back_inserter(both));
  // Several readings on the same day would otherwise yield an interval of no days.
  both.erase(std::unique(both.begin(), both.end()), both.end());
  for (std::size_t k = 1; k < both.size(); ++k) {
    // Each reading counts at the end of its day, so the interval runs from the day after the
    // earlier reading day to the day after the later one.
    const DayNumber from = both[k - 1] + 1;
    const DayNumber to = both[k] + 1;
    const DaySeries madeDays = spread.Days(Register::Erzeugung, from, to);
    const DaySeries fedDays = spread.Days(Register::Einspeisung, from, to);
    double madeKwh = 0, fedKwh = 0;
    bool measured = true;
    for (std::size_t i = 0; i < madeDays.kwh.size(); ++i) {
      measured = measured && madeDays.measured[i] != 0 && fedDays.measured[i] != 0;
      madeKwh += madeDays.kwh[i];
      fedKwh += fedDays.kwh[i];
    }
    // Intervals with any unmeasured day are skipped, as are intervals where the excess is no more
    // than kImpossibleTolerance kWh. Only the first offending interval is reported.
    if (!measured || fedKwh <= madeKwh + kImpossibleTolerance) continue;
    const std::string figures = FormatFixed(fedKwh, 2) + " kWh eingespeist, aber nur " +
                                FormatFixed(madeKwh, 2) + " kWh erzeugt";
    return "Zwischen den Ablesungen vom " + GermanDate(both[k - 1]) + " und vom " +
           GermanDate(both[k]) + " wurden " + figures +
           ". Es kann nicht mehr eingespeist werden, als erzeugt wurde: bitte prüfen Sie die "
           "Ablesungen von Erzeugung und Einspeisung.";
  }
  return {};
}

SolarAmortisation AmortisationOf(long long priceCents, const std::vector<SolarMonth>& months) {
  SolarAmortisation result;
  result.priceCents = priceCents;
  // months run without a gap in the calendar: a run of known months here
  // is a run in time.
  int run = 0;
  std::optional<std::size_t> rateEnd;
  for (std::size_t i = 0; i < months.size(); ++i) {
    const SolarMonth& m = months[i];
    if (!m.ersparnis) {
      run = 0;
      continue;
    }
    result.savedCents += *m.ersparnis;
    ++result.savedMonths;
    if (++run >= 12) rateEnd = i;
  }
  if (rateEnd) {
    // The yearly rate is the sum of the 12 months ending at rateEnd, which lie without a gap in
    // time.
    const std::size_t first = *rateEnd - 11;
    for (std::size_t i = first; i <= *rateEnd; ++i) result.yearRateCents += *months[i].ersparnis;
    result.rateFromYear = months[first].year;
    result.rateFromMonth = months[first].month;
  }
  result.paid = result.savedCents >= priceCents;
  // Example: a price of 80000 cents, with 30000 saved and a yearly rate of 20000, leaves 2.5
  // years. A rate of 0 or less gives no estimate.
  if (!result.paid && rateEnd && result.yearRateCents > 0)
    result.yearsLeft = static_cast<double>(priceCents - result.savedCents) /
                       static_cast<double>(result.yearRateCents);
  return result;
}

}  // namespace

bool HasSolarReadings(const std::vector<Reading>& readings) {
  return std::any_of(readings.begin(), readings.end(), [](const Reading& r) {
    return r.reg == Register::Erzeugung || r.reg == Register::Einspeisung ||
           r.reg == Register::Saldo;
  });
}

std::string NoSolarReadingsMessage() {
  return "Das Zählerbuch enthält noch keine Ablesungen einer Solaranlage. Tragen Sie unter "
         "„Zählerstände...“ den Stand des Zählwerks „Erzeugung“ ein (der Zähler am "
         "Wechselrichter oder Balkonkraftwerk) und dazu den Stand „Einspeisung“ des "
         "Zweirichtungszählers, oder „Saldo“ für einen Zähler, der rückwärts läuft.";
}

SolarOutcome ComputeSolarBalance(const SolarInput& input) {
  SolarOutcome outcome;
  if (!HasSolarReadings(input.readings)) {
    outcome.message = NoSolarReadingsMessage();
    return outcome;
  }
  const ReadingSpread spread(input.readings, input.mode);
  outcome.message = ImpossibleFeedIn(spread);
  if (!outcome.message.empty()) return outcome;

  Presence present;
  for (const Reading& reading : spread.readings()) {
    present.erzeugung = present.erzeugung || reading.reg == Register::Erzeugung;
    present.einspeisung = present.einspeisung || reading.reg == Register::Einspeisung;
    present.bezug = present.bezug || IsBezugSide(reading.reg);
  }
  // The months of the readings and of the year: the amortisation counts
  // every month saved so far, the table the year's.
  const auto span = spread.Span();
  // The span covers both the readings and the requested year, so the table always has all 12
  // months of input.year.
  const int firstYear = std::min(input.year, DateOf(span->first).year);
  const int lastYear = std::max(input.year, DateOf(span->second).year);
  const DayNumber from = MonthBegin(firstYear, 1);
  const DayNumber to = MonthEnd(lastYear, 12);
  const DayFigures figures{spread.Days(Register::Erzeugung, from, to),
                           spread.Days(Register::Einspeisung, from, to),
                           spread.Days(Register::Saldo, from, to), spread.BezugDays(from, to)};

  SolarBalance balance;
  balance.year = input.year;
  std::vector<SolarMonth> all;
  for (int year = firstYear; year <= lastYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const DaySums sums =
          SumDays(figures, input.tariffs, MonthBegin(year, month), MonthEnd(year, month));
      // anyTariff only checks whether the tariff list is empty.
      all.push_back(MonthOf(year, month, sums, present, !input.tariffs.empty()));
      if (year == input.year) balance.months.push_back(all.back());
    }
  }
  balance.total = TotalOf(balance.months, balance.totalMonths);
  // Amortisation runs over every month built, not only over the table's year.
  if (input.devicePriceCents) balance.amortisation = AmortisationOf(*input.devicePriceCents, all);
  outcome.balance = std::move(balance);
  return outcome;
}

// Runs of three or more consecutive months become "first bis last", and shorter runs are listed
// month by month. The parts are joined by ", ", with " und " before the last one. Numbers outside
// 1 … 12 are shown as digits.
std::string MonthListText(const std::vector<int>& months) {
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < months.size();) {
    std::size_t j = i;
    while (j + 1 < months.size() && months[j + 1] == months[j] + 1) ++j;
    auto name = [&months](std::size_t k) {
      const int month = months[k];
      return month >= 1 && month <= 12
                 ? std::string(kMonthNames[static_cast<std::size_t>(month - 1)])
                 : std::to_string(month);
    };
    if (j >= i + 2) {
      parts.push_back(name(i) + " bis " + name(j));
    } else {
      for (std::size_t k = i; k <= j; ++k) parts.push_back(name(k));
    }
    i = j + 1;
  }
  std::string text;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) text += k + 1 == parts.size() ? " und " : ", ";
    text += parts[k];
  }
  return text;
}

DevicePriceCheck CheckDevicePrice(const std::string& text) {
  DevicePriceCheck check;
  // A blank price gives neither cents nor a message, so no device price is set.
  if (text.find_first_not_of(" \t") == std::string::npos) return check;
  const AmountReading reading = ReadAmount(text, kDevicePrice);
  if (!reading.value) {
    check.message = AmountMessage("Preis des Geräts", text, kDevicePrice, reading.problem);
    return check;
  }
  check.cents = CentsOf(*reading.value);
  return check;
}
