/*
 * The price entry dialog: one field exchanged with m_strPrice and a four-row colour table filled
 * at each opening. No handlers are wired, so OK and Cancel keep the base dialog's behaviour, and
 * the text is taken over without conversion.
 */
#include "tools/strompreisv_dlg.h"

#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

CStrompreisvDlg::CStrompreisvDlg()
    : platform::Dialog(resources::GetDialogTemplate(IDD_STROMPREIS)) {}

void CStrompreisvDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  // Plain text exchange with no conversion; "0,27" and "abc" both come back as typed.
  platform::DDX_Text(dx, IDC_PRICE_ENTRY_PRICE, m_strPrice);
}

bool CStrompreisvDlg::OnInitDialog() {
  platform::Dialog::OnInitDialog();
  // Uses kBackgroundOnLabel, where the two calculator dialogs use kBackground.
  m_hbrBackground = palette::kBackgroundOnLabel;
  m_hbrLabel = palette::kLabel;
  m_hbrWhite = palette::kPlain;
  m_hbrInput = palette::kInput;
  return true;
}

std::optional<platform::ControlColors> CStrompreisvDlg::OnCtlColor(int controlId) {
  return platform::FindControlColors(
      {
          {{platform::kDialogItself}, m_hbrBackground},
          {{IDC_STATIC}, m_hbrLabel},
          {{platform::IDOK, platform::IDCANCEL}, m_hbrWhite},
          {{IDC_PRICE_ENTRY_PRICE}, m_hbrInput},
      },
      controlId);
}
