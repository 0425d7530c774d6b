// The appliance calculator through its real widgets: inputs typed key by key,
// "Berechnen" and "Rechner" clicked, the start-up timer fired, the message box
// recorder answering.
#include "tools/einzeln_verbrauch_dlg.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs/dialog_testing.h"
#include "record/codec1252.h"
#include "resources/resource.h"
#include "tests/support/qt_dialog_driver.h"
#include "tests/support/qt_dialog_user.h"
#include "tests/support/qt_message_boxes.h"
#include "tests/support/qt_program_starter.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;

enum : int {
  kWatt = IDC_APPLIANCE_WATT,
  kHours = IDC_APPLIANCE_HOURS,
  kPrice = IDC_APPLIANCE_PRICE,
  kKwh = IDC_APPLIANCE_KWH,
  kCost = IDC_APPLIANCE_COST,
  kCalculate = IDC_TOOL_CALCULATE,
  kCalculator = IDC_TOOL_START_CALCULATOR,
};

const char kPriceCaption[] = "Kosten pro kWH...";
// Compared byte for byte with the request's text, so the trailing blanks and line breaks belong to
// it.
const char kPriceText[] =
    "Bitte geben Sie den Strompreis in das    \n"
    "Eingabefeld < Preis pro kWH > ein.       \n"
    "                                         \n"
    "Die Kosten pro Kilowattstunde, erfahren  \n"
    "Sie bei Ihrem Stromanbieter.             \n";

using User = testsupport::DialogUser;

// Adds a program starter recorder with no startable programs, so Rechner asks for programs without
// starting any. As a member of the derived class it is made after the fixture's message box
// recorder and dialog.
class ApplianceDialogTest : public testsupport::DialogTest<CEinzelnVerbrauchDlg> {
 protected:
  testsupport::ProgramStarterRecorder m_programs;
};

