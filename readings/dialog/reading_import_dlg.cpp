// The import preview: the file read with the household's choices, shown
// before anything reaches the Zählerbuch.
#include "readings/dialog/reading_import_dlg.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <filesystem>

#include "platform/base/qt_text.h"
#include "platform/frame/file_dialog.h"
#include "readings/dialog/list_columns.h"
#include "readings/dialog/reading_import_dlg_testing.h"
#include "readings/dialog/typed_fields.h"
#include "readings/reading_fields.h"
#include "record/safe_file.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

using platform::ListControl;

const char kCaption[] = "Zählerstände importieren";
// Starts with a line break because RunReadingImport puts it after the chosen path, so the path and
// the sentence stand on lines of their own.
const char kUnreadable[] = "\nDie Datei kann nicht gelesen werden.";
// The plain entries, used when no question is asked; OnDecimalChosen knows them by their first
// word, "Komma" or "Punkt".
const char kComma[] = "Komma (,)";
const char kPoint[] = "Punkt (.)";
const char kDecimalLabel[] = "Dezimaltrennzeichen:";
// Refused when the trimmed new number is empty or equals the old meter's number.
const char kNewMeterNeeded[] =
    "Bitte geben Sie die Nummer des neuen Zählers ein. Sie muss sich von der des alten "
    "Zählers unterscheiden.";

// A column's heading and its starting width; FitColumnsToTexts may later widen it but never
// narrows it.
struct Column {
  const char* heading;
  int width;
};
// The order must match the eight texts ShowResult puts into each reading row, from the file's line
// number to whether the reading is already in the Zählerbuch.
constexpr Column kReadingColumns[] = {{"Zeile", 45},    {"Datum", 75},      {"Zähler", 110},
                                      {"Zählwerk", 85}, {"Stand", 85},      {"Art", 75},
                                      {"Notiz", 110},   {"Zählerbuch", 120}};
// A refused line's row: its line number, the reason and the line as it stood.
constexpr Column kRefusedColumns[] = {{"Zeile", 45}, {"Grund", 330}, {"Inhalt", 280}};
// An exchange row: line, register, old meter, its previous reading and the row's own reading, as
// ShowResult fills them.
constexpr Column kExchangeColumns[] = {{"Zeile", 45},
                                       {"Zählwerk", 85},
                                       {"Alter Zähler", 110},
                                       {"Voriger Stand", 170},
                                       {"Neuer Zähler ab", 170}};

// Points at the dialog only while RunReadingImport holds it in DoModal; null before and after,
// which is what OpenReadingImportDialog returns then.
CReadingImportDlg* g_openDialog = nullptr;

// N comes from the array, so each table gets its columns in the array's order, numbered from 0.
template <std::size_t N>
void InsertColumns(ListControl& list, const Column (&columns)[N]) {
  list.SetExtendedStyle(ListControl::kFullRowSelect | ListControl::kGridLines);
  int index = 0;
  for (const Column& c : columns) {
    list.InsertColumn(index++, c.heading, ListControl::ColumnFormat::Left, c.width);
  }
  // The table and its cells take the result colour used for computed texts elsewhere in the
  // dialog.
  list.SetBkColor(palette::kResultColor);
  list.SetTextBkColor(palette::kResultColor);
}

// An empty meter number would leave an empty cell, so it is named in words.
std::string MeterText(const std::string& meter) {
  return meter.empty() ? "ohne Nummer" : meter;
}

// "1310,5 kWh am 06.02.2026", as the Zählerbuch writes readings.
std::string ReadingAt(MilliKwh value, DayNumber day) {
  // For example "1310,5 kWh am 06.02.2026": always with ',' as the decimal separator, whatever the
  // file used.
  return ValueText(value, ',') + " kWh am " + GermanDate(day);
}

