#pragma once

// The figures of one consumer list row and the list's four totals, apart
// from any window: what a row of so many watts, switched on so many hours a
// day, uses and costs in a month of 30 days and a year of 365 days.

#include <string>
#include <string_view>
#include <vector>

// One row of a consumer list: seven texts, as the table shows them.
using ConsumerRow = std::vector<std::string>;

inline constexpr int kConsumerColumns = 7;
enum ConsumerColumn : int {
  kColumnName = 0,
  kColumnPower = 1,
  kColumnHours = 2,
  kColumnMonthKwh = 3,
  kColumnMonthCost = 4,
  kColumnYearKwh = 5,
  kColumnYearCost = 6,
};

inline constexpr int kDaysPerMonth = 30;
inline constexpr int kDaysPerYear = 365;

// "%.2f kWh" and "%.2f €", whatever the process locale.
std::string KwhCell(double kwh);
std::string CostCell(double euro);

// The four figure cells of a row being added.
struct RowFigures {
  std::string monthKwh;
  std::string monthCost;
  std::string yearKwh;
  std::string yearCost;
};

// Power and hours as texts with '.' as decimal separator; a text without a
// leading number counts as 0.
RowFigures ComputeRowFigures(std::string_view pointWatt, std::string_view pointHours, double price);

// The power cell: the power text, a blank and W.
std::string PowerCell(std::string_view pointWatt);
// The power cell back as the user typed it: every capital W and then the
// blanks at the end taken away ("60 W" gives "60").
std::string PowerForEditing(std::string_view powerCell);

// The four totals as the dialog shows them; empty texts count as 0.
struct ListTotals {
  std::string monthKwh;
  std::string yearKwh;
  std::string monthCost;
  std::string yearCost;
  bool operator==(const ListTotals&) const = default;
};

// A row enters and leaves the totals with the two-decimal values of its
// cells, so a total always equals the sum of the cells shown.
void AddToTotals(ListTotals& totals, const RowFigures& figures);
void TakeOffTotals(ListTotals& totals, const RowFigures& figures);

// The figure cells 3 to 6 of a row; missing cells are empty.
RowFigures FiguresOfRow(const ConsumerRow& row);
