/*
 * Shows the stored Lastgang month by month and lets the household import a portal file, remove
 * stored rows or open a picture of them. OnInitDialog builds the five-column list and calls
 * Reload, which reads Lastgang.csv into m_file and keeps its raw bytes in m_bytesRead. ShowMonths
 * then turns m_file into list rows, the notes text and the enabled state of the buttons. Import
 * and removal both end in Reload, so the list follows what is on disk. Removal hands m_bytesRead
 * to ReplaceIfUnchanged as the content it expects to replace.
 */
#include "loadcurve/dialog/lastgang_dlg.h"

#include "loadcurve/dialog/lastgang_entfernen_dlg.h"
#include "loadcurve/dialog/lastgang_import_dlg.h"
#include "loadcurve/dialog/lastgang_months.h"
#include "loadcurve/dialog/lastgang_picture_dlg.h"
#include "loadcurve/dialog/lastgang_preview.h"
#include "loadcurve/dialog/lastgang_store.h"
#include "loadcurve/energy_number.h"
#include "readings/dialog/list_columns.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

using platform::ListControl;

const char kCaption[] = "Lastgang";

// Heading text and the width handed to InsertColumn when the list is built.
struct Column {
  const char* heading;
  int width;
};
// Order matters: OnInitDialog right-aligns indexes 2 and 3, which are the kWh and quarter-hour
// counts, and ShowMonths fills each row in this same order.
constexpr Column kMonthColumns[] = {
    {"Monat", 70}, {"Zählwerk", 85}, {"kWh", 85}, {"Viertelstunden", 100}, {"Zustand", 190}};

}  // namespace

// Each button is bound to its handler here. The three picture buttons share OnPicture and differ
// only in the LastgangPicture they pass.
CLastgangDlg::CLastgangDlg() : platform::Dialog(resources::GetDialogTemplate(IDD_LASTGANG)) {
  OnCommand(IDC_LG_IMPORT, [this] { OnImport(); });
  OnCommand(IDC_LG_REMOVE, [this] { OnRemove(); });
  OnCommand(IDC_LG_DAY_CURVE, [this] { OnPicture(LastgangPicture::Tagesverlauf); });
  OnCommand(IDC_LG_YEAR_PICTURE, [this] { OnPicture(LastgangPicture::Jahresbild); });
  OnCommand(IDC_LG_BASE_LOAD, [this] { OnPicture(LastgangPicture::Grundlast); });
}

void CLastgangDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Control(dx, IDC_LG_MONTHS, m_listMonths);
  platform::DDX_Text(dx, IDC_LG_NOTES, m_strNotes);
}

bool CLastgangDlg::OnInitDialog() {
  platform::Dialog::OnInitDialog();
  m_listMonths.SetExtendedStyle(ListControl::kFullRowSelect | ListControl::kGridLines);
  int index = 0;
  for (const Column& c : kMonthColumns) {
    // Indexes 2 and 3 hold numbers, so they are right-aligned and their digits line up.
    const auto format = index == 2 || index == 3 ? ListControl::ColumnFormat::Right
                                                 : ListControl::ColumnFormat::Left;
    m_listMonths.InsertColumn(index++, c.heading, format, c.width);
  }
  m_listMonths.SetBkColor(palette::kResultColor);
  m_listMonths.SetTextBkColor(palette::kResultColor);
  // Runs last, so the columns exist before ShowMonths fills rows into them.
  Reload();
  return true;
}

void CLastgangDlg::Reload() {
  const std::filesystem::path path = LastgangPath(m_folder);
  const FileRead read = ReadFileBytes(path);
  // Reset first, so no message or rows from a previous read survive. `exists` says whether any
  // bytes came back; `readable` says whether the read itself did not fail.
  m_file = LastgangFile{};
  m_file.exists = read.bytes.has_value();
  m_file.readable = read.readable;
  // Kept for OnRemove, which hands these bytes to the write as what Lastgang.csv is expected to
  // hold.
  m_bytesRead = read.bytes;
  // An unreadable file leaves the rows empty and sets the message shown in the notes and by
  // OnImport. A missing but readable file also leaves the rows empty, and ShowMonths treats that
  // as nothing stored yet.
  if (!read.readable) {
    m_file.message = "Der Lastgang\n" + path.string() + "\nkann nicht gelesen werden.";
  } else if (read.bytes) {
    m_file.lastgang = DecodeLastgang(*read.bytes);
  }
  ShowMonths();
}

