/*
 * Tests ReplaceFileContents and ReadWholeFile in a temporary folder holding one file, Jahr.kwh.
 * Its old bytes include CR LF, a NUL and a byte above 0x7f, so a change of line ends or a stop at
 * the NUL would show. Every replacement, whether it succeeds, fails or throws, must leave only the
 * target in the folder, and a failed one must leave the old bytes. Replacement keeps the
 * permissions and writes through a symbolic link to its target.
 */
#include "record/safe_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/temp_home.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class SafeFileTest : public ::testing::Test {
 protected:
  testsupport::TempHome m_home;
  fs::path m_folder = m_home.root() / "files";
  fs::path m_target = m_folder / "Jahr.kwh";
  // Built with an explicit length of 7, so the NUL and the byte after it are kept.
  const std::string m_old = std::string("old\r\n\0\x80", 7);

  void SetUp() override {
    fs::create_directory(m_folder);
    // The old bytes are written with the function under test, so if it fails, each test stops
    // here.
    ASSERT_TRUE(ReplaceFileContents(m_target, m_old));
  }
};

// Named so that the test names carry their folder ("ctest -R record").
using record_SafeFile = SafeFileTest;

TEST_F(record_SafeFile, ReplacesTheWholeFileAndLeavesNothingElse) {
  // The empty string comes last, so shrinking to zero bytes after a large file is covered.
  for (const std::string& bytes : {std::string("x"), std::string(100000, '\x9D'), std::string()}) {
    ASSERT_TRUE(ReplaceFileContents(m_target, bytes));
    EXPECT_EQ(ReadWholeFile(m_target), bytes);
    EXPECT_EQ(FolderEntries(m_folder), std::vector<std::string>{"Jahr.kwh"});
  }
}

TEST_F(record_SafeFile, KeepsThePermissions) {
  // Group read is set so the check sees the mode carried over, not owner rights given by default.
  const fs::perms perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(m_target, perms);
  ASSERT_TRUE(ReplaceFileContents(m_target, "new"));
  EXPECT_EQ(fs::status(m_target).permissions() & fs::perms::all, perms);
}

TEST_F(record_SafeFile, FollowsASymbolicLink) {
  const fs::path link = m_folder / "link.kwh";
  fs::create_symlink(m_target, link);
  ASSERT_TRUE(ReplaceFileContents(link, "new"));
  // The link stays a link, and the file it names gets the new bytes.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(m_target), "new");
}

// The writer is handed a stream. A false return or a bad stream state must each discard the
// partial output, even the 70000 bytes already flushed.
TEST_F(record_SafeFile, FailedSaveLeavesTheOldFileIntact) {
  struct Case {
    const char* what;
    std::function<bool(std::ostream&)> writer;
  } cases[] = {
      {"writer gives up part-way",
       [](std::ostream& out) {
         out << std::string(70000, 'n');
         out.flush();
         return false;
       }},
      {"stream fails",
       [](std::ostream& out) {
         out << "half";
         out.setstate(std::ios::badbit);
         return true;
       }},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ReplaceFileContents(m_target, c.writer)) << c.what;
    EXPECT_EQ(ReadWholeFile(m_target), m_old) << c.what;
    EXPECT_EQ(FolderEntries(m_folder), std::vector<std::string>{"Jahr.kwh"}) << c.what;
  }
  // An exception from the writer is passed on to the caller, yet the old bytes stay and no
  // temporary is left.
  EXPECT_THROW(ReplaceFileContents(m_target,
                                   [](std::ostream& out) -> bool {
                                     out << "half";
                                     throw std::runtime_error("writer broke");
                                   }),
               std::runtime_error);
  EXPECT_EQ(ReadWholeFile(m_target), m_old);
  EXPECT_EQ(FolderEntries(m_folder), std::vector<std::string>{"Jahr.kwh"});
}

TEST_F(record_SafeFile, TargetThatCannotBeWrittenIsReportedAsFailure) {
  // Without the folder the failure is reported and the folder is not created.
  fs::remove_all(m_folder);
  EXPECT_FALSE(ReplaceFileContents(m_target, "new"));
  EXPECT_FALSE(fs::exists(m_folder));

  // When a folder stands at the target path, it stays, and no temporary is left beside it.
  fs::create_directories(m_target);  // a folder where the file should be
  EXPECT_FALSE(ReplaceFileContents(m_target, "new"));
  EXPECT_TRUE(fs::is_directory(m_target));
  EXPECT_EQ(FolderEntries(m_folder), std::vector<std::string>{"Jahr.kwh"});
}

TEST_F(record_SafeFile, ReadWholeFile) {
  EXPECT_EQ(ReadWholeFile(m_target), m_old);
  // A missing path and a folder both give nullopt, not an empty string.
  EXPECT_EQ(ReadWholeFile(m_folder / "missing"), std::nullopt);
  EXPECT_EQ(ReadWholeFile(m_folder), std::nullopt);
}

}  // namespace
