#pragma once

// The appliance calculator "Verbrauch einzelner Geräte berechnen...": kWh and
// cost of one appliance from its wattage, its running hours and the price per
// kWh. The opener hands in the stored price and stores the price after OK;
// everything else the dialog keeps from one opening to the next.

#include <optional>
#include <string>

#include "tools/calculator_tool_dlg.h"

class CEinzelnVerbrauchDlg : public CCalculatorToolDlg {
 public:
  CEinzelnVerbrauchDlg();

  std::string m_strWatt;   // power of the appliance in watts, as typed
  std::string m_strHours;  // running time in hours, as typed
  std::string m_strKwh;    // result: consumed kWh
  std::string m_strCost;   // result: cost in euros
  std::string m_strPrice;  // price per kWh
  double m_dPrice = 0;     // m_strPrice as a number
  // The roles of the colour scheme that this opening wears; set when the window
  // opens, one row each of OnCtlColor's table.
  platform::ControlColors m_hbrBackground;
  platform::ControlColors m_hbrWhite;
  platform::ControlColors m_hbrResult;
  platform::ControlColors m_hbrLabel;
  platform::ControlColors m_hbrPrice;
  int m_nTimerTicks = 0;  // ticks of the start-up timer since the window opened

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnTimer(int id) override;

 private:
  void OnCalculate();
  void OnPriceChanged();
  void OnStartupTimer(int id);
};
