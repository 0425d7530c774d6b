// The provider comparison through its real widgets: prices typed key by key,
// "Preisunterschied berechnen" and "Rechner" clicked, the start-up timer
// fired, the message box recorder answering.
#include "tools/kosten_vergleich_dlg.h"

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
  kPrice = IDC_COMPARISON_PRICE,
  kKwh = IDC_COMPARISON_KWH,
  kCost = IDC_COMPARISON_COST,
  kOtherPrice = IDC_COMPARISON_OTHER_PRICE,
  kOtherCost = IDC_COMPARISON_OTHER_COST,
  kDifference = IDC_COMPARISON_DIFFERENCE,
  kTotalLabel = IDC_COMPARISON_TOTAL_LABEL,
  kCalculate = IDC_TOOL_CALCULATE,
  kCalculator = IDC_TOOL_START_CALCULATOR,
};

const char kCaption[] = "Kosten pro kWH...";
// Compared byte for byte, blanks and line breaks included. It names the green field, the price
// field whose base colour is QColor(0, 255, 0) below.
const char kPriceText[] =
    "Bitte geben Sie den Strompreis in das    \n"
    "grüne Eingabefeld < Preis pro kWH > ein. \n"
    "                                         \n"
    "Die Kosten pro Kilowattstunde, erfahren  \n"
    "Sie bei Ihrem Stromanbieter.             \n";
// Raised when Berechnen is pressed with no other price; it is padded to its own, wider width.
const char kOtherPriceText[] =
    "Bitte geben Sie für den Vergleich den             \n"
    "Strompreis eines anderen Anbieters                \n"
    " < Preis pro kWH > in das untere Eingabefeld ein. \n"
    "                                                  \n"
    "Die Preise pro Kilowattstunde, erfahren           \n"
    "Sie bei Ihren Stromanbietern.                     \n";

using User = testsupport::DialogUser;

// Its recorder lets no program start; RechnerStartsTheFirstCalculatorThatStarts adds a second
// recorder that does.
class ComparisonDialogTest : public testsupport::DialogTest<CKostenVergleichDlg> {
 protected:
  testsupport::ProgramStarterRecorder m_programs;
};

