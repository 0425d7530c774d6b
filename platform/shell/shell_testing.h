#pragma once

// For tests: outside programs are handed to a replaceable starter, so that no
// test starts a real program.

#include <QString>
#include <functional>
#include <string>

namespace platform {

// Starts one program detached; true when it started. An empty starter brings
// back the real one (QProcess::startDetached).
using DetachedStarter = std::function<bool(const QString& program)>;
void SetDetachedStarter(DetachedStarter starter);

// Takes the links that OpenLink would hand to the desktop. An empty opener
// brings back the real one (QDesktopServices::openUrl).
using LinkOpener = std::function<void(const std::string& url)>;
void SetLinkOpenerForTesting(LinkOpener opener);

}  // namespace platform
