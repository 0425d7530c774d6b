// Recovery copies through the whole program: when the copy is written and
// removed, what a termination signal leaves, and what the next start offers.
#include "app/recovery.h"

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <csignal>
#include <functional>

#include "app/recovery_testing.h"
#include "platform/dialogs/message_box.h"
#include "platform/frame/file_dialog.h"
#include "record/kwh_archive.h"
#include "record/recovery_copy.h"
#include "record/safe_file.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"
#include "tests/support/qt_dialog_driver.h"

namespace fs = std::filesystem;

namespace {

// Far beyond any process id the kernel hands out: a program that has ended.
constexpr long kEndedPid = 2000000000;

// A year as a fresh program shows it; its stored bytes serve as the "empty year" that other checks
// compare against.
CPelmo1Doc EmptyYear() {
  CPelmo1Doc doc;
  doc.OnNewDocument();
  return doc;
}

// Polls the condition and lets the event loop run in slices of up to 50 ms between checks, so that
// whatever the condition waits on can happen; gives up and returns false once 20 seconds have
// passed.
bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

// Counts the chart's paints, from before the program's window exists.
class ChartPaintCounter : public QObject {
 public:
  // The filter sits on the application object, so events for every object pass through it,
  // including the view that Start creates later; the destructor takes it off so the filter never
  // outlives the counter.
  ChartPaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
  ~ChartPaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  int paints = 0;

 protected:
  // Only Paint events whose target is a CPelmo1View are counted; returning false passes every
  // event on untouched.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && qobject_cast<CPelmo1View*>(watched) != nullptr) ++paints;
    return false;
  }
};

// Puts the recovery timer on demand, so a copy is written only when a test fires the timer. The
// destructor undoes this and clears the termination hook, so no later test inherits either
// setting.
class RecoveryTest : public AppTest {
 protected:
  RecoveryTest() { SetRecoveryTimerOnDemandOnlyForTesting(true); }
  ~RecoveryTest() override {
    SetRecoveryTimerOnDemandOnlyForTesting(false);
    SetTerminationQuitForTesting({});
  }

  // All recovery copies live in this folder. LeftoverCopy is the path a program with the given id
  // would write there; by default that program is one that has ended.
  fs::path Folder() const { return home.stateHome() / "wattimo"; }
  fs::path OwnCopy() { return App().Recovery()->CopyPath(); }
  fs::path LeftoverCopy(long pid = kEndedPid) const { return RecoveryCopyPath(Folder(), pid); }

  // A user's change to the year, as the chart's commands make it.
  void ChangeYear(int month = 0) {
    // The month's text is set directly and the frame is marked modified; per the first test, the
    // mark is what starts the recovery timer.
    Doc().m_strKwh[month] = "12.00 kWh";
    Frame().SetModifiedFlag(true);
  }

  // The copy this program keeps, read back; nullopt when there is none.
  std::optional<RecoveryCopy> ReadOwnCopy() {
    // Gives nullopt both when the file is missing and when ReadRecoveryCopy rejects its bytes, so
    // one ASSERT_TRUE on the result covers both.
    const std::optional<std::string> bytes = ReadWholeFile(OwnCopy());
    RecoveryCopy copy;
    if (!bytes || ReadRecoveryCopy(*bytes, copy) != LoadResult::Ok) return std::nullopt;
    return copy;
  }

  // What a program that ended abnormally left behind, written at `written`.
  void LeaveCopy(const std::string& documentPath, const std::string& kwhBytes,
                 const QDateTime& written, long pid = kEndedPid) {
    // The offer's text shows the time the copy was written, which the tests take from m_written,
    // so the file's modification time is set after writing.
    ASSERT_TRUE(WriteRecoveryCopy(LeftoverCopy(pid), documentPath, kwhBytes));
    SetWritten(LeftoverCopy(pid), written);
  }
  void SetWritten(const fs::path& path, const QDateTime& written) {
    // The milliseconds since the epoch become a system_clock point and then a file_clock point
    // through from_sys, because last_write_time takes the file clock.
    const std::chrono::system_clock::time_point time{
        std::chrono::milliseconds(written.toMSecsSinceEpoch())};
    fs::last_write_time(path, std::chrono::file_clock::from_sys(time));
  }

