#pragma once

// For tests: where the splash window reads its version resource.

#include <string>

// An empty path restores the program's own version resource.
void SetSplashVersionSourceForTesting(const std::string& path);
