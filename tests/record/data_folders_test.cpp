/*
 * Tests how the data folders are found, prepared and used for settings. The paths come from the
 * home folder and XDG_DATA_HOME: the data home is the probe, the primary folder lies below it and
 * the fallback folder lies directly in the home. PrepareDataFolders creates missing levels of the
 * data home with owner-only permissions, or else falls back. It pauses in 50 ms steps through an
 * injected sleep up to a timeout and returns whether it fell back. ReadSetting and WriteSetting
 * then touch only folders that exist, and a failed preparation disables them until
 * SetDataFolderPaths is called again.
 */
#include "record/data_folders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "record/safe_file.h"
#include "tests/support/temp_home.h"

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// Each test gets a fresh temporary home whose folders the environment names, as the first test
// checks. m_paths holds the paths the module was given, and m_sleeps records each pause instead of
// sleeping.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { UsePaths(); }

  // Reads the environment afresh and installs the result, so tests call it again after changing
  // XDG_DATA_HOME or the home; m_paths then matches what the module uses.
  void UsePaths() {
    SetDataFolderPaths(DataFolderPathsFromEnvironment());
    m_paths = GetDataFolderPaths();
  }

  // Runs the preparation with a recorded instead of a real sleep.
  bool Prepare(milliseconds timeout = milliseconds(2000)) {
    PrepareOptions options;
    options.timeout = timeout;
    // The lambda captures this, so every pause lands in m_sleeps, and the tests compare the number
    // of 50 ms pauses.
    options.sleep = [this](milliseconds time) { m_sleeps.push_back(time); };
    return PrepareDataFolders(options);
  }

  // ASSERT_TRUE in a void helper ends only this helper, not the calling test.
  static void Put(const fs::path& path, const std::string& bytes) {
    ASSERT_TRUE(ReplaceFileContents(path, bytes)) << path;
  }

  testsupport::TempHome m_home;
  DataFolderPaths m_paths;
  std::vector<milliseconds> m_sleeps;
};

// Named so that the test names carry their folder ("ctest -R record").
using record_DataFolders = DataFolderTest;

TEST_F(record_DataFolders, PathsComeFromTheEnvironment) {
  EXPECT_EQ(m_paths.probe, m_home.dataHome());
  EXPECT_EQ(m_paths.primary, m_home.dataHome() / "Quendra-Strompreis");
  EXPECT_EQ(m_paths.fallback, m_home.home() / "Wattimo-Strompreis");
  EXPECT_EQ(DataFolderPath(DataFolder::Primary), m_paths.primary);
  EXPECT_EQ(DataFolderPath(DataFolder::Fallback), m_paths.fallback);
  // With XDG_DATA_HOME unset, and also when it holds a relative path, the data home is
  // .local/share below the home.
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataFolderPathsFromEnvironment().probe, m_home.home() / ".local/share");
  setenv("XDG_DATA_HOME", "relative/share", 1);
  EXPECT_EQ(DataFolderPathsFromEnvironment().probe, m_home.home() / ".local/share");
}

// With the probe present, the call returns false without pausing. It creates both list files empty
// in the primary folder and leaves the fallback uncreated.
TEST_F(record_DataFolders, ProbePresentChoosesThePrimaryFolder) {
  // The real default: nothing to wait for here.
  EXPECT_FALSE(PrepareDataFolders());
  EXPECT_TRUE(DataFoldersUsable());
  EXPECT_EQ(ReadWholeFile(m_paths.primary / kConsumerList1File), "");
  EXPECT_EQ(ReadWholeFile(m_paths.primary / kConsumerList2File), "");
  EXPECT_FALSE(fs::exists(m_paths.fallback));
}

