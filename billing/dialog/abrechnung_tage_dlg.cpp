// The bill by days in the dialog: the period and the advances in, the
// supplier's lines, the results and the cost line out.
#include "billing/dialog/abrechnung_tage_dlg.h"

#include "billing/dialog/bill_report.h"
#include "billing/dialog/report_page.h"
#include "billing/dialog/tarife_dlg.h"
#include "billing/forecast/forecast_settings_file.h"
#include "billing/period/bill_from_household_files.h"
#include "billing/period/bill_texts.h"
#include "billing/period/period_settings_file.h"
#include "billing/tariffs/tariff_file.h"
#include "loadcurve/lastgang_days.h"
#include "loadcurve/lastgang_file.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

using platform::ControlColors;
using platform::ListControl;

const char kCaption[] = "Abrechnung und Prognose...";
const char kSaveFailed[] =
    "Die Abrechnungsdaten konnten nicht gespeichert werden.\n"
    "Die bisherige Datei ist unverändert.";

// Compares the seven field texts as typed, not their values: "100" and "100,00" differ, so
// retyping a figure in another form makes "Zurück" compute once more before it stores.
bool SameFields(const BillTexts& a, const BillTexts& b) {
  return a.from == b.from && a.to == b.to && a.advance == b.advance &&
         a.advanceCount == b.advanceCount && a.dueDay == b.dueDay && a.changeFrom == b.changeFrom &&
         a.newAdvance == b.newAdvance;
}

}  // namespace

// Each button runs its handler on this dialog; OnCalculate's result is dropped here because a
// refusal has already shown its message and cleared the results.
CAbrechnungTageDlg::CAbrechnungTageDlg()
    : platform::Dialog(resources::GetDialogTemplate(IDD_ABRECHNUNG_TAGE)) {
  OnCommand(IDC_BILL_DAYS_CALCULATE, [this] { OnCalculate(); });
  OnCommand(IDC_BILL_DAYS_PRINT, [this] { OnPrint(); });
  OnCommand(IDC_BILL_DAYS_TARIFFS, [this] { OnTariffs(); });
}

void CAbrechnungTageDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Text(dx, IDC_BILL_DAYS_FROM, m_strFrom);
  platform::DDX_Text(dx, IDC_BILL_DAYS_TO, m_strTo);
  platform::DDX_Text(dx, IDC_BILL_DAYS_ADVANCE, m_strAdvance);
  platform::DDX_CBString(dx, IDC_BILL_DAYS_COUNT, m_strAdvanceCount);
  platform::DDX_Text(dx, IDC_BILL_DAYS_DUE_DAY, m_strDueDay);
  platform::DDX_Text(dx, IDC_BILL_DAYS_CHANGE_FROM, m_strChangeFrom);
  platform::DDX_Text(dx, IDC_BILL_DAYS_NEW_ADVANCE, m_strNewAdvance);
  platform::DDX_Control(dx, IDC_BILL_DAYS_LINES, m_listLines);
  platform::DDX_Text(dx, IDC_BILL_DAYS_KWH, m_strMeasured);
  platform::DDX_Text(dx, IDC_BILL_DAYS_ESTIMATED, m_strEstimated);
  platform::DDX_Text(dx, IDC_BILL_DAYS_COST, m_strCost);
  platform::DDX_Text(dx, IDC_BILL_DAYS_ADVANCES, m_strAdvances);
  platform::DDX_Text(dx, IDC_BILL_DAYS_DIFFERENCE, m_strDifference);
  platform::DDX_Text(dx, IDC_BILL_DAYS_SUGGESTED, m_strSuggested);
  platform::DDX_Text(dx, IDC_BILL_DAYS_MEASURED, m_strMeasuredDays);
  platform::DDX_Text(dx, IDC_BILL_DAYS_BASIS, m_strBasis);
}

bool CAbrechnungTageDlg::OnInitDialog() {
  // Every opening starts from what is stored.
  m_settingsRead = ReadDataFolderBytes(kBillingSettingsFile);
  ShowStored(m_settingsRead);
  // The same dialog object can open again; without these resets, a bill or computed fields from an
  // earlier opening would let "Zurück" store fields the household never saw a bill for.
  m_bill.reset();
  m_computedTexts.reset();
  m_strMeasured = m_strEstimated = m_strCost = m_strAdvances = m_strDifference = m_strSuggested =
      m_strMeasuredDays = m_strBasis = "";
  platform::Dialog::OnInitDialog();

  m_listLines.SetExtendedStyle(ListControl::kFullRowSelect | ListControl::kGridLines);
  m_listLines.InsertColumn(0, "Rechnungszeile", ListControl::ColumnFormat::Left, 600);
  m_listLines.SetBkColor(palette::kResultColor);
  m_listLines.SetTextBkColor(palette::kResultColor);

  // The cost line takes the place the template keeps for it.
  if (QWidget* place = GetDlgItem(IDC_BILL_DAYS_COST_LINE)) {
    m_costLine = new CostLineWidget(window());
    m_costLine->setGeometry(place->geometry());
    place->hide();
    m_costLine->show();
  }
  return true;
}

