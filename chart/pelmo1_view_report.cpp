// "Drucken": the consumption report on the printer the user picks.
#include <QPrinter>
#include <ctime>

#include "chart/pelmo1_view.h"
#include "chart/report_printing.h"
#include "platform/drawing/printing.h"
#include "platform/frame/frame_window.h"

void CPelmo1View::OnPrintReport() {
  platform::FrameWindow* frame = GetParentFrame();
  const std::string title =
      ReportTitle(frame != nullptr ? frame->GetTitle().toStdString() : std::string());

  QPrinter printer(QPrinter::HighResolution);
  if (!platform::DoPrintDialog(this, printer, platform::PrintDialogKind::Print)) return;

  const std::time_t now = std::time(nullptr);
  std::tm localTime{};
  localtime_r(&now, &localTime);
  // A job that cannot start prints nothing and says nothing.
  platform::PrintOnePage(printer, QStringLiteral("Wattimo"), [&](platform::Canvas& dc, QSize) {
    DrawConsumptionReport(dc, title, localTime, g_chartLabels);
  });
}
