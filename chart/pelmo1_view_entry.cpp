// Entering one month: read the price and the base fee, run the meter reading
// dialog, and store the confirmed month in the chart and the document.
#include "chart/pelmo1_view.h"
#include "record/data_folders.h"
#include "record/months.h"
#include "record/pelmo1_doc.h"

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
    SwitchScaleFor(dlg.m_dMonthKwh);
    const int m = dlg.m_strMonth.empty() ? -1 : MonthIndex(dlg.m_strMonth);
    StoreMonth(m, dlg.m_dMonthKwh, dlg.m_dMonthEuro);
    RecordLastEntry({dlg.m_strMonth, dlg.m_strStart, dlg.m_strEnd, dlg.m_dMonthKwh,
                     dlg.m_dMonthEuro, dlg.m_dPrice});
  }
  InvalidateAndUpdate();
}
