// The import preview: the file read with the household's columns, shown
// with what taking it would change before anything is written.
#include "loadcurve/dialog/lastgang_import_dlg.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <algorithm>

#include "loadcurve/dialog/lastgang_dlg_testing.h"
#include "loadcurve/dialog/lastgang_store.h"
#include "platform/base/qt_text.h"
#include "platform/frame/file_dialog.h"
#include "readings/dialog/list_columns.h"
#include "record/safe_file.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

using platform::ListControl;

const char kCaption[] = "Lastgang importieren";
// ShowPreview shows this hint when no mapping is being chosen and kChooseColumns when one is.
const char kNoColumnsNeeded[] = "Wattimo kennt den Aufbau dieser Datei; es ist nichts zuzuordnen.";
const char kChooseColumns[] =
    "Wattimo kennt diese Kopfzeile nicht. Ordnen Sie die Spalten zu; mit „Übernehmen“ gilt die "
    "Zuordnung für jede Datei mit dieser Kopfzeile.";
// First item of the optional column lists, so column n sits at combo index n+1 and index 0 means
// no column.
const char kNone[] = "keine";
// Order matters: FillColumnChoices and OnColumnChosen read index 1 as end stamps here and as the
// point in kDecimals.
const char* const kStamps[] = {"Beginn der Viertelstunde", "Ende der Viertelstunde"};
const char* const kDecimals[] = {"Komma (,)", "Punkt (.)"};
// The unit combo lists these in this order, so a combo index is an index into this array.
constexpr LoadUnit kUnits[] = {LoadUnit::Kwh, LoadUnit::Kw, LoadUnit::W, LoadUnit::Zaehlerstand};
constexpr int kColumnChoices[] = {IDC_LG_MAP_TIME, IDC_LG_MAP_CLOCK, IDC_LG_MAP_VALUE,
                                  IDC_LG_MAP_UNIT, IDC_LG_MAP_STAMP, IDC_LG_MAP_DECIMAL,
                                  IDC_LG_MAP_OBIS};

// Set by RunLastgangImport only around DoModal, so tests can reach the preview while it shows.
CLastgangImportDlg* g_openImport = nullptr;