// Reads the members only, so the caller must first call UpdateData(true), as OnCalculate and OnOK
// do.
BillTexts CAbrechnungTageDlg::FieldTexts() const {
  BillTexts texts;
  texts.from = m_strFrom;
  texts.to = m_strTo;
  texts.advance = m_strAdvance;
  texts.advanceCount = m_strAdvanceCount;
  texts.dueDay = m_strDueDay;
  texts.changeFrom = m_strChangeFrom;
  texts.newAdvance = m_strNewAdvance;
  return texts;
}

// Results are cleared before the message shows, so no figure from an earlier bill stands beside a
// refusal.
void CAbrechnungTageDlg::Refuse(const std::string& message) {
  ClearResults();
  MessageBox(message, kCaption, platform::MessageIcon::Information, platform::MessageButtons::Ok);
}

// Reads Tarife.csv and, when a path is set, Lastgang.csv afresh on each call, so tariff edits
// count at once. The first failure, in that order, refuses and returns false with the results
// cleared.
bool CAbrechnungTageDlg::OnCalculate() {
  UpdateData(true);
  const TariffFileRead tariffs = ReadTariffFile(m_pathTariffs);
  if (!tariffs.readable) {
    Refuse(tariffs.message);
    return false;
  }
  LastgangFile lastgang;
  if (!m_pathLastgang.empty()) lastgang = ReadLastgang(m_pathLastgang);
  if (!lastgang.readable) {
    Refuse(lastgang.message);
    return false;
  }
  BookBillRequest request;
  request.readings = m_readings;
  request.lastgang = CompleteLastgangDays(lastgang.lastgang.rows);
  request.tariffRows = tariffs.file.rows;
  request.settingsPrice = m_dPrice;
  request.settingsBaseFee = m_dBaseFee;
  request.texts = FieldTexts();
  BillOutcome outcome = BillFromBook(request);
  if (!outcome.bill) {
    Refuse(outcome.message);
    return false;
  }
  // Only a bill that was built records its fields; OnOK stores nothing unless they match the
  // fields it finds.
  m_bill = std::move(outcome.bill);
  m_computedTexts = request.texts;
  ShowBill();
  return true;
}

void CAbrechnungTageDlg::ClearResults() {
  m_bill.reset();
  m_computedTexts.reset();
  m_listLines.DeleteAllItems();
  m_strMeasured = m_strEstimated = m_strCost = m_strAdvances = m_strDifference = m_strSuggested =
      m_strMeasuredDays = m_strBasis = "";
  if (m_costLine) m_costLine->SetBill(std::nullopt, m_today);
  // Pushes the emptied texts to the controls; without it the old figures would stay on screen.
  UpdateData(false);
}

// Precondition: m_bill holds a value, and BillSummaryLines gives at least nine lines, since
// indices one to eight are read; line zero, the period, gets no result field.
void CAbrechnungTageDlg::ShowBill() {
  const Bill& bill = *m_bill;
  std::vector<ListControl::Row> rows;
  for (const BillLine& line : bill.lines) rows.push_back({BillLineText(line)});
  m_listLines.SetAllItems(std::move(rows));
  const std::vector<std::string> summary = BillSummaryLines(bill);
  // As the command line prints them: period, measured, estimated, cost,
  // advances, difference, suggestion, measured days, basis.
  m_strMeasured = summary[1];
  m_strEstimated = summary[2];
  m_strCost = summary[3];
  m_strAdvances = summary[4];
  m_strDifference = summary[5];
  m_strSuggested = summary[6];
  m_strMeasuredDays = summary[7];
  m_strBasis = summary[8];
  if (m_costLine) m_costLine->SetBill(bill, m_today);
  UpdateData(false);
}

void CAbrechnungTageDlg::OnPrint() {
  // What is printed is what the fields say now.
  if (!OnCalculate()) return;
  const Bill bill = *m_bill;
  PrintReportPage(window(), [&](platform::Canvas& dc, const std::tm& localTime) {
    DrawBillReport(dc, m_strDocumentTitle, localTime, bill, m_today);
  });
}

