// The tariffs dialog: rows in, checked, written at once.
#include "billing/dialog/tarife_dlg.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

using platform::ListControl;

const char kCaption[] = "Tarife...";
const char kWriteFailed[] =
    "Die Tarife konnten nicht gespeichert werden.\nDie bisherige Datei ist unverändert.";
const char kUnreadable[] = "Solange die Datei nicht gelesen werden kann, wird sie nicht geändert.";
const char kChooseRow[] = "Bitte wählen Sie zuerst einen Tarif in der Liste aus.";
const char kEditFirst[] =
    "Bitte holen Sie den Tarif zuerst mit \xE2\x80\x9E"
    "Bearbeiten\xE2\x80\x9C in die Felder.";

// Seven headings on one line each are wider than the list: the long ones
// take two lines, and each column is as wide as its heading needs, at
// least as wide as its figures.
struct Column {
  const char* heading;
  int width;  // the least
};
constexpr Column kColumns[] = {{"Gültig ab", 75},
                               {"Arbeitspreis", 60},
                               {"Arbeitspreis\nNT", 60},
                               {"Grundpreis\npro Monat", 60},
                               {"Grundpreis\npro Jahr", 60},
                               {"Einspeisevergütung", 60},
                               {"Gutschrift\npro Jahr", 60}};

// The texts follow the order of kColumns, so each one lands under its heading.
ListControl::Row RowTexts(const TariffRow& row) {
  const TariffTexts t = TextsOf(row);
  return {t.validFrom, t.price, t.priceNt, t.baseFeeMonth, t.baseFeeYear, t.feedIn, t.credit};
}

}  // namespace

CTarifeDlg::CTarifeDlg() : platform::Dialog(resources::GetDialogTemplate(IDD_TARIFE)) {
  OnCommand(IDC_TARIFF_ADD, [this] { OnAdd(); });
  OnCommand(IDC_TARIFF_EDIT, [this] { OnEdit(); });
  OnCommand(IDC_TARIFF_CHANGE, [this] { OnChange(); });
  OnCommand(IDC_TARIFF_DELETE, [this] { OnDelete(); });
}

void CTarifeDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Control(dx, IDC_TARIFF_LIST, m_listTariffs);
  platform::DDX_Text(dx, IDC_TARIFF_VALID_FROM, m_strValidFrom);
  platform::DDX_Text(dx, IDC_TARIFF_PRICE, m_strPrice);
  platform::DDX_Text(dx, IDC_TARIFF_PRICE_NT, m_strPriceNt);
  platform::DDX_Text(dx, IDC_TARIFF_FEE_MONTH, m_strFeeMonth);
  platform::DDX_Text(dx, IDC_TARIFF_FEE_YEAR, m_strFeeYear);
  platform::DDX_Text(dx, IDC_TARIFF_FEED_IN, m_strFeedIn);
  platform::DDX_Text(dx, IDC_TARIFF_CREDIT, m_strCredit);
}

bool CTarifeDlg::OnInitDialog() {
  // The fields and the edited date are cleared, and the file is read, before the base class setup
  // runs.
  m_strValidFrom = m_strPrice = m_strPriceNt = m_strFeeMonth = m_strFeeYear = m_strFeedIn =
      m_strCredit = "";
  m_editedFrom.reset();
  const TariffFileRead read = ReadTariffFile(m_pathTariffs);
  m_file = read.file;
  // An unreadable file leaves m_bWritable false, and Store then refuses every change.
  m_bWritable = read.readable;
  // These bytes are what UpdateTariffFile compares the disk against before it writes.
  m_bytesRead = read.bytes;
  platform::Dialog::OnInitDialog();

  m_listTariffs.SetExtendedStyle(ListControl::kFullRowSelect | ListControl::kGridLines);
  int column = 0;
  for (const Column& c : kColumns)
    m_listTariffs.InsertColumn(column++, c.heading, ListControl::ColumnFormat::Center, c.width);
  // Each header section is widened to at least its size hint, so a two-line heading fits. It is
  // never made narrower than the width in kColumns.
  if (QTableView* table = m_listTariffs.view()) {
    QHeaderView* header = table->horizontalHeader();
    for (int i = 0; i < header->count(); ++i)
      header->resizeSection(i, std::max(header->sectionSize(i), header->sectionSizeHint(i)));
  }
  ShowRows();
  // For a file that could not be read, the message also says that the file will not be changed.
  if (!read.message.empty()) Tell(read.readable ? read.message : read.message + "\n" + kUnreadable);
  return true;
}

void CTarifeDlg::Tell(const std::string& message) {
  MessageBox(message, kCaption, platform::MessageIcon::Information, platform::MessageButtons::Ok);
}

bool CTarifeDlg::Ask(const std::string& question) {
  // Every question here replaces or removes a stored row: Enter keeps it.
  return MessageBox(question, kCaption, platform::MessageIcon::Question,
                    platform::MessageButtons::YesNoKeep) == platform::IDYES;
}

