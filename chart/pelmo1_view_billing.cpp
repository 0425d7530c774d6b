// The bill forecast in the chart view: "Abrechnung und Prognose..." hands the
// document's year and the stored tariff to the forecast dialog, which keeps
// its own settings file; "Prognose im Diagramm" draws the estimate over the
// chart. Both start from BillForecastRequest, so that they agree.
#include <ctime>

#include "billing/dialog/abrechnung_dlg.h"
#include "billing/dialog/abrechnung_tage_dlg.h"
#include "billing/forecast/forecast_request.h"
#include "billing/forecast/forecast_settings_file.h"
#include "billing/tariffs/tariff_file.h"
#include "chart/forecast_overlay.h"
#include "chart/pelmo1_view.h"
#include "loadcurve/lastgang_file.h"
#include "platform/frame/frame_window.h"
#include "readings/zaehlerbuch_file.h"
#include "record/data_folders.h"
#include "record/months.h"
#include "record/pelmo1_doc.h"

ForecastRequest CPelmo1View::BillForecastRequest() const {
  ForecastRequest request;
  if (const CPelmo1Doc* document = GetDocument()) request.year = YearOf(*document);
  request.tariff = {ReadSetting(kPriceFile).value, ReadSetting(kBaseFeeFile).value};
  request.settings = ReadBillingSettings();
  const platform::FrameWindow* frame = GetParentFrame();
  if (frame != nullptr) request.openFile = frame->GetPathName().toStdString();
  if (!request.openFile.empty()) {
    if (const auto previous = ProposePreviousYear(request.openFile))
      request.previousYearFile = *previous;
  }
  request.currentYear = CurrentYear();
  return request;
}

namespace {

// The local calendar's day, for the cost line's mark.
DayNumber Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DayOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

// A household that keeps a Zählerbuch with readings gets the bill by days
// over a billing period; every other keeps the forecast over months.
bool CPelmo1View::OnBillByDays() {
  const DataFolder folder = DataFolderOf(m_bFallbackFolder);
  const ZaehlerbuchFile book = ReadZaehlerbuch(ZaehlerbuchPath(folder));
  if (!book.exists || !book.readable || book.book.readings.empty()) return false;
  CAbrechnungTageDlg dlg;
  dlg.m_readings = book.book.readings;
  dlg.m_pathTariffs = TariffFilePath(folder);
  dlg.m_pathLastgang = LastgangPath(folder);
  dlg.m_dPrice = ReadSetting(kPriceFile).value;
  dlg.m_dBaseFee = ReadSetting(kBaseFeeFile).value;
  platform::FrameWindow* frame = GetParentFrame();
  dlg.m_strDocumentTitle = frame != nullptr ? frame->GetTitle().toStdString() : std::string();
  dlg.m_today = Today();
  dlg.DoModal(this);
  return true;
}

void CPelmo1View::OnBillForecast() {
  if (GetDocument() == nullptr) return;
  if (OnBillByDays()) return;
  if (!m_pDlgAbrechnung) m_pDlgAbrechnung = std::make_unique<CAbrechnungDlg>();
  CAbrechnungDlg& dlg = *m_pDlgAbrechnung;
  // The dialog reads the settings and proposes the previous year itself.
  const ForecastRequest request = BillForecastRequest();
  dlg.m_year = request.year;
  dlg.m_tariff = request.tariff;
  dlg.m_strDocumentPath = request.openFile.string();
  platform::FrameWindow* frame = GetParentFrame();
  dlg.m_strDocumentTitle = frame != nullptr ? frame->GetTitle().toStdString() : std::string();
  dlg.DoModal(this);
}

void CPelmo1View::OnForecastInChart() {
  m_bForecastInChart = !m_bForecastInChart;
  if (m_bForecastInChart) {
    if (platform::FrameWindow* frame = GetParentFrame())
      connect(frame, &platform::FrameWindow::commandRouted, this, &CPelmo1View::RepaintForecast,
              Qt::UniqueConnection);
  }
  InvalidateAndUpdate();
}

void CPelmo1View::RepaintForecast() {
  if (m_bForecastInChart) update();
}

// Computed at every drawing from the files as they are now: nothing the
// estimate rests on can go stale.
void CPelmo1View::DrawForecast(platform::Canvas& dc) {
  if (const auto outcome = ChartForecast(BillForecastRequest()))
    DrawForecastOverlay(dc, *outcome, m_strScale, &m_comparison);
}

std::vector<std::string> CPelmo1View::ForecastDescriptions() const {
  std::vector<std::string> descriptions;
  if (!m_bForecastInChart) return descriptions;
  if (const auto outcome = ChartForecast(BillForecastRequest())) {
    for (const ChartEstimate& estimate : ChartEstimates(*outcome))
      descriptions.push_back(std::string(kMonthNames[estimate.month]) + ": " + estimate.kwhText +
                             ", " + estimate.euroText);
  }
  return descriptions;
}
