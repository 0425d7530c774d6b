// The price entry dialog through its real widgets: the typed text comes back
// as typed after "Übernehmen", stays for the next opening, and a cancel keeps
// what was taken over before.
#include "tools/strompreisv_dlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialog>
#include <QTest>

#include "record/codec1252.h"
#include "resources/resource.h"
#include "tests/support/qt_dialog_driver.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;
using testsupport::TextOf;

class PriceEntryTest : public ::testing::Test {
 protected:
  // Installs KeepCp1252 as the control-text filter for the lifetime of each test; the destructor
  // sets it back to an empty filter so it does not carry over into later tests.
  PriceEntryTest() { platform::SetControlTextFilter(&KeepCp1252); }
  ~PriceEntryTest() override { platform::SetControlTextFilter({}); }

  // A missing control records a non-fatal failure naming the id, and the null pointer is still
  // returned to the caller.
  QWidget* Item(int id) const {
    QWidget* item = m_dialog.GetDlgItem(id);
    EXPECT_NE(item, nullptr) << "control " << id;
    return item;
  }

  // One dialog object per test, reused across RunDialog calls, which is what lets a test see
  // m_strPrice carried into the next opening.
  CStrompreisvDlg m_dialog;
};

TEST_F(PriceEntryTest, TheTypedPriceIsTakenOverAsTypedAndShownAgain) {
  int result = testsupport::RunDialog(m_dialog, [&](QDialog& window) {
    EXPECT_EQ(window.windowTitle(), "Strompreis eingeben...");
    // A fresh dialog shows an empty field because m_strPrice starts empty and is copied into the
    // field at opening.
    EXPECT_EQ(TextOf(Item(IDC_PRICE_ENTRY_PRICE)), "");
    testsupport::TypeOver(Item(IDC_PRICE_ENTRY_PRICE), "0,27");
    testsupport::Click(Item(IDOK));
  });
  EXPECT_EQ(result, IDOK);
  // The comma stays: the dialog hands back the text without converting or checking it.
  EXPECT_EQ(m_dialog.m_strPrice, "0,27");

  // Enter presses "Übernehmen", the default button.
  result = testsupport::RunDialog(m_dialog, [&](QDialog&) {
    EXPECT_EQ(TextOf(Item(IDC_PRICE_ENTRY_PRICE)), "0,27");
    testsupport::TypeOver(Item(IDC_PRICE_ENTRY_PRICE), "abc");
    QTest::keyClick(Item(IDC_PRICE_ENTRY_PRICE), Qt::Key_Return);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(m_dialog.m_strPrice, "abc");
}

TEST_F(PriceEntryTest, EscapeCancelsAndKeepsThePriceTakenOverBefore) {
  // Stands for a price taken over at an earlier opening.
  m_dialog.m_strPrice = "0.31";
  const int result = testsupport::RunDialog(m_dialog, [&](QDialog&) {
    testsupport::TypeOver(Item(IDC_PRICE_ENTRY_PRICE), "0,45");
    QTest::keyClick(Item(IDC_PRICE_ENTRY_PRICE), Qt::Key_Escape);
  });
  // Escape ends the dialog with IDCANCEL although the cancel button is hidden and disabled, and
  // the typed "0,45" is not copied back into m_strPrice.
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(m_dialog.m_strPrice, "0.31");
}

TEST_F(PriceEntryTest, LooksAndNames) {
  testsupport::RunDialog(m_dialog, [&](QDialog& window) {
    using platform::ControlColors;
    // The OnCtlColor values are checked beside the palettes Qt actually uses for the window and
    // the price field.
    EXPECT_EQ(m_dialog.OnCtlColor(platform::kDialogItself),
              (ControlColors{0x57FFF7, std::nullopt, 0x55FFF7}));
    EXPECT_EQ(m_dialog.OnCtlColor(IDC_STATIC), (ControlColors{0x57FFF7, 0x212DD0, 0x57FFF7}));
    EXPECT_EQ(m_dialog.OnCtlColor(IDOK), (ControlColors{0xFFFFFF, 0x000000, 0xFFFFFF}));
    EXPECT_EQ(m_dialog.OnCtlColor(IDC_PRICE_ENTRY_PRICE),
              (ControlColors{0x00FF00, 0x000000, 0x00FF00}));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(247, 255, 85));
    EXPECT_EQ(Item(IDC_PRICE_ENTRY_PRICE)->palette().color(QPalette::Base), QColor(0, 255, 0));

    // The hidden cancel button is neither seen nor reachable.
    EXPECT_FALSE(Item(IDCANCEL)->isVisible());
    // Hidden and disabled, so neither a click nor a tab can reach it; Escape still cancels, as the
    // test above shows.
    EXPECT_FALSE(Item(IDCANCEL)->isEnabled());
    EXPECT_EQ(TextOf(Item(IDOK)), "Übernehmen");

    // The price field is named by the label above it.
    QAccessibleInterface* field =
        QAccessible::queryAccessibleInterface(Item(IDC_PRICE_ENTRY_PRICE));
    // ASSERT rather than EXPECT, so the name check below never runs on a null interface.
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Name), "Bitte geben Sie Ihren Strompreis ein.");
    // Closes the dialog once the checks are done; the result is not checked in this test.
    testsupport::Click(Item(IDOK));
  });
}

}  // namespace
