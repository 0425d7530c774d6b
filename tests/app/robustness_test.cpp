// Damaged and hostile files meet the whole program: .kwh files, settings
// files, consumer lists and the settings store that are empty, cut short,
// over-long, binary or unreadable, and a data folder that vanishes while the
// program runs. Nothing crashes, the user reads the program's own message
// where there is one, and no file on disk is changed by reading it.
#include <unistd.h>

#include <QDialog>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "consumers/data/list_file.h"
#include "platform/base/modal_driver.h"
#include "platform/frame/file_dialog.h"
#include "record/data_folders.h"
#include "record/kwh_archive.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Click;
using testsupport::TextOf;
using testsupport::TypeOver;

// The program's own message texts that the damaged cases expect word for word.
const char kUnexpectedFormat[] = "Unerwartetes Dateiformat.";
const char kOpenFailed[] = "Fehler beim Öffnen des Dokuments.";

// A fixed seed makes the "random" bytes the same on every run; each byte is the low eight bits of
// one draw.
std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string GoodYear() {
  return StoreDocument(SampleYear({{0, 300, 100}, {1, 200, 70}}));
}

// A message of nullopt means the file is expected to open; the random case allows either outcome.
struct KwhCase {
  const char* name;
  std::string bytes;
  std::optional<std::string> message;  // none: the file opens
};

// Damaged forms of a good year's bytes, each with the message the program must show, or none where
// the file opens.
std::vector<KwhCase> KwhCases() {
  const std::string good = GoodYear();
  return {
      {"empty", "", std::nullopt},
      {"cut inside the January value", good.substr(0, good.size() - 97 + 3), kUnexpectedFormat},
      {"cut after one byte", good.substr(0, 1), kUnexpectedFormat},
      {"a megabyte after the year", good + std::string(1 << 20, 'x'), std::nullopt},
      {"a text longer than the file", std::string("\xFF\xFF\xFF\x00\x00\x00\x10", 7) + good,
       kUnexpectedFormat},
      {"a 64-bit length beyond 2^31", std::string(16, '\xFF'), kOpenFailed},
      {"random bytes", RandomBytes(4096, 7), std::nullopt},  // any outcome, but no crash
      {"a megabyte of zeros", std::string(1 << 20, '\0'), std::nullopt},
  };
}

class RobustnessTest : public AppTest {
 protected:
  // Every test here begins with a running program.
  void SetUp() override { ASSERT_TRUE(Start()); }

  // The responder answers every file dialog with this path, so Open loads it without any user
  // input.
  void OpenThroughTheDialog(const QString& path) {
    platform::SetFileDialogResponder([path](const platform::FileDialogRequest&) { return path; });
    EXPECT_TRUE(Command(ID_FILE_OPEN));
  }

  // "Zähler - Daten eingeben": the price the dialog shows, then Abbrechen.
  std::string PriceShownByTheMeterDialog() {
    CZaehlerdatenDlg& dlg = View().m_dlgZaehlerdaten;
    // Stays "(not opened)" if the dialog never reaches the driver, which makes that visible in a
    // failed comparison.
    std::string shown = "(not opened)";
    platform::PushModalDriver([&](QDialog&) {
      shown = TextOf(dlg.GetDlgItem(IDC_METER_PRICE)).toStdString();
      Click(dlg.GetDlgItem(2));
    });
    EXPECT_TRUE(Command(ID_METER_DATA_ENTRY));
    return shown;
  }
};

