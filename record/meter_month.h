#pragma once

// The arithmetic of one month of meter readings: the consumed kWh are the
// end reading minus the start reading, the month's cost is the kWh at the
// price per kWh plus the monthly base fee. Nothing is rounded here; the
// texts round when they show a figure.

struct MeterMonth {
  double kwh = 0;
  double euro = 0;
};

MeterMonth ComputeMeterMonth(double startReading, double endReading, double price, double baseFee);

// The cost of a month's kWh at a price and base fee.
double MonthCost(double kwh, double price, double baseFee);
