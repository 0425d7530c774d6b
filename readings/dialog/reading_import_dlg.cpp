// The import preview: the file read with the household's choices, shown
// before anything reaches the Zählerbuch.
#include "readings/dialog/reading_import_dlg.h"

#include <QComboBox>
#include <QFile>
#include <filesystem>

#include "platform/frame/file_dialog.h"
#include "readings/dialog/reading_import_dlg_testing.h"
#include "readings/reading_checks.h"
#include "readings/reading_fields.h"
#include "record/safe_file.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

using platform::ListControl;

const char kCaption[] = "Zählerstände importieren";
const char kUnreadable[] = "\nDie Datei kann nicht gelesen werden.";
const char kComma[] = "Komma (,)";
const char kPoint[] = "Punkt (.)";
const char kNewMeterNeeded[] =
    "Bitte geben Sie die Nummer des neuen Zählers ein. Sie muss sich von der des alten "
    "Zählers unterscheiden.";

struct Column {
  const char* heading;
  int width;
};
constexpr Column kReadingColumns[] = {{"Zeile", 45},    {"Datum", 75},      {"Zähler", 110},
                                      {"Zählwerk", 85}, {"Stand", 85},      {"Art", 75},
                                      {"Notiz", 110},   {"Zählerbuch", 120}};
constexpr Column kRefusedColumns[] = {{"Zeile", 45}, {"Grund", 330}, {"Inhalt", 280}};
constexpr Column kExchangeColumns[] = {{"Zeile", 45},
                                       {"Zählwerk", 85},
                                       {"Alter Zähler", 110},
                                       {"Voriger Stand", 170},
                                       {"Neuer Zähler ab", 170}};

CReadingImportDlg* g_openDialog = nullptr;

template <std::size_t N>
void InsertColumns(ListControl& list, const Column (&columns)[N]) {
  list.SetExtendedStyle(ListControl::kFullRowSelect | ListControl::kGridLines);
  int index = 0;
  for (const Column& c : columns) {
    list.InsertColumn(index++, c.heading, ListControl::ColumnFormat::Left, c.width);
  }
  list.SetBkColor(palette::kResultColor);
  list.SetTextBkColor(palette::kResultColor);
}

std::string MeterText(const std::string& meter) {
  return meter.empty() ? "ohne Nummer" : meter;
}

// "1310 kWh am 06.02.2026": the program's own texts write a decimal point.
std::string ReadingAt(MilliKwh value, DayNumber day) {
  return ValueText(value, '.') + " kWh am " + GermanDate(day);
}

// "1 Zeile" or "3 Zeilen".
std::string Count(std::size_t n, const char* one, const char* more) {
  return std::to_string(n) + " " + (n == 1 ? one : more);
}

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

CReadingImportDlg* OpenReadingImportDialog() {
  return g_openDialog;
}

}  // namespace readings_testing

CReadingImportDlg::CReadingImportDlg(const std::vector<Reading>& book, std::string bytes,
                                     std::string path)
    : platform::Dialog(resources::GetDialogTemplate(IDD_READING_IMPORT)),
      m_strFile(std::move(path)),
      m_book(book),
      m_bytes(std::move(bytes)) {
  OnCommand(IDC_IMPORT_TAKE_EXCHANGE, [this] { OnTakeExchange(); });
  Parse();
  m_bDecimalOpen = m_result.decimalOpen;
}

void CReadingImportDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Text(dx, IDC_IMPORT_FILE, m_strFile);
  platform::DDX_CBString(dx, IDC_IMPORT_DECIMAL, m_strDecimal);
  platform::DDX_Control(dx, IDC_IMPORT_READINGS, m_listReadings);
  platform::DDX_Control(dx, IDC_IMPORT_REFUSED, m_listRefused);
  platform::DDX_Control(dx, IDC_IMPORT_EXCHANGES, m_listExchanges);
  platform::DDX_Text(dx, IDC_IMPORT_OLD_LAST, m_strOldLast);
  platform::DDX_Text(dx, IDC_IMPORT_NEW_METER, m_strNewMeter);
  platform::DDX_Text(dx, IDC_IMPORT_SUMMARY, m_strSummary);
}