// Splits at every ';' with no quoting. For example, "Datum;Zeit;Wert" gives three titles, "a;;b"
// keeps an empty middle title, and an empty header gives one empty title.
std::vector<std::string> HeaderTitles(const std::string& header) {
  std::vector<std::string> titles;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = header.find(';', begin);
    titles.push_back(header.substr(begin, end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return titles;
}

// Recognises the reader's request for a column mapping by how its message ends, and only when a
// header was found. A true result is what makes the constructor set up m_mapping.
bool AsksForMapping(const LastgangReading& reading) {
  const std::string hint = "Ordnen Sie die Spalten einmal unter „Lastgang...“ zu.";
  return !reading.header.empty() && reading.message.size() >= hint.size() &&
         reading.message.compare(reading.message.size() - hint.size(), hint.size(), hint) == 0;
}

// True when at least one interval carries an energy value; Take refuses a file made only of gaps.
bool HasValue(const LastgangReading& reading) {
  return std::any_of(reading.intervals.begin(), reading.intervals.end(),
                     [](const LoadInterval& interval) { return interval.energy.has_value(); });
}

std::string FileName(const std::filesystem::path& path) {
  return path.filename().string();
}

}  // namespace

namespace lastgang_testing {

CLastgangImportDlg* OpenImportDialog() {
  return g_openImport;
}

}  // namespace lastgang_testing

CLastgangImportDlg::CLastgangImportDlg(DataFolder folder, std::string bytes,
                                       std::filesystem::path path)
    : platform::Dialog(resources::GetDialogTemplate(IDD_LASTGANG_IMPORT)),
      m_strFile(path.string()),
      m_folder(folder),
      m_bytes(std::move(bytes)),
      m_path(std::move(path)) {
  // The stored files are read first because Parse merges into m_stored.
  ReadStored();
  Parse();
  if (AsksForMapping(m_reading)) {
    // A first guess the household corrects: the first column the time, the
    // last the value, as most exports put them.
    m_columns = HeaderTitles(m_reading.header);
    LastgangMapping guess;
    guess.header = m_reading.header;
    guess.timeColumn = 0;
    // A guessed mapping with the last title as the value column: three titles give column 2. max
    // keeps the index at 0 or above.
    guess.valueColumn = std::max(0, static_cast<int>(m_columns.size()) - 1);
    m_mapping = guess;
    Parse();
  }
}

// Keeps the raw bytes of Lastgang.csv and of the mapping file, so Take can hand them to
// ReplaceIfUnchanged as the expected content. A missing file decodes as empty. A read failure of
// either file fills m_storedMessage, which stops both Take and RunLastgangImport.
void CLastgangImportDlg::ReadStored() {
  const std::filesystem::path lastgang = LastgangPath(m_folder);
  const FileRead stored = ReadFileBytes(lastgang);
  const FileRead mappings = ReadFileBytes(LastgangMappingPath(m_folder));
  m_settingsBytes = ReadFileBytes(LastgangSettingsPath(m_folder)).bytes;
  m_storedBytes = stored.bytes;
  m_mappingBytes = mappings.bytes;
  m_stored = stored.bytes ? DecodeLastgang(*stored.bytes) : Lastgang{};
  m_mappings = mappings.bytes ? DecodeLastgangMappings(*mappings.bytes).mappings
                              : std::vector<LastgangMapping>{};
  // A failed Lastgang read takes precedence over a failed mapping read; the settings file's
  // readability is not looked at.
  if (!stored.readable) {
    m_storedMessage = "Der Lastgang\n" + lastgang.string() + "\nkann nicht gelesen werden.";
  } else if (!mappings.readable) {
    m_storedMessage =
        "Die Datei\n" + LastgangMappingPath(m_folder).string() + "\nkann nicht gelesen werden.";
  }
}

std::string CLastgangImportDlg::StoredZaehlpunkt() const {
  // Rows all removed belong to no Zählpunkt any more.
  return m_stored.rows.empty() ? std::string() : ZaehlpunktOfSettings(m_settingsBytes);
}

// The mapping being chosen is combined with the stored ones through WithMapping, so the preview
// follows each choice. The merge takes the file's name as its source and applies the LaterImport
// rule when qualities are equal. m_changed then holds the stored values the merge would alter.
void CLastgangImportDlg::Parse() {
  const std::vector<LastgangMapping> mappings =
      m_mapping ? WithMapping(m_mappings, *m_mapping) : m_mappings;
  m_reading = ReadLastgangImport(m_bytes, m_path, mappings);
  m_merged =
      MergeLastgang(m_stored, m_reading.intervals, FileName(m_path), EqualQualityRule::LaterImport);
  m_changed = ChangedStoredValues(m_stored, m_merged.lastgang);
}

void CLastgangImportDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Text(dx, IDC_LG_FILE, m_strFile);
  platform::DDX_Text(dx, IDC_LG_FORMAT, m_strFormat);
  platform::DDX_Text(dx, IDC_LG_MAP_HINT, m_strMapHint);
  platform::DDX_Control(dx, IDC_LG_PREVIEW, m_listPreview);
}

bool CLastgangImportDlg::OnInitDialog() {
  platform::Dialog::OnInitDialog();
  m_listPreview.SetExtendedStyle(ListControl::kFullRowSelect | ListControl::kGridLines);
  m_listPreview.InsertColumn(0, "Angabe", ListControl::ColumnFormat::Left, 170);
  m_listPreview.InsertColumn(1, "Wert", ListControl::ColumnFormat::Left, 480);
  m_listPreview.SetBkColor(palette::kResultColor);
  m_listPreview.SetTextBkColor(palette::kResultColor);
  // The combos are filled before ShowPreview so the preview and the mapping shown agree from the
  // start.
  FillColumnChoices();
  ShowPreview();
  return true;
}

