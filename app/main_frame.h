#pragma once

#include "platform/frame_window.h"

namespace platform {
class CommandSurface;
}

// The main window: the command surface at the top, the chart view below.
class CMainFrame : public platform::FrameWindow {
  Q_OBJECT

 public:
  CMainFrame(platform::DocumentContent& document, platform::SettingsStore& settings);
  ~CMainFrame() override;

  platform::CommandSurface* GetCommandSurface() const { return m_commandSurface; }

 private:
  platform::CommandSurface* m_commandSurface;
};
