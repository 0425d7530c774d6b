#pragma once

// Outside programs that the program only starts and then leaves alone.

#include <string>

namespace platform {

// Starts the first desktop calculator of a fixed list that can be started,
// detached from this program. False when none could be started.
bool StartDesktopCalculator();

// Asks the desktop to open a link (a web page, a "mailto:" address) with the
// user's program for it. Nothing is reported: when no program is registered
// for the link, nothing happens.
void OpenLink(const std::string& url);

}  // namespace platform