// An existing fallback is prepared as well. Its existing list file keeps its bytes, the missing
// one is created empty, and the primary folder also gets its list files, all without a pause.
TEST_F(record_DataFolders, ExistingFallbackGetsItsListFilesToo) {
  fs::create_directory(m_paths.fallback);
  Put(m_paths.fallback / kConsumerList1File, "Liste\r\n");
  EXPECT_FALSE(Prepare());
  EXPECT_TRUE(m_sleeps.empty());
  EXPECT_EQ(ReadWholeFile(m_paths.fallback / kConsumerList1File), "Liste\r\n");
  EXPECT_EQ(ReadWholeFile(m_paths.fallback / kConsumerList2File), "");
  EXPECT_EQ(ReadWholeFile(m_paths.primary / kConsumerList2File), "");
}

// Where the data home can be made, each missing level is created owner-only with no pause. Where a
// file blocks the data home or a level above it, the file is left intact and the fallback is made
// after one 50 ms pause. Without a home nothing can be made.
TEST_F(record_DataFolders, AMissingDataHomeIsMadeTheFallbackOnlyWhenItCannotBe) {
  enum class Setting { Default, Elsewhere };
  struct Case {
    const char* what;
    Setting dataHome;
    std::vector<std::string> folders, files;  // made below the temporary root first
    bool fallback;
    std::vector<std::string> made;  // new folders, private to the user
  } cases[] = {
      {"a fresh account: HOME empty, XDG_DATA_HOME unset",
       Setting::Default,
       {"home"},
       {},
       false,
       {"home/.local", "home/.local/share"}},
      {"only the last level missing",
       Setting::Default,
       {"home/.local"},
       {},
       false,
       {"home/.local/share"}},
      {"an XDG_DATA_HOME outside the home",
       Setting::Elsewhere,
       {"home"},
       {},
       false,
       {"data", "data/share"}},
      {"the data home is a file",
       Setting::Default,
       {"home/.local"},
       {"home/.local/share"},
       true,
       {}},
      {"a level above it is a file", Setting::Default, {"home"}, {"home/.local"}, true, {}},
      {"no home folder at all", Setting::Default, {}, {}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case builds its own home below a fresh root and removes the home folder, so only the
    // folders and files the case lists exist.
    testsupport::TempHome home;
    fs::remove_all(home.home());
    for (const std::string& folder : c.folders) fs::create_directories(home.root() / folder);
    for (const std::string& file : c.files) Put(home.root() / file, "a file");
    if (c.dataHome == Setting::Default) {
      unsetenv("XDG_DATA_HOME");
    } else {
      // Even with a trailing separator in XDG_DATA_HOME, the folders expected to be made are data
      // and data/share, each private.
      setenv("XDG_DATA_HOME", (home.root() / "data/share/").c_str(), 1);
    }
    UsePaths();
    m_sleeps.clear();

    EXPECT_EQ(Prepare(milliseconds(100)), c.fallback);
    for (const std::string& file : c.files) EXPECT_EQ(ReadWholeFile(home.root() / file), "a file");
    for (const std::string& folder : c.made) {
      std::error_code error;
      // Only the permission bits are compared: owner_all, with nothing for group or others.
      EXPECT_EQ(fs::status(home.root() / folder, error).permissions() & fs::perms::all,
                fs::perms::owner_all)
          << folder;
    }
    if (c.fallback) {
      EXPECT_FALSE(fs::is_directory(m_paths.probe));
      EXPECT_FALSE(fs::exists(m_paths.primary));
      if (c.folders.empty()) {
        // Not even the fallback can be made without a home: the bounded wait.
        EXPECT_FALSE(fs::exists(home.home()));
        // With a timeout of 100 ms the wait makes three 50 ms pauses before giving up, and the
        // folders stay unusable.
        EXPECT_EQ(m_sleeps, std::vector<milliseconds>(3, milliseconds(50)));
        EXPECT_FALSE(DataFoldersUsable());
        continue;
      }
      EXPECT_EQ(m_sleeps, std::vector<milliseconds>{milliseconds(50)});
      EXPECT_EQ(ReadWholeFile(m_paths.fallback / kConsumerList1File), "");
      EXPECT_EQ(ReadWholeFile(m_paths.fallback / kConsumerList2File), "");
      continue;
    }
    EXPECT_TRUE(m_sleeps.empty());
    EXPECT_TRUE(DataFoldersUsable());
    EXPECT_EQ(ReadWholeFile(m_paths.primary / kConsumerList1File), "");
    EXPECT_EQ(ReadWholeFile(m_paths.primary / kConsumerList2File), "");
    EXPECT_FALSE(fs::exists(m_paths.fallback));
  }
}

// A file occupying the chosen folder makes preparation pause until the timeout and then disables
// the settings. A timeout of 2000 ms gives 40 pauses and 120 ms gives 2, the remainder dropped.
// With the probe missing, 100 ms gives those 2 plus the fallback's first, 3 in all.
TEST_F(record_DataFolders, FolderThatCannotBeCreatedEndsTheWaitAndTheSettings) {
  struct Case {
    bool probeMissing;  // and not to be made: a file stands in its place
    milliseconds timeout;
    std::size_t pauses;  // including the fallback's first pause
  } cases[] = {
      {false, milliseconds(2000), 40}, {false, milliseconds(120), 2}, {true, milliseconds(100), 3}};
  for (const Case& c : cases) {
    testsupport::TempHome home;
    if (c.probeMissing) {
      fs::remove_all(home.dataHome());
      Put(home.dataHome(), "");
    }
    UsePaths();
    m_sleeps.clear();
    // Root may create folders anywhere, but not where a file stands.
    Put(c.probeMissing ? m_paths.fallback : m_paths.primary, "a file");
    // The primary folder cannot exist without the probe.
    const bool otherExists = !c.probeMissing;
    // A fallback holding a price is placed beside the blocked primary, to show that the disabled
    // state neither reads it nor writes into it.
    if (otherExists) {
      fs::create_directories(m_paths.fallback);
      Put(m_paths.fallback / kPriceFile, "0,25");
    }

    EXPECT_EQ(Prepare(c.timeout), c.probeMissing);
    EXPECT_EQ(m_sleeps, std::vector<milliseconds>(c.pauses, milliseconds(50)));
    EXPECT_FALSE(DataFoldersUsable());
    EXPECT_FALSE(ReadSetting(kPriceFile).found);
    WriteSetting(kPriceFile, "0,30");
    if (!otherExists) {
      EXPECT_FALSE(fs::exists(m_paths.primary));
      continue;
    }
    EXPECT_EQ(ReadWholeFile(m_paths.fallback / kPriceFile), "0,25");
    EXPECT_FALSE(fs::exists(m_paths.fallback / kConsumerList1File));

    // New paths make the folders usable again.
    SetDataFolderPaths(m_paths);
    EXPECT_TRUE(DataFoldersUsable());
    // Setting the same paths again is enough: the fallback's price is now found, with its comma
    // read as a decimal point.
    EXPECT_EQ(ReadSetting(kPriceFile).value, 0.25);
  }
}

// The fallback's first line wins when it is non-empty, otherwise the primary's is used. Only the
// first line counts, so a leading line break means nothing is found. pointText turns every comma
// into a point, and value takes the leading number, so 1.234,56 gives 1.234.56 and 1.234, and abc
// is found but worth 0. Raw text is decoded from Windows-1252, so 0x80 becomes €.
TEST_F(record_DataFolders, ReadSettingTakesTheFirstLineAndTheFallbackWins) {
  struct Case {
    std::optional<std::string> primary, fallback;  // nothing: no file
    bool found;
    std::string raw, point;
    double value;
  } cases[] = {
      {"0,30", "0,25", true, "0,25", "0.25", 0.25},
      {"0,30", "", true, "0,30", "0.30", 0.30},
      {"0,30", std::nullopt, true, "0,30", "0.30", 0.30},
      {std::nullopt, "0.28", true, "0.28", "0.28", 0.28},
      {"", "", false, "", "", 0},
      {std::nullopt, std::nullopt, false, "", "", 0},
      {"0,25\r\n0,99\r\n", std::nullopt, true, "0,25", "0.25", 0.25},
      {"", "0,25\n0,99", true, "0,25", "0.25", 0.25},
      {"\r\n0,30", "\n0,30", false, "", "", 0},
      {"1.234,56", "", true, "1.234,56", "1.234.56", 1.234},
      {"12,50 \x80", "", true, "12,50 €", "12.50 €", 12.5},
      {"abc", "", true, "abc", "abc", 0},
  };
  fs::create_directories(m_paths.primary);
  fs::create_directories(m_paths.fallback);
  for (const Case& c : cases) {
    for (const auto& [folder, text] :
         {std::pair{m_paths.primary, c.primary}, std::pair{m_paths.fallback, c.fallback}}) {
      // Each case starts from exactly the files it names, in both folders.
      fs::remove(folder / kBaseFeeFile);
      if (text) Put(folder / kBaseFeeFile, *text);
    }
    const SettingValue setting = ReadSetting(kBaseFeeFile);
    const std::string what = c.primary.value_or("-") + " | " + c.fallback.value_or("-");
    EXPECT_EQ(setting.found, c.found) << what;
    EXPECT_EQ(setting.rawText, c.raw) << what;
    EXPECT_EQ(setting.pointText, c.point) << what;
    EXPECT_EQ(setting.value, c.value) << what;
    // A read creates what was missing, empty, and changes nothing else.
    EXPECT_EQ(ReadWholeFile(m_paths.primary / kBaseFeeFile), c.primary.value_or("")) << what;
    EXPECT_EQ(ReadWholeFile(m_paths.fallback / kBaseFeeFile), c.fallback.value_or("")) << what;
  }
}

// A read never creates a missing folder. The existing primary gets an empty price file, no list
// file appears under the absent fallback, and a folder given as the file reads as empty.
TEST_F(record_DataFolders, NothingIsCreatedInAFolderThatDoesNotExist) {
  fs::create_directories(m_paths.primary);
  EXPECT_FALSE(ReadSetting(kPriceFile).found);
  EXPECT_EQ(ReadWholeFile(m_paths.primary / kPriceFile), "");
  EXPECT_FALSE(fs::exists(m_paths.fallback));
  EXPECT_EQ(ReadFirstLineOrCreate(m_paths.fallback / kConsumerList1File), "");
  EXPECT_FALSE(fs::exists(m_paths.fallback));
  EXPECT_EQ(ReadFirstLineOrCreate(m_paths.primary), "");
}

// WriteSetting replaces the whole file, dropping the old second line, with the text encoded as
// Windows-1252 and no line ending. Characters outside the code page become '?', and a missing
// fallback stays missing.
TEST_F(record_DataFolders, WriteSettingReplacesTheTextInEveryExistingFolder) {
  struct Case {
    bool fallbackExists;
    std::string text, bytes;
  } cases[] = {
      {true, "0,30", "0,30"}, {false, "0,30", "0,30"}, {true, "12,50 €", "12,50 \x80"},
      {true, "5 中", "5 ?"},  {true, "", ""},
  };
  for (const Case& c : cases) {
    fs::remove_all(m_paths.fallback);
    fs::create_directories(m_paths.primary);
    Put(m_paths.primary / kPriceFile, "0,2500\r\nmore\r\n");
    if (c.fallbackExists) fs::create_directories(m_paths.fallback);
    WriteSetting(kPriceFile, c.text);
    EXPECT_EQ(ReadWholeFile(m_paths.primary / kPriceFile), c.bytes) << c.text;
    if (c.fallbackExists) {
      EXPECT_EQ(ReadWholeFile(m_paths.fallback / kPriceFile), c.bytes) << c.text;
    } else {
      EXPECT_FALSE(fs::exists(m_paths.fallback)) << c.text;
    }
  }
  WriteSetting(kPriceFile, "0,30");
  EXPECT_EQ(ReadSetting(kPriceFile).value, 0.30);
}

}  // namespace
