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
  // The roles of the colour scheme that this opening wears; set when the window
  // opens, one row each of OnCtlColor's table.
  platform::ControlColors m_hbrBackground;
  platform::ControlColors m_hbrLabel;
  platform::ControlColors m_hbrWhite;
  platform::ControlColors m_hbrInput;

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
};
