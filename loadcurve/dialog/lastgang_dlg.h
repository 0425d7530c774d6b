#pragma once

// "Lastgang...": the months of the household's stored quarter-hours
// (Lastgang.csv in the opener's data folder), read each time the dialog
// opens and after every change, with their kWh, their quarter-hours and
// whether any is missing or a substitute. "Importieren..." takes a portal's
// file after its preview, "Entfernen..." the rows of one file or of a
// period after a question; both write under the data folder's lock and
// only what the household confirmed. "Tagesverlauf...", "Jahresbild..." and
// "Grundlast..." draw the stored rows in a window of their own.

#include <string>

#include "loadcurve/dialog/lastgang_picture_kind.h"
#include "loadcurve/lastgang_file.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/list_control.h"
#include "record/data_folders.h"
#include "record/guarded_file.h"

class CLastgangDlg : public platform::Dialog {
 public:
  CLastgangDlg();

  // Handed in by the opener before each opening.
  DataFolder m_folder = DataFolder::Primary;

  platform::ListControl m_listMonths;
  std::string m_strNotes;

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;

 private:
  // Reads Lastgang.csv again and shows its months.
  void Reload();
  void ShowMonths();
  void OnImport();
  void OnRemove();
  // "Tagesverlauf...", "Jahresbild...", "Grundlast...": the stored rows drawn.
  void OnPicture(LastgangPicture picture);
  void Tell(const std::string& message);

  LastgangFile m_file;
  FileBytes m_bytesRead;  // what Lastgang.csv held when last read
};