// What the file's reading in question is with `decimal` as its separator:
// "Komma: 12 345,0 kWh" or "Punkt: 12,345 kWh". The reading whose separator
// groups thousands shows one decimal, the other its three, so that each
// reads one way only.
std::string DecimalChoice(const std::string& value, char decimal) {
  // For the value "12.345": with ',' the string holds no ',' so one decimal is shown; with '.' it
  // does, so three are shown, and the two entries cannot be read alike.
  const ValueField field = ParseValueField(value, decimal);
  const int decimals = value.find(decimal) != std::string::npos ? 3 : 1;
  return std::string(decimal == ',' ? "Komma: " : "Punkt: ") +
         UnmistakableKwh(field.milli, decimals);
}

// Names the line and the value the parse could not read one way only, in German quotation marks.
std::string DecimalQuestion(const ImportResult& result) {
  return "Zeile " + std::to_string(result.ambiguousLine) + ": „" + result.ambiguousValue +
         "“ – Komma oder Punkt als Dezimaltrennzeichen?";
}

// "1 Zeile" or "3 Zeilen".
std::string Count(std::size_t n, const char* one, const char* more) {
  // Only 1 takes the singular; 0 reads "0 Zeilen".
  return std::to_string(n) + " " + (n == 1 ? one : more);
}

// The refused and exchange parts appear only when there are any; "Zählerwechsel" has the same form
// in singular and plural.
std::string SummaryOf(const ImportResult& result) {
  std::string text = Count(result.readings.size(), "Zählerstand", "Zählerstände") +
                     " erkannt, davon " + std::to_string(result.NewCount()) + " neu";
  if (!result.refused.empty()) {
    text += "; " + Count(result.refused.size(), "Zeile", "Zeilen") + " nicht übernommen";
  }
  if (!result.exchanges.empty()) {
    text +=
        "; " + Count(result.exchanges.size(), "Zählerwechsel", "Zählerwechsel") + " vorgeschlagen";
  }
  return text + ".";
}

}  // namespace

namespace readings_testing {

// Null unless a dialog is shown by RunReadingImport at that moment.
CReadingImportDlg* OpenReadingImportDialog() {
  return g_openDialog;
}

}  // namespace readings_testing

// Parses at once, so that RunReadingImport can read Result().message and refuse the file before
// the dialog is ever shown.
CReadingImportDlg::CReadingImportDlg(const std::vector<Reading>& book, std::string bytes,
                                     std::string path)
    : platform::Dialog(resources::GetDialogTemplate(IDD_READING_IMPORT)),
      m_strFile(std::move(path)),
      m_book(book),
      m_bytes(std::move(bytes)) {
  OnCommand(IDC_IMPORT_TAKE_EXCHANGE, [this] { OnTakeExchange(); });
  Parse();
  // Taken from the first parse only; the later parses in OnDecimalChosen and OnTakeExchange leave
  // it, so the choice stays enabled after the household has made it.
  m_bDecimalOpen = m_result.decimalOpen;
}

void CReadingImportDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Text(dx, IDC_IMPORT_FILE, m_strFile);
  platform::DDX_CBString(dx, IDC_IMPORT_DECIMAL, m_strDecimal);
  platform::DDX_Control(dx, IDC_IMPORT_READINGS, m_listReadings);
  platform::DDX_Control(dx, IDC_IMPORT_REFUSED, m_listRefused);
  platform::DDX_Control(dx, IDC_IMPORT_EXCHANGES, m_listExchanges);
  platform::DDX_Text(dx, IDC_IMPORT_EXCHANGE_DATE, m_strExchangeDate);
  platform::DDX_Text(dx, IDC_IMPORT_OLD_LAST, m_strOldLast);
  platform::DDX_Text(dx, IDC_IMPORT_NEW_METER, m_strNewMeter);
  platform::DDX_Text(dx, IDC_IMPORT_NEW_FIRST, m_strNewFirst);
  platform::DDX_Text(dx, IDC_IMPORT_SUMMARY, m_strSummary);
}

