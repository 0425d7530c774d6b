#pragma once

// What tests reach of "Lastgang..." that a user reaches through the window
// only: the dialogs it has open above it.

#include "loadcurve/dialog/lastgang_entfernen_dlg.h"
#include "loadcurve/dialog/lastgang_import_dlg.h"

namespace lastgang_testing {

// The preview while RunLastgangImport shows it, otherwise nullptr.
CLastgangImportDlg* OpenImportDialog();
// "Entfernen..." while it is open, otherwise nullptr.
CLastgangEntfernenDlg* OpenRemoveDialog();

}  // namespace lastgang_testing
