// The meter reading dialog: the month's consumption and cost from the two
// readings, the price and the base fee, with the hints the user gets on the way.
#include "chart/zaehlerdaten_dlg.h"

#include <QPainter>
#include <string_view>

#include "record/meter_month.h"
#include "record/months.h"
#include "record/number_text.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

using platform::ControlColors;
using platform::MessageButtons;
using platform::MessageIcon;

// The question timer's id, which OnStartupTimer hands to AskOnFirstTick so that only this timer's
// ticks are counted.
constexpr int kStartupTimer = 1;
constexpr int kStartupTimerPeriod = 1000;

// Stands in the month combo until a month is picked; OnCalculate compares m_strMonth with this
// text to tell that no month was chosen.
constexpr char kNoMonth[] = "Monat wählen";

constexpr char kPriceRequestCaption[] = "Kosten pro kWH...";
constexpr char kPriceRequest[] =
    "Bitte geben Sie den Strompreis in das        \n"
    "Eingabefeld < Preis pro kWH > ein.           \n"
    "                                             \n"
    "Die Kosten pro Kilowattstunde, erfahren      \n"
    "Sie bei Ihrem Stromanbieter.                 \n"
    "                                             \n"
    "Sie können auch noch die Monatliche          \n"
    "Grundgebühr mit angeben (muß nicht unbedingt \n"
    "angegeben werden).                           \n";

constexpr char kWrongInputCaption[] = "Falsche Eingabe...";
// Shown only when the end reading is below the start; equal readings pass and give 0 kWh.
constexpr char kWrongInput[] =
    "Falsche Eingabe!                    \n"
    "                                 \n"
    "Zählerstand Monatsanfang ist größer \n"
    "als Zählerstand Monatsende.         \n"
    "Verbrauchte Kilowattstunden werden  \n"
    "nicht berechnet.";

constexpr char kMissingMonthCaption[] = "Fehlende Eingabe...";
constexpr char kMissingMonth[] =
    "Fehlende Eingabe!                  \n"
    "                                   \n"
    "Wählen Sie zuerst einen Monat aus. \n"
    "Verbrauchte Kilowattstunden werden \n"
    "nicht berechnet.";

// The existing-data message; its lines are 39 characters wide, the month's
// line padded to match.
constexpr std::size_t kExistingDataWidth = 39;
constexpr char kExistingDataHead[] = "Es sind bereits Daten für den          \n";
constexpr char kExistingDataTail[] =
    "                                       \n"
    "Wenn Sie auf den Botton < Übernehmen > \n"
    "klicken, werden die vorhandenen Daten  \n"
    "überschrieben.";

// Readings, markers and ticks shared by the dialog's handlers for the run.
double s_dMeterStart = 0;
double s_dMeterEnd = 0;
// Both markers are set and cleared again within one OnCalculate call, so no error carries over to
// the next click.
bool s_bWrongInput = false;
bool s_bMissingMonth = false;
// Namespace-scope, like the readings above, so every opening of the dialog shares it; it goes by
// reference to StartQuestionTimer and AskOnFirstTick.
int s_nTimerTicks = 0;

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "März" is 4 characters but 5
// bytes.
std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char byte : utf8) {
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// Pads by characters, not bytes, so a month with an umlaut lines up: "Monat Januar vorhanden!" has
// 23 characters and gets 16 blanks to reach 39. A line of 39 or more is left as it is.
std::string ExistingDataText(std::string_view month) {
  std::string line = "Monat " + std::string(month) + " vorhanden!";
  const std::size_t width = CharacterCount(line);
  if (width < kExistingDataWidth) line.append(kExistingDataWidth - width, ' ');
  return kExistingDataHead + line + "\n" + kExistingDataTail;
}

std::string ExistingDataCaption(std::string_view month) {
  return "Daten " + std::string(month) + "..";
}

}  // namespace

