// The dialog base through a probe dialog: building the window from its
// template, ending it, data exchange, notifications, timers, colours, paint.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <set>

#include "platform/dialogs/dialog_testing.h"
#include "tests/platform/probe_dialog.h"
#include "tests/support/qt_dialog_driver.h"
#include "tests/support/qt_message_boxes.h"

namespace {

using probe::ProbeDialog;
using testsupport::Click;
using testsupport::RunDialog;
using testsupport::TextOf;
using testsupport::TypeOver;

// Returns null when the id names no control or the control is not a line edit. Callers that
// dereference the result rely on that id being an edit.
QLineEdit* Edit(const platform::Dialog& dialog, int id) {
  return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
}

// Like Edit, for combo boxes: null for a missing id or any other widget type.
QComboBox* Combo(const platform::Dialog& dialog, int id) {
  return qobject_cast<QComboBox*>(dialog.GetDlgItem(id));
}

// Takes red, green and blue in that order. The packed colours given to m_colors hold red in the
// lowest byte, so 0x0000FF compares equal to Rgb(255, 0, 0).
QColor Rgb(int r, int g, int b) {
  return QColor(r, g, b);
}

// ---------------------------------------------------------------------------
// Ending the dialog.

struct EndingCase {
  const char* name;
  // Runs inside the modal loop after the name edit was overtyped. It gets both the probe dialog
  // and its Qt window so that the close box case can close the window directly.
  std::function<void(ProbeDialog&, QDialog&)> action;
  int expectedResult;
  bool taken;  // whether the typed name reached the member
};

TEST(DialogEnding, EachWayOutGivesItsResultAndOnlyOkTakesTheTexts) {
  const EndingCase cases[] = {
      {"button 1", [](ProbeDialog& d, QDialog&) { Click(d.GetDlgItem(platform::IDOK)); },
       platform::IDOK, true},
      {"Enter in an edit presses the default button",
       [](ProbeDialog& d, QDialog&) {
         QTest::keyClick(d.GetDlgItem(probe::kName), Qt::Key_Return);
       },
       platform::IDOK, true},
      {"button 2", [](ProbeDialog& d, QDialog&) { Click(d.GetDlgItem(platform::IDCANCEL)); },
       platform::IDCANCEL, false},
      {"Escape",
       [](ProbeDialog& d, QDialog&) {
         QTest::keyClick(d.GetDlgItem(probe::kName), Qt::Key_Escape);
       },
       platform::IDCANCEL, false},
      {"close box", [](ProbeDialog&, QDialog& w) { w.close(); }, platform::IDCANCEL, false},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeDialog dialog;
    dialog.m_strName = "alt";
    // The driver lambda runs inside the modal loop while the window is shown, and each action ends
    // the dialog. The returned value is the dialog's result.
    const int result = RunDialog(dialog, [&](QDialog& window) {
      EXPECT_EQ(&window, dialog.window());
      TypeOver(dialog.GetDlgItem(probe::kName), "neu");
      c.action(dialog, window);
    });
    EXPECT_EQ(result, c.expectedResult);
    // Starting the member at "alt" shows whether the take ran. Only the two ways out that end with
    // IDOK copy the typed "neu" into it.
    EXPECT_EQ(dialog.m_strName, c.taken ? "neu" : "alt");
    // After any way out the window and its controls are gone, so window() and GetDlgItem both give
    // null.
    EXPECT_EQ(dialog.window(), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(probe::kName), nullptr);
  }
}

TEST(DialogEnding, OkStaysOpenWhileTheTakeFails) {
  ProbeDialog dialog;
  // While the take is rejected, pressing OK must leave the window visible. Clearing the flag and
  // pressing OK again then ends the dialog with IDOK.
  dialog.m_bRejectTake = true;
  const int result = RunDialog(dialog, [&](QDialog& window) {
    Click(dialog.GetDlgItem(platform::IDOK));
    EXPECT_TRUE(window.isVisible());
    dialog.m_bRejectTake = false;
    Click(dialog.GetDlgItem(platform::IDOK));
    EXPECT_FALSE(window.isVisible());
  });
  EXPECT_EQ(result, platform::IDOK);
}

TEST(DialogEnding, EndDialogDuringInitialisationNeverRunsTheLoop) {
  testsupport::ModalTestScope scope;  // a modal loop here would fail: no driver is queued
  ProbeDialog dialog;
  // Ending from initialisation makes DoModal return that code, 5 here, without entering the modal
  // loop that this scope would fail on.
  dialog.m_nEndInInit = 5;
  EXPECT_EQ(dialog.DoModal(), 5);
}

TEST(DialogEnding, TheSameObjectOpensAgainAndKeepsItsMembers) {
  ProbeDialog dialog;
  RunDialog(dialog, [&](QDialog&) {
    TypeOver(dialog.GetDlgItem(probe::kName), "erst");
    Click(dialog.GetDlgItem(platform::IDOK));
  });
  // The second run shows "erst", taken by the first OK, because the members stay in the object
  // while the window is built again.
  RunDialog(dialog, [&](QDialog&) {
    EXPECT_EQ(TextOf(dialog.GetDlgItem(probe::kName)), "erst");
    Click(dialog.GetDlgItem(platform::IDCANCEL));
  });
}

TEST(DialogTemplateSource, TemplatesByIdComeFromTheInstalledSource) {
  // The installed source maps a template id to its template and gives null for any id it does not
  // know. Only the probe's own id is known here.
  platform::SetDialogTemplateSource([](int id) -> const platform::DialogTemplate* {
    return id == probe::Template().id ? &probe::Template() : nullptr;
  });
  ProbeDialog known(probe::Template().id);
  EXPECT_EQ(RunDialog(known,
                      [&](QDialog& window) {
                        EXPECT_EQ(window.windowTitle(), "Probe...");
                        Click(known.GetDlgItem(platform::IDCANCEL));
                      }),
            platform::IDCANCEL);
  ProbeDialog unknown(4712);
  // An id the source answers with null makes DoModal return -1.
  EXPECT_EQ(unknown.DoModal(), -1);
  // An empty function clears the source so that later tests in the same process do not use it.
  platform::SetDialogTemplateSource({});
}

// ---------------------------------------------------------------------------
// The window built from the template.

TEST(DialogWindow, ControlsFollowTheTemplate) {
  ProbeDialog dialog;
  RunDialog(dialog, [&](QDialog& window) {
    EXPECT_EQ(window.windowTitle(), "Probe...");
    EXPECT_EQ(TextOf(dialog.GetDlgItem(platform::IDOK)), "OK");
    // OK is the default button, the one that Enter in an edit presses, as the ending cases show.
    EXPECT_TRUE(qobject_cast<QPushButton*>(dialog.GetDlgItem(platform::IDOK))->isDefault());
    EXPECT_FALSE(qobject_cast<QPushButton*>(dialog.GetDlgItem(platform::IDCANCEL))->isDefault());
    EXPECT_EQ(Edit(dialog, probe::kName)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_FALSE(Edit(dialog, probe::kName)->isReadOnly());
    EXPECT_TRUE(Edit(dialog, probe::kValue)->isReadOnly());
    QComboBox* month = Combo(dialog, probe::kMonth);
    ASSERT_NE(month, nullptr);
    EXPECT_TRUE(month->isEditable());
    ASSERT_EQ(month->count(), 3);
    EXPECT_EQ(month->itemText(1), "Juni");

    // The hidden control exists, so GetDlgItem finds it, but it is neither visible nor enabled.
    QWidget* hidden = dialog.GetDlgItem(probe::kHidden);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(hidden->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(probe::kGroup)->isEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(probe::kCount)->isVisible());

    // Larger in dialog units is larger on screen, in both directions.
    const QRect name = dialog.GetDlgItem(probe::kName)->geometry();
    const QRect count = dialog.GetDlgItem(probe::kCount)->geometry();
    // Only relations are compared, not pixel values. The count button is taller than the name
    // edit, and the window reaches past the OK button's right edge and the amount edit's bottom.
    EXPECT_LT(name.left(), count.right());
    EXPECT_GT(count.height(), name.height());
    EXPECT_GT(window.width(), dialog.GetDlgItem(platform::IDOK)->geometry().right());
    EXPECT_GT(window.height(), dialog.GetDlgItem(probe::kAmount)->geometry().bottom());
    Click(dialog.GetDlgItem(platform::IDCANCEL));
  });
}

TEST(DialogWindow, KeyboardOrderIsTemplateOrderAndTheFirstStopHasTheFocus) {
  ProbeDialog dialog;
  RunDialog(dialog, [&](QDialog& window) {
    QWidget* expected[] = {dialog.GetDlgItem(platform::IDOK), dialog.GetDlgItem(platform::IDCANCEL),
                           dialog.GetDlgItem(probe::kName),   dialog.GetDlgItem(probe::kValue),
                           dialog.GetDlgItem(probe::kMonth),  dialog.GetDlgItem(probe::kCount),
                           dialog.GetDlgItem(probe::kAmount)};
    // The first tab stop, the OK button, holds the focus as soon as the dialog opens.
    EXPECT_EQ(window.focusWidget(), expected[0]);
    // The set lets the walk below skip every widget that is not one of the expected stops.
    const std::set<QWidget*> stops(std::begin(expected), std::end(expected));
    for (std::size_t i = 0; i + 1 < std::size(expected); ++i) {
      // Labels, lines and the combo box's inner edit sit between the stops.
      QWidget* next = expected[i]->nextInFocusChain();
      while (next != &window && stops.count(next) == 0) next = next->nextInFocusChain();
      // If the walk reaches the window first, the next stop was missing from the chain. The loop
      // stops there instead of circling the chain again, and the expectation reports which stop it
      // followed.
      EXPECT_EQ(next, expected[i + 1]) << "after stop " << i;
    }
    Click(dialog.GetDlgItem(platform::IDCANCEL));
  });
}

TEST(DialogWindow, ControlsAreNamedByTheirTextOrTheirLabel) {
  ProbeDialog dialog;
  RunDialog(dialog, [&](QDialog&) {
    // queryAccessibleInterface may return null. The helper then gives an empty name, so the
    // comparison fails instead of dereferencing null.
    auto name = [&](int id) {
      QAccessibleInterface* accessible =
          QAccessible::queryAccessibleInterface(dialog.GetDlgItem(id));
      return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
    };
    // Buttons are named by their own text. The name edit takes the text of the label before it,
    // "Name:".
    EXPECT_EQ(name(platform::IDOK), "OK");
    EXPECT_EQ(name(probe::kCount), "Zählen");
    EXPECT_EQ(name(probe::kName), "Name:");
    // With "Juni" shown in the combo's edit part, a name of "Monat" for both the combo and its
    // inner edit shows that the name does not follow the shown text.
    dialog.m_strMonth = "Juni";
    dialog.UpdateData(false);
    QComboBox* month = Combo(dialog, probe::kMonth);
    EXPECT_EQ(month->accessibleName(), "Monat");
    QAccessibleInterface* monthEdit = QAccessible::queryAccessibleInterface(month->lineEdit());
    ASSERT_NE(monthEdit, nullptr);
    EXPECT_EQ(monthEdit->text(QAccessible::Name), "Monat");
    auto* label = qobject_cast<QLabel*>(dialog.GetDlgItem(probe::kNameLabel));
    ASSERT_NE(label, nullptr);
    // The label's buddy is the name edit, which ties the label's text to that edit.
    EXPECT_EQ(label->buddy(), dialog.GetDlgItem(probe::kName));
    Click(dialog.GetDlgItem(platform::IDCANCEL));
  });
}

// ---------------------------------------------------------------------------
// Data exchange.

TEST(DataExchange, NumbersShowAsFifteenSignificantDigitsWithAPoint) {
  // The test runs under a German locale: a comma here would be the locale's.
  const struct {
    double value;
    const char* shown;
  } cases[] = {
      {0, "0"},           {123.45, "123.45"}, {154.5, "154.5"},      {-2.5, "-2.5"},
      {0.1 + 0.2, "0.3"}, {1e16, "1e+16"},    {43.26 + 10, "53.26"}, {1234567.125, "1234567.125"},
      {1e-5, "1e-05"}};
  // Every case matches printf's %.15g. For example, 0.1 + 0.2 is 0.30000000000000004, which rounds
  // to 0.3 at fifteen significant digits. 1e16 needs seventeen digits, so it turns to exponent
  // form.
  ProbeDialog dialog;
  RunDialog(dialog, [&](QDialog&) {
    for (const auto& c : cases) {
      // UpdateData(false) writes members to controls, here into the read-only value edit.
      dialog.m_dValue = c.value;
      dialog.UpdateData(false);
      EXPECT_EQ(TextOf(dialog.GetDlgItem(probe::kValue)), c.shown) << c.value;
    }
    Click(dialog.GetDlgItem(platform::IDCANCEL));
  });
}

TEST(DataExchange, NumbersAreTakenFromTheLeadingNumberAndOtherTextsLeaveTheMember) {
  const struct {
    const char* typed;
    double taken;
  } cases[] = {{"42.5", 42.5}, {"  7.25 kWh", 7.25}, {"+3", 3},  {"-0.5", -0.5}, {"1e3", 1000},
               {"", 99},       {"abc", 99},          {"4,5", 4}, {"+-1", 99}};
  // The number is read from the start of the text after blanks and one optional sign. "  7.25 kWh"
  // gives 7.25, and "4,5" stops at the comma, giving 4. A text with no leading number, such as "",
  // "abc" or "+-1", leaves the member at 99.
  ProbeDialog dialog;
  RunDialog(dialog, [&](QDialog&) {
    for (const auto& c : cases) {
      dialog.m_dAmount = 99;
      TypeOver(dialog.GetDlgItem(probe::kAmount), QString::fromUtf8(c.typed));
      // UpdateData(true) still reports success when a text holds no number. It only leaves that
      // member unchanged.
      EXPECT_TRUE(dialog.UpdateData(true));
      EXPECT_DOUBLE_EQ(dialog.m_dAmount, c.taken) << '"' << c.typed << '"';
    }
    Click(dialog.GetDlgItem(platform::IDCANCEL));
  });
}

TEST(DataExchange, ComboTextSelectsTheFirstEntryItBegins) {
  const struct {
    const char* member;
    const char* shown;
    int index;
  } cases[] = {{"ju", "Juni", 1},
               {"JUL", "Juli", 2},
               {"Januar", "Januar", 0},
               {"Monat wählen", "Monat wählen", -1},
               {"", "", -1},
               {"Juniper", "Juniper", -1}};
  // Writing the member selects the first list entry that the text begins, ignoring case. "ju"
  // begins both Juni and Juli and picks Juni at index 1, while "JUL" picks Juli. A text that no
  // entry begins, such as "Juniper", stays in the edit with index -1.
  ProbeDialog dialog;
  RunDialog(dialog, [&](QDialog&) {
    QComboBox* combo = Combo(dialog, probe::kMonth);
    for (const auto& c : cases) {
      dialog.m_strMonth = c.member;
      dialog.UpdateData(false);
      EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.shown)) << c.member;
      EXPECT_EQ(combo->currentIndex(), c.index) << c.member;
    }
    // Taking reads the edit part as typed, not a list entry it may begin.
    TypeOver(combo, "Ju");
    dialog.UpdateData(true);
    EXPECT_EQ(dialog.m_strMonth, "Ju");
    Click(dialog.GetDlgItem(platform::IDCANCEL));
  });
}

