// Deleting a month from the chart's context menu.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/dialogs/message_box.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

class MonthDeletionTest : public AppTest {
 protected:
  // Opens the year with these month texts and totals, as a saved file would hold them.
  void OpenYear(const CPelmo1Doc& doc) { ASSERT_TRUE(Start({WriteKwh("jahr.kwh", doc)})); }
};

// The exact confirmation text, its padding blanks and closing line break included.
std::string Question(const std::string& month) {
  return "Wollen Sie wirklich die Daten für " + month +
         "  \naus dem Diagramm löschen?                 \n";
}

TEST_F(MonthDeletionTest, TheContextMenuOffersTheTwelveMonthsAndDeletesTheChosenOne) {
  // Each entry is {month index, kWh, euro}: März holds 100.25 kWh and 30.07 €, Mai 200.50 kWh and
  // 60.13 €.
  OpenYear(SampleYear({{2, 100.25, 30.07}, {4, 200.50, 60.13}}));
  // The answer is queued before the menu opens, since the question comes while the menu's choice
  // is handled.
  boxes.QueueAnswer(platform::IDYES);

  QStringList seen;
  // The right click below blocks while the menu runs its own event loop; this zero timer fires
  // inside that loop, when the menu is the active popup.
  QTimer::singleShot(0, [&] {
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no context menu";
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* popup = menu->actions().first();
    EXPECT_EQ(popup->text(), "Daten löschen");
    ASSERT_NE(popup->menu(), nullptr);
    for (QAction* month : popup->menu()->actions()) seen << month->text();
    // Keyboard: into the sub-menu, down to "März", choose it.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Right);
    QMenu* months = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(months, nullptr);
    QTest::keyClick(months, Qt::Key_Down);
    QTest::keyClick(months, Qt::Key_Down);
    QTest::keyClick(months, Qt::Key_Return);
  });
  QTest::mouseClick(&View(), Qt::RightButton, Qt::NoModifier, QPoint(200, 200));

  EXPECT_EQ(seen, (QStringList{"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                               "August", "September", "Oktober", "November", "Dezember"}));
  ASSERT_EQ(boxes.requests().size(), 1u);
  EXPECT_EQ(boxes.requests()[0].text, Question("März"));
  EXPECT_EQ(boxes.requests()[0].caption, "Daten löschen...");
  EXPECT_EQ(boxes.requests()[0].icon, platform::MessageIcon::Question);
  EXPECT_EQ(boxes.requests()[0].buttons, platform::MessageButtons::YesNo);
  // März is cleared in the labels, the view's values and the document; the totals keep only Mai's
  // 200.50 kWh and 60.13 €.
  EXPECT_EQ(g_chartLabels.kwh[2], "");
  EXPECT_EQ(g_chartLabels.euro[2], "");
  EXPECT_EQ(View().m_dKwh[2], 0);
  EXPECT_EQ(g_chartLabels.totalKwh, "Gesamt: 200.50 kWh");
  EXPECT_EQ(g_chartLabels.totalEuro, "Gesamt: 60.13 €");
  EXPECT_EQ(Doc().m_strTotalKwh, "Gesamt: 200.50 kWh");
  EXPECT_EQ(Doc().m_strTotalEuro, "Gesamt: 60.13 €");
  EXPECT_EQ(Doc().m_strKwh[2], "");
  EXPECT_EQ(Doc().m_dKwh[2], 0);
  EXPECT_TRUE(Frame().IsModified());
}

TEST_F(MonthDeletionTest, TheMenuKeyAndShiftF10OpenTheSameMenu) {
  struct Case {
    const char* name;
    std::function<void(QWidget&)> open;
  };
  // The two keyboard ways of opening the context menu, each expected to show the same menu.
  const Case cases[] = {
      {"menu key",
       [](QWidget& view) {
         // A context menu event with the Keyboard reason is what the menu key sends.
         QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                 view.mapToGlobal(QPoint(5, 5)));
         QApplication::sendEvent(&view, &event);
       }},
      {"Shift+F10", [](QWidget& view) { QTest::keyClick(&view, Qt::Key_F10, Qt::ShiftModifier); }},
  };
  // November (index 10) and Dezember (index 11) hold values, so each case deletes a filled month.
  OpenYear(SampleYear({{10, 40, 12}, {11, 50, 15}}));
  // The first case walks 11 steps from Januar to Dezember, the second 10 steps to November, so the
  // two cases delete different months.
  int month = 11;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    boxes.QueueAnswer(platform::IDYES);
    QString shown;
    QTimer::singleShot(0, [&] {
      QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr) << "no context menu";
      shown = menu->actions().value(0)->text();
      QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Right);
      QMenu* months = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(months, nullptr);
      for (int i = 0; i < month; ++i) QTest::keyClick(months, Qt::Key_Down);
      QTest::keyClick(months, Qt::Key_Return);
    });
    c.open(View());
    EXPECT_EQ(shown, "Daten löschen");
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{Question(month == 11 ? "Dezember" : "November")});
    EXPECT_EQ(g_chartLabels.kwh[month], "");
    --month;
  }
}

