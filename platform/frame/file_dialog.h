#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
  FileDialogKind kind;
  QString suggestedName;  // for saving: the document's title with its extension
  QString filter;         // "Wattimo Files (*.kwh)"
  QString defaultSuffix;  // without the dot
};

// Asks the user for a file name; nullopt when the dialog was cancelled.
std::optional<QString> PromptForFileName(QWidget* owner, const FileDialogRequest& request);

// Several existing files picked at once.
struct FileNamesRequest {
  QString filter;     // "Wattimo Files (*.kwh)"
  QString directory;  // where the dialog starts; empty: where it was last
  QString caption;    // empty: the dialog's own
};

// Asks for one or more existing files; nullopt when the dialog was cancelled.
std::optional<QStringList> PromptForFileNames(QWidget* owner, const FileNamesRequest& request);

// Tests answer file dialogs without showing them. An empty responder brings
// the real dialogs back.
using FileDialogResponder = std::function<std::optional<QString>(const FileDialogRequest&)>;
void SetFileDialogResponder(FileDialogResponder responder);
using FileNamesDialogResponder = std::function<std::optional<QStringList>(const FileNamesRequest&)>;
void SetFileNamesDialogResponder(FileNamesDialogResponder responder);

}  // namespace platform