TEST(DataExchange, TakenTextsPassTheInstalledFilter) {
  // The filter receives each taken text and returns what goes into the member. It applies to the
  // name edit and to the combo's edit part alike.
  platform::SetControlTextFilter([](std::string_view text) {
    std::string kept(text);
    // Replaces two bytes because "ł" is two bytes long in UTF-8. The capital "Ł" is a different
    // character, so it passes unchanged.
    for (std::size_t at; (at = kept.find("ł")) != std::string::npos;) kept.replace(at, 2, "?");
    return kept;
  });
  ProbeDialog dialog;
  RunDialog(dialog, [&](QDialog&) {
    TypeOver(dialog.GetDlgItem(probe::kName), "Łódź ł");
    TypeOver(dialog.GetDlgItem(probe::kMonth), "Jułi");
    Click(dialog.GetDlgItem(platform::IDOK));
  });
  // An empty function removes the filter so that later tests take texts unchanged.
  platform::SetControlTextFilter({});
  EXPECT_EQ(dialog.m_strName, "Łódź ?");
  EXPECT_EQ(dialog.m_strMonth, "Ju?i");
}

TEST(DataExchange, OnlyTheUsersOwnEditingIsNotified) {
  ProbeDialog dialog;
  dialog.m_strName = "vorher";
  RunDialog(dialog, [&](QDialog&) {
    EXPECT_EQ(dialog.m_nNameChanges, 0) << "the show of the opening was notified";
    dialog.m_strName = "gezeigt";
    dialog.UpdateData(false);
    dialog.SetDlgItemText(probe::kName, "gesetzt");
    EXPECT_EQ(dialog.m_nNameChanges, 0) << "a text set by the program was notified";
    // Each typed character counts as one change: "ab" adds two, and the backspace adds a third.
    QTest::keyClicks(dialog.GetDlgItem(probe::kName), "ab");
    EXPECT_EQ(dialog.m_nNameChanges, 2);
    QTest::keyClick(dialog.GetDlgItem(probe::kName), Qt::Key_Backspace);
    EXPECT_EQ(dialog.m_nNameChanges, 3);
    Click(dialog.GetDlgItem(platform::IDCANCEL));
  });
}

