#include "tools/strompreisv_dlg.h"

#include "resources/dialog_templates.h"
#include "resources/resource.h"

CStrompreisvDlg::CStrompreisvDlg()
    : platform::Dialog(resources::GetDialogTemplate(IDD_STROMPREIS)) {}

void CStrompreisvDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Text(dx, IDC_PRICE_ENTRY_PRICE, m_strPrice);
}

bool CStrompreisvDlg::OnInitDialog() {
  platform::Dialog::OnInitDialog();
  m_hbrBackground = 0x55FFF7;
  m_hbrLabel = 0x57FFF7;
  m_hbrWhite = 0xFFFFFF;
  m_hbrInput = 0x00FF00;
  return true;
}

std::optional<platform::ControlColors> CStrompreisvDlg::OnCtlColor(int controlId) {
  using platform::ControlColors;
  switch (controlId) {
    case platform::kDialogItself:
      return ControlColors{0x57FFF7, std::nullopt, m_hbrBackground};
    case IDC_STATIC:
      return ControlColors{0x57FFF7, 0x212DD0, m_hbrLabel};
    case platform::IDOK:
    case platform::IDCANCEL:
      return ControlColors{0xFFFFFF, 0x000000, m_hbrWhite};
    case IDC_PRICE_ENTRY_PRICE:
      return ControlColors{0x00FF00, 0x000000, m_hbrInput};
    default:
      return std::nullopt;
  }
}
