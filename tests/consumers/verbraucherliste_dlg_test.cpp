// The consumer list dialog as a whole: switching lists and what reaches the
// files, the price question, leaving, and the dialog's look and keyboard.
#include "consumers/verbraucherliste_dlg.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <map>

#include "platform/dialogs/dialog_testing.h"
#include "record/data_folders.h"
#include "record/safe_file.h"
#include "resources/resource.h"
#include "tests/consumers/consumer_list_fixture.h"
#include "tests/support/qt_program_starter.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;
using testsupport::Click;
using testsupport::TypeOver;

// Lampe, 60 W for 5 hours a day: 0.06 × 5 × 30 = 9.00 kWh a month and 0.3 × 365 = 109.50 kWh a
// year. 2.25 € for 9 kWh means a price of 0.25 € per kWh.
const std::string kLampeBytes =
    "Lampe\r\n60 W\r\n5\r\n9.00 kWh\r\n2.25 \x80\r\n109.50 kWh\r\n27.38 \x80\r\n";
// Fernseher, 100 W for 4 hours: 0.4 × 30 = 12.00 kWh a month and 0.4 × 365 = 146.00 kWh a year.
const std::string kFernseherBytes =
    "Fernseher\r\n100 W\r\n4\r\n12.00 kWh\r\n3.00 \x80\r\n146.00 kWh\r\n36.50 \x80\r\n";

// Switching to list 2 writes list 1 as shown, including the unsaved Radio. It reads list 2 with
// fresh totals and empties the inputs, dropping the half-typed name.
TEST_F(ConsumerListTest, SwitchingListsWritesTheListLeftAndReadsTheOtherOne) {
  WriteListBytes(1, kLampeBytes);
  WriteListBytes(2, kFernseherBytes);
  Open([&] {
    EXPECT_EQ(g_nCurrentList, 1);
    Add("Radio", "5", "2");
    TypeOver(Item(IDC_LIST_NAME), "halb getippt");
    Click(Item(IDC_LIST_SHOW_2));
    EXPECT_EQ(g_nCurrentList, 2);
    EXPECT_EQ(Names(), QStringList{"Fernseher"});
    EXPECT_EQ(Totals(), (QStringList{"12.00 kWh", "146.00 kWh", "3.00 €", "36.50 €"}));
    EXPECT_EQ(Text(IDC_LIST_NAME), "") << "the inputs are emptied";
    // New rows go to the top: list 1's file now begins with Radio, ahead of Lampe.
    EXPECT_EQ(ListBytes(1).substr(0, 7), "Radio\r\n");

    Add("Ofen", "2000", "1");
    Click(Item(IDC_LIST_SHOW_1));
    EXPECT_EQ(Names(), (QStringList{"Radio", "Lampe"}));
    // Ofen, 2000 W for 1 hour: 2 × 30 = 60.00 kWh a month and 2 × 365 = 730.00 kWh a year. Both
    // costs read 0.00 €, so the price in use here is zero.
    EXPECT_EQ(ListBytes(2),
              "Ofen\r\n2000 W\r\n1\r\n60.00 kWh\r\n0.00 \x80\r\n730.00 kWh\r\n0.00 \x80\r\n" +
                  kFernseherBytes);
    Click(Item(IDOK));
  });
  // Leaving keeps the number of the list last shown.
  EXPECT_EQ(g_nCurrentList, 1);
}

TEST_F(ConsumerListTest, TheButtonOfTheListShownReadsItAgainAndDropsWhatWasNotWritten) {
  WriteListBytes(1, kLampeBytes);
  Open([&] {
    Add("Radio", "5", "2");
    // Clicking the button of the list already shown reads its file again. The unwritten Radio is
    // gone, and the file keeps its bytes.
    Click(Item(IDC_LIST_SHOW_1));
    EXPECT_EQ(Names(), QStringList{"Lampe"});
    EXPECT_EQ(Totals(), (QStringList{"9.00 kWh", "109.50 kWh", "2.25 €", "27.38 €"}));
    EXPECT_EQ(ListBytes(1), kLampeBytes);
    Click(Item(IDOK));
  });
}

// The first opening leaves on list 2, which is written as an empty file. The next opening still
// starts on list 1, read with its totals.
TEST_F(ConsumerListTest, EveryOpeningStartsOnListOneWithItsTotals) {
  WriteListBytes(1, kLampeBytes);
  Open([&] {
    Click(Item(IDC_LIST_SHOW_2));
    Click(Item(IDOK));
  });
  EXPECT_EQ(g_nCurrentList, 2);
  EXPECT_EQ(ListBytes(2), "") << "list 2 was shown empty and written so";
  Open([&] {
    EXPECT_EQ(g_nCurrentList, 1);
    EXPECT_EQ(Names(), QStringList{"Lampe"});
    EXPECT_EQ(Totals(), (QStringList{"9.00 kWh", "109.50 kWh", "2.25 €", "27.38 €"}));
    Click(Item(IDOK));
  });
}