// Rebuilds the whole list from m_file. A list index therefore equals the index in m_file.rows,
// which OnEdit and OnDelete rely on.
void CTarifeDlg::ShowRows() {
  std::vector<ListControl::Row> rows;
  for (const TariffRow& row : m_file.rows) rows.push_back(RowTexts(row));
  m_listTariffs.SetAllItems(std::move(rows));
}

std::optional<TariffRow> CTarifeDlg::TakeRow() {
  // Pulls the typed field texts in first. CheckTariffTexts decides, and its message is shown on
  // refusal.
  UpdateData(true);
  const TariffCheck check =
      CheckTariffTexts({m_strValidFrom, m_strPrice, m_strPriceNt, m_strFeeMonth, m_strFeeYear,
                        m_strFeedIn, m_strCredit});
  if (!check.row) {
    Tell(check.message);
    return std::nullopt;
  }
  return check.row;
}

bool CTarifeDlg::Store(const TariffFile& file) {
  if (!m_bWritable) {
    Tell(kUnreadable);
    return false;
  }
  // The write goes ahead only if the file still holds m_bytesRead.
  const GuardedWrite write = UpdateTariffFile(m_pathTariffs, m_bytesRead, file);
  if (write.outcome == GuardedOutcome::Changed) {
    // Saved by another window since it was read: that stays, and is shown.
    m_bytesRead = write.now;
    // An empty write.now, meaning no file on disk now, shows an empty table. The method returns
    // false so that callers neither select a row nor move m_editedFrom.
    m_file = write.now ? DecodeTariffFile(*write.now) : TariffFile{};
    ShowRows();
    Tell(ChangedWhileOpenMessage(kTariffFile));
    return false;
  }
  if (write.outcome != GuardedOutcome::Written) {
    Tell(kWriteFailed);
    return false;
  }
  m_bytesRead = write.now;
  m_file = file;
  ShowRows();
  return true;
}

void CTarifeDlg::OnAdd() {
  const std::optional<TariffRow> row = TakeRow();
  if (!row) return;
  if (FindTariffFrom(m_file.rows, row->validFrom) >= 0 &&
      !Ask(ReplaceTariffQuestion(row->validFrom)))
    return;
  // The change is made on a copy, so m_file and the table stay as they were if Store fails.
  TariffFile file = m_file;
  StoreTariffRow(file.rows, *row);
  // The row is looked up again by its date, because StoreTariffRow may place it anywhere in the
  // sorted rows.
  if (Store(file)) m_listTariffs.SelectItem(FindTariffFrom(m_file.rows, row->validFrom));
}

void CTarifeDlg::OnEdit() {
  const int selected = m_listTariffs.GetSelectedItem();
  // Catches both no selection (-1) and an index outside the current rows.
  if (selected < 0 || selected >= static_cast<int>(m_file.rows.size())) {
    Tell(kChooseRow);
    return;
  }
  const TariffRow& row = m_file.rows[static_cast<std::size_t>(selected)];
  const TariffTexts t = TextsOf(row);
  m_strValidFrom = t.validFrom;
  m_strPrice = t.price;
  m_strPriceNt = t.priceNt;
  m_strFeeMonth = t.baseFeeMonth;
  m_strFeeYear = t.baseFeeYear;
  m_strFeedIn = t.feedIn;
  m_strCredit = t.credit;
  m_editedFrom = row.validFrom;
  // Pushes the copied texts into the fields. m_editedFrom marks which row "Ändern" will replace.
  UpdateData(false);
}

void CTarifeDlg::OnChange() {
  // The edited row must still exist. A write that found another window's changes may have removed
  // it.
  if (!m_editedFrom || FindTariffFrom(m_file.rows, *m_editedFrom) < 0) {
    Tell(kEditFirst);
    return;
  }
  const std::optional<TariffRow> row = TakeRow();
  if (!row) return;
  // A new date that another row has already replaces that row too.
  if (row->validFrom != *m_editedFrom && FindTariffFrom(m_file.rows, row->validFrom) >= 0 &&
      !Ask(ReplaceTariffQuestion(row->validFrom)))
    return;
  TariffFile file = m_file;
  // The old row is removed by its date, and the new one is then stored in date order.
  file.rows.erase(file.rows.begin() + FindTariffFrom(file.rows, *m_editedFrom));
  StoreTariffRow(file.rows, *row);
  if (!Store(file)) return;
  // The edited date follows the row, so a further "Ändern" replaces the same row.
  m_editedFrom = row->validFrom;
  m_listTariffs.SelectItem(FindTariffFrom(m_file.rows, row->validFrom));
}

void CTarifeDlg::OnDelete() {
  const int selected = m_listTariffs.GetSelectedItem();
  if (selected < 0 || selected >= static_cast<int>(m_file.rows.size())) {
    Tell(kChooseRow);
    return;
  }
  const DayNumber from = m_file.rows[static_cast<std::size_t>(selected)].validFrom;
  if (!Ask("Den Tarif ab " + GermanDate(from) + " löschen?")) return;
  TariffFile file = m_file;
  file.rows.erase(file.rows.begin() + selected);
  // The edited date is dropped only when the write succeeded and the deleted row was the one in
  // the fields.
  if (Store(file) && m_editedFrom == from) m_editedFrom.reset();
}
