// The solar balance dialog: the Zählerbuch and the tariffs in, the year's
// table, chart, page and file out.
#include "billing/dialog/solarbilanz_dlg.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

#include "billing/dialog/solar_chart.h"
#include "billing/dialog/solar_report.h"
#include "billing/forecast/forecast_request.h"
#include "billing/solar/solar_texts.h"
#include "platform/drawing/printing.h"
#include "platform/frame/file_dialog.h"
#include "readings/zaehlerbuch_file.h"
#include "record/codec1252.h"
#include "record/safe_file.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

using platform::ControlColors;
using platform::ListControl;

const char kCaption[] = "Solarbilanz...";
const char kNoPrice[] = "Für die Amortisation geben Sie den Preis des Geräts ein.";

constexpr int kMonthColumnWidth = 75;
constexpr int kFigureColumnWidth = 98;  // until FitColumns measures them

std::optional<int> YearOf(const std::string& text) {
  if (text.size() != 4 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int year = std::stoi(text);
  if (year < kFirstReadingYear || year > kLastReadingYear) return std::nullopt;
  return year;
}

// The first line of a settings file's bytes, as ReadSetting takes it.
std::string FirstLine(const FileBytes& bytes) {
  std::string line = bytes.value_or("");
  const std::size_t end = line.find('\n');
  // CR LF ends a line as LF does; a CR elsewhere is part of the text.
  if (end != std::string::npos) {
    line.resize(end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return Cp1252ToUtf8(line);
}

}  // namespace

CSolarbilanzDlg::CSolarbilanzDlg()
    : platform::Dialog(resources::GetDialogTemplate(IDD_SOLARBILANZ)) {
  OnCommand(IDC_SOLAR_CALCULATE, [this] { OnCalculate(true); });
  OnCommand(IDC_SOLAR_PRINT, [this] { OnPrint(); });
  OnCommand(IDC_SOLAR_EXPORT, [this] { OnExport(); });
}

void CSolarbilanzDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Text(dx, IDC_SOLAR_DEVICE_PRICE, m_strDevicePrice);
  platform::DDX_CBString(dx, IDC_SOLAR_YEAR, m_strYear);
  platform::DDX_Control(dx, IDC_SOLAR_MONTHS, m_listMonths);
  platform::DDX_Control(dx, IDC_SOLAR_NOTES, m_listNotes);
}

bool CSolarbilanzDlg::OnInitDialog() {
  // Read now, not at start-up: the household may have entered readings since.
  const ZaehlerbuchFile book = ReadZaehlerbuch(ZaehlerbuchPath(m_folder));
  m_readings = book.readable ? book.book.readings : std::vector<Reading>{};
  m_strReadingsProblem = book.readable ? std::string() : book.message;
  m_tariffs = ReadSolarTariffs(m_folder);
  m_strDevicePrice = ReadSetting(kSolarDeviceFile).rawText;
  m_deviceRead = ReadDataFolderBytes(kSolarDeviceFile);
  m_balance.reset();

  // The years of the readings, the newest proposed.
  std::vector<int> years;
  if (!m_readings.empty()) {
    for (int y = DateOf(m_readings.front().day).year; y <= DateOf(m_readings.back().day).year; ++y)
      years.push_back(y);
  } else {
    years.push_back(CurrentYear());
  }
  m_strYear = std::to_string(years.back());
  if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(IDC_SOLAR_YEAR))) {
    combo->clear();
    for (int y : years) combo->addItem(QString::number(y));
  }
  platform::Dialog::OnInitDialog();

  m_listMonths.SetExtendedStyle(ListControl::kFullRowSelect | ListControl::kGridLines);
  m_listMonths.InsertColumn(0, "Monat", ListControl::ColumnFormat::Left, kMonthColumnWidth);
  int column = 1;
  for (std::string_view name : kSolarColumns)
    m_listMonths.InsertColumn(column++, name, ListControl::ColumnFormat::Right, kFigureColumnWidth);
  m_listNotes.SetExtendedStyle(ListControl::kFullRowSelect | ListControl::kGridLines);
  m_listNotes.InsertColumn(0, "Monat", ListControl::ColumnFormat::Left, kMonthColumnWidth);
  m_listNotes.InsertColumn(1, "Hinweis", ListControl::ColumnFormat::Left, 600);
  for (ListControl* list : {&m_listMonths, &m_listNotes}) {
    list->SetBkColor(palette::kResultColor);
    list->SetTextBkColor(palette::kResultColor);
  }
  FitColumns();
  if (auto* summary = qobject_cast<QLabel*>(GetDlgItem(IDC_SOLAR_SUMMARY)))
    summary->setWordWrap(true);

  // The chart fills the room its template control keeps for it.
  if (QWidget* room = GetDlgItem(IDC_SOLAR_CHART)) {
    auto* layout = new QVBoxLayout(room);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pChart = new SolarChartWidget(room);
    m_pChart->setAccessibleName(room->accessibleName());
    layout->addWidget(m_pChart);
  }
  // What is known at once is shown at once; what is wrong stands in the summary.
  OnCalculate(false);
  return true;
}

