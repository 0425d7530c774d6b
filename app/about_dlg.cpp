/*
 * Sets up the about box: the constructor binds the commands of the two link pictures, OnInitDialog
 * loads the icon and the link pictures and gives both links a hand pointer, and OnCtlColor picks
 * the colours. Each link handler only passes an address to platform::OpenLink.
 */
#include "app/about_dlg.h"

#include <QWidget>

#include "platform/shell/shell.h"
#include "resources/app_resources.h"
#include "resources/dialog_palette.h"
#include "resources/resource.h"
#include "resources/version_texts.h"

CAboutDlg::CAboutDlg() : platform::Dialog(IDD_ABOUTBOX) {
  OnCommand(IDC_ABOUT_MAIL_LINK, [this] { OnMailLink(); });
  OnCommand(IDC_ABOUT_WEB_LINK, [this] { OnWebLink(); });
}

bool CAboutDlg::OnInitDialog() {
  platform::Dialog::OnInitDialog();
  // The first unnamed control is the program's icon.
  if (QWidget* icon = GetDlgItem(IDC_STATIC)) {
    // The icon is rendered at the control's own size and device pixel ratio, so it fills the
    // control without later scaling and stays sharp on high-density screens.
    SetDlgItemPicture(
        IDC_STATIC,
        resources::LoadIcon(IDR_MAINFRAME).pixmap(icon->size(), icon->devicePixelRatio()));
  }
  SetDlgItemPicture(IDC_ABOUT_WEB_LINK, resources::LoadBitmap(IDB_WEBLINK));
  SetDlgItemPicture(IDC_ABOUT_MAIL_LINK, resources::LoadBitmap(IDB_MAILLINK));
  // Over the two links the pointer becomes a hand.
  for (int id : {IDC_ABOUT_MAIL_LINK, IDC_ABOUT_WEB_LINK}) {
    if (QWidget* link = GetDlgItem(id)) link->setCursor(Qt::PointingHandCursor);
  }
  return true;
}

std::optional<platform::ControlColors> CAboutDlg::OnCtlColor(int controlId) {
  return platform::FindControlColors(
      {{{platform::kDialogItself, IDC_STATIC, platform::IDOK}, palette::kWhiteOnWhite}}, controlId);
}

void CAboutDlg::OnMailLink() {
  platform::OpenLink(resources::kMakerMail);
}

void CAboutDlg::OnWebLink() {
  platform::OpenLink(resources::kMakerWebPage);
}
