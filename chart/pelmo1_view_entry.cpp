// Entering one month: read the price and the base fee, run the meter reading
// dialog, and store the confirmed month in the chart and the document.
#include "chart/label_texts.h"
#include "chart/pelmo1_view.h"
#include "platform/dialogs/message_box.h"
#include "record/data_folders.h"
#include "record/months.h"
#include "record/number_text.h"
#include "record/pelmo1_doc.h"

namespace {

constexpr double kSmallRange = 800.0;
constexpr double kLargeRange = 1600.0;

const char kRangeCaption[] = "Anzeigebereich kWh...";
// "Zuzuvirodorovu": the program's own word for its figures, here the month's kWh.
const char kRangeExtended[] =
    "Der Zuzuvirodorovu ist grösser, als  \n"
    "der Anzeigebereich 800 kWh           \n"
    "                                     \n"
    "Der Anzeigebereich wird auf 1600 kWh \n"
    "erweitert.";
const char kRangeEnd[] =
    "Der Zuzuvirodorovu ist grösser, als  \n"
    "der Anzeigebereich 1600 kWh          \n"
    "                                     \n"
    "Das Ende des Anzeigebereichs wurde   \n"
    "erreicht.                            \n"
    "Dies hat keine Auswirkungen auf die  \n"
    "angezeigten Werte (kWh, Euro)";

}  // namespace

void CPelmo1View::OnMeterDataEntry() {
  CPelmo1Doc* d = GetDocument();
  if (d == nullptr) return;
  EndDemoDisplay();
  CZaehlerdatenDlg& dlg = m_dlgZaehlerdaten;

  const SettingValue baseFee = ReadSetting(kBaseFeeFile);
  if (baseFee.found) {
    dlg.m_strBaseFee = baseFee.pointText;
    dlg.m_dBaseFee = baseFee.value;
  }
  const SettingValue price = ReadSetting(kPriceFile);
  if (price.found) {
    m_dPrice = price.value;
    dlg.m_strPrice = price.pointText;
    HandPriceToConsumerList(price);
  }
  dlg.m_dPrice = m_dPrice;
  dlg.m_strStart = d->m_strLastStart;
  dlg.m_strEnd = d->m_strLastEnd;
  for (int m = 0; m < 12; ++m) dlg.m_dRecordedKwh[m] = m_dKwh[m];

  if (dlg.DoModal(this) == platform::IDOK) {
    WriteSetting(kPriceFile, dlg.m_strPrice);
    WriteSetting(kBaseFeeFile, dlg.m_strBaseFee);

    d->m_strLastKwh = FormatFixed(dlg.m_dMonthKwh, 2);
    d->m_strLastEuro = FormatFixed(dlg.m_dMonthEuro, 2);
    d->m_dPrice = dlg.m_dPrice;

    if (dlg.m_dMonthKwh > kSmallRange && !LargeScale()) {
      platform::ShowMessageBox(this, kRangeExtended, kRangeCaption,
                               platform::MessageIcon::Information, platform::MessageButtons::Ok);
    }
    if (dlg.m_dMonthKwh > kSmallRange) {
      m_strScale = kLargeScaleMarker;
      d->m_strScale = m_strScale;
    }
    if (dlg.m_dMonthKwh > kLargeRange) {
      platform::ShowMessageBox(this, kRangeEnd, kRangeCaption, platform::MessageIcon::Information,
                               platform::MessageButtons::Ok);
    }
    SetDocumentModified();

    const int m = dlg.m_strMonth.empty() ? -1 : MonthIndex(dlg.m_strMonth);
    if (m >= 0) {
      const std::string kwhText = KwhText(dlg.m_dMonthKwh);
      const std::string euroText = EuroText(dlg.m_dMonthEuro);
      g_chartLabels.euro[m] = euroText;
      g_chartLabels.kwh[m] = kwhText;
      m_dKwh[m] = dlg.m_dMonthKwh;
      d->m_dKwh[m] = dlg.m_dMonthKwh;
      d->m_strKwh[m] = kwhText;
      d->m_strEuro[m] = euroText;
      SetDocumentModified();
    }

    // The totals are sums of the two-decimal month texts as shown.
    double totalKwh = 0;
    double totalEuro = 0;
    for (int i = 0; i < 12; ++i) {
      totalKwh += ParseNumber(g_chartLabels.kwh[i]);
      totalEuro += ParseNumber(g_chartLabels.euro[i]);
    }
    g_chartLabels.totalKwh = TotalKwhText(totalKwh);
    d->m_strTotalKwh = g_chartLabels.totalKwh;
    g_chartLabels.totalEuro = TotalEuroText(totalEuro);
    d->m_strTotalEuro = g_chartLabels.totalEuro;

    d->m_strLastMonth = dlg.m_strMonth;
    d->m_strLastStart = dlg.m_strStart;
    d->m_strLastEnd = dlg.m_strEnd;
  }
  InvalidateAndUpdate();
}
