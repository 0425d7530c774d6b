#pragma once

// "Abrechnung und Prognose...": will the monthly advance cover the year? The
// opener hands in the year, the stored tariff and the open file; the billing
// settings come from and go to "Abrechnung.ini" (stored after "Zurück" when
// they are valid). "Berechnen" shows the forecast, "Drucken" prints it. A
// refused input clears the results, so that no figure stands beside a
// message that says it cannot be computed. Enter computes; "Zurück" stores
// only settings the results shown were computed with: fields changed since
// are computed first, and the dialog stays open for a second look.

#include <optional>
#include <string>
#include <vector>

#include "billing/forecast/forecast_input.h"
#include "billing/forecast/forecast_texts.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/list_control.h"
#include "record/guarded_file.h"

class CAbrechnungDlg : public platform::Dialog {
 public:
  CAbrechnungDlg();

  // Handed in by the opener before each opening.
  YearFigures m_year;
  Tariff m_tariff;
  std::string m_strDocumentPath;   // the open .kwh file; empty for a new document
  std::string m_strDocumentTitle;  // as the frame shows it

  // The fields, as typed.
  std::string m_strAdvance;
  std::string m_strAdvanceCount;
  std::string m_strFirstMonth;
  std::string m_strChangeMonth;
  std::string m_strNewPrice;
  std::string m_strNewBaseFee;
  std::string m_strPreviousYear;
  // The results.
  platform::ListControl m_listMonths;
  std::string m_strYearKwh;
  std::string m_strYearEuro;
  std::string m_strAdvances;
  std::string m_strDifference;
  std::string m_strSuggested;
  std::string m_strBasis;
  // The forecast last shown; what "Drucken" prints.
  std::optional<ForecastTexts> m_forecast;

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  // False after a message: nothing was computed.
  bool OnCalculate();
  void OnPrint();
  void OnChoosePreviousYear();
  // The settings the fields give, checked, after the question about a
  // figure typed in cents; nullopt after a refusal.
  std::optional<BillingSettings> TakeSettings();
  // Asks once per typed text whether a figure was meant in cents; "Ja" puts
  // the figure meant into the field and the settings.
  void AskAboutCents(const std::optional<CentsQuestion>& question, std::string& field,
                     std::string& asked, std::string& setting);
  void ShowForecast();
  void ClearResults();
  void Refuse(const std::string& message);
  void Tell(const std::string& message);

  // Puts the stored settings into the fields.
  void ShowStored(const BillingSettings& settings);

  // Abrechnung.ini as read when the dialog opened: "OK" writes over nothing
  // else, so that nothing another window saved meanwhile is lost.
  DataFolderBytes m_settingsRead;

  // The fields as they were when the results shown were computed.
  std::vector<std::string> FieldTexts() const;

  // The texts for which "Nein" said the figure is meant as typed.
  std::string m_strPriceAsIs;
  std::string m_strBaseFeeAsIs;
  // What the forecast shown was computed from; empty while none is shown.
  std::vector<std::string> m_computedTexts;
  std::optional<BillingSettings> m_computedSettings;
};
