#pragma once

// "Strompreis eingeben...": one field for the price per kWh. The consumer list
// asks through it when it finds no stored price; the dialog neither checks the
// text nor stores it, its owner does that after OK.

#include <optional>
#include <string>

#include "platform/dialogs/dialog.h"

class CStrompreisvDlg : public platform::Dialog {
 public:
  CStrompreisvDlg();

  std::string m_strPrice;  // the price as typed; shown again at the next opening
  // The colours of this opening; set when the window opens.
  platform::ColorRef m_hbrBackground = 0;
  platform::ColorRef m_hbrLabel = 0;
  platform::ColorRef m_hbrWhite = 0;
  platform::ColorRef m_hbrInput = 0;

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
};
