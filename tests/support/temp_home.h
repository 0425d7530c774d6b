#pragma once

#include <filesystem>

namespace testsupport {

// A fresh temporary folder that stands in for the user's home: HOME,
// XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_STATE_HOME point into it while the object lives.
// The previous values come back and the folder is removed at the end.
class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& root() const { return m_root; }
  std::filesystem::path home() const { return m_root / "home"; }
  std::filesystem::path dataHome() const { return m_root / "home/.local/share"; }
  std::filesystem::path configHome() const { return m_root / "home/.config"; }
  // Not made: the program makes what it needs there.
  std::filesystem::path stateHome() const { return m_root / "home/.local/state"; }

 private:
  std::filesystem::path m_root;
  struct Saved;
  Saved* m_saved;
};

}  // namespace testsupport
