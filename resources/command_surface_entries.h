#pragma once

#include "platform/command_surface/command_surface.h"

// The main window's command surface: the application menu with its recent
// documents, the quick access buttons, the "Stil" menu and the About button.
const platform::CommandSurfaceDefinition& MainCommandSurface();

// The description (status prompt) of a command, shown in its tooltip; empty
// for commands that have none.
const char* CommandPrompt(int id);
