/*
 * Serves the chart window. Construction binds every chart command, with its check and enable
 * states, to a handler. The initial update handles the run's first start, drops any year
 * comparison and copies the document into the shared label table and the view's bar values.
 * Drawing paints the chart from those copies and then the optional overlays, while printing paints
 * the chart alone.
 */
#include "chart/pelmo1_view.h"

#include "billing/dialog/abrechnung_dlg.h"
#include "chart/chart_accessible.h"
#include "chart/chart_drawing.h"
#include "chart/forecast_overlay.h"
#include "platform/frame/frame_window.h"
#include "readings/dialog/jahr_uebernahme_dlg.h"
#include "readings/dialog/zaehlerbuch_dlg.h"
#include "record/data_folders.h"
#include "record/pelmo1_doc.h"
#include "resources/resource.h"

ChartLabels g_chartLabels;
std::string g_strFirstStart = "Ein";

// Empty until the application sets it; the initial update calls it only when it is set.
std::function<void(QWidget*)> CPelmo1View::s_showSplash;

CPelmo1View::CPelmo1View(CPelmo1Doc* document, QWidget* parent)
    : platform::View(parent), m_pDocument(document) {
  InstallChartAccessibility();
  setAccessibleName(QStringLiteral("Verbrauchsdiagramm"));
  OnCommand(ID_METER_DATA_ENTRY, [this] { OnMeterDataEntry(); });
  OnCommand(ID_APPLIANCE_CALCULATOR, [this] { OnApplianceCalculator(); });
  OnCommand(ID_DEMO_DISPLAY, [this] { OnDemoDisplay(); });
  OnCommand(ID_PROVIDER_COMPARISON, [this] { OnProviderComparison(); });
  OnCommand(ID_PRINT_REPORT, [this] { OnPrintReport(); });
  EnableStandardPrintCommands(ID_FILE_PRINT, ID_FILE_PRINT_DIRECT);
  OnCommand(ID_FILE_PRINT_PREVIEW, [this] { OnPrintPreview(); });
  OnCommand(ID_CONSUMER_LIST, [this] { OnConsumerList(); });
  OnCommand(ID_BILL_FORECAST, [this] { OnBillForecast(); });
  OnCommand(ID_READINGS, [this] { OnReadings(); });
  OnCommand(ID_FORECAST_IN_CHART, [this] { OnForecastInChart(); });
  OnUpdateCommand(
      ID_FORECAST_IN_CHART, ID_FORECAST_IN_CHART,
      [this](int, platform::CommandState& state) { state.checked = IsForecastInChart(); });
  OnCommand(ID_SOLAR_BALANCE, [this] { OnSolarBalance(); });
  OnCommand(ID_HOUSEHOLD_COMPARISON, [this] { OnHouseholdComparison(); });
  OnCommand(ID_LASTGANG, [this] { OnLastgang(); });
  OnCommand(ID_DYNAMIC_TARIFF, [this] { OnDynamicTariff(); });
  OnCommand(ID_HOUSE_CONSUMPTION_IN_CHART, [this] { OnHouseConsumptionInChart(); });
  OnUpdateCommand(
      ID_HOUSE_CONSUMPTION_IN_CHART, ID_HOUSE_CONSUMPTION_IN_CHART,
      [this](int, platform::CommandState& state) { state.checked = IsHouseConsumptionInChart(); });
  OnCommand(ID_COMPARE_YEARS, [this] { OnCompareYears(); });
  OnCommand(ID_END_COMPARISON, [this] { OnEndComparison(); });
  OnUpdateCommand(ID_END_COMPARISON, ID_END_COMPARISON, [this](int, platform::CommandState& state) {
    state.enabled = m_comparison.IsShown();
  });
  // Each of the twelve delete commands captures its own month index by value.
  for (int m = 0; m < 12; ++m) OnCommand(kDeleteMonthCommands[m], [this, m] { OnDeleteMonth(m); });
}

CPelmo1View::~CPelmo1View() = default;

void CPelmo1View::OnInitialUpdate() {
  platform::View::OnInitialUpdate();
  // The first-start flag is cleared even when no splash function is set, so only the first initial
  // update of a run can show the splash.
  if (FirstStart()) {
    if (s_showSplash) s_showSplash(this);
    g_strFirstStart = "Aus";
  }
  // Another year is open: the comparison was with the one before.
  m_comparison = YearComparison{};
  UpdateFromDocument();
}

void CPelmo1View::PrepareFolders() {
  // The fallback choice is kept for later commands, which pass it to DataFolderOf.
  m_bFallbackFolder = PrepareDataFolders();
}

void CPelmo1View::UpdateFromDocument() {
  CPelmo1Doc* d = GetDocument();
  if (d == nullptr) return;
  // The label table is shared state: month deletion and drawing read the texts copied here.
  g_chartLabels.totalKwh = d->m_strTotalKwh;
  g_chartLabels.totalEuro = d->m_strTotalEuro;
  m_strScale = d->m_strScale;
  g_chartLabels.euro = d->m_strEuro;
  g_chartLabels.kwh = d->m_strKwh;
  m_dKwh = d->m_dKwh;
  m_strMarker.clear();  // ends a demo display
  InvalidateAndUpdate();
}

void CPelmo1View::OnDraw(platform::Canvas& dc) {
  if (GetDocument() == nullptr) return;
  DrawChart(dc, width(), height(), m_dKwh, m_strScale, m_strMarker, g_chartLabels, &m_comparison);
  // The forecast is drawn after the house consumption, so where both fall it lies on top.
  if (m_bHouseConsumptionInChart) DrawHouseConsumption(dc);
  if (m_bForecastInChart) DrawForecast(dc);
}

void CPelmo1View::OnPrint(platform::Canvas& dc, QSize printableArea) {
  if (GetDocument() == nullptr) return;
  // Only the chart itself reaches the page; neither overlay is drawn when printing.
  DrawChartOnPage(dc, width(), height(), printableArea.width(), printableArea.height(), m_dKwh,
                  m_strScale, m_strMarker, g_chartLabels, &m_comparison);
}

void CPelmo1View::OnPrintPreview() {
  OnFilePrintPreview();
}

void CPelmo1View::SetDocumentModified() {
  // Without a parent frame, nothing is marked modified.
  if (platform::FrameWindow* frame = GetParentFrame()) frame->SetModifiedFlag(true);
}
