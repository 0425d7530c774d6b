// Message boxes and modal runs: the real QMessageBox driven like a person
// would, the responder that tests install, nested dialogs and drivers that fail.
#include "platform/dialogs/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "platform/base/modal_driver.h"
#include "tests/platform/probe_dialog.h"
#include "tests/support/qt_dialog_driver.h"
#include "tests/support/qt_message_boxes.h"

namespace {

using testsupport::Click;
using testsupport::TypeOver;

// The texts are sorted, so a comparison ignores the order in which the box lays out its buttons.
QStringList ButtonTexts(const QMessageBox& box) {
  QStringList texts;
  for (const QAbstractButton* button : box.buttons()) texts << button->text();
  texts.sort();
  return texts;
}

// Returns nullptr when no button carries the text.
QAbstractButton* ButtonWithText(const QMessageBox& box, const QString& text) {
  for (QAbstractButton* button : box.buttons()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

// The text has trailing blanks, a line of blanks and markup-like text. The tests expect it back
// unchanged and in plain text format, so nothing is trimmed and the tags are not rendered.
constexpr char kLaidOutText[] =
    "Zeile eins mit Blanks     \n"
    "                          \n"
    "<b>kein Fettdruck</b> & Co.";

// Each case gives the expected button texts, the answer Escape produces, and which button a click
// on it should return.
struct BoxCase {
  platform::MessageButtons buttons;
  QStringList buttonTexts;  // sorted
  int onEscape;
  const char* clicked;
  int onClick;
};

TEST(MessageBox, RealBoxesSpeakGermanKeepTheTextAndAnswerByButton) {
  const BoxCase cases[] = {
      {platform::MessageButtons::Ok, {"OK"}, platform::IDOK, "OK", platform::IDOK},
      {platform::MessageButtons::YesNo, {"&Ja", "&Nein"}, platform::IDNO, "&Ja", platform::IDYES},
      {platform::MessageButtons::YesNoCancel,
       {"&Ja", "&Nein", "Abbrechen"},
       platform::IDCANCEL,
       "&Nein",
       platform::IDNO},
  };
  testsupport::ModalTestScope scope;
  QWidget owner;
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.buttonTexts.join(' ').toStdString());
    // Each case shows the box twice: this first driver checks owner, title, text, format, icon and
    // buttons, then presses Escape.
    platform::PushModalDriver([&](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->parentWidget(), &owner);
      EXPECT_EQ(box->windowTitle(), "Frage..");
      EXPECT_EQ(box->text(), QString::fromUtf8(kLaidOutText));
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      EXPECT_EQ(box->icon(), QMessageBox::Question);
      EXPECT_EQ(ButtonTexts(*box), c.buttonTexts);
      QTest::keyClick(box, Qt::Key_Escape);
    });
    // The Escape answer depends on the buttons: Ok gives IDOK, YesNo gives IDNO, and YesNoCancel
    // gives IDCANCEL.
    EXPECT_EQ(platform::ShowMessageBox(&owner, kLaidOutText, "Frage..",
                                       platform::MessageIcon::Question, c.buttons),
              c.onEscape);

    platform::PushModalDriver([&](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      Click(ButtonWithText(*box, QString::fromUtf8(c.clicked)));
    });
    EXPECT_EQ(platform::ShowMessageBox(&owner, kLaidOutText, "Frage..",
                                       platform::MessageIcon::Question, c.buttons),
              c.onClick);
  }
}

