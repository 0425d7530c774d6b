// The dynamic tariff dialog: the prices and the terms in, the comparison,
// its chart and its page out.
#include "market/dialog/dynamischer_tarif_dlg.h"

#include <QLabel>
#include <QPrinter>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

#include "billing/forecast/forecast_request.h"
#include "billing/period/period_settings_file.h"
#include "billing/tariffs/tariff_file.h"
#include "loadcurve/lastgang_file.h"
#include "market/comparison_texts.h"
#include "market/dialog/tariff_chart.h"
#include "market/dialog/tariff_report.h"
#include "market/exchange_price_file.h"
#include "market/period_consumption.h"
#include "market/price_download.h"
#include "platform/drawing/printing.h"
#include "platform/frame/file_dialog.h"
#include "readings/zaehlerbuch_file.h"
#include "record/amount_text.h"
#include "record/safe_file.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

using platform::ControlColors;
using platform::ListControl;

const char kCaption[] = "Dynamischer Tarif...";
const char kCalendarYear[] = "Kalenderjahr";
const char kBillingPeriod[] = "Abrechnungszeitraum";
const char kChooseRow[] = "Bitte w\xC3\xA4hlen Sie zuerst eine Zeile des Tarifs in der Liste aus.";
const char kWriteFailed[] =
    "Der dynamische Tarif konnte nicht gespeichert werden.\nDie bisherige Datei ist "
    "unver\xC3\xA4ndert.";
const char kUnreadable[] =
    "Solange die Datei nicht gelesen werden kann, wird sie nicht ge\xC3\xA4ndert.";
const char kAustriaNote[] =
    "Gebiet AT: Tarife.csv muss dann nur den Energiepreis enthalten, weil das Netz in "
    "\xC3\x96sterreich getrennt abgerechnet wird.";

// The column order must match the order of the texts in RowTexts.
constexpr const char* kTermColumns[] = {
    "G\xC3\xBCltig ab",     "Gebiet",     "Aufschlag netto", "Faktor", "Mehrwertsteuer",
    "Grundpreis pro Monat", "Obergrenze", "Untergrenze"};

// One list row per terms row, in the same order as kTermColumns.
ListControl::Row RowTexts(const DynamicTariffRow& row) {
  const DynamicTariffTexts t = DynamicTariffTextsOf(row);
  return {t.validFrom, t.region, t.adders, t.factor, t.vat, t.baseFeeMonth, t.cap, t.floor};
}

// The index of the row valid from exactly `from`, or -1. OnAdd keeps at most one row per date, so
// at most one can match.
int FindTerms(const std::vector<DynamicTariffRow>& rows, DayNumber from) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].validFrom == from) return static_cast<int>(i);
  }
  return -1;
}

// The stored prices of a region as "01.01.2024 - 31.12.2024", empty when none.
std::string PriceSpan(const ExchangePriceFile& file, PriceRegion region) {
  // The first and last entries of the region, in the order the file holds them.
  const ExchangePrice* first = nullptr;
  const ExchangePrice* last = nullptr;
  for (const ExchangePrice& price : file.prices) {
    if (price.region != region) continue;
    if (first == nullptr) first = &price;
    last = &price;
  }
  if (first == nullptr) return {};
  // The end uses the last minute the last price covers. A price starting at 23:00 for 60 minutes
  // thus ends on its own day at 23:59, not at 00:00 of the next day.
  return GermanDate(GermanDay(first->start)) + " - " +
         GermanDate(GermanDay(last->start + last->minutes - 1));
}

}  // namespace

