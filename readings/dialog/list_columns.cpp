#include "readings/dialog/list_columns.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "platform/dialogs/list_control.h"

void FitColumnsToTexts(platform::ListControl& list) {
  QTableView* view = list.view();
  if (view == nullptr) return;
  QHeaderView* header = view->horizontalHeader();
  // The view's own measure of its cells is public only on its base.
  for (int column = 0; column < list.GetColumnCount(); ++column) {
    const int needed =
        std::max(static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(column),
                 header->sectionSizeHint(column));
    if (needed > header->sectionSize(column)) header->resizeSection(column, needed);
  }
}