// When no bill is shown nothing is computed afterwards; when one is and the new tariffs are
// refused, Refuse clears it.
void CAbrechnungTageDlg::OnTariffs() {
  CTarifeDlg tariffs;
  tariffs.m_pathTariffs = m_pathTariffs;
  tariffs.DoModal(window());
  // The bill shown stands on the tariffs as they are now.
  if (m_bill) OnCalculate();
}

void CAbrechnungTageDlg::ShowStored(const DataFolderBytes& files) {
  // The billing settings and the period settings share one file, so both decoders get the same
  // bytes; when BytesThatCount gives nothing, each decodes an empty text.
  const std::string& bytes = BytesThatCount(files).value_or("");
  const BillTexts stored =
      StoredBillTexts(DecodeBillingSettings(bytes), DecodeBillPeriodSettings(bytes), m_readings);
  m_strFrom = stored.from;
  m_strTo = stored.to;
  m_strAdvance = stored.advance;
  m_strAdvanceCount = stored.advanceCount;
  m_strDueDay = stored.dueDay;
  m_strChangeFrom = stored.changeFrom;
  m_strNewAdvance = stored.newAdvance;
}

// A changed field means OnCalculate runs and the dialog stays open even on success; only a second
// "Zurück" with the same fields goes on to store.
void CAbrechnungTageDlg::OnOK() {
  UpdateData(true);
  const BillTexts texts = FieldTexts();
  // A household that typed and left would keep an advance it never saw
  // the bill for: it sees the bill first.
  if (!m_computedTexts || !SameFields(*m_computedTexts, texts)) {
    OnCalculate();
    return;
  }
  // Checked again because storing needs the plan, whose advance count is stored rather than the
  // typed text.
  const BillPlanCheck check = CheckBillTexts(texts);
  if (!check.plan) {
    Refuse(check.message);
    return;
  }
  // Starts from the settings as read at opening, so every other value in them keeps its stored
  // value; only the advance and its count come from the fields.
  BillingSettings billing = DecodeBillingSettings(BytesThatCount(m_settingsRead).value_or(""));
  billing.advance = texts.advance;
  billing.advanceCount = check.plan->advances.count;
  const GuardedFolderWrite write =
      UpdateBillSettings(m_settingsRead, billing, PeriodSettingsOf(*check.plan, texts));
  if (write.outcome == GuardedOutcome::Changed) {
    // Saved by another window since it was read: that stays, and is shown.
    m_settingsRead = write.now;
    ShowStored(m_settingsRead);
    ClearResults();
    MessageBox(ChangedWhileOpenMessage(kBillingSettingsFile), kCaption,
               platform::MessageIcon::Information, platform::MessageButtons::Ok);
    return;
  }
  // Any other outcome keeps the dialog open with the fields as typed; the message says the earlier
  // file is unchanged.
  if (write.outcome != GuardedOutcome::Written) {
    MessageBox(kSaveFailed, kCaption, platform::MessageIcon::Information,
               platform::MessageButtons::Ok);
    return;
  }
  EndDialog(platform::IDOK);
}

std::optional<ControlColors> CAbrechnungTageDlg::OnCtlColor(int controlId) {
  // The dialog's own background first, then the groups: buttons and the count box plain, result
  // fields in the result colour, labels shaded, typed fields as inputs.
  if (controlId == platform::kDialogItself) return palette::kBackground;
  return platform::FindControlColors(
      {
          {{platform::IDOK, platform::IDCANCEL, IDC_BILL_DAYS_CALCULATE, IDC_BILL_DAYS_PRINT,
            IDC_BILL_DAYS_TARIFFS, IDC_BILL_DAYS_COUNT},
           palette::kPlain},
          {{IDC_BILL_DAYS_KWH, IDC_BILL_DAYS_ESTIMATED, IDC_BILL_DAYS_COST, IDC_BILL_DAYS_ADVANCES,
            IDC_BILL_DAYS_DIFFERENCE, IDC_BILL_DAYS_SUGGESTED, IDC_BILL_DAYS_MEASURED,
            IDC_BILL_DAYS_BASIS},
           palette::kResult},
          {{IDC_STATIC}, palette::kLabelShaded},
          {{IDC_BILL_DAYS_FROM, IDC_BILL_DAYS_TO, IDC_BILL_DAYS_ADVANCE, IDC_BILL_DAYS_DUE_DAY,
            IDC_BILL_DAYS_CHANGE_FROM, IDC_BILL_DAYS_NEW_ADVANCE},
           palette::kInput},
      },
      controlId);
}
