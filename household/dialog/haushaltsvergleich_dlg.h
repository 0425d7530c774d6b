#pragma once

// "Haushaltsvergleich...": where the household stands in the Stromspiegel
// für Deutschland and what its electricity emits. The answers about the
// household open as they were kept in Haushalt.ini; the year's kWh come
// from the opener's data folder (the solar balance, the Zählerbuch) or the
// open year file, read when the dialog opens. "Vergleichen" takes the
// fields, draws the result and keeps the answers; "Drucken" prints the page.
// A refused input clears the result and stores nothing.

#include <array>
#include <optional>
#include <string>

#include "household/household_comparison.h"
#include "household/household_settings_file.h"
#include "household/household_sources.h"
#include "platform/dialogs/dialog.h"
#include "record/data_folders.h"

class HouseholdPictureWidget;

class CHaushaltsvergleichDlg : public platform::Dialog {
 public:
  CHaushaltsvergleichDlg();

  // Handed in by the opener before each opening.
  DataFolder m_folder = DataFolder::Primary;
  // The open year file's months and the year its name gives (0: none).
  std::optional<std::array<double, 12>> m_openYearKwh;
  int m_openYear = 0;

  // The fields, as typed.
  std::string m_strPersons;
  std::string m_strDwelling;
  bool m_bHotWater = false;
  std::string m_strDeduction;
  std::string m_strYear;
  std::string m_strCo2;
  // The comparison last shown; what "Drucken" prints.
  std::optional<ComparisonResult> m_result;
  HouseholdPictureWidget* Picture() const { return m_pPicture; }

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  // False after a message (or, quietly, what the basis line says): nothing
  // was computed.
  bool OnCalculate(bool tell);
  void OnPrint();
  void ClearResult(const std::string& why);
  // The year's figure in force put into the CO2 field, with its source.
  void ShowCo2Figure(int year);

  HouseholdAnswers m_kept;                       // as read from Haushalt.ini, updated when stored
  HouseholdFolder m_household;                   // the data folder's files
  std::string m_strCo2Shown;                     // what the program last put into the CO2 field
  int m_co2Year = 0;                             // the year it stands for
  std::string m_strBasis;                        // where the compared kWh came from
  HouseholdPictureWidget* m_pPicture = nullptr;  // owned by its window
};
