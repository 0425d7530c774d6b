#pragma once

// "Dynamischer Tarif...": would a tariff that follows the exchange have cost
// the household less? "Börsenpreise importieren..." takes a download of the
// market data portal into Boersenpreise.csv; the terms of the tariff on
// dates are kept in DynamischerTarif.csv ("Hinzufügen" puts the fields in,
// a row of the same date only after the household agreed to replace it,
// "Bearbeiten" brings the selected row into the fields, "Löschen" removes
// it after a question); "Vergleichen" prices the period's consumption
// quarter-hour by quarter-hour and shows the year line, the months, the
// basis and the dearest intervals, and draws the months; "Drucken" prints
// the page; "Tagesverlauf..." shows a day of the comparison with its
// prices, first the day of the dearest interval. Every file is written under the data folder's lock
// and only when it still holds what was read; a refused input stores nothing and computes nothing.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "market/dialog/aufschlag_dlg.h"
#include "market/dialog/dynamic_day_dlg.h"
#include "market/dynamic_tariff_file.h"
#include "market/tariff_comparison.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/list_control.h"
#include "record/data_folders.h"
#include "record/guarded_file.h"

class TariffChartWidget;

class CDynamischerTarifDlg : public platform::Dialog {
 public:
  CDynamischerTarifDlg();

  // Handed in by the opener before each opening.
  DataFolder m_folder = DataFolder::Primary;
  // The open year file's months and the year its name gives (0: none).
  std::optional<std::array<double, 12>> m_openYearKwh;
  int m_openYear = 0;

  // The fields, as typed.
  std::string m_strValidFrom;
  std::string m_strRegion;
  std::string m_strAdders;
  std::string m_strFactor;
  std::string m_strVat;
  std::string m_strBaseFee;
  std::string m_strCap;
  std::string m_strFloor;
  std::string m_strPeriod;
  std::string m_strYear;
  platform::ListControl m_listTerms;
  platform::ListControl m_listLines;

  // The terms as DynamischerTarif.csv holds them after the last change.
  DynamicTariffFile m_terms;
  // The comparison last shown; what "Drucken" prints.
  std::optional<TariffComparison> m_result;
  TariffChartWidget* Chart() const { return m_pChart; }
  // "Aufschlag berechnen...", opened on the year of the "Gültig ab" field.
  CAufschlagDlg m_dlgAdders;
  // "Tagesverlauf...", opened on the comparison last shown.
  CDynamicDayDlg m_dlgDay;

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void OnImport();
  void OnAdderParts();
  void OnAdd();
  void OnEdit();
  void OnDelete();
  bool OnCompare(bool tell);
  void OnPrint();
  void OnDay();
  void ClearResult(const std::string& why);
  void ShowTerms();
  void ShowPrices();
  void ShowRegionNote();
  bool StoreTerms(const DynamicTariffFile& file);
  void Tell(const std::string& message);
  bool Ask(const std::string& question);

  // What m_result was computed from; what "Tagesverlauf..." shows.
  std::shared_ptr<const ComparisonInput> m_input;
  FileBytes m_termsBytes;  // DynamischerTarif.csv as last read or written
  bool m_bTermsWritable = true;
  TariffChartWidget* m_pChart = nullptr;  // owned by its window
};
