// The solar balance in the chart view: "Solarbilanz..." opens the dialog on
// the data folder the view uses for its files; "Hausverbrauch im Diagramm"
// draws the open year's Eigenverbrauch after its bars.
#include "billing/dialog/solarbilanz_dlg.h"
#include "billing/forecast/forecast_input.h"
#include "billing/forecast/forecast_request.h"
#include "chart/house_consumption_overlay.h"
#include "chart/pelmo1_view.h"
#include "platform/frame/frame_window.h"
#include "record/months.h"

void CPelmo1View::OnSolarBalance() {
  CSolarbilanzDlg dlg;
  dlg.m_folder = DataFolderOf(m_bFallbackFolder);
  dlg.DoModal(this);
}

// The year in the open file's name, else the current year when there is no frame or the name
// carries no year.
int CPelmo1View::OpenYearNumber() const {
  if (const platform::FrameWindow* frame = GetParentFrame()) {
    const int year = YearOfFileName(frame->GetPathName().toStdString());
    if (year != 0) return year;
  }
  return CurrentYear();
}

// Switching on connects the frame's commandRouted signal so that each routed command repaints the
// overlay. Qt::UniqueConnection stops repeated toggles from adding the same connection again.
// Switching off leaves the connection in place, and RepaintHouseConsumption then does nothing
// because of its flag check.
void CPelmo1View::OnHouseConsumptionInChart() {
  m_bHouseConsumptionInChart = !m_bHouseConsumptionInChart;
  if (m_bHouseConsumptionInChart) {
    if (platform::FrameWindow* frame = GetParentFrame())
      connect(frame, &platform::FrameWindow::commandRouted, this,
              &CPelmo1View::RepaintHouseConsumption, Qt::UniqueConnection);
  }
  InvalidateAndUpdate();
}

void CPelmo1View::RepaintHouseConsumption() {
  if (m_bHouseConsumptionInChart) update();
}

// The house extensions are read from the data folder again on every paint.
void CPelmo1View::DrawHouseConsumption(platform::Canvas& dc) {
  DrawHouseConsumptionOverlay(
      dc, m_dKwh, ReadHouseExtensions(DataFolderOf(m_bFallbackFolder), OpenYearNumber()),
      m_strScale, &m_comparison);
}

std::vector<std::string> CPelmo1View::HouseConsumptionDescriptions() const {
  std::vector<std::string> descriptions;
  if (!m_bHouseConsumptionInChart) return descriptions;
  for (const HouseExtension& extension :
       ReadHouseExtensions(DataFolderOf(m_bFallbackFolder), OpenYearNumber())) {
    // A month whose bar value is not above zero gets no description; the negated comparison also
    // skips a NaN value.
    if (!(m_dKwh[static_cast<std::size_t>(extension.month)] > 0)) continue;
    descriptions.push_back(std::string(kMonthNames[static_cast<std::size_t>(extension.month)]) +
                           ": " + HouseExtensionText(extension));
  }
  return descriptions;
}
