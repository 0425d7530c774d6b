#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

// A save dialog that offers several file types; the type the user picks
// decides what is written, and a name typed without an extension gets the
// picked type's.
struct SaveAsTypeRequest {
  QString caption;
  QString folder;        // where the dialog starts; empty: the current folder
  QString baseName;      // the suggested name without extension
  QStringList filters;   // "PNG (*.png)", one per type
  QStringList suffixes;  // "png", without the dot, one per filter
};

struct SaveAsTypeAnswer {
  QString path;
  int type = 0;  // index into the request's filters
};

// Nullopt when the dialog was cancelled.
std::optional<SaveAsTypeAnswer> PromptForSaveAsType(QWidget* owner,
                                                    const SaveAsTypeRequest& request);

// Tests answer these dialogs without showing them. An empty responder brings
// the real dialog back.
using SaveAsTypeResponder =
    std::function<std::optional<SaveAsTypeAnswer>(const SaveAsTypeRequest&)>;
void SetSaveAsTypeResponder(SaveAsTypeResponder responder);

}  // namespace platform
