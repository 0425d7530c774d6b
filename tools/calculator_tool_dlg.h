#pragma once

// What the appliance calculator and the provider comparison have in common:
// the "Rechner" button, which starts a desktop calculator, and the light green
// frame painted around their calculate button. Both templates use the same
// ids for these two buttons.

#include "platform/dialogs/dialog.h"

class CCalculatorToolDlg : public platform::Dialog {
 public:
  explicit CCalculatorToolDlg(const platform::DialogTemplate& dialogTemplate);

 protected:
  // Whether a calculator starts or not, the dialog stays open and says nothing.
  void OnStartCalculator();
  void OnPaint(QPainter& painter) override;
};
