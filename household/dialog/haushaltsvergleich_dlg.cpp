// The household comparison dialog: the answers and the data folder in, the
// picture and the page out.
#include "household/dialog/haushaltsvergleich_dlg.h"

#include <QLabel>
#include <QPrinter>
#include <QVBoxLayout>
#include <ctime>

#include "billing/forecast/forecast_request.h"
#include "household/dialog/household_picture.h"
#include "household/dialog/household_report.h"
#include "platform/drawing/printing.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

using platform::ControlColors;

const char kCaption[] = "Haushaltsvergleich...";

}  // namespace

// Each button runs one handler. "Vergleichen" calls OnCalculate with messages on, so refusals are
// shown and changed answers are stored.
CHaushaltsvergleichDlg::CHaushaltsvergleichDlg()
    : platform::Dialog(resources::GetDialogTemplate(IDD_HAUSHALTSVERGLEICH)) {
  OnCommand(IDC_HH_CALCULATE, [this] { OnCalculate(true); });
  OnCommand(IDC_HH_PRINT, [this] { OnPrint(); });
}

void CHaushaltsvergleichDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Text(dx, IDC_HH_PERSONS, m_strPersons);
  platform::DDX_CBString(dx, IDC_HH_DWELLING, m_strDwelling);
  platform::DDX_Check(dx, IDC_HH_HOT_WATER, m_bHotWater);
  platform::DDX_Text(dx, IDC_HH_DEDUCTION, m_strDeduction);
  platform::DDX_Text(dx, IDC_HH_YEAR, m_strYear);
  platform::DDX_Text(dx, IDC_HH_CO2, m_strCo2);
}

// Loads the kept answers and the folder's files, fills the fields and shows a first comparison
// without any message box.
bool CHaushaltsvergleichDlg::OnInitDialog() {
  // Read now, not at start-up: the household may have entered readings since.
  m_kept = ReadHouseholdSettings();
  m_household = ReadHouseholdFolder(m_folder);
  m_result.reset();
  // A year of 0 means none was kept, so the year before the current one is used: 2024 when opened
  // in 2025.
  if (m_kept.year == 0) m_kept.year = CurrentYear() - 1;
  const HouseholdTexts texts = TextsOf(m_kept);
  m_strPersons = texts.persons;
  m_strDwelling = texts.dwelling;
  m_bHotWater = texts.hotWaterElectric;
  m_strDeduction = texts.deduction;
  m_strYear = texts.year;
  platform::Dialog::OnInitDialog();
  // This sets control texts directly, so it follows the base call that sets the dialog up.
  ShowCo2Figure(m_kept.year);

  // Word wrap lets the basis line carry its appended problems, each on its own line.
  if (auto* basis = qobject_cast<QLabel*>(GetDlgItem(IDC_HH_BASIS))) basis->setWordWrap(true);
  // The picture fills the room its template control keeps for it.
  if (QWidget* room = GetDlgItem(IDC_HH_PICTURE)) {
    // A zero-margin layout on the placeholder makes the picture fill it. The placeholder's
    // accessible name is passed on to the picture.
    auto* layout = new QVBoxLayout(room);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pPicture = new HouseholdPictureWidget(room);
    m_pPicture->setAccessibleName(room->accessibleName());
    layout->addWidget(m_pPicture);
  }
  // What is known at once is shown at once; what is wrong stands below it.
  OnCalculate(false);
  return true;
}

// A figure kept for the year wins over the built-in one. m_strCo2Shown records what the program
// wrote, so OnCalculate can tell an untouched field from a typed one.
void CHaushaltsvergleichDlg::ShowCo2Figure(int year) {
  const auto supplier = m_kept.supplierCo2.find(year);
  const std::optional<Co2Factor> factor = Co2FactorFor(
      year, supplier != m_kept.supplierCo2.end() ? std::optional<long long>(supplier->second)
                                                 : std::nullopt);
  m_strCo2Shown = factor ? GramsPerKwhText(*factor) : std::string();
  m_co2Year = year;
  m_strCo2 = m_strCo2Shown;
  SetDlgItemText(IDC_HH_CO2, m_strCo2);
  SetDlgItemText(IDC_HH_CO2_SOURCE, factor ? Co2SourceText(*factor)
                                           : "Für dieses Jahr ist kein Wert bekannt; bitte den "
                                             "Wert Ihres Lieferanten eintragen.");
}

void CHaushaltsvergleichDlg::ClearResult(const std::string& why) {
  m_result.reset();
  if (m_pPicture != nullptr) m_pPicture->SetResult(std::nullopt);
  SetDlgItemText(IDC_HH_BASIS, why);
}

