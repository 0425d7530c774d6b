// The Lastgang's pictures: the days and the household's files in, the
// picture and the page out.
#include "loadcurve/dialog/lastgang_picture_dlg.h"

#include <QCheckBox>
#include <QPrinter>
#include <QVBoxLayout>
#include <ctime>

#include "household/household_sources.h"
#include "loadcurve/dialog/base_load_price.h"
#include "loadcurve/dialog/lastgang_picture_report.h"
#include "platform/drawing/printing.h"
#include "readings/reading_spread.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

// Each picture kind has its own dialog template; a value outside the three kinds falls through the
// switch and gets the day curve's template.
int TemplateOf(LastgangPicture kind) {
  switch (kind) {
    case LastgangPicture::Tagesverlauf:
      return IDD_LG_TAGESVERLAUF;
    case LastgangPicture::Jahresbild:
      return IDD_LG_JAHRESBILD;
    case LastgangPicture::Grundlast:
      return IDD_LG_GRUNDLAST;
  }
  return IDD_LG_TAGESVERLAUF;
}

}  // namespace

// Gathers everything the window shows before it opens, so the household folder is read once: the
// days from the stored rows, the profile from the household's readings, and the base-load price
// for the date of the last day, which is why the price stays empty when there are no days.
LastgangPictureData LastgangPictureDataOf(const Lastgang& lastgang, DataFolder folder) {
  LastgangPictureData data;
  data.days = LastgangDaysOf(lastgang.rows);
  const HouseholdFolder household = ReadHouseholdFolder(folder);
  data.profile = ProfileOf(household.readings);
  if (!data.days.empty())
    data.price = BaseLoadPrice(household.tariffRows, household.settingsPrice, data.days.back().day);
  return data;
}

CLastgangPictureDlg::CLastgangPictureDlg(LastgangPicture kind, LastgangPictureData data)
    : platform::Dialog(resources::GetDialogTemplate(TemplateOf(kind))),
      m_kind(kind),
      m_data(std::move(data)) {
  // The handlers are bound before the window exists, but the picture they act on is only made in
  // OnInitDialog, so both check it for null.
  OnCommand(IDC_LG_PICTURE_PRINT, [this] { OnPrint(); });
  OnCommand(IDC_LG_PICTURE_KW, [this] { OnUnit(); });
}

bool CLastgangPictureDlg::OnInitDialog() {
  platform::Dialog::OnInitDialog();
  // The picture fills the room its template control keeps for it.
  if (QWidget* room = GetDlgItem(IDC_LG_PICTURE)) {
    auto* layout = new QVBoxLayout(room);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pPicture = new LastgangPictureWidget(m_kind, m_data, room);
    m_pPicture->setAccessibleName(room->accessibleName());
    layout->addWidget(m_pPicture);
    // The day curve answers the arrow keys at once.
    if (m_kind == LastgangPicture::Tagesverlauf) {
      m_pPicture->setFocus();
      // Returns false because the focus has been set here; every other path returns true.
      return false;
    }
  }
  return true;
}

void CLastgangPictureDlg::OnUnit() {
  // A checked box switches the day curve to kW, an unchecked one back to kWh; SetUnit ignores a
  // unit already in force.
  const auto* box = qobject_cast<QCheckBox*>(GetDlgItem(IDC_LG_PICTURE_KW));
  if (box == nullptr || m_pPicture == nullptr) return;
  m_pPicture->SetUnit(box->isChecked() ? DayUnit::Kw : DayUnit::Kwh);
}

void CLastgangPictureDlg::OnPrint() {
  if (m_pPicture == nullptr) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  if (!platform::DoPrintDialog(window(), printer, platform::PrintDialogKind::Print)) return;
  // The clock is read once, after the print dialog closes, and that local time goes into the page
  // head.
  const std::time_t now = std::time(nullptr);
  std::tm localTime{};
  localtime_r(&now, &localTime);
  const LastgangPictureWidget& picture = *m_pPicture;
  platform::PrintOnePage(printer, QStringLiteral("Wattimo"),
                         [&](platform::Canvas& dc, QSize printableArea) {
                           DrawLastgangPictureReport(dc, printableArea, picture, localTime);
                         });
}

void ShowLastgangPicture(QWidget* parent, LastgangPicture picture, const Lastgang& lastgang,
                         DataFolder folder) {
  CLastgangPictureDlg dialog(picture, LastgangPictureDataOf(lastgang, folder));
  dialog.DoModal(parent);
}
