#pragma once

#include "app/window_looks.h"
#include "platform/frame/frame_window.h"

namespace platform {
class CommandSurface;
}

// The main window: the command surface at the top, the chart view below.
class CMainFrame : public platform::FrameWindow {
  Q_OBJECT

 public:
  // nLookId is the application's current look; the frame reads it from the
  // settings store and keeps it up to date.
  CMainFrame(platform::DocumentContent& document, platform::SettingsStore& settings,
             unsigned& nLookId);
  ~CMainFrame() override;

  platform::CommandSurface* GetCommandSurface() const { return m_commandSurface; }

  // Window looks: command 205 to 219.
  void OnLookCommand(unsigned id);
  void OnUpdateLookCommand(int id, platform::CommandState& state) const;
  const WindowLook& GetLook() const { return m_look; }

 private:
  void ApplyLook();

  platform::SettingsStore& m_settings;
  unsigned& m_nLookId;
  WindowLook m_look;
  platform::CommandSurface* m_commandSurface = nullptr;
};