CDynamischerTarifDlg::CDynamischerTarifDlg()
    : platform::Dialog(resources::GetDialogTemplate(IDD_DYNAMISCHER_TARIF)) {
  OnCommand(IDC_DYN_IMPORT, [this] { OnImport(); });
  OnCommand(IDC_DYN_ADDER_PARTS, [this] { OnAdderParts(); });
  OnCommand(IDC_DYN_ADD, [this] { OnAdd(); });
  OnCommand(IDC_DYN_EDIT, [this] { OnEdit(); });
  OnCommand(IDC_DYN_DELETE, [this] { OnDelete(); });
  OnCommand(IDC_DYN_COMPARE, [this] { OnCompare(true); });
  OnCommand(IDC_DYN_PRINT, [this] { OnPrint(); });
  OnCommand(IDC_DYN_DAY, [this] { OnDay(); });
  // The note follows the region both when a list entry is picked and when the text is typed.
  OnComboCloseUp(IDC_DYN_REGION, [this] { ShowRegionNote(); });
  OnEditChange(IDC_DYN_REGION, [this] { ShowRegionNote(); });
}

void CDynamischerTarifDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Control(dx, IDC_DYN_TERMS, m_listTerms);
  platform::DDX_Text(dx, IDC_DYN_VALID_FROM, m_strValidFrom);
  platform::DDX_CBString(dx, IDC_DYN_REGION, m_strRegion);
  platform::DDX_Text(dx, IDC_DYN_ADDERS, m_strAdders);
  platform::DDX_Text(dx, IDC_DYN_FACTOR, m_strFactor);
  platform::DDX_Text(dx, IDC_DYN_VAT, m_strVat);
  platform::DDX_Text(dx, IDC_DYN_BASE_FEE, m_strBaseFee);
  platform::DDX_Text(dx, IDC_DYN_CAP, m_strCap);
  platform::DDX_Text(dx, IDC_DYN_FLOOR, m_strFloor);
  platform::DDX_CBString(dx, IDC_DYN_PERIOD, m_strPeriod);
  platform::DDX_Text(dx, IDC_DYN_YEAR, m_strYear);
  platform::DDX_Control(dx, IDC_DYN_LINES, m_listLines);
}

bool CDynamischerTarifDlg::OnInitDialog() {
  // Read now, not at start-up: another window may have changed the files.
  const std::filesystem::path path = DynamicTariffFilePath(m_folder);
  const FileRead read = ReadFileBytes(path);
  // The bytes as read are kept, so that StoreTerms can tell whether another window has saved
  // since. A file that could not be read is never written (m_bTermsWritable).
  m_termsBytes = read.bytes;
  m_bTermsWritable = read.readable;
  m_terms = read.bytes ? DecodeDynamicTariffFile(*read.bytes) : DynamicTariffFile{};
  m_result.reset();
  m_strValidFrom = m_strAdders = m_strFactor = m_strVat = m_strBaseFee = m_strCap = m_strFloor = "";
  // A new row starts in the region of the last stored row, or DE-LU when there is none.
  m_strRegion =
      m_terms.rows.empty() ? "DE-LU" : std::string(RegionCode(m_terms.rows.back().region));
  m_strPeriod = kCalendarYear;
  // The year the opener hands in, otherwise the year before the current one.
  m_strYear = std::to_string(m_openYear != 0 ? m_openYear : CurrentYear() - 1);
  platform::Dialog::OnInitDialog();

  m_listTerms.SetExtendedStyle(ListControl::kFullRowSelect | ListControl::kGridLines);
  int column = 0;
  for (const char* heading : kTermColumns)
    m_listTerms.InsertColumn(column++, heading, ListControl::ColumnFormat::Center, 80);
  m_listLines.SetExtendedStyle(ListControl::kFullRowSelect);
  m_listLines.InsertColumn(0, "Zeile", ListControl::ColumnFormat::Left, 900);
  if (auto* line = qobject_cast<QLabel*>(GetDlgItem(IDC_DYN_YEAR_LINE))) line->setWordWrap(true);
  // The chart fills the room its template control keeps for it.
  if (QWidget* room = GetDlgItem(IDC_DYN_CHART)) {
    auto* layout = new QVBoxLayout(room);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pChart = new TariffChartWidget(room);
    m_pChart->setAccessibleName(room->accessibleName());
    layout->addWidget(m_pChart);
  }
  // The lists and notes are filled from the file just read before the first comparison.
  ShowTerms();
  ShowPrices();
  ShowRegionNote();
  // An unreadable or damaged terms file puts its reason in place of the result. Otherwise the
  // comparison runs without message boxes, and any missing input is shown in the result line.
  if (!read.readable)
    ClearResult(std::string(kDynamicTariffFile) + " kann nicht gelesen werden. " + kUnreadable);
  else if (const std::string damaged = DamagedDynamicTariffMessage(m_terms.damaged);
           !damaged.empty())
    ClearResult(damaged);
  else
    // What is known at once is shown at once; what is missing stands instead.
    OnCompare(false);
  return true;
}

