// "Exportieren...": the year out of the program, as the window shows it.
#include <QFileInfo>

#include "app/chart_export.h"
#include "app/main_frame.h"
#include "app/pelmo1_app.h"
#include "chart/pelmo1_view.h"
#include "platform/dialogs/message_box.h"
#include "platform/frame/save_as_type_dialog.h"

namespace {

// The chart's copies, so that a demo display or a lowered bar is exported
// as it is seen.
ExportSource SourceOf(const CPelmo1View& view, const QString& documentTitle) {
  // Bar values, scale and marker come from the view, and the label texts from g_chartLabels.
  ExportSource source;
  source.kwh = view.m_dKwh;
  source.scale = view.m_strScale;
  source.marker = view.m_strMarker;
  source.labels = g_chartLabels;
  source.comparison = view.m_comparison;
  source.documentTitle = documentTitle.toStdString();
  return source;
}

}  // namespace

// Without a frame or a view there is nothing to export, and no prompt is shown.
void CPelmo1App::OnExport() {
  if (m_frame == nullptr || m_view == nullptr) return;
  const QString title = m_frame->GetTitle();

  platform::SaveAsTypeRequest request;
  request.caption = QStringLiteral("Exportieren");
  const QString path = m_frame->GetPathName();
  // A saved year suggests its own folder and name: for /daten/2023.kwh that is the folder /daten
  // and the base name 2023. An untitled year suggests only its title.
  if (!path.isEmpty()) request.folder = QFileInfo(path).absolutePath();
  request.baseName = path.isEmpty() ? title : QFileInfo(path).completeBaseName();
  // Filters and suffixes follow the order of ExportFormats(), so the chosen type indexes that
  // list.
  for (const ExportFormatInfo& info : ExportFormats()) {
    request.filters << QString::fromUtf8(info.filter);
    request.suffixes << QString::fromLatin1(info.suffix);
  }
  const std::optional<platform::SaveAsTypeAnswer> answer =
      platform::PromptForSaveAsType(m_frame.get(), request);
  // A cancelled prompt or a type outside the list ends here silently.
  if (!answer || answer->type < 0 || answer->type >= static_cast<int>(ExportFormats().size())) {
    return;
  }

  const ExportFormat format = ExportFormats()[static_cast<std::size_t>(answer->type)].format;
  // Only a failed write is reported.
  if (!WriteExport(format, SourceOf(*m_view, title), answer->path)) {
    platform::ShowMessageBox(m_frame.get(), ExportFailedText(answer->path).toStdString(), "Pelmo1",
                             platform::MessageIcon::Warning, platform::MessageButtons::Ok);
  }
}