TEST(DialogWindow, AnEditThatDoesNotScrollTakesOnlyWhatFits) {
  ProbeDialog dialog;
  RunDialog(dialog, [&](QDialog&) {
    // Sixty W characters overflow the amount edit, which does not scroll. It keeps only a leading
    // part whose width fits, while the scrolling name edit keeps all sixty.
    const QString typed(60, QLatin1Char('W'));
    QLineEdit* fixed = Edit(dialog, probe::kAmount);
    TypeOver(fixed, typed);
    EXPECT_GT(fixed->text().size(), 0);
    EXPECT_LT(fixed->text().size(), typed.size());
    EXPECT_LE(fixed->fontMetrics().horizontalAdvance(fixed->text()), fixed->width());
    QLineEdit* scrolling = Edit(dialog, probe::kName);
    TypeOver(scrolling, typed);
    EXPECT_EQ(scrolling->text(), typed);
    Click(dialog.GetDlgItem(platform::IDCANCEL));
  });
}

TEST(DataExchange, UpdateDataWithoutAWindowDoesNothing) {
  ProbeDialog dialog;
  dialog.m_strName = "bleibt";
  // Without a window there are no controls to read. UpdateData returns false and leaves the member
  // as it was.
  EXPECT_FALSE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.m_strName, "bleibt");
}

