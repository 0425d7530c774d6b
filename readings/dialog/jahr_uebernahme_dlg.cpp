// The months a year can take over from the readings, ticked where the
// readings say more than the year holds.
#include "readings/dialog/jahr_uebernahme_dlg.h"

#include <QComboBox>
#include <QWidget>
#include <cstdlib>

#include "platform/frame/settings_store.h"
#include "record/months.h"
#include "record/number_text.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

namespace {

const char kCaption[] = "In das Jahr übernehmen...";
const char kNoYear[] = "Bitte geben Sie das Jahr ein, in das übernommen wird (1900 bis 2199).";
const char kNotOffered[] =
    " ist nicht an allen Tagen gemessen oder hat einen Bezug unter null und kann nicht "
    "übernommen werden.";

const char kSettingsSection[] = "Zaehlerbuch";
const char kSpreadKey[] = "Verteilung";

int TickId(int m) {
  return IDC_ZB_TICK_JANUARY + m;
}

// The columns beside a tick, as a screen reader names their texts.
struct FigureColumn {
  int firstId;
  const char* name;
};
constexpr FigureColumn kFigureColumns[] = {
    {IDC_ZB_MONTH_KWH_JANUARY, "aus den Zählerständen"},
    {IDC_ZB_MONTH_STATE_JANUARY, "Zustand"},
    {IDC_ZB_MONTH_HELD_JANUARY, "im Jahr jetzt"},
};

std::optional<int> YearOfText(const std::string& text) {
  if (text.size() != 4 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int year = std::atoi(text.c_str());
  if (year < kFirstReadingYear || year > kLastReadingYear) return std::nullopt;
  return year;
}

}  // namespace

SpreadMode StoredSpreadMode() {
  const platform::SettingsStore store(QStringLiteral("PelmoKWHNEU"), QStringLiteral("Pelmo1"));
  return store.GetInt(kSettingsSection, kSpreadKey, 0) == 1 ? SpreadMode::Even
                                                            : SpreadMode::Profile;
}

void StoreSpreadMode(SpreadMode mode) {
  if (mode == StoredSpreadMode()) return;
  platform::SettingsStore store(QStringLiteral("PelmoKWHNEU"), QStringLiteral("Pelmo1"));
  store.WriteInt(kSettingsSection, kSpreadKey, mode == SpreadMode::Even ? 1 : 0);
}

CJahrUebernahmeDlg::CJahrUebernahmeDlg()
    : platform::Dialog(resources::GetDialogTemplate(IDD_JAHR_UEBERNAHME)) {
  OnCommand(IDC_ZB_SHOW_YEAR, [this] { OnShowYear(); });
}

void CJahrUebernahmeDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Text(dx, IDC_ZB_YEAR, m_strYear);
  platform::DDX_CBString(dx, IDC_ZB_SPREAD, m_strSpread);
  for (int m = 0; m < 12; ++m) platform::DDX_Check(dx, TickId(m), m_bTicked[m]);
}

bool CJahrUebernahmeDlg::OnInitDialog() {
  m_strYear = m_year > 0 ? std::to_string(m_year) : std::string();
  m_strSpread = SpreadModeName(StoredSpreadMode());
  m_shownYear = 0;
  m_shownSpread.clear();
  m_bTicked.fill(false);
  platform::Dialog::OnInitDialog();
  // A spread chosen from the list shows its months at once. (The list's
  // close-up comes before the choice reaches the field.)
  if (auto* spread = qobject_cast<QComboBox*>(GetDlgItem(IDC_ZB_SPREAD))) {
    QObject::connect(spread, &QComboBox::activated, window(), [this] { OnShowYear(); });
  }
  if (m_year > 0) {
    ShowMonths();
  } else {
    ClearMonths();
    if (QWidget* year = GetDlgItem(IDC_ZB_YEAR)) year->setFocus();
  }
  // Without a year the focus waits in its field.
  return m_year > 0;
}

void CJahrUebernahmeDlg::ShowMonthTexts(int m, const std::array<std::string, 3>& texts) {
  // A screen reader reads a text beside the tick by its name alone: the
  // name carries the figure, and the tick is described by all of them.
  const std::string month(kMonthNames[static_cast<std::size_t>(m)]);
  std::string description;
  for (std::size_t c = 0; c < texts.size(); ++c) {
    const FigureColumn& column = kFigureColumns[c];
    SetDlgItemText(column.firstId + m, texts[c]);
    std::string name = month + ", " + column.name;
    if (!texts[c].empty()) {
      name += ": " + texts[c];
      description += (description.empty() ? "" : "; ") + std::string(column.name) + ": " + texts[c];
    }
    if (QWidget* label = GetDlgItem(column.firstId + m))
      label->setAccessibleName(QString::fromStdString(name));
  }
  if (QWidget* tick = GetDlgItem(TickId(m)))
    tick->setAccessibleDescription(QString::fromStdString(description));
}

