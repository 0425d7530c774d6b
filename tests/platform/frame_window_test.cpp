// The document frame: new, open, save, save as, the save prompt, the
// caption, the recent files and the failures a user can meet.
#include "platform/frame/frame_window.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/message_box.h"
#include "platform/frame/file_dialog.h"
#include "platform/frame/settings_store.h"
#include "platform/frame/view.h"
#include "tests/support/qt_message_boxes.h"
#include "tests/support/qt_temp_home.h"

namespace {

namespace fs = std::filesystem;

// A document whose bytes are its text; the bytes "bad-eof" and "bad-other"
// fail to load the two ways a real document can.
class TextDocument : public platform::DocumentContent {
 public:
  // The text starts non-empty, so the empty text after OnFileNew shows that the reset really ran.
  std::string text = "initial";
  // The damaged-file test expects this count to rise by exactly one for each failed open.
  int resets = 0;
  bool OnNewDocument() override {
    text.clear();
    ++resets;
    return true;
  }
  std::string Store() const override { return text; }
  // Load maps the two marker byte strings to the two failure statuses. Any other bytes become the
  // text and load as Ok.
  platform::LoadStatus Load(std::string_view bytes) override {
    if (bytes == "bad-eof") return platform::LoadStatus::EndOfFile;
    if (bytes == "bad-other") return platform::LoadStatus::Failed;
    text = std::string(bytes);
    return platform::LoadStatus::Ok;
  }
};

// The view counts OnInitialUpdate calls, so the tests can tell whether an open or new refreshed
// the view or left it alone.
class CountingView : public platform::View {
 public:
  int initialUpdates = 0;
  void OnInitialUpdate() override { ++initialUpdates; }
  void OnDraw(platform::Canvas&) override {}
};

// The file is read whole, in binary, so the bytes match what Store returned. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class FrameWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // This responder stands in for the real file dialog. It records every request and answers with
    // whatever chosenFile holds, so a test sets chosenFile before the call that asks.
    platform::SetFileDialogResponder([this](const platform::FileDialogRequest& request) {
      fileRequests.push_back(request);
      return chosenFile;
    });
    settings = std::make_unique<platform::SettingsStore>("WattimoTest", "Frame");
    // The tests show where these strings end up: "Wattimo" after the title in the window caption,
    // the filter in the file requests, and ".kwh" as the suggested name's suffix, which the
    // request carries without its dot.
    frame = std::make_unique<platform::FrameWindow>(
        document,
        platform::DocumentTemplateStrings{"Wattimo", "Wattimo Files (*.kwh)", ".kwh", "Pelmo1"},
        *settings);
    // The fixture keeps a plain pointer to the view only so the tests can read its counter.
    view = new CountingView;
    frame->SetView(view);
  }
  void TearDown() override {
    // The frame is destroyed first, and then the responder is emptied. The responder's lambda
    // captures this fixture, so leaving it installed would leave a dangling capture for later
    // tests.
    frame.reset();
    platform::SetFileDialogResponder({});
  }

  QString Path(const char* name) const {
    return QString::fromStdString((home.root() / name).string());
  }

  testsupport::QtTempHome home;
  TextDocument document;
  std::unique_ptr<platform::SettingsStore> settings;
  std::unique_ptr<platform::FrameWindow> frame;
  CountingView* view = nullptr;
  testsupport::MessageBoxRecorder boxes;
  // This is a reference to the recorder's own request list, so it follows every clear and every
  // new box. It has to be declared after boxes so that it binds to a recorder that already exists.
  const std::vector<platform::MessageBoxRequest>& messages = boxes.requests();
  std::vector<platform::FileDialogRequest> fileRequests;
  // This is the answer the file dialog responder hands back.
  std::optional<QString> chosenFile;
};

TEST_F(FrameWindowTest, NewDocumentIsUntitledAndUpdatesTheView) {
  // A new document is cleared, named "Unbenannt", unmodified, and shown once through
  // OnInitialUpdate.
  ASSERT_TRUE(frame->OnFileNew());
  EXPECT_EQ(document.text, "");
  EXPECT_EQ(frame->GetTitle(), "Unbenannt");
  EXPECT_EQ(frame->windowTitle(), "Unbenannt - Wattimo");
  EXPECT_FALSE(frame->IsModified());
  EXPECT_EQ(view->initialUpdates, 1);
}

