#pragma once

// "Verbraucherliste...": two lists of the household's appliances, one shown
// at a time, each with its month and year consumption and cost and four
// totals over the list. The shown list is kept in the table while the dialog
// is open and written to its file when the user switches lists or leaves
// with "Zurück".

#include <optional>
#include <string>

#include "consumers/data/consumer_row.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/list_control.h"
#include "tools/strompreisv_dlg.h"

// The number of the list shown (1 or 2); 1 whenever the dialog opens.
extern int g_nCurrentList;

class CVerbraucherlisteDlg : public platform::Dialog {
 public:
  CVerbraucherlisteDlg();

  platform::ListControl m_listConsumers;
  std::string m_strName;
  std::string m_strWatt;  // as typed; after a computation the power cell
  std::string m_strHours;
  // The figure cells of the row being added.
  std::string m_strMonthKwh;
  std::string m_strMonthCost;
  std::string m_strYearKwh;
  std::string m_strYearCost;
  std::string m_strTotalMonthKwh;
  std::string m_strTotalYearKwh;
  std::string m_strTotalMonthCost;
  std::string m_strTotalYearCost;
  double m_dPrice = 0;
  // The price text the view found; only asked whether it is empty.
  std::string m_strIniPrice;
  bool m_bFallbackFolder = false;  // the data folder of the list files
  int m_nTimerTicks = 0;
  CStrompreisvDlg m_dlgStrompreis;
  // The roles of the colour scheme that this opening wears; set when the window
  // opens, one row each of OnCtlColor's table.
  platform::ControlColors m_hbrBackground;
  platform::ControlColors m_hbrLabel;
  platform::ControlColors m_hbrWhite;
  platform::ControlColors m_hbrTotal;

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

  // The row of the inputs: its figure cells, the power cell, the totals.
  virtual void ComputeRow();
  // Asks for the price, stores it in the settings and uses it for new rows.
  virtual void AskPrice();

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnTimer(int id) override;
  void OnPaint(QPainter& painter) override;

 private:
  // Switching lists and leaving.
  void OnList1();
  void OnList2();
  void ShowList(int list);
  void OnBack();
  void OnStartCalculator();

  // Editing rows.
  void OnAddConsumer();
  void OnEditConsumer();
  void OnDeleteConsumer();
  void OnClearInputs();
  void OnClearList();
  // The seven buttons that a row out for editing disables.
  void EnableListButtons(bool enable);
  ListTotals Totals() const;
  void SetTotals(const ListTotals& totals);
};
