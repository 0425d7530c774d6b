#pragma once

// The meter reading dialog "Zählerdaten eingeben...": the user picks a month,
// types the two meter readings, the price per kWh and the monthly base fee,
// and lets the dialog compute the month's kWh and cost. The entry command
// fills the members before it opens the dialog and reads them after OK.

#include <array>
#include <optional>
#include <string>

#include "platform/dialogs/dialog.h"

class CZaehlerdatenDlg : public platform::Dialog {
 public:
  CZaehlerdatenDlg();

  std::string m_strMonth;  // "Monat wählen" while no month is chosen
  std::string m_strStart;  // meter reading at month start, as typed
  std::string m_strEnd;    // meter reading at month end, as typed
  std::string m_strPrice;  // price per kWh, as typed or handed in
  double m_dMonthKwh = 0;
  double m_dMonthEuro = 0;
  // The roles of the colour scheme that this opening wears; set when the window
  // opens, one row each of OnCtlColor's table.
  platform::ControlColors m_hbrBackground;
  platform::ControlColors m_hbrWhite;
  platform::ControlColors m_hbrLabel;
  platform::ControlColors m_hbrInput;
  platform::ControlColors m_hbrResult;
  double m_dPrice = 0;
  // kWh already in the chart per month, January first; non-zero = month has data.
  std::array<double, 12> m_dRecordedKwh{};
  std::string m_strBaseFee;  // monthly base fee, as typed or handed in
  double m_dBaseFee = 0;

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnTimer(int id) override;
  void OnPaint(QPainter& painter) override;

 private:
  void OnNewMonth();
  void OnCalculate();
  void OnStartChanged();
  void OnEndChanged();
  void OnPriceChanged();
  void OnBaseFeeChanged();
  void OnMonthCloseUp();
  void TakeTypedNumber(std::string& text, double& number, bool canTakeOver);
  void OnStartupTimer(int id);
};
