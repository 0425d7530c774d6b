/*
 * Shared base of the two calculator dialogs. The constructor wires the calculator button to start
 * a desktop calculator, and every paint fills a frame around the calculate button.
 */
#include "tools/calculator_tool_dlg.h"

#include "platform/shell/shell.h"
#include "resources/dialog_palette.h"
#include "resources/resource.h"

namespace {

constexpr int kFrameWidth = 4;  // pixels around the calculate button
constexpr platform::ColorRef kFrameColor = palette::kResultColor;

}  // namespace

CCalculatorToolDlg::CCalculatorToolDlg(const platform::DialogTemplate& dialogTemplate)
    : platform::Dialog(dialogTemplate) {
  OnCommand(IDC_TOOL_START_CALCULATOR, [this] { OnStartCalculator(); });
}

void CCalculatorToolDlg::OnStartCalculator() {
  platform::StartDesktopCalculator();
}

void CCalculatorToolDlg::OnPaint(QPainter& painter) {
  // Drawn on each paint, kFrameWidth pixels wide in the result colour, so the frame stays after
  // the window is repainted.
  FillFrameAroundControl(painter, IDC_TOOL_CALCULATE, kFrameWidth, kFrameColor);
}
