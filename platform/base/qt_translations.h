#pragma once

namespace platform {

// Qt's own German texts for its file, print, page setup and preview dialogs
// and its standard buttons. Needs the application object; once is enough.
// False when the translations are not installed on this machine.
bool InstallGermanQtTranslations();

}  // namespace platform
