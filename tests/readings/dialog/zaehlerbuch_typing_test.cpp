// What a German household types into "Zählerstände..." and what the file
// holds afterwards: a line that cannot be read next to good ones, readings
// with the bill's thousands point, a second reading of a day answered with
// Enter, the decimal comma in the table, the fields and the messages, the
// short forms of a date, and the focus after a refusal.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "readings/dialog/zaehlerbuch_dlg.h"
#include "tests/readings/dialog/zaehlerbuch_dlg_fixture.h"

namespace {

using platform::IDNO;
using platform::IDYES;
using testsupport::TextOf;
using namespace zaehlerbuch_testing;

// The book, the second line's value as a spreadsheet let it through.
std::string DamagedBook(const std::string& value) {
  return kHeader + "01.01.2026;1ESY1160;Bezug;1000\r\n15.01.2026;1ESY1160;Bezug;" + value +
         "\r\n01.02.2026;1ESY1160;Bezug;1300\r\n01.03.2026;1ESY1160;Bezug;1600\r\n";
}

class ZaehlerbuchTypingTest : public ZaehlerbuchDialogTest {
 protected:
  // Fills in the reading dialog opened by `button`, presses OK and returns
  // the control that has the focus afterwards (a combo box's edit part
  // counts as the combo box): 0 when OK closed the dialog. A dialog still
  // open is left with "Abbrechen".
  int FocusAfterOk(int button, const Typed& typed) {
    CZaehlerstandDlg& dlg = m_dialog.m_dlgReading;
    int field = 0;
    platform::PushModalDriver([&](QDialog& window) {
      TypeOver(dlg.GetDlgItem(IDC_ZB_DATE),
               typed.date.isValid() ? typed.date.toString(QStringLiteral("d.M.yyyy")) : typed.note);
      TypeOver(dlg.GetDlgItem(IDC_ZB_METER), typed.meter);
      TypeOver(dlg.GetDlgItem(IDC_ZB_REGISTER), typed.reg);
      TypeOver(dlg.GetDlgItem(IDC_ZB_VALUE), typed.value);
      TypeOver(dlg.GetDlgItem(IDC_ZB_KIND), typed.kind);
      dlg.GetDlgItem(platform::IDOK)->setFocus();
      Click(dlg.GetDlgItem(platform::IDOK));
      if (!window.isVisible()) return;
      QWidget* focus = QApplication::focusWidget();
      const int ids[] = {IDC_ZB_DATE, IDC_ZB_METER, IDC_ZB_REGISTER, IDC_ZB_VALUE,
                         IDC_ZB_KIND, IDC_ZB_NOTE,  platform::IDOK,  platform::IDCANCEL};
      for (const int id : ids) {
        QWidget* item = dlg.GetDlgItem(id);
        if (item == focus || item->isAncestorOf(focus)) field = id;
      }
      Click(dlg.GetDlgItem(platform::IDCANCEL));
    });
    Click(m_dialog.GetDlgItem(button));
    return field;
  }
};

TEST_F(ZaehlerbuchTypingTest, AnUnreadableValueTouchesNoOtherLine) {
  struct Case {
    const char* value;
    const char* note;
  };
  const Case cases[] = {
      {"abc", "Zeile 3: „abc“ ist kein Zählerstand"},
      {"ca. 1150", "Zeile 3: „ca. 1150“ ist kein Zählerstand"},
      {"15.01.2026",
       "Zeile 3: „15.01.2026“: die Trennzeichen passen nicht zum Dezimaltrennzeichen der Datei"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    WriteBook(DamagedBook(c.value));
    Run([&](User& user) {
      ASSERT_EQ(m_dialog.m_listReadings.GetItemCount(), 3);
      for (int row = 0; row < 3; ++row) EXPECT_EQ(Row(row)[1], "1ESY1160") << row;
      EXPECT_EQ(Row(1)[7], "9,68");  // 300 kWh in 31 days
      const std::vector<platform::ListControl::Row> notes = m_dialog.m_listNotes.GetAllItems();
      ASSERT_EQ(notes.size(), 1u);
      EXPECT_EQ(notes[0][0], c.note);
      EXPECT_TRUE(Enter(IDC_ZB_NEW, {QDate(2026, 3, 15), "1ESY1160", "Bezug", "1750"}));
      Close(user);
    });
    // Saved: every reading with its meter, the damaged line kept after them.
    EXPECT_EQ(Book(), kHeader +
                          "01.01.2026;1ESY1160;Bezug;1000;;\r\n"
                          "01.02.2026;1ESY1160;Bezug;1300;;\r\n"
                          "01.03.2026;1ESY1160;Bezug;1600;;\r\n"
                          "15.03.2026;1ESY1160;Bezug;1750;;\r\n"
                          "15.01.2026;1ESY1160;Bezug;" +
                          c.value + "\r\n");
  }
}

TEST_F(ZaehlerbuchTypingTest, TheBillsThousandsPointIsAskedAboutAndStoredWhole) {
  // Between 10 and 20 kWh of meter X only "12.000" as 12 kWh fits.
  WriteBook(kHeader + "01.01.2026;X;Einspeisung;10;;\r\n01.03.2026;X;Einspeisung;20;;\r\n");
  Run([&](User& user) {
    // As the bill prints them; each question answered with its first
    // choice, the one Enter takes.
    for (const auto& [month, value] : {std::pair{1, "12.000"}, {2, "12.450"}, {3, "12.800"}}) {
      m_boxes.QueueAnswer(IDYES);
      EXPECT_TRUE(Enter(IDC_ZB_NEW, {QDate(2026, month, 1), "1ESY", "Bezug", value})) << value;
    }
    // The German thousands point with a decimal comma asks nothing.
    EXPECT_TRUE(Enter(IDC_ZB_NEW, {QDate(2026, 3, 15), "X", "Einspeisung", "1.234,5"}));
    m_boxes.QueueAnswer(IDYES);
    EXPECT_TRUE(Enter(IDC_ZB_NEW, {QDate(2026, 2, 1), "X", "Einspeisung", "12.000"}));
    // February: 12 800 - 12 450 = 350 kWh in 28 days.
    EXPECT_EQ(Row(4)[7], "12,50");
    Close(user);
  });
  ASSERT_EQ(m_boxes.requests().size(), 4u);
  const std::pair<const char*, const char*> choices[] = {{"12 000 kWh", "12,000 kWh"},
                                                         {"12 450 kWh", "12,450 kWh"},
                                                         {"12 800 kWh", "12,800 kWh"},
                                                         {"12,000 kWh", "12 000 kWh"}};
  for (std::size_t i = 0; i < std::size(choices); ++i) {
    const platform::MessageBoxRequest& box = m_boxes.requests()[i];
    EXPECT_EQ(box.buttons, platform::MessageButtons::Choice);
    EXPECT_EQ(box.yesText, choices[i].first) << "the reading that fits comes first";
    EXPECT_EQ(box.noText, choices[i].second);
  }
  EXPECT_EQ(m_boxes.texts()[0], "Meinten Sie 12 000 kWh oder 12,000 kWh?");
  EXPECT_EQ(m_boxes.texts()[3], "Meinten Sie 12 000 kWh oder 12,000 kWh?");
  EXPECT_EQ(Book(), kHeader +
                        "01.01.2026;1ESY;Bezug;12000;;\r\n01.01.2026;X;Einspeisung;10;;\r\n"
                        "01.02.2026;1ESY;Bezug;12450;;\r\n01.02.2026;X;Einspeisung;12;;\r\n"
                        "01.03.2026;1ESY;Bezug;12800;;\r\n01.03.2026;X;Einspeisung;20;;\r\n"
                        "15.03.2026;X;Einspeisung;1234,5;;\r\n");
}

TEST_F(ZaehlerbuchTypingTest, TheOtherAnswerAndTheExchangeTakeTheSameQuestion) {
  WriteBook(kTwoReadings);
  CZaehlerwechselDlg& exchange = m_dialog.m_dlgExchange;
  Run([&](User& user) {
    // "1.320" meant as 1,32 kWh: the second choice, and then too low.
    m_boxes.QueueAnswer(IDNO);
    m_boxes.QueueAnswer(IDNO);  // no exchange
    EXPECT_FALSE(Enter(IDC_ZB_NEW, {QDate(2026, 3, 1), "1ESY", "Bezug", "1.320"}));
    // The old meter's last reading in "Zählerwechsel...".
    m_boxes.QueueAnswer(IDYES);
    platform::PushModalDriver([&](QDialog&) {
      TypeOver(exchange.GetDlgItem(IDC_ZB_EXCHANGE_DATE), "14.2.2026");
      TypeOver(exchange.GetDlgItem(IDC_ZB_OLD_METER), "1ESY");
      TypeOver(exchange.GetDlgItem(IDC_ZB_OLD_VALUE), "1.390");
      TypeOver(exchange.GetDlgItem(IDC_ZB_NEW_METER), "2ABC");
      TypeOver(exchange.GetDlgItem(IDC_ZB_NEW_VALUE), "0");
      Click(exchange.GetDlgItem(platform::IDOK));
    });
    user.Press(IDC_ZB_EXCHANGE);
    Close(user);
  });
  ASSERT_EQ(m_boxes.requests().size(), 3u);
  EXPECT_EQ(m_boxes.texts()[0], "Meinten Sie 1 320 kWh oder 1,320 kWh?");
  EXPECT_EQ(m_boxes.texts()[1].rfind("Der Stand 1,32 kWh am 01.03.2026 ist kleiner", 0), 0u)
      << m_boxes.texts()[1];
  EXPECT_EQ(m_boxes.texts()[2], "Meinten Sie 1 390 kWh oder 1,390 kWh?");
  EXPECT_EQ(m_boxes.requests()[2].yesText, "1 390 kWh");
  EXPECT_EQ(
      Book(),
      kTwoReadings + "14.02.2026;1ESY;Bezug;1390;Ausbau;\r\n14.02.2026;2ABC;Bezug;0;Einbau;\r\n");
}

// Enter in the question about a second reading of a day keeps the one
// stored, in the real message box.
TEST_F(ZaehlerbuchTypingTest, EnterKeepsTheReadingStored) {
  WriteBook(kTwoReadings);
  platform::SetMessageBoxResponder({});
  std::vector<std::string> defaults;
  const auto pressEnter = [&] {
    platform::PushModalDriver([&](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      ASSERT_NE(box->defaultButton(), nullptr);
      defaults.push_back(box->defaultButton()->text().toStdString());
      QTest::keyClick(box, Qt::Key_Return);
    });
  };
  CZaehlerwechselDlg& exchange = m_dialog.m_dlgExchange;
  Run([&](User& user) {
    EXPECT_FALSE(Enter(IDC_ZB_NEW, {QDate(2026, 2, 6), "1ESY", "Bezug", "1320"}, pressEnter));
    // The exchange on a day the old meter has a reading: its reading stays.
    platform::PushModalDriver([&](QDialog& window) {
      TypeOver(exchange.GetDlgItem(IDC_ZB_EXCHANGE_DATE), "06.02.2026");
      TypeOver(exchange.GetDlgItem(IDC_ZB_OLD_METER), "1ESY");
      TypeOver(exchange.GetDlgItem(IDC_ZB_OLD_VALUE), "1315");
      TypeOver(exchange.GetDlgItem(IDC_ZB_NEW_METER), "2ABC");
      TypeOver(exchange.GetDlgItem(IDC_ZB_NEW_VALUE), "0");
      pressEnter();
      Click(exchange.GetDlgItem(platform::IDOK));
      EXPECT_TRUE(window.isVisible());
      Click(exchange.GetDlgItem(platform::IDCANCEL));
    });
    user.Press(IDC_ZB_EXCHANGE);
    Close(user);
  });
  EXPECT_EQ(defaults, (std::vector<std::string>{"Behalten", "Behalten"}));
  EXPECT_EQ(Book(), kTwoReadings);
}

TEST_F(ZaehlerbuchTypingTest, ReadingsAndKwhAreWrittenWithADecimalComma) {
  WriteBook(kHeader +
            "06.01.2026;1ESY;Bezug;10420,5;;\r\n06.02.2026;1ESY;Bezug;10900,75;;\r\n"
            "06.03.2026;1ESY;Bezug;10800,125;;\r\n");
  CZaehlerstandDlg& dlg = m_dialog.m_dlgReading;
  Run([&](User& user) {
    EXPECT_EQ(Row(0)[3], "10420,5");
    EXPECT_EQ(Row(1)[3], "10900,75");
    EXPECT_EQ(Row(1)[7], "15,49");  // 480,25 kWh in 31 days
    const std::vector<platform::ListControl::Row> notes = m_dialog.m_listNotes.GetAllItems();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0][0].find("Der Stand 10800,125 kWh am 06.03.2026 ist kleiner als der Stand "
                               "10900,75 kWh am 06.02.2026"),
              std::string::npos)
        << notes[0][0];
    // "Bearbeiten..." shows the value as the household typed it.
    Select(0);
    platform::PushModalDriver([&](QDialog&) {
      EXPECT_EQ(TextOf(dlg.GetDlgItem(IDC_ZB_VALUE)), "10420,5");
      Click(dlg.GetDlgItem(platform::IDCANCEL));
    });
    user.Press(IDC_ZB_EDIT);
    Select(2);
    m_boxes.QueueAnswer(IDNO);
    user.Press(IDC_ZB_DELETE);
    Close(user);
  });
  EXPECT_EQ(m_boxes.texts(),
            std::vector<std::string>{
                "Die Ablesung vom 06.03.2026, Zähler 1ESY, Bezug, 10800,125 kWh löschen?"});
}

