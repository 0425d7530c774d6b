/*
 * Tests the recovery copy: the bytes that join a document path with a year's .kwh bytes, the
 * private folder they are written into, and the search for copies left by programs that ended.
 * YearBytes makes the year through StoreDocument, so a copy is compared with what a save writes.
 * Reading is all or nothing: each damaged input maps to a LoadResult and leaves the output
 * untouched. The folder tests run in a TempHome, and the first of them expects the state folder
 * from the environment to be m_folder.
 */
#include "record/recovery_copy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "record/kwh_archive.h"
#include "record/safe_file.h"
#include "tests/support/temp_home.h"

namespace fs = std::filesystem;

namespace {

// Only the first month and the total are filled, starting from the state OnNewDocument leaves, so
// the stored bytes hold non-empty texts and a non-zero number.
std::string YearBytes() {
  CPelmo1Doc doc;
  doc.OnNewDocument();
  doc.m_strKwh[0] = "300.00 kWh";
  doc.m_strEuro[0] = "100.00 €";
  doc.m_dKwh[0] = 300;
  doc.m_strTotalKwh = "Gesamt: 300.00 kWh";
  return StoreDocument(doc);
}

// A path that only raw bytes keep: beyond Windows-1252, with a line feed.
const std::string kOddPath = "/home/jörg/Strom \xe2\x98\x83\n2026.kwh";

// Sorted so that comparisons do not depend on the order the directory lists its entries in.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(record_RecoveryCopy, KeepsThePathAndTheYearExactlyAsASaveWritesIt) {
  const std::string year = YearBytes();
  // Both an awkward path and the empty path must come back byte for byte. The year's bytes stand
  // unchanged at the end of the copy, so the path comes before them.
  for (const std::string& path : {kOddPath, std::string()}) {
    const std::string copy = StoreRecoveryCopy(path, year);
    EXPECT_TRUE(copy.ends_with(year)) << "the year's bytes are those of a save";
    RecoveryCopy read;
    ASSERT_EQ(ReadRecoveryCopy(copy, read), LoadResult::Ok);
    EXPECT_EQ(read.documentPath, path);
    EXPECT_EQ(read.kwhBytes, year);
  }
}

// Every way a copy can be cut short or spoiled, and what the user is told.
TEST(record_RecoveryCopy, ADamagedCopyIsRefusedWholeWithTheFileErrorItResembles) {
  const std::string year = YearBytes();
  const std::string good = StoreRecoveryCopy("/x/jahr.kwh", year);
  // Every prefix, from empty up to one byte short, must be refused as UnexpectedFormat without
  // writing into the output.
  for (std::size_t length = 0; length < good.size(); ++length) {
    RecoveryCopy read{"untouched", "untouched"};
    EXPECT_EQ(ReadRecoveryCopy(good.substr(0, length), read), LoadResult::UnexpectedFormat)
        << "cut after " << length << " bytes";
    EXPECT_EQ(read.documentPath, "untouched");
  }

  // A year of the right size but with every byte 0xff, so its texts claim a length no input holds.
  std::string badLength = StoreRecoveryCopy("/x/jahr.kwh", std::string(year.size(), '\xff'));
  struct Case {
    const char* what;
    std::string bytes;
    LoadResult expected;
  };
  // Foreign data, a bare year or trailing bytes give ReadError. A copy whose year ends early or is
  // missing gives UnexpectedFormat, the same as a cut copy above.
  const Case cases[] = {
      {"another file", "Wattimo Files\n" + good, LoadResult::ReadError},
      {"a .kwh file, not a copy", year, LoadResult::ReadError},
      {"bytes after the year", good + "x", LoadResult::ReadError},
      {"a year whose texts claim 2^63 bytes", badLength, LoadResult::ReadError},
      {"a year cut inside its texts", StoreRecoveryCopy("/x", year.substr(0, 30)),
       LoadResult::UnexpectedFormat},
      {"no year at all", StoreRecoveryCopy("/x", ""), LoadResult::UnexpectedFormat},
  };
  for (const Case& c : cases) {
    RecoveryCopy read{"untouched", "untouched"};
    EXPECT_EQ(ReadRecoveryCopy(c.bytes, read), c.expected) << c.what;
    EXPECT_EQ(read.kwhBytes, "untouched") << c.what;
  }
}

// Each test gets its own temporary home, and m_folder is where the copies go below its state
// folder.
class RecoveryFolderTest : public ::testing::Test {
 protected:
  testsupport::TempHome m_home;
  fs::path m_folder = m_home.stateHome() / "wattimo";
};

using record_RecoveryFolder = RecoveryFolderTest;

TEST_F(record_RecoveryFolder, FollowsTheStateFolderOfTheEnvironment) {
  EXPECT_EQ(RecoveryFolderFromEnvironment(), m_folder);
  // setenv with overwrite 1 replaces the value the environment held. A relative state folder must
  // fall back to .local/state under the home, just as when the variable is unset.
  setenv("XDG_STATE_HOME", "relative/state", 1);
  EXPECT_EQ(RecoveryFolderFromEnvironment(), m_home.home() / ".local/state/wattimo")
      << "a relative state folder is ignored";
  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(RecoveryFolderFromEnvironment(), m_home.home() / ".local/state/wattimo");
  // A copy's name is the process id followed by .recovery.
  EXPECT_EQ(RecoveryCopyPath(m_folder, 4711), m_folder / "4711.recovery");
}

