// The appliance calculator: one appliance's kWh and cost, and the request for
// a price when none is known.
#include "tools/einzeln_verbrauch_dlg.h"

#include "record/number_text.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"
#include "tools/appliance_calculation.h"

namespace {

using platform::ControlColors;

// The start-up timer's id and period; the id is what OnStartupTimer hands on to AskOnFirstTick for
// the price request.
constexpr int kStartupTimer = 1;
constexpr int kStartupTimerPeriod = 1000;

constexpr char kPriceRequestCaption[] = "Kosten pro kWH...";
// Spaces pad the lines to one width inside the message box.
constexpr char kPriceRequest[] =
    "Bitte geben Sie den Strompreis in das    \n"
    "Eingabefeld < Preis pro kWH > ein.       \n"
    "                                         \n"
    "Die Kosten pro Kilowattstunde, erfahren  \n"
    "Sie bei Ihrem Stromanbieter.             \n";

}  // namespace

CEinzelnVerbrauchDlg::CEinzelnVerbrauchDlg()
    : CCalculatorToolDlg(resources::GetDialogTemplate(IDD_EINZELN_VERBRAUCH)) {
  OnCommand(IDC_TOOL_CALCULATE, [this] { OnCalculate(); });
  // Each price edit is parsed at once, because OnCalculate takes the number from m_dPrice and
  // never parses the price field itself.
  OnEditChange(IDC_APPLIANCE_PRICE, [this] { OnPriceChanged(); });
}

void CEinzelnVerbrauchDlg::DoDataExchange(platform::DataExchange& dx) {
  CCalculatorToolDlg::DoDataExchange(dx);
  // UpdateData moves all five fields at once in either direction, so every handler that calls it
  // reads or rewrites the price field too.
  platform::DDX_Text(dx, IDC_APPLIANCE_WATT, m_strWatt);
  platform::DDX_Text(dx, IDC_APPLIANCE_HOURS, m_strHours);
  platform::DDX_Text(dx, IDC_APPLIANCE_KWH, m_strKwh);
  platform::DDX_Text(dx, IDC_APPLIANCE_COST, m_strCost);
  platform::DDX_Text(dx, IDC_APPLIANCE_PRICE, m_strPrice);
}

bool CEinzelnVerbrauchDlg::OnInitDialog() {
  CCalculatorToolDlg::OnInitDialog();
  m_hbrBackground = palette::kBackground;
  m_hbrWhite = palette::kPlain;
  m_hbrResult = palette::kResult;
  m_hbrLabel = palette::kLabelShaded;
  m_hbrPrice = palette::kInput;
  // Starts the timer whose ticks reach OnTimer; the same m_nTimerTicks counter is passed on to
  // AskOnFirstTick.
  StartQuestionTimer(kStartupTimer, kStartupTimerPeriod, m_nTimerTicks);
  return true;
}

void CEinzelnVerbrauchDlg::OnTimer(int id) {
  OnStartupTimer(id);
}

void CEinzelnVerbrauchDlg::OnStartupTimer(int id) {
  // Hands AskOnFirstTick this timer's id, the tick counter and the price text; every timer id
  // still reaches the base class OnTimer afterwards.
  AskOnFirstTick(id, kStartupTimer, m_nTimerTicks, m_strPrice, kPriceRequest, kPriceRequestCaption);
  CCalculatorToolDlg::OnTimer(id);
}

// The price a calculation uses is the field's text as last changed; the field
// keeps showing what the user typed.
void CEinzelnVerbrauchDlg::OnPriceChanged() {
  // Reads every field, not only the price.
  UpdateData(true);
  // "0,27" becomes "0.27" and parses as 0.27; "abc" counts as 0. m_strPrice keeps the point form
  // only until the next UpdateData(true) reads the field again, and the field itself is not
  // rewritten here.
  m_strPrice = CommaToPoint(m_strPrice);
  m_dPrice = ParseNumber(m_strPrice);
}

void CEinzelnVerbrauchDlg::OnCalculate() {
  UpdateData(true);
  // m_dPrice changes only in OnPriceChanged in this file, so a price that is never edited counts
  // with whatever m_dPrice last held, 0 at first.
  const ApplianceFigures figures = CalculateAppliance(m_strWatt, m_strHours, m_dPrice);
  m_strKwh = figures.kwh;
  m_strCost = figures.cost;
  // Watt and hours come back in comma form, e.g. a typed "1.5" is shown as "1,5" afterwards.
  m_strWatt = figures.watt;
  m_strHours = figures.hours;
  // Also writes m_strPrice back, but that is the text just read at 243, so the price field keeps
  // what the user typed.
  UpdateData(false);
}

std::optional<ControlColors> CEinzelnVerbrauchDlg::OnCtlColor(int controlId) {
  // The watt and hours inputs share the plain row with the buttons; the price input has its own
  // row and the two results share one.
  return platform::FindControlColors(
      {
          {{platform::kDialogItself}, m_hbrBackground},
          {{platform::IDOK, platform::IDCANCEL, IDC_TOOL_CALCULATE, IDC_APPLIANCE_WATT,
            IDC_APPLIANCE_HOURS, IDC_TOOL_START_CALCULATOR},
           m_hbrWhite},
          {{IDC_APPLIANCE_KWH, IDC_APPLIANCE_COST}, m_hbrResult},
          {{IDC_STATIC}, m_hbrLabel},
          {{IDC_APPLIANCE_PRICE}, m_hbrPrice},
      },
      controlId);
}
