/*
 * Builds the main window's frame around the document's view. The constructor reads the stored look
 * and applies it before the command surface exists. It then builds the surface and connects its
 * commands, state queries and recent files to the frame. It also registers the print preview
 * commands and the look commands. Every change of look goes through OnLookCommand, which updates
 * m_nLookId (a reference to the application's value), selects the look into m_look, repaints and
 * stores the id in the settings.
 */
#include "app/main_frame.h"

#include <QApplication>
#include <QCursor>

#include "app/startup_trace.h"
#include "platform/command_surface/command_surface.h"
#include "platform/frame/settings_store.h"
#include "resources/accelerators.h"
#include "resources/command_surface_entries.h"
#include "resources/look_style_sheets.h"
#include "resources/resource.h"

namespace {

platform::DocumentTemplateStrings DocumentStrings() {
  platform::DocumentTemplateStrings strings;
  strings.windowTitle = QStringLiteral("Wattimo");
  strings.filterName = QStringLiteral("Wattimo Files (*.kwh)");
  strings.filterExtension = QStringLiteral(".kwh");
  strings.appTitle = QStringLiteral("Pelmo1");
  return strings;
}

const char kWorkspace[] = "Workspace";
const char kApplicationLook[] = "ApplicationLook";
// Used when the settings hold no stored look.
constexpr int kDefaultLook = ID_VIEW_APPLOOK_OFF_2007_BLUE;

// The frame around the view shows the look's colour.
constexpr int kFrameBorder = 3;

}  // namespace

CMainFrame::CMainFrame(platform::DocumentContent& document, platform::SettingsStore& settings,
                       unsigned& nLookId)
    : platform::FrameWindow(document, DocumentStrings(), settings),
      m_settings(settings),
      m_nLookId(nLookId) {
  // The value is written through the reference, so the application sees the stored look as well.
  // The OnLookCommand call that follows runs while m_commandSurface is still null, so ApplyLook
  // then skips the surface.
  m_nLookId = static_cast<unsigned>(m_settings.GetInt(
      QString::fromLatin1(kWorkspace), QString::fromLatin1(kApplicationLook), kDefaultLook));
  // The look is in place before the command surface is built.
  OnLookCommand(m_nLookId);
  startup_trace::Mark("look selected");

  m_commandSurface = new platform::CommandSurface(MainCommandSurface(), this);
  startup_trace::Mark("command surface built");
  setMenuWidget(m_commandSurface);
  // This second call gives the now existing surface the look's style sheet.
  ApplyLook();
  startup_trace::Mark("look applied");
  // The surface asks the frame for each command's state through StateOf.
  m_commandSurface->setCommandStateProvider([this](int id) { return StateOf(id); });
  m_commandSurface->setRecentFiles(RecentFiles());
  connect(m_commandSurface, &platform::CommandSurface::commandIssued, this,
          [this](int id) { RouteCommand(id); });
  connect(this, &platform::FrameWindow::recentFilesChanged, m_commandSurface,
          &platform::CommandSurface::setRecentFiles);
  connect(this, &platform::FrameWindow::commandRouted, m_commandSurface,
          &platform::CommandSurface::refreshStates);
  SetAccelerators(MainAccelerators());

  // They reach the frame only while the print preview stands in for the view.
  OnCommand(ID_FILE_PRINT, [this] { OnPrintFromPreview(); });
  // During the print preview, both print commands print from the preview, and the preview command
  // closes it.
  OnCommand(ID_FILE_PRINT_DIRECT, [this] { OnPrintFromPreview(); });
  OnCommand(ID_FILE_PRINT_PREVIEW, [this] { OnClosePreview(); });
  OnUpdateCommand(
      ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_PREVIEW,
      [this](int, platform::CommandState& state) { state.checked = IsInPrintPreview(); });

  // Every id from ID_VIEW_APPLOOK_WIN_2000 to ID_VIEW_APPLOOK_WINDOWS_7 is itself the look id
  // passed to OnLookCommand.
  OnCommandRange(ID_VIEW_APPLOOK_WIN_2000, ID_VIEW_APPLOOK_WINDOWS_7,
                 [this](int id) { OnLookCommand(static_cast<unsigned>(id)); });
  OnUpdateCommand(
      ID_VIEW_APPLOOK_WIN_2000, ID_VIEW_APPLOOK_WINDOWS_7,
      [this](int id, platform::CommandState& state) { OnUpdateLookCommand(id, state); });
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::OnLookCommand(unsigned id) {
  // The wait cursor covers the whole change of look and is always restored at the end.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_nLookId = id;
  SelectLook(id, m_look);
  ApplyLook();
  m_settings.WriteInt(QString::fromLatin1(kWorkspace), QString::fromLatin1(kApplicationLook),
                      static_cast<int>(m_nLookId));
  QApplication::restoreOverrideCursor();
}

void CMainFrame::OnUpdateLookCommand(int id, platform::CommandState& state) const {
  // Only the entry whose id equals the current look is shown as checked.
  state.checked = static_cast<unsigned>(id) == m_nLookId;
}

void CMainFrame::ApplyLook() {
  QPalette framePalette = palette();
  framePalette.setColor(QPalette::Window, LookFrameColor(m_look));
  setPalette(framePalette);
  setAutoFillBackground(true);
  // kFrameBorder (3) pixels on the left, right and bottom, none at the top, so the command surface
  // reaches the top edge.
  setContentsMargins(kFrameBorder, 0, kFrameBorder, kFrameBorder);
  // m_commandSurface is null during the constructor's first call.
  if (m_commandSurface != nullptr) {
    m_commandSurface->setStyleSheet(resources::LookStyleSheet(LookScheme(m_look)));
  }
  // The frame and everything in it repaint at once.
  update();
  if (m_commandSurface != nullptr) m_commandSurface->update();
}
