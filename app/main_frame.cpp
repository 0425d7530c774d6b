#include "app/main_frame.h"

#include "platform/command_surface.h"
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

}  // namespace

CMainFrame::CMainFrame(platform::DocumentContent& document, platform::SettingsStore& settings)
    : platform::FrameWindow(document, DocumentStrings(), settings),
      m_commandSurface(new platform::CommandSurface(MainCommandSurface(), this)) {
  m_commandSurface->setStyleSheet(resources::LookStyleSheet(QStringLiteral("blue")));
  setMenuWidget(m_commandSurface);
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
  OnCommand(ID_FILE_PRINT_DIRECT, [this] { OnPrintFromPreview(); });
  OnCommand(ID_FILE_PRINT_PREVIEW, [this] { OnClosePreview(); });
  OnUpdateCommand(
      ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_PREVIEW,
      [this](int, platform::CommandState& state) { state.checked = IsInPrintPreview(); });
}

CMainFrame::~CMainFrame() = default;