bool CReadingImportDlg::OnInitDialog() {
  // The base runs first so the controls exist before columns are inserted and texts set.
  platform::Dialog::OnInitDialog();
  InsertColumns(m_listReadings, kReadingColumns);
  InsertColumns(m_listRefused, kRefusedColumns);
  InsertColumns(m_listExchanges, kExchangeColumns);
  // The choice counts once it is made: a close-up comes before the chosen
  // entry reaches the edit part, an activation after it.
  if (auto* decimal = qobject_cast<QComboBox*>(GetDlgItem(IDC_IMPORT_DECIMAL))) {
    // With the combo box as the connection's context, the connection ends when the box goes.
    QObject::connect(decimal, &QComboBox::activated, decimal, [this] { OnDecimalChosen(); });
  }
  // The entries must be in the box before ShowResult sets m_strDecimal and UpdateData(false)
  // selects one of them.
  ShowDecimalChoice();
  ShowResult();
  return true;
}

void CReadingImportDlg::ShowDecimalChoice() {
  // A question is asked only while the separator is open and the parse named a value that reads
  // two ways; otherwise the plain label and entries.
  const bool asked = m_bDecimalOpen && !m_result.ambiguousValue.empty();
  const std::string question = asked ? DecimalQuestion(m_result) : kDecimalLabel;
  SetDlgItemText(IDC_IMPORT_DECIMAL_QUESTION, question);
  auto* decimal = qobject_cast<QComboBox*>(GetDlgItem(IDC_IMPORT_DECIMAL));
  if (decimal == nullptr) return;
  // Cleared first, so that filling it again does not add the entries twice.
  decimal->clear();
  if (asked) {
    decimal->addItem(platform::ToQString(DecimalChoice(m_result.ambiguousValue, ',')));
    decimal->addItem(platform::ToQString(DecimalChoice(m_result.ambiguousValue, '.')));
  } else {
    decimal->addItems({platform::ToQString(kComma), platform::ToQString(kPoint)});
  }
  // The question names the choice for a screen reader, as its label does.
  decimal->setAccessibleName(platform::ToQString(question));
  // An editable box has its own edit part, which a screen reader reaches separately, so it is
  // named too.
  if (decimal->lineEdit() != nullptr) {
    decimal->lineEdit()->setAccessibleName(platform::ToQString(question));
  }
}

void CReadingImportDlg::Parse() {
  // Reads the whole file again with the current options, the chosen separator and every exchange
  // answered so far, against the same book, replacing the last result.
  m_result = ParseImport(m_bytes, m_book, m_options);
}

void CReadingImportDlg::ShowResult() {
  // One vector serves all three tables: moved into a table, then cleared before the next is
  // filled.
  std::vector<ListControl::Row> rows;
  rows.reserve(m_result.readings.size());
  for (const ImportedReading& imported : m_result.readings) {
    const Reading& r = imported.reading;
    rows.push_back({std::to_string(imported.line), GermanDate(r.day), MeterText(r.meter),
                    std::string(RegisterName(r.reg)), ValueText(r.value, ','),
                    std::string(KindName(r.kind)), r.note,
                    imported.present ? "schon im Zählerbuch" : "neu"});
  }
  m_listReadings.SetAllItems(std::move(rows));

  rows.clear();
  for (const RefusedLine& refused : m_result.refused) {
    rows.push_back({std::to_string(refused.line), refused.reason, refused.text});
  }
  m_listRefused.SetAllItems(std::move(rows));

  rows.clear();
  for (const ProposedExchange& exchange : m_result.exchanges) {
    rows.push_back({std::to_string(exchange.line), std::string(RegisterName(exchange.reg)),
                    MeterText(exchange.oldMeter),
                    ReadingAt(exchange.previous, exchange.previousDay),
                    ReadingAt(exchange.firstNew, exchange.day)});
  }
  m_listExchanges.SetAllItems(std::move(rows));
  // The first exchange is selected so that the fields below answer a known row.
  if (!m_result.exchanges.empty()) m_listExchanges.SelectItem(0);

  // Showing selects the entry that begins with the separator's name.
  m_strDecimal = m_result.decimal == '.' ? "Punkt" : "Komma";
  m_strSummary = SummaryOf(m_result);
  // Enabled only while the separator is open; the exchange fields likewise only while an exchange
  // is proposed.
  EnableControl(IDC_IMPORT_DECIMAL, m_bDecimalOpen);
  const bool exchanges = !m_result.exchanges.empty();
  for (const int id : {IDC_IMPORT_EXCHANGE_DATE, IDC_IMPORT_OLD_LAST, IDC_IMPORT_NEW_METER,
                       IDC_IMPORT_NEW_FIRST, IDC_IMPORT_TAKE_EXCHANGE}) {
    EnableControl(id, exchanges);
  }
  // Writes the texts into the controls, selecting the decimal entry, before the columns are
  // measured.
  UpdateData(false);
  // Fitted after the rows are in, since a column's width depends on its widest cell.
  FitColumnsToTexts(m_listReadings);
  FitColumnsToTexts(m_listRefused);
  FitColumnsToTexts(m_listExchanges);
  // The result reads from its beginning, not scrolled to its end.
  if (auto* summary = qobject_cast<QLineEdit*>(GetDlgItem(IDC_IMPORT_SUMMARY))) {
    summary->setCursorPosition(0);
  }
}

