// The consumer list dialog: opening, switching between the two lists, saving
// on the way out, the price question and the dialog's look.
#include "consumers/verbraucherliste_dlg.h"

#include <QPainter>
#include <array>
#include <string_view>

#include "consumers/data/list_file.h"
#include "platform/shell/shell.h"
#include "record/data_folders.h"
#include "record/number_text.h"
#include "resources/dialog_palette.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

int g_nCurrentList = 1;

namespace {

using platform::ColorRef;
using platform::ControlColors;
using platform::ListControl;

constexpr int kPriceTimer = 1;
constexpr int kPriceTimerPeriod = 1000;

constexpr int kFrameWidth = 4;
constexpr ColorRef kClearListFrame = platform::Rgb(255, 0, 0);
constexpr ColorRef kBackFrame = palette::kInputColor;

// What differs between the two lists.
struct ListLook {
  int button;           // the button that shows the list
  ColorRef background;  // the table's background and text background
  ColorRef frame;       // the frame around the button while the list is shown
};
constexpr ListLook kList1{IDC_LIST_SHOW_1, platform::Rgb(123, 169, 255),
                          platform::Rgb(123, 169, 255)};
constexpr ListLook kList2{IDC_LIST_SHOW_2, platform::Rgb(255, 141, 62),
                          platform::Rgb(245, 141, 62)};

const ListLook& LookOf(int list) {
  return list == 2 ? kList2 : kList1;
}

struct ColumnHeading {
  std::string_view text;
  int width;
};
constexpr std::array<ColumnHeading, kConsumerColumns> kColumns = {{
    {"Name des Verbrauchers", 200},
    {"Verbrauch Watt", 130},
    {"Stunden pro Tag", 130},
    {"* Verbrauch im Monat", 140},
    {"* Kosten im Monat", 140},
    {"Verbrauch im Jahr", 140},
    {"Kosten im Jahr", 140},
}};

}  // namespace

CVerbraucherlisteDlg::CVerbraucherlisteDlg()
    : platform::Dialog(resources::GetDialogTemplate(IDD_VERBRAUCHERLISTE)) {
  OnCommand(IDC_LIST_ADD, [this] { OnAddConsumer(); });
  OnCommand(IDC_LIST_EDIT, [this] { OnEditConsumer(); });
  OnCommand(IDC_LIST_DELETE, [this] { OnDeleteConsumer(); });
  OnCommand(IDC_LIST_CLEAR_INPUTS, [this] { OnClearInputs(); });
  OnCommand(platform::IDOK, [this] { OnBack(); });
  OnCommand(IDC_LIST_CALCULATOR, [this] { OnStartCalculator(); });
  OnCommand(IDC_LIST_CLEAR_LIST, [this] { OnClearList(); });
  OnCommand(IDC_LIST_SHOW_2, [this] { OnList2(); });
  OnCommand(IDC_LIST_SHOW_1, [this] { OnList1(); });
}

void CVerbraucherlisteDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::Dialog::DoDataExchange(dx);
  platform::DDX_Control(dx, IDC_LIST_CONSUMERS, m_listConsumers);
  platform::DDX_Text(dx, IDC_LIST_NAME, m_strName);
  platform::DDX_Text(dx, IDC_LIST_WATT, m_strWatt);
  platform::DDX_Text(dx, IDC_LIST_HOURS, m_strHours);
  platform::DDX_Text(dx, IDC_LIST_TOTAL_MONTH_KWH, m_strTotalMonthKwh);
  platform::DDX_Text(dx, IDC_LIST_TOTAL_YEAR_KWH, m_strTotalYearKwh);
  platform::DDX_Text(dx, IDC_LIST_TOTAL_MONTH_COST, m_strTotalMonthCost);
  platform::DDX_Text(dx, IDC_LIST_TOTAL_YEAR_COST, m_strTotalYearCost);
}

bool CVerbraucherlisteDlg::OnInitDialog() {
  platform::Dialog::OnInitDialog();

  m_hbrBackground = palette::kBackgroundOnLabel;
  m_hbrLabel = palette::kLabel;
  m_hbrWhite = palette::kPlain;
  m_hbrTotal = palette::kResult;

  m_listConsumers.SetExtendedStyle(ListControl::kFullRowSelect | ListControl::kGridLines);
  for (int column = 0; column < kConsumerColumns; ++column) {
    const ColumnHeading& heading = kColumns[static_cast<std::size_t>(column)];
    m_listConsumers.InsertColumn(column, heading.text, ListControl::ColumnFormat::Center,
                                 heading.width);
  }

  // List 1 counts as shown already, so nothing is written before it is read.
  g_nCurrentList = 1;
  OnList1();

  SetTimer(kPriceTimer, kPriceTimerPeriod);
  m_nTimerTicks = 0;
  return true;
}