// Column lists number titles from 1, as in "1: Datum", and the optional lists put „keine“ first.
// Without a mapping each combo is emptied and disabled. With one, each combo gets its items and an
// activation handler, and the mapping's current values are selected.
void CLastgangImportDlg::FillColumnChoices() {
  std::vector<std::string> columns;
  for (std::size_t i = 0; i < m_columns.size(); ++i) {
    columns.push_back(std::to_string(i + 1) + ": " + m_columns[i]);
  }
  std::vector<std::string> optional{kNone};
  optional.insert(optional.end(), columns.begin(), columns.end());
  std::vector<std::string> units;
  for (const LoadUnit unit : kUnits) units.push_back(LoadUnitName(unit));
  const std::vector<std::pair<int, std::vector<std::string>>> lists = {
      {IDC_LG_MAP_TIME, columns},
      {IDC_LG_MAP_CLOCK, optional},
      {IDC_LG_MAP_VALUE, columns},
      {IDC_LG_MAP_UNIT, units},
      {IDC_LG_MAP_STAMP, {kStamps[0], kStamps[1]}},
      {IDC_LG_MAP_DECIMAL, {kDecimals[0], kDecimals[1]}},
      {IDC_LG_MAP_OBIS, optional},
  };
  for (const auto& [id, items] : lists) {
    auto* combo = qobject_cast<QComboBox*>(GetDlgItem(id));
    if (combo == nullptr) continue;
    combo->clear();
    if (!m_mapping) {
      EnableControl(id, false);
      continue;
    }
    for (const std::string& item : items) combo->addItem(platform::ToQString(item));
    // activated fires only on the household's own choice and not on setCurrentIndex below, so the
    // initial selections do not start a reparse.
    QObject::connect(combo, &QComboBox::activated, combo,
                     [this, id = id](int index) { OnColumnChosen(id, index); });
  }
  if (!m_mapping) return;
  const LastgangMapping& m = *m_mapping;
  const auto select = [this](int id, int index) {
    if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(id))) combo->setCurrentIndex(index);
  };
  select(IDC_LG_MAP_TIME, m.timeColumn);
  // Optional columns are shifted by one for „keine“: clockColumn 1 selects index 2, and no clock
  // column selects index 0.
  select(IDC_LG_MAP_CLOCK, m.clockColumn ? *m.clockColumn + 1 : 0);
  select(IDC_LG_MAP_VALUE, m.valueColumn);
  select(IDC_LG_MAP_UNIT, static_cast<int>(std::find(std::begin(kUnits), std::end(kUnits), m.unit) -
                                           std::begin(kUnits)));
  select(IDC_LG_MAP_STAMP, m.endStamps ? 1 : 0);
  select(IDC_LG_MAP_DECIMAL, m.decimal == '.' ? 1 : 0);
  select(IDC_LG_MAP_OBIS, m.obisColumn ? *m.obisColumn + 1 : 0);
}

// Turns a combo index back into the mapping, undoing the shifts FillColumnChoices made, then
// reparses and refreshes the preview. A negative index or an unknown control changes nothing.
void CLastgangImportDlg::OnColumnChosen(int controlId, int index) {
  if (!m_mapping || index < 0) return;
  LastgangMapping& m = *m_mapping;
  switch (controlId) {
    case IDC_LG_MAP_TIME:
      m.timeColumn = index;
      break;
    case IDC_LG_MAP_CLOCK:
      // Index 0 is „keine“; index 2 means column 1.
      m.clockColumn = index == 0 ? std::nullopt : std::optional<int>(index - 1);
      break;
    case IDC_LG_MAP_VALUE:
      m.valueColumn = index;
      break;
    case IDC_LG_MAP_UNIT:
      // An index outside kUnits leaves the unit as it was.
      if (index < static_cast<int>(std::size(kUnits))) m.unit = kUnits[index];
      break;
    case IDC_LG_MAP_STAMP:
      m.endStamps = index == 1;
      break;
    case IDC_LG_MAP_DECIMAL:
      m.decimal = index == 1 ? '.' : ',';
      break;
    case IDC_LG_MAP_OBIS:
      m.obisColumn = index == 0 ? std::nullopt : std::optional<int>(index - 1);
      break;
    default:
      return;
  }
  Parse();
  ShowPreview();
}