// ---------------------------------------------------------------------------
// Combo box list closing.

TEST(ComboCloseUp, EveryClosingOfTheListIsReportedWithOrWithoutAChoice) {
  ProbeDialog dialog;
  RunDialog(dialog, [&](QDialog&) {
    QComboBox* combo = Combo(dialog, probe::kMonth);
    // Choosing an entry and dismissing the list without a choice each count as one close-up.
    // Dismissing keeps Juli as the current text.
    testsupport::ChooseFromList(combo, 2);
    EXPECT_EQ(combo->currentText(), "Juli");
    EXPECT_EQ(dialog.m_nMonthCloseUps, 1);
    testsupport::OpenAndDismissList(combo);
    EXPECT_EQ(combo->currentText(), "Juli");
    EXPECT_EQ(dialog.m_nMonthCloseUps, 2);
    Click(dialog.GetDlgItem(platform::IDCANCEL));
  });
}

// ---------------------------------------------------------------------------
// Timers.

TEST(DialogTimers, ATimerTicksUntilKilledAndEndsWithTheWindow) {
  ProbeDialog dialog;
  // FireTimer reports whether a running timer with that id ticked. Before the window exists, no
  // timer can run.
  EXPECT_FALSE(platform::testing::FireTimer(dialog, 1)) << "no window, no timer";
  RunDialog(dialog, [&](QDialog&) {
    EXPECT_FALSE(platform::testing::FireTimer(dialog, 1));
    // Two timers run at once. Killing timer 1 leaves timer 2 running, and timer 2 still ends with
    // the window although it was never killed.
    dialog.SetTimer(1, 1000);
    dialog.SetTimer(2, 1000);
    EXPECT_TRUE(platform::testing::FireTimer(dialog, 1));
    EXPECT_TRUE(platform::testing::FireTimer(dialog, 1));
    EXPECT_TRUE(platform::testing::FireTimer(dialog, 2));
    dialog.KillTimer(1);
    EXPECT_FALSE(platform::testing::FireTimer(dialog, 1));
    Click(dialog.GetDlgItem(platform::IDCANCEL));
  });
  // The ticks record each fired id in order: two of timer 1, then one of timer 2.
  EXPECT_EQ(dialog.m_timerTicks, (std::vector<int>{1, 1, 2}));
  EXPECT_FALSE(platform::testing::FireTimer(dialog, 2)) << "the timer outlived its window";
}

