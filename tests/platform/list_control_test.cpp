// The list face of a dialog's list view: rows in and out, the selection, the
// colours, a whole list handed over in one step, and a face that outlives
// its window.
#include "platform/dialogs/list_control.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "platform/dialogs/dialog.h"
#include "tests/support/qt_dialog_driver.h"

namespace {

using platform::ListControl;

// This is the list view's control id in the template below, and the id DDX_Control binds to.
constexpr int kList = 10;

const platform::DialogTemplate& ListTemplate() {
  using K = platform::ControlKind;
  static const platform::DialogTemplate dialogTemplate{
      4712,
      "Liste...",
      300,
      200,
      "MS Shell Dlg",
      8,
      {
          {platform::IDOK, K::DefPushButton, "OK", 240, 7, 50, 14},
          {kList, K::ListView, "", 7, 30, 280, 160, platform::kSingleSelection, {}, 0, "Liste"},
      },
  };
  return dialogTemplate;
}

class ListDialog : public platform::Dialog {
 public:
  ListDialog() : platform::Dialog(ListTemplate()) {}
  ListControl m_list;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override {
    // DDX_Control ties m_list to the list view control kList. Every ListControl call in the tests
    // goes through this binding.
    platform::DDX_Control(dx, kList, m_list);
  }
  // The extended styles and both columns are set each time the dialog initialises. The last test
  // relies on this when it finds two columns again after reopening.
  bool OnInitDialog() override {
    platform::Dialog::OnInitDialog();
    m_list.SetExtendedStyle(ListControl::kFullRowSelect | ListControl::kGridLines);
    m_list.InsertColumn(0, "Name", ListControl::ColumnFormat::Left, 120);
    m_list.InsertColumn(1, "Wert", ListControl::ColumnFormat::Center, 80);
    return true;
  }
};

// Each row's cells are joined with '|', so a row whose second cell is empty shows as "a|".
QStringList Shown(const QTableView& table) {
  QStringList rows;
  for (int r = 0; r < table.model()->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table.model()->columnCount(); ++c) {
      cells << table.model()->index(r, c).data().toString();
    }
    rows << cells.join('|');
  }
  return rows;
}

TEST(ListControl, RowsGoInAndOutWhereTheyAreToldAndAreShownAsTheyAre) {
  ListDialog dialog;
  testsupport::RunDialog(dialog, [&](QDialog&) {
    ListControl& list = dialog.m_list;
    QTableView& table = *list.view();
    EXPECT_EQ(table.horizontalHeader()->sectionSize(0), 120);
    EXPECT_EQ(list.GetColumnCount(), 2);

    EXPECT_EQ(list.InsertItem(0, {"b", "2"}), 0);
    // Inserting at 0 pushes "b" down to row 1. Row 99 is past the end, so "z" is appended at index
    // 2.
    EXPECT_EQ(list.InsertItem(0, {"a"}), 0);  // the missing cell is empty
    EXPECT_EQ(list.InsertItem(99, {"z", "26"}), 2);
    EXPECT_EQ(Shown(table), (QStringList{"a|", "b|2", "z|26"}));
    EXPECT_TRUE(list.SetItemText(0, 1, "1 €"));
    // Setting text in a row that does not exist fails. Reading a cell that does not exist gives an
    // empty string.
    EXPECT_FALSE(list.SetItemText(5, 0, "x"));
    EXPECT_EQ(list.GetItemText(0, 1), "1 €");
    EXPECT_EQ(list.GetItemText(7, 7), "");
    EXPECT_EQ(list.GetItem(1), (ListControl::Row{"b", "2"}));

    EXPECT_EQ(list.GetSelectedItem(), -1);
    const QModelIndex second = table.model()->index(1, 1);
    // The click lands on row 1, column 1. Full-row select then selects both cells of that row.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(second).center());
    EXPECT_EQ(list.GetSelectedItem(), 1);
    EXPECT_EQ(table.selectionModel()->selectedIndexes().size(), 2) << "the whole row";
    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(list.GetSelectedItem(), -1) << "a deleted row takes its selection with it";
    EXPECT_FALSE(list.DeleteItem(2));
    EXPECT_EQ(Shown(table), (QStringList{"a|1 €", "z|26"}));

    // The code asserts this colour value comes out as QColor(255, 141, 62): the low byte 0xFF
    // becomes red, 0x8D (141) becomes green and 0x3E (62) becomes blue.
    list.SetBkColor(0x3E8DFF);
    list.SetTextBkColor(0x3E8DFF);
    EXPECT_EQ(table.palette().color(QPalette::Base), QColor(255, 141, 62));
    EXPECT_EQ(table.model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
              QColor(255, 141, 62));
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    testsupport::Click(dialog.GetDlgItem(platform::IDOK));
  });
}

TEST(ListControl, AWholeListArrivesInOneResetWithoutRowByRowInserts) {
  ListDialog dialog;
  testsupport::RunDialog(dialog, [&](QDialog&) {
    QAbstractItemModel* model = dialog.m_list.view()->model();
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(model, &QAbstractItemModel::rowsInserted);
    // With 50000 rows, a row-by-row insert would be visible in the spy. The test expects one model
    // reset and no rowsInserted signal at all.
    std::vector<ListControl::Row> rows(50000, ListControl::Row{"Gerät", "1"});
    rows.back() = {"letztes", "2"};
    dialog.m_list.SetAllItems(std::move(rows));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(model->rowCount(), 50000);
    EXPECT_EQ(model->index(49999, 0).data().toString(), "letztes");
    EXPECT_EQ(dialog.m_list.GetAllItems().size(), 50000u);
    testsupport::Click(dialog.GetDlgItem(platform::IDOK));
  });
}

// After the dialog closes, the list is detached. Queries answer -1, 0 or empty, and setters do
// nothing.
TEST(ListControl, AFaceWithoutItsWindowDoesNothing) {
  ListDialog dialog;
  testsupport::RunDialog(dialog, [&](QDialog&) {
    dialog.m_list.InsertItem(0, {"a", "1"});
    testsupport::Click(dialog.GetDlgItem(platform::IDOK));
  });
  ListControl& list = dialog.m_list;
  EXPECT_FALSE(list.IsAttached());
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(list.InsertItem(0, {"b"}), -1);
  EXPECT_EQ(list.GetItemText(0, 0), "");
  EXPECT_TRUE(list.GetAllItems().empty());
  EXPECT_EQ(list.GetSelectedItem(), -1);
  list.SetBkColor(0);
  list.DeleteAllItems();

  // The next opening starts with a fresh, empty table.
  testsupport::RunDialog(dialog, [&](QDialog&) {
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetColumnCount(), 2);
    testsupport::Click(dialog.GetDlgItem(platform::IDOK));
  });
}

}  // namespace
