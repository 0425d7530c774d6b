// The consumer list dialog's rows: adding an appliance with its figures,
// taking a row out to change it, deleting rows, and the totals kept in step.
#include "consumers/verbraucherliste_dlg.h"
#include "record/number_text.h"
#include "resources/resource.h"

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

constexpr char kMissingInputCaption[] = "Eingabe fehlt...";
constexpr char kMissingName[] = "Bitte geben Sie die Bezeichnung des Verbrauchers ein.\n";
constexpr char kMissingPower[] = "Bitte geben Sie die Leistung des Verbrauchers ein.\n";
constexpr char kMissingHours[] =
    "Bitte geben Sie die Stunden ein, die das Gerät    \n"
    "täglich eingeschalten ist.                         \n";

constexpr char kEditCaption[] = "Verbraucher bearbeiten...";
constexpr char kEditNoSelection[] =
    "Bitte wählen Sie zuerst eine Zeile aus.                 \n"
    "Klicken Sie in die Zeile, welche Sie bearbeiten wollen. \n";

constexpr char kDeleteCaption[] = "Verbraucher - Löschen";
constexpr char kDeleteQuestion[] =
    "Wollen Sie diesen Eintrag aus der   \n"
    "Verbraucherliste wirklich löschen?  \n";
constexpr char kDeleteNoSelectionCaption[] = "Einträge löschen...";
constexpr char kDeleteNoSelection[] =
    "Bitte wählen Sie zuerst eine Zeile aus.              \n"
    "Klicken Sie in die Zeile, welche Sie löschen wollen. \n";

constexpr char kClearListCaption[] = "Verbraucherliste löschen...";
constexpr char kClearListQuestion[] =
    "Wollen Sie die aktuell geöffnete Verbraucherliste \n"
    "wirklich löschen?                                 \n"
    "Die andere Verbraucherliste ist davon nicht       \n"
    "betroffen.                                        \n"
    "                                                  \n"
    "HINWEIS:                                          \n"
    "Es werden sämtliche Einträge der Verbraucherliste \n"
    "gelöscht!                                         \n";

// The buttons that stay out of reach while a row is out for editing.
constexpr int kListButtons[] = {IDC_LIST_CLEAR_LIST, IDC_LIST_DELETE, IDC_LIST_CLEAR_INPUTS,
                                IDC_LIST_EDIT,       IDC_LIST_SHOW_2, IDC_LIST_SHOW_1,
                                platform::IDOK};

}  // namespace

// OnEditConsumer turns these controls off when it takes a row out, and OnAddConsumer turns them
// back on. Until the row is added again, switching lists, deleting and the OK button are out of
// reach.
void CVerbraucherlisteDlg::EnableListButtons(bool enable) {
  for (const int id : kListButtons) EnableControl(id, enable);
}

// Validates the three inputs, computes the row and inserts it. A missing input shows one message,
// in the order name, power, hours, and then nothing is computed or inserted.
void CVerbraucherlisteDlg::OnAddConsumer() {
  UpdateData(true);
  // A row taken out for editing ends here, whether or not it goes back in.
  EnableListButtons(true);

  const char* missing = m_strName.empty()    ? kMissingName
                        : m_strWatt.empty()  ? kMissingPower
                        : m_strHours.empty() ? kMissingHours
                                             : nullptr;
  if (missing != nullptr) {
    MessageBox(missing, kMissingInputCaption, MessageIcon::Information, MessageButtons::Ok);
    return;
  }

  // ComputeRow fills the four figure cells and rewrites the power cell before the row is built
  // from them. It also adds the row's figures to the totals, so the totals count this row from the
  // moment it is inserted.
  ComputeRow();
  // Index 0 puts each new row at the top, so a row taken out by OnEditConsumer comes back at the
  // top rather than where it stood.
  m_listConsumers.InsertItem(0, {m_strName, m_strWatt, m_strHours, m_strMonthKwh, m_strMonthCost,
                                 m_strYearKwh, m_strYearCost});
  m_strName.clear();
  m_strWatt.clear();
  m_strHours.clear();
  UpdateData(false);
}