void CLastgangDlg::ShowMonths() {
  std::vector<ListControl::Row> rows;
  // LastgangMonths lists all Bezug months before all Einspeisung months, so a month with both
  // registers takes two rows.
  for (const LastgangMonthRow& month : LastgangMonths(m_file.lastgang)) {
    rows.push_back({month.month, LoadRegisterName(month.reg), KwhText(month.energy),
                    std::to_string(month.quarterHours), MonthStateText(month)});
  }
  const bool empty = rows.empty();
  m_listMonths.SetAllItems(std::move(rows));
  // Selection only when a row exists, because an empty list has no item 0.
  if (!empty) m_listMonths.SelectItem(0);

  std::string notes;
  // The notes are chosen by priority: a read failure, then nothing stored, then the Zählpunkt. The
  // Zählpunkt comes from the settings file, which is read again on every call.
  if (!m_file.readable) {
    notes = m_file.message;
  } else if (m_file.lastgang.rows.empty()) {
    notes =
        "Noch kein Lastgang gespeichert. Lesen Sie die Viertelstundenwerte aus dem Portal "
        "Ihres Netzbetreibers mit „Importieren...“ ein.";
  } else {
    const std::string zaehlpunkt =
        ZaehlpunktOfSettings(ReadFileBytes(LastgangSettingsPath(m_folder)).bytes);
    notes = "Zählpunkt: " + (zaehlpunkt.empty() ? std::string("nicht bekannt") : zaehlpunkt);
  }
  if (!m_file.lastgang.damaged.empty()) {
    notes += "\n" + std::to_string(m_file.lastgang.damaged.size()) +
             (m_file.lastgang.damaged.size() == 1 ? " Zeile" : " Zeilen") +
             " von Lastgang.csv nicht lesbar, ab Zeile " +
             std::to_string(m_file.lastgang.damaged.front().line) + "; sie bleiben erhalten.";
  }
  m_strNotes = notes;
  // Import stays enabled on an empty store but not on an unreadable one, so a file that could not
  // be read is not overwritten. Removal and the three pictures need stored rows.
  EnableControl(IDC_LG_IMPORT, m_file.readable);
  const bool stored = m_file.readable && !m_file.lastgang.rows.empty();
  EnableControl(IDC_LG_REMOVE, stored);
  for (const int picture : {IDC_LG_DAY_CURVE, IDC_LG_YEAR_PICTURE, IDC_LG_BASE_LOAD}) {
    EnableControl(picture, stored);
  }
  // Puts m_strNotes into its control; the list columns are fitted only after the texts are in
  // place.
  UpdateData(false);
  FitColumnsToTexts(m_listMonths);
}

void CLastgangDlg::Tell(const std::string& message) {
  MessageBox(message, kCaption, platform::MessageIcon::Information, platform::MessageButtons::Ok);
}

void CLastgangDlg::OnImport() {
  // Tell returns void, so `return Tell(...)` both informs the household and leaves.
  if (!m_file.readable) return Tell(m_file.message);
  RunLastgangImport(window(), m_folder);
  // Reloads whatever the import returned: a cancelled import changes nothing, and a written one
  // must be shown.
  Reload();
}

void CLastgangDlg::OnRemove() {
  if (m_file.lastgang.rows.empty()) return;
  CLastgangEntfernenDlg choose(m_file.lastgang);
  if (choose.DoModal(window()) != platform::IDOK) return;
  const LastgangRemoval& removal = choose.Removal();
  // A choice that removes no quarter-hour ends here, with no question and no write.
  if (removal.removedQuarterHours == 0) return;
  const int answer = MessageBox(choose.Question(), kCaption, platform::MessageIcon::Question,
                                platform::MessageButtons::YesNoKeep);
  // Only an explicit Yes goes on; any other answer leaves the file as it is.
  if (answer != platform::IDYES) return;
  const GuardedWrite write =
      ReplaceIfUnchanged(LastgangPath(m_folder), m_bytesRead, EncodeLastgang(removal.lastgang));
  // On Changed the file is reread first, so the message appears over the list of what the file
  // holds now.
  if (write.outcome == GuardedOutcome::Changed) {
    Reload();
    return Tell(ChangedWhileOpenMessage(kLastgangFile));
  }
  if (write.outcome != GuardedOutcome::Written) {
    return Tell("Der Lastgang\n" + LastgangPath(m_folder).string() +
                "\nkann nicht gespeichert werden.");
  }
  Reload();
}

void CLastgangDlg::OnPicture(LastgangPicture picture) {
  if (m_file.lastgang.rows.empty()) return;
  ShowLastgangPicture(window(), picture, m_file.lastgang, m_folder);
}

std::optional<platform::ControlColors> CLastgangDlg::OnCtlColor(int controlId) {
  // The dialog gets the background colour, buttons the plain colour, and static labels and the
  // notes the label colour. FindControlColors decides for any other id.
  if (controlId == platform::kDialogItself) return palette::kBackground;
  return platform::FindControlColors(
      {
          {{platform::IDOK, platform::IDCANCEL, IDC_LG_IMPORT, IDC_LG_REMOVE, IDC_LG_DAY_CURVE,
            IDC_LG_YEAR_PICTURE, IDC_LG_BASE_LOAD},
           palette::kPlain},
          {{IDC_STATIC, IDC_LG_NOTES}, palette::kLabel},
      },
      controlId);
}