TEST_F(FrameWindowTest, SaveAsWritesTheBytesAndTakesTheFileName) {
  frame->OnFileNew();
  document.text = "year";
  frame->SetModifiedFlag(true);
  chosenFile = Path("jahr.kwh");
  // An untitled document has no path, so Save turns into Save As. The suggested name is the title
  // plus the ".kwh" suffix: "Unbenannt.kwh".
  ASSERT_TRUE(frame->OnFileSave());  // untitled: asks for a name
  ASSERT_EQ(fileRequests.size(), 1u);
  EXPECT_EQ(fileRequests[0].kind, platform::FileDialogKind::Save);
  EXPECT_EQ(fileRequests[0].suggestedName, "Unbenannt.kwh");
  EXPECT_EQ(fileRequests[0].filter, "Wattimo Files (*.kwh)");
  EXPECT_EQ(fileRequests[0].defaultSuffix, "kwh");
  EXPECT_EQ(ReadFile(home.root() / "jahr.kwh"), "year");
  EXPECT_EQ(frame->windowTitle(), "jahr.kwh - Wattimo");
  EXPECT_FALSE(frame->IsModified());
  // A successful save adds the file to the recent list.
  EXPECT_EQ(frame->RecentFiles(), QStringList{Path("jahr.kwh")});

  document.text = "year 2";
  // Once the document has a path, Save writes straight to it. The request count stays at 1 to
  // prove that.
  ASSERT_TRUE(frame->OnFileSave());  // titled: no question
  EXPECT_EQ(fileRequests.size(), 1u);
  EXPECT_EQ(ReadFile(home.root() / "jahr.kwh"), "year 2");
}

TEST_F(FrameWindowTest, OpenLoadsAndUpdatesTheView) {
  WriteFile(home.root() / "a.kwh", "from disk");
  frame->OnFileNew();
  chosenFile = Path("a.kwh");
  ASSERT_TRUE(frame->OnFileOpen());
  EXPECT_EQ(fileRequests.at(0).kind, platform::FileDialogKind::Open);
  EXPECT_EQ(document.text, "from disk");
  EXPECT_EQ(frame->windowTitle(), "a.kwh - Wattimo");
  // The count is 2: one update from OnFileNew and one from the open.
  EXPECT_EQ(view->initialUpdates, 2);
  EXPECT_TRUE(messages.empty());
}

