// The bill forecast in the chart view: "Abrechnung und Prognose..." hands the
// document's year and the stored tariff to the forecast dialog, which keeps
// its own settings file; "Prognose im Diagramm" draws the estimate over the
// chart.
#include "billing/billing_settings_file.h"
#include "billing/dialog/abrechnung_dlg.h"
#include "chart/forecast_overlay.h"
#include "chart/pelmo1_view.h"
#include "platform/frame/frame_window.h"
#include "record/data_folders.h"
#include "record/pelmo1_doc.h"

void CPelmo1View::OnBillForecast() {
  CPelmo1Doc* document = GetDocument();
  if (document == nullptr) return;
  if (!m_pDlgAbrechnung) m_pDlgAbrechnung = std::make_unique<CAbrechnungDlg>();
  CAbrechnungDlg& dlg = *m_pDlgAbrechnung;
  dlg.m_year = YearOf(*document);
  const SettingValue price = ReadSetting(kPriceFile);
  const SettingValue baseFee = ReadSetting(kBaseFeeFile);
  dlg.m_tariff = {price.value, baseFee.value};
  platform::FrameWindow* frame = GetParentFrame();
  dlg.m_strDocumentPath = frame != nullptr ? frame->GetPathName().toStdString() : std::string();
  dlg.m_strDocumentTitle = frame != nullptr ? frame->GetTitle().toStdString() : std::string();
  dlg.DoModal(this);
}

// Switched on, the overlay reads what the estimate rests on once; the chart's
// own figures it takes at every drawing, so that a new entry shows at once.
void CPelmo1View::OnForecastInChart() {
  if (m_pForecastSource) {
    m_pForecastSource.reset();
  } else {
    auto source = std::make_unique<ForecastOverlaySource>();
    source->tariff = {ReadSetting(kPriceFile).value, ReadSetting(kBaseFeeFile).value};
    source->settings = ReadBillingSettings();
    platform::FrameWindow* frame = GetParentFrame();
    const std::string path = frame != nullptr ? frame->GetPathName().toStdString() : std::string();
    if (!path.empty()) {
      if (const auto previous = ProposePreviousYear(path))
        source->previousYearKwh = LoadPreviousYear(*previous).kwh;
    }
    m_pForecastSource = std::move(source);
  }
  InvalidateAndUpdate();
}

void CPelmo1View::DrawForecast(platform::Canvas& dc) {
  if (const auto forecast = ChartForecast(m_dKwh, g_chartLabels, *m_pForecastSource))
    DrawForecastOverlay(dc, *forecast, m_strScale);
}
