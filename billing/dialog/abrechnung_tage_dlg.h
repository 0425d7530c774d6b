#pragma once

// "Abrechnung und Prognose..." for a household with a Zählerbuch: the bill
// by days over a billing period. The opener hands in the readings, the
// data folder of Tarife.csv and the settings' price and base fee. The days
// of Lastgang.csv count as measured days; it is read with Tarife.csv for
// each bill, and one that cannot be read stops the bill. The
// fields open with what Abrechnung.ini holds (the advance and their number
// shared with the month forecast); "Berechnen" shows the bill's lines, the
// results and the cost line, "Drucken" prints them, "Tarife..." edits the
// tariffs, "Zurück" stores the settings when they hold. A refusal clears
// the results and stores nothing. Enter computes; "Zurück" stores only the
// fields the bill shown was computed with: fields changed since are
// computed first, and the dialog stays open for a second look.

#include <QPointer>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "billing/dialog/cost_line_widget.h"
#include "billing/period/bill_by_days.h"
#include "billing/period/billing_period.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/list_control.h"
#include "readings/reading.h"
#include "record/guarded_file.h"

class CAbrechnungTageDlg : public platform::Dialog {
 public:
  CAbrechnungTageDlg();

  // Handed in by the opener before each opening.
  std::vector<Reading> m_readings;
  std::filesystem::path m_pathTariffs;   // Tarife.csv beside the Zählerbuch
  std::filesystem::path m_pathLastgang;  // Lastgang.csv beside it; empty: none
  double m_dPrice = 0;                   // € per kWh, without tariff rows
  double m_dBaseFee = 0;                 // € per month, without tariff rows
  std::string m_strDocumentTitle;
  std::optional<DayNumber> m_today;  // the mark on the cost line

  // The fields, as typed.
  std::string m_strFrom;
  std::string m_strTo;
  std::string m_strAdvance;
  std::string m_strAdvanceCount;
  std::string m_strDueDay;
  std::string m_strChangeFrom;
  std::string m_strNewAdvance;
  // The results.
  platform::ListControl m_listLines;
  std::string m_strMeasured;
  std::string m_strEstimated;
  std::string m_strCost;
  std::string m_strAdvances;
  std::string m_strDifference;
  std::string m_strSuggested;
  std::string m_strMeasuredDays;
  std::string m_strBasis;
  // The bill last shown; what "Drucken" prints.
  std::optional<Bill> m_bill;

  // The drawn cost line while the dialog is open.
  CostLineWidget* CostLine() const { return m_costLine.data(); }

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  // False after a message: nothing was computed.
  bool OnCalculate();
  void OnPrint();
  void OnTariffs();
  BillTexts FieldTexts() const;
  void ShowBill();
  void ClearResults();
  void Refuse(const std::string& message);

  // Puts the stored settings into the fields.
  void ShowStored(const DataFolderBytes& files);

  QPointer<CostLineWidget> m_costLine;
  // Abrechnung.ini as read when the dialog opened: "OK" writes over nothing
  // else, so that nothing another window saved meanwhile is lost.
  DataFolderBytes m_settingsRead;
  // The fields the bill shown was computed with; nullopt while none is shown.
  std::optional<BillTexts> m_computedTexts;
};