  const QDateTime m_written{QDate(2026, 3, 1), QTime(14, 5)};
  // Per the restore checks, the triples are month, kWh and euros: month 0 becomes "300.00 kWh" and
  // month 1 becomes "70.00 €".
  const CPelmo1Doc m_twoMonths = SampleYear({{0, 300, 100}, {1, 200, 70}});
};

using app_Recovery = RecoveryTest;

TEST_F(app_Recovery, TheTimerRunsOnlyWhileTheYearIsModifiedAndKeepsWhatASaveWouldWrite) {
  ASSERT_TRUE(Start());
  EXPECT_FALSE(App().Recovery()->IsTimerRunning());
  // With nothing modified, firing the timer writes nothing and reports false, so the folder is
  // never made.
  EXPECT_FALSE(FireRecoveryTimerForTesting(*App().Recovery()));
  EXPECT_FALSE(fs::exists(Folder())) << "nothing is made before there is something to keep";

  ChangeYear();
  EXPECT_TRUE(App().Recovery()->IsTimerRunning());
  ASSERT_TRUE(FireRecoveryTimerForTesting(*App().Recovery()));
  std::optional<RecoveryCopy> copy = ReadOwnCopy();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->documentPath, "") << "untitled";
  EXPECT_EQ(copy->kwhBytes, StoreDocument(Doc()));

  // A later change reaches the copy at the next tick.
  ChangeYear(5);
  ASSERT_TRUE(FireRecoveryTimerForTesting(*App().Recovery()));
  EXPECT_EQ(ReadOwnCopy()->kwhBytes, StoreDocument(Doc()));

  const QString path = QString::fromStdString((home.root() / "jahr.kwh").string());
  // Whatever the dialog asks for, it gets this path, so Save As writes there without showing
  // anything.
  platform::SetFileDialogResponder([&](const platform::FileDialogRequest&) { return path; });
  EXPECT_TRUE(Command(ID_FILE_SAVE_AS));
  EXPECT_FALSE(fs::exists(OwnCopy())) << "a save removes the copy";
  EXPECT_FALSE(App().Recovery()->IsTimerRunning());
  EXPECT_EQ(ReadBytes(path), StoreDocument(Doc()));

  ChangeYear(7);
  ASSERT_TRUE(FireRecoveryTimerForTesting(*App().Recovery()));
  EXPECT_EQ(ReadOwnCopy()->documentPath, path.toStdString()) << "the copy names the file";
}