void CLastgangImportDlg::ShowPreview() {
  std::vector<ListControl::Row> rows;
  // A reading message replaces the whole preview with one row. The format line then tells whether
  // the household's own mapping failed or the file was not recognised at all.
  if (!m_reading.message.empty()) {
    m_strFormat = m_mapping ? "eigene Zuordnung: so nicht lesbar" : "nicht erkannt";
    rows.push_back({"Nicht lesbar", m_reading.message});
  } else {
    m_strFormat = m_reading.format;
    const std::string storedZaehlpunkt = StoredZaehlpunkt();
    for (const PreviewLine& line : LastgangPreviewLines(m_reading, storedZaehlpunkt, m_changed)) {
      rows.push_back({line.label, line.text});
    }
  }
  m_listPreview.SetAllItems(std::move(rows));
  m_listPreview.SelectItem(0);
  m_strMapHint = m_mapping ? kChooseColumns : kNoColumnsNeeded;
  UpdateData(false);
  FitColumnsToTexts(m_listPreview);
  // Moves the cursor to the start, so long paths and format names show their beginning.
  for (const int id : {IDC_LG_FILE, IDC_LG_FORMAT}) {
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id))) edit->setCursorPosition(0);
  }
}

void CLastgangImportDlg::Tell(const std::string& message) {
  MessageBox(message, kCaption, platform::MessageIcon::Information, platform::MessageButtons::Ok);
}

bool CLastgangImportDlg::Ask(const std::string& question) {
  // Only Yes counts; every other button counts as no.
  return MessageBox(question, kCaption, platform::MessageIcon::Question,
                    platform::MessageButtons::YesNoKeep) == platform::IDYES;
}

void CLastgangImportDlg::OnOK() {
  if (Take()) EndDialog(platform::IDOK);
}

// Refuses, in this order, on unreadable stored files, an unreadable import file and a file without
// values. It then asks about the Zählpunkt and about changed values, and only after that writes
// Lastgang.csv, the mapping and the Zählpunkt. Every refusal and every No returns false before
// anything is written.
bool CLastgangImportDlg::Take() {
  if (!m_storedMessage.empty()) {
    Tell(m_storedMessage);
    return false;
  }
  if (!m_reading.message.empty()) {
    Tell(m_reading.message);
    return false;
  }
  if (!HasValue(m_reading)) {
    Tell("In der Datei steht kein einziger Wert.");
    return false;
  }
  const std::string storedZaehlpunkt = StoredZaehlpunkt();
  // A Zählpunkt missing on either side is no conflict; only two different, non-empty ones lead to
  // the question.
  const bool otherZaehlpunkt = !m_reading.zaehlpunkt.empty() && !storedZaehlpunkt.empty() &&
                               m_reading.zaehlpunkt != storedZaehlpunkt;
  if (otherZaehlpunkt && !Ask("Die Datei nennt den Zählpunkt " + m_reading.zaehlpunkt +
                              ", der gespeicherte Lastgang gehört zum Zählpunkt " +
                              storedZaehlpunkt + ".\n\nDie Werte trotzdem übernehmen?")) {
    return false;
  }
  // For example, 3 changed quarter-hours with two lines in m_changed.first list those two lines
  // and end with "…".
  if (m_changed.quarterHours > 0) {
    std::string question = QuarterHoursText(m_changed.quarterHours) +
                           (m_changed.quarterHours == 1 ? " hat" : " haben") +
                           " in der Datei einen anderen Wert als gespeichert:\n";
    for (const std::string& line : m_changed.first) question += "\n" + line;
    if (m_changed.quarterHours > static_cast<long long>(m_changed.first.size())) {
      question += "\n…";
    }
    if (!Ask(question + "\n\nDie Werte der Datei übernehmen?")) return false;
  }

  const std::filesystem::path target = LastgangPath(m_folder);
  std::error_code error;
  // The error_code overload does not throw, and its result is not checked here.
  std::filesystem::create_directories(target.parent_path(), error);
  const std::string bytes = EncodeLastgang(m_merged.lastgang);
  // When the merge leaves the bytes as stored, nothing is written, but the mapping and Zählpunkt
  // steps below still run.
  if (!m_storedBytes || *m_storedBytes != bytes) {
    const GuardedWrite write = ReplaceIfUnchanged(target, m_storedBytes, bytes);
    if (write.outcome == GuardedOutcome::Changed) {
      // Shown again with what is stored now, so that the next "Übernehmen"
      // merges into that.
      ReadStored();
      Parse();
      ShowPreview();
      Tell(ChangedWhileOpenMessage(kLastgangFile));
      return false;
    }
    if (write.outcome != GuardedOutcome::Written) {
      Tell("Der Lastgang\n" + target.string() + "\nkann nicht gespeichert werden.");
      return false;
    }
  }
  // Saved only after the values. A failure here is reported, but the values stay written and Take
  // still returns true.
  if (m_mapping) {
    const std::string mappingBytes = EncodeLastgangMappings(WithMapping(m_mappings, *m_mapping));
    if (ReplaceIfUnchanged(LastgangMappingPath(m_folder), m_mappingBytes, mappingBytes).outcome !=
        GuardedOutcome::Written) {
      Tell("Die Werte sind übernommen, die Zuordnung der Spalten konnte aber nicht in „" +
           std::string(kLastgangMappingFile) + "“ gespeichert werden.");
    }
  }
  // Because StoredZaehlpunkt is empty when no rows are stored, the first import into an empty
  // store records the file's Zählpunkt whenever the file names one.
  if (!m_reading.zaehlpunkt.empty() && m_reading.zaehlpunkt != storedZaehlpunkt) {
    const std::string zaehlpunkt = m_reading.zaehlpunkt;
    ReplaceLocked(LastgangSettingsPath(m_folder),
                  [&zaehlpunkt](const FileBytes& now) -> std::optional<std::string> {
                    return SettingsWithZaehlpunkt(now, zaehlpunkt);
                  });
  }
  return true;
}

