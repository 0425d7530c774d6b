/*
 * Asks the user for file names, either through a real Qt file dialog or, when a responder has been
 * set, through that function without showing anything. Each responder is kept in a function-local
 * static that persists until it is replaced, and an empty function brings the dialog back.
 */
#include "platform/frame/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <utility>

#include "platform/base/modal_driver.h"

namespace platform {

namespace {
FileDialogResponder& Responder() {
  static FileDialogResponder responder;
  return responder;
}
FileNamesDialogResponder& NamesResponder() {
  static FileNamesDialogResponder responder;
  return responder;
}
}  // namespace

void SetFileDialogResponder(FileDialogResponder responder) {
  Responder() = std::move(responder);
}

void SetFileNamesDialogResponder(FileNamesDialogResponder responder) {
  NamesResponder() = std::move(responder);
}

std::optional<QString> PromptForFileName(QWidget* owner, const FileDialogRequest& request) {
  // A responder's answer is returned as it is; none of the dialog settings below apply to it.
  if (Responder()) return Responder()(request);

  QFileDialog dialog(owner);
  dialog.setNameFilter(request.filter);
  dialog.setDefaultSuffix(request.defaultSuffix);
  if (request.kind == FileDialogKind::Open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Open accepts only a file that already exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Save accepts any name, starts with the suggested name selected, and lets Qt append the
    // default suffix to a name typed without one.
    dialog.selectFile(request.suggestedName);
  }
  // A cancelled dialog, or an accepted one with nothing selected, both give nullopt.
  if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

std::optional<QStringList> PromptForFileNames(QWidget* owner, const FileNamesRequest& request) {
  if (NamesResponder()) return NamesResponder()(request);

  QFileDialog dialog(owner);
  // An empty caption or directory leaves the dialog's own title or starting place unchanged.
  if (!request.caption.isEmpty()) dialog.setWindowTitle(request.caption);
  if (!request.directory.isEmpty()) dialog.setDirectory(request.directory);
  dialog.setNameFilter(request.filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // ExistingFiles allows several existing files to be selected at once.
  dialog.setFileMode(QFileDialog::ExistingFiles);
  if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles();
}

}  // namespace platform
