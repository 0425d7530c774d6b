#pragma once

// The provider comparison "Kosten - Vergleich Anbieter...": what the year's
// kWh cost at the current price and at another provider's price, energy only.
// The opener hands in the price, the kWh and the chart's total line before
// each opening and stores the price after OK; the other provider's price, its
// cost and the difference stay from one opening to the next.

#include <optional>
#include <string>

#include "tools/calculator_tool_dlg.h"

class CKostenVergleichDlg : public CCalculatorToolDlg {
 public:
  CKostenVergleichDlg();

  std::string m_strPrice;       // current price per kWh
  std::string m_strKwh;         // consumed kWh, editable
  std::string m_strCost;        // result: cost at the current price
  std::string m_strOtherPrice;  // the other provider's price per kWh
  std::string m_strOtherCost;   // result: cost at the other price
  std::string m_strDifference;  // result: the sentence on the difference
  std::string m_strTotalLabel;  // the chart's total line, kept in a hidden field
  // The roles of the colour scheme that this opening wears; set when the window
  // opens, one row each of OnCtlColor's table.
  platform::ControlColors m_hbrBackground;
  platform::ControlColors m_hbrWhite;
  platform::ControlColors m_hbrResult;
  platform::ControlColors m_hbrOtherPrice;
  platform::ControlColors m_hbrPrice;
  platform::ControlColors m_hbrLabel;
  int m_nTimerTicks = 0;  // ticks of the start-up timer since the window opened

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnTimer(int id) override;

 private:
  void OnCalculate();
  void OnStartupTimer(int id);
};
