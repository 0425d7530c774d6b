#pragma once

// For tests: outside programs are handed to a replaceable starter, so that no
// test starts a real program.

#include <QString>
#include <functional>

namespace platform {

// Starts one program detached; true when it started. An empty starter brings
// back the real one (QProcess::startDetached).
using DetachedStarter = std::function<bool(const QString& program)>;
void SetDetachedStarter(DetachedStarter starter);

}  // namespace platform