TEST(DialogTimers, OutsideTestsTimersTickByTheClock) {
  ProbeDialog dialog;
  platform::PushModalDriver([&](QDialog&) {
    dialog.SetTimer(3, 5);
    // qWaitFor processes events for up to 5000 ms until the 5 ms timer has ticked twice. The timer
    // is then killed before the dialog ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.m_timerTicks.size() >= 2; }, 5000));
    dialog.KillTimer(3);
    Click(dialog.GetDlgItem(platform::IDCANCEL));
  });
  dialog.DoModal();  // no test scope: the clock drives the timer
  // Only a lower bound and the first id are checked, because the number of ticks depends on
  // timing.
  ASSERT_GE(dialog.m_timerTicks.size(), 2u);
  EXPECT_EQ(dialog.m_timerTicks[0], 3);
}

// ---------------------------------------------------------------------------
// Colours and painting.

TEST(DialogColors, EachControlGetsTheColoursTheDialogAsksFor) {
  // Each entry lists text background, text colour and brush, in that order as the expectations
  // show, each packed with red in the lowest byte. For example, 0x55FFF7 becomes Rgb(247, 255,
  // 85), and nullopt leaves that part unset.
  ProbeDialog dialog;
  dialog.m_colors[platform::kDialogItself] = {0x00FF00, std::nullopt, 0x55FFF7};
  dialog.m_colors[probe::kNameLabel] = {0x57FFF5, 0x212DD0, 0x57FFF7};
  dialog.m_colors[probe::kName] = {0x00FF00, 0x000000, 0x00FF00};
  dialog.m_colors[probe::kValue] = {0xC4FF8A, 0xFF0000, std::nullopt};
  dialog.m_colors[platform::IDOK] = {0xFFFFFF, 0x000000, 0xFFFFFF};
  dialog.m_colors[probe::kGroup] = {0x57FFF5, 0x212DD0, 0x57FFF7};
  RunDialog(dialog, [&](QDialog& window) {
    EXPECT_EQ(window.palette().color(QPalette::Window), Rgb(247, 255, 85));
    EXPECT_TRUE(window.autoFillBackground());

    QWidget* label = dialog.GetDlgItem(probe::kNameLabel);
    EXPECT_EQ(label->palette().color(QPalette::Window), Rgb(247, 255, 87)) << "the brush wins";
    EXPECT_EQ(label->palette().color(QPalette::WindowText), Rgb(208, 45, 33));
    EXPECT_TRUE(label->autoFillBackground());

    QWidget* name = dialog.GetDlgItem(probe::kName);
    EXPECT_EQ(name->palette().color(QPalette::Base), Rgb(0, 255, 0));
    EXPECT_EQ(name->palette().color(QPalette::Text), Rgb(0, 0, 0));

    QWidget* value = dialog.GetDlgItem(probe::kValue);
    EXPECT_EQ(value->palette().color(QPalette::Base), Rgb(138, 255, 196))
        << "without a brush the text background fills";
    EXPECT_EQ(value->palette().color(QPalette::Text), Rgb(0, 0, 255));

    QWidget* ok = dialog.GetDlgItem(platform::IDOK);
    EXPECT_EQ(ok->palette().color(QPalette::Button), Rgb(255, 255, 255));
    EXPECT_EQ(ok->palette().color(QPalette::ButtonText), Rgb(0, 0, 0));

    // A group box stays open in the middle; disabled, its text stays grey.
    QWidget* group = dialog.GetDlgItem(probe::kGroup);
    EXPECT_FALSE(group->autoFillBackground());
    EXPECT_NE(group->palette().color(QPalette::Disabled, QPalette::WindowText), Rgb(208, 45, 33));

    // No colours asked for: the platform's own.
    QWidget* amount = dialog.GetDlgItem(probe::kAmount);
    EXPECT_EQ(amount->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Base));

    // Colours follow the dialog's answer when it changes.
    dialog.m_colors[probe::kName] = {0xFFFFFF, 0x0000FF, 0xFFFFFF};
    dialog.m_colors.erase(probe::kValue);
    // RefreshControlColors asks the dialog again and applies the new answers. The erased entry
    // returns the value edit to the application palette.
    dialog.RefreshControlColors();
    EXPECT_EQ(name->palette().color(QPalette::Base), Rgb(255, 255, 255));
    EXPECT_EQ(name->palette().color(QPalette::Text), Rgb(255, 0, 0));
    EXPECT_EQ(value->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Base));
    Click(dialog.GetDlgItem(platform::IDCANCEL));
  });
}