void CJahrUebernahmeDlg::ClearMonths() {
  m_months = {};
  m_bTicked.fill(false);
  for (int m = 0; m < 12; ++m) {
    EnableControl(TickId(m), false);
    ShowMonthTexts(m, {"", "", m_heldKwhTexts[static_cast<std::size_t>(m)]});
  }
  SetDlgItemText(IDC_ZB_TRANSFER_SUM, "");
  UpdateData(false);
}

bool CJahrUebernahmeDlg::ShowMonths() {
  UpdateData(true);
  const std::optional<int> year = YearOfText(m_strYear);
  if (!year) {
    ClearMonths();
    MessageBox(kNoYear, kCaption, platform::MessageIcon::Information, platform::MessageButtons::Ok);
    return false;
  }
  const SpreadMode mode = SpreadModeNamed(m_strSpread).value_or(StoredSpreadMode());
  m_strSpread = SpreadModeName(mode);
  StoreSpreadMode(mode);
  // The pricing may look at the spread's days until the next showing.
  m_shownPricing = {};
  m_days.emplace(ReadingSpread(m_readings, mode), m_lastgangDays);
  m_shownPricing = m_pricing ? m_pricing(*m_days) : MonthPricing{};
  m_months = TransferYear(*m_days, *year, m_heldKwhTexts, m_shownPricing.euro);
  m_shownYear = *year;
  m_shownSpread = m_strSpread;
  // The sum is of the month texts as shown, so that it adds up on screen.
  double sum = 0;
  for (int m = 0; m < 12; ++m) {
    const TransferMonth& month = m_months[static_cast<std::size_t>(m)];
    m_bTicked[m] = month.ticked;
    EnableControl(TickId(m), month.offered);
    const bool shown = month.bezug.state != MonthState::Empty;
    ShowMonthTexts(
        m, {shown ? month.kwhText : std::string(), TransferStateText(month), month.heldText});
    if (shown) sum += month.kwh;
  }
  SetDlgItemText(IDC_ZB_TRANSFER_SUM, "Summe aus den Zählerständen " + std::to_string(*year) +
                                          ": " + FormatFixed(sum, 2) + " kWh");
  UpdateData(false);
  return true;
}

void CJahrUebernahmeDlg::OnShowYear() {
  ShowMonths();
}

void CJahrUebernahmeDlg::OnOK() {
  UpdateData(true);
  // What the user ticked must be what is shown: a changed year or spread is
  // shown first, and the user decides again.
  if (!YearOfText(m_strYear) || *YearOfText(m_strYear) != m_shownYear ||
      m_strSpread != m_shownSpread) {
    ShowMonths();
    return;
  }
  std::string refused;
  for (int m = 0; m < 12; ++m) {
    if (!m_bTicked[m]) continue;
    const TransferMonth& month = m_months[static_cast<std::size_t>(m)];
    const std::string name(kMonthNames[static_cast<std::size_t>(m)]);
    if (!month.offered) {
      refused += name + kNotOffered + "\n";
    } else if (m_shownPricing.refusal) {
      const std::string why = m_shownPricing.refusal(m_shownYear, m + 1);
      if (!why.empty()) refused += why + "\n";
    }
  }
  if (!refused.empty()) {
    refused.pop_back();
    MessageBox(refused, kCaption, platform::MessageIcon::Information, platform::MessageButtons::Ok);
    return;
  }
  m_year = m_shownYear;
  EndDialog(platform::IDOK);
}

std::optional<platform::ControlColors> CJahrUebernahmeDlg::OnCtlColor(int controlId) {
  if (controlId == platform::kDialogItself) return palette::kBackground;
  if (controlId >= IDC_ZB_MONTH_KWH_JANUARY && controlId < IDC_ZB_MONTH_KWH_JANUARY + 12)
    return palette::kResult;
  if (controlId == IDC_ZB_TRANSFER_SUM) return palette::kResult;
  return platform::FindControlColors(
      {
          {{platform::IDOK, platform::IDCANCEL, IDC_ZB_YEAR, IDC_ZB_SHOW_YEAR, IDC_ZB_SPREAD},
           palette::kPlain},
          {{IDC_STATIC}, palette::kLabelShaded},
      },
      controlId);
}