// Writing twice to one path must leave one file holding the second contents and no temporary
// beside it. The folder gets owner-only rights.
TEST_F(record_RecoveryFolder, WritingMakesAPrivateFolderAndReplacesTheCopyWhole) {
  const fs::path copy = RecoveryCopyPath(m_folder, 42);
  ASSERT_TRUE(WriteRecoveryCopy(copy, "/a.kwh", YearBytes()));
  EXPECT_EQ(fs::status(m_folder).permissions() & fs::perms::all, fs::perms::owner_all);
  ASSERT_TRUE(WriteRecoveryCopy(copy, "/b.kwh", YearBytes()));
  EXPECT_EQ(ReadWholeFile(copy), StoreRecoveryCopy("/b.kwh", YearBytes()));
  EXPECT_EQ(Names(m_folder), std::vector<std::string>{"42.recovery"});
}

// A symbolic link where the copy goes is replaced by a regular file, not written through, so the
// file the link points at keeps its bytes.
TEST_F(record_RecoveryFolder, ALinkInTheCopysPlaceNeverReachesItsTarget) {
  const fs::path users = m_home.root() / "jahr.kwh";
  ASSERT_TRUE(ReplaceFileContents(users, YearBytes()));
  fs::create_directories(m_folder);
  const fs::path copy = RecoveryCopyPath(m_folder, 42);
  fs::create_symlink(users, copy);
  ASSERT_TRUE(WriteRecoveryCopy(copy, "/a.kwh", "new"));
  EXPECT_EQ(ReadWholeFile(users), YearBytes()) << "the user's own file stays as it was";
  EXPECT_FALSE(fs::is_symlink(copy));
  EXPECT_EQ(ReadWholeFile(copy), StoreRecoveryCopy("/a.kwh", "new"));
}

TEST_F(record_RecoveryFolder, OnlyCopiesOfProgramsThatEndedAreLeftOverNewestFirst) {
  const std::set<long> running = {200, 300};
  // The test decides which ids count as alive, so the result does not depend on the processes on
  // the machine.
  const auto isRunning = [&](long pid) { return running.count(pid) != 0; };
  EXPECT_TRUE(FindLeftoverCopies(m_folder, isRunning).empty()) << "no folder, no copies";

  fs::create_directories(m_folder);
  const auto write = [&](const std::string& name, int minutesAgo) {
    ASSERT_TRUE(ReplaceFileContents(m_folder / name, "x"));
    fs::last_write_time(m_folder / name,
                        fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
  };
  write("100.recovery", 30);  // ended
  write("101.recovery", 5);   // ended, written later
  write("200.recovery", 1);   // another window that still runs
  write("300.recovery", 1);   // this program's own
  write("12x.recovery", 1);   // not a copy's name
  write("notes.txt", 1);
  // The temporary of ended process 100 is removed, while that of running 200 is kept, as the
  // listing at the end shows.
  write(".100.recovery.1f.tmp", 30);  // a write that a crash cut off
  write(".200.recovery.2e.tmp", 0);   // a write in progress
  fs::create_symlink(m_folder / "notes.txt", m_folder / "102.recovery");

  // Only 100 and 101 qualify. 200 and 300 run, 12x is no number, 102 is a link and notes.txt has
  // another ending. 101 comes first because it was written 5 minutes ago, against 30.
  const std::vector<LeftoverCopy> copies = FindLeftoverCopies(m_folder, isRunning);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].path, m_folder / "101.recovery");
  EXPECT_EQ(copies[0].pid, 101);
  EXPECT_EQ(copies[1].path, m_folder / "100.recovery");
  // Nothing but the cut-off temporary is deleted. Rejected entries, links and the copies of
  // running ids all remain.
  EXPECT_EQ(Names(m_folder),
            (std::vector<std::string>{".200.recovery.2e.tmp", "100.recovery", "101.recovery",
                                      "102.recovery", "12x.recovery", "200.recovery",
                                      "300.recovery", "notes.txt"}));
}

TEST(record_RecoveryCopy, ARunningInstanceIsOneOfThisProgramThatRuns) {
  // This test's own id must count, while id 0 and the parent must not, so the check compares the
  // program and not just whether a process exists.
  EXPECT_TRUE(IsRunningInstanceOfThisProgram(static_cast<long>(getpid())));
  EXPECT_FALSE(IsRunningInstanceOfThisProgram(0));
  EXPECT_FALSE(IsRunningInstanceOfThisProgram(0x7ffffffe)) << "beyond any process id";
  // The parent is a running process, but not this test program.
  EXPECT_FALSE(IsRunningInstanceOfThisProgram(static_cast<long>(getppid())));
}