TEST_F(ConsumerListTest, EnterInAnInputLeavesThroughZurueckUnlessARowIsOutForEditing) {
  WriteListBytes(1, kLampeBytes);
  // At 0.25 € per kWh, Lampe taken out and added back recomputes to exactly its stored cells (9.00
  // kWh × 0.25 = 2.25 €), so the file can be compared byte for byte.
  m_dialog.m_dPrice = 0.25;
  const int result = Open([&] {
    QTest::mouseClick(Item(IDC_LIST_NAME), Qt::LeftButton);
    ClickRow(0);
    Click(Item(IDC_LIST_EDIT));
    // With Lampe out for editing, Enter in the name box must not close the dialog.
    QTest::keyClick(Item(IDC_LIST_NAME), Qt::Key_Return);
    ASSERT_NE(m_dialog.window(), nullptr) << "Zurück is disabled while a row is out";
    // Adding puts Lampe back. "Föhn" is only typed into the inputs before Enter leaves, so it is
    // never added.
    Click(Item(IDC_LIST_ADD));
    TypeOver(Item(IDC_LIST_NAME), "Föhn");
    QTest::keyClick(Item(IDC_LIST_NAME), Qt::Key_Return);
  });
  // Leaving through Zurück returns IDOK and writes the list.
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(ListBytes(1), kLampeBytes);
}