bool CReadingImportDlg::OnInitDialog() {
  platform::Dialog::OnInitDialog();
  InsertColumns(m_listReadings, kReadingColumns);
  InsertColumns(m_listRefused, kRefusedColumns);
  InsertColumns(m_listExchanges, kExchangeColumns);
  // The choice counts once it is made: a close-up comes before the chosen
  // entry reaches the edit part, an activation after it.
  if (auto* decimal = qobject_cast<QComboBox*>(GetDlgItem(IDC_IMPORT_DECIMAL))) {
    QObject::connect(decimal, &QComboBox::activated, decimal, [this] { OnDecimalChosen(); });
  }
  ShowResult();
  return true;
}

void CReadingImportDlg::Parse() {
  m_result = ParseImport(m_bytes, m_book, m_options);
}

void CReadingImportDlg::ShowResult() {
  std::vector<ListControl::Row> rows;
  rows.reserve(m_result.readings.size());
  for (const ImportedReading& imported : m_result.readings) {
    const Reading& r = imported.reading;
    rows.push_back({std::to_string(imported.line), GermanDate(r.day), MeterText(r.meter),
                    std::string(RegisterName(r.reg)), ValueText(r.value, '.'),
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
  if (!m_result.exchanges.empty()) m_listExchanges.SelectItem(0);

  m_strDecimal = m_result.decimal == '.' ? kPoint : kComma;
  m_strSummary = SummaryOf(m_result);
  EnableControl(IDC_IMPORT_DECIMAL, m_bDecimalOpen);
  const bool exchanges = !m_result.exchanges.empty();
  for (const int id : {IDC_IMPORT_OLD_LAST, IDC_IMPORT_NEW_METER, IDC_IMPORT_TAKE_EXCHANGE}) {
    EnableControl(id, exchanges);
  }
  UpdateData(false);
}

void CReadingImportDlg::Tell(const std::string& message) {
  MessageBox(message, kCaption, platform::MessageIcon::Information, platform::MessageButtons::Ok);
}

void CReadingImportDlg::OnDecimalChosen() {
  UpdateData(true);
  char decimal = m_result.decimal;
  if (m_strDecimal == kComma || m_strDecimal == ",") decimal = ',';
  if (m_strDecimal == kPoint || m_strDecimal == ".") decimal = '.';
  m_options.decimal = decimal;
  // The numbers read differently, so an exchange answered before may no
  // longer be one.
  m_options.answers.clear();
  Parse();
  ShowResult();
}

void CReadingImportDlg::OnTakeExchange() {
  UpdateData(true);
  if (m_result.exchanges.empty()) return;
  const int selected = m_listExchanges.GetSelectedItem();
  const ProposedExchange& exchange =
      m_result.exchanges[selected >= 0 ? static_cast<std::size_t>(selected) : 0];
  std::string message;
  const std::optional<MilliKwh> oldLast = ReadTypedValue(m_strOldLast, message);
  if (!oldLast) {
    Tell(message);
    return;
  }
  if (*oldLast < exchange.previous) {
    Tell("Der letzte Stand des alten Zählers kann nicht kleiner sein als sein voriger Stand " +
         ReadingAt(exchange.previous, exchange.previousDay) + ".");
    return;
  }
  const std::string newMeter(TrimField(m_strNewMeter));
  if (newMeter.empty() || newMeter == exchange.oldMeter) {
    Tell(kNewMeterNeeded);
    return;
  }
  m_options.answers.push_back({exchange.line, exchange.reg, *oldLast, newMeter});
  m_strOldLast.clear();
  m_strNewMeter.clear();
  Parse();
  ShowResult();
}

std::optional<platform::ControlColors> CReadingImportDlg::OnCtlColor(int controlId) {
  if (controlId == platform::kDialogItself) return palette::kBackground;
  return platform::FindControlColors(
      {
          {{platform::IDOK, platform::IDCANCEL, IDC_IMPORT_DECIMAL, IDC_IMPORT_OLD_LAST,
            IDC_IMPORT_NEW_METER, IDC_IMPORT_TAKE_EXCHANGE},
           palette::kPlain},
          {{IDC_IMPORT_FILE, IDC_IMPORT_SUMMARY}, palette::kResult},
          {{IDC_STATIC}, palette::kLabel},
      },
      controlId);
}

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
  if (!dialog.Result().message.empty()) {
    platform::ShowMessageBox(parent, chosen->toStdString() + "\n" + dialog.Result().message,
                             kCaption, platform::MessageIcon::Warning,
                             platform::MessageButtons::Ok);
    return std::nullopt;
  }
  g_openDialog = &dialog;
  const int answer = dialog.DoModal(parent);
  g_openDialog = nullptr;
  if (answer != platform::IDOK) return std::nullopt;
  return MergeImport(book, dialog.Result());
}