// The path is fields → CheckHouseholdTexts → YearConsumption → CompareHousehold. Each failing step
// goes through refuse, which clears the result and, only when tell is true, shows the message.
bool CHaushaltsvergleichDlg::OnCalculate(bool tell) {
  UpdateData(true);
  auto refuse = [this, tell](const std::string& message) {
    ClearResult(message);
    if (tell)
      MessageBox(message, kCaption, platform::MessageIcon::Information,
                 platform::MessageButtons::Ok);
    return false;
  };
  HouseholdTexts texts;
  texts.persons = m_strPersons;
  texts.dwelling = m_strDwelling;
  texts.hotWaterElectric = m_bHotWater;
  texts.deduction = m_strDeduction;
  texts.year = m_strYear;
  // The figure the program put in for its year is no figure the household
  // typed: it stands for what is kept, or the built-in one, of the year asked.
  const bool co2Typed = m_strCo2 != m_strCo2Shown;
  // If the field still shows the program's "363", texts.co2 is empty and no figure counts as
  // typed.
  texts.co2 = co2Typed ? m_strCo2 : std::string();
  const HouseholdCheck check = CheckHouseholdTexts(texts);
  if (!check.answers) return refuse(check.message);
  HouseholdAnswers answers = *check.answers;
  // The kept supplier figures form the base. A typed entry first removes the kept figure for this
  // year, then puts in the one the check gave, if any. If the check gives none for the year, the
  // built-in figure applies.
  answers.supplierCo2 = m_kept.supplierCo2;
  if (co2Typed) {
    answers.supplierCo2.erase(answers.year);
    if (const auto typed = check.answers->supplierCo2.find(answers.year);
        typed != check.answers->supplierCo2.end())
      answers.supplierCo2[answers.year] = typed->second;
  }

  YearSources sources;
  sources.readings = m_household.readings;
  sources.lastgang = m_household.lastgang;
  sources.openYearKwh = m_openYearKwh;
  sources.openYear = m_openYear;
  const YearKwhOutcome year = YearConsumption(sources, answers.year);
  if (!year.kwh) return refuse(year.message);

  ComparisonRequest request;
  request.answers = answers;
  request.consumptionKwh = year.kwh->consumptionKwh;
  request.gridKwh = year.kwh->gridKwh;
  request.selfUsedKwh = year.kwh->selfUsedKwh;
  // There may be no price; the basis line then says that amounts in euros are left out.
  request.price = PriceAtYearEnd(m_household.tariffRows, m_household.settingsPrice, answers.year);
  request.table = m_household.table;
  ComparisonOutcome outcome = CompareHousehold(request);
  if (!outcome.result) return refuse(outcome.message);

  // Answers are stored only on an explicit calculation and only when they differ from the kept
  // ones. If writing fails, m_kept is still updated, so the answers hold until the dialog closes.
  if (tell && answers != m_kept) {
    if (!WriteHouseholdSettings(answers))
      MessageBox(std::string(kHouseholdFile) +
                     " kann nicht geschrieben werden; die Angaben gelten nur bis zum Schließen.",
                 kCaption, platform::MessageIcon::Warning, platform::MessageButtons::Ok);
    m_kept = answers;
  }
  m_result = std::move(outcome.result);
  m_strBasis = year.kwh->basis;
  if (m_pPicture != nullptr) m_pPicture->SetResult(m_result);
  // The year may differ from the one the field showed before. The field now shows the figure in
  // force for it, and m_strCo2Shown is reset, so the next press does not treat that figure as
  // typed.
  ShowCo2Figure(answers.year);
  // For example: "Verbrauch 3500 kWh: " followed by the basis text and a full stop, then the
  // deduction and the price note when they apply.
  std::string basis =
      "Verbrauch " + std::to_string(m_result->consumptionKwh) + " kWh: " + m_strBasis + ".";
  if (const std::string deduction = DeductionText(*m_result); !deduction.empty())
    basis += " " + deduction + ".";
  if (!request.price) basis += " Ohne Arbeitspreis zum 31.12. keine Beträge in Euro.";
  for (const std::string& problem : m_household.problems) basis += "\n" + problem;
  SetDlgItemText(IDC_HH_BASIS, basis);
  return true;
}

void CHaushaltsvergleichDlg::OnPrint() {
  // What is printed is what the fields say now.
  if (!OnCalculate(true)) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  // Cancelling the print dialog prints nothing.
  if (!platform::DoPrintDialog(window(), printer, platform::PrintDialogKind::Print)) return;
  // The local date and time of printing go into the page.
  const std::time_t now = std::time(nullptr);
  std::tm localTime{};
  localtime_r(&now, &localTime);
  // The copies give the drawing callback fixed values to work with.
  const ComparisonResult result = *m_result;
  const std::string basis = m_strBasis;
  platform::PrintOnePage(printer, QStringLiteral("Wattimo"),
                         [&](platform::Canvas& dc, QSize printableArea) {
                           DrawHouseholdReport(dc, printableArea, result, basis, localTime);
                         });
}

// This ends the dialog without the base OnOK. Answers are kept only when a calculation stored
// them.
void CHaushaltsvergleichDlg::OnOK() {
  EndDialog(platform::IDOK);
}

// The dialog itself gets the background colour. Each control in a group gets that group's colours
// from FindControlColors.
std::optional<ControlColors> CHaushaltsvergleichDlg::OnCtlColor(int controlId) {
  if (controlId == platform::kDialogItself) return palette::kBackground;
  return platform::FindControlColors(
      {
          {{platform::IDOK, platform::IDCANCEL, IDC_HH_CALCULATE, IDC_HH_PRINT, IDC_HH_DWELLING,
            IDC_HH_HOT_WATER},
           palette::kPlain},
          {{IDC_HH_BASIS, IDC_HH_CO2_SOURCE}, palette::kResult},
          {{IDC_STATIC}, palette::kLabelShaded},
          {{IDC_HH_PERSONS, IDC_HH_DEDUCTION, IDC_HH_YEAR, IDC_HH_CO2}, palette::kInput},
      },
      controlId);
}
