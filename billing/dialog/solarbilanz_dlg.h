#pragma once

// "Solarbilanz...": what the household's solar device makes, uses itself,
// feeds in and saves, month by month for a chosen year, from the Zählerbuch
// and the tariffs of the opener's data folder, read when the dialog opens.
// "Berechnen" takes the device's price and the year, "Drucken" prints the
// page, "Exportieren..." writes the CSV file. A refused input clears the
// results, so that no figure stands beside a message that says it cannot
// be computed; a refused price is not stored.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "billing/solar/solar_balance.h"
#include "billing/solar/solar_sources.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/list_control.h"
#include "record/data_folders.h"
#include "record/guarded_file.h"

class SolarChartWidget;

class CSolarbilanzDlg : public platform::Dialog {
 public:
  CSolarbilanzDlg();

  // Handed in by the opener before each opening.
  DataFolder m_folder = DataFolder::Primary;

  // The fields, as typed.
  std::string m_strDevicePrice;
  std::string m_strYear;
  // The results.
  platform::ListControl m_listMonths;
  platform::ListControl m_listNotes;
  // The balance last shown; what "Drucken" and "Exportieren..." write.
  std::optional<SolarBalance> m_balance;
  SolarChartWidget* Chart() const { return m_pChart; }

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  // False after a message (or, quietly, what the summary says): nothing
  // was computed.
  bool OnCalculate(bool tell);
  void OnPrint();
  void OnExport();
  void ShowBalance();
  void ClearResults(const std::string& summary);
  // The summary's text, and its accessible name: its label and the text.
  void ShowSummary(const std::string& text);
  void FitColumns();
  void Refuse(const std::string& message);
  void Tell(const std::string& message);

  std::vector<Reading> m_readings;
  std::string m_strReadingsProblem;  // the Zählerbuch cannot be read
  SolarTariffs m_tariffs;
  SolarChartWidget* m_pChart = nullptr;  // owned by its window
  // Solargeraet.ini as last read or written: a price is written over
  // nothing else, so that nothing another window saved meanwhile is lost.
  DataFolderBytes m_deviceRead;
  QString m_strSummaryName;  // the summary's label, "Amortisation:"
};