void CDynamischerTarifDlg::Tell(const std::string& message) {
  MessageBox(message, kCaption, platform::MessageIcon::Information, platform::MessageButtons::Ok);
}

bool CDynamischerTarifDlg::Ask(const std::string& question) {
  // Every question here replaces or removes a stored row: Enter keeps it.
  return MessageBox(question, kCaption, platform::MessageIcon::Question,
                    platform::MessageButtons::YesNoKeep) == platform::IDYES;
}

void CDynamischerTarifDlg::ShowTerms() {
  std::vector<ListControl::Row> rows;
  for (const DynamicTariffRow& row : m_terms.rows) rows.push_back(RowTexts(row));
  m_listTerms.SetAllItems(std::move(rows));
}

// Both regions are listed in a fixed order, DE-LU first, each with its span of stored prices. With
// none stored, the line asks for an import, or shows why the price file could not be read.
void CDynamischerTarifDlg::ShowPrices() {
  const ExchangePriceFileRead read = ReadExchangePriceFile(ExchangePriceFilePath(m_folder));
  std::string text;
  for (PriceRegion region : {PriceRegion::DeLu, PriceRegion::At}) {
    const std::string span = PriceSpan(read.file, region);
    if (span.empty()) continue;
    text += (text.empty() ? "B\xC3\xB6rsenpreise: " : ", ") + std::string(RegionName(region)) +
            " " + span;
  }
  if (text.empty())
    text = read.readable ? "Noch keine B\xC3\xB6rsenpreise: bitte den Download der "
                           "Gro\xC3\x9Fhandelspreise importieren."
                         : read.message;
  SetDlgItemText(IDC_DYN_PRICES, text);
}

void CDynamischerTarifDlg::ShowRegionNote() {
  // The field is read first so that a region just typed counts. Any stored AT row shows the note
  // too, whatever the field says.
  UpdateData(true);
  bool austria = m_strRegion == "AT";
  for (const DynamicTariffRow& row : m_terms.rows)
    austria = austria || row.region == PriceRegion::At;
  SetDlgItemText(IDC_DYN_REGION_NOTE, austria ? kAustriaNote : "");
}

// m_input is cleared with the result, so OnDay computes again instead of showing a day of an
// earlier comparison.
void CDynamischerTarifDlg::ClearResult(const std::string& why) {
  m_result.reset();
  m_input.reset();
  if (m_pChart != nullptr) m_pChart->SetComparison(std::nullopt);
  m_listLines.DeleteAllItems();
  SetDlgItemText(IDC_DYN_YEAR_LINE, why);
}

