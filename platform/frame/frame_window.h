#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QStringList>
#include <string_view>
#include <vector>

#include "platform/drawing/printing.h"
#include "platform/frame/command_target.h"
#include "platform/frame/document.h"

namespace platform {

class SettingsStore;
class View;

// The fixed texts of the one document type.
struct DocumentTemplateStrings {
  QString windowTitle;      // shown after the document's title in the caption
  QString filterName;       // file dialog filter, e.g. "Files (*.ext)"
  QString filterExtension;  // with the dot
  QString appTitle;         // caption of the frame's own message boxes
};

struct Accelerator {
  QKeySequence keys;
  int command;
};

// How reading a document file ended.
enum class DocumentReadFault {
  None,
  NotFound,    // no such file
  Unreadable,  // the file exists but cannot be read
  EndOfFile,   // its bytes end before the document is complete
  Damaged,     // any other fault of its bytes
};

// Reads the file at path into content as File Open reads it. After a fault
// of the bytes content holds whatever its Load left.
DocumentReadFault ReadDocumentFile(const QString& path, DocumentContent& content);
// The warning File Open shows for a fault; path as the user gave it.
QString DocumentReadWarning(DocumentReadFault fault, const QString& path);

// The main window around one document and one view: File New, Open, Save,
// Save as, the recent-file list, the modified flag, the save prompt, the
// caption, command routing (view, frame, application) and accelerators.
class FrameWindow : public QMainWindow, public CommandTarget {
  Q_OBJECT

 public:
  static constexpr int kRecentFileCount = 4;
  static constexpr int kFirstRecentCommand = 57616;

  FrameWindow(DocumentContent& document, DocumentTemplateStrings strings, SettingsStore& settings,
              QWidget* parent = nullptr);
  ~FrameWindow() override;

  // The view becomes the central widget; the frame owns it.
  void SetView(View* view);
  View* GetActiveView() const { return m_view; }
  void SetApplicationTarget(CommandTarget* application);

  // Sends a command along view, frame, application; false when nobody took it.
  bool RouteCommand(int id);
  CommandState StateOf(int id) const;
  void SetAccelerators(const std::vector<Accelerator>& accelerators);

  // Document handling. Each returns false when it did not happen (cancelled
  // or failed); failures have been reported to the user.
  bool OnFileNew();
  bool OnFileOpen();
  bool OpenDocumentFile(const QString& path);
  bool OnFileSave();
  bool OnFileSaveAs();
  bool OpenRecentFile(int index);
  // A document kept elsewhere (a copy made before the program ended
  // abnormally) becomes the document under the given path, unsaved: it stays
  // modified, and the caption marks it so until it is saved or replaced.
  // The bytes must have been checked; a failure is reported as for a file.
  bool OpenRecoveredDocument(std::string_view bytes, const QString& path);
  // Asks whether a modified document is to be saved; false = cancelled.
  bool SaveModified();

  void SetModifiedFlag(bool modified = true);
  bool IsModified() const { return m_modified; }
  QString GetTitle() const;
  QString GetPathName() const { return m_pathName; }
  QStringList RecentFiles() const { return m_recentFiles; }

  // The print preview: a window beside the frame that shows the pages draw
  // paints on printer. While it is open the view is out of the command
  // route, so that the frame serves the print commands (below); the frame's
  // accelerators work in the preview window too.
  void ShowPrintPreview(QPrinter& printer, PageDrawer draw);
  bool IsInPrintPreview() const { return !m_preview.isNull(); }
  QPrintPreviewDialog* PrintPreview() const { return m_preview; }
  // Print and quick print while a preview is shown: the preview closes and
  // the view prints with the print dialog. Nothing otherwise.
  void OnPrintFromPreview();
  // The preview command while a preview is shown: the preview closes.
  void OnClosePreview();
  // Routes id once the current event has been handled.
  void PostCommand(int id);
  // A warning box with the frame's caption, as its own file errors show.
  int Warn(const QString& text);

 signals:
  void recentFilesChanged(const QStringList& paths);
  // The modified flag went on or off (New, Open and Save turn it off).
  void modifiedChanged(bool modified);
  // "Nein" at the save prompt: the user gave up the document's changes.
  void changesDiscarded();
  // After every routed command: what is enabled or checked may have changed.
  void commandRouted(int id);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool DoSave(const QString& path);
  void ResetToUntitled();
  void ChangeModified(bool modified);
  void SetPathName(const QString& path);
  void AddToRecentFiles(const QString& path);
  void RemoveFromRecentFiles(const QString& path);
  void UpdateFrameTitle();
  void UpdateRoute();

  DocumentContent& m_document;
  DocumentTemplateStrings m_strings;
  SettingsStore& m_settings;
  View* m_view = nullptr;
  CommandTarget* m_application = nullptr;
  CommandRoute m_route;
  QString m_pathName;
  bool m_modified = false;
  bool m_recovered = false;
  QStringList m_recentFiles;
  std::vector<Accelerator> m_accelerators;
  QPointer<QPrintPreviewDialog> m_preview;
};

}  // namespace platform
