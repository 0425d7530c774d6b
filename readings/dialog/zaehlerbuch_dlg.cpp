// The Zählerbuch dialog: the readings in a table and every change to them
// written to the file as soon as the checks accept it.
#include "readings/dialog/zaehlerbuch_dlg.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "readings/dialog/list_columns.h"
#include "readings/dialog/reading_import_dlg.h"
#include "readings/reading_checks.h"
#include "readings/reading_conflicts.h"
#include "record/number_text.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

using platform::ListControl;

const char kCaption[] = "Zählerstände...";
const char kNoSelection[] = "Bitte wählen Sie zuerst eine Ablesung in der Liste.";
const char kSaveFailed[] =
    "Das Zählerbuch konnte nicht gespeichert werden.\nDie bisherige Datei ist unverändert.";
// Appended to the file's own message when the book could not be read, after two blank lines.
const char kNotWritable[] =
    "\n\nSolange die Datei nicht gelesen werden kann, werden keine Ablesungen gespeichert.";
// Hint shown in the Hinweis column for each reading FutureReadings reports against m_today.
const char kFuture[] = "Datum in der Zukunft";

// One table column: its heading, starting width and alignment. OnInitDialog inserts kColumns in
// order, so that order must match the cell order ReadingRows builds.
struct Column {
  const char* heading;
  int width;
  ListControl::ColumnFormat format;
};
// The widths are where a column starts: each grows to its widest text.
constexpr Column kColumns[] = {
    {"Datum", 70, ListControl::ColumnFormat::Left},
    {"Zähler", 80, ListControl::ColumnFormat::Left},
    {"Zählwerk", 70, ListControl::ColumnFormat::Left},
    {"Stand", 70, ListControl::ColumnFormat::Right},
    {"Art", 70, ListControl::ColumnFormat::Left},
    {"Notiz", 90, ListControl::ColumnFormat::Left},
    {"Tage", 40, ListControl::ColumnFormat::Right},
    {"kWh pro Tag", 70, ListControl::ColumnFormat::Right},
    {"Hinweis", 150, ListControl::ColumnFormat::Left},
};

// Replaces each line break with a space, so a reason or message fits in one row of the notes list.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// The reading as named in the delete question: date, meter label, register, then the value with a
// decimal comma and " kWh".
std::string DescribeReading(const Reading& reading) {
  return GermanDate(reading.day) + ", " + MeterLabel(reading.meter) + ", " +
         std::string(RegisterName(reading.reg)) + ", " + ValueText(reading.value, ',') + " kWh";
}

}  // namespace

std::vector<std::vector<std::string>> ReadingRows(const std::vector<Reading>& readings,
                                                  DayNumber today) {
  const std::vector<std::optional<ReadingStep>> steps = StepsOf(readings);
  std::vector<std::vector<std::string>> hints(readings.size());
  // Future-date hints are gathered before conflict reasons, so "Datum in der Zukunft" always comes
  // first in a row's Hinweis.
  for (const std::size_t i : FutureReadings(readings, today)) hints[i].push_back(kFuture);
  for (const Conflict& conflict : AnalyseReadings(readings).conflicts) {
    for (const std::size_t i : conflict.readings) {
      // A conflict index outside the book is skipped. A reason already noted for a reading is not
      // repeated, so a reading in two conflicts with the same reason shows it once.
      if (i < hints.size() &&
          std::find(hints[i].begin(), hints[i].end(), conflict.reason) == hints[i].end()) {
        hints[i].push_back(conflict.reason);
      }
    }
  }
  std::vector<std::vector<std::string>> rows;
  rows.reserve(readings.size());
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const Reading& reading = readings[i];
    std::string hint;
    // Joins the hints with "; ". For example {"Datum in der Zukunft", R} becomes "Datum in der
    // Zukunft; R", and a reading without hints gets an empty cell.
    for (const std::string& text : hints[i]) hint += (hint.empty() ? "" : "; ") + text;
    // Readings and kWh as the file writes them, with a decimal comma.
    rows.push_back({GermanDate(reading.day), reading.meter, std::string(RegisterName(reading.reg)),
                    ValueText(reading.value, ','), std::string(KindName(reading.kind)),
                    reading.note, steps[i] ? std::to_string(steps[i]->days) : std::string(),
                    steps[i] ? PointToComma(FormatFixed(steps[i]->kwhPerDay, 2)) : std::string(),
                    hint});
  }
  return rows;
}

