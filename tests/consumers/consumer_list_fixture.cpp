/*
 * Each test starts with data folders taken from the environment and prepared, KeepCp1252 installed
 * as the control text filter, and list 1 as the current list; the destructor removes the filter
 * again. The helpers drive the dialog as a user would. Open runs it modally around a driver
 * callback, Add fills the three inputs and clicks Add, and ClickRow clicks into a table cell. Row,
 * Names, Totals and ListButtonsEnabled read the widgets back, while ListFile, ListBytes and
 * WriteListBytes seed and inspect a list's file in the primary data folder directly.
 */
#include "tests/consumers/consumer_list_fixture.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>
#include <fstream>

#include "consumers/data/list_file.h"
#include "record/codec1252.h"
#include "record/data_folders.h"
#include "record/safe_file.h"
#include "resources/resource.h"

// The folders are set and prepared before the dialog member can read a list file; the tests seed
// list 1 and expect the dialog to show it.
ConsumerListTest::ConsumerListTest() {
  SetDataFolderPaths(DataFolderPathsFromEnvironment());
  PrepareDataFolders();
  platform::SetControlTextFilter(&KeepCp1252);
  g_nCurrentList = 1;
}

// An empty filter is set so the one installed in the constructor does not carry over into the next
// test.
ConsumerListTest::~ConsumerListTest() {
  platform::SetControlTextFilter({});
}

int ConsumerListTest::Open(const std::function<void()>& driver) {
  return testsupport::RunDialog(m_dialog, [&](QDialog&) { driver(); });
}

QWidget* ConsumerListTest::Item(int id) const {
  QWidget* item = m_dialog.GetDlgItem(id);
  // EXPECT_NE records the unknown id but lets the test go on; the pointer is returned as found.
  EXPECT_NE(item, nullptr) << "control " << id;
  return item;
}

void ConsumerListTest::Add(const QString& name, const QString& watt, const QString& hours) {
  testsupport::TypeOver(Item(IDC_LIST_NAME), name);
  testsupport::TypeOver(Item(IDC_LIST_WATT), watt);
  testsupport::TypeOver(Item(IDC_LIST_HOURS), hours);
  testsupport::Click(Item(IDC_LIST_ADD));
}

void ConsumerListTest::ClickRow(int row) {
  auto* table = qobject_cast<QTableView*>(Item(IDC_LIST_CONSUMERS));
  ASSERT_NE(table, nullptr);
  // Column 1 of the row is scrolled into view first, so the centre of its visualRect lies on the
  // viewport where the click lands.
  const QModelIndex index = table->model()->index(row, 1);
  table->scrollTo(index);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                    table->visualRect(index).center());
}

int ConsumerListTest::RowCount() const {
  const auto* table = qobject_cast<const QTableView*>(Item(IDC_LIST_CONSUMERS));
  // -1 when the control is not a table, so loops such as the one in Names run zero times.
  return table != nullptr ? table->model()->rowCount() : -1;
}

QStringList ConsumerListTest::Row(int row) const {
  const auto* table = qobject_cast<const QTableView*>(Item(IDC_LIST_CONSUMERS));
  QStringList cells;
  if (table == nullptr) return cells;
  for (int column = 0; column < table->model()->columnCount(); ++column) {
    cells << table->model()->index(row, column).data().toString();
  }
  return cells;
}

QStringList ConsumerListTest::Names() const {
  QStringList names;
  for (int r = 0; r < RowCount(); ++r) names << Row(r).front();
  return names;
}

QStringList ConsumerListTest::Totals() const {
  return {Text(IDC_LIST_TOTAL_MONTH_KWH), Text(IDC_LIST_TOTAL_YEAR_KWH),
          Text(IDC_LIST_TOTAL_MONTH_COST), Text(IDC_LIST_TOTAL_YEAR_COST)};
}

std::vector<bool> ConsumerListTest::ListButtonsEnabled() const {
  std::vector<bool> enabled;
  // Seven ids, in the order kAllEnabled and kAllDisabled are compared against.
  for (const int id : {IDC_LIST_CLEAR_LIST, IDC_LIST_DELETE, IDC_LIST_CLEAR_INPUTS, IDC_LIST_EDIT,
                       IDC_LIST_SHOW_2, IDC_LIST_SHOW_1, 1}) {
    enabled.push_back(Item(id)->isEnabled());
  }
  return enabled;
}

std::filesystem::path ConsumerListTest::ListFile(int list) const {
  return ConsumerListPath(list, DataFolder::Primary);
}

std::string ConsumerListTest::ListBytes(int list) const {
  return ReadWholeFile(ListFile(list)).value_or("<none>");
}

void ConsumerListTest::WriteListBytes(int list, const std::string& bytes) const {
  // Binary mode writes the CRLF line ends of the seeded bytes unchanged.
  std::ofstream(ListFile(list), std::ios::binary) << bytes;
}