void CDynamischerTarifDlg::OnImport() {
  UpdateData(true);
  // An empty region field imports for DE-LU.
  const std::optional<PriceRegion> region =
      RegionOfCode(m_strRegion.empty() ? "DE-LU" : m_strRegion);
  if (!region) {
    Tell("Gebiet: \xE2\x80\x9E" + m_strRegion + "\xE2\x80\x9C ist unbekannt: DE-LU oder AT.");
    return;
  }
  const std::optional<QString> name = platform::PromptForFileName(
      window(),
      {platform::FileDialogKind::Open, QString(),
       QStringLiteral("B\u00f6rsenpreise (*.csv);;Alle Dateien (*)"), QStringLiteral("csv")});
  if (!name) return;
  const std::optional<std::string> bytes = ReadWholeFile(name->toStdString());
  if (!bytes) {
    Tell("Die Datei l\xC3\xA4sst sich nicht lesen: \xE2\x80\x9E" + name->toStdString() +
         "\xE2\x80\x9C.");
    return;
  }
  // The whole download is read first; any message from it stops the import before the price file
  // is touched.
  const PriceDownload download = ReadPriceDownload(*bytes, *region);
  if (!download.message.empty()) {
    Tell(download.message);
    return;
  }
  // Under the folder's lock, into what the file holds then.
  int changed = 0;
  ExchangePriceFile merged;
  const std::filesystem::path path = ExchangePriceFilePath(m_folder);
  const GuardedWrite write =
      ReplaceLocked(path, [&](const FileBytes& now) -> std::optional<std::string> {
        merged = now ? DecodeExchangePriceFile(*now) : ExchangePriceFile{};
        changed = MergePrices(merged, download.prices);
        if (changed == 0) return std::nullopt;
        return EncodeExchangePriceFile(merged);
      });
  if (write.outcome != GuardedOutcome::Written) {
    Tell(std::string(kExchangePriceFile) +
         " konnte nicht geschrieben werden.\nDie bisherige Datei ist unver\xC3\xA4ndert.");
    return;
  }
  // For example: 8784 prices read for the region, 24 of them new or changed, followed by one line
  // for each gap and any notes from the download.
  std::string message = std::to_string(download.prices.size()) + " Preise f\xC3\xBCr " +
                        std::string(RegionName(*region)) + " gelesen, " + std::to_string(changed) +
                        " davon neu oder ge\xC3\xA4ndert.";
  // The gaps are looked for in the merged file, so prices already stored close the gaps of the new
  // download.
  const std::vector<PriceGap> gaps = PriceGaps(merged.prices, *region);
  for (const PriceGap& gap : gaps) message += "\nEs fehlen Preise " + GapText(gap) + ".";
  if (const std::string notes = PriceDownloadNotes(download); !notes.empty())
    message += "\n" + notes;
  ShowPrices();
  Tell(message);
  // The new prices are compared at once, without message boxes.
  OnCompare(false);
}

void CDynamischerTarifDlg::OnAdderParts() {
  UpdateData(true);
  CAufschlagDlg& dlg = m_dlgAdders;
  const std::optional<DayNumber> from = ParseGermanDate(m_strValidFrom);
  // The adders dialog gets the year of the row's valid-from date when it parses, otherwise the
  // comparison's year field.
  dlg.m_strYear = from ? std::to_string(DateOf(*from).year) : m_strYear;
  // The field changes only when the adders dialog ends with OK and holds a sum.
  if (dlg.DoModal(window()) != platform::IDOK || !dlg.m_sum) return;
  // As the terms row writes its adders back: to 1/10000 ct.
  m_strAdders = AmountText(dlg.m_sum->total, AmountRule{4, false, false, 1000.0, true});
  SetDlgItemText(IDC_DYN_ADDERS, m_strAdders);
}

// Returns true only when the file was written. On false, m_terms keeps what the file held before,
// or what another window saved.
bool CDynamischerTarifDlg::StoreTerms(const DynamicTariffFile& file) {
  if (!m_bTermsWritable) {
    Tell(kUnreadable);
    return false;
  }
  // Written only if the file still holds the bytes read last; otherwise nothing is written.
  const GuardedWrite write = ReplaceIfUnchanged(DynamicTariffFilePath(m_folder), m_termsBytes,
                                                EncodeDynamicTariffFile(file));
  if (write.outcome == GuardedOutcome::Changed) {
    // Saved by another window since it was read: that stays, and is shown.
    m_termsBytes = write.now;
    // The other window's rows replace this dialog's rows, and the row just entered is dropped.
    m_terms = write.now ? DecodeDynamicTariffFile(*write.now) : DynamicTariffFile{};
    ShowTerms();
    Tell(ChangedWhileOpenMessage(kDynamicTariffFile));
    return false;
  }
  if (write.outcome != GuardedOutcome::Written) {
    Tell(kWriteFailed);
    return false;
  }
  // The bytes just written become the new base for the next store.
  m_termsBytes = write.now;
  m_terms = file;
  ShowTerms();
  ShowRegionNote();
  return true;
}

