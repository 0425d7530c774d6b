/*
 * Shows a Qt save dialog with one name filter per file type and returns the chosen path and the
 * index of the chosen filter. When a responder has been set through SetSaveAsTypeResponder, it
 * gets the request unchecked and answers instead, and no dialog is built.
 */
#include "platform/frame/save_as_type_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>
#include <utility>

#include "platform/base/modal_driver.h"

namespace platform {

namespace {

// A function-local static holds the responder, which starts empty and can be replaced at any time.
SaveAsTypeResponder& Responder() {
  static SaveAsTypeResponder responder;
  return responder;
}

}  // namespace

void SetSaveAsTypeResponder(SaveAsTypeResponder responder) {
  Responder() = std::move(responder);
}

std::optional<SaveAsTypeAnswer> PromptForSaveAsType(QWidget* owner,
                                                    const SaveAsTypeRequest& request) {
  if (Responder()) return Responder()(request);
  // Filters and suffixes are paired by index, so an empty or mismatched pair of lists gives
  // nullopt before any dialog is shown.
  if (request.filters.isEmpty() || request.filters.size() != request.suffixes.size()) {
    return std::nullopt;
  }

  QFileDialog dialog(owner, request.caption);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(request.filters);
  dialog.selectNameFilter(request.filters.constFirst());
  dialog.setDefaultSuffix(request.suffixes.constFirst());
  if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
  // The suggested name is baseName plus the first suffix: "report" and "png" give "report.png".
  dialog.selectFile(request.baseName + QLatin1Char('.') + request.suffixes.constFirst());
  // Another type gives the typed name that type's extension.
  auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  // A typed name that ends in any offered suffix loses it and gets the new type's suffix, so
  // "report.png" becomes "report.jpg" when "jpg" is picked. A name that is empty after the chop is
  // left as it is.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    const int type = request.filters.indexOf(filter);
    if (type < 0) return;
    dialog.setDefaultSuffix(request.suffixes.at(type));
    QString name = nameEdit != nullptr ? nameEdit->text() : request.baseName;
    const QFileInfo typed(name);
    if (request.suffixes.contains(typed.suffix(), Qt::CaseInsensitive)) {
      name.chop(typed.suffix().size() + 1);
    }
    if (name.isEmpty()) return;
    dialog.selectFile(name + QLatin1Char('.') + request.suffixes.at(type));
  });

  if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  SaveAsTypeAnswer answer;
  answer.path = dialog.selectedFiles().constFirst();
  // indexOf gives -1 for a filter that is not one of the request's, and max turns that into type
  // 0.
  answer.type = std::max(0, static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter())));
  return answer;
}

}  // namespace platform