TEST_F(FrameWindowTest, DamagedFilesAreReportedAndLeaveAnUntitledResetDocument) {
  struct Case {
    const char* bytes;
    const char* message;
  };
  const Case cases[] = {{"bad-eof", "Unerwartetes Dateiformat."},
                        {"bad-other", "Fehler beim Öffnen des Dokuments."}};
  WriteFile(home.root() / "good.kwh", "good");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Every case starts from a good, titled document, so the fall back to an untitled document is
    // visible.
    ASSERT_TRUE(frame->OpenDocumentFile(Path("good.kwh")));
    const int updatesBefore = view->initialUpdates;
    const int resetsBefore = document.resets;
    boxes.clear();
    WriteFile(home.root() / "bad.kwh", c.bytes);

    EXPECT_FALSE(frame->OpenDocumentFile(Path("bad.kwh")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.message);
    EXPECT_EQ(messages[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(messages[0].buttons, platform::MessageButtons::Ok);
    EXPECT_EQ(document.resets, resetsBefore + 1);
    EXPECT_EQ(frame->GetTitle(), "Unbenannt");
    EXPECT_FALSE(frame->IsModified());
    // A failed load resets the document once and leaves it untitled and unmodified, but it does
    // not call OnInitialUpdate again.
    EXPECT_EQ(view->initialUpdates, updatesBefore) << "the view keeps what it showed";
  }
}

// A path that does not exist only produces a message. The loaded document and its title stay as
// they were.
TEST_F(FrameWindowTest, AMissingFileIsReportedAndTheDocumentStays) {
  WriteFile(home.root() / "good.kwh", "good");
  ASSERT_TRUE(frame->OpenDocumentFile(Path("good.kwh")));
  const QString missing = Path("weg.kwh");
  EXPECT_FALSE(frame->OpenDocumentFile(missing));
  ASSERT_EQ(messages.size(), 1u);
  // The message is the full path followed by two fixed lines, joined by newlines.
  EXPECT_EQ(QString::fromStdString(messages[0].text),
            missing +
                "\nDie Datei kann nicht gefunden werden.\nÜberprüfen Sie, ob der korrekte Pfad "
                "und Dateiname angegeben wurde.");
  EXPECT_EQ(document.text, "good");
  EXPECT_EQ(frame->GetTitle(), "good.kwh");
}

TEST_F(FrameWindowTest, AFailedSaveKeepsTheOldFileAndTheModifiedFlag) {
  const fs::path folder = home.root() / "folder";
  fs::create_directory(folder);
  WriteFile(folder / "jahr.kwh", "old");
  ASSERT_TRUE(frame->OpenDocumentFile(QString::fromStdString((folder / "jahr.kwh").string())));
  document.text = "new";
  frame->SetModifiedFlag(true);

  // A target that is a folder cannot be replaced by a file.
  fs::create_directory(home.root() / "dir.kwh");
  chosenFile = Path("dir.kwh");
  // Save As onto a folder fails. The title still names the old file, and the modified flag stays
  // set, so the changes are not lost.
  EXPECT_FALSE(frame->OnFileSaveAs());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Fehler beim Speichern des Dokuments.");
  EXPECT_TRUE(frame->IsModified());
  EXPECT_EQ(frame->GetTitle(), "jahr.kwh");

  // The document's folder vanished.
  fs::remove_all(folder);
  // Saving to the old path fails once its folder is gone. A second message is shown and the flag
  // stays set.
  EXPECT_FALSE(frame->OnFileSave());
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_TRUE(frame->IsModified());
}

// Only "new" is paired with IDYES. The document is untitled at that point, so saving it goes
// through the responder to saved.kwh, and that file's existence is what the case checks.
TEST_F(FrameWindowTest, SavePromptBeforeNewOpenAndClose) {
  WriteFile(home.root() / "b.kwh", "other");
  chosenFile = Path("saved.kwh");
  struct Case {
    const char* action;
    int answer;
    bool goesOn;
    bool saved;
  };
  const Case cases[] = {
      {"new", platform::IDCANCEL, false, false}, {"new", platform::IDNO, true, false},
      {"new", platform::IDYES, true, true},      {"open", platform::IDCANCEL, false, false},
      {"open", platform::IDNO, true, false},     {"close", platform::IDCANCEL, false, false},
      {"close", platform::IDNO, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.answer));
    // The flag is cleared first, so the OnFileNew that starts each case does not raise a prompt,
    // since no answer is queued for one.
    frame->SetModifiedFlag(false);
    ASSERT_TRUE(frame->OnFileNew());
    // Removing saved.kwh makes the existence check reflect this case only.
    fs::remove(home.root() / "saved.kwh");
    document.text = "typed";
    frame->SetModifiedFlag(true);
    boxes.clear();
    boxes.QueueAnswer(c.answer);

    bool wentOn = false;
    if (std::string(c.action) == "new") {
      wentOn = frame->OnFileNew();
    } else if (std::string(c.action) == "open") {
      wentOn = frame->OpenDocumentFile(Path("b.kwh"));
    } else {
      // Closing is tested by sending a real close event. The frame accepting the event means the
      // close goes ahead.
      QCloseEvent event;
      QCoreApplication::sendEvent(frame.get(), &event);
      wentOn = event.isAccepted();
    }
    ASSERT_EQ(messages.size(), 1u);
    // The prompt names the document by its title.
    EXPECT_EQ(messages[0].text, "Änderungen in Unbenannt speichern?");
    EXPECT_EQ(messages[0].buttons, platform::MessageButtons::YesNoCancel);
    EXPECT_EQ(wentOn, c.goesOn);
    EXPECT_EQ(fs::exists(home.root() / "saved.kwh"), c.saved);
    if (!c.goesOn) {
      EXPECT_EQ(document.text, "typed") << "Abbrechen keeps everything";
      EXPECT_TRUE(frame->IsModified());
    }
  }
}

// Worked example: opening 1 through 5 gives 5, 4, 3, 2, and 1.kwh falls off because the list holds
// four entries. Opening 3.kwh again moves it to the front without a duplicate, giving 3, 5, 4, 2.
TEST_F(FrameWindowTest, RecentFilesKeepFourMostRecentFirstAndSurviveARestart) {
  for (const char* name : {"1.kwh", "2.kwh", "3.kwh", "4.kwh", "5.kwh", "3.kwh"}) {
    WriteFile(home.root() / name, name);
    ASSERT_TRUE(frame->OpenDocumentFile(Path(name)));
  }
  const QStringList expected = {Path("3.kwh"), Path("5.kwh"), Path("4.kwh"), Path("2.kwh")};
  EXPECT_EQ(frame->RecentFiles(), expected);
  // The settings store holds the same list, so it survives a restart when read back with a limit
  // of 4.
  EXPECT_EQ(settings->ReadRecentFiles(4), expected);

  // The index is zero-based: entry 3 of 3, 5, 4, 2 is 2.kwh. Opening it moves it to the front.
  ASSERT_TRUE(frame->OpenRecentFile(3));
  EXPECT_EQ(document.text, "2.kwh");
  EXPECT_EQ(frame->RecentFiles(),
            (QStringList{Path("2.kwh"), Path("3.kwh"), Path("5.kwh"), Path("4.kwh")}));

  // A recent file that is gone is reported and leaves the list.
  fs::remove(home.root() / "4.kwh");
  boxes.clear();
  // Entry 3 is now 4.kwh, which was deleted above. The open is reported once, the entry is dropped
  // from the list, and the loaded document stays 2.kwh.
  EXPECT_FALSE(frame->OpenRecentFile(3));
  EXPECT_EQ(boxes.requests().size(), 1u);
  EXPECT_EQ(frame->RecentFiles(), (QStringList{Path("2.kwh"), Path("3.kwh"), Path("5.kwh")}));
  EXPECT_EQ(document.text, "2.kwh");
}

}  // namespace