// Damaged lines come first, as "Zeile 12: reason", followed by one note per conflict message, each
// on one line.
std::vector<std::string> BookNotes(const Zaehlerbuch& book) {
  std::vector<std::string> notes;
  for (const DamagedLine& damaged : book.damaged) {
    notes.push_back("Zeile " + std::to_string(damaged.line) + ": " + OneLine(damaged.reason));
  }
  for (const Conflict& conflict : AnalyseReadings(book.readings).conflicts) {
    notes.push_back(OneLine(conflict.message));
  }
  return notes;
}

// Each button id is bound to its handler here, before the window exists.
CZaehlerbuchDlg::CZaehlerbuchDlg()
    : platform::Dialog(resources::GetDialogTemplate(IDD_ZAEHLERBUCH)) {
  OnCommand(IDC_ZB_NEW, [this] { OnNew(); });
  OnCommand(IDC_ZB_EDIT, [this] { OnEdit(); });
  OnCommand(IDC_ZB_DELETE, [this] { OnDelete(); });
  OnCommand(IDC_ZB_EXCHANGE, [this] { OnExchange(); });
  OnCommand(IDC_ZB_IMPORT, [this] { OnImport(); });
  OnCommand(IDC_ZB_TRANSFER, [this] { OnTransfer(); });
}

void CZaehlerbuchDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Control(dx, IDC_ZB_TABLE, m_listReadings);
  platform::DDX_Control(dx, IDC_ZB_NOTES, m_listNotes);
}

bool CZaehlerbuchDlg::OnInitDialog() {
  platform::Dialog::OnInitDialog();
  m_listReadings.SetExtendedStyle(ListControl::kFullRowSelect | ListControl::kGridLines);
  int column = 0;
  for (const Column& c : kColumns)
    m_listReadings.InsertColumn(column++, c.heading, c.format, c.width);
  m_listNotes.SetExtendedStyle(ListControl::kFullRowSelect);
  m_listNotes.InsertColumn(0, "Hinweis", ListControl::ColumnFormat::Left, 400);
  // A note is read whole: it breaks into lines as wide as the list.
  if (QTableView* notes = m_listNotes.view()) {
    notes->setWordWrap(true);
    notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    notes->horizontalHeader()->setStretchLastSection(true);
    notes->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  }
  m_listReadings.SetBkColor(palette::kWhite);
  m_listNotes.SetBkColor(palette::kResultColor);
  m_listNotes.SetTextBkColor(palette::kResultColor);

  // Every opening reads the file as it is now: another program may have
  // changed it since.
  const ZaehlerbuchFile file = ReadZaehlerbuch(m_path);
  // m_bytesRead keeps what was read so that a later write can tell whether the file changed
  // meanwhile.
  m_book = file.book;
  m_bWritable = file.readable;
  m_bytesRead = file.bytes;
  // Every button that changes the book follows m_bWritable. Transfer depends only on whether the
  // opener set m_transfer.
  for (const int id : {IDC_ZB_NEW, IDC_ZB_EDIT, IDC_ZB_DELETE, IDC_ZB_EXCHANGE, IDC_ZB_IMPORT})
    EnableControl(id, m_bWritable);
  EnableControl(IDC_ZB_TRANSFER, static_cast<bool>(m_transfer));
  // The book is shown before the message, so the table is filled behind it.
  ShowBook();
  if (!file.readable) Tell(file.message + kNotWritable);
  return true;
}

void CZaehlerbuchDlg::Tell(const std::string& message) {
  MessageBox(message, kCaption, platform::MessageIcon::Information, platform::MessageButtons::Ok);
}

// Rebuilds both lists from m_book in full and is called after every change. Row i of the table is
// reading i of the book, because ReadingRows keeps the book's order.
void CZaehlerbuchDlg::ShowBook() {
  m_listReadings.SetAllItems(ReadingRows(m_book.readings, m_today));
  std::vector<ListControl::Row> notes;
  for (std::string& note : BookNotes(m_book)) notes.push_back({std::move(note)});
  m_listNotes.SetAllItems(std::move(notes));
  FitColumnsToTexts(m_listReadings);
}

// The selected row is used as a book index. No selection (-1) or a row beyond the book gives
// nullopt.
std::optional<std::size_t> CZaehlerbuchDlg::SelectedReading() const {
  const int row = m_listReadings.GetSelectedItem();
  if (row < 0 || static_cast<std::size_t>(row) >= m_book.readings.size()) return std::nullopt;
  return static_cast<std::size_t>(row);
}