void CDynamischerTarifDlg::OnAdd() {
  UpdateData(true);
  // The texts are checked together; a refused row gives one message naming what is wrong.
  const DynamicTariffCheck check =
      CheckDynamicTariffTexts({m_strValidFrom, m_strRegion, m_strAdders, m_strFactor, m_strVat,
                               m_strBaseFee, m_strCap, m_strFloor});
  if (!check.row) {
    Tell(check.message);
    return;
  }
  // A row with the same valid-from date is replaced only after a yes; there is never a second row
  // for one date.
  const int same = FindTerms(m_terms.rows, check.row->validFrom);
  if (same >= 0 &&
      !Ask("Es gibt schon eine Zeile ab " + GermanDate(check.row->validFrom) + ". Ersetzen?"))
    return;
  DynamicTariffFile file = m_terms;
  if (same >= 0) file.rows.erase(file.rows.begin() + same);
  // upper_bound keeps the rows sorted by validFrom. For example, with rows from 01.01.2024 and
  // 01.01.2025, a row from 01.07.2024 goes between them.
  file.rows.insert(std::upper_bound(file.rows.begin(), file.rows.end(), *check.row,
                                    [](const DynamicTariffRow& a, const DynamicTariffRow& b) {
                                      return a.validFrom < b.validFrom;
                                    }),
                   *check.row);
  if (StoreTerms(file)) {
    // The row is found again by its date, because inserting can move it away from the selected
    // index.
    m_listTerms.SelectItem(FindTerms(m_terms.rows, check.row->validFrom));
    OnCompare(false);
  }
}

void CDynamischerTarifDlg::OnEdit() {
  const int selected = m_listTerms.GetSelectedItem();
  if (selected < 0 || selected >= static_cast<int>(m_terms.rows.size())) {
    Tell(kChooseRow);
    return;
  }
  // The selected row's texts go into the fields. Changing them and adding stores them again under
  // their date, replacing the row after a yes.
  const DynamicTariffTexts t =
      DynamicTariffTextsOf(m_terms.rows[static_cast<std::size_t>(selected)]);
  m_strValidFrom = t.validFrom;
  m_strRegion = t.region;
  m_strAdders = t.adders;
  m_strFactor = t.factor;
  m_strVat = t.vat;
  m_strBaseFee = t.baseFeeMonth;
  m_strCap = t.cap;
  m_strFloor = t.floor;
  UpdateData(false);
}

void CDynamischerTarifDlg::OnDelete() {
  const int selected = m_listTerms.GetSelectedItem();
  if (selected < 0 || selected >= static_cast<int>(m_terms.rows.size())) {
    Tell(kChooseRow);
    return;
  }
  const DayNumber from = m_terms.rows[static_cast<std::size_t>(selected)].validFrom;
  if (!Ask("Die Zeile ab " + GermanDate(from) + " l\xC3\xB6schen?")) return;
  DynamicTariffFile file = m_terms;
  // The selected index still matches m_terms, because rows change only through StoreTerms, which
  // also refreshes the list.
  file.rows.erase(file.rows.begin() + selected);
  if (StoreTerms(file)) OnCompare(false);
}

