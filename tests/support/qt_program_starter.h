#pragma once

#include <QString>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/shell/shell_testing.h"

namespace testsupport {

// Stands in for starting outside programs while it lives: records every
// program asked for and starts only those named as startable (none by
// default), so that no test starts a real program.
class ProgramStarterRecorder {
 public:
  explicit ProgramStarterRecorder(std::set<std::string> startable = {})
      : m_startable(std::move(startable)) {
    platform::SetDetachedStarter([this](const QString& program) {
      m_asked.push_back(program.toStdString());
      return m_startable.count(program.toStdString()) > 0;
    });
  }
  ~ProgramStarterRecorder() { platform::SetDetachedStarter({}); }
  ProgramStarterRecorder(const ProgramStarterRecorder&) = delete;
  ProgramStarterRecorder& operator=(const ProgramStarterRecorder&) = delete;

  const std::vector<std::string>& asked() const { return m_asked; }
  void clear() { m_asked.clear(); }

 private:
  std::set<std::string> m_startable;
  std::vector<std::string> m_asked;
};

}  // namespace testsupport