// Only the dialog's brush is set, so the dialog background reads Rgb(247, 255, 85). The frame
// colour 0x0000FF paints as red.
TEST(DialogPaint, AFrameAroundAControlIsPaintedUnderIt) {
  ProbeDialog dialog;
  dialog.m_colors[platform::kDialogItself] = {std::nullopt, std::nullopt, 0x55FFF7};
  dialog.m_frameColor = 0x0000FF;
  RunDialog(dialog, [&](QDialog& window) {
    const QImage image = window.grab().toImage();
    const QRect button = dialog.GetDlgItem(probe::kCount)->geometry();
    const int y = button.center().y();
    const int x = button.center().x();
    // The frame covers the four pixels outside each edge of the count button. The fifth pixel out
    // already shows the dialog's brush.
    for (int d = 1; d <= 4; ++d) {
      EXPECT_EQ(image.pixelColor(button.left() - d, y), Rgb(255, 0, 0)) << "left, " << d;
      EXPECT_EQ(image.pixelColor(button.right() + d, y), Rgb(255, 0, 0)) << "right, " << d;
      EXPECT_EQ(image.pixelColor(x, button.top() - d), Rgb(255, 0, 0)) << "top, " << d;
      EXPECT_EQ(image.pixelColor(x, button.bottom() + d), Rgb(255, 0, 0)) << "bottom, " << d;
    }
    EXPECT_EQ(image.pixelColor(button.left() - 5, y), Rgb(247, 255, 85));
    EXPECT_EQ(image.pixelColor(button.right() + 5, y), Rgb(247, 255, 85));
    EXPECT_NE(image.pixelColor(button.center()), Rgb(255, 0, 0)) << "the button covers the middle";
    Click(dialog.GetDlgItem(platform::IDCANCEL));
  });
}

// ---------------------------------------------------------------------------
// Message boxes of the dialog.

TEST(DialogMessageBox, OwnedByTheDialogWindow) {
  testsupport::MessageBoxRecorder boxes;
  // The queued IDNO is what the dialog's MessageBox returns. The recorder also keeps each request
  // for the checks below.
  boxes.QueueAnswer(platform::IDNO);
  ProbeDialog dialog;
  int answer = 0;
  QWidget* window = nullptr;
  RunDialog(dialog, [&](QDialog& w) {
    window = &w;
    answer = dialog.MessageBox("Text", "Titel..", platform::MessageIcon::Question,
                               platform::MessageButtons::YesNo);
    Click(dialog.GetDlgItem(platform::IDCANCEL));
  });
  EXPECT_EQ(answer, platform::IDNO);
  ASSERT_EQ(boxes.requests().size(), 1u);
  // The owner must be the dialog's own window, captured while it was open.
  EXPECT_EQ(boxes.requests()[0].owner, window);
  EXPECT_EQ(boxes.requests()[0].icon, platform::MessageIcon::Question);
  EXPECT_EQ(boxes.requests()[0].buttons, platform::MessageButtons::YesNo);
}

}  // namespace