void CSolarbilanzDlg::FitColumns() {
  // A heading as long as "Eigenverbrauchsquote" would lose its start in a
  // column of the figures' width; each column is as wide as its heading or
  // its widest figure needs.
  if (QTableView* table = m_listMonths.view()) {
    QHeaderView* header = table->horizontalHeader();
    const int figure = table->fontMetrics().horizontalAdvance(QStringLiteral("-00000.00 %")) +
                       2 * table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 1; column < header->count(); ++column)
      header->resizeSection(column, std::max(figure, header->sectionSizeHint(column)));
  }
  // The reasons are sentences: they wrap within the list's width instead of
  // running out of it.
  // The scroll bar keeps its room, so that the width the rows were measured
  // for stays the width they have once they outgrow the list.
  if (QTableView* table = m_listNotes.view()) {
    table->ensurePolished();
    table->setWordWrap(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int room = table->width() - 2 * table->frameWidth() -
                     table->verticalScrollBar()->sizeHint().width() - table->columnWidth(0);
    table->horizontalHeader()->resizeSection(1, std::max(room, kMonthColumnWidth));
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  }
}

void CSolarbilanzDlg::Tell(const std::string& message) {
  MessageBox(message, kCaption, platform::MessageIcon::Information, platform::MessageButtons::Ok);
}

void CSolarbilanzDlg::Refuse(const std::string& message) {
  ClearResults(message);
  Tell(message);
}

bool CSolarbilanzDlg::OnCalculate(bool tell) {
  UpdateData(true);
  auto refuse = [this, tell](const std::string& message) {
    if (tell) {
      Refuse(message);
    } else {
      ClearResults(message);
    }
    return false;
  };
  if (!m_strReadingsProblem.empty()) return refuse(m_strReadingsProblem);
  const DevicePriceCheck price = CheckDevicePrice(m_strDevicePrice);
  if (!price.message.empty()) return refuse(price.message);
  const std::optional<int> year = YearOf(m_strYear);
  if (!year)
    return refuse("Jahr: „" + m_strYear + "“ ist kein Jahr zwischen " +
                  std::to_string(kFirstReadingYear) + " und " + std::to_string(kLastReadingYear) +
                  ".");
  if (!m_tariffs.readable) return refuse(m_tariffs.message);
  SolarInput input;
  input.readings = m_readings;
  input.tariffs = m_tariffs.rows;
  input.year = *year;
  input.devicePriceCents = price.cents;
  SolarOutcome outcome = ComputeSolarBalance(input);
  if (!outcome.balance) return refuse(outcome.message);
  // Only a price that holds is kept.
  if (tell) {
    const std::string bytes = Utf8ToCp1252(m_strDevicePrice);
    const GuardedFolderWrite write = ReplaceInDataFolders(kSolarDeviceFile, m_deviceRead,
                                                          [&](const FileBytes&) { return bytes; });
    if (write.outcome == GuardedOutcome::Changed) {
      // Saved by another window since it was read: that stays, and is shown.
      m_deviceRead = write.now;
      m_strDevicePrice =
          ChooseSetting(FirstLine(m_deviceRead.primary), FirstLine(m_deviceRead.fallback)).rawText;
      UpdateData(false);
      OnCalculate(false);
      Tell(ChangedWhileOpenMessage(kSolarDeviceFile));
      return false;
    }
    // A price that could not be written is no reason to withhold the
    // balance: the settings files fail quietly.
    if (write.outcome == GuardedOutcome::Written) m_deviceRead = write.now;
  }
  m_balance = std::move(outcome.balance);
  ShowBalance();
  return true;
}