TEST_F(ZaehlerbuchTypingTest, AShortDateIsTakenAndARefusalFocusesTheFieldToCorrect) {
  WriteBook(kTwoReadings);
  struct Case {
    const char* what;
    Typed typed;  // without a date, the note's text is typed as the date
    int field;
  };
  const Case cases[] = {
      {"no date", {QDate(), "1ESY", "Bezug", "1400", "Ablesung", "31.02.2026"}, IDC_ZB_DATE},
      {"a day after today", {QDate(2026, 3, 16), "1ESY", "Bezug", "1400"}, IDC_ZB_DATE},
      {"an unknown register", {QDate(2026, 3, 1), "1ESY", "Wärme", "1400"}, IDC_ZB_REGISTER},
      {"no number", {QDate(2026, 3, 1), "1ESY", "Bezug", "abc"}, IDC_ZB_VALUE},
      {"above the reading after it", {QDate(2026, 1, 20), "1ESY", "Bezug", "1400"}, IDC_ZB_VALUE},
      {"an unknown kind", {QDate(2026, 3, 1), "1ESY", "Bezug", "1400", "Tausch"}, IDC_ZB_KIND},
  };
  Run([&](User& user) {
    for (const Case& c : cases) {
      m_boxes.clear();
      EXPECT_EQ(FocusAfterOk(IDC_ZB_NEW, c.typed), c.field) << c.what;
      EXPECT_EQ(m_boxes.requests().size(), 1u) << c.what;
    }
    // "1.3.2026", as the import takes it.
    EXPECT_EQ(FocusAfterOk(IDC_ZB_NEW, {QDate(2026, 3, 1), "1ESY", "Bezug", "1400"}), 0);
    Close(user);
  });
  EXPECT_EQ(Book(), kTwoReadings + "01.03.2026;1ESY;Bezug;1400;;\r\n");
}

}  // namespace