// Returns true when a comparison is shown. With `tell`, every refusal is also shown in a message
// box; otherwise only the result line says why.
bool CDynamischerTarifDlg::OnCompare(bool tell) {
  UpdateData(true);
  auto refuse = [this, tell](const std::string& message) {
    ClearResult(message);
    if (tell) Tell(message);
    return false;
  };
  // The period.
  DayNumber from = 0;
  DayNumber to = 0;
  // The billing period comes from the saved settings. A missing bound, or an end before the start,
  // is refused.
  if (m_strPeriod == kBillingPeriod) {
    const BillPeriodSettings settings = ReadBillPeriodSettings();
    if (!settings.from || !settings.to || *settings.to < *settings.from)
      return refuse(
          "Es ist kein Abrechnungszeitraum eingetragen: bitte unter \xE2\x80\x9E"
          "Abrechnung und Prognose...\xE2\x80\x9C eintragen oder ein Kalenderjahr w\xC3\xA4hlen.");
    from = *settings.from;
    to = *settings.to;
  } else {
    bool number = false;
    // A calendar year must be a whole number from 2015 to 2100 and covers 1 January to 31
    // December.
    const int year = QString::fromStdString(m_strYear).toInt(&number);
    if (!number || year < 2015 || year > 2100)
      return refuse("Jahr: \xE2\x80\x9E" + m_strYear +
                    "\xE2\x80\x9C ist kein Jahr von 2015 bis 2100.");
    from = DayOf(year, 1, 1);
    to = DayOf(year, 12, 31);
  }

  ComparisonInput input;
  input.from = from;
  input.to = to;
  input.terms = m_terms.rows;
  if (input.terms.empty())
    return refuse(
        "Es ist kein dynamischer Tarif eingetragen: bitte geben Sie seine "
        "Aufschl\xC3\xA4ge ein und w\xC3\xA4hlen Sie \xE2\x80\x9EHinzuf\xC3\xBCgen\xE2\x80\x9C.");

  const ExchangePriceFileRead prices = ReadExchangePriceFile(ExchangePriceFilePath(m_folder));
  if (!prices.readable) return refuse(prices.message);
  // Prices are taken for the German days of the period, converted to UTC minutes.
  const UtcMinutes begin = GermanDayBeginUtc(from);
  const UtcMinutes end = GermanDayEndUtc(to);
  std::vector<PriceRegion> regions;
  // Prices are collected once for each region named by any terms row, even when several rows share
  // a region.
  for (const DynamicTariffRow& row : input.terms) {
    if (std::find(regions.begin(), regions.end(), row.region) != regions.end()) continue;
    regions.push_back(row.region);
    const std::vector<ExchangePrice> some = PricesOf(prices.file, row.region, begin, end);
    input.prices.insert(input.prices.end(), some.begin(), some.end());
  }
  // Sorted by start, then region, so the prices of two regions lie in one time-ordered list.
  std::sort(input.prices.begin(), input.prices.end(),
            [](const ExchangePrice& a, const ExchangePrice& b) {
              return a.start != b.start ? a.start < b.start : a.region < b.region;
            });

  const TariffFileRead tariffs = ReadTariffFile(TariffFilePath(m_folder));
  if (!tariffs.readable) return refuse(tariffs.message);
  double settingsPrice = 0;
  double settingsBaseFee = 0;
  // The saved price and base fee are read only when the tariff file has no rows; otherwise both
  // stay 0 and the file's rows are used.
  if (tariffs.file.rows.empty()) {
    settingsPrice = ReadSetting(kPriceFile).value;
    settingsBaseFee = ReadSetting(kBaseFeeFile).value;
  }
  input.fixedTariffs = TariffsOrSettings(tariffs.file.rows, settingsPrice, settingsBaseFee);

  const ZaehlerbuchFile book = ReadZaehlerbuch(ZaehlerbuchPath(m_folder));
  if (!book.readable) return refuse(book.message);
  const LastgangFile lastgang = ReadLastgang(LastgangPath(m_folder));
  if (!lastgang.readable) return refuse(lastgang.message);
  ConsumptionSources sources;
  sources.readings = book.book.readings;
  // Only the Lastgang's intervals are handed on.
  for (const LastgangRow& row : lastgang.lastgang.rows) sources.lastgang.push_back(row.interval);
  sources.openYearKwh = m_openYearKwh;
  sources.openYear = m_openYear;
  PeriodQuarterHours consumption = ConsumptionOfPeriod(sources, from, to);
  // No quarter-hours means no comparison; the reason comes from ConsumptionOfPeriod.
  if (consumption.quarters.empty()) return refuse(consumption.message);
  input.profile = consumption.profile;
  input.lowTariffDays = std::move(consumption.lowTariffDays);
  input.consumption = std::move(consumption.quarters);

  TariffComparisonOutcome outcome = CompareTariffs(input);
  if (!outcome.comparison) return refuse(outcome.message);
  m_result = std::move(outcome.comparison);
  // The input is kept, shared and read-only, for the day dialog, which recomputes its days from
  // it.
  m_input = std::make_shared<const ComparisonInput>(std::move(input));
  // The lines use the region of the first row, which is the earliest valid-from date because the
  // rows are kept sorted.
  const PriceRegion region = m_input->terms.front().region;
  std::vector<ListControl::Row> rows;
  for (const std::string& line : ComparisonLines(*m_result, region)) rows.push_back({line});
  rows.push_back({"Die teuersten Zeiten:"});
  // Each costly interval gets its own line under the heading.
  for (const CostlyInterval& interval : m_result->costliest)
    rows.push_back({CostlyIntervalLine(interval)});
  m_listLines.SetAllItems(std::move(rows));
  SetDlgItemText(IDC_DYN_YEAR_LINE, YearLine(*m_result) + "\n" + BasisLine(*m_result));
  if (m_pChart != nullptr) m_pChart->SetComparison(m_result);
  return true;
}