// A question whose "Ja" would replace what is stored: Enter and Escape both
// keep it, only a deliberate "Ja" replaces.
TEST(MessageBox, AKeepQuestionAnswersNoToEnterAndEscape) {
  testsupport::ModalTestScope scope;
  QWidget owner;
  const auto ask = [&] {
    return platform::ShowMessageBox(&owner, "Ersetzen?", "Frage..", platform::MessageIcon::Question,
                                    platform::MessageButtons::YesNoKeep);
  };
  const struct {
    const char* what;
    std::function<void(QMessageBox&)> act;
    int answer;
  } cases[] = {
      {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, platform::IDNO},
      {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, platform::IDNO},
      {"Ja", [](QMessageBox& box) { Click(ButtonWithText(box, "&Ja")); }, platform::IDYES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::PushModalDriver([&](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(ButtonTexts(*box), (QStringList{"&Ja", "&Nein"}));
      ASSERT_NE(box->defaultButton(), nullptr);
      // "&Nein" is the default button, which is why Enter answers IDNO here.
      EXPECT_EQ(box->defaultButton()->text(), "&Nein");
      c.act(*box);
    });
    EXPECT_EQ(ask(), c.answer);
  }
}

// Two named choices and no way out: Escape and the close box leave the box
// open; Enter takes the first choice.
TEST(MessageBox, AChoiceBoxShowsTheCallersButtonsAndWaitsForOne) {
  testsupport::ModalTestScope scope;
  QWidget owner;
  const auto ask = [&] {
    return platform::ShowChoiceBox(&owner, kLaidOutText, "Wahl...", platform::MessageIcon::Question,
                                   "Wiederherstellen", "Verwerfen");
  };
  platform::PushModalDriver([&](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), &owner);
    EXPECT_EQ(box->windowTitle(), "Wahl...");
    EXPECT_EQ(box->text(), QString::fromUtf8(kLaidOutText));
    EXPECT_EQ(ButtonTexts(*box), (QStringList{"Verwerfen", "Wiederherstellen"}));
    QTest::keyClick(box, Qt::Key_Escape);
    // A false return from close() means the box refused to close.
    EXPECT_FALSE(box->close());
    EXPECT_TRUE(box->isVisible()) << "neither Escape nor the close box answers";
    Click(ButtonWithText(*box, "Verwerfen"));
  });
  EXPECT_EQ(ask(), platform::IDNO);

  // Enter picks the first choice, so the answer is IDYES.
  platform::PushModalDriver([&](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
  EXPECT_EQ(ask(), platform::IDYES) << "the first choice is the default";

  std::vector<std::string> reports;
  platform::SetModalDriverFailureReporter(
      [&](const std::string& message) { reports.push_back(message); });
  // This driver does nothing, so the box stays open after it runs. The run ends with IDCANCEL, and
  // the reporter receives exactly one failure.
  platform::PushModalDriver([](QDialog&) {});
  EXPECT_EQ(ask(), platform::IDCANCEL) << "a run that ends without a choice chose nothing";
  EXPECT_EQ(reports.size(), 1u);
}

// A short question under a long caption: the box is wide enough for the
// caption in a bold title font, beside a title bar's icon and three buttons
// (each about as wide as a line of it is high).
TEST(MessageBox, AShortQuestionKeepsItsLongCaptionWhole) {
  testsupport::ModalTestScope scope;
  const char caption[] = "Abrechnung und Prognose...";
  for (const platform::MessageButtons buttons :
       {platform::MessageButtons::Ok, platform::MessageButtons::YesNo}) {
    platform::PushModalDriver([&](QDialog& dialog) {
      QFont bold = dialog.font();
      bold.setBold(true);
      const QFontMetrics title(bold);
      // The width must fit the caption's advance in bold plus four line heights.
      EXPECT_GE(dialog.width(), title.horizontalAdvance(caption) + 4 * title.height());
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    platform::ShowMessageBox(nullptr, "Meinten Sie 0.40 €/kWh?", caption,
                             platform::MessageIcon::Question, buttons);
  }
}

TEST(MessageBox, IconsAreTheOnesAskedFor) {
  const struct {
    platform::MessageIcon icon;
    QMessageBox::Icon shown;
  } cases[] = {{platform::MessageIcon::None, QMessageBox::NoIcon},
               {platform::MessageIcon::Information, QMessageBox::Information},
               {platform::MessageIcon::Question, QMessageBox::Question},
               {platform::MessageIcon::Warning, QMessageBox::Warning}};
  testsupport::ModalTestScope scope;
  for (const auto& c : cases) {
    platform::PushModalDriver([&](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->icon(), c.shown);
      // Return presses the only button, OK.
      QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(platform::ShowMessageBox(nullptr, "x", "y", c.icon, platform::MessageButtons::Ok),
              platform::IDOK);
  }
}

TEST(MessageBox, TheResponderAnswersInsteadOfABox) {
  testsupport::ModalTestScope scope;  // a real box would fail the test: no driver is queued
  testsupport::MessageBoxRecorder boxes;
  // Only one answer is queued. The second box finds the queue empty and gets IDOK.
  boxes.QueueAnswer(platform::IDYES);
  QWidget owner;
  EXPECT_EQ(
      platform::ShowMessageBox(&owner, "Text \n zwei", "Titel...", platform::MessageIcon::Warning,
                               platform::MessageButtons::YesNoCancel),
      platform::IDYES);
  EXPECT_EQ(platform::ShowMessageBox(nullptr, "noch einer", "T", platform::MessageIcon::None,
                                     platform::MessageButtons::Ok),
            platform::IDOK)
      << "an empty queue answers OK";
  ASSERT_EQ(boxes.requests().size(), 2u);
  const platform::MessageBoxRequest& first = boxes.requests()[0];
  EXPECT_EQ(first.text, "Text \n zwei");
  EXPECT_EQ(first.caption, "Titel...");
  EXPECT_EQ(first.icon, platform::MessageIcon::Warning);
  EXPECT_EQ(first.buttons, platform::MessageButtons::YesNoCancel);
  EXPECT_EQ(first.owner, &owner);

  boxes.QueueAnswer(platform::IDNO);
  EXPECT_EQ(platform::ShowChoiceBox(&owner, "Welche?", "Wahl...", platform::MessageIcon::Question,
                                    "Eins", "Zwei"),
            platform::IDNO);
  ASSERT_EQ(boxes.requests().size(), 3u);
  // A choice box is recorded with Choice buttons, and its two button texts are kept as yesText and
  // noText.
  EXPECT_EQ(boxes.requests()[2].buttons, platform::MessageButtons::Choice);
  EXPECT_EQ(boxes.requests()[2].yesText, "Eins");
  EXPECT_EQ(boxes.requests()[2].noText, "Zwei");
}

// ---------------------------------------------------------------------------
// Modal runs.

TEST(ModalDriver, NestedDialogsTakeTheNextDriverInTurn) {
  probe::ProbeDialog outer;
  probe::ProbeDialog inner;
  std::vector<std::string> steps;
  int innerResult = 0;
  // Clicking the count button opens the inner dialog modally, with the outer dialog's window as
  // its parent, from inside the outer dialog's run.
  outer.m_onCount = [&] {
    steps.push_back("outer opens inner");
    innerResult = inner.DoModal(outer.window());
    steps.push_back("inner closed");
  };
  const int outerResult = testsupport::RunDialog(outer, [&](QDialog&) {
    // This driver is pushed inside the outer run but before the click, so the inner DoModal takes
    // it as the next driver in turn.
    platform::PushModalDriver([&](QDialog& window) {
      steps.push_back("inner driven");
      EXPECT_EQ(window.parentWidget(), outer.window());
      TypeOver(inner.GetDlgItem(probe::kName), "innen");
      Click(inner.GetDlgItem(platform::IDOK));
    });
    Click(outer.GetDlgItem(probe::kCount));
    steps.push_back("outer goes on");
    TypeOver(outer.GetDlgItem(probe::kName), "außen");
    Click(outer.GetDlgItem(platform::IDOK));
  });
  EXPECT_EQ(outerResult, platform::IDOK);
  EXPECT_EQ(innerResult, platform::IDOK);
  EXPECT_EQ(inner.m_strName, "innen");
  EXPECT_EQ(outer.m_strName, "außen");
  // The order of steps shows that the inner dialog was driven and closed before the outer click
  // returned.
  EXPECT_EQ(steps, (std::vector<std::string>{"outer opens inner", "inner driven", "inner closed",
                                             "outer goes on"}));
}

TEST(ModalDriver, ADialogLeftOpenOrOpenedWithoutADriverIsCancelledAndReported) {
  testsupport::ModalTestScope scope;
  std::vector<std::string> reports;
  platform::SetModalDriverFailureReporter(
      [&](const std::string& message) { reports.push_back(message); });
  probe::ProbeDialog dialog;

  // This driver types but never closes the dialog. The run ends cancelled, one report names the
  // caption "Probe...", and the typed text never reaches m_strName.
  platform::PushModalDriver([&](QDialog&) { TypeOver(dialog.GetDlgItem(probe::kName), "x"); });
  EXPECT_EQ(dialog.DoModal(), platform::IDCANCEL);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("Probe..."), std::string::npos) << reports[0];
  EXPECT_TRUE(dialog.m_strName.empty());

  // No driver is queued for this run. The dialog is cancelled and reported again.
  EXPECT_EQ(dialog.DoModal(), platform::IDCANCEL);
  EXPECT_EQ(reports.size(), 2u);
}

}  // namespace
