// Deleting one month from the chart and the document, from the chart's
// context menu.
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "chart/label_texts.h"
#include "chart/pelmo1_view.h"
#include "platform/message_box.h"
#include "record/months.h"
#include "record/number_text.h"
#include "record/pelmo1_doc.h"
#include "resources/menus.h"

namespace {

// The name is looked up in kMonthNames, so month must already be in 0..11; OnDeleteMonth checks
// this before calling.
std::string DeleteQuestion(int month) {
  return "Wollen Sie wirklich die Daten für " + std::string(kMonthNames[month]) +
         "  \naus dem Diagramm löschen?                 \n";
}

// The number behind "Gesamt: " in a total text.
double TotalValue(std::string text) {
  // Every occurrence of the word is removed, not only a leading one, before the rest is parsed:
  // "Gesamt: 120.50 kWh" leaves "120.50 kWh".
  const std::string word = "Gesamt: ";
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word))
    text.erase(at, word.size());
  return ParseNumber(text);
}

// A total that a subtraction brought to a tiny negative remainder shows 0.00,
// not -0.00.
double WithoutNegativeZero(double total) {
  // Compares the two-decimal text rather than the value, so anything that would print as -0.00
  // becomes exactly 0.
  return FormatFixed(total, 2) == "-0.00" ? 0.0 : total;
}

// Walks the menu tree recursively. Leaves become actions whose data is their command id, and items
// with children become submenus owned by their parent menu.
void AddMenuItems(QMenu& menu, const MenuItem& item) {
  for (const MenuItem& child : item.children) {
    if (child.children.empty()) {
      menu.addAction(QString::fromStdString(child.text))->setData(child.id);
    } else {
      QMenu* popup = menu.addMenu(QString::fromStdString(child.text));
      AddMenuItems(*popup, child);
    }
  }
}

}  // namespace

QMenu* CPelmo1View::CreateContextMenu() {
  auto* menu = new QMenu(this);
  AddMenuItems(*menu, ChartContextMenu());
  return menu;
}

void CPelmo1View::OnContextMenu(const QPoint& screenPoint) {
  QMenu* menu = CreateContextMenu();
  // exec blocks until the user chooses or dismisses. A dismissal yields no action and so id 0,
  // which runs no command. The menu is deleted before any command runs.
  const QAction* chosen = menu->exec(screenPoint);
  const int id = chosen != nullptr ? chosen->data().toInt() : 0;
  delete menu;
  if (id != 0) HandleCommand(id);
}

void CPelmo1View::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    OnContextMenu(event->globalPosition().toPoint());
    return;
  }
  platform::View::mouseReleaseEvent(event);
}

void CPelmo1View::contextMenuEvent(QContextMenuEvent* event) {
  // A right click opens the menu when the button is released; only the
  // keyboard's menu key arrives here.
  if (event->reason() == QContextMenuEvent::Keyboard) OnContextMenu(event->globalPos());
}

void CPelmo1View::keyPressEvent(QKeyEvent* event) {
  // Shift+F10 is the menu key for keyboards without one.
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    // With no pointer position to use, the keyboard shortcut opens the menu at the view's top-left
    // corner.
    OnContextMenu(mapToGlobal(QPoint(0, 0)));
    return;
  }
  platform::View::keyPressEvent(event);
}

void CPelmo1View::OnDeleteMonth(int m) {
  CPelmo1Doc* d = GetDocument();
  if (d == nullptr || m < 0 || m >= 12) return;
  const int answer =
      platform::ShowMessageBox(this, DeleteQuestion(m), "Daten löschen...",
                               platform::MessageIcon::Question, platform::MessageButtons::YesNo);
  if (answer != platform::IDYES) return;
  // Ends the demo first, so the label texts read below belong to the document's year, not the
  // demo's.
  EndDemoDisplay();

  // The new totals are the displayed totals minus the month's displayed texts, not a sum of stored
  // values: a total of 120.50 kWh less a month of 30.25 kWh gives 90.25.
  const double oldEuro = TotalValue(g_chartLabels.totalEuro);
  const double oldKwh = TotalValue(g_chartLabels.totalKwh);
  const double monthEuro = ParseNumber(g_chartLabels.euro[m]);
  const double monthKwh = ParseNumber(g_chartLabels.kwh[m]);
  const double newEuro = oldEuro - monthEuro;
  const double newKwh = oldKwh - monthKwh;

  g_chartLabels.euro[m].clear();
  g_chartLabels.kwh[m].clear();
  g_chartLabels.totalEuro = TotalEuroText(WithoutNegativeZero(newEuro));
  g_chartLabels.totalKwh = TotalKwhText(WithoutNegativeZero(newKwh));

  // Document texts and both the view's and the document's bar values are cleared alike, so a
  // redraw or a save shows the month gone.
  d->m_strTotalKwh = g_chartLabels.totalKwh;
  d->m_strTotalEuro = g_chartLabels.totalEuro;
  d->m_strEuro[m].clear();
  d->m_strKwh[m].clear();
  m_dKwh[m] = 0;
  d->m_dKwh[m] = 0;
  SetDocumentModified();
  InvalidateAndUpdate();
}
