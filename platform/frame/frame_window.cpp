/*
 * Ties one document to its main window and routes commands through the chain view, frame,
 * application. During print preview the view is left out of that chain. The frame keeps the
 * document's path, modified flag and restored mark, and shows them in the window title. It also
 * runs New, Open, Save and Save As, each preceded by the save prompt when there are unsaved
 * changes. The recent-file list is read from the settings store on construction and written back
 * after every change.
 */
#include "platform/frame/frame_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QShortcut>
#include <QTimer>
#include <utility>

#include "platform/dialogs/message_box.h"
#include "platform/frame/file_dialog.h"
#include "platform/frame/settings_store.h"
#include "platform/frame/view.h"

namespace platform {

namespace {

// The print command, and the two commands the print preview serves.
constexpr int kPrintCommand = 57607;
// These two command ids are served only while the preview exists.
constexpr int kPreviewCloseCommand = 58112;
constexpr int kPreviewPrintCommand = 58116;

// User-visible texts; %1 is replaced with the document title or the file path.
const char kUntitled[] = "Unbenannt";
const char kSavePrompt[] = "Änderungen in %1 speichern?";
const char kUnexpectedFormat[] = "Unerwartetes Dateiformat.";
const char kOpenFailed[] = "Fehler beim Öffnen des Dokuments.";
const char kSaveFailed[] = "Fehler beim Speichern des Dokuments.";
const char kFileNotFound[] =
    "%1\nDie Datei kann nicht gefunden werden.\nÜberprüfen Sie, ob der korrekte Pfad und "
    "Dateiname angegeben wurde.";

}  // namespace

// The recent files are read from settings, capped at kRecentFileCount. Until a view and an
// application are set, the frame is the only target in the route.
FrameWindow::FrameWindow(DocumentContent& document, DocumentTemplateStrings strings,
                         SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent),
      m_document(document),
      m_strings(std::move(strings)),
      m_settings(settings),
      m_recentFiles(settings.ReadRecentFiles(kRecentFileCount)) {
  // Save and Save as belong to the document, which the frame stands for.
  OnCommand(57603, [this] { OnFileSave(); });
  OnCommand(57604, [this] { OnFileSaveAs(); });
  OnCommand(kPreviewCloseCommand, [this] {
    if (m_preview) m_preview->reject();
  });
  OnCommand(kPreviewPrintCommand, [this] {
    if (!m_preview) return;
    // reject emits finished right away, which clears m_preview and puts the view back in the
    // route. This makes the view the one that receives the print command that follows.
    m_preview->reject();
    RouteCommand(kPrintCommand);
  });
  m_route.SetTargets({this});
  UpdateFrameTitle();
}

FrameWindow::~FrameWindow() = default;

void FrameWindow::SetView(View* view) {
  m_view = view;
  // The view must not be null; it is dereferenced here.
  view->SetParentFrame(this);
  setCentralWidget(view);
  UpdateRoute();
}

void FrameWindow::SetApplicationTarget(CommandTarget* application) {
  m_application = application;
  UpdateRoute();
}

void FrameWindow::UpdateRoute() {
  // The preview stands in for the view while it is shown.
  m_route.SetTargets({IsInPrintPreview() ? nullptr : m_view, this, m_application});
}

// commandRouted is emitted whether or not any target handled the command.
bool FrameWindow::RouteCommand(int id) {
  const bool handled = m_route.Route(id);
  emit commandRouted(id);
  return handled;
}

CommandState FrameWindow::StateOf(int id) const {
  return m_route.State(id);
}

void FrameWindow::SetAccelerators(const std::vector<Accelerator>& accelerators) {
  // Accelerators are kept so that a later print preview can install the same shortcuts on its own
  // window.
  m_accelerators.insert(m_accelerators.end(), accelerators.begin(), accelerators.end());
  for (const Accelerator& accelerator : accelerators) {
    auto* shortcut = new QShortcut(accelerator.keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    const int id = accelerator.command;
    connect(shortcut, &QShortcut::activated, this, [this, id] { RouteCommand(id); });
  }
}

void FrameWindow::ShowPrintPreview(QPrinter& printer, PageDrawer draw) {
  // Only one preview exists at a time; a second request just brings the existing one to the front.
  if (m_preview) {
    m_preview->activateWindow();
    return;
  }
  auto* preview = new QPrintPreviewDialog(&printer, this);
  // Qt deletes the dialog after it closes, and the finished handler clears m_preview if it still
  // points to this dialog.
  preview->setAttribute(Qt::WA_DeleteOnClose);
  connect(preview, &QPrintPreviewDialog::paintRequested, preview,
          [draw = std::move(draw)](QPrinter* page) {
            QPainter painter(page);
            // Every page the preview asks for is drawn by the same drawer on the preview's
            // printer.
            DrawPrinterPage(painter, *page, draw);
          });
  connect(preview, &QDialog::finished, this, [this, preview] {
    if (m_preview == preview) m_preview.clear();
    UpdateRoute();
    emit commandRouted(0);
  });
  // The preview's own print button prints as the print command does: the
  // preview closes and the view prints with the print dialog.
  const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  // The print action is found by its translated text. Its own connections are removed so that it
  // no longer prints directly, and it posts the preview-print command instead.
  for (QAction* action : preview->findChildren<QAction*>()) {
    if (action->text() != printText) continue;
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, [this] { PostCommand(kPreviewPrintCommand); });
  }
  for (const Accelerator& accelerator : m_accelerators) {
    auto* shortcut = new QShortcut(accelerator.keys, preview);
    const int id = accelerator.command;
    connect(shortcut, &QShortcut::activated, this, [this, id] { RouteCommand(id); });
  }
  m_preview = preview;
  UpdateRoute();
  preview->show();
  emit commandRouted(0);
}

void FrameWindow::OnPrintFromPreview() {
  if (IsInPrintPreview()) PostCommand(kPreviewPrintCommand);
}

void FrameWindow::OnClosePreview() {
  if (IsInPrintPreview()) PostCommand(kPreviewCloseCommand);
}

void FrameWindow::PostCommand(int id) {
  // The command is deferred to the event loop, so it runs after the signal that triggered it has
  // returned.
  QTimer::singleShot(0, this, [this, id] { RouteCommand(id); });
}

bool FrameWindow::OnFileNew() {
  // The order matters: the save prompt comes first, then the document reset, and only after a
  // successful reset are the path, flag, title and view updated.
  if (!SaveModified()) return false;
  if (!m_document.OnNewDocument()) return false;
  SetPathName(QString());
  ChangeModified(false);
  UpdateFrameTitle();
  if (m_view != nullptr) m_view->OnInitialUpdate();
  return true;
}

bool FrameWindow::OnFileOpen() {
  const std::optional<QString> path = PromptForFileName(
      this,
      {FileDialogKind::Open, QString(), m_strings.filterName, m_strings.filterExtension.mid(1)});
  if (!path) return false;
  return OpenDocumentFile(*path);
}

DocumentReadFault ReadDocumentFile(const QString& path, DocumentContent& content) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    // When opening fails, an existing file counts as unreadable and a missing one as not found.
    return file.exists() ? DocumentReadFault::Unreadable : DocumentReadFault::NotFound;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return DocumentReadFault::Unreadable;
  file.close();

