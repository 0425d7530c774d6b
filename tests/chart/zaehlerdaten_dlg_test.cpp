// The meter reading dialog, driven through its real widgets: the month list,
// the readings, price and base fee typed key by key, "Berechnen" clicked, the
// hints answered by the message box recorder, the start-up timer fired.
#include "chart/zaehlerdaten_dlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/dialogs/dialog_testing.h"
#include "record/codec1252.h"
#include "record/months.h"
#include "resources/resource.h"
#include "tests/support/qt_dialog_driver.h"
#include "tests/support/qt_dialog_user.h"
#include "tests/support/qt_message_boxes.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;
using testsupport::TextOf;

// Short names for the dialog's control ids. User::Item, Type and Press look widgets up by id, so
// each alias must stay equal to its IDC_ constant.
enum : int {
  kNewMonth = IDC_METER_NEW_MONTH,
  kMonth = IDC_METER_MONTH,
  kStart = IDC_METER_START,
  kEnd = IDC_METER_END,
  kPrice = IDC_METER_PRICE,
  kWrongMonthButton = IDC_METER_WRONG_MONTH,
  kCalculate = IDC_METER_CALCULATE,
  kKwh = IDC_METER_MONTH_KWH,
  kEuro = IDC_METER_MONTH_EURO,
  kBaseFee = IDC_METER_BASE_FEE,
};
// Passed to ChooseMonth to leave the month list alone, so the box keeps its start text and the
// dialog sees no month chosen.
constexpr int kNoMonth = -1;

// Captions and texts of the message boxes. The recorder compares them byte for byte, so the
// trailing spaces and line breaks are part of the expectation.
const char kWrongInputCaption[] = "Falsche Eingabe...";
const char kWrongInputText[] =
    "Falsche Eingabe!                    \n"
    "                                 \n"
    "Zählerstand Monatsanfang ist größer \n"
    "als Zählerstand Monatsende.         \n"
    "Verbrauchte Kilowattstunden werden  \n"
    "nicht berechnet.";
const char kMissingMonthCaption[] = "Fehlende Eingabe...";
const char kMissingMonthText[] =
    "Fehlende Eingabe!                  \n"
    "                                   \n"
    "Wählen Sie zuerst einen Monat aus. \n"
    "Verbrauchte Kilowattstunden werden \n"
    "nicht berechnet.";
// The hint the first tick of the start-up timer raises when the price field is still empty.
const char kPriceCaption[] = "Kosten pro kWH...";
const char kPriceText[] =
    "Bitte geben Sie den Strompreis in das        \n"
    "Eingabefeld < Preis pro kWH > ein.           \n"
    "                                             \n"
    "Die Kosten pro Kilowattstunde, erfahren      \n"
    "Sie bei Ihrem Stromanbieter.                 \n"
    "                                             \n"
    "Sie können auch noch die Monatliche          \n"
    "Grundgebühr mit angeben (muß nicht unbedingt \n"
    "angegeben werden).                           \n";

// The user's side of the dialog, while it is open.
class User : public testsupport::DialogUser {
 public:
  using DialogUser::DialogUser;

  // qobject_cast yields null if the month control is not a QComboBox, and every caller then
  // dereferences it.
  QComboBox* MonthBox() const { return qobject_cast<QComboBox*>(Item(kMonth)); }
  // Picks the entry by index through the list, as a user would, so the dialog's own selection
  // handling runs.
  void ChooseMonth(int month) const {
    if (month != kNoMonth) testsupport::ChooseFromList(MonthBox(), month);
  }
  // The dialog's only visible sign that a result may be taken over is whether "Übernehmen" (IDOK)
  // is enabled.
  bool CanTakeOver() const { return Item(IDOK)->isEnabled(); }
};

using MeterDialogTest = testsupport::DialogTest<CZaehlerdatenDlg, User>;

// ---------------------------------------------------------------------------
// "Berechnen"

struct CalculationCase {
  const char* name;
  // A zero-based month index, or kNoMonth to leave the list untouched.
  int month;
  const char* start;
  const char* end;
  const char* price;
  const char* baseFee;
  // The result fields show a decimal point, while the reading fields keep the comma: 345,5 to 500
  // gives "154.5" and 154.5 × 0.28 + 10 = "53.26".
  const char* kwhShown;
  const char* euroShown;
  // What the reading fields show after "Berechnen". A reading typed with a point comes back with a
  // comma.
  const char* startShown;
  const char* endShown;
  // Captions of the boxes raised, in the order they appeared; empty when the calculation goes
  // through.
  std::vector<std::string> captions;
  bool canTakeOver;
};