void CSolarbilanzDlg::ClearResults(const std::string& summary) {
  m_balance.reset();
  m_listMonths.DeleteAllItems();
  m_listNotes.DeleteAllItems();
  if (m_pChart != nullptr) m_pChart->SetMonths({});
  ShowSummary(summary);
}

void CSolarbilanzDlg::ShowSummary(const std::string& text) {
  SetDlgItemText(IDC_SOLAR_SUMMARY, text);
  // Its label alone would be all a screen reader says of it: the sentence
  // is the figure the household came for.
  if (QWidget* summary = GetDlgItem(IDC_SOLAR_SUMMARY)) {
    if (m_strSummaryName.isEmpty()) m_strSummaryName = summary->accessibleName();
    summary->setAccessibleName(m_strSummaryName + QLatin1Char(' ') + QString::fromStdString(text));
  }
}

void CSolarbilanzDlg::ShowBalance() {
  const SolarBalance& balance = *m_balance;
  std::vector<ListControl::Row> rows;
  std::vector<ListControl::Row> notes;
  auto add = [&](const SolarMonth& month) {
    const std::array<std::string, 8> cells = SolarScreenCells(month);
    ListControl::Row row = {SolarRowLabel(month)};
    row.insert(row.end(), cells.begin(), cells.end());
    rows.push_back(std::move(row));
    for (const std::string& reason : month.reasons) notes.push_back({SolarRowLabel(month), reason});
  };
  for (const SolarMonth& month : balance.months) add(month);
  add(balance.total);
  m_listMonths.SetAllItems(std::move(rows));
  m_listNotes.SetAllItems(std::move(notes));
  if (m_pChart != nullptr) m_pChart->SetMonths(balance.months);
  ShowSummary(balance.amortisation ? AmortisationText(*balance.amortisation) : kNoPrice);
}

void CSolarbilanzDlg::OnPrint() {
  // What is printed is what the fields say now.
  if (!OnCalculate(true)) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  if (!platform::DoPrintDialog(window(), printer, platform::PrintDialogKind::Print)) return;
  const std::time_t now = std::time(nullptr);
  std::tm localTime{};
  localtime_r(&now, &localTime);
  const SolarBalance balance = *m_balance;
  platform::PrintOnePage(printer, QStringLiteral("Wattimo"),
                         [&](platform::Canvas& dc, QSize printableArea) {
                           DrawSolarReport(dc, printableArea, balance, localTime);
                         });
}

void CSolarbilanzDlg::OnExport() {
  if (!OnCalculate(true)) return;
  const std::optional<QString> chosen = platform::PromptForFileName(
      window(),
      {platform::FileDialogKind::Save, QStringLiteral("Solarbilanz %1.csv").arg(m_balance->year),
       QStringLiteral("CSV-Dateien (*.csv)"), QStringLiteral("csv")});
  if (!chosen) return;
  if (!ReplaceFileContents(std::filesystem::path(chosen->toStdU16String()),
                           EncodeSolarCsv(*m_balance)))
    Tell(chosen->toStdString() +
         "\nDie Datei kann nicht geschrieben werden.\nÜberprüfen Sie, ob der Ordner existiert und "
         "Sie darin schreiben dürfen.");
}

void CSolarbilanzDlg::OnOK() {
  EndDialog(platform::IDOK);
}

std::optional<ControlColors> CSolarbilanzDlg::OnCtlColor(int controlId) {
  if (controlId == platform::kDialogItself) return palette::kBackground;
  return platform::FindControlColors(
      {
          {{platform::IDOK, platform::IDCANCEL, IDC_SOLAR_CALCULATE, IDC_SOLAR_PRINT,
            IDC_SOLAR_EXPORT, IDC_SOLAR_YEAR},
           palette::kPlain},
          {{IDC_SOLAR_SUMMARY}, palette::kResult},
          {{IDC_STATIC}, palette::kLabelShaded},
          {{IDC_SOLAR_DEVICE_PRICE}, palette::kInput},
      },
      controlId);
}
