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
const char kOpenFileChosen[] =
    "„%1“ ist die geöffnete Datei.\n"
    "Ein Jahr wird nicht mit sich selbst verglichen.";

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

bool SameFile(const QFileInfo& a, const QFileInfo& b) {
  const QString canonicalA = a.canonicalFilePath();
  return canonicalA.isEmpty() ? a.absoluteFilePath() == b.absoluteFilePath()
                              : canonicalA == b.canonicalFilePath();
}

// The reading fault as File Open words it, with the file named first where
// the words do not name it already.
QString NamedWarning(platform::DocumentReadFault fault, const QString& path) {
  const QString warning = platform::DocumentReadWarning(fault, path);
  return warning.contains(path) ? warning : path + QLatin1Char('\n') + warning;
}

}  // namespace

void CPelmo1View::OnCompareYears() {
  platform::FrameWindow* frame = GetParentFrame();
  const QString openPath = frame != nullptr ? frame->GetPathName() : QString();
  platform::FileNamesRequest request;
  request.filter = QStringLiteral("Wattimo Files (*.kwh)");
  request.caption = QString::fromUtf8(kCaption).remove(QStringLiteral("..."));
  if (!openPath.isEmpty()) request.directory = QFileInfo(openPath).absolutePath();

  std::optional<QStringList> paths = platform::PromptForFileNames(this, request);
  if (!paths) return;
  const auto tell = [this](const QString& text, platform::MessageIcon icon, const char* caption) {
    platform::ShowMessageBox(this, text.toStdString(), caption, icon, platform::MessageButtons::Ok);
  };

  // The open year is the one the others are compared with, never one of them.
  if (!openPath.isEmpty()) {
    const QFileInfo open(openPath);
    for (qsizetype i = 0; i < paths->size();) {
      if (!SameFile(QFileInfo(paths->at(i)), open)) {
        ++i;
        continue;
      }
      tell(QString::fromUtf8(kOpenFileChosen).replace(QStringLiteral("%1"), open.fileName()),
           platform::MessageIcon::Information, kCaption);
      paths->removeAt(i);
    }
  }

  // What cannot be read goes first, so that the cut to three loses no year
  // that could be shown.
  std::vector<Candidate> candidates;
  for (const QString& path : *paths) {
    CPelmo1DocContent content;
    content.OnNewDocument();
    const platform::DocumentReadFault fault = platform::ReadDocumentFile(path, content);
    if (fault != platform::DocumentReadFault::None) {
      // As File Open reports it; the other files are still shown.
      const QString warning = NamedWarning(fault, path);
      if (frame != nullptr)
        frame->Warn(warning);
      else
        tell(warning, platform::MessageIcon::Warning, "");
      continue;
    }
    const QFileInfo file(path);
    candidates.push_back(
        {ComparedYearOf(content.Doc(), file.fileName().toStdString()), AgeOf(file)});
  }
  if (candidates.size() > kMaxComparedYears) {
    tell(QString::fromUtf8(kTooMany), platform::MessageIcon::Information, kCaption);
    candidates.resize(kMaxComparedYears);
  }
  std::stable_sort(
      candidates.begin(), candidates.end(),
      [](const Candidate& a, const Candidate& b) { return IsNewerYear(a.age, b.age); });

  m_comparison = YearComparison{};
  std::vector<YearFileAge> ages;
  for (Candidate& candidate : candidates) {
    ages.push_back(candidate.age);
    m_comparison.years.push_back(std::move(candidate.year));
  }
  if (m_comparison.IsShown()) {
    std::optional<YearFileAge> openAge;
    if (!openPath.isEmpty()) openAge = AgeOf(QFileInfo(openPath));
    m_comparison.reference = ReferenceYearIndex(ages, openAge);
    const ComparedYear& reference = m_comparison.Reference();
    const int year = YearInFileName(reference.title);
    m_comparison.referenceName = year != 0 ? std::to_string(year) : reference.title;
  }
  InvalidateAndUpdate();
}
void CPelmo1View::OnEndComparison() {
  m_comparison = YearComparison{};
  InvalidateAndUpdate();
}
