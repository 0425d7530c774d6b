#pragma once

// Outside programs that the program only starts and then leaves alone.

namespace platform {

// Starts the first desktop calculator of a fixed list that can be started,
// detached from this program. False when none could be started.
bool StartDesktopCalculator();

}  // namespace platform