  // The document parses the whole file at once from the bytes in memory.
  switch (content.Load(std::string_view(bytes.constData(), bytes.size()))) {
    case LoadStatus::Ok:
      return DocumentReadFault::None;
    case LoadStatus::EndOfFile:
      return DocumentReadFault::EndOfFile;
    case LoadStatus::Failed:
      break;
  }
  return DocumentReadFault::Damaged;
}

QString DocumentReadWarning(DocumentReadFault fault, const QString& path) {
  switch (fault) {
    case DocumentReadFault::None:
      break;
    case DocumentReadFault::NotFound:
      return QString::fromUtf8(kFileNotFound).arg(QDir::toNativeSeparators(path));
    case DocumentReadFault::EndOfFile:
      return QString::fromUtf8(kUnexpectedFormat);
    case DocumentReadFault::Unreadable:
    case DocumentReadFault::Damaged:
      return QString::fromUtf8(kOpenFailed);
  }
  return QString();
}

bool FrameWindow::OpenDocumentFile(const QString& path) {
  if (!SaveModified()) return false;

  const DocumentReadFault fault = ReadDocumentFile(path, m_document);
  if (fault != DocumentReadFault::None) {
    Warn(DocumentReadWarning(fault, path));
    // Only a file that is not found is removed from the recent list.
    if (fault == DocumentReadFault::NotFound) RemoveFromRecentFiles(path);
    // No partly loaded document survives; the view keeps what it showed. A
    // file that could not be read at all leaves the document as it was.
    if (fault == DocumentReadFault::EndOfFile || fault == DocumentReadFault::Damaged)
      ResetToUntitled();
    return false;
  }
  // Storing the absolute path makes the same file match itself in the recent list however it was
  // reached.
  SetPathName(QFileInfo(path).absoluteFilePath());
  ChangeModified(false);
  UpdateFrameTitle();
  AddToRecentFiles(m_pathName);
  if (m_view != nullptr) m_view->OnInitialUpdate();
  return true;
}

bool FrameWindow::OpenRecoveredDocument(std::string_view bytes, const QString& path) {
  if (!SaveModified()) return false;
  const LoadStatus status = m_document.Load(bytes);
  if (status != LoadStatus::Ok) {
    Warn(QString::fromUtf8(status == LoadStatus::EndOfFile ? kUnexpectedFormat : kOpenFailed));
    ResetToUntitled();
    return false;
  }
  SetPathName(path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath());
  // The mark's place in the caption comes first, then the flag that shows it.
  m_recovered = true;
  UpdateFrameTitle();
  // A restored document starts as modified, so closing or replacing it asks whether to save.
  ChangeModified(true);
  if (m_view != nullptr) m_view->OnInitialUpdate();
  return true;
}

bool FrameWindow::OpenRecentFile(int index) {
  // An index outside the current list is refused without a message.
  if (index < 0 || index >= m_recentFiles.size()) return false;
  return OpenDocumentFile(m_recentFiles[index]);
}