void CDynamischerTarifDlg::OnPrint() {
  // What is printed is what the files say now.
  if (!OnCompare(true)) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  if (!platform::DoPrintDialog(window(), printer, platform::PrintDialogKind::Print)) return;
  const std::time_t now = std::time(nullptr);
  std::tm localTime{};
  localtime_r(&now, &localTime);
  // A copy, so the page is drawn from the comparison that was just computed.
  const TariffComparison comparison = *m_result;
  const PriceRegion region = m_terms.rows.front().region;
  platform::PrintOnePage(printer, QStringLiteral("Wattimo"),
                         [&](platform::Canvas& dc, QSize printableArea) {
                           DrawTariffReport(dc, printableArea, comparison, region, localTime);
                         });
}

void CDynamischerTarifDlg::OnDay() {
  // The day shown is the comparison's: computed now when none is shown.
  if (!m_result && !OnCompare(true)) return;
  m_dlgDay.m_input = m_input;
  // The day dialog opens on the day of the first costly interval, or on the period's last day when
  // there is none.
  m_dlgDay.m_firstDay =
      m_result->costliest.empty() ? m_result->to : GermanDay(m_result->costliest.front().start);
  m_dlgDay.DoModal(window());
}

void CDynamischerTarifDlg::OnOK() {
  // Nothing is stored here: every change was written when it was made.
  EndDialog(platform::IDOK);
}

std::optional<ControlColors> CDynamischerTarifDlg::OnCtlColor(int controlId) {
  // The dialog's background, then colours by control group: buttons and combos plain, result texts
  // as results, labels shaded, edit fields as inputs.
  if (controlId == platform::kDialogItself) return palette::kBackground;
  return platform::FindControlColors(
      {
          {{platform::IDOK, platform::IDCANCEL, IDC_DYN_IMPORT, IDC_DYN_COMPARE, IDC_DYN_PRINT,
            IDC_DYN_DAY, IDC_DYN_ADDER_PARTS, IDC_DYN_ADD, IDC_DYN_EDIT, IDC_DYN_DELETE,
            IDC_DYN_REGION, IDC_DYN_PERIOD},
           palette::kPlain},
          {{IDC_DYN_PRICES, IDC_DYN_YEAR_LINE, IDC_DYN_REGION_NOTE}, palette::kResult},
          {{IDC_STATIC}, palette::kLabelShaded},
          {{IDC_DYN_VALID_FROM, IDC_DYN_ADDERS, IDC_DYN_FACTOR, IDC_DYN_VAT, IDC_DYN_BASE_FEE,
            IDC_DYN_CAP, IDC_DYN_FLOOR, IDC_DYN_YEAR},
           palette::kInput},
      },
      controlId);
}
