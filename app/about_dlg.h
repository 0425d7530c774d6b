#pragma once

#include "platform/dialogs/dialog.h"

// "Info über Wattimo": the program's name, version and copyright, and two
// pictures that open the maker's web page and a new mail to the maker. The
// box stays open after either link.
class CAboutDlg : public platform::Dialog {
 public:
  CAboutDlg();

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  bool OnInitDialog() override;

 private:
  void OnMailLink();
  void OnWebLink();
};