std::optional<platform::ControlColors> CLastgangImportDlg::OnCtlColor(int controlId) {
  if (controlId == platform::kDialogItself) return palette::kBackground;
  return platform::FindControlColors(
      {
          {{platform::IDOK, platform::IDCANCEL, IDC_LG_MAP_TIME, IDC_LG_MAP_CLOCK, IDC_LG_MAP_VALUE,
            IDC_LG_MAP_UNIT, IDC_LG_MAP_STAMP, IDC_LG_MAP_DECIMAL, IDC_LG_MAP_OBIS},
           palette::kPlain},
          {{IDC_LG_FILE, IDC_LG_FORMAT}, palette::kResult},
          {{IDC_STATIC, IDC_LG_MAP_HINT}, palette::kLabel},
      },
      controlId);
}

bool RunLastgangImport(QWidget* parent, DataFolder folder) {
  const std::optional<QString> chosen = platform::PromptForFileName(
      parent, {platform::FileDialogKind::Open, QString(),
               QStringLiteral("Lastgang (*.csv *.txt *.xlsx *.xls);;Alle Dateien (*)"),
               QStringLiteral("csv")});
  if (!chosen) return false;
  // encodeName converts the chosen name to the local 8-bit file-name encoding that std::filesystem
  // expects.
  const std::filesystem::path path(QFile::encodeName(*chosen).toStdString());
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    platform::ShowMessageBox(
        parent, chosen->toStdString() + "\nDie Datei kann nicht gelesen werden.", kCaption,
        platform::MessageIcon::Warning, platform::MessageButtons::Ok);
    return false;
  }
  // The constructor already reads the stored files and parses, so the checks below see the result
  // before any window shows.
  CLastgangImportDlg dialog(folder, *bytes, path);
  // The stored-file message comes first. The reading's message refuses the file only when no
  // columns are to be chosen; otherwise the preview itself shows that message.
  const std::string refusal = !dialog.StoredMessage().empty() ? dialog.StoredMessage()
                              : !dialog.AsksForColumns()      ? dialog.Reading().message
                                                              : std::string();
  if (!refusal.empty()) {
    platform::ShowMessageBox(parent, chosen->toStdString() + "\n" + refusal, kCaption,
                             platform::MessageIcon::Warning, platform::MessageButtons::Ok);
    return false;
  }
  // Cleared straight after DoModal returns, so tests never see a dialog that has closed.
  g_openImport = &dialog;
  const int answer = dialog.DoModal(parent);
  g_openImport = nullptr;
  return answer == platform::IDOK;
}