// Worked numbers: base fee "12,50" with 100 kWh at 0,3 gives 30 + 12.5 = 42.5. Equal readings give
// 0 kWh and the base fee alone as cost. Readings that are no numbers count as 0, so only the fee
// of 7 remains.
TEST_F(MeterDialogTest, CalculationFromTypedReadings) {
  // Zero-based, so index 2 is March.
  const int march = 2;
  const CalculationCase cases[] = {
      {"consumption and cost",
       march,
       "345,5",
       "500",
       "0,28",
       "10",
       "154.5",
       "53.26",
       "345,5",
       "500",
       {},
       true},
      {"equal readings", march, "500", "500", "0,28", "10", "0", "10", "500", "500", {}, true},
      {"end below start",
       march,
       "500",
       "400",
       "0,28",
       "10",
       "0",
       "0",
       "500",
       "400",
       {kWrongInputCaption},
       false},
      {"no month",
       kNoMonth,
       "100",
       "200",
       "0,28",
       "10",
       "0",
       "0",
       "100",
       "200",
       {kMissingMonthCaption},
       false},
      {"no month and end below start",
       kNoMonth,
       "500",
       "400",
       "0,28",
       "10",
       "0",
       "0",
       "500",
       "400",
       {kWrongInputCaption, kMissingMonthCaption},
       false},
      {"empty end counts as 0",
       march,
       "345,5",
       "",
       "0,28",
       "10",
       "0",
       "0",
       "345,5",
       "",
       {kWrongInputCaption},
       false},
      {"reading typed with a point",
       march,
       "1234.5",
       "1300",
       "1",
       "0",
       "65.5",
       "65.5",
       "1234,5",
       "1300",
       {},
       true},
      {"base fee with a comma",
       march,
       "100",
       "200",
       "0,3",
       "12,50",
       "100",
       "42.5",
       "100",
       "200",
       {},
       true},
      {"readings that are not numbers count as 0",
       march,
       "abc",
       "xyz",
       "0,28",
       "7",
       "0",
       "7",
       "abc",
       "xyz",
       {},
       true},
  };
  for (const CalculationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh dialog for each case, so no result or enabled state leaks from the previous one.
    CZaehlerdatenDlg dialog;
    // The recorder belongs to the fixture and is shared by all cases, so it must be emptied first.
    m_boxes.clear();
    testsupport::RunDialog(dialog, [&](QDialog&) {
      User user(dialog);
      // Price and base fee first: editing the readings last leaves
      // "Übernehmen" disabled, so a refused calculation shows it unchanged.
      user.Type(kPrice, c.price);
      user.Type(kBaseFee, c.baseFee);
      user.ChooseMonth(c.month);
      user.Type(kStart, c.start);
      user.Type(kEnd, c.end);
      // Precondition for the last column: editing a reading disables take-over. This is why the
      // readings are typed after price and base fee.
      ASSERT_FALSE(user.CanTakeOver());
      user.Press(kCalculate);
      EXPECT_EQ(m_boxes.captions(), c.captions);
      EXPECT_EQ(user.Shown(kKwh), c.kwhShown);
      EXPECT_EQ(user.Shown(kEuro), c.euroShown);
      EXPECT_EQ(user.Shown(kStart), c.startShown);
      EXPECT_EQ(user.Shown(kEnd), c.endShown);
      EXPECT_EQ(user.CanTakeOver(), c.canTakeOver);
      // Cancel closes the dialog before the next case opens its own.
      user.Press(IDCANCEL);
    });
  }
}

