/*
 * Lets the household pick which stored quarter-hours to remove: all the rows one imported source
 * brought, or those of a day range. The constructor builds one choice per source followed by the
 * period choice, and prefills the date fields from the first and last stored row. OnOK maps the
 * chosen text back to its index, computes the removal and its question, and ends with IDOK only
 * when something valid was chosen. The dialog writes nothing; its opener reads Removal and
 * Question. g_openRemove exposes the open instance to tests while it shows.
 */
#include "loadcurve/dialog/lastgang_entfernen_dlg.h"

#include <QComboBox>

#include "loadcurve/dialog/lastgang_dlg_testing.h"
#include "loadcurve/dialog/lastgang_preview.h"
#include "platform/base/qt_text.h"
#include "readings/dialog/typed_fields.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

const char kCaption[] = "Entfernen...";
// Always the last entry of m_choices; OnOK recognises it by its position, not by this text.
const char kPeriod[] = "die Werte im Zeitraum";

// Set in OnInitDialog and cleared in the destructor, but only if it still points to that dialog.
CLastgangEntfernenDlg* g_openRemove = nullptr;

}  // namespace

namespace lastgang_testing {

CLastgangEntfernenDlg* OpenRemoveDialog() {
  return g_openRemove;
}

}  // namespace lastgang_testing

// m_stored is a reference, so the Lastgang passed in must outlive the dialog; in OnRemove it
// belongs to the opener's m_file.
CLastgangEntfernenDlg::CLastgangEntfernenDlg(const Lastgang& stored)
    : platform::Dialog(resources::GetDialogTemplate(IDD_LASTGANG_ENTFERNEN)),
      m_stored(stored),
      m_sources(LastgangSources(stored)) {
  for (const LastgangSource& source : m_sources) {
    // Each choice names the source and its quarter-hour count, so two sources with different
    // counts are told apart.
    m_choices.push_back("die Werte aus „" + source.name + "“ (" +
                        QuarterHoursText(source.quarterHours) + ")");
  }
  m_choices.push_back(kPeriod);
  // front() always exists because the period choice was pushed just before.
  m_strWhat = m_choices.front();
  // The days of the first and last rows prefill the range; with no rows both date fields stay
  // empty.
  if (!stored.rows.empty()) {
    m_strFrom = GermanDate(GermanDay(stored.rows.front().interval.start));
    m_strTo = GermanDate(GermanDay(stored.rows.back().interval.start));
  }
}

CLastgangEntfernenDlg::~CLastgangEntfernenDlg() {
  if (g_openRemove == this) g_openRemove = nullptr;
}

void CLastgangEntfernenDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_CBString(dx, IDC_LG_REMOVE_WHAT, m_strWhat);
  platform::DDX_Text(dx, IDC_LG_REMOVE_FROM, m_strFrom);
  platform::DDX_Text(dx, IDC_LG_REMOVE_TO, m_strTo);
}

bool CLastgangEntfernenDlg::OnInitDialog() {
  g_openRemove = this;
  // The items are added before the base OnInitDialog is called. A control that is not a QComboBox
  // keeps whatever list the template gave it.
  if (auto* what = qobject_cast<QComboBox*>(GetDlgItem(IDC_LG_REMOVE_WHAT))) {
    what->clear();
    for (const std::string& choice : m_choices) what->addItem(platform::ToQString(choice));
  }
  return platform::Dialog::OnInitDialog();
}

// Informs the household and puts focus back on the field at fault; the dialog stays open.
void CLastgangEntfernenDlg::Refuse(const std::string& message, int fieldId) {
  MessageBox(message, kCaption, platform::MessageIcon::Information, platform::MessageButtons::Ok);
  FocusField(*this, fieldId);
}

void CLastgangEntfernenDlg::OnOK() {
  UpdateData(true);
  // The text is matched against m_choices exactly, and any other text is refused.
  const auto chosen = std::find(m_choices.begin(), m_choices.end(), m_strWhat);
  if (chosen == m_choices.end()) {
    return Refuse("Bitte wählen Sie, was entfernt werden soll.", IDC_LG_REMOVE_WHAT);
  }
  // Indexes below the source count name a source; the one index after them is the period.
  const auto index = static_cast<std::size_t>(chosen - m_choices.begin());
  if (index < m_sources.size()) {
    const LastgangSource& source = m_sources[index];
    m_removal = RemoveLastgangSource(m_stored, source.name);
    m_question = "Die " + QuarterHoursText(m_removal.removedQuarterHours) + " aus „" + source.name +
                 "“ aus dem Lastgang entfernen?";
  } else {
    // Text TypedDay cannot read as a day is refused. An end day before the start day is refused
    // too; a start day equal to the end day is one day.
    const std::optional<DayNumber> from = TypedDay(m_strFrom);
    if (!from)
      return Refuse("Bitte geben Sie den ersten Tag des Zeitraums ein.", IDC_LG_REMOVE_FROM);
    const std::optional<DayNumber> to = TypedDay(m_strTo);
    if (!to || *to < *from) {
      return Refuse("Bitte geben Sie den letzten Tag des Zeitraums ein, nicht vor dem " +
                        GermanDate(*from) + ".",
                    IDC_LG_REMOVE_TO);
    }
    m_removal = RemoveLastgangPeriod(m_stored, *from, *to);
    // A valid range with no stored quarter-hours is refused here, so the dialog stays open instead
    // of handing back an empty removal.
    if (m_removal.removedQuarterHours == 0) {
      return Refuse(
          "Vom " + GermanDate(*from) + " bis zum " + GermanDate(*to) + " ist nichts gespeichert.",
          IDC_LG_REMOVE_FROM);
    }
    m_question = "Die " + QuarterHoursText(m_removal.removedQuarterHours) + " vom " +
                 GermanDate(*from) + " bis zum " + GermanDate(*to) + " aus dem Lastgang entfernen?";
  }
  EndDialog(platform::IDOK);
}

std::optional<platform::ControlColors> CLastgangEntfernenDlg::OnCtlColor(int controlId) {
  if (controlId == platform::kDialogItself) return palette::kBackground;
  return platform::FindControlColors(
      {
          {{platform::IDOK, platform::IDCANCEL, IDC_LG_REMOVE_WHAT, IDC_LG_REMOVE_FROM,
            IDC_LG_REMOVE_TO},
           palette::kPlain},
          {{IDC_STATIC}, palette::kLabel},
      },
      controlId);
}