// The new book is sorted and keeps the damaged lines of the book last read. When the file was
// unreadable no write is attempted at all.
bool CZaehlerbuchDlg::Store(std::vector<Reading> readings) {
  Zaehlerbuch next;
  next.readings = std::move(readings);
  SortReadings(next.readings);
  next.damaged = m_book.damaged;
  const GuardedWrite write =
      m_bWritable ? UpdateZaehlerbuch(m_path, m_bytesRead, next) : GuardedWrite{};
  // Another window saved since the last read: that version is adopted and shown, this change is
  // dropped, and false is returned.
  if (write.outcome == GuardedOutcome::Changed) {
    // Saved by another window since it was read: that stays, and is shown.
    m_bytesRead = write.now;
    // A file that no longer holds bytes is shown as an empty book.
    m_book = write.now ? DecodeZaehlerbuch(*write.now) : Zaehlerbuch{};
    ShowBook();
    Tell(ChangedWhileOpenMessage(kZaehlerbuchFile));
    return false;
  }
  if (write.outcome != GuardedOutcome::Written) {
    Tell(kSaveFailed);
    return false;
  }
  // After a successful write, the bytes just written become the base for the next comparison.
  m_bytesRead = write.now;
  m_book = std::move(next);
  ShowBook();
  return true;
}

void CZaehlerbuchDlg::EnterReading(std::optional<std::size_t> index) {
  // The child dialog gets a fresh copy of the book, the edit index and today before each opening,
  // since the same member dialog is reused.
  CZaehlerstandDlg& dlg = m_dlgReading;
  dlg.m_book = m_book.readings;
  dlg.m_editIndex = index;
  dlg.m_today = m_today;
  const int result = dlg.DoModal(window());
  if (result == platform::IDOK) {
    if (Store(dlg.m_result)) {
      // The reading just entered stays in view.
      const auto at = std::find(m_book.readings.begin(), m_book.readings.end(), dlg.m_reading);
      if (at != m_book.readings.end())
        m_listReadings.SelectItem(static_cast<int>(at - m_book.readings.begin()));
    }
  } else if (result == kOpenMeterExchange) {
    EnterExchange(dlg.m_reading);
  }
}

void CZaehlerbuchDlg::EnterExchange(std::optional<Reading> proposal) {
  CZaehlerwechselDlg& dlg = m_dlgExchange;
  dlg.m_book = m_book.readings;
  dlg.m_today = m_today;
  dlg.m_proposal = std::move(proposal);
  // Store reports failure with its own message, so its result is not needed here.
  if (dlg.DoModal(window()) == platform::IDOK) Store(dlg.m_result);
}

void CZaehlerbuchDlg::OnNew() {
  EnterReading(std::nullopt);
}

void CZaehlerbuchDlg::OnEdit() {
  const std::optional<std::size_t> index = SelectedReading();
  // Tell returns void, so returning its call just ends the handler after the message.
  if (!index) return Tell(kNoSelection);
  EnterReading(index);
}

void CZaehlerbuchDlg::OnDelete() {
  const std::optional<std::size_t> index = SelectedReading();
  if (!index) return Tell(kNoSelection);
  // The removal is checked against the whole book before the question, so a refused deletion is
  // never asked about.
  const ReadingCheck check = CheckRemovedReading(m_book.readings, *index);
  if (!check.accepted()) {
    MessageBox(check.message, kCaption, platform::MessageIcon::Warning,
               platform::MessageButtons::Ok);
    return;
  }
  const std::string question =
      "Die Ablesung vom " + DescribeReading(m_book.readings[*index]) + " löschen?";
  if (MessageBox(question, kCaption, platform::MessageIcon::Question,
                 platform::MessageButtons::YesNo) != platform::IDYES) {
    return;
  }
  // A copy is edited, so m_book stays as it was unless Store writes the new book.
  std::vector<Reading> readings = m_book.readings;
  readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(*index));
  Store(std::move(readings));
}

void CZaehlerbuchDlg::OnExchange() {
  EnterExchange(std::nullopt);
}

void CZaehlerbuchDlg::OnImport() {
  // nullopt means cancelled or unreadable, with any message already shown, so nothing is stored.
  if (std::optional<std::vector<Reading>> book = RunReadingImport(window(), m_book.readings))
    Store(std::move(*book));
}

void CZaehlerbuchDlg::OnTransfer() {
  if (m_transfer) m_transfer(window(), m_book.readings);
}

std::optional<platform::ControlColors> CZaehlerbuchDlg::OnCtlColor(int controlId) {
  // The dialog's own background is answered first. Every other control is looked up in the table
  // below.
  if (controlId == platform::kDialogItself) return palette::kBackground;
  return platform::FindControlColors(
      {
          {{platform::IDCANCEL, IDC_ZB_NEW, IDC_ZB_EDIT, IDC_ZB_DELETE, IDC_ZB_EXCHANGE,
            IDC_ZB_IMPORT, IDC_ZB_TRANSFER},
           palette::kPlain},
          {{IDC_STATIC}, palette::kLabelShaded},
      },
      controlId);
}
