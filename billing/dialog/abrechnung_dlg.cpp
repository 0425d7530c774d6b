// The bill forecast dialog: settings in, forecast out, nothing stored from
// input that does not hold.
#include "billing/dialog/abrechnung_dlg.h"

#include "billing/dialog/forecast_report.h"
#include "billing/dialog/report_page.h"
#include "billing/forecast/forecast_request.h"
#include "billing/forecast/forecast_settings_file.h"
#include "platform/frame/file_dialog.h"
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

// The order of kColumns matches the four texts each row gets in ShowForecast.
struct Column {
  const char* heading;
  int width;
};
// "Stand" is wide enough for "aus Haushalt 2027.kwh".
constexpr Column kColumns[] = {{"Monat", 85}, {"kWh", 95}, {"Euro", 85}, {"Stand", 150}};

}  // namespace

// Each of the three buttons goes to its handler; OK and Cancel go through OnOK and the base
// dialog.
CAbrechnungDlg::CAbrechnungDlg() : platform::Dialog(resources::GetDialogTemplate(IDD_ABRECHNUNG)) {
  OnCommand(IDC_BILL_CALCULATE, [this] { OnCalculate(); });
  OnCommand(IDC_BILL_PRINT, [this] { OnPrint(); });
  OnCommand(IDC_BILL_CHOOSE_PREVIOUS, [this] { OnChoosePreviousYear(); });
}

// Binds each control to its string member; the handlers below call UpdateData(true) before reading
// the fields and UpdateData(false) after changing them.
void CAbrechnungDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Text(dx, IDC_BILL_ADVANCE, m_strAdvance);
  platform::DDX_CBString(dx, IDC_BILL_COUNT, m_strAdvanceCount);
  platform::DDX_CBString(dx, IDC_BILL_FIRST_MONTH, m_strFirstMonth);
  platform::DDX_CBString(dx, IDC_BILL_CHANGE_MONTH, m_strChangeMonth);
  platform::DDX_Text(dx, IDC_BILL_NEW_PRICE, m_strNewPrice);
  platform::DDX_Text(dx, IDC_BILL_NEW_BASE_FEE, m_strNewBaseFee);
  platform::DDX_Text(dx, IDC_BILL_PREVIOUS_YEAR, m_strPreviousYear);
  platform::DDX_Control(dx, IDC_BILL_MONTHS, m_listMonths);
  platform::DDX_Text(dx, IDC_BILL_YEAR_KWH, m_strYearKwh);
  platform::DDX_Text(dx, IDC_BILL_YEAR_EURO, m_strYearEuro);
  platform::DDX_Text(dx, IDC_BILL_ADVANCES, m_strAdvances);
  platform::DDX_Text(dx, IDC_BILL_DIFFERENCE, m_strDifference);
  platform::DDX_Text(dx, IDC_BILL_SUGGESTED, m_strSuggested);
  platform::DDX_Text(dx, IDC_BILL_BASIS, m_strBasis);
}

// m_settingsRead keeps the bytes as read, so that OnOK can tell whether another window saved the
// file in the meantime.
bool CAbrechnungDlg::OnInitDialog() {
  // Every opening starts from what is stored and from the open file.
  m_settingsRead = ReadDataFolderBytes(kBillingSettingsFile);
  // When BytesThatCount gives nothing, an empty text is decoded instead.
  ShowStored(DecodeBillingSettings(BytesThatCount(m_settingsRead).value_or("")));
  m_strPreviousYear.clear();
  if (!m_strDocumentPath.empty()) {
    // A proposal is only looked for when a document path is known; otherwise the previous-year
    // field stays empty.
    if (const auto proposal = ProposePreviousYear(m_strDocumentPath))
      m_strPreviousYear = proposal->string();
  }
  m_strPriceAsIs.clear();
  m_strBaseFeeAsIs.clear();
  m_forecast.reset();
  m_computedTexts.clear();
  m_computedSettings.reset();
  m_strYearKwh = m_strYearEuro = m_strAdvances = m_strDifference = m_strSuggested = m_strBasis = "";
  platform::Dialog::OnInitDialog();

  // The columns are added after the base OnInitDialog, once m_listMonths is bound to its control.
  m_listMonths.SetExtendedStyle(ListControl::kFullRowSelect | ListControl::kGridLines);
  int column = 0;
  for (const Column& c : kColumns) {
    m_listMonths.InsertColumn(column++, c.heading, ListControl::ColumnFormat::Center, c.width);
  }
  m_listMonths.SetBkColor(palette::kResultColor);
  m_listMonths.SetTextBkColor(palette::kResultColor);
  return true;
}

