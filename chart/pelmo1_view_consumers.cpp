// The consumer lists: the view hands the dialog the price and the data
// folder and opens it.
#include "chart/pelmo1_view.h"
#include "record/data_folders.h"

void CPelmo1View::OnConsumerList() {
  const SettingValue price = ReadSetting(kPriceFile);
  if (price.found) HandPriceToConsumerList(price);
  m_dlgVerbraucherliste.m_bFallbackFolder = m_bFallbackFolder;
  m_dlgVerbraucherliste.DoModal(this);
}

void CPelmo1View::HandPriceToConsumerList(const SettingValue& price) {
  m_dlgVerbraucherliste.m_dPrice = price.value;
  m_dlgVerbraucherliste.m_strIniPrice = price.pointText;
}
