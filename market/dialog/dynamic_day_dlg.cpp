/*
 * Shows one comparison day in a dialog of its own and prints it. The opener sets m_input and
 * m_firstDay before DoModal. OnInitDialog creates a fresh DynamicDayChart in the template's chart
 * control at each opening. OnPrint prints the day the chart shows at that moment on one A4 page
 * through DrawDynamicDayReport, stamped with the local time of printing.
 */
#include "market/dialog/dynamic_day_dlg.h"

#include <QPrinter>
#include <QVBoxLayout>
#include <ctime>

#include "market/dialog/dynamic_day_report.h"
#include "platform/drawing/printing.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

CDynamicDayDlg::CDynamicDayDlg()
    : platform::Dialog(resources::GetDialogTemplate(IDD_DYN_TAGESVERLAUF)) {
  OnCommand(IDC_DYN_DAY_PRINT, [this] { OnPrint(); });
}

bool CDynamicDayDlg::OnInitDialog() {
  platform::Dialog::OnInitDialog();
  // Cleared first, so a chart from an earlier opening is never used; OnPrint and Chart() see
  // nullptr when no chart was made.
  m_pChart = nullptr;
  QWidget* room = GetDlgItem(IDC_DYN_DAY_CHART);
  // Without the control or an input there is no chart, and printing then does nothing.
  if (room == nullptr || !m_input) return true;
  // The chart fills the room its template control keeps for it.
  auto* layout = new QVBoxLayout(room);
  layout->setContentsMargins(0, 0, 0, 0);
  m_pChart = new DynamicDayChart(m_input, m_firstDay, room);
  m_pChart->setAccessibleName(room->accessibleName());
  layout->addWidget(m_pChart);
  // The arrow keys move the day at once.
  m_pChart->setFocus();
  return false;
}

void CDynamicDayDlg::OnPrint() {
  if (m_pChart == nullptr) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  if (!platform::DoPrintDialog(window(), printer, platform::PrintDialogKind::Print)) return;
  const std::time_t now = std::time(nullptr);
  std::tm localTime{};
  localtime_r(&now, &localTime);
  // A copy of the shown day, so the page shows the day chosen when printing started.
  const DynamicDay day = m_pChart->Shown();
  platform::PrintOnePage(printer, QStringLiteral("Wattimo"),
                         [&](platform::Canvas& dc, QSize printableArea) {
                           DrawDynamicDayReport(dc, printableArea, day, localTime);
                         });
}