void CReadingImportDlg::Tell(const std::string& message) {
  MessageBox(message, kCaption, platform::MessageIcon::Information, platform::MessageButtons::Ok);
}

// After the message the focus goes to the field to be corrected.
void CReadingImportDlg::Refuse(const std::string& message, int fieldId) {
  Tell(message);
  FocusField(*this, fieldId);
}

void CReadingImportDlg::OnDecimalChosen() {
  UpdateData(true);
  char decimal = m_result.decimal;
  // rfind at 0 tests a prefix: "Komma" and "Komma: 12 345,0 kWh" both give ',', and a typed ','
  // too; any other text keeps the separator of the last parse.
  if (m_strDecimal.rfind("Komma", 0) == 0 || m_strDecimal == ",") decimal = ',';
  if (m_strDecimal.rfind("Punkt", 0) == 0 || m_strDecimal == ".") decimal = '.';
  m_options.decimal = decimal;
  // The numbers read differently, so an exchange answered before may no
  // longer be one.
  m_options.answers.clear();
  // Parsed again and shown, so the tables follow the new separator at once.
  Parse();
  ShowResult();
}

void CReadingImportDlg::OnTakeExchange() {
  UpdateData(true);
  // Without a proposed exchange the button has nothing to answer.
  if (m_result.exchanges.empty()) return;
  // Without a selection (-1) the first proposed exchange is taken.
  const int selected = m_listExchanges.GetSelectedItem();
  const ProposedExchange exchange =
      m_result.exchanges[selected >= 0 ? static_cast<std::size_t>(selected) : 0];
  // As "Zählerwechsel..." asks it: the day, both meters' readings on it.
  const std::optional<DayNumber> day = TypedDay(m_strExchangeDate);
  // The day must lie after the previous reading's day and no later than the row's: with readings
  // on 01.02 and 06.02, 02.02 to 06.02 are taken.
  if (!day || *day <= exchange.previousDay || *day > exchange.day) {
    return Refuse("Bitte geben Sie das Datum des Wechsels ein: nach dem " +
                      GermanDate(exchange.previousDay) + ", spätestens am " +
                      GermanDate(exchange.day) + ".",
                  IDC_IMPORT_EXCHANGE_DATE);
  }
  const std::optional<MilliKwh> oldLast =
      TakeTypedReading(*this, IDC_IMPORT_OLD_LAST, kCaption, {exchange.previous, std::nullopt});
  // Without a reading the step ends and nothing is stored.
  if (!oldLast) return;
  // The old meter only counts up, so its last reading cannot be below its previous one.
  if (*oldLast < exchange.previous) {
    return Refuse(
        "Der letzte Stand des alten Zählers kann nicht kleiner sein als sein voriger Stand " +
            ReadingAt(exchange.previous, exchange.previousDay) + ".",
        IDC_IMPORT_OLD_LAST);
  }
  // Trimmed before it is compared, so spaces alone count as no number.
  const std::string newMeter(TrimField(m_strNewMeter));
  if (newMeter.empty() || newMeter == exchange.oldMeter) {
    return Refuse(kNewMeterNeeded, IDC_IMPORT_NEW_METER);
  }
  const std::optional<MilliKwh> firstNew =
      TakeTypedReading(*this, IDC_IMPORT_NEW_FIRST, kCaption, {std::nullopt, exchange.firstNew});
  if (!firstNew) return;
  // On the row's own day the typed first reading must be the row's reading exactly.
  if (*day == exchange.day && *firstNew != exchange.firstNew) {
    // On the row's own day the row is the new meter's first reading.
    return Refuse("Am " + GermanDate(exchange.day) + " zeigt der neue Zähler " +
                      ValueText(exchange.firstNew, ',') +
                      " kWh; war das der Tag des Wechsels, ist das sein erster Stand.",
                  IDC_IMPORT_NEW_FIRST);
  }
  // The new meter counts up to the row's reading, so its first reading cannot be larger.
  if (*firstNew > exchange.firstNew) {
    return Refuse("Der erste Stand des neuen Zählers kann nicht größer sein als sein Stand " +
                      ReadingAt(exchange.firstNew, exchange.day) + ".",
                  IDC_IMPORT_NEW_FIRST);
  }
  // The answer joins those before it; the parse that follows applies all of them, and the fields
  // are emptied for the next exchange.
  m_options.answers.push_back({exchange.line, exchange.reg, *oldLast, newMeter, *day, *firstNew});
  m_strExchangeDate.clear();
  m_strOldLast.clear();
  m_strNewMeter.clear();
  m_strNewFirst = "0";
  Parse();
  ShowResult();
}

