// The Zählerbuch in the chart view: "Zählerstände..." opens the readings
// (read from the data folder only now), and "In das Jahr übernehmen..."
// stores the ticked months through the year's edit functions, priced as the
// meter reading dialog would price them, or by the tariffs on dates once
// Tarife.csv has rows.
#include <QDate>
#include <algorithm>

#include "billing/forecast/forecast_input.h"
#include "billing/tariffs/month_by_tariffs.h"
#include "billing/tariffs/tariff_file.h"
#include "chart/pelmo1_view.h"
#include "loadcurve/lastgang_days.h"
#include "loadcurve/lastgang_file.h"
#include "platform/dialogs/message_box.h"
#include "platform/frame/frame_window.h"
#include "readings/dialog/jahr_uebernahme_dlg.h"
#include "readings/dialog/zaehlerbuch_dlg.h"
#include "record/data_folders.h"
#include "record/meter_month.h"
#include "record/pelmo1_doc.h"

namespace {

DayNumber Today() {
  const QDate today = QDate::currentDate();
  return DayOf(today.year(), today.month(), today.day());
}

}  // namespace

void CPelmo1View::OnReadings() {
  if (GetDocument() == nullptr) return;
  if (!m_pDlgZaehlerbuch) m_pDlgZaehlerbuch = std::make_unique<CZaehlerbuchDlg>();
  CZaehlerbuchDlg& dlg = *m_pDlgZaehlerbuch;
  dlg.m_path = ZaehlerbuchPath(DataFolderOf(m_bFallbackFolder));
  dlg.m_today = Today();
  dlg.m_transfer = [this](QWidget* parent, const std::vector<Reading>& readings) {
    TransferReadings(parent, readings);
  };
  dlg.DoModal(this);
}

MonthPricing CPelmo1View::ReadingMonthPricing(const BezugDaySource& spread) const {
  const TariffFileRead tariffs = ReadTariffFile(TariffFilePath(DataFolderOf(m_bFallbackFolder)));
  if (!tariffs.readable) {
    const std::string message = tariffs.message;
    return {[](int, int, double) { return 0.0; }, [message](int, int) { return message; }};
  }
  if (tariffs.file.rows.empty()) {
    // As the meter reading dialog proposes them: the stored price and base
    // fee, else what it last had.
    const SettingValue storedPrice = ReadSetting(kPriceFile);
    const SettingValue storedFee = ReadSetting(kBaseFeeFile);
    const double price = storedPrice.found ? storedPrice.value : m_dPrice;
    const double fee = storedFee.found ? storedFee.value : m_dlgZaehlerdaten.m_dBaseFee;
    return {[price, fee](int, int, double kwh) { return MonthCost(kwh, price, fee); }, {}};
  }
  const std::vector<TariffRow> rows = tariffs.file.rows;
  const auto byTariffs = [rows, &spread](int year, int month) {
    const DayNumber from = MonthBegin(year, month);
    const DayNumber to = MonthEnd(year, month);
    // The kWh taken stay the whole Bezug; only the euro tells HT from NT.
    return MonthEuroByTariffs(rows, spread.BezugDays(from, to),
                              spread.Days(Register::BezugNT, from, to), year, month);
  };
  return {
      [byTariffs](int year, int month, double) { return byTariffs(year, month).euro.value_or(0); },
      [byTariffs](int year, int month) { return byTariffs(year, month).message; }};
}

void CPelmo1View::TransferReadings(QWidget* parent, const std::vector<Reading>& readings) {
  CPelmo1Doc* d = GetDocument();
  if (d == nullptr) return;
  if (!m_pDlgJahrUebernahme) m_pDlgJahrUebernahme = std::make_unique<CJahrUebernahmeDlg>();
  CJahrUebernahmeDlg& dlg = *m_pDlgJahrUebernahme;
  // The Lastgang beside the Zählerbuch gives its complete days; one that
  // cannot be read would give other months than it should.
  const LastgangFile lastgang = ReadLastgang(LastgangPath(DataFolderOf(m_bFallbackFolder)));
  if (!lastgang.readable) {
    platform::ShowMessageBox(parent, lastgang.message, "In das Jahr übernehmen...",
                             platform::MessageIcon::Information, platform::MessageButtons::Ok);
    return;
  }
  dlg.m_lastgangDays = CompleteLastgangDays(lastgang.lastgang.rows);
  dlg.m_readings = readings;
  const platform::FrameWindow* frame = GetParentFrame();
  dlg.m_year = frame != nullptr ? YearOfFileName(frame->GetPathName().toStdString()) : 0;
  dlg.m_heldKwhTexts = d->m_strKwh;
  dlg.m_pricing = [this](const BezugDaySource& days) { return ReadingMonthPricing(days); };
  if (dlg.DoModal(parent) != platform::IDOK) return;

  EndDemoDisplay();
  // One switch of the scale, with its message, for the largest month taken.
  double largest = 0;
  bool any = false;
  for (int m = 0; m < 12; ++m) {
    if (!dlg.m_bTicked[static_cast<std::size_t>(m)]) continue;
    largest = std::max(largest, dlg.m_months[static_cast<std::size_t>(m)].kwh);
    any = true;
  }
  if (!any) return;
  SwitchScaleFor(largest);
  for (int m = 0; m < 12; ++m) {
    if (!dlg.m_bTicked[static_cast<std::size_t>(m)]) continue;
    const TransferMonth& month = dlg.m_months[static_cast<std::size_t>(m)];
    StoreMonth(m, month.kwh, month.euro);
  }
  InvalidateAndUpdate();
}
