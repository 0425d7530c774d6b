// "Dynamischer Tarif..." in the chart view: the dialog opens on the data
// folder the view uses for its files, with the open year's months when its
// file's name says which year they are.
#include "billing/forecast/forecast_input.h"
#include "chart/pelmo1_view.h"
#include "market/dialog/dynamischer_tarif_dlg.h"
#include "platform/frame/frame_window.h"

void CPelmo1View::OnDynamicTariff() {
  CDynamischerTarifDlg dlg;
  dlg.m_folder = DataFolderOf(m_bFallbackFolder);
  // A year without a year in its name is no calendar year's months.
  if (const platform::FrameWindow* frame = GetParentFrame()) {
    const int year = YearOfFileName(frame->GetPathName().toStdString());
    if (year != 0) {
      dlg.m_openYearKwh = m_dKwh;
      dlg.m_openYear = year;
    }
  }
  dlg.DoModal(this);
}