namespace {

// What the frame tells about the modified flag and given-up changes, in order.
struct FlagLog {
  std::vector<std::string> events;
  // Both connections use the frame as their context object.
  explicit FlagLog(platform::FrameWindow& frame) {
    QObject::connect(&frame, &platform::FrameWindow::modifiedChanged, &frame,
                     [this](bool on) { events.push_back(on ? "on" : "off"); });
    QObject::connect(&frame, &platform::FrameWindow::changesDiscarded, &frame,
                     [this] { events.push_back("discarded"); });
  }
};

// Trace of the expected log: the first true gives "on" and the second gives nothing. The cancelled
// new gives nothing. The IDNO new gives "discarded" and then "off". Setting the flag again gives
// "on", and the save gives "off".
TEST_F(FrameWindowTest, TellsWhenTheFlagTurnsAndWhenChangesAreGivenUp) {
  frame->OnFileNew();
  FlagLog log(*frame);
  frame->SetModifiedFlag(true);
  frame->SetModifiedFlag(true);  // a second change turns nothing
  boxes.QueueAnswer(platform::IDCANCEL);
  EXPECT_FALSE(frame->OnFileNew());
  boxes.QueueAnswer(platform::IDNO);
  EXPECT_TRUE(frame->OnFileNew());
  frame->SetModifiedFlag(true);
  chosenFile = Path("jahr.kwh");
  EXPECT_TRUE(frame->OnFileSave());
  EXPECT_EQ(log.events, (std::vector<std::string>{"on", "discarded", "off", "on", "off"}));
}

TEST_F(FrameWindowTest, ARecoveredDocumentStaysModifiedUnderItsNameAndIsMarkedUntilSaved) {
  frame->OnFileNew();
  const int updates = view->initialUpdates;
  const QString path = Path("jahr.kwh");
  // The recovered bytes are loaded under the given path, but the document stays modified because
  // that file was never written.
  ASSERT_TRUE(frame->OpenRecoveredDocument("restored", path));
  EXPECT_EQ(document.text, "restored");
  EXPECT_EQ(frame->GetPathName(), path);
  EXPECT_TRUE(frame->IsModified());
  // The "[*]" placeholder in the title, together with isWindowModified, marks the recovered
  // document until it is saved.
  EXPECT_EQ(frame->windowTitle(), "jahr.kwh[*] - Wattimo");
  EXPECT_TRUE(frame->isWindowModified());
  EXPECT_EQ(view->initialUpdates, updates + 1);
  EXPECT_FALSE(fs::exists(path.toStdString())) << "nothing is written before a save";
  // A recovered document is not added to the recent files.
  EXPECT_TRUE(frame->RecentFiles().isEmpty());

  ASSERT_TRUE(frame->OnFileSave());
  // Save writes to the recovered path directly and asks no file question.
  EXPECT_TRUE(fileRequests.empty()) << "saved under its own name";
  EXPECT_EQ(ReadFile(path.toStdString()), "restored");
  EXPECT_EQ(frame->windowTitle(), "jahr.kwh - Wattimo");
  EXPECT_FALSE(frame->isWindowModified());
  EXPECT_TRUE(messages.empty());

  frame->SetModifiedFlag(true);
  // The mark belongs only to a recovered document that has not yet been saved. Setting the flag
  // later leaves the title unmarked.
  EXPECT_EQ(frame->windowTitle(), "jahr.kwh - Wattimo") << "only a recovered year is marked";
  EXPECT_FALSE(frame->isWindowModified());
}

TEST_F(FrameWindowTest, RecoveredBytesThatDoNotLoadAreReportedAndLeaveAnUntitledDocument) {
  for (const auto& [bytes, message] :
       {std::pair{"bad-eof", "Unerwartetes Dateiformat."},
        std::pair{"bad-other", "Fehler beim Öffnen des Dokuments."}}) {
    boxes.clear();
    // Bad recovered bytes fail the same two ways as a damaged file: the given path is not kept,
    // and the document falls back to an unmodified "Unbenannt".
    EXPECT_FALSE(frame->OpenRecoveredDocument(bytes, Path("jahr.kwh")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, message);
    EXPECT_EQ(frame->windowTitle(), "Unbenannt - Wattimo");
    EXPECT_FALSE(frame->IsModified());
  }
}

}  // namespace