TEST_F(ConsumerListTest, ACancelEndsTheDialogWithoutWritingTheList) {
  WriteListBytes(1, kLampeBytes);
  const int result = Open([&] {
    Add("Radio", "5", "2");
    // Escape in an input returns IDCANCEL, and the added Radio never reaches the file.
    QTest::keyClick(Item(IDC_LIST_NAME), Qt::Key_Escape);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(ListBytes(1), kLampeBytes);
}

TEST_F(ConsumerListTest, WithoutAKnownPriceTheFirstTickAsksOnceAndStoresTheAnswerInBothFolders) {
  // The fallback folder must exist so the price can be stored there as well as in the primary one.
  std::filesystem::create_directories(GetDataFolderPaths().fallback);
  CStrompreisvDlg& price = m_dialog.m_dlgStrompreis;
  Open([&] {
    // The driver runs inside the next modal dialog, so it has to be queued before the tick that
    // asks for the price.
    platform::PushModalDriver([&](QDialog&) {
      TypeOver(price.GetDlgItem(IDC_PRICE_ENTRY_PRICE), "0,3");
      Click(price.GetDlgItem(IDOK));
    });
    // FireTimer reports true while timer 1 still runs. The first tick asks for the price and stops
    // the timer.
    EXPECT_TRUE(platform::testing::FireTimer(m_dialog, 1));
    EXPECT_FALSE(platform::testing::FireTimer(m_dialog, 1))
        << "the timer stops after its first tick";
    Add("Fernseher", "100", "4");
    // "0,3" with a decimal comma is read as 0.3, and 12.00 kWh × 0.3 gives 3.60 € a month.
    EXPECT_EQ(Row(0)[4], "3.60 €");
    Click(Item(IDOK));
  });
  EXPECT_DOUBLE_EQ(m_dialog.m_dPrice, 0.3);
  EXPECT_EQ(m_dialog.m_strIniPrice, "") << "only the view sets the price text";
  // The stored text keeps the comma exactly as typed, while m_dPrice holds the number.
  EXPECT_EQ(ReadWholeFile(GetDataFolderPaths().primary / kPriceFile), "0,3");
  EXPECT_EQ(ReadWholeFile(GetDataFolderPaths().fallback / kPriceFile), "0,3");

  // A price dialog left with Escape stores nothing; the price taken over
  // before stays in use.
  Open([&] {
    // Escape leaves the price dialog, so the typed 0,5 is neither used nor stored.
    platform::PushModalDriver([&](QDialog&) {
      TypeOver(price.GetDlgItem(IDC_PRICE_ENTRY_PRICE), "0,5");
      QTest::keyClick(price.GetDlgItem(IDC_PRICE_ENTRY_PRICE), Qt::Key_Escape);
    });
    EXPECT_TRUE(platform::testing::FireTimer(m_dialog, 1));
    Click(Item(IDOK));
  });
  EXPECT_DOUBLE_EQ(m_dialog.m_dPrice, 0.3);
  EXPECT_EQ(ReadWholeFile(GetDataFolderPaths().primary / kPriceFile), "0,3");
}

// With m_strIniPrice set, the tick only stops the timer, and no price file is written.
TEST_F(ConsumerListTest, WithAKnownPriceTheTickAsksNothing) {
  m_dialog.m_strIniPrice = "0.28";
  m_dialog.m_dPrice = 0.28;
  Open([&] {
    EXPECT_TRUE(platform::testing::FireTimer(m_dialog, 1));  // a modal run here would fail the test
    EXPECT_FALSE(platform::testing::FireTimer(m_dialog, 1));
    Click(Item(IDOK));
  });
  EXPECT_EQ(ReadWholeFile(GetDataFolderPaths().primary / kPriceFile).value_or(""), "");
}

TEST_F(ConsumerListTest, RechnerStartsTheFirstCalculatorThatStarts) {
  // Only "kcalc" is set up to start. The starts asked for show gnome-calculator tried first and
  // the asking ending at kcalc, with no message box shown.
  testsupport::ProgramStarterRecorder starter({"kcalc"});
  Open([&] {
    Click(Item(IDC_LIST_CALCULATOR));
    EXPECT_TRUE(boxes.requests().empty());
    Click(Item(IDOK));
  });
  EXPECT_EQ(starter.asked(), (std::vector<std::string>{"gnome-calculator", "kcalc"}));
}

QColor PixelAt(QWidget& window, QPoint point) {
  // Renders the whole window to an image and reads one pixel in window coordinates.
  return window.grab().toImage().pixelColor(point);
}

// A point inside the frame painted left of the control.
QPoint FramePoint(const QWidget* control) {
  const QRect r = control->geometry();
  // Two pixels left of the control, at its vertical centre, lands on the painted frame rather than
  // on the control.
  return {r.left() - 2, r.center().y()};
}

TEST_F(ConsumerListTest, ColoursFramesAndColumns) {
  Open([&] {
    using platform::ControlColors;
    // ControlColors values are in 0xBBGGRR order: 0xC4FF8A is red 138, green 255, blue 196, as the
    // palette check below on the month total box shows.
    EXPECT_EQ(m_dialog.OnCtlColor(platform::kDialogItself),
              (ControlColors{0x57FFF7, std::nullopt, 0x55FFF7}));
    EXPECT_EQ(m_dialog.OnCtlColor(IDC_STATIC), (ControlColors{0x57FFF7, 0x212DD0, 0x57FFF7}));
    for (const int id :
         {1, 2, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1017, 1021, 1022, 1023}) {
      EXPECT_EQ(m_dialog.OnCtlColor(id), (ControlColors{0xFFFFFF, 0x000000, 0xFFFFFF})) << id;
    }
    for (const int id : {1008, 1009, 1010, 1011}) {
      EXPECT_EQ(m_dialog.OnCtlColor(id), (ControlColors{0xC4FF8A, 0xFF0000, 0xC4FF8A})) << id;
    }
    // An id the dialog does not colour yields no colours at all.
    EXPECT_EQ(m_dialog.OnCtlColor(4711), std::nullopt);

    QDialog& window = *m_dialog.window();
    EXPECT_EQ(window.windowTitle(), "Verbraucherliste...");
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(247, 255, 85));
    EXPECT_EQ(Item(IDC_LIST_TOTAL_MONTH_KWH)->palette().color(QPalette::Base),
              QColor(138, 255, 196));
    EXPECT_EQ(Item(IDC_LIST_TOTAL_MONTH_KWH)->palette().color(QPalette::Text), QColor(0, 0, 255));

    auto* table = qobject_cast<QTableView*>(Item(IDC_LIST_CONSUMERS));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->palette().color(QPalette::Base), QColor(123, 169, 255));
    EXPECT_EQ(PixelAt(window, FramePoint(Item(IDC_LIST_CLEAR_LIST))), QColor(255, 0, 0));
    EXPECT_EQ(PixelAt(window, FramePoint(Item(IDOK))), QColor(0, 255, 0));
    EXPECT_EQ(PixelAt(window, FramePoint(Item(IDC_LIST_SHOW_1))), QColor(123, 169, 255));

    // Showing list 2 changes the table's base colour and moves the frame. The spot left of list
    // 1's button then shows the window colour.
    Click(Item(IDC_LIST_SHOW_2));
    EXPECT_EQ(table->palette().color(QPalette::Base), QColor(255, 141, 62));
    EXPECT_EQ(PixelAt(window, FramePoint(Item(IDC_LIST_SHOW_2))), QColor(245, 141, 62));
    EXPECT_EQ(PixelAt(window, FramePoint(Item(IDC_LIST_SHOW_1))), QColor(247, 255, 85))
        << "the frame moved to the list shown";

    const QStringList headings = {"Name des Verbrauchers", "Verbrauch Watt",    "Stunden pro Tag",
                                  "* Verbrauch im Monat",  "* Kosten im Monat", "Verbrauch im Jahr",
                                  "Kosten im Jahr"};
    // The name column is 200 wide and the six figure columns 130 or 140.
    const int widths[] = {200, 130, 130, 140, 140, 140, 140};
    ASSERT_EQ(table->model()->columnCount(), 7);
    for (int c = 0; c < 7; ++c) {
      EXPECT_EQ(table->model()->headerData(c, Qt::Horizontal).toString(), headings[c]);
      EXPECT_EQ(table->horizontalHeader()->sectionSize(c), widths[c]);
    }
    Add("Radio", "5", "2");
    // Cells are centred horizontally, checked on the new row's name cell.
    EXPECT_TRUE(table->model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignHCenter);
    EXPECT_TRUE(table->showGrid());
    EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(table->selectionMode(), QAbstractItemView::SingleSelection);
    Click(Item(IDOK));
  });
}