void CAbrechnungDlg::Tell(const std::string& message) {
  MessageBox(message, kCaption, platform::MessageIcon::Information, platform::MessageButtons::Ok);
}

// The shown forecast is cleared first, so no result from earlier fields stands beside a refusal,
// and OnOK then finds no computed settings.
void CAbrechnungDlg::Refuse(const std::string& message) {
  ClearResults();
  Tell(message);
}

// asked remembers a field text the user declined to correct, so the same text is not asked about
// twice. Yes writes the corrected text into both the field and the settings, and a field changed
// later is asked about again.
void CAbrechnungDlg::AskAboutCents(const std::optional<CentsQuestion>& question, std::string& field,
                                   std::string& asked, std::string& setting) {
  if (!question || field == asked) return;
  if (MessageBox(question->question, kCaption, platform::MessageIcon::Question,
                 platform::MessageButtons::YesNo) == platform::IDYES) {
    field = question->corrected;
    setting = question->corrected;
  } else {
    asked = field;
  }
}

std::optional<BillingSettings> CAbrechnungDlg::TakeSettings() {
  UpdateData(true);
  SettingsCheck check = CheckBillingTexts({m_strAdvance, m_strAdvanceCount, m_strFirstMonth,
                                           m_strChangeMonth, m_strNewPrice, m_strNewBaseFee});
  if (!check.settings) {
    Refuse(check.message);
    return std::nullopt;
  }
  BillingSettings& settings = *check.settings;
  // Copies taken before the questions, so the controls are rewritten only when an answer changed a
  // field.
  const std::string price = m_strNewPrice;
  const std::string fee = m_strNewBaseFee;
  AskAboutCents(NewPriceInCents(settings), m_strNewPrice, m_strPriceAsIs, settings.newPrice);
  AskAboutCents(NewBaseFeeInCents(settings), m_strNewBaseFee, m_strBaseFeeAsIs,
                settings.newBaseFee);
  if (m_strNewPrice != price || m_strNewBaseFee != fee) UpdateData(false);
  return settings;
}

// Returns true only when a forecast is shown; OnPrint depends on that.
bool CAbrechnungDlg::OnCalculate() {
  const std::optional<BillingSettings> settings = TakeSettings();
  if (!settings) return false;
  ForecastRequest request;
  request.year = m_year;
  request.tariff = m_tariff;
  request.settings = *settings;
  request.openFile = m_strDocumentPath;
  request.previousYearFile = m_strPreviousYear;
  request.currentYear = CurrentYear();
  const ForecastOutcome outcome = RunForecast(request);
  if (!outcome.forecast) {
    Refuse(outcome.message);
    return false;
  }
  m_forecast = outcome.texts;
  // The snapshot is taken after TakeSettings may have corrected fields, so OnOK compares against
  // what the user now sees.
  m_computedTexts = FieldTexts();
  m_computedSettings = *settings;
  ShowForecast();
  // The notice comes after the forecast is shown, so the figures are on screen while the user
  // reads it.
  if (!outcome.notice.empty()) Tell(outcome.notice);
  return true;
}

// OnOK compares these element by element with m_computedTexts. The previous-year path is included,
// so changing only that file also calls for a new calculation.
std::vector<std::string> CAbrechnungDlg::FieldTexts() const {
  return {m_strAdvance,  m_strAdvanceCount, m_strFirstMonth,  m_strChangeMonth,
          m_strNewPrice, m_strNewBaseFee,   m_strPreviousYear};
}

void CAbrechnungDlg::ClearResults() {
  m_forecast.reset();
  m_computedTexts.clear();
  m_computedSettings.reset();
  m_listMonths.DeleteAllItems();
  m_strYearKwh = m_strYearEuro = m_strAdvances = m_strDifference = m_strSuggested = m_strBasis = "";
  UpdateData(false);
}

