#pragma once

#include <QString>
#include <memory>

#include "platform/frame/command_target.h"
#include "platform/frame/settings_store.h"

namespace platform {

class FrameWindow;

// The application object: the last stop of every command, owner of the
// per-user settings store and of the standard file commands.
class Application : public CommandTarget {
 public:
  Application(const QString& organisation, const QString& application);
  ~Application() override;

  SettingsStore& Settings() { return m_settings; }
  FrameWindow* GetMainFrame() const { return m_mainFrame; }

 protected:
  void SetMainFrame(FrameWindow* frame) { m_mainFrame = frame; }
  // New, Open, the recent files and Exit, served through the main frame.
  void EnableStandardFileCommands(int newId, int openId, int firstRecentId, int exitId);
  // Printer setup: Qt's page setup of the shared printer, owned by the main
  // frame; later prints use what it chose.
  void EnablePrintSetupCommand(int setupId);

 private:
  SettingsStore m_settings;
  FrameWindow* m_mainFrame = nullptr;
};

}  // namespace platform