std::optional<platform::ControlColors> CReadingImportDlg::OnCtlColor(int controlId) {
  // The dialog's background first; then controls by group, the typed fields and buttons plain, the
  // file name and summary as results, labels and the decimal question as labels.
  if (controlId == platform::kDialogItself) return palette::kBackground;
  return platform::FindControlColors(
      {
          {{platform::IDOK, platform::IDCANCEL, IDC_IMPORT_DECIMAL, IDC_IMPORT_EXCHANGE_DATE,
            IDC_IMPORT_OLD_LAST, IDC_IMPORT_NEW_METER, IDC_IMPORT_NEW_FIRST,
            IDC_IMPORT_TAKE_EXCHANGE},
           palette::kPlain},
          {{IDC_IMPORT_FILE, IDC_IMPORT_SUMMARY}, palette::kResult},
          {{IDC_STATIC, IDC_IMPORT_DECIMAL_QUESTION}, palette::kLabel},
      },
      controlId);
}

// Asks for a file, reads it, shows the preview and gives the merged book on IDOK; an empty
// optional on cancel, an unreadable file, or a file that gives no result.
std::optional<std::vector<Reading>> RunReadingImport(QWidget* parent,
                                                     const std::vector<Reading>& book) {
  const std::optional<QString> chosen = platform::PromptForFileName(
      parent,
      {platform::FileDialogKind::Open, QString(),
       QStringLiteral("CSV-Dateien (*.csv *.txt);;Alle Dateien (*)"), QStringLiteral("csv")});
  if (!chosen) return std::nullopt;
  const std::optional<std::string> bytes =
      ReadWholeFile(std::filesystem::path(QFile::encodeName(*chosen).toStdString()));
  if (!bytes) {
    platform::ShowMessageBox(parent, chosen->toStdString() + kUnreadable, kCaption,
                             platform::MessageIcon::Warning, platform::MessageButtons::Ok);
    return std::nullopt;
  }
  CReadingImportDlg dialog(book, *bytes, chosen->toStdString());
  // A message from the parse means there is nothing to preview; it is shown under the path instead
  // of the dialog.
  if (!dialog.Result().message.empty()) {
    platform::ShowMessageBox(parent, chosen->toStdString() + "\n" + dialog.Result().message,
                             kCaption, platform::MessageIcon::Warning,
                             platform::MessageButtons::Ok);
    return std::nullopt;
  }
  // Set only around DoModal, so the pointer never outlives the dialog on this stack.
  g_openDialog = &dialog;
  const int answer = dialog.DoModal(parent);
  g_openDialog = nullptr;
  if (answer != platform::IDOK) return std::nullopt;
  // Merges the last result, which carries the chosen separator and every answered exchange.
  return MergeImport(book, dialog.Result());
}