// Start 500 above end 400 with no month chosen raises both refusals: first the wrong input, then
// the missing month.
TEST_F(MeterDialogTest, RefusalMessagesAreExactInformationBoxesOwnedByTheDialog) {
  QWidget* window = nullptr;
  Run([&](User& user) {
    // Taken while the dialog is open, because window() is null once it has ended.
    window = m_dialog.window();
    user.Type(kStart, "500");
    user.Type(kEnd, "400");
    user.Press(kCalculate);
    user.Press(IDCANCEL);
  });
  ASSERT_EQ(m_boxes.requests().size(), 2u);
  EXPECT_EQ(m_boxes.texts(), (std::vector<std::string>{kWrongInputText, kMissingMonthText}));
  for (const platform::MessageBoxRequest& request : m_boxes.requests()) {
    EXPECT_EQ(request.icon, platform::MessageIcon::Information);
    EXPECT_EQ(request.buttons, platform::MessageButtons::Ok);
    EXPECT_EQ(request.owner, window);
  }
}

// An empty start is silently ignored and the old results stay. A real refusal (700 above 600)
// resets both result fields to 0.
TEST_F(MeterDialogTest, AnEmptyStartKeepsTheResultsARefusalClearsThem) {
  Run([&](User& user) {
    user.Type(kPrice, "0,28");
    user.Type(kBaseFee, "10");
    user.ChooseMonth(2);
    user.Type(kStart, "345,5");
    user.Type(kEnd, "500");
    user.Press(kCalculate);
    ASSERT_EQ(user.Shown(kKwh), "154.5");

    user.Type(kStart, "");
    user.Type(kEnd, "600");
    user.Press(kCalculate);
    EXPECT_TRUE(m_boxes.requests().empty());
    EXPECT_EQ(user.Shown(kKwh), "154.5");
    EXPECT_EQ(user.Shown(kEuro), "53.26");
    // Still disabled, because typing the readings disabled it and the ignored calculation did not
    // enable it.
    EXPECT_FALSE(user.CanTakeOver());

    user.Type(kStart, "700");
    user.Press(kCalculate);
    EXPECT_EQ(m_boxes.captions(), std::vector<std::string>{kWrongInputCaption});
    EXPECT_EQ(user.Shown(kKwh), "0");
    EXPECT_EQ(user.Shown(kEuro), "0");
    user.Press(IDCANCEL);
  });
}

// Taken texts are reduced to the file code page. "ł" is not in it and turns into "?", while "€" is
// kept. The readings still count by their leading digits: 9 − 5 = 4.
TEST_F(MeterDialogTest, TakenTextsKeepOnlyWhatTheFileCodePageHolds) {
  Run([&](User& user) {
    user.ChooseMonth(0);
    user.Type(kStart, "5ł");
    user.Type(kEnd, "9€");
    user.Press(kCalculate);
    EXPECT_EQ(user.Shown(kStart), "5?");
    EXPECT_EQ(user.Shown(kEnd), "9€");
    EXPECT_EQ(user.Shown(kKwh), "4");
    user.Press(IDCANCEL);
  });
}

// ---------------------------------------------------------------------------
// Months that already hold data

struct ExistingDataCase {
  // Zero-based index of a month that already holds recorded data.
  int month;
  const char* text;
  const char* caption;
};

// A month with data raises one information box naming the month, but the calculation still runs:
// 130 − 100 = 30 kWh, and take-over is enabled.
TEST_F(MeterDialogTest, AMonthWithDataIsAnnouncedBeforeTheCalculation) {
  const ExistingDataCase cases[] = {
      {0,
       "Es sind bereits Daten für den          \n"
       "Monat Januar vorhanden!                \n"
       "                                       \n"
       "Wenn Sie auf den Botton < Übernehmen > \n"
       "klicken, werden die vorhandenen Daten  \n"
       "überschrieben.",
       "Daten Januar.."},
      {2,
       "Es sind bereits Daten für den          \n"
       "Monat März vorhanden!                  \n"
       "                                       \n"
       "Wenn Sie auf den Botton < Übernehmen > \n"
       "klicken, werden die vorhandenen Daten  \n"
       "überschrieben.",
       "Daten März.."},
      {11,
       "Es sind bereits Daten für den          \n"
       "Monat Dezember vorhanden!              \n"
       "                                       \n"
       "Wenn Sie auf den Botton < Übernehmen > \n"
       "klicken, werden die vorhandenen Daten  \n"
       "überschrieben.",
       "Daten Dezember.."},
  };
  for (const ExistingDataCase& c : cases) {
    SCOPED_TRACE(c.caption);
    CZaehlerdatenDlg dialog;
    // A nonzero recorded value is what marks the month as holding data.
    dialog.m_dRecordedKwh[static_cast<std::size_t>(c.month)] = 12.5;
    m_boxes.clear();
    testsupport::RunDialog(dialog, [&](QDialog&) {
      User user(dialog);
      user.ChooseMonth(c.month);
      user.Type(kStart, "100");
      user.Type(kEnd, "130");
      user.Press(kCalculate);
      ASSERT_EQ(m_boxes.requests().size(), 1u);
      EXPECT_EQ(m_boxes.requests()[0].text, c.text);
      EXPECT_EQ(m_boxes.requests()[0].caption, c.caption);
      EXPECT_EQ(m_boxes.requests()[0].icon, platform::MessageIcon::Information);
      EXPECT_EQ(user.Shown(kKwh), "30") << "the calculation goes on";
      EXPECT_TRUE(user.CanTakeOver());
      user.Press(IDCANCEL);
    });
  }
}