TEST_F(ComparisonDialogTest, CostsAndDifferenceFromThePrices) {
  // Each case opens a fresh dialog with price and kWh handed in. Example: ' 7500.00 kWh' at 0,28
  // is 2100.00 and at 0,25 is 1875.00, so the other provider is 225.00 cheaper. After Berechnen
  // both prices show a point, and an empty price stays empty and counts as 0.
  const struct {
    const char* price;
    const char* kwh;
    const char* otherPrice;
    const char* priceShown;
    const char* otherPriceShown;
    const char* cost;
    const char* otherCost;
    const char* difference;
  } cases[] = {
      {"0,28", " 7500.00 kWh", "0,25", "0.28", "0.25", "Gesamt: 2100.00 €", "Gesamt: 1875.00 €",
       "Der andere Anbieter ist um 225.00 € billiger"},
      {"0,3", "1234", "0.3", "0.3", "0.3", "Gesamt: 370.20 €", "Gesamt: 370.20 €",
       "Gleicher Preis"},
      {"0.28", "1000", "0,31", "0.28", "0.31", "Gesamt: 280.00 €", "Gesamt: 310.00 €",
       "Der andere Anbieter ist um 30.00 € teurer"},
      {"", "100", "0,25", "", "0.25", "Gesamt: 0.00 €", "Gesamt: 25.00 €",
       "Der andere Anbieter ist um 25.00 € teurer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.price) + " / " + c.otherPrice);
    CKostenVergleichDlg dialog;
    dialog.m_strPrice = c.price;
    dialog.m_strKwh = c.kwh;
    testsupport::RunDialog(dialog, [&](QDialog&) {
      User user(dialog);
      // The kWh field shows the handed-in text unchanged, leading blank and unit included, before
      // and after the calculation.
      EXPECT_EQ(user.Shown(kKwh), c.kwh);
      user.Type(kOtherPrice, c.otherPrice);
      user.Press(kCalculate);
      EXPECT_EQ(user.Shown(kPrice), c.priceShown);
      EXPECT_EQ(user.Shown(kOtherPrice), c.otherPriceShown);
      EXPECT_EQ(user.Shown(kKwh), c.kwh);
      EXPECT_EQ(user.Shown(kCost), c.cost);
      EXPECT_EQ(user.Shown(kOtherCost), c.otherCost);
      EXPECT_EQ(user.Shown(kDifference), c.difference);
      user.Press(IDOK);
    });
  }
  // Every case types an other price and none fires the start-up timer, so no box is expected.
  EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(ComparisonDialogTest, AKwhTextWithACommaCountsItsDecimals) {
  Run([&](User& user) {
    // 1234,5 kWh at 1 gives 1234.50 and at 2 gives 2469.00, so the comma is read as a decimal
    // separator.
    user.Type(kPrice, "1");
    user.Type(kKwh, "1234,5");
    user.Type(kOtherPrice, "2");
    user.Press(kCalculate);
    EXPECT_EQ(user.Shown(kCost), "Gesamt: 1234.50 €");
    EXPECT_EQ(user.Shown(kOtherCost), "Gesamt: 2469.00 €");
    EXPECT_EQ(user.Shown(kKwh), "1234,5") << "the field keeps its text";
    user.Press(IDOK);
  });
}

TEST_F(ComparisonDialogTest, WithoutAnOtherPriceNothingIsComputed) {
  // With old texts handed in, Berechnen without an other price must leave every result as it was.
  m_dialog.m_strPrice = "0,28";
  m_dialog.m_strKwh = " 7500.00 kWh";
  m_dialog.m_strCost = "alt";
  m_dialog.m_strOtherCost = "Gesamt: 1.00 €";
  m_dialog.m_strDifference = "Gleicher Preis";
  QWidget* window = nullptr;
  Run([&](User& user) {
    // The window is taken while it is open, since after Run returns the dialog has none.
    window = m_dialog.window();
    user.Press(kCalculate);
    EXPECT_EQ(user.Shown(kCost), "alt");
    EXPECT_EQ(user.Shown(kOtherCost), "Gesamt: 1.00 €");
    EXPECT_EQ(user.Shown(kDifference), "Gleicher Preis");
    EXPECT_EQ(user.Shown(kPrice), "0.28") << "the current price still takes its point";
    user.Press(IDOK);
  });
  ASSERT_EQ(m_boxes.requests().size(), 1u);
  EXPECT_EQ(m_boxes.requests()[0].text, kOtherPriceText);
  EXPECT_EQ(m_boxes.requests()[0].caption, kCaption);
  EXPECT_EQ(m_boxes.requests()[0].icon, platform::MessageIcon::Information);
  EXPECT_EQ(m_boxes.requests()[0].buttons, platform::MessageButtons::Ok);
  EXPECT_EQ(m_boxes.requests()[0].owner, window);
  // On OK the normalised price is stored back, although nothing was computed.
  EXPECT_EQ(m_dialog.m_strPrice, "0.28");
}

TEST_F(ComparisonDialogTest, ThePriceIsAskedForOnceWhenItIsEmptyAtTheFirstTick) {
  const struct {
    const char* name;
    const char* handedIn;
    const char* typed;
    bool asked;
  } cases[] = {
      {"empty price", "", nullptr, true},
      {"price handed in", "0,28", nullptr, false},
      {"price typed before the tick", "", "0.3", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CKostenVergleichDlg dialog;
    // Set before the dialog opens, so the field starts with it. A price typed into the empty field
    // before the tick also counts.
    dialog.m_strPrice = c.handedIn;
    m_boxes.clear();
    testsupport::RunDialog(dialog, [&](QDialog&) {
      User user(dialog);
      if (c.typed != nullptr) user.Type(kPrice, c.typed);
      EXPECT_TRUE(m_boxes.requests().empty());
      // FireTimer on id 1 tells whether the start-up timer ran. The second call being false shows
      // that the first tick stopped it.
      EXPECT_TRUE(platform::testing::FireTimer(dialog, 1)) << "no start-up timer";
      EXPECT_FALSE(platform::testing::FireTimer(dialog, 1)) << "the timer outlived its first tick";
      if (c.asked) {
        ASSERT_EQ(m_boxes.requests().size(), 1u);
        EXPECT_EQ(m_boxes.requests()[0].text, kPriceText);
        EXPECT_EQ(m_boxes.requests()[0].caption, kCaption);
        EXPECT_EQ(m_boxes.requests()[0].icon, platform::MessageIcon::Information);
        EXPECT_EQ(m_boxes.requests()[0].owner, dialog.window());
      } else {
        EXPECT_TRUE(m_boxes.requests().empty());
      }
      user.Press(IDOK);
    });
  }
}

TEST_F(ComparisonDialogTest, ReopeningKeepsTheOtherProviderAndTheTextsHandedIn) {
  // kWh and the total line are handed in. The total label is hidden, yet it keeps its text through
  // the run.
  m_dialog.m_strPrice = "0,28";
  m_dialog.m_strKwh = " 7500.00 kWh";
  m_dialog.m_strTotalLabel = "Gesamt: 7500.00 kWh";
  Run([&](User& user) {
    EXPECT_EQ(user.Shown(kTotalLabel), "Gesamt: 7500.00 kWh");
    user.Type(kOtherPrice, "0,25");
    user.Press(kCalculate);
    user.Press(IDOK);
  });
  // OK writes the price back with a point and leaves the total line's text as handed in.
  EXPECT_EQ(m_dialog.m_strPrice, "0.28");
  EXPECT_EQ(m_dialog.m_strTotalLabel, "Gesamt: 7500.00 kWh");

  m_dialog.m_strCost.clear();  // as the opener does
  // The other price, its cost and the difference come back from the members that the first OK
  // filled: 7500 kWh at 0.25 is 1875.00, which is 225.00 below 2100.00. The cleared current cost
  // shows empty.
  Run([&](User& user) {
    EXPECT_EQ(user.Shown(kPrice), "0.28");
    EXPECT_EQ(user.Shown(kCost), "");
    EXPECT_EQ(user.Shown(kOtherPrice), "0.25");
    EXPECT_EQ(user.Shown(kOtherCost), "Gesamt: 1875.00 €");
    EXPECT_EQ(user.Shown(kDifference), "Der andere Anbieter ist um 225.00 € billiger");
    user.Press(IDOK);
  });
}

TEST_F(ComparisonDialogTest, EscapeAndTheCloseBoxCancel) {
  // Zurück ends with IDOK; Escape in the price field and closing the window end with IDCANCEL.
  const struct {
    const char* name;
    std::function<void(User&)> action;
    int result;
  } cases[] = {
      {"Zurück", [](User& u) { u.Press(IDOK); }, IDOK},
      {"Escape", [](User& u) { QTest::keyClick(u.Item(kPrice), Qt::Key_Escape); }, IDCANCEL},
      {"close box", [](User& u) { u.Item(IDOK)->window()->close(); }, IDCANCEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CKostenVergleichDlg dialog;
    const int result = testsupport::RunDialog(dialog, [&](QDialog&) {
      User user(dialog);
      user.Type(kPrice, "0,3");
      c.action(user);
    });
    EXPECT_EQ(result, c.result);
    // After RunDialog returns, the dialog has no window left, whichever way it ended.
    EXPECT_EQ(dialog.window(), nullptr);
  }
}

TEST_F(ComparisonDialogTest, RechnerStartsTheFirstCalculatorThatStarts) {
  // Made after the fixture's recorder, it replaces that recorder's starter. kcalc may start and
  // the dialog asks for nothing after it, so the list stops at the second name.
  testsupport::ProgramStarterRecorder programs({"kcalc"});
  Run([&](User& user) {
    user.Press(kCalculator);
    EXPECT_EQ(programs.asked(), (std::vector<std::string>{"gnome-calculator", "kcalc"}));
    EXPECT_TRUE(m_boxes.requests().empty());
    EXPECT_TRUE(m_dialog.window()->isVisible());
    user.Press(IDOK);
  });
}

TEST_F(ComparisonDialogTest, ColoursByControl) {
  using platform::ControlColors;
  // What OnCtlColor returns per id. The other price gets its own colours, and the total label
  // shares the plain white of the buttons and the kWh field.
  const struct {
    std::vector<int> ids;
    std::optional<ControlColors> colors;
  } table[] = {
      {{platform::kDialogItself}, ControlColors{std::nullopt, std::nullopt, 0x55FFF7}},
      {{IDOK, IDCANCEL, kCalculate, kKwh, kCalculator, kTotalLabel},
       ControlColors{0xFFFFFF, 0x000000, 0xFFFFFF}},
      {{kCost, kOtherCost, kDifference}, ControlColors{0xC4FF8A, 0xFF0000, 0xC4FF8A}},
      {{kOtherPrice}, ControlColors{0x00FFC9, 0xFF0000, 0x00FFC9}},
      {{kPrice}, ControlColors{0x00FF00, 0x000000, 0x00FF00}},
      {{IDC_STATIC}, ControlColors{0x57FFF5, 0x212DD0, 0x57FFF7}},
  };
  Run([&](User& user) {
    for (const auto& row : table) {
      for (const int id : row.ids) EXPECT_EQ(m_dialog.OnCtlColor(id), row.colors) << id;
    }
    EXPECT_EQ(m_dialog.window()->palette().color(QPalette::Window), QColor(247, 255, 85));
    EXPECT_EQ(user.Item(kPrice)->palette().color(QPalette::Base), QColor(0, 255, 0));
    // Table and palette list the same colours with the first and last byte exchanged: 0x00FFC9 is
    // QColor(201, 255, 0), and 0xFF0000 as text is QColor(0, 0, 255).
    EXPECT_EQ(user.Item(kOtherPrice)->palette().color(QPalette::Base), QColor(201, 255, 0));
    EXPECT_EQ(user.Item(kOtherPrice)->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(user.Item(kDifference)->palette().color(QPalette::Base), QColor(138, 255, 196));

    // The light green frame around "Preisunterschied berechnen".
    testsupport::ExpectFrameAround(m_dialog.window()->grab().toImage(),
                                   user.Item(kCalculate)->geometry(), QColor(138, 255, 196),
                                   QColor(247, 255, 85));
    user.Press(IDOK);
  });
}

TEST_F(ComparisonDialogTest, ControlsShowTheirTextsAndAreNamedForTheKeyboardUser) {
  Run([&](User& user) {
    EXPECT_EQ(m_dialog.window()->windowTitle(), "Kosten - Vergleich Anbieter...");
    const std::pair<int, const char*> names[] = {
        {kCalculator, "Rechner"},
        {IDOK, "Zurück"},
        {kPrice, "Aktueller Strompreis (pro kWh)"},
        {kKwh, "Verbrauchte kWh"},
        {kCost, "Kosten aktueller Anbieter"},
        {kOtherPrice, "Strompreis (pro kWh) anderer Anbieter"},
        {kOtherCost, "Kosten andere Anbieter"},
        {kCalculate, "Preisunterschied berechnen"},
        {kDifference, "Preisunterschied"},
    };
    // Every listed control must report exactly this accessible name; the hidden total label is not
    // among them.
    for (const auto& [id, expected] : names) EXPECT_EQ(user.AccessibleName(id), expected) << id;

    // Tab runs price, kWh, cost, other price. The read-only cost field is still a tab stop, so it
    // sits in the chain.
    const int order[] = {kPrice, kKwh, kCost, kOtherPrice};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
      EXPECT_EQ(user.NextTabStop(order[i]), user.Item(order[i + 1])) << "after " << order[i];
    }
    // The three results and the total line are line edits that cannot be typed into.
    for (const int id : {kCost, kOtherCost, kDifference, kTotalLabel}) {
      EXPECT_TRUE(qobject_cast<QLineEdit*>(user.Item(id))->isReadOnly()) << id;
    }
    // The total label and the cancel button are both hidden and disabled. The label still keeps
    // its text, as the reopening test checks.
    for (const int id : std::vector<int>{kTotalLabel, IDCANCEL}) {
      EXPECT_FALSE(user.Item(id)->isVisible()) << id;
      EXPECT_FALSE(user.Item(id)->isEnabled()) << id;
    }
    user.Press(IDOK);
  });
}

}  // namespace