void CVerbraucherlisteDlg::OnTimer(int id) {
  if (id == kPriceTimer) {
    UpdateData(true);
    ++m_nTimerTicks;
    if (m_nTimerTicks == 1) {
      // Stopped before the question, so no tick arrives while it is open.
      KillTimer(kPriceTimer);
      if (m_strIniPrice.empty()) AskPrice();
    }
  }
  platform::Dialog::OnTimer(id);
}

void CVerbraucherlisteDlg::AskPrice() {
  UpdateData(true);
  if (m_dlgStrompreis.DoModal(window()) == platform::IDOK) {
    WriteSetting(kPriceFile, m_dlgStrompreis.m_strPrice);
  }
  if (!m_dlgStrompreis.m_strPrice.empty()) {
    m_dPrice = ParseNumber(CommaToPoint(m_dlgStrompreis.m_strPrice));
  }
  UpdateData(false);
}

void CVerbraucherlisteDlg::OnList1() {
  ShowList(1);
}

void CVerbraucherlisteDlg::OnList2() {
  ShowList(2);
}

// Leaves the shown list for `list`: the list left is written first, unless it
// is the same list, which is read again as it stands in its file.
void CVerbraucherlisteDlg::ShowList(int list) {
  SetTotals({});
  if (g_nCurrentList != list) {
    WriteList(g_nCurrentList, DataFolderOf(m_bFallbackFolder), m_listConsumers.GetAllItems());
  }
  g_nCurrentList = list;

  m_listConsumers.SetBkColor(LookOf(list).background);
  m_listConsumers.SetTextBkColor(LookOf(list).background);
  ConsumerListContents contents = ReadList(list, DataFolderOf(m_bFallbackFolder));
  m_listConsumers.SetAllItems(std::move(contents.rows));
  SetTotals(contents.totals);

  m_strName.clear();
  m_strWatt.clear();
  m_strHours.clear();
  // The coloured frame moves to the button of the list now shown.
  Invalidate();
  UpdateData(false);
}

void CVerbraucherlisteDlg::OnBack() {
  // A list that cannot be written is lost, but the dialog closes all the same.
  WriteList(g_nCurrentList, DataFolderOf(m_bFallbackFolder), m_listConsumers.GetAllItems());
  platform::Dialog::OnOK();
}

void CVerbraucherlisteDlg::OnStartCalculator() {
  platform::StartDesktopCalculator();
}

ListTotals CVerbraucherlisteDlg::Totals() const {
  return {m_strTotalMonthKwh, m_strTotalYearKwh, m_strTotalMonthCost, m_strTotalYearCost};
}

void CVerbraucherlisteDlg::SetTotals(const ListTotals& totals) {
  m_strTotalMonthKwh = totals.monthKwh;
  m_strTotalYearKwh = totals.yearKwh;
  m_strTotalMonthCost = totals.monthCost;
  m_strTotalYearCost = totals.yearCost;
}

std::optional<ControlColors> CVerbraucherlisteDlg::OnCtlColor(int controlId) {
  return platform::FindControlColors(
      {
          {{platform::kDialogItself}, m_hbrBackground},
          {{IDC_STATIC}, m_hbrLabel},
          {{platform::IDOK, platform::IDCANCEL, IDC_LIST_CLEAR_INPUTS, IDC_LIST_NAME,
            IDC_LIST_CALCULATOR, IDC_LIST_CLEAR_LIST, IDC_LIST_SHOW_1, IDC_LIST_SHOW_2,
            IDC_LIST_ADD, IDC_LIST_EDIT, IDC_LIST_DELETE, IDC_LIST_HOURS, IDC_LIST_WATT,
            IDC_LIST_CONSUMERS},
           m_hbrWhite},
          {{IDC_LIST_TOTAL_MONTH_KWH, IDC_LIST_TOTAL_YEAR_KWH, IDC_LIST_TOTAL_MONTH_COST,
            IDC_LIST_TOTAL_YEAR_COST},
           m_hbrTotal},
      },
      controlId);
}

void CVerbraucherlisteDlg::OnPaint(QPainter& painter) {
  FillFrameAroundControl(painter, IDC_LIST_CLEAR_LIST, kFrameWidth, kClearListFrame);
  FillFrameAroundControl(painter, platform::IDOK, kFrameWidth, kBackFrame);
  const ListLook& shown = LookOf(g_nCurrentList);
  FillFrameAroundControl(painter, shown.button, kFrameWidth, shown.frame);
}