TEST_F(RobustnessTest, DamagedKwhFilesAreReportedAndNeverChanged) {
  // Each case overwrites the same file. The modified flag is cleared at the end, so the next Open
  // raises no save prompt that would add to the recorded boxes.
  for (const KwhCase& c : KwhCases()) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    const QString path = WriteBytes("probe.kwh", c.bytes);
    OpenThroughTheDialog(path);
    // The file's bytes are compared after opening, whatever the outcome was.
    EXPECT_EQ(ReadBytes(path), c.bytes) << "opening never writes the file";
    if (c.message) {
      EXPECT_EQ(boxes.texts(), std::vector<std::string>{*c.message});
      EXPECT_EQ(Frame().windowTitle(), "Unbenannt - Wattimo");
    } else if (std::string_view(c.name) != "random bytes") {
      EXPECT_TRUE(boxes.requests().empty());
      EXPECT_EQ(Frame().windowTitle(), "probe.kwh - Wattimo");
    }
    EXPECT_TRUE(Frame().isVisible());
    Frame().SetModifiedFlag(false);
  }
}

TEST_F(RobustnessTest, AnUnreadableOrMissingKwhFileLeavesTheYearAsItWas) {
  const QString good = WriteBytes("gut.kwh", GoodYear());
  OpenThroughTheDialog(good);
  ASSERT_EQ(Doc().m_strKwh[1], "200.00 kWh");

  // A folder by the file's name can be found but not read.
  const fs::path folder = home.root() / "ordner.kwh";
  // A folder by this name exists but cannot be read as a file, which gives the general open
  // failure.
  fs::create_directory(folder);
  boxes.clear();
  OpenThroughTheDialog(QString::fromStdString(folder.string()));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{kOpenFailed});
  EXPECT_EQ(Doc().m_strKwh[1], "200.00 kWh") << "a file that cannot be read changes nothing";
  EXPECT_EQ(Frame().windowTitle(), "gut.kwh - Wattimo");

  if (::geteuid() != 0) {  // the superuser reads any file
    const QString locked = WriteBytes("gesperrt.kwh", GoodYear());
    fs::permissions(locked.toStdString(), fs::perms::none);
    boxes.clear();
    OpenThroughTheDialog(locked);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{kOpenFailed});
    fs::permissions(locked.toStdString(), fs::perms::owner_all);
  }

  const fs::path gone = home.root() / "weg.kwh";
  boxes.clear();
  OpenThroughTheDialog(QString::fromStdString(gone.string()));
  // The missing-file message is checked to contain this text, not to equal it.
  ASSERT_EQ(boxes.requests().size(), 1u);
  EXPECT_NE(boxes.requests()[0].text.find("Die Datei kann nicht gefunden werden."),
            std::string::npos);
  EXPECT_EQ(Doc().m_strKwh[1], "200.00 kWh");
  EXPECT_FALSE(fs::exists(gone)) << "a missing file is not created";
}