TEST_F(ConsumerListTest, KeyboardOrderNamesAndTheHiddenCancelButton) {
  Open([&] {
    std::map<QWidget*, int> ids;
    for (const int id : {1, 2, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010,
                         1011, 1017, 1021, 1022, 1023}) {
      ids[Item(id)] = id;
    }
    // Add holds the focus when the dialog opens.
    EXPECT_EQ(m_dialog.window()->focusWidget(), Item(IDC_LIST_ADD));
    std::vector<int> order;
    QWidget* widget = Item(IDC_LIST_ADD);
    // Goes once round the focus chain from Add without moving the focus, keeping only controls Tab
    // can reach. Add is looked at first, so the order begins with its id.
    do {
      if (ids.contains(widget) && widget->isVisible() && widget->isEnabled() &&
          (widget->focusPolicy() & Qt::TabFocus)) {
        order.push_back(ids[widget]);
      }
      widget = widget->nextInFocusChain();
    } while (widget != Item(IDC_LIST_ADD));
    EXPECT_EQ(order, (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1007, 1, 1017, 1005, 1006,
                                       1021, 1022, 1023, 1008, 1009, 1010, 1011}));

    // Cancel is hidden and disabled, so id 2 is absent from the order, yet Escape still cancels,
    // as tested above.
    EXPECT_FALSE(Item(IDCANCEL)->isVisible());
    EXPECT_FALSE(Item(IDCANCEL)->isEnabled());
    // Outside the buttons, Enter presses "Zurück".
    QTest::mouseClick(Item(IDC_LIST_WATT), Qt::LeftButton);
    // With the focus in the watt box, Zurück is the default button that Enter presses.
    EXPECT_TRUE(qobject_cast<QPushButton*>(Item(IDOK))->isDefault());

    const std::pair<int, QString> names[] = {
        {IDC_LIST_NAME, "Name des Verbrauchers (z.B. Fernseher):"},
        {IDC_LIST_WATT, "Leistung des Verbrauchers (Watt):"},
        {IDC_LIST_HOURS, "Eingeschalten (Stunden pro Tag):"},
        {IDC_LIST_TOTAL_YEAR_COST, "Kosten Gesamte Liste im Jahr"},
        {IDC_LIST_CLEAR_INPUTS, "Eingaben löschen"},
        {IDC_LIST_CONSUMERS, "Verbraucherliste"},
    };
    for (const auto& [id, name] : names) {
      // The accessible names come from the dialog, so a screen reader announces each control by
      // its label text.
      QAccessibleInterface* control = QAccessible::queryAccessibleInterface(Item(id));
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->text(QAccessible::Name), name) << id;
    }
    Click(Item(IDOK));
  });
}

// Walks the focus with Tab (or Shift+Tab) from the control that has it, as a
// keyboard user does, and gives the ids of the controls reached.
std::vector<int> Walk(const std::map<QWidget*, int>& ids, int steps, bool backwards) {
  // A focus landing on a control outside ids is recorded as 0. With no focus widget at all, the
  // walk stops early and returns fewer entries than steps.
  std::vector<int> reached;
  for (int step = 0; step < steps; ++step) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) break;
    if (backwards) {
      QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    const auto it = ids.find(QApplication::focusWidget());
    reached.push_back(it != ids.end() ? it->second : 0);
  }
  return reached;
}