// m_forecast must hold a value; its only caller sets it just before.
void CAbrechnungDlg::ShowForecast() {
  const ForecastTexts& texts = *m_forecast;
  std::vector<ListControl::Row> rows;
  for (const ForecastRowTexts& row : texts.rows) {
    rows.push_back({row.month, row.kwh, row.euro, row.state});
  }
  m_listMonths.SetAllItems(std::move(rows));
  m_strYearKwh = texts.yearKwh;
  m_strYearEuro = texts.yearEuro;
  m_strAdvances = texts.advances;
  m_strDifference = texts.difference;
  m_strSuggested = texts.suggested;
  m_strBasis = texts.basis;
  UpdateData(false);
}

void CAbrechnungDlg::OnPrint() {
  // What is printed is what the fields say now.
  if (!OnCalculate()) return;
  // The drawing callback captures by reference, so it reads this local copy of the texts.
  const ForecastTexts texts = *m_forecast;
  PrintReportPage(window(), [&](platform::Canvas& dc, const std::tm& localTime) {
    DrawForecastReport(dc, m_strDocumentTitle, localTime, texts);
  });
}

// The fields are read first, because UpdateData(false) below writes every member back into its
// control and would otherwise drop text typed since the last exchange.
void CAbrechnungDlg::OnChoosePreviousYear() {
  UpdateData(true);
  const std::optional<QString> chosen = platform::PromptForFileName(
      window(), {platform::FileDialogKind::Open, QString::fromStdString(m_strPreviousYear),
                 QStringLiteral("Wattimo Files (*.kwh)"), QStringLiteral("kwh")});
  if (!chosen) return;
  m_strPreviousYear = chosen->toStdString();
  UpdateData(false);
}

// Only the members are set; the caller's later data exchange shows them, as ClearResults does
// after the reload in OnOK.
void CAbrechnungDlg::ShowStored(const BillingSettings& settings) {
  const BillingTexts stored = TextsOf(settings);
  m_strAdvance = stored.advance;
  m_strAdvanceCount = stored.advanceCount;
  m_strFirstMonth = stored.firstMonth;
  m_strChangeMonth = stored.priceChangeMonth;
  m_strNewPrice = stored.newPrice;
  m_strNewBaseFee = stored.newBaseFee;
}

void CAbrechnungDlg::OnOK() {
  UpdateData(true);
  // A household that typed and left would keep an advance it never saw
  // the answer for: it sees the answer first.
  if (!m_computedSettings || FieldTexts() != m_computedTexts) {
    OnCalculate();
    return;
  }
  // The file is written only if it still holds the bytes read at opening; any outcome other than
  // Written or Changed counts as a failed save.
  const GuardedFolderWrite write = UpdateBillingSettings(m_settingsRead, *m_computedSettings);
  if (write.outcome == GuardedOutcome::Changed) {
    // Saved by another window since it was read: that stays, and is shown.
    m_settingsRead = write.now;
    ShowStored(DecodeBillingSettings(BytesThatCount(m_settingsRead).value_or("")));
    // ClearResults also drops m_computedSettings, so the next OK first recalculates from the
    // stored settings now shown.
    ClearResults();
    Tell(ChangedWhileOpenMessage(kBillingSettingsFile));
    return;
  }
  if (write.outcome != GuardedOutcome::Written) {
    Tell(kSaveFailed);
    return;
  }
  EndDialog(platform::IDOK);
}

// The dialog itself gets the background colour; every other control takes the colours of the group
// that lists its id.
std::optional<ControlColors> CAbrechnungDlg::OnCtlColor(int controlId) {
  if (controlId == platform::kDialogItself) return palette::kBackground;
  return platform::FindControlColors(
      {
          {{platform::IDOK, platform::IDCANCEL, IDC_BILL_CALCULATE, IDC_BILL_PRINT,
            IDC_BILL_ADVANCE, IDC_BILL_COUNT, IDC_BILL_FIRST_MONTH, IDC_BILL_CHANGE_MONTH,
            IDC_BILL_PREVIOUS_YEAR, IDC_BILL_CHOOSE_PREVIOUS},
           palette::kPlain},
          {{IDC_BILL_YEAR_KWH, IDC_BILL_YEAR_EURO, IDC_BILL_ADVANCES, IDC_BILL_DIFFERENCE,
            IDC_BILL_SUGGESTED, IDC_BILL_BASIS},
           palette::kResult},
          {{IDC_STATIC}, palette::kLabelShaded},
          {{IDC_BILL_NEW_PRICE, IDC_BILL_NEW_BASE_FEE}, palette::kInput},
      },
      controlId);
}
