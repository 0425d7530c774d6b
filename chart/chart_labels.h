#pragma once

#include <array>
#include <string>

// The texts the chart shows beside each month (index 0 = January) and the two
// total lines. One instance serves the whole program: g_chartLabels.
struct ChartLabels {
  std::array<std::string, 12> euro;
  std::array<std::string, 12> kwh;
  std::string totalKwh;
  std::string totalEuro;
};