// Every way the user leaves or keeps the changes, and what becomes of the copy.
TEST_F(app_Recovery, TheCopyGoesWhenTheChangesAreSavedOrGivenUpAndStaysOnCancel) {
  const QString other = WriteKwh("anderes.kwh", SampleYear({{4, 50, 20}}));
  const QString saved = QString::fromStdString((home.root() / "gespeichert.kwh").string());
  // Each case pairs a user action with the answer queued for the save prompt and says whether the
  // copy must survive; an answer of 0 queues nothing and expects no message box at all.
  struct Case {
    const char* what;
    int answer;  // to the save prompt; 0 where none comes
    std::function<void()> action;
    bool copyStays;
  };
  const Case cases[] = {
      {"Speichern", 0, [&] { Command(ID_FILE_SAVE); }, false},
      {"Nein before a new year", platform::IDNO, [&] { Command(ID_FILE_NEW); }, false},
      {"Nein before opening a year", platform::IDNO, [&] { Command(ID_FILE_OPEN); }, false},
      {"Ja before a new year", platform::IDYES, [&] { Command(ID_FILE_NEW); }, false},
      {"Abbrechen before a new year", platform::IDCANCEL, [&] { Command(ID_FILE_NEW); }, true},
      {"Nein at the end", platform::IDNO, [&] { Command(ID_APP_EXIT); }, false},
      {"Abbrechen at the end", platform::IDCANCEL, [&] { Command(ID_APP_EXIT); }, true},
  };
  // Open requests get the other file, so "Nein before opening" really loads a different year; save
  // requests get the path for the saved file.
  platform::SetFileDialogResponder([&](const platform::FileDialogRequest& request) {
    return request.kind == platform::FileDialogKind::Open ? other : saved;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts the program again. The copy is removed at the end of a case, because a copy
    // under this program's own id would be offered at the next start.
    ASSERT_TRUE(Start());
    ChangeYear();
    ASSERT_TRUE(FireRecoveryTimerForTesting(*App().Recovery()));
    ASSERT_TRUE(fs::exists(OwnCopy()));
    // The path is taken before the action, so the check looks at the same file whatever the action
    // does to the program.
    const fs::path copy = OwnCopy();
    if (c.answer != 0) boxes.QueueAnswer(c.answer);
    c.action();
    EXPECT_EQ(fs::exists(copy), c.copyStays);
    // Exactly one message box, the save prompt, where an answer was queued; otherwise none.
    EXPECT_EQ(boxes.requests().size(), c.answer != 0 ? 1u : 0u);
    boxes.clear();
    fs::remove(copy);
  }
}

// ExitInstance is called directly, without the exit command, so no save prompt comes; the copy of
// the modified year still goes.
TEST_F(app_Recovery, TheProgramsCleanEndRemovesItsCopy) {
  ASSERT_TRUE(Start());
  ChangeYear();
  ASSERT_TRUE(FireRecoveryTimerForTesting(*App().Recovery()));
  const fs::path copy = OwnCopy();
  App().ExitInstance();
  EXPECT_FALSE(fs::exists(copy));
}

// SIGTERM and SIGHUP: the session ends, nobody can answer a save prompt.
TEST_F(app_Recovery, ATerminationSignalKeepsTheModifiedYearForTheNextStart) {
  // Each signal gets a fresh start and its own quit counter.
  for (const int signalNumber : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    ASSERT_TRUE(Start());
    int quits = 0;
    // The hook stands in for the real quit, so the test process keeps running; a count above zero
    // shows the signal was handled.
    SetTerminationQuitForTesting([&] { ++quits; });
    ChangeYear();
    const fs::path copy = OwnCopy();
    // The timer only runs on demand, so a copy found after the signal can only have been written
    // by the signal handling.
    ASSERT_FALSE(fs::exists(copy)) << "the timer has not ticked";
    ASSERT_EQ(std::raise(signalNumber), 0);
    ASSERT_TRUE(WaitFor([&] { return quits > 0; })) << "the program is asked to end";
    // Though the timer never ticked, the copy holds the year as a save would write it.
    EXPECT_EQ(ReadOwnCopy()->kwhBytes, StoreDocument(Doc()));
    EXPECT_TRUE(boxes.requests().empty()) << "no save prompt";
    // Unlike the clean end in the previous test, this end after the signal keeps the copy; the
    // test removes it itself.
    App().ExitInstance();
    EXPECT_TRUE(fs::exists(copy)) << "the end after the signal keeps the copy";
    fs::remove(copy);
  }
}

// Without a change the signal still asks the program to end, but no folder is created.
TEST_F(app_Recovery, ATerminationSignalWithNothingChangedJustEnds) {
  ASSERT_TRUE(Start());
  int quits = 0;
  SetTerminationQuitForTesting([&] { ++quits; });
  ASSERT_EQ(std::raise(SIGTERM), 0);
  ASSERT_TRUE(WaitFor([&] { return quits > 0; }));
  EXPECT_FALSE(fs::exists(Folder()));
}

// The leftover names an existing file that holds an empty year. The answer is queued before Start
// because the offer comes during the start.
TEST_F(app_Recovery, RestoringShowsTheYearUnderItsFileMarkedModifiedUntilSaved) {
  const QString path = WriteKwh("jahr.kwh", EmptyYear());
  LeaveCopy(path.toStdString(), StoreDocument(m_twoMonths), m_written);
  boxes.QueueAnswer(platform::IDYES);
  ASSERT_TRUE(Start());

  ASSERT_EQ(boxes.requests().size(), 1u);
  const platform::MessageBoxRequest& offer = boxes.requests()[0];
  EXPECT_EQ(offer.caption, "Wiederherstellung...");
  // The path in the text is the copy's documentPath; the time is the modification time that
  // LeaveCopy set.
  EXPECT_EQ(offer.text,
            "Wattimo wurde nicht ordnungsgemäß beendet.\n\nFür die Datei\n" + path.toStdString() +
                "\ngibt es eine Wiederherstellungskopie vom 01.03.2026 um 14:05 Uhr.\n\n"
                "Soll das Jahr wiederhergestellt werden?");
  EXPECT_EQ(offer.buttons, platform::MessageButtons::Choice);
  EXPECT_EQ(offer.yesText, "Wiederherstellen");
  EXPECT_EQ(offer.noText, "Verwerfen");
  EXPECT_EQ(offer.icon, platform::MessageIcon::Question);
  EXPECT_EQ(offer.owner, &Frame());

  EXPECT_EQ(StoreDocument(Doc()), StoreDocument(m_twoMonths));
  EXPECT_EQ(g_chartLabels.kwh[0], "300.00 kWh");
  EXPECT_EQ(g_chartLabels.euro[1], "70.00 €");
  EXPECT_EQ(View().m_dKwh[1], 200);
  EXPECT_TRUE(Frame().IsModified());
  EXPECT_EQ(Frame().GetPathName(), path);
  EXPECT_TRUE(Frame().isWindowModified());
  // "[*]" is the placeholder where Qt shows the modified mark, which isWindowModified turns on.
  EXPECT_EQ(Frame().windowTitle(), "jahr.kwh[*] - Wattimo") << "shown as jahr.kwh* - Wattimo";
  // The leftover is gone once taken over, and the restored year already has a copy of this
  // program's own.
  EXPECT_FALSE(fs::exists(LeftoverCopy()));
  EXPECT_EQ(ReadOwnCopy()->kwhBytes, StoreDocument(m_twoMonths))
      << "the restored year is never without a copy";

  boxes.clear();
  // The restored year keeps its file name, so Save writes to that path without a file dialog or
  // any prompt.
  EXPECT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_TRUE(boxes.requests().empty()) << "saved under its own name without asking";
  EXPECT_EQ(ReadBytes(path), StoreDocument(m_twoMonths));
  EXPECT_FALSE(fs::exists(OwnCopy()));
  EXPECT_EQ(Frame().windowTitle(), "jahr.kwh - Wattimo");
  EXPECT_FALSE(Frame().isWindowModified());
}

// An empty documentPath marks an untitled year; the offer then uses a different wording with no
// path.
TEST_F(app_Recovery, AnUntitledYearIsOfferedAndRestoredUntitled) {
  LeaveCopy("", StoreDocument(m_twoMonths), m_written);
  boxes.QueueAnswer(platform::IDYES);
  ASSERT_TRUE(Start());
  ASSERT_EQ(boxes.texts(),
            std::vector<std::string>{
                "Wattimo wurde nicht ordnungsgemäß beendet.\n\nFür das unbenannte Jahr gibt es "
                "eine Wiederherstellungskopie\nvom 01.03.2026 um 14:05 Uhr.\n\n"
                "Soll das Jahr wiederhergestellt werden?"});
  EXPECT_EQ(Frame().GetPathName(), "");
  EXPECT_EQ(Frame().windowTitle(), "Unbenannt[*] - Wattimo");
  EXPECT_EQ(StoreDocument(Doc()), StoreDocument(m_twoMonths));

  // "Nein" at the prompt gives the changes up: the mark and the copy go.
  boxes.QueueAnswer(platform::IDNO);
  EXPECT_TRUE(Command(ID_FILE_NEW));
  EXPECT_EQ(boxes.texts().back(), "Änderungen in Unbenannt speichern?");
  EXPECT_EQ(Frame().windowTitle(), "Unbenannt - Wattimo");
  EXPECT_FALSE(fs::exists(OwnCopy()));
}

// After a power cut the same process ids come round again: a copy under
// this program's own id was left by an earlier one.
TEST_F(app_Recovery, ACopyUnderThisProgramsOwnIdIsAnEarlierProgramsAndIsOffered) {
  // The leftover is written under getpid(), the same path this program will use for its own copy.
  LeaveCopy("", StoreDocument(m_twoMonths), m_written, static_cast<long>(getpid()));
  boxes.QueueAnswer(platform::IDYES);
  ASSERT_TRUE(Start());
  EXPECT_EQ(boxes.requests().size(), 1u);
  EXPECT_EQ(StoreDocument(Doc()), StoreDocument(m_twoMonths));
  // After the restore, the same path holds this program's own copy of the restored year.
  EXPECT_EQ(ReadOwnCopy()->kwhBytes, StoreDocument(m_twoMonths));
}

TEST_F(app_Recovery, DiscardingRemovesTheCopyAndShowsAnEmptyYear) {
  // The named file does not exist; discarding never needs it.
  LeaveCopy("/nirgends/jahr.kwh", StoreDocument(m_twoMonths), m_written);
  boxes.QueueAnswer(platform::IDNO);
  ASSERT_TRUE(Start());
  EXPECT_EQ(boxes.requests().size(), 1u);
  EXPECT_FALSE(fs::exists(LeftoverCopy()));
  EXPECT_EQ(Frame().windowTitle(), "Unbenannt - Wattimo");
  EXPECT_FALSE(Frame().IsModified());
  EXPECT_EQ(g_chartLabels.kwh[0], "");
  EXPECT_EQ(View().m_dKwh[0], 0);
  EXPECT_FALSE(fs::exists(OwnCopy()));
}

// Cancel neither restores nor discards: the leftover stays and the window shows an empty untitled
// year.
TEST_F(app_Recovery, WithoutAChoiceTheCopyWaitsForTheNextStart) {
  LeaveCopy("/x/jahr.kwh", StoreDocument(m_twoMonths), m_written);
  boxes.QueueAnswer(platform::IDCANCEL);
  ASSERT_TRUE(Start());
  EXPECT_TRUE(fs::exists(LeftoverCopy()));
  EXPECT_EQ(Frame().windowTitle(), "Unbenannt - Wattimo");
  EXPECT_EQ(g_chartLabels.kwh[0], "");
}

// A damaged copy is reported as a damaged file is and goes; an older good
// one is offered after it; nothing is ever loaded half.
TEST_F(app_Recovery, ADamagedCopyIsReportedAndRemovedAndNeverLoadedHalf) {
  // The bytes of a valid copy, from which the damaged forms below are cut.
  const std::string year = StoreDocument(m_twoMonths);
  const std::string whole = StoreRecoveryCopy("/x/jahr.kwh", year);
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"cut short", whole.substr(0, whole.size() - 9), "Unerwartetes Dateiformat."},
      {"not a copy", "Hallo", "Fehler beim Öffnen des Dokuments."},
      {"empty", "", "Unerwartetes Dateiformat."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A good copy under another id, written a minute before the damaged one. Per the expectations,
    // the newer, damaged copy is dealt with first and the older one is offered after it.
    LeaveCopy("/x/alt.kwh", StoreDocument(SampleYear({{9, 1, 1}})), m_written, kEndedPid + 1);
    fs::create_directories(Folder());
    ASSERT_TRUE(ReplaceFileContents(LeftoverCopy(), c.bytes));
    SetWritten(LeftoverCopy(), m_written.addSecs(60));
    // IDOK answers the damage message and IDNO discards the older copy, so both leftovers go and
    // the year stays empty.
    boxes.QueueAnswer(platform::IDOK);
    boxes.QueueAnswer(platform::IDNO);
    ASSERT_TRUE(Start());
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].text, c.message);
    EXPECT_EQ(boxes.requests()[0].caption, "Pelmo1");
    EXPECT_EQ(boxes.requests()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(boxes.requests()[1].buttons, platform::MessageButtons::Choice)
        << "the older copy is offered after the message";
    EXPECT_FALSE(fs::exists(LeftoverCopy()));
    EXPECT_FALSE(fs::exists(LeftoverCopy(kEndedPid + 1)));
    EXPECT_EQ(Frame().windowTitle(), "Unbenannt - Wattimo");
    // Neither the damaged copy nor the discarded one reaches the document.
    EXPECT_EQ(StoreDocument(Doc()), StoreDocument(EmptyYear())) << "an empty year";
    boxes.clear();
  }
}