TEST_F(MonthDeletionTest, AnsweringNoChangesNothing) {
  OpenYear(SampleYear({{0, 100, 30}}));
  // With "Nein" the month, the document and the modified flag stay as loaded.
  boxes.QueueAnswer(platform::IDNO);
  EXPECT_TRUE(Command(ID_DELETE_JANUARY));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{Question("Januar")});
  EXPECT_EQ(g_chartLabels.kwh[0], "100.00 kWh");
  EXPECT_EQ(Doc().m_strKwh[0], "100.00 kWh");
  EXPECT_FALSE(Frame().IsModified());
}

TEST_F(MonthDeletionTest, EveryMonthCommandDeletesItsMonth) {
  // The twelve month commands skip 32787, which the check below shows is not handled as a month.
  const int commands[12] = {32783, 32784, 32785, 32786, 32788, 32789,
                            32790, 32791, 32792, 32793, 32794, 32795};
  const char* names[12] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                           "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  CPelmo1Doc doc;
  // Every month gets a distinct non-zero value, so the neighbour check shows that only the chosen
  // month went to 0.
  for (int m = 0; m < 12; ++m) doc.m_dKwh[m] = m + 1;
  OpenYear(doc);
  EXPECT_FALSE(Command(32787)) << "32787 is not a month";
  for (int m = 0; m < 12; ++m) {
    boxes.clear();
    boxes.QueueAnswer(platform::IDYES);
    EXPECT_TRUE(Command(commands[m]));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{Question(names[m])});
    EXPECT_EQ(View().m_dKwh[m], 0) << names[m];
    if (m + 1 < 12) {
      EXPECT_EQ(View().m_dKwh[m + 1], m + 2) << "only the chosen month";
    }
  }
}

// Deleting an empty month of an unsaved year still writes zero totals and marks the document
// modified.
TEST_F(MonthDeletionTest, AnEmptyMonthOnAFreshYearWritesZeroTotals) {
  ASSERT_TRUE(Start());
  boxes.QueueAnswer(platform::IDYES);
  EXPECT_TRUE(Command(ID_DELETE_JULY));
  EXPECT_EQ(g_chartLabels.totalKwh, "Gesamt: 0.00 kWh");
  EXPECT_EQ(g_chartLabels.totalEuro, "Gesamt: 0.00 €");
  EXPECT_TRUE(Frame().IsModified());
}

TEST_F(MonthDeletionTest, ARemainderBelowZeroShowsAsZeroNotMinusZero) {
  // Totals are reduced by subtraction from the total as shown: a month text
  // with more decimals than its total leaves a tiny negative remainder.
  CPelmo1Doc doc;
  // The total shown is 0.00, so removing 0.004 kWh leaves -0.004, which two decimals would print
  // as -0.00.
  doc.m_strKwh[0] = "0.004 kWh";
  doc.m_strEuro[0] = "0.001 €";
  doc.m_strTotalKwh = "Gesamt: 0.00 kWh";
  doc.m_strTotalEuro = "Gesamt: 0.00 €";
  OpenYear(doc);
  boxes.QueueAnswer(platform::IDYES);
  EXPECT_TRUE(Command(ID_DELETE_JANUARY));
  EXPECT_EQ(g_chartLabels.totalKwh, "Gesamt: 0.00 kWh");
  EXPECT_EQ(g_chartLabels.totalEuro, "Gesamt: 0.00 €");
  EXPECT_EQ(Doc().m_strTotalKwh, "Gesamt: 0.00 kWh");
}

TEST_F(MonthDeletionTest, TheLargeRangeStaysAfterTheLargeMonthIsDeleted) {
  // September (index 8) holds 1200 kWh, above 800, and the file carries the large range "OK";
  // deleting that month does not shrink the range.
  CPelmo1Doc doc = SampleYear({{8, 1200, 300}});
  doc.m_strScale = "OK";
  OpenYear(doc);
  boxes.QueueAnswer(platform::IDYES);
  EXPECT_TRUE(Command(ID_DELETE_SEPTEMBER));
  EXPECT_EQ(View().m_strScale, "OK");
  EXPECT_EQ(Doc().m_strScale, "OK");
}

}  // namespace
