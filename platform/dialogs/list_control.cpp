/*
 * Keeps a list view's rows as UTF-8 strings in a table model and puts a ListControl face over the
 * QTableView that shows them. CreateListView builds the table with its own Model. DDX_Control
 * hands that widget to ListControl::Attach, which accepts it only when its model is that Model, so
 * every later call reaches the rows through model() and does nothing while detached. Edits go
 * through the Model's begin/end calls and dataChanged notices, so the table redraws only what
 * changed, and SetAllItems swaps all rows with a single reset.
 */
#include "platform/dialogs/list_control.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>
#include <utility>

#include "platform/base/qt_text.h"
#include "platform/dialogs/dialog.h"

namespace platform {

// The rows and headings of one list view. Texts stay UTF-8 until the table
// asks for a cell it is about to draw.
class ListControl::Model : public QAbstractTableModel {
 public:
  // A column's heading text and the horizontal alignment used both for its header and for every
  // cell below it.
  struct Column {
    QString heading;
    Qt::Alignment alignment;
  };

  explicit Model(QObject* parent) : QAbstractTableModel(parent) {}

  // A flat table: only the invisible root has rows or columns, so any child index reports none.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
  }

  // Cell text is converted from UTF-8 only here, when the table draws a cell or a screen reader
  // reads it; the background role answers only after SetTextBackground has been called.
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    switch (role) {
      case Qt::DisplayRole:
      case Qt::AccessibleTextRole:
        return ToQString(Cell(index.row(), index.column()));
      case Qt::TextAlignmentRole:
        return QVariant::fromValue(Alignment(index.column()) | Qt::AlignVCenter);
      case Qt::BackgroundRole:
        if (m_textBackground) return *m_textBackground;
        return {};
      default:
        return {};
    }
  }

  // Only horizontal headers exist; a section outside the columns answers an empty variant.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || section < 0 ||
        section >= static_cast<int>(m_columns.size())) {
      return {};
    }
    if (role == Qt::DisplayRole) return m_columns[static_cast<std::size_t>(section)].heading;
    if (role == Qt::TextAlignmentRole)
      return QVariant::fromValue(Alignment(section) | Qt::AlignVCenter);
    return {};
  }

  // Cells can be selected but not edited; the table also has its edit triggers turned off.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  // A column past the end is appended: with 3 columns, column 10 clamps to 3. Rows long enough get
  // an empty cell at that place; shorter rows stay as they are, because Cell reads missing cells
  // as empty.
  int InsertColumn(int column, Column heading) {
    column = std::clamp(column, 0, columnCount());
    beginInsertColumns({}, column, column);
    m_columns.insert(m_columns.begin() + column, std::move(heading));
    for (Row& row : m_rows) {
      if (static_cast<std::size_t>(column) <= row.size()) row.insert(row.begin() + column, {});
    }
    endInsertColumns();
    return column;
  }

  // Clamped like InsertColumn; the row keeps only the cells given, however many columns there are.
  int InsertRow(int row, Row cells) {
    row = std::clamp(row, 0, rowCount());
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, std::move(cells));
    endInsertRows();
    return row;
  }

  // Fails outside the existing rows and columns. A short row grows to reach the column: setting
  // column 3 of a row with 1 cell resizes it to 4 cells, the two between them empty.
  bool SetCell(int row, int column, std::string_view utf8) {
    if (!IsCell(row, column)) return false;
    Row& cells = m_rows[static_cast<std::size_t>(row)];
    if (cells.size() <= static_cast<std::size_t>(column)) cells.resize(column + 1);
    cells[static_cast<std::size_t>(column)] = std::string(utf8);
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
    return true;
  }

  // Any missing cell, including row -1 or a column past the row's end, returns a reference to a
  // static empty string, so the reference stays valid for every caller.
  const std::string& Cell(int row, int column) const {
    static const std::string empty;
    if (row < 0 || column < 0 || row >= rowCount()) return empty;
    const Row& cells = m_rows[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[column] : empty;
  }

  bool RemoveRow(int row) {
    if (row < 0 || row >= rowCount()) return false;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    return true;
  }

  // One reset instead of one insert per row: the table rebuilds itself once, and any selection in
  // it is dropped.
  void SetRows(std::vector<Row> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
  }
  const std::vector<Row>& Rows() const { return m_rows; }

  // Notifies the whole table for the background role only, so the cell texts are not asked for
  // again.
  void SetTextBackground(const QColor& color) {
    m_textBackground = color;
    if (rowCount() > 0 && columnCount() > 0) {
      emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
    }
  }

 private:
  bool IsCell(int row, int column) const {
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount();
  }
  Qt::Alignment Alignment(int column) const {
    if (column < 0 || column >= columnCount()) return Qt::AlignLeft;
    return m_columns[static_cast<std::size_t>(column)].alignment;
  }

  std::vector<Column> m_columns;
  std::vector<Row> m_rows;
  std::optional<QColor> m_textBackground;
};