// The question comes once the window has been painted, over it, modal: keys
// and commands meant for the year wait until it is answered, and a click on
// its button is the answer.
TEST_F(app_Recovery, TheQuestionFollowsTheFirstPaintModalAndAClickAnswersIt) {
  LeaveCopy("", StoreDocument(m_twoMonths), m_written);
  // With no responder, a real message box shows, and the modal driver runs while it is open.
  platform::SetMessageBoxResponder({});  // the real box
  ChartPaintCounter chartPaints;
  int paintsBefore = -1;
  int routedWhileAsked = 0;
  bool modal = false;
  QWindow* ownerWindow = nullptr;
  // Runs while the question is open. It records how many chart paints came before it, whether the
  // box is the active modal widget and which window it sits over, and sends Ctrl+N while counting
  // routed commands. It then clicks the restore button.
  platform::PushModalDriver([&](QDialog& box) {
    paintsBefore = chartPaints.paints;
    modal = QApplication::activeModalWidget() == &box;
    ownerWindow = box.windowHandle()->transientParent();
    // The connection is dropped before the click, so only commands routed while the question was
    // open are counted.
    const QMetaObject::Connection counting = QObject::connect(
        &Frame(), &platform::FrameWindow::commandRouted, [&] { ++routedWhileAsked; });
    // "Neu" from the keyboard, as the window system delivers it.
    QTest::keyClick(Frame().windowHandle(), Qt::Key_N, Qt::ControlModifier);
    QObject::disconnect(counting);
    QPushButton* restore = nullptr;
    // The button is found by its label, which is the offer's yesText.
    for (QPushButton* button : box.findChildren<QPushButton*>()) {
      if (button->text() == "Wiederherstellen") restore = button;
    }
    ASSERT_NE(restore, nullptr);
    testsupport::Click(restore);
  });
  ASSERT_TRUE(Start());
  // A count above zero proves that at least one chart paint came before the question.
  EXPECT_GT(paintsBefore, 0) << "the chart is painted before the question comes";
  EXPECT_TRUE(modal);
  EXPECT_EQ(ownerWindow, Frame().windowHandle()) << "over the main window";
  EXPECT_EQ(routedWhileAsked, 0) << "nothing reaches the year while the question is open";
  EXPECT_EQ(StoreDocument(Doc()), StoreDocument(m_twoMonths));
  EXPECT_EQ(Frame().windowTitle(), "Unbenannt[*] - Wattimo");
}

}  // namespace
