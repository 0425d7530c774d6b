// The two calculators of the chart view: the appliance calculator and the
// provider comparison. Each reads the stored price, runs its dialog and
// stores the price again after "Zurück".
#include "chart/pelmo1_view.h"
#include "record/data_folders.h"
#include "tools/provider_comparison.h"

std::string g_strComparisonKwh;

void CPelmo1View::OnApplianceCalculator() {
  CEinzelnVerbrauchDlg& dlg = m_dlgEinzelnVerbrauch;
  const SettingValue price = ReadSetting(kPriceFile);
  if (price.found) {
    dlg.m_strPrice = price.pointText;
    dlg.m_dPrice = price.value;
    HandPriceToConsumerList(price);
  }
  if (dlg.DoModal(this) == platform::IDOK) WriteSetting(kPriceFile, dlg.m_strPrice);
}

void CPelmo1View::OnProviderComparison() {
  CKostenVergleichDlg& dlg = m_dlgKostenVergleich;
  const SettingValue price = ReadSetting(kPriceFile);
  if (price.found) {
    HandPriceToConsumerList(price);
    dlg.m_strPrice = price.rawText;
    g_strComparisonKwh = ComparisonKwhText(g_chartLabels.totalKwh);
  }
  dlg.m_strKwh = g_strComparisonKwh;
  dlg.m_strCost.clear();
  dlg.m_strTotalLabel = g_chartLabels.totalKwh;
  if (dlg.DoModal(this) == platform::IDOK) WriteSetting(kPriceFile, dlg.m_strPrice);
}
