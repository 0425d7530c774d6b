/*
 * Turns typed watt and hour texts into kWh and cost texts. Each is converted to point form for
 * parsing and back to comma form for the returned watt and hour fields.
 */
#include "tools/appliance_calculation.h"

#include "record/number_text.h"

ApplianceFigures CalculateAppliance(std::string_view watt, std::string_view hours, double price) {
  const std::string wattText = CommaToPoint(watt);
  const std::string hoursText = CommaToPoint(hours);
  // Watt are divided by 1000 before multiplying, e.g. watt "1500" and hours "2,5" give 1500 / 1000
  // * 2.5 = 3.75 kWh.
  const double kwh = ParseNumber(wattText) / 1000 * ParseNumber(hoursText);
  const double cost = price * kwh;
  return {PointToComma(wattText), PointToComma(hoursText), FormatFixed(kwh, 4),
          FormatFixed(cost, 4)};
}
