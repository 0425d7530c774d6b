/*
 * Makes a fresh root under the system temp folder, saves the four variables it overrides and
 * points them into it. On destruction it restores or unsets each variable before deleting the
 * tree.
 */
#include "tests/support/temp_home.h"

#include <cstdlib>
#include <optional>
#include <random>
#include <string>

namespace testsupport {

namespace {
const char* const kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"};
constexpr int kVariableCount = 4;
}  // namespace

struct TempHome::Saved {
  std::optional<std::string> values[kVariableCount];
};

TempHome::TempHome() : m_saved(new Saved) {
  std::random_device random;
  for (;;) {
    // Names are drawn until create_directory reports a folder made by this call, so an existing
    // folder is never reused.
    m_root = std::filesystem::temp_directory_path() / ("wattimo-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(m_root)) break;
  }
  std::filesystem::create_directories(dataHome());
  std::filesystem::create_directories(configHome());
  for (int i = 0; i < kVariableCount; ++i) {
    // An unset variable stays an empty optional, so the destructor unsets it instead of setting it
    // to empty.
    if (const char* value = std::getenv(kVariables[i])) m_saved->values[i] = value;
  }
  setenv("HOME", home().c_str(), 1);
  setenv("XDG_DATA_HOME", dataHome().c_str(), 1);
  setenv("XDG_CONFIG_HOME", configHome().c_str(), 1);
  setenv("XDG_STATE_HOME", stateHome().c_str(), 1);
}

TempHome::~TempHome() {
  for (int i = 0; i < kVariableCount; ++i) {
    if (m_saved->values[i])
      setenv(kVariables[i], m_saved->values[i]->c_str(), 1);
    else
      unsetenv(kVariables[i]);
  }
  delete m_saved;
  std::error_code ignored;
  std::filesystem::remove_all(m_root, ignored);
}

}  // namespace testsupport
