// The provider comparison: the two costs of the year's kWh and the difference,
// and the requests for the prices that are missing.
#include "tools/kosten_vergleich_dlg.h"

#include <utility>

#include "record/number_text.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"
#include "tools/provider_comparison.h"

namespace {

using platform::ControlColors;

constexpr int kStartupTimer = 1;
constexpr int kStartupTimerPeriod = 1000;

// One caption serves both the start-up request and the request for the other price.
constexpr char kPriceCaption[] = "Kosten pro kWH...";
constexpr char kPriceRequest[] =
    "Bitte geben Sie den Strompreis in das    \n"
    "grüne Eingabefeld < Preis pro kWH > ein. \n"
    "                                         \n"
    "Die Kosten pro Kilowattstunde, erfahren  \n"
    "Sie bei Ihrem Stromanbieter.             \n";
// Shown by OnCalculate when the other provider's price is empty; the start-up timer only asks
// about the current price.
constexpr char kOtherPriceRequest[] =
    "Bitte geben Sie für den Vergleich den             \n"
    "Strompreis eines anderen Anbieters                \n"
    " < Preis pro kWH > in das untere Eingabefeld ein. \n"
    "                                                  \n"
    "Die Preise pro Kilowattstunde, erfahren           \n"
    "Sie bei Ihren Stromanbietern.                     \n";

}  // namespace

CKostenVergleichDlg::CKostenVergleichDlg()
    : CCalculatorToolDlg(resources::GetDialogTemplate(IDD_KOSTEN_VERGLEICH)) {
  // Only the calculate button is wired here; the calculator button is wired by CCalculatorToolDlg.
  OnCommand(IDC_TOOL_CALCULATE, [this] { OnCalculate(); });
}

void CKostenVergleichDlg::DoDataExchange(platform::DataExchange& dx) {
  CCalculatorToolDlg::DoDataExchange(dx);
  platform::DDX_Text(dx, IDC_COMPARISON_PRICE, m_strPrice);
  platform::DDX_Text(dx, IDC_COMPARISON_KWH, m_strKwh);
  platform::DDX_Text(dx, IDC_COMPARISON_COST, m_strCost);
  platform::DDX_Text(dx, IDC_COMPARISON_OTHER_PRICE, m_strOtherPrice);
  platform::DDX_Text(dx, IDC_COMPARISON_OTHER_COST, m_strOtherCost);
  platform::DDX_Text(dx, IDC_COMPARISON_DIFFERENCE, m_strDifference);
  // Exchanged like the other fields, so each UpdateData(false) writes m_strTotalLabel into the
  // hidden field and each UpdateData(true) reads it back.
  platform::DDX_Text(dx, IDC_COMPARISON_TOTAL_LABEL, m_strTotalLabel);
}

bool CKostenVergleichDlg::OnInitDialog() {
  CCalculatorToolDlg::OnInitDialog();
  m_hbrBackground = palette::kBackground;
  m_hbrWhite = palette::kPlain;
  m_hbrResult = palette::kResult;
  // One colour role more than the appliance calculator: the other provider's price field.
  m_hbrOtherPrice = palette::kOtherPrice;
  m_hbrPrice = palette::kInput;
  m_hbrLabel = palette::kLabelShaded;
  StartQuestionTimer(kStartupTimer, kStartupTimerPeriod, m_nTimerTicks);
  return true;
}

void CKostenVergleichDlg::OnTimer(int id) {
  OnStartupTimer(id);
}

void CKostenVergleichDlg::OnStartupTimer(int id) {
  // Same start-up path as the appliance calculator, asking with this dialog's request text.
  AskOnFirstTick(id, kStartupTimer, m_nTimerTicks, m_strPrice, kPriceRequest, kPriceCaption);
  CCalculatorToolDlg::OnTimer(id);
}

void CKostenVergleichDlg::OnCalculate() {
  UpdateData(true);
  // Both prices are kept in point form, and UpdateData(false) at 398 writes them back, so a typed
  // "0,31" is shown as "0.31" after calculating.
  m_strPrice = CommaToPoint(m_strPrice);
  m_strOtherPrice = CommaToPoint(m_strOtherPrice);

  // Only an empty text asks; nothing is computed then and the earlier results stay on screen. An
  // empty current price is not asked for here and counts as 0.
  if (m_strOtherPrice.empty()) {
    MessageBox(kOtherPriceRequest, kPriceCaption, platform::MessageIcon::Information,
               platform::MessageButtons::Ok);
  } else {
    // The kWh field keeps its text; its number reads ',' as '.' like every other.
    ComparisonTexts texts = CompareProviders(m_strPrice, m_strOtherPrice, m_strKwh);
    m_strCost = std::move(texts.cost);
    m_strOtherCost = std::move(texts.otherCost);
    // Without a sentence, the previous difference stays in its field unchanged.
    if (texts.difference) m_strDifference = std::move(*texts.difference);
  }
  // Runs on both branches, so the point-form prices reach the fields even when only the request
  // was shown.
  UpdateData(false);
}

std::optional<ControlColors> CKostenVergleichDlg::OnCtlColor(int controlId) {
  // The kWh input sits in the plain row with the buttons, while each of the two price fields has a
  // row of its own.
  return platform::FindControlColors(
      {
          {{platform::kDialogItself}, m_hbrBackground},
          {{platform::IDOK, platform::IDCANCEL, IDC_TOOL_CALCULATE, IDC_COMPARISON_KWH,
            IDC_TOOL_START_CALCULATOR, IDC_COMPARISON_TOTAL_LABEL},
           m_hbrWhite},
          {{IDC_COMPARISON_COST, IDC_COMPARISON_OTHER_COST, IDC_COMPARISON_DIFFERENCE},
           m_hbrResult},
          {{IDC_COMPARISON_OTHER_PRICE}, m_hbrOtherPrice},
          {{IDC_COMPARISON_PRICE}, m_hbrPrice},
          {{IDC_STATIC}, m_hbrLabel},
      },
      controlId);
}