TEST_F(ConsumerListTest, TabLeavesTheTableAfterOneStopAndSelectsNoRow) {
  WriteListBytes(1, kLampeBytes + kFernseherBytes);
  Open([&] {
    QDialog& window = *m_dialog.window();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    std::map<QWidget*, int> ids;
    for (const int id : {1, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011,
                         1017, 1021, 1022, 1023}) {
      ids[Item(id)] = id;
    }
    QTest::mouseClick(Item(IDC_LIST_NAME), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), Item(IDC_LIST_NAME));
    const std::vector<int> forwards = {1004, 1007, 1,    1017, 1005, 1006, 1021, 1022, 1023,
                                       1008, 1009, 1010, 1011, 1000, 1001, 1002, 1003};
    // From the name box (1003), 17 Tabs go once round and back to it, with the table (1017) as a
    // single stop.
    EXPECT_EQ(Walk(ids, 17, false), forwards);
    // Dropping the last entry, the name box itself, and reversing the rest gives the 16 controls
    // that Shift+Tab reaches from the name box, ending at 1004.
    const std::vector<int> backwards(forwards.rbegin() + 1, forwards.rend());
    EXPECT_EQ(Walk(ids, 16, true), backwards);
    EXPECT_EQ(Walk(ids, 1, true), std::vector<int>{1003}) << "round to the name box";
    EXPECT_EQ(m_dialog.m_listConsumers.GetSelectedItem(), -1) << "passing through picks no row";

    // Into the table: no row until the user picks one with the arrows.
    EXPECT_EQ(Walk(ids, 4, false).back(), IDC_LIST_CONSUMERS);
    // Tabbing into the table selects no row.
    EXPECT_EQ(m_dialog.m_listConsumers.GetSelectedItem(), -1);
    QWidget* table = Item(IDC_LIST_CONSUMERS);
    // Down selects row 1 and Up row 0.
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(m_dialog.m_listConsumers.GetSelectedItem(), 1);
    QTest::keyClick(table, Qt::Key_Up);
    EXPECT_EQ(m_dialog.m_listConsumers.GetSelectedItem(), 0);
    EXPECT_EQ(QApplication::focusWidget(), table) << "the arrows stay in the table";

    // Once out of the table and back in through the buttons, "bearbeiten"
    // takes the row picked with the arrows, and only that one.
    EXPECT_EQ(Walk(ids, 11, false).back(), IDC_LIST_EDIT);
    // 11 Tabs from the table reach Edit (1001). Space there takes the row picked with the arrows,
    // Lampe, into the inputs without a message box.
    QTest::keyClick(Item(IDC_LIST_EDIT), Qt::Key_Space);
    EXPECT_EQ(Text(IDC_LIST_NAME), "Lampe");
    EXPECT_EQ(Names(), QStringList{"Fernseher"});
    EXPECT_TRUE(boxes.requests().empty());
    // Cancelling leaves without writing, so the taken-out row is not lost from the file.
    m_dialog.EndDialog(IDCANCEL);
  });
}

TEST_F(ConsumerListTest, BearbeitenAfterTabbingThroughTheTableFindsNoRowPicked) {
  WriteListBytes(1, kLampeBytes + kFernseherBytes);
  Open([&] {
    QDialog& window = *m_dialog.window();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    std::map<QWidget*, int> ids = {{Item(IDC_LIST_CONSUMERS), IDC_LIST_CONSUMERS},
                                   {Item(IDC_LIST_EDIT), IDC_LIST_EDIT}};
    QTest::mouseClick(Item(IDC_LIST_NAME), Qt::LeftButton);
    // Name, Watt, Stunden, Zurück, the table; on past the buttons and totals.
    EXPECT_EQ(Walk(ids, 4, false).back(), IDC_LIST_CONSUMERS);
    // Without arrow keys in the table, Edit finds no row picked. It shows a box captioned
    // "Verbraucher bearbeiten..." and keeps both rows, and leaving then writes the same bytes.
    EXPECT_EQ(Walk(ids, 11, false).back(), IDC_LIST_EDIT);
    QTest::keyClick(Item(IDC_LIST_EDIT), Qt::Key_Space);
    EXPECT_EQ(boxes.captions(), std::vector<std::string>{"Verbraucher bearbeiten..."});
    EXPECT_EQ(Names(), (QStringList{"Lampe", "Fernseher"}));
    Click(Item(IDOK));
  });
  EXPECT_EQ(ListBytes(1), kLampeBytes + kFernseherBytes);
}

}  // namespace