QWidget* CreateListView(QWidget* parent, bool singleSelection) {
  auto* table = new QTableView(parent);
  // The Model is a child of the table and is destroyed with it.
  table->setModel(new ListControl::Model(table));
  table->setSelectionBehavior(QAbstractItemView::SelectItems);
  table->setSelectionMode(singleSelection ? QAbstractItemView::SingleSelection
                                          : QAbstractItemView::ExtendedSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab and Shift+Tab go on to the dialog's next control, as from every other
  // control: the table is one stop, and the arrow keys move between its rows.
  table->setTabKeyNavigation(false);
  table->setShowGrid(false);
  table->setWordWrap(false);
  table->setSortingEnabled(false);
  table->verticalHeader()->hide();
  // Every row is one line high: the table never measures its rows one by one.
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows are the font's line height plus four pixels: a 16-pixel line gives 20-pixel rows.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  table->horizontalHeader()->setHighlightSections(false);
  table->horizontalHeader()->setSectionsClickable(false);
  table->horizontalHeader()->setStretchLastSection(false);
  return table;
}

// Attaching the widget that is already bound is skipped, because Attach forgets the colours set
// before; a dialog that exchanges its data again keeps them.
void DDX_Control(DataExchange& dx, int id, ListControl& list) {
  QWidget* widget = dx.dialog().GetDlgItem(id);
  if (widget != nullptr && widget != list.view()) list.Attach(widget);
}

// Accepts only a table whose model is this file's Model, which model() relies on for its
// static_cast; anything else leaves the face detached. The remembered colours are dropped because
// the new widget has none of them.
void ListControl::Attach(QWidget* widget) {
  auto* table = qobject_cast<QTableView*>(widget);
  m_view = table != nullptr && dynamic_cast<Model*>(table->model()) != nullptr ? table : nullptr;
  m_bkColor.reset();
  m_textBkColor.reset();
}

ListControl::Model* ListControl::model() const {
  return m_view.isNull() ? nullptr : static_cast<Model*>(m_view->model());
}

// Without kFullRowSelect a click selects a single cell.
void ListControl::SetExtendedStyle(unsigned style) {
  if (m_view.isNull()) return;
  m_view->setShowGrid((style & kGridLines) != 0);
  m_view->setSelectionBehavior((style & kFullRowSelect) != 0 ? QAbstractItemView::SelectRows
                                                             : QAbstractItemView::SelectItems);
}

int ListControl::InsertColumn(int column, std::string_view heading, ColumnFormat format,
                              int widthPixels) {
  Model* list = model();
  if (list == nullptr) return -1;
  const Qt::Alignment alignment = format == ColumnFormat::Center  ? Qt::AlignHCenter
                                  : format == ColumnFormat::Right ? Qt::AlignRight
                                                                  : Qt::AlignLeft;
  // The width goes to the index the Model chose, which is smaller than `column` when that was past
  // the end.
  const int index = list->InsertColumn(column, {ToQString(heading), alignment});
  m_view->horizontalHeader()->resizeSection(index, widthPixels);
  return index;
}

int ListControl::GetColumnCount() const {
  const Model* list = model();
  return list != nullptr ? list->columnCount() : 0;
}

int ListControl::GetItemCount() const {
  const Model* list = model();
  return list != nullptr ? list->rowCount() : 0;
}

int ListControl::InsertItem(int row, Row cells) {
  Model* list = model();
  return list != nullptr ? list->InsertRow(row, std::move(cells)) : -1;
}

bool ListControl::SetItemText(int row, int column, std::string_view utf8) {
  Model* list = model();
  return list != nullptr && list->SetCell(row, column, utf8);
}

std::string ListControl::GetItemText(int row, int column) const {
  const Model* list = model();
  return list != nullptr ? list->Cell(row, column) : std::string();
}

ListControl::Row ListControl::GetItem(int row) const {
  const Model* list = model();
  if (list == nullptr || row < 0 || row >= list->rowCount()) return {};
  return list->Rows()[static_cast<std::size_t>(row)];
}

// The selection is read before the removal, while `row` still names the row being deleted.
bool ListControl::DeleteItem(int row) {
  Model* list = model();
  if (list == nullptr) return false;
  QItemSelectionModel* selection = m_view->selectionModel();
  const bool wasSelected = selection != nullptr && selection->isRowSelected(row, {});
  if (!list->RemoveRow(row)) return false;
  // The table would move the selection on to the next row; a deleted row
  // takes its selection with it instead, so nothing is deleted by mistake.
  if (wasSelected) selection->clearSelection();
  return true;
}

void ListControl::DeleteAllItems() {
  SetAllItems({});
}

void ListControl::SetAllItems(std::vector<Row> rows) {
  if (Model* list = model()) list->SetRows(std::move(rows));
}

// While detached this returns a static empty vector, so the reference stays valid.
const std::vector<ListControl::Row>& ListControl::GetAllItems() const {
  static const std::vector<Row> none;
  const Model* list = model();
  return list != nullptr ? list->Rows() : none;
}

// With several cells or rows selected, the answer is the smallest row among them: rows 4 and 2
// selected give 2.
int ListControl::GetSelectedItem() const {
  if (m_view.isNull() || m_view->selectionModel() == nullptr) return -1;
  int first = -1;
  for (const QModelIndex& index : m_view->selectionModel()->selectedIndexes()) {
    if (first < 0 || index.row() < first) first = index.row();
  }
  return first;
}

// Selects every cell of the row whatever the selection behaviour, then moves the current index
// there without changing the selection, so the arrow keys go on from that row.
void ListControl::SelectItem(int row) {
  Model* list = model();
  if (list == nullptr || row < 0 || row >= list->rowCount()) return;
  m_view->selectionModel()->select(list->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  m_view->selectionModel()->setCurrentIndex(list->index(row, 0), QItemSelectionModel::NoUpdate);
}

// AlternateBase is set as well, so alternating row colours, if turned on, look the same.
void ListControl::SetBkColor(ColorRef color) {
  if (m_view.isNull()) return;
  m_bkColor = color;
  QPalette palette = m_view->palette();
  palette.setColor(QPalette::Base, ToQColor(color));
  palette.setColor(QPalette::AlternateBase, ToQColor(color));
  m_view->setPalette(palette);
}

// The colour is remembered only while attached, matching what the table shows.
void ListControl::SetTextBkColor(ColorRef color) {
  if (Model* list = model()) {
    m_textBkColor = color;
    list->SetTextBackground(ToQColor(color));
  }
}

}  // namespace platform
