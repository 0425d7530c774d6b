// The adders dialog: the household's two figures and the town in, the parts
// and their sum out.
#include "market/dialog/aufschlag_dlg.h"

#include <cstdio>

#include "record/amount_text.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

const char kCaption[] = "Aufschlag berechnen...";
// Both rules are handed to ReadAmount and AmountMessage, so a refused field's message follows the
// same rule it was read with.
constexpr AmountRule kCents{4, false, false, 100.0, true};
constexpr AmountRule kYear{0, false, false, 2100, false};
// A name's position in this list is cast to TownSize in OnCalculate, so the order must match
// TownSize's enumerators.
const char* const kTowns[] = {"bis 25.000 Einwohner", "bis 100.000 Einwohner",
                              "bis 500.000 Einwohner",
                              "\xC3\xBC"
                              "ber 500.000 Einwohner",
                              "Schwachlast"};

// Four decimals, as the parts column shows them; for example 2.05 becomes "2.0500".
std::string Cents(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  return buffer;
}

}  // namespace

CAufschlagDlg::CAufschlagDlg() : platform::Dialog(resources::GetDialogTemplate(IDD_AUFSCHLAG)) {
  OnCommand(IDC_ADD_CALCULATE, [this] { OnCalculate(); });
}

void CAufschlagDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Text(dx, IDC_ADD_YEAR, m_strYear);
  platform::DDX_Text(dx, IDC_ADD_MARKUP, m_strMarkup);
  platform::DDX_Text(dx, IDC_ADD_GRID, m_strGrid);
  platform::DDX_CBString(dx, IDC_ADD_TOWN, m_strTown);
  platform::DDX_Control(dx, IDC_ADD_PARTS, m_listParts);
}

bool CAufschlagDlg::OnInitDialog() {
  // The combo starts on the first town when the opener left it blank. Clearing m_sum stops a sum
  // from an earlier opening from being handed over before anything is calculated.
  if (m_strTown.empty()) m_strTown = kTowns[0];
  m_sum.reset();
  platform::Dialog::OnInitDialog();
  m_listParts.SetExtendedStyle(platform::ListControl::kFullRowSelect |
                               platform::ListControl::kGridLines);
  m_listParts.InsertColumn(0, "Bestandteil", platform::ListControl::ColumnFormat::Left, 260);
  m_listParts.InsertColumn(1, "ct/kWh netto", platform::ListControl::ColumnFormat::Right, 110);
  return true;
}

// Fields are checked in order: year, supplier price, grid fee, town. The first one refused stops
// the calculation. True means a new sum is shown and stored in m_sum.
bool CAufschlagDlg::OnCalculate() {
  UpdateData(true);
  // A refusal clears the sum, the list and the note, so nothing from an earlier calculation stays
  // visible or reaches OnOK.
  const auto refuse = [this](const std::string& message) {
    m_sum.reset();
    m_listParts.DeleteAllItems();
    SetDlgItemText(IDC_ADD_NOTE, "");
    MessageBox(message, kCaption, platform::MessageIcon::Information, platform::MessageButtons::Ok);
    return false;
  };
  const AmountReading year = ReadAmount(m_strYear, kYear);
  // ReadAmount with kYear reads the text; the lower limit of 2000 is checked here, after reading.
  if (!year.value || *year.value < 2000)
    return refuse("Jahr: \xE2\x80\x9E" + m_strYear +
                  "\xE2\x80\x9C ist kein Jahr von 2000 bis 2100.");
  const AmountReading markup = ReadAmount(m_strMarkup, kCents);
  if (!markup.value)
    return refuse(
        AmountMessage("Arbeitspreis des Lieferanten", m_strMarkup, kCents, markup.problem));
  const AmountReading grid = ReadAmount(m_strGrid, kCents);
  if (!grid.value) return refuse(AmountMessage("Netzentgelt", m_strGrid, kCents, grid.problem));
  int town = -1;
  // Only an exact match with a listed name counts. Text typed into the combo that matches no entry
  // leaves town at -1 and is refused.
  for (int i = 0; i < static_cast<int>(std::size(kTowns)); ++i) {
    if (m_strTown == kTowns[i]) town = i;
  }
  if (town < 0)
    return refuse(
        "Bitte w\xC3\xA4hlen Sie die Gr\xC3\xB6\xC3\x9F"
        "e der Gemeinde aus der Liste.");

  AdderInput input;
  input.year = static_cast<int>(*year.value);
  input.supplierMarkup = *markup.value;
  input.gridFee = *grid.value;
  input.town = static_cast<TownSize>(town);
  // SumAdders returns the named parts and their total. Each part becomes a row, and the total
  // becomes a last row labelled as the net adder.
  m_sum = SumAdders(input);
  std::vector<platform::ListControl::Row> rows;
  for (const AdderPart& part : m_sum->parts) rows.push_back({part.name, Cents(part.cents)});
  rows.push_back({"Aufschlag netto", Cents(m_sum->total)});
  m_listParts.SetAllItems(std::move(rows));
  // The sum's own note is shown when it has one; otherwise the note names the year whose figures
  // were used.
  SetDlgItemText(IDC_ADD_NOTE, m_sum->figuresNote.empty()
                                   ? "Werte von " + std::to_string(m_sum->figuresYear)
                                   : m_sum->figuresNote);
  return true;
}

// If OnCalculate refuses a field, the dialog stays open and m_sum is already cleared.
void CAufschlagDlg::OnOK() {
  // What is handed over is what the fields say now.
  if (OnCalculate()) EndDialog(platform::IDOK);
}
