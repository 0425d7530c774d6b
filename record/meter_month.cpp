/*
 * A month's kWh are the end reading minus the start reading, priced through MonthCost; a lower end
 * reading gives negative kWh.
 */
#include "record/meter_month.h"

double MonthCost(double kwh, double price, double baseFee) {
  return kwh * price + baseFee;
}

MeterMonth ComputeMeterMonth(double startReading, double endReading, double price, double baseFee) {
  MeterMonth month;
  month.kwh = endReading - startReading;
  month.euro = MonthCost(month.kwh, price, baseFee);
  return month;
}
