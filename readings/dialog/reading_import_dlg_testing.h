#pragma once

// What tests reach of the import that a user reaches through the window
// only: the dialog RunReadingImport has open.

#include "readings/dialog/reading_import_dlg.h"

namespace readings_testing {

// The preview while RunReadingImport shows it, otherwise nullptr.
CReadingImportDlg* OpenReadingImportDialog();

}  // namespace readings_testing