// Binds the two buttons to their commands, the four edits to their text changes and the month
// combo to its close-up.
CZaehlerdatenDlg::CZaehlerdatenDlg()
    : platform::Dialog(resources::GetDialogTemplate(IDD_ZAEHLERDATEN)) {
  OnCommand(IDC_METER_NEW_MONTH, [this] { OnNewMonth(); });
  OnCommand(IDC_METER_CALCULATE, [this] { OnCalculate(); });
  OnEditChange(IDC_METER_START, [this] { OnStartChanged(); });
  OnEditChange(IDC_METER_END, [this] { OnEndChanged(); });
  OnEditChange(IDC_METER_PRICE, [this] { OnPriceChanged(); });
  OnEditChange(IDC_METER_BASE_FEE, [this] { OnBaseFeeChanged(); });
  OnComboCloseUp(IDC_METER_MONTH, [this] { OnMonthCloseUp(); });
}

// Readings, price and base fee are exchanged as text, so the controls keep what was typed; only
// the two results go through as numbers.
void CZaehlerdatenDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_CBString(dx, IDC_METER_MONTH, m_strMonth);
  platform::DDX_Text(dx, IDC_METER_START, m_strStart);
  platform::DDX_Text(dx, IDC_METER_END, m_strEnd);
  platform::DDX_Text(dx, IDC_METER_PRICE, m_strPrice);
  platform::DDX_Text(dx, IDC_METER_MONTH_KWH, m_dMonthKwh);
  platform::DDX_Text(dx, IDC_METER_MONTH_EURO, m_dMonthEuro);
  platform::DDX_Text(dx, IDC_METER_BASE_FEE, m_strBaseFee);
}

bool CZaehlerdatenDlg::OnInitDialog() {
  platform::Dialog::OnInitDialog();

  m_hbrBackground = palette::kBackgroundOnInput;
  m_hbrWhite = palette::kPlain;
  m_hbrLabel = palette::kLabelShaded;
  m_hbrInput = palette::kInput;
  m_hbrResult = palette::kResult;

  // OK stays off until a calculation has produced figures or the price or base fee has been
  // edited.
  EnableControl(platform::IDOK, false);

  // Any month handed in is replaced, so the user always picks one afresh.
  m_strMonth = kNoMonth;
  m_dMonthKwh = m_dMonthEuro = 0;

  // The price question is left to the timer, so it is put from OnTimer and not from here.
  StartQuestionTimer(kStartupTimer, kStartupTimerPeriod, s_nTimerTicks);

  // Pushes the members into the controls, including the price and base fee the caller set before
  // opening.
  UpdateData(false);
  return true;
}

void CZaehlerdatenDlg::OnTimer(int id) {
  OnStartupTimer(id);
}

void CZaehlerdatenDlg::OnStartupTimer(int id) {
  // The base class's OnTimer is called for every id, this timer's or not.
  AskOnFirstTick(id, kStartupTimer, s_nTimerTicks, m_strPrice, kPriceRequest, kPriceRequestCaption);
  platform::Dialog::OnTimer(id);
}

void CZaehlerdatenDlg::OnCalculate() {
  UpdateData(true);

  const int month = MonthIndex(m_strMonth);
  // A month that already holds data only draws a notice; the calculation goes on, and OK will
  // overwrite that month.
  if (month >= 0 && m_dRecordedKwh[static_cast<std::size_t>(month)] != 0) {
    const std::string_view name = kMonthNames[static_cast<std::size_t>(month)];
    MessageBox(ExistingDataText(name), ExistingDataCaption(name), MessageIcon::Information,
               MessageButtons::Ok);
  }

  // The readings are put into '.' notation for ParseNumber; both are turned back to commas before
  // the controls are filled again.
  m_strStart = CommaToPoint(m_strStart);
  s_dMeterStart = ParseNumber(m_strStart);
  m_strEnd = CommaToPoint(m_strEnd);
  s_dMeterEnd = ParseNumber(m_strEnd);

  if (s_dMeterEnd < s_dMeterStart) {
    MessageBox(kWrongInput, kWrongInputCaption, MessageIcon::Information, MessageButtons::Ok);
    s_bWrongInput = true;
  }
  // Both checks run, so one click can bring up both messages.
  if (m_strMonth == kNoMonth) {
    MessageBox(kMissingMonth, kMissingMonthCaption, MessageIcon::Information, MessageButtons::Ok);
    s_bMissingMonth = true;
  }

  // With an empty reading nothing is computed and no marker is set: the results keep whatever the
  // controls held and OK keeps its state.
  if (!m_strStart.empty() && !m_strEnd.empty() && !s_bWrongInput && !s_bMissingMonth) {
    UpdateData(true);
    // m_dPrice and m_dBaseFee are not exchanged with controls; they hold what was set before
    // opening or what OnPriceChanged and OnBaseFeeChanged last parsed.
    const MeterMonth figures = ComputeMeterMonth(s_dMeterStart, s_dMeterEnd, m_dPrice, m_dBaseFee);
    m_dMonthKwh = figures.kwh;
    m_dMonthEuro = figures.euro;
    EnableControl(platform::IDOK, true);
  }
  // Either error zeroes the results, so no figure from an earlier calculation stays beside the
  // message.
  if (s_bWrongInput || s_bMissingMonth) m_dMonthKwh = m_dMonthEuro = 0;

  m_strStart = PointToComma(m_strStart);
  m_strEnd = PointToComma(m_strEnd);

  s_bWrongInput = false;
  s_bMissingMonth = false;
  UpdateData(false);
}

