// "Jahre vergleichen...": other years' .kwh files beside the open one. They
// are shown in the chart (and its print) only; the document, the label
// table, the .kwh file and the report never see them.
#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "chart/pelmo1_doc_content.h"
#include "chart/pelmo1_view.h"
#include "platform/dialogs/message_box.h"
#include "platform/frame/file_dialog.h"
#include "platform/frame/frame_window.h"

namespace {

const char kCaption[] = "Jahre vergleichen...";
const char kTooMany[] =
    "Es können höchstens drei Jahre verglichen werden.\n"
    "Gezeigt werden die ersten drei gewählten Dateien.";

struct Candidate {
  ComparedYear year;
  YearFileAge age;
};

YearFileAge AgeOf(const QFileInfo& file) {
  const QDateTime modified = file.lastModified();
  int year = YearInFileName(file.fileName().toStdString());
  if (year == 0) year = modified.date().year();
  return {year, modified.toSecsSinceEpoch()};
}

}  // namespace

void CPelmo1View::OnCompareYears() {
  platform::FrameWindow* frame = GetParentFrame();
  platform::FileNamesRequest request;
  request.filter = QStringLiteral("Wattimo Files (*.kwh)");
  request.caption = QString::fromUtf8(kCaption).remove(QStringLiteral("..."));
  if (frame != nullptr && !frame->GetPathName().isEmpty())
    request.directory = QFileInfo(frame->GetPathName()).absolutePath();

  std::optional<QStringList> paths = platform::PromptForFileNames(this, request);
  if (!paths) return;
  if (paths->size() > static_cast<qsizetype>(kMaxComparedYears)) {
    platform::ShowMessageBox(this, kTooMany, kCaption, platform::MessageIcon::Information,
                             platform::MessageButtons::Ok);
    paths->resize(static_cast<qsizetype>(kMaxComparedYears));
  }

  std::vector<Candidate> candidates;
  for (const QString& path : *paths) {
    CPelmo1DocContent content;
    content.OnNewDocument();
    const platform::DocumentReadFault fault = platform::ReadDocumentFile(path, content);
    if (fault != platform::DocumentReadFault::None) {
      // As File Open reports it; the other files are still shown.
      const QString warning = platform::DocumentReadWarning(fault, path);
      if (frame != nullptr) {
        frame->Warn(warning);
      } else {
        platform::ShowMessageBox(this, warning.toStdString(), "", platform::MessageIcon::Warning,
                                 platform::MessageButtons::Ok);
      }
      continue;
    }
    const QFileInfo file(path);
    candidates.push_back(
        {ComparedYearOf(content.Doc(), file.fileName().toStdString()), AgeOf(file)});
  }
  std::stable_sort(
      candidates.begin(), candidates.end(),
      [](const Candidate& a, const Candidate& b) { return IsNewerYear(a.age, b.age); });

  m_comparison = YearComparison{};
  for (Candidate& candidate : candidates) m_comparison.years.push_back(std::move(candidate.year));
  InvalidateAndUpdate();
}

void CPelmo1View::OnEndComparison() {
  m_comparison = YearComparison{};
  InvalidateAndUpdate();
}
