#pragma once

// What one appliance uses: kWh and euros from its wattage, its running hours
// and the price per kWh.

#include <string>
#include <string_view>

struct ApplianceFigures {
  std::string watt;   // the wattage as the field shows it afterwards: decimal commas
  std::string hours;  // the hours likewise
  std::string kwh;    // "%.4f"
  std::string cost;   // "%.4f", euros
};

// Watt and hours as typed, ',' or '.' as decimal separator; a text that does
// not begin with a number counts as 0.
ApplianceFigures CalculateAppliance(std::string_view watt, std::string_view hours, double price);