TEST_F(ApplianceDialogTest, CalculationFromTypedTexts) {
  // Each case runs a fresh local dialog, not m_dialog, so no case sees what another left. Example:
  // 2000 W for 1,5 h is 3 kWh, and at 0,28 it costs 0.8400. In '1.000,5' only '1.000' counts,
  // giving 1 W for 1000 h, which is 1 kWh.
  const struct {
    const char* watt;
    const char* hours;
    const char* price;
    const char* kwhShown;
    const char* costShown;
    const char* wattShown;
    const char* hoursShown;
  } cases[] = {
      {"2000", "1,5", "0,28", "3.0000", "0.8400", "2000", "1,5"},
      {"60", "2,5", "0.3", "0.1500", "0.0450", "60", "2,5"},
      {"1.5", "1000", "1", "1.5000", "1.5000", "1,5", "1000"},
      {"1.000,5", "1000", "1", "1.0000", "1.0000", "1,000,5", "1000"},
      {"", "", "", "0.0000", "0.0000", "", ""},
      {"abc", "3", "x", "0.0000", "0.0000", "abc", "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.watt) + " W, " + c.hours + " h, " + c.price);
    CEinzelnVerbrauchDlg dialog;
    testsupport::RunDialog(dialog, [&](QDialog&) {
      User user(dialog);
      user.Type(kWatt, c.watt);
      user.Type(kHours, c.hours);
      user.Type(kPrice, c.price);
      user.Press(kCalculate);
      EXPECT_EQ(user.Shown(kKwh), c.kwhShown);
      EXPECT_EQ(user.Shown(kCost), c.costShown);
      // After Berechnen the watt and hour fields show a comma for any point typed ('1.5' becomes
      // '1,5'), while the results use a point.
      EXPECT_EQ(user.Shown(kWatt), c.wattShown);
      EXPECT_EQ(user.Shown(kHours), c.hoursShown);
      EXPECT_EQ(user.Shown(kPrice), c.price) << "the price field keeps what was typed";
      user.Press(IDOK);
    });
  }
  // No request may come here: none of these runs fires the start-up timer, which is what asks for
  // the price.
  EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(ApplianceDialogTest, TheHandedInPriceCountsUntilTheFieldIsEdited) {
  // The price is handed in as both text and number before the dialog opens. 1000 W for 2 h is 2
  // kWh, so 0.5 gives 1.0000, and after 0,25 is typed it gives 0.5000.
  m_dialog.m_strPrice = "0.5";
  m_dialog.m_dPrice = 0.5;
  Run([&](User& user) {
    EXPECT_EQ(user.Shown(kPrice), "0.5");
    user.Type(kWatt, "1000");
    user.Type(kHours, "2");
    user.Press(kCalculate);
    EXPECT_EQ(user.Shown(kCost), "1.0000");

    user.Type(kPrice, "0,25");
    user.Press(kCalculate);
    EXPECT_EQ(user.Shown(kCost), "0.5000");
    // After Berechnen, the number the dialog keeps follows the edited field, with the comma read
    // as decimal separator.
    EXPECT_DOUBLE_EQ(m_dialog.m_dPrice, 0.25);
    user.Press(IDOK);
  });
}

TEST_F(ApplianceDialogTest, ReopeningShowsThePreviousInputsAndResults) {
  Run([&](User& user) {
    user.Type(kWatt, "2000");
    user.Type(kHours, "1,5");
    user.Type(kPrice, "0,28");
    user.Press(kCalculate);
    user.Press(IDOK);
  });
  EXPECT_EQ(m_dialog.m_strPrice, "0,28") << "taken from the field as typed";
  // The second run reuses m_dialog, so its fields and results are filled from the members that the
  // first run's OK left behind.
  Run([&](User& user) {
    EXPECT_EQ(user.Shown(kWatt), "2000");
    EXPECT_EQ(user.Shown(kHours), "1,5");
    EXPECT_EQ(user.Shown(kPrice), "0,28");
    EXPECT_EQ(user.Shown(kKwh), "3.0000");
    EXPECT_EQ(user.Shown(kCost), "0.8400");
    user.Press(IDOK);
  });
}

TEST_F(ApplianceDialogTest, ThePriceIsAskedForOnceWhenItIsEmptyAtTheFirstTick) {
  // The last case shows that the check reads the field at the tick, not the handed-in member: a
  // price deleted by typing is asked for.
  const struct {
    const char* name;
    const char* handedIn;
    const char* typed;  // before the first tick; nullptr for nothing
    bool asked;
  } cases[] = {
      {"empty price", "", nullptr, true},
      {"price handed in", "0.28", nullptr, false},
      {"price typed before the tick", "", "0,3", false},
      {"price deleted before the tick", "0.28", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CEinzelnVerbrauchDlg dialog;
    // Set before RunDialog, so the dialog fills the field from it when it opens.
    dialog.m_strPrice = c.handedIn;
    m_boxes.clear();
    testsupport::RunDialog(dialog, [&](QDialog&) {
      User user(dialog);
      if (c.typed != nullptr) user.Type(kPrice, c.typed);
      EXPECT_TRUE(m_boxes.requests().empty()) << "asked before the first tick";
      // FireTimer, used with id 1, reports whether the timer was running. The second call coming
      // back false shows that the first tick stopped it.
      EXPECT_TRUE(platform::testing::FireTimer(dialog, 1)) << "no start-up timer";
      EXPECT_FALSE(platform::testing::FireTimer(dialog, 1)) << "the timer outlived its first tick";
      if (c.asked) {
        ASSERT_EQ(m_boxes.requests().size(), 1u);
        EXPECT_EQ(m_boxes.requests()[0].text, kPriceText);
        EXPECT_EQ(m_boxes.requests()[0].caption, kPriceCaption);
        EXPECT_EQ(m_boxes.requests()[0].icon, platform::MessageIcon::Information);
        EXPECT_EQ(m_boxes.requests()[0].buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(m_boxes.requests()[0].owner, dialog.window());
      } else {
        EXPECT_TRUE(m_boxes.requests().empty());
      }
      EXPECT_TRUE(dialog.window()->isVisible()) << "the user may go on";
      user.Press(IDOK);
    });
  }
}

TEST_F(ApplianceDialogTest, EachOpeningStartsItsOwnCheck) {
  // Both openings reuse m_dialog with no price, so each must start a new timer and raise one
  // request. Clearing the recorder before each opening keeps the counts apart.
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    m_boxes.clear();
    Run([&](User& user) {
      EXPECT_TRUE(platform::testing::FireTimer(m_dialog, 1));
      EXPECT_EQ(m_boxes.requests().size(), 1u);
      user.Press(IDOK);
    });
  }
}

TEST_F(ApplianceDialogTest, TicksWhileThePriceRequestIsOpenAskNoMore) {
  int ticksDuringRequest = 0;
  m_boxes.OnRequest([&](const platform::MessageBoxRequest&) {
    // The hook runs while the request is being answered. This tick succeeds only if the timer is
    // still running then, and the single request overall shows that such a tick does not ask
    // again.
    if (platform::testing::FireTimer(m_dialog, 1)) ++ticksDuringRequest;
  });
  Run([&](User& user) {
    platform::testing::FireTimer(m_dialog, 1);
    user.Press(IDOK);
  });
  EXPECT_EQ(ticksDuringRequest, 1);
  EXPECT_EQ(m_boxes.requests().size(), 1u);
}

TEST_F(ApplianceDialogTest, RechnerStartsADesktopCalculatorAndTheDialogStaysOpen) {
  Run([&](User& user) {
    user.Press(kCalculator);
    // m_programs lets no program start, so the dialog tries each of its candidates in turn; the
    // test expects six, with gnome-calculator first.
    EXPECT_EQ(m_programs.asked().size(), 6u) << "none could be started: every one was tried";
    EXPECT_EQ(m_programs.asked().front(), "gnome-calculator");
    EXPECT_TRUE(m_boxes.requests().empty()) << "a failed start is not reported";
    EXPECT_TRUE(m_dialog.window()->isVisible());
    user.Press(IDOK);
  });
}

TEST_F(ApplianceDialogTest, EscapeAndTheCloseBoxCancel) {
  const struct {
    // Enter in an input acts like Zurück and ends with IDOK; Escape and closing the window end
    // with IDCANCEL.
    const char* name;
    std::function<void(User&)> action;
    int result;
  } cases[] = {
      {"Zurück", [](User& u) { u.Press(IDOK); }, IDOK},
      {"Enter", [](User& u) { QTest::keyClick(u.Item(kWatt), Qt::Key_Return); }, IDOK},
      {"Escape", [](User& u) { QTest::keyClick(u.Item(kWatt), Qt::Key_Escape); }, IDCANCEL},
      {"close box", [](User& u) { u.Item(IDOK)->window()->close(); }, IDCANCEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CEinzelnVerbrauchDlg dialog;
    dialog.m_strPrice = "0.31";
    const int result = testsupport::RunDialog(dialog, [&](QDialog&) {
      User user(dialog);
      user.Type(kPrice, "0,45");
      c.action(user);
    });
    EXPECT_EQ(result, c.result);
    // Once RunDialog returns, the dialog has no window left.
    EXPECT_EQ(dialog.window(), nullptr);
    // Only the OK endings are checked for the typed price having been taken over.
    if (c.result == IDOK) {
      EXPECT_EQ(dialog.m_strPrice, "0,45");
    }
  }
}

TEST_F(ApplianceDialogTest, ColoursByControl) {
  using platform::ControlColors;
  // The table gives what OnCtlColor returns per id. kDialogItself stands for the dialog itself and
  // leaves the first two entries empty.
  const struct {
    std::vector<int> ids;
    std::optional<ControlColors> colors;
  } table[] = {
      {{platform::kDialogItself}, ControlColors{std::nullopt, std::nullopt, 0x55FFF7}},
      {{IDOK, IDCANCEL, kCalculate, kWatt, kHours, kCalculator},
       ControlColors{0xFFFFFF, 0x000000, 0xFFFFFF}},
      {{kKwh, kCost}, ControlColors{0xC4FF8A, 0xFF0000, 0xC4FF8A}},
      {{IDC_STATIC}, ControlColors{0x57FFF5, 0x212DD0, 0x57FFF7}},
      {{kPrice}, ControlColors{0x00FF00, 0x000000, 0x00FF00}},
  };
  Run([&](User& user) {
    for (const auto& row : table) {
      for (const int id : row.ids) EXPECT_EQ(m_dialog.OnCtlColor(id), row.colors) << id;
    }
    // The palettes hold the table's values with the first and last byte exchanged: 0x55FFF7 in the
    // table is QColor(247, 255, 85) here, and 0xFF0000 as the results' text is QColor(0, 0, 255).
    EXPECT_EQ(m_dialog.window()->palette().color(QPalette::Window), QColor(247, 255, 85));
    EXPECT_EQ(user.Item(kPrice)->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(user.Item(kWatt)->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(user.Item(kKwh)->palette().color(QPalette::Base), QColor(138, 255, 196));
    EXPECT_EQ(user.Item(kCost)->palette().color(QPalette::Text), QColor(0, 0, 255));
    user.Press(IDOK);
  });
}

TEST_F(ApplianceDialogTest, CalculateButtonHasAFourPixelFrameInTheResultColour) {
  Run([&](User& user) {
    // The button's geometry is relative to its parent, so it matches the grabbed window only while
    // the button sits directly on it. The frame is 4 pixels in the results' colour, followed by
    // the dialog's background.
    testsupport::ExpectFrameAround(m_dialog.window()->grab().toImage(),
                                   user.Item(kCalculate)->geometry(), QColor(138, 255, 196),
                                   QColor(247, 255, 85));
    user.Press(IDOK);
  });
}

TEST_F(ApplianceDialogTest, ControlsShowTheirTextsAndAreNamedForTheKeyboardUser) {
  Run([&](User& user) {
    EXPECT_EQ(m_dialog.window()->windowTitle(), "Verbrauch einzelner Geräte berechnen...");
    const std::pair<int, const char*> names[] = {
        {kCalculator, "Rechner"},
        {IDOK, "Zurück"},
        {kWatt, "Geben Sie den Verbrauch des Gerätes ein ( Watt ):"},
        {kHours, "Geben Sie ein, wie lange das Gerät eingeschalten ist ( Stunden ):"},
        {kPrice, "Preis pro kWh"},
        {kCalculate, "Berechnen"},
        {kKwh, "Verbrauchte Kilowatt - Stunden:"},
        {kCost, "Kosten ( € ):"},
    };
    // Each control's accessible name must match exactly; for the inputs this is the question text,
    // not the field's content.
    for (const auto& [id, expected] : names) EXPECT_EQ(user.AccessibleName(id), expected) << id;

    // The inputs come one after the other on the keyboard, then "Berechnen".
    const int order[] = {kWatt, kHours, kPrice, kCalculate};
    // i + 1 < size pairs each control with its follower without unsigned wrap: Watt to Hours,
    // Hours to Price, Price to Berechnen.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
      EXPECT_EQ(user.NextTabStop(order[i]), user.Item(order[i + 1])) << "after " << order[i];
    }
    EXPECT_TRUE(qobject_cast<QLineEdit*>(user.Item(kKwh))->isReadOnly());
    EXPECT_TRUE(qobject_cast<QLineEdit*>(user.Item(kCost))->isReadOnly());
    // The cancel button is hidden and disabled, which leaves Escape and the close box to cancel.
    EXPECT_FALSE(user.Item(IDCANCEL)->isVisible());
    EXPECT_FALSE(user.Item(IDCANCEL)->isEnabled());
    user.Press(IDOK);
  });
}

}  // namespace