TEST_F(MeterDialogTest, MonthsWithoutDataAreNotAnnounced) {
  // Only January holds data, so choosing February must raise no box.
  m_dialog.m_dRecordedKwh[0] = 40;  // January only
  Run([&](User& user) {
    user.ChooseMonth(1);
    user.Type(kStart, "1");
    user.Type(kEnd, "2");
    user.Press(kCalculate);
    user.Press(IDCANCEL);
  });
  EXPECT_TRUE(m_boxes.requests().empty());
}

// "Ju" is no month name, so the existing-data check finds nothing on the first press. Showing the
// results then completes the text to the first month beginning with it, "Juni" at index 5, ahead
// of "Juli". The second press finds June's data.
TEST_F(MeterDialogTest, ATypedBeginningSelectsItsMonthWhenTheResultsAreShown) {
  const int june = 5;
  m_dialog.m_dRecordedKwh[june] = 80;
  const int result = Run([&](User& user) {
    user.Type(kMonth, "Ju");
    user.Type(kStart, "100");
    user.Type(kEnd, "150");
    user.Press(kCalculate);
    EXPECT_TRUE(m_boxes.requests().empty()) << "Ju is no month name: no existing-data message";
    EXPECT_EQ(user.Shown(kMonth), "Juni");
    EXPECT_EQ(user.MonthBox()->currentIndex(), june);
    EXPECT_EQ(user.Shown(kKwh), "50");

    user.Press(kCalculate);
    EXPECT_EQ(m_boxes.captions(), std::vector<std::string>{"Daten Juni.."});
    user.Press(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  // Taking over stores the completed name, not the typed beginning.
  EXPECT_EQ(m_dialog.m_strMonth, "Juni");
}

// A typed text that starts no month is kept as it stands. It still counts as a chosen month: no
// missing-month box, and 3 − 1 = 2 kWh.
TEST_F(MeterDialogTest, ATypedTextThatBeginsNoMonthStays) {
  Run([&](User& user) {
    user.Type(kMonth, "Sommer");
    user.Type(kStart, "1");
    user.Type(kEnd, "3");
    user.Press(kCalculate);
    EXPECT_TRUE(m_boxes.requests().empty());
    EXPECT_EQ(user.Shown(kMonth), "Sommer");
    EXPECT_EQ(user.Shown(kKwh), "2");
    user.Press(IDCANCEL);
  });
}

// ---------------------------------------------------------------------------
// The price request one second after opening

struct PriceRequestCase {
  const char* name;
  // Copied into the dialog before each opening.
  const char* handedIn;  // m_strPrice before opening
  const char* typed;     // typed before the first tick, nullptr for nothing
  bool asked;
};

// The timer with id 1 must exist only until its first tick. A price that is handed in or typed
// before that tick suppresses the box. Each case opens the same dialog object twice, so the timer
// must be set up again on every opening.
TEST_F(MeterDialogTest, ThePriceIsAskedForOnceWhenItIsEmptyAtTheFirstTick) {
  const PriceRequestCase cases[] = {
      {"empty price", "", nullptr, true},
      {"price handed in", "0.28", nullptr, false},
      {"price typed before the tick", "", "0,3", false},
  };
  for (const PriceRequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    CZaehlerdatenDlg dialog;
    dialog.m_strPrice = c.handedIn;
    for (int opening = 1; opening <= 2; ++opening) {
      SCOPED_TRACE(opening);
      m_boxes.clear();
      testsupport::RunDialog(dialog, [&](QDialog&) {
        User user(dialog);
        if (c.typed != nullptr) user.Type(kPrice, c.typed);
        EXPECT_TRUE(m_boxes.requests().empty()) << "asked before the first tick";
        // FireTimer reports whether a timer with that id was running. The second call must find it
        // already stopped.
        EXPECT_TRUE(platform::testing::FireTimer(dialog, 1)) << "no start-up timer";
        EXPECT_FALSE(platform::testing::FireTimer(dialog, 1))
            << "the timer outlived its first tick";
        if (c.asked) {
          EXPECT_EQ(m_boxes.texts(), std::vector<std::string>{kPriceText});
          EXPECT_EQ(m_boxes.captions(), std::vector<std::string>{kPriceCaption});
          ASSERT_EQ(m_boxes.requests().size(), 1u);
          EXPECT_EQ(m_boxes.requests()[0].icon, platform::MessageIcon::Information);
          EXPECT_EQ(m_boxes.requests()[0].owner, dialog.window());
        } else {
          EXPECT_TRUE(m_boxes.requests().empty());
        }
        user.Press(IDCANCEL);
      });
      // The typed price was cancelled away: the next opening starts from the member.
      if (c.typed != nullptr) dialog.m_strPrice = c.handedIn;
    }
  }
}

// The recorder fires the timer again while the price box is open. That nested tick still finds the
// timer running, yet it must raise no second box.
TEST_F(MeterDialogTest, TicksWhileThePriceRequestIsOpenAskNoMore) {
  int ticksDuringRequest = 0;
  m_boxes.OnRequest([&](const platform::MessageBoxRequest&) {
    if (platform::testing::FireTimer(m_dialog, 1)) ++ticksDuringRequest;
  });
  Run([&](User& user) {
    platform::testing::FireTimer(m_dialog, 1);
    user.Press(IDCANCEL);
  });
  EXPECT_EQ(ticksDuringRequest, 1) << "the timer stops only after the request";
  EXPECT_EQ(m_boxes.requests().size(), 1u);
}

// ---------------------------------------------------------------------------
// "Neuen Monat Eingeben" and "Übernehmen"

TEST_F(MeterDialogTest, NewMonthStartsFromTheLastEndReading) {
  // "Neuen Monat Eingeben" moves the last end reading into the start, empties the end and zeroes
  // both results. It keeps the chosen month and leaves take-over as it was: 250,5 − 100 = 150.5
  // kWh before the switch.
  Run([&](User& user) {
    user.Type(kPrice, "0,2");
    user.ChooseMonth(0);
    user.Type(kStart, "100");
    user.Type(kEnd, "250,5");
    user.Press(kCalculate);
    ASSERT_EQ(user.Shown(kKwh), "150.5");
    ASSERT_TRUE(user.CanTakeOver());

    user.Press(kNewMonth);
    EXPECT_EQ(user.Shown(kStart), "250,5");
    EXPECT_EQ(user.Shown(kEnd), "");
    EXPECT_EQ(user.Shown(kKwh), "0");
    EXPECT_EQ(user.Shown(kEuro), "0");
    EXPECT_EQ(user.Shown(kMonth), "Januar");
    EXPECT_TRUE(user.CanTakeOver()) << "unchanged";

    user.Type(kEnd, "300");
    ASSERT_FALSE(user.CanTakeOver());
    // Here the end reading "300" is only typed, not calculated, and it still becomes the new
    // start.
    user.Press(kNewMonth);
    EXPECT_EQ(user.Shown(kStart), "300");
    EXPECT_FALSE(user.CanTakeOver()) << "unchanged";
    EXPECT_TRUE(m_boxes.requests().empty());
    user.Press(IDCANCEL);
  });
}

// Each step's expected enabled state of "Übernehmen" after it runs. Price and base fee edits
// enable it. Reading edits and dismissing the month list disable it. A successful calculation
// enables it. A refusal leaves it as it was: false after "end edited", true after "price edited
// again".
TEST_F(MeterDialogTest, TakeOverFollowsTheUsersSteps) {
  struct Step {
    const char* name;
    std::function<void(User&)> action;
    bool canTakeOver;
  };
  const Step steps[] = {
      {"opened", [](User&) {}, false},
      {"price edited", [](User& u) { u.Type(kPrice, "0,28"); }, true},
      {"start edited", [](User& u) { u.Type(kStart, "100"); }, false},
      {"base fee edited", [](User& u) { u.Type(kBaseFee, "9"); }, true},
      {"end edited", [](User& u) { u.Type(kEnd, "200"); }, false},
      {"refused: no month", [](User& u) { u.Press(kCalculate); }, false},
      {"month chosen", [](User& u) { u.ChooseMonth(3); }, false},
      {"calculated", [](User& u) { u.Press(kCalculate); }, true},
      {"list opened and dismissed", [](User& u) { testsupport::OpenAndDismissList(u.MonthBox()); },
       false},
      {"calculated again", [](User& u) { u.Press(kCalculate); }, true},
      {"end edited below start", [](User& u) { u.Type(kEnd, "50"); }, false},
      {"price edited again", [](User& u) { u.Type(kPrice, "0,3"); }, true},
      {"refused: end below start", [](User& u) { u.Press(kCalculate); }, true},
      {"new month", [](User& u) { u.Press(kNewMonth); }, true},
      {"start emptied", [](User& u) { u.Type(kStart, ""); }, false},
      {"Enter while disabled", [](User& u) { QTest::keyClick(u.Item(kStart), Qt::Key_Return); },
       false},
  };
  Run([&](User& user) {
    for (const Step& step : steps) {
      step.action(user);
      EXPECT_EQ(user.CanTakeOver(), step.canTakeOver) << step.name;
    }
    // Return in a reading field while "Übernehmen" is disabled must not end the dialog.
    EXPECT_TRUE(m_dialog.window()->isVisible()) << "Enter closed the dialog";
    user.Press(IDCANCEL);
  });
}

// ---------------------------------------------------------------------------
// Ending

struct EndingCase {
  const char* name;
  std::function<void(User&)> action;
  int result;
};

// Cancel, Escape and the close box all end with IDCANCEL, and only "Übernehmen" ends with IDOK. In
// every case the window is gone afterwards.
TEST_F(MeterDialogTest, CancelAndTakeOverEndTheDialog) {
  const EndingCase cases[] = {
      {"Abbrechen", [](User& u) { u.Press(IDCANCEL); }, IDCANCEL},
      {"Escape", [](User& u) { QTest::keyClick(u.Item(kStart), Qt::Key_Escape); }, IDCANCEL},
      {"close box", [](User& u) { u.Item(IDOK)->window()->close(); }, IDCANCEL},
      {"Übernehmen", [](User& u) { u.Press(IDOK); }, IDOK},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    CZaehlerdatenDlg dialog;
    dialog.m_strPrice = "0.28";
    dialog.m_dPrice = 0.28;
    const int result = testsupport::RunDialog(dialog, [&](QDialog&) {
      User user(dialog);
      user.Type(kBaseFee, "10");
      user.ChooseMonth(2);
      user.Type(kStart, "345,5");
      user.Type(kEnd, "500");
      user.Press(kCalculate);
      c.action(user);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dialog.window(), nullptr);
  }
}

// Members handed in before opening are shown unchanged, so "345.5" keeps its point until a
// calculation rewrites it with a comma. On IDOK the members take the month name, the readings as
// shown and the results: 154.5 kWh and 154.5 × 0.28 + 10 €.
TEST_F(MeterDialogTest, AfterTakeOverTheMembersHoldTheMonth) {
  m_dialog.m_strPrice = "0.28";
  m_dialog.m_dPrice = 0.28;
  m_dialog.m_strBaseFee = "10";
  m_dialog.m_dBaseFee = 10;
  m_dialog.m_strStart = "345.5";
  m_dialog.m_strEnd = "";
  const int result = Run([&](User& user) {
    EXPECT_EQ(user.Shown(kStart), "345.5") << "shown as handed in";
    EXPECT_EQ(user.Shown(kMonth), "Monat wählen");
    EXPECT_EQ(user.Shown(kKwh), "0");
    user.ChooseMonth(2);
    user.Type(kEnd, "500");
    user.Press(kCalculate);
    user.Press(IDOK);
  });
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(m_dialog.m_strMonth, "März");
  EXPECT_EQ(m_dialog.m_strStart, "345,5");
  EXPECT_EQ(m_dialog.m_strEnd, "500");
  EXPECT_EQ(m_dialog.m_strPrice, "0.28");
  EXPECT_EQ(m_dialog.m_strBaseFee, "10");
  EXPECT_DOUBLE_EQ(m_dialog.m_dMonthKwh, 154.5);
  EXPECT_DOUBLE_EQ(m_dialog.m_dMonthEuro, 154.5 * 0.28 + 10);
  EXPECT_DOUBLE_EQ(m_dialog.m_dPrice, 0.28);

  // The next opening starts again from "Monat wählen" and zero results.
  Run([&](User& user) {
    EXPECT_EQ(user.Shown(kMonth), "Monat wählen");
    EXPECT_EQ(user.Shown(kKwh), "0");
    EXPECT_EQ(user.Shown(kStart), "345,5");
    EXPECT_FALSE(user.CanTakeOver());
    user.Press(IDCANCEL);
  });
}

// ---------------------------------------------------------------------------
// Look and names

TEST_F(MeterDialogTest, ColoursByControl) {
  using platform::ControlColors;
  // Colours per control id, with red in the low byte: 0x55FFF7 appears as QColor(247, 255, 85) and
  // 0xFF0000 as blue text. std::nullopt means the control keeps its default colours.
  const struct {
    std::vector<int> ids;
    std::optional<ControlColors> colors;
  } table[] = {
      {{platform::kDialogItself}, ControlColors{0x00FF00, std::nullopt, 0x55FFF7}},
      {{IDOK, IDCANCEL, kMonth, kStart, kNewMonth, kEnd, kWrongMonthButton},
       ControlColors{0xFFFFFF, 0x000000, 0xFFFFFF}},
      {{kKwh, kEuro}, ControlColors{0xC4FF8A, 0xFF0000, 0xC4FF8A}},
      {{IDC_METER_GROUP, IDC_METER_START_LABEL, IDC_METER_END_LABEL, IDC_METER_PRICE_LABEL,
        IDC_METER_KWH_LABEL, IDC_METER_EURO_LABEL, IDC_METER_BASE_FEE_LABEL},
       ControlColors{0x57FFF5, 0x212DD0, 0x57FFF7}},
      {{kPrice, kBaseFee}, ControlColors{0x00FF00, 0x000000, 0x00FF00}},
      {{IDC_STATIC, kCalculate}, std::nullopt},
  };
  Run([&](User& user) {
    for (const auto& row : table) {
      for (const int id : row.ids) EXPECT_EQ(m_dialog.OnCtlColor(id), row.colors) << id;
    }
    // What the user sees of it.
    EXPECT_EQ(m_dialog.window()->palette().color(QPalette::Window), QColor(247, 255, 85));
    EXPECT_EQ(user.Item(kPrice)->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(user.Item(kBaseFee)->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(user.Item(kStart)->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(user.Item(kKwh)->palette().color(QPalette::Base), QColor(138, 255, 196));
    EXPECT_EQ(user.Item(kKwh)->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(user.Item(IDC_METER_START_LABEL)->palette().color(QPalette::WindowText),
              QColor(208, 45, 33));
    EXPECT_EQ(user.Item(IDC_METER_START_LABEL)->palette().color(QPalette::Window),
              QColor(247, 255, 87));
    user.Press(IDCANCEL);
  });
}

// A frame four pixels wide in the result fields' colour around "Berechnen", set against the
// dialog's background.
TEST_F(MeterDialogTest, CalculateButtonHasAFourPixelFrameInTheResultColour) {
  Run([&](User& user) {
    testsupport::ExpectFrameAround(m_dialog.window()->grab().toImage(),
                                   user.Item(kCalculate)->geometry(), QColor(138, 255, 196),
                                   QColor(247, 255, 85));
    user.Press(IDCANCEL);
  });
}

TEST_F(MeterDialogTest, ControlsShowTheirTextsAndAreNamedForTheKeyboardUser) {
  Run([&](User& user) {
    EXPECT_EQ(m_dialog.window()->windowTitle(), "Zählerdaten eingeben...");
    QComboBox* month = user.MonthBox();
    ASSERT_EQ(month->count(), 12);
    for (int i = 0; i < 12; ++i) {
      // The list entries must match the shared month names in order, since the month index doubles
      // as the array index.
      EXPECT_EQ(month->itemText(i).toStdString(), kMonthNames[static_cast<std::size_t>(i)]);
    }

    const std::pair<int, const char*> names[] = {
        {IDCANCEL, "Abbrechen"},
        {IDOK, "Übernehmen"},
        {kNewMonth, "Neuen Monat Eingeben"},
        {kCalculate, "Berechnen"},
        {kStart, "Zählerstand Monatsanfang"},
        {kEnd, "Zählerstand Monatsende"},
        {kPrice, "Preis pro kWh (€)"},
        {kBaseFee, "Monatliche Grundgebühr (€)"},
        {kKwh, "Verbrauchte kWh"},
        {kEuro, "Kosten kWh + Monatliche Grundgebühr (€)"},
    };
    for (const auto& [id, expected] : names) EXPECT_EQ(user.AccessibleName(id), expected) << id;
    // The combo box itself reports its text on this platform; its name is
    // on it and on the edit part that takes the focus.
    EXPECT_EQ(month->accessibleName(), "Monat");
    // The line edit is the part that holds the focus, so screen readers need the name there as
    // well.
    QAccessibleInterface* monthEdit = QAccessible::queryAccessibleInterface(month->lineEdit());
    ASSERT_NE(monthEdit, nullptr);
    EXPECT_EQ(monthEdit->text(QAccessible::Name), "Monat");

    // Keyboard order: the template's, the hidden button left out.
    const int order[] = {IDCANCEL, kNewMonth, kMonth, kStart, kEnd, kBaseFee, kPrice, kCalculate};
    // Cancel holds the focus when the dialog opens.
    EXPECT_EQ(m_dialog.window()->focusWidget(), user.Item(IDCANCEL));
    // Walking the focus chain skips every widget not in this set. The result fields and
    // "Übernehmen" are in it, so landing on one of them between two listed stops fails the check.
    std::set<QWidget*> stops;
    for (const int id : order) stops.insert(user.Item(id));
    stops.insert(user.Item(kKwh));
    stops.insert(user.Item(kEuro));
    stops.insert(user.Item(IDOK));
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
      QWidget* next = user.Item(order[i])->nextInFocusChain();
      while (stops.count(next) == 0) next = next->nextInFocusChain();
      EXPECT_EQ(next, user.Item(order[i + 1])) << "after " << order[i];
    }

    // The button exists with its three-line text but stays hidden and disabled, which keeps it out
    // of the keyboard order.
    QWidget* wrongMonth = user.Item(kWrongMonthButton);
    EXPECT_EQ(user.Shown(kWrongMonthButton), "Falsche \n Monatseingabe \n löschen");
    EXPECT_FALSE(wrongMonth->isVisible());
    EXPECT_FALSE(wrongMonth->isEnabled());
    user.Press(IDCANCEL);
  });
}

TEST_F(MeterDialogTest, TabbingIntoTheMonthBoxLetsTypingReplaceItsText) {
  Run([&](User& user) {
    // From Cancel, two Tabs reach the month box. The typed name must replace its start text rather
    // than extend it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // "Neuen Monat Eingeben"
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the month
    ASSERT_EQ(QApplication::focusWidget(), user.MonthBox());
    QTest::keyClicks(QApplication::focusWidget(), "Januar");
    EXPECT_EQ(user.Shown(kMonth), "Januar");
    user.Press(IDCANCEL);
  });
}

TEST_F(MeterDialogTest, LabelsFitTheirPlaces) {
  Run([&](User& user) {
    // Every non-empty label must fit its text's width and the font's height inside its own
    // geometry. Trimming first means padding spaces are not measured.
    for (const QLabel* label : m_dialog.window()->findChildren<QLabel*>()) {
      const QString text = label->text().trimmed();
      if (text.isEmpty()) continue;
      EXPECT_LE(label->fontMetrics().horizontalAdvance(text), label->width()) << text.toStdString();
      EXPECT_LE(label->fontMetrics().height(), label->height()) << text.toStdString();
    }
    user.Press(IDCANCEL);
  });
}

}  // namespace
