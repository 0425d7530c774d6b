/*
 * Turns a consumer's watts and daily hours into four two-decimal text cells, the month's and the
 * year's kWh and cost, and keeps the list's four totals as text. A total changes only by parsing
 * its own text, adding or taking off a row's parsed cells and formatting the sum again.
 */
#include "consumers/data/consumer_row.h"

#include "record/number_text.h"

std::string KwhCell(double kwh) {
  return FormatFixed(kwh, 2) + " kWh";
}

std::string CostCell(double euro) {
  return FormatFixed(euro, 2) + " €";
}

RowFigures ComputeRowFigures(std::string_view pointWatt, std::string_view pointHours,
                             double price) {
  const double watt = ParseNumber(pointWatt);
  const double hours = ParseNumber(pointHours);
  // For 60 W and 5 hours a day: 0.3 kWh a day, so 9.00 kWh a month and 109.50 kWh a year; at a
  // price of 0.30 the month costs 2.70 €.
  const double kwhPerDay = hours * (watt / 1000);
  return {
      KwhCell(kwhPerDay * kDaysPerMonth),
      CostCell((price * kwhPerDay) * kDaysPerMonth),
      KwhCell(kwhPerDay * kDaysPerYear),
      CostCell((price * kwhPerDay) * kDaysPerYear),
  };
}

std::string PowerCell(std::string_view pointWatt) {
  return std::string(pointWatt) + " W";
}

std::string PowerForEditing(std::string_view powerCell) {
  std::string power;
  power.reserve(powerCell.size());
  for (const char c : powerCell) {
    // Every 'W' is dropped, wherever it stands, and not only the unit at the end; the loop below
    // trims only trailing blanks.
    if (c != 'W') power += c;
  }
  while (!power.empty() && power.back() == ' ') power.pop_back();
  return power;
}

namespace {

void Change(ListTotals& totals, const RowFigures& figures, double sign) {
  // Each total is read back from its own text, so it sums the two-decimal values shown and is
  // formatted again after each row.
  totals.monthKwh = KwhCell(ParseNumber(totals.monthKwh) + sign * ParseNumber(figures.monthKwh));
  totals.yearKwh = KwhCell(ParseNumber(totals.yearKwh) + sign * ParseNumber(figures.yearKwh));
  totals.monthCost =
      CostCell(ParseNumber(totals.monthCost) + sign * ParseNumber(figures.monthCost));
  totals.yearCost = CostCell(ParseNumber(totals.yearCost) + sign * ParseNumber(figures.yearCost));
}

}  // namespace

void AddToTotals(ListTotals& totals, const RowFigures& figures) {
  Change(totals, figures, 1.0);
}

void TakeOffTotals(ListTotals& totals, const RowFigures& figures) {
  Change(totals, figures, -1.0);
}

RowFigures FiguresOfRow(const ConsumerRow& row) {
  const auto cell = [&](int column) {
    // A row shorter than the column gives an empty cell; as a total's figure it counts as 0.
    return static_cast<std::size_t>(column) < row.size() ? row[column] : std::string();
  };
  return {cell(kColumnMonthKwh), cell(kColumnMonthCost), cell(kColumnYearKwh),
          cell(kColumnYearCost)};
}
