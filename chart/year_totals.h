#pragma once

// The year's two totals as the chart shows them. After an entry they are the
// sums of the twelve two-decimal month texts; a deletion takes the month's
// texts off the totals as displayed, without summing the other months again.

#include "chart/chart_labels.h"

struct YearTotals {
  double kwh = 0;
  double euro = 0;
};

// The sums of the leading numbers of the month texts (an empty text counts 0).
YearTotals TotalsOfMonthTexts(const ChartLabels& labels);

// The totals as displayed ("Gesamt: " taken out) less month m's texts; a
// remainder that would show as -0.00 counts as 0.
YearTotals TotalsWithoutMonth(const ChartLabels& labels, int m);
