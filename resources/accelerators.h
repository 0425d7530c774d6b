#pragma once

#include <vector>

#include "platform/frame/frame_window.h"

// Accelerator table 128 of the main window.
const std::vector<platform::Accelerator>& MainAccelerators();