bool FrameWindow::OnFileSave() {
  // An untitled document has no path yet, so saving it asks for one.
  if (m_pathName.isEmpty()) return OnFileSaveAs();
  return DoSave(m_pathName);
}

bool FrameWindow::OnFileSaveAs() {
  QString suggested = GetTitle();
  // Only an untitled document gets the extension added, for example "Unbenannt.kwh"; a saved one
  // already carries its own extension in the title.
  if (m_pathName.isEmpty()) suggested += m_strings.filterExtension;
  const std::optional<QString> path = PromptForFileName(
      this,
      {FileDialogKind::Save, suggested, m_strings.filterName, m_strings.filterExtension.mid(1)});
  if (!path) return false;
  return DoSave(*path);
}

bool FrameWindow::DoSave(const QString& path) {
  const std::string bytes = m_document.Store();
  // The old file is replaced only once every byte of the new one is written.
  QSaveFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) &&
                       file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                           static_cast<qint64>(bytes.size()) &&
                       file.commit();
  if (!written) {
    // On failure the temporary file is discarded and the old file stays as it was.
    file.cancelWriting();
    Warn(QString::fromUtf8(kSaveFailed));
    return false;
  }
  SetPathName(QFileInfo(path).absoluteFilePath());
  ChangeModified(false);
  UpdateFrameTitle();
  AddToRecentFiles(m_pathName);
  return true;
}

bool FrameWindow::SaveModified() {
  if (!m_modified) return true;
  const QString prompt = QString::fromUtf8(kSavePrompt).arg(GetTitle());
  const int answer = ShowMessageBox(this, prompt.toStdString(), m_strings.appTitle.toStdString(),
                                    MessageIcon::Question, MessageButtons::YesNoCancel);
  // Yes returns the save's result, so cancelling the Save As dialog or a failed save also stops
  // the caller.
  if (answer == IDYES) return OnFileSave();
  // Cancel, or any other answer, stops the caller; only No continues without saving.
  if (answer != IDNO) return false;
  emit changesDiscarded();
  return true;
}

void FrameWindow::SetModifiedFlag(bool modified) {
  ChangeModified(modified);
}

void FrameWindow::ChangeModified(bool modified) {
  // Whether the flag changed is computed before it is overwritten, so modifiedChanged fires only
  // on a real change.
  const bool changed = modified != m_modified;
  m_modified = modified;
  // A restored document is no longer one once it is saved or replaced.
  if (!modified && m_recovered) {
    m_recovered = false;
    UpdateFrameTitle();
  }
  // The modified star in the title is kept only for restored documents.
  if (m_recovered) setWindowModified(modified);
  if (changed) emit modifiedChanged(modified);
}

QString FrameWindow::GetTitle() const {
  return m_pathName.isEmpty() ? QString::fromUtf8(kUntitled) : QFileInfo(m_pathName).fileName();
}

void FrameWindow::closeEvent(QCloseEvent* event) {
  if (SaveModified()) {
    event->accept();
  } else {
    // A refused save prompt keeps the window open.
    event->ignore();
  }
}

void FrameWindow::ResetToUntitled() {
  // A refusal from OnNewDocument is ignored here; the path and flag are cleared anyway.
  m_document.OnNewDocument();
  SetPathName(QString());
  ChangeModified(false);
  UpdateFrameTitle();
}

void FrameWindow::SetPathName(const QString& path) {
  m_pathName = path;
}

void FrameWindow::AddToRecentFiles(const QString& path) {
  // An existing entry moves to the front instead of appearing twice; for example, adding b to [a,
  // b, c] gives [b, a, c].
  m_recentFiles.removeAll(path);
  m_recentFiles.prepend(path);
  while (m_recentFiles.size() > kRecentFileCount) m_recentFiles.removeLast();
  m_settings.WriteRecentFiles(m_recentFiles);
  emit recentFilesChanged(m_recentFiles);
}

void FrameWindow::RemoveFromRecentFiles(const QString& path) {
  // Settings are written and the signal is emitted only if something was actually removed.
  if (m_recentFiles.removeAll(path) == 0) return;
  m_settings.WriteRecentFiles(m_recentFiles);
  emit recentFilesChanged(m_recentFiles);
}

void FrameWindow::UpdateFrameTitle() {
  // Only a restored document carries the mark; Qt shows "[*]" as "*" while
  // the window is modified.
  const QString mark = m_recovered ? QStringLiteral("[*]") : QString();
  // The title reads, for example, "Bericht.kwh - " followed by the window title, or "Unbenannt[*]
  // - " followed by the window title for a restored untitled document.
  setWindowTitle(GetTitle() + mark + QStringLiteral(" - ") + m_strings.windowTitle);
  setWindowModified(m_recovered && m_modified);
}

int FrameWindow::Warn(const QString& text) {
  // Returns the button the user pressed in the message box.
  return ShowMessageBox(this, text.toStdString(), m_strings.appTitle.toStdString(),
                        MessageIcon::Warning, MessageButtons::Ok);
}

}  // namespace platform
