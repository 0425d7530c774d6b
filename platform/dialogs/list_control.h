#pragma once

// The face of a dialog's list view (ControlKind::ListView): a table of text
// rows under column headings. A dialog keeps a ListControl as a member and
// binds it to its control with DDX_Control; while the window is closed the
// face is detached and every call does nothing (reads give nothing).
//
// The rows live in the control as UTF-8 texts and become widget texts only
// when they are drawn, so a list of any length is filled in one step:
// SetAllItems hands over all rows with one reset of the table.

#include <QPointer>
#include <QTableView>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drawing/color.h"

class QWidget;

namespace platform {

class DataExchange;

class ListControl {
 public:
  using Row = std::vector<std::string>;

  enum ExtendedStyle : unsigned {
    kGridLines = 1u << 0,      // lines between rows and columns
    kFullRowSelect = 1u << 1,  // a click selects the whole row
  };
  enum class ColumnFormat { Left, Center, Right };

  bool IsAttached() const { return !m_view.isNull(); }
  // The table while attached, otherwise nullptr.
  QTableView* view() const { return m_view.data(); }

  void SetExtendedStyle(unsigned style);
  // Inserts a column before `column` (at the end when past it); returns its
  // index, -1 when detached.
  int InsertColumn(int column, std::string_view heading, ColumnFormat format, int widthPixels);
  int GetColumnCount() const;

  int GetItemCount() const;
  // Inserts a row before `row` (at the end when past it); cells beyond the
  // given ones are empty. Returns the new row's index, -1 when detached.
  int InsertItem(int row, Row cells);
  bool SetItemText(int row, int column, std::string_view utf8);
  // Empty for a cell that does not exist.
  std::string GetItemText(int row, int column) const;
  Row GetItem(int row) const;
  bool DeleteItem(int row);
  void DeleteAllItems();
  // Replaces every row at once.
  void SetAllItems(std::vector<Row> rows);
  const std::vector<Row>& GetAllItems() const;

  // The first selected row, -1 when none is.
  int GetSelectedItem() const;
  void SelectItem(int row);

  // The table's background and the background behind the cells' texts.
  void SetBkColor(ColorRef color);
  void SetTextBkColor(ColorRef color);
  std::optional<ColorRef> GetBkColor() const { return m_bkColor; }
  std::optional<ColorRef> GetTextBkColor() const { return m_textBkColor; }

  // Binds the face to the widget that CreateListView made.
  void Attach(QWidget* widget);

  class Model;  // the rows behind the table, private to the platform

 private:
  Model* model() const;

  QPointer<QTableView> m_view;
  std::optional<ColorRef> m_bkColor;
  std::optional<ColorRef> m_textBkColor;
};

// The widget behind ControlKind::ListView, for the dialog base.
QWidget* CreateListView(QWidget* parent, bool singleSelection);

// Binds a list face to the dialog's list view `id`, on take and show alike.
void DDX_Control(DataExchange& dx, int id, ListControl& list);

}  // namespace platform