// Moves on to the next month: the last end reading becomes the new start, and the end and both
// results are cleared.
void CZaehlerdatenDlg::OnNewMonth() {
  UpdateData(true);
  m_strStart = m_strEnd;
  m_dMonthKwh = m_dMonthEuro = 0;
  m_strEnd.clear();
  UpdateData(false);
}

// The four change handlers: the typed text turns into its number at once;
// the control keeps showing what the user typed.
void CZaehlerdatenDlg::TakeTypedNumber(std::string& text, double& number, bool canTakeOver) {
  UpdateData(true);
  text = CommaToPoint(text);
  number = ParseNumber(text);
  // canTakeOver is false for the readings, which need a new calculation before OK, and true for
  // the price and base fee.
  EnableControl(platform::IDOK, canTakeOver);
}

void CZaehlerdatenDlg::OnStartChanged() {
  // The readings go into the shared namespace values, which OnCalculate parses again from the
  // texts anyway.
  TakeTypedNumber(m_strStart, s_dMeterStart, false);
}
void CZaehlerdatenDlg::OnEndChanged() {
  TakeTypedNumber(m_strEnd, s_dMeterEnd, false);
}
void CZaehlerdatenDlg::OnPriceChanged() {
  TakeTypedNumber(m_strPrice, m_dPrice, true);
}
void CZaehlerdatenDlg::OnBaseFeeChanged() {
  TakeTypedNumber(m_strBaseFee, m_dBaseFee, true);
}

// A different month disables OK, so one month's figures cannot be taken over for another without
// calculating again.
void CZaehlerdatenDlg::OnMonthCloseUp() {
  EnableControl(platform::IDOK, false);
}

// Each row pairs control ids with one of the roles set in OnInitDialog; the price and base fee
// edits wear the input role, while the reading edits wear the plain one.
std::optional<ControlColors> CZaehlerdatenDlg::OnCtlColor(int controlId) {
  return platform::FindControlColors(
      {
          {{platform::kDialogItself}, m_hbrBackground},
          {{platform::IDOK, platform::IDCANCEL, IDC_METER_MONTH, IDC_METER_START,
            IDC_METER_NEW_MONTH, IDC_METER_END, IDC_METER_WRONG_MONTH},
           m_hbrWhite},
          {{IDC_METER_MONTH_KWH, IDC_METER_MONTH_EURO}, m_hbrResult},
          {{IDC_METER_GROUP, IDC_METER_START_LABEL, IDC_METER_END_LABEL, IDC_METER_PRICE_LABEL,
            IDC_METER_KWH_LABEL, IDC_METER_EURO_LABEL, IDC_METER_BASE_FEE_LABEL},
           m_hbrLabel},
          {{IDC_METER_PRICE, IDC_METER_BASE_FEE}, m_hbrInput},
      },
      controlId);
}

void CZaehlerdatenDlg::OnPaint(QPainter& painter) {
  FillFrameAroundControl(painter, IDC_METER_CALCULATE, 4, palette::kResultColor);
}
