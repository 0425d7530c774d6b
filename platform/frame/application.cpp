/*
 * Registers handlers on the application target that forward file, recent-file, exit and
 * print-setup commands to the main frame. Every file handler checks for a missing frame, so a
 * command that arrives before SetMainFrame, or after the frame has gone, does nothing.
 */
#include "platform/frame/application.h"

#include "platform/drawing/printing.h"
#include "platform/frame/frame_window.h"

namespace platform {

Application::Application(const QString& organisation, const QString& application)
    : m_settings(organisation, application) {}

Application::~Application() = default;

void Application::EnableStandardFileCommands(int newId, int openId, int firstRecentId, int exitId) {
  OnCommand(newId, [this] {
    if (m_mainFrame != nullptr) m_mainFrame->OnFileNew();
  });
  OnCommand(openId, [this] {
    if (m_mainFrame != nullptr) m_mainFrame->OnFileOpen();
  });
  // One range handler covers every recent-file slot and converts the command id into a list index.
  OnCommandRange(firstRecentId, firstRecentId + FrameWindow::kRecentFileCount - 1,
                 [this, firstRecentId](int id) {
                   if (m_mainFrame != nullptr) m_mainFrame->OpenRecentFile(id - firstRecentId);
                 });
  OnUpdateCommand(firstRecentId, firstRecentId + FrameWindow::kRecentFileCount - 1,
                  [this, firstRecentId](int id, CommandState& state) {
                    // Only slots that have a file are enabled; for example, with two recent files,
                    // firstRecentId and firstRecentId + 1 are enabled and the remaining slots are
                    // disabled.
                    state.enabled = m_mainFrame != nullptr &&
                                    id - firstRecentId < m_mainFrame->RecentFiles().size();
                  });
  OnCommand(exitId, [this] {
    // Closing goes through the frame's close event, which asks whether to save changes and can
    // refuse.
    if (m_mainFrame != nullptr) m_mainFrame->close();
  });
}

void Application::EnablePrintSetupCommand(int setupId) {
  // The dialog is shown over the main frame using the printer that ApplicationPrinter returns.
  OnCommand(setupId,
            [this] { DoPrintDialog(m_mainFrame, ApplicationPrinter(), PrintDialogKind::Setup); });
}

}  // namespace platform