TEST_F(RobustnessTest, DamagedSettingsFilesGiveAPriceOrNoneAndStayAsTheyAre) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string shown;  // the price text the meter dialog shows (or begins with)
  };
  // A megabyte of digits with no line end, longer than the edit can hold.
  const std::string digits(1 << 20, '7');
  const Case cases[] = {
      {"empty", "", ""},
      {"only a line end", "\r\n", ""},
      {"a second line", "0,25\r\n0,99", "0.25"},
      {"a line end cut after CR", "0,25\r", "0.25\r"},
      {"a megabyte without line end", digits, digits},
      {"binary", std::string("\x00\x80\xFF\x9D,5\n", 7), std::string("\0\u20ac\u00ff\u009d.5", 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The primary file is emptied and the fallback file gets the case's bytes; per the
    // expectations, the price shown comes from the fallback's first line, with its comma shown as
    // a point.
    for (DataFolder folder : {DataFolder::Primary, DataFolder::Fallback}) {
      fs::create_directories(DataFolderPath(folder));
      std::ofstream(DataFolderPath(folder) / kPriceFile, std::ios::binary | std::ios::trunc)
          << (folder == DataFolder::Fallback ? c.bytes : std::string());
    }
    // The dialog's remembered price is cleared, so a value from an earlier case cannot stand in
    // for the file's.
    View().m_dlgZaehlerdaten.m_strPrice.clear();
    boxes.clear();
    const std::string shown = PriceShownByTheMeterDialog();
    // An edit holds a limited number of characters; the start of the text counts.
    EXPECT_EQ(shown, c.shown.substr(0, std::max<std::size_t>(shown.size(), 1)));
    EXPECT_EQ(shown.empty(), c.shown.empty());
    // The fallback file must still hold exactly the bytes written into it.
    EXPECT_EQ(ReadBytes(FallbackFile(kPriceFile)), c.bytes) << "reading never writes";
  }
}

TEST_F(RobustnessTest, AnUnreadableSettingsFileCountsAsEmptyAndIsNotReplaced) {
  // Folders by the names of the two settings files.
  fs::create_directory(PrimaryFile(kPriceFile));
  fs::create_directory(PrimaryFile(kBaseFeeFile));
  CZaehlerdatenDlg& dlg = View().m_dlgZaehlerdaten;
  platform::PushModalDriver([&](QDialog&) {
    EXPECT_EQ(TextOf(dlg.GetDlgItem(IDC_METER_PRICE)), "");
    TypeOver(dlg.GetDlgItem(IDC_METER_MONTH), "Mai");
    TypeOver(dlg.GetDlgItem(IDC_METER_START), "10");
    TypeOver(dlg.GetDlgItem(IDC_METER_END), "20");
    TypeOver(dlg.GetDlgItem(IDC_METER_PRICE), "0,3");
    TypeOver(dlg.GetDlgItem(IDC_METER_BASE_FEE), "1");
    Click(dlg.GetDlgItem(IDC_METER_CALCULATE));
    // Per the stored month that is checked afterwards, control 1 confirms the dialog.
    Click(dlg.GetDlgItem(1));
  });
  EXPECT_TRUE(Command(ID_METER_DATA_ENTRY));
  // Months are counted from 0, so index 4 is "Mai".
  EXPECT_EQ(g_chartLabels.kwh[4], "10.00 kWh") << "the month is stored all the same";
  EXPECT_TRUE(fs::is_directory(PrimaryFile(kPriceFile))) << "nothing replaces what it cannot read";
  EXPECT_TRUE(fs::is_directory(PrimaryFile(kBaseFeeFile)));
}

TEST_F(RobustnessTest, TheDataFolderVanishingWhileTheProgramRunsIsSurvived) {
  const fs::path data = DataFolderPath(DataFolder::Primary);
  ASSERT_TRUE(fs::exists(data / kConsumerList1File));
  // The whole primary data folder goes after the start, while the program is running.
  fs::remove_all(data);

  CZaehlerdatenDlg& dlg = View().m_dlgZaehlerdaten;
  platform::PushModalDriver([&](QDialog&) {
    TypeOver(dlg.GetDlgItem(IDC_METER_MONTH), "Juli");
    TypeOver(dlg.GetDlgItem(IDC_METER_START), "0");
    TypeOver(dlg.GetDlgItem(IDC_METER_END), "50");
    TypeOver(dlg.GetDlgItem(IDC_METER_PRICE), "0,2");
    TypeOver(dlg.GetDlgItem(IDC_METER_BASE_FEE), "5");
    Click(dlg.GetDlgItem(IDC_METER_CALCULATE));
    Click(dlg.GetDlgItem(1));
  });
  EXPECT_TRUE(Command(ID_METER_DATA_ENTRY));
  // Index 6 is "Juli": 50 kWh at 0,2 per kWh plus a base fee of 5 gives 10 + 5 = 15.00 €.
  EXPECT_EQ(g_chartLabels.euro[6], "15.00 €");
  EXPECT_FALSE(fs::exists(data)) << "a vanished folder is not made again behind the user's back";

  // The year can still be saved, and the price typed is kept for the run.
  const QString path = QString::fromStdString((home.root() / "jahr.kwh").string());
  platform::SetFileDialogResponder([&](const platform::FileDialogRequest&) { return path; });
  EXPECT_TRUE(Command(ID_FILE_SAVE));
  CPelmo1Doc saved;
  EXPECT_EQ(LoadDocument(saved, ReadBytes(path)), LoadResult::Ok);
  EXPECT_EQ(saved.m_strEuro[6], "15.00 €");
  // The price typed earlier is still shown as typed, although no settings file could be written.
  EXPECT_EQ(PriceShownByTheMeterDialog(), "0,2");
}

TEST_F(RobustnessTest, DamagedListFilesOpenInTheListAndStayAsTheyAre) {
  struct Case {
    const char* name;
    std::string bytes;
    // -1 accepts any row count, for the random case.
    int rows;  // -1: any number
  };
  const Case cases[] = {
      {"empty", "", 0},
      {"cut inside a record", "Fernseher\r\n100 W\r\n4", 1},
      {"a megabyte-long name", std::string(1 << 20, 'a') + "\r\n", 1},
      {"lone CRs and NULs", std::string("\r\r\0\0\r", 5), 1},
      {"random bytes", RandomBytes(4096, 5), -1},
  };
  const fs::path list = ConsumerListPath(1, DataFolder::Primary);
  CVerbraucherlisteDlg& dlg = View().m_dlgVerbraucherliste;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the first consumer list in the primary folder directly.
    std::ofstream(list, std::ios::binary | std::ios::trunc) << c.bytes;
    boxes.clear();
    int shown = -2;
    platform::PushModalDriver([&](QDialog& window) {
      auto* table = qobject_cast<QTableView*>(dlg.GetDlgItem(IDC_LIST_CONSUMERS));
      // -3 marks a control that is not a table view and the initial -2 a dialog that never opened;
      // both fail the check that the count is not negative.
      shown = table != nullptr ? table->model()->rowCount() : -3;
      // Escape closes the list without confirming.
      QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_TRUE(Command(ID_CONSUMER_LIST));
    if (c.rows >= 0) {
      EXPECT_EQ(shown, c.rows);
    }
    EXPECT_GE(shown, 0);
    EXPECT_TRUE(boxes.requests().empty());
    EXPECT_EQ(ReadBytes(list), c.bytes) << "opening the list never writes it";
  }

  // A folder in the list's place: an empty list, and "Zurück" replaces nothing.
  fs::remove(list);
  fs::create_directory(list);
  int shown = -2;
  platform::PushModalDriver([&](QDialog&) {
    shown = qobject_cast<QTableView*>(dlg.GetDlgItem(IDC_LIST_CONSUMERS))->model()->rowCount();
    // Control 1 is the button that the comment above calls "Zurück".
    Click(dlg.GetDlgItem(1));
  });
  EXPECT_TRUE(Command(ID_CONSUMER_LIST));
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(fs::is_directory(list));
}

// The settings store is read before any window shows; whatever it holds, the
// program starts.
class SettingsStoreRobustnessTest : public AppTest {};

TEST_F(SettingsStoreRobustnessTest, ADamagedSettingsStoreDoesNotStopTheStart) {
  // The settings store the program reads at start, under the test's home folder.
  const fs::path store = home.root() / ".config/PelmoKWHNEU/Pelmo1.conf";
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"cut inside a group", "[Recent File Li"},
      {"binary", RandomBytes(8192, 11)},
      {"a very long entry", "[Recent File List]\nFile1=" + std::string(1 << 20, 'a') + "\n"},
      {"bad look", "[Workspace]\nApplicationLook=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(store.parent_path());
    std::ofstream(store, std::ios::binary | std::ios::trunc) << c.bytes;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame().isVisible());
    // However long or damaged the recent-file entries are, at most four are kept.
    EXPECT_LE(Frame().RecentFiles().size(), 4);
    // The window is closed before the next case starts the program again.
    Frame().close();
  }
  // A folder in the store's place: nothing can be read or written there.
  fs::remove(store);
  // With a folder in the store's place, the recent list comes up empty and the folder is left as
  // it is.
  fs::create_directory(store);
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Frame().RecentFiles().isEmpty());
  EXPECT_TRUE(fs::is_directory(store));
}

}  // namespace