void CVerbraucherlisteDlg::ComputeRow() {
  // ComputeRow reads the fields itself, so it gives the same result when it is called on its own.
  UpdateData(true);
  // Commas become points first, so a typed "1,5" is computed and shown as "1.5".
  m_strWatt = CommaToPoint(m_strWatt);
  m_strHours = CommaToPoint(m_strHours);

  const RowFigures figures = ComputeRowFigures(m_strWatt, m_strHours, m_dPrice);
  m_strMonthKwh = figures.monthKwh;
  m_strMonthCost = figures.monthCost;
  m_strYearKwh = figures.yearKwh;
  m_strYearCost = figures.yearCost;
  // The figures above were computed from the power as typed; only then is the power cell
  // rewritten.
  m_strWatt = PowerCell(m_strWatt);

  // The current totals plus this row's figures are written back, at the price held in m_dPrice
  // now.
  ListTotals totals = Totals();
  AddToTotals(totals, figures);
  SetTotals(totals);
}

void CVerbraucherlisteDlg::OnEditConsumer() {
  const int row = m_listConsumers.GetSelectedItem();
  if (row < 0) {
    MessageBox(kEditNoSelection, kEditCaption, MessageIcon::Information, MessageButtons::Ok);
    return;
  }
  // The cells are copied before DeleteItem, because the figures taken off the totals come from
  // them.
  const ConsumerRow cells = m_listConsumers.GetItem(row);
  m_strName = m_listConsumers.GetItemText(row, kColumnName);
  // Only name, power and hours go back into the inputs. The figures are computed afresh, at the
  // price then in force, when the row is added again.
  m_strWatt = PowerForEditing(m_listConsumers.GetItemText(row, kColumnPower));
  m_strHours = m_listConsumers.GetItemText(row, kColumnHours);
  EnableListButtons(false);

  // The row's figures leave the totals at once, so while the row is out of the table the totals
  // leave it out too.
  ListTotals totals = Totals();
  TakeOffTotals(totals, FiguresOfRow(cells));
  SetTotals(totals);
  m_listConsumers.DeleteItem(row);
  UpdateData(false);
}

void CVerbraucherlisteDlg::OnDeleteConsumer() {
  // The question comes first, the test for a selection after it.
  if (MessageBox(kDeleteQuestion, kDeleteCaption, MessageIcon::Question, MessageButtons::YesNo) ==
      platform::IDYES) {
    const int row = m_listConsumers.GetSelectedItem();
    if (row < 0) {
      MessageBox(kDeleteNoSelection, kDeleteNoSelectionCaption, MessageIcon::Information,
                 MessageButtons::Ok);
    } else {
      // The order matches OnEditConsumer: the figures come off the totals, taken from the row's
      // cells, before the row is removed.
      ListTotals totals = Totals();
      TakeOffTotals(totals, FiguresOfRow(m_listConsumers.GetItem(row)));
      SetTotals(totals);
      m_listConsumers.DeleteItem(row);
      m_strName.clear();
      m_strWatt.clear();
      m_strHours.clear();
    }
  }
  // This runs on every path, also after "No", and pushes the members back into the fields.
  UpdateData(false);
}

void CVerbraucherlisteDlg::OnClearInputs() {
  m_strName.clear();
  m_strWatt.clear();
  m_strHours.clear();
  UpdateData(false);
}

void CVerbraucherlisteDlg::OnClearList() {
  if (MessageBox(kClearListQuestion, kClearListCaption, MessageIcon::Question,
                 MessageButtons::YesNo) == platform::IDYES) {
    // Only the table and the totals: the file follows when the list is left.
    m_listConsumers.DeleteAllItems();
    SetTotals({});
    // The four total fields are blanked directly on the controls, not through the member strings.
    for (const int id : {IDC_LIST_TOTAL_MONTH_KWH, IDC_LIST_TOTAL_YEAR_KWH,
                         IDC_LIST_TOTAL_MONTH_COST, IDC_LIST_TOTAL_YEAR_COST}) {
      SetDlgItemText(id, "");
    }
  } else {
    // On "No" the fields are read into the members, so what was typed is kept.
    UpdateData(true);
  }
}
