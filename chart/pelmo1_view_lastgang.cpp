// "Lastgang..." in the chart view: the dialog opens on the data folder the
// view uses for its files.
#include "chart/pelmo1_view.h"
#include "loadcurve/dialog/lastgang_dlg.h"

void CPelmo1View::OnLastgang() {
  CLastgangDlg dlg;
  dlg.m_folder = DataFolderOf(m_bFallbackFolder);
  dlg.DoModal(this);
}
