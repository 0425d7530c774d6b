// A household file written under the data folder's lock: written only when
// it still holds what the writer read, never over what another writer saved
// in between, also when two processes write at once.
#include "record/guarded_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "record/safe_file.h"
#include "tests/support/temp_home.h"

namespace fs = std::filesystem;

namespace {

class GuardedFileTest : public ::testing::Test {
 protected:
  testsupport::TempHome m_home;
  fs::path m_folder = m_home.root() / "Daten";
  fs::path m_file = m_folder / "Tarife.csv";

  void SetUp() override { fs::create_directory(m_folder); }
};

using record_GuardedFile = GuardedFileTest;

TEST_F(record_GuardedFile, WritesOnlyOverTheBytesItRead) {
  struct Case {
    const char* name;
    FileBytes onDisk;    // nullopt: no file
    FileBytes expected;  // what the window read
    GuardedOutcome outcome;
    FileBytes after;
  };
  const std::string mine = "neu\r\n";
  const Case cases[] = {
      {"new file", std::nullopt, std::nullopt, GuardedOutcome::Written, mine},
      {"same bytes", "alt\r\n", "alt\r\n", GuardedOutcome::Written, mine},
      {"changed outside", "alt\r\nanders\r\n", "alt\r\n", GuardedOutcome::Changed,
       "alt\r\nanders\r\n"},
      {"made outside", "fremd\r\n", std::nullopt, GuardedOutcome::Changed, "fremd\r\n"},
      {"removed outside", std::nullopt, "alt\r\n", GuardedOutcome::Changed, std::nullopt},
      {"one byte more", std::string("alt\r\n\0", 6), "alt\r\n", GuardedOutcome::Changed,
       std::string("alt\r\n\0", 6)},
      {"emptied outside", "", "alt\r\n", GuardedOutcome::Changed, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(m_file);
    if (c.onDisk) {
      ASSERT_TRUE(ReplaceFileContents(m_file, *c.onDisk));
    }
    const GuardedWrite write = ReplaceIfUnchanged(m_file, c.expected, mine);
    EXPECT_EQ(write.outcome, c.outcome);
    EXPECT_EQ(write.now, c.after) << "what the window shows next";
    EXPECT_EQ(ReadFileBytes(m_file).bytes, c.after);
  }
  EXPECT_TRUE(fs::exists(m_folder / ".wattimo.lock"));
}

TEST_F(record_GuardedFile, WhatCannotBeReadOrLockedStaysAsItWas) {
  // A folder where the file should be: it can be neither read nor replaced.
  fs::create_directory(m_file);
  GuardedWrite write = ReplaceIfUnchanged(m_file, std::nullopt, "neu");
  EXPECT_EQ(write.outcome, GuardedOutcome::Failed);
  EXPECT_TRUE(fs::is_directory(m_file));
  EXPECT_FALSE(ReadFileBytes(m_file).readable);
  // No data folder: no lock file can be made, nothing is written.
  write = ReplaceIfUnchanged(m_home.root() / "fehlt" / "Tarife.csv", std::nullopt, "neu");
  EXPECT_EQ(write.outcome, GuardedOutcome::Failed);
  EXPECT_FALSE(fs::exists(m_home.root() / "fehlt"));
}

TEST_F(record_GuardedFile, AnUpdateKeepsWhatItFindsAndMayWriteNothing) {
  ASSERT_TRUE(ReplaceFileContents(m_file, "a\r\n"));
  GuardedWrite write =
      ReplaceLocked(m_file, [](const FileBytes& now) -> std::optional<std::string> {
        return now.value_or("") + "b\r\n";
      });
  EXPECT_EQ(write.outcome, GuardedOutcome::Written);
  EXPECT_EQ(write.now, "a\r\nb\r\n");
  write = ReplaceLocked(m_file, [](const FileBytes&) { return std::nullopt; });
  EXPECT_EQ(write.outcome, GuardedOutcome::Written);
  EXPECT_EQ(ReadFileBytes(m_file).bytes, "a\r\nb\r\n");
}

// Appends a line `times` times as a window would: read, then write over
// exactly what was read; a write refused because the other process wrote
// first reads again.
void AppendLines(const fs::path& file, char who, int times) {
  for (int i = 0; i < times;) {
    const FileBytes read = ReadFileBytes(file).bytes;
    const std::string line = std::string(1, who) + std::to_string(i) + "\n";
    const GuardedWrite write = ReplaceIfUnchanged(file, read, read.value_or("") + line);
    if (write.outcome == GuardedOutcome::Failed) _exit(1);
    if (write.outcome == GuardedOutcome::Written) ++i;
  }
}

TEST_F(record_GuardedFile, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int kTimes = 150;
  std::vector<pid_t> children;
  for (const char who : {'a', 'b'}) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      AppendLines(m_file, who, kTimes);
      _exit(0);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Every line of both, each process's lines in its own order.
  std::istringstream lines(ReadFileBytes(m_file).bytes.value_or(""));
  int next[2] = {0, 0};
  std::string line;
  while (std::getline(lines, line)) {
    ASSERT_FALSE(line.empty());
    const int who = line[0] - 'a';
    ASSERT_TRUE(who == 0 || who == 1) << line;
    EXPECT_EQ(line.substr(1), std::to_string(next[who])) << "nothing lost, nothing twice";
    ++next[who];
  }
  EXPECT_EQ(next[0], kTimes);
  EXPECT_EQ(next[1], kTimes);
}

TEST(record_GuardedFileMessage, NamesTheFile) {
  EXPECT_EQ(ChangedWhileOpenMessage("Tarife.csv"),
            "„Tarife.csv“ wurde geändert, während dieses Fenster offen war. Ihre Änderung ist "
            "nicht gespeichert; die Tabelle zeigt jetzt den Stand der Datei. Bitte geben Sie "
            "sie noch einmal ein.");
}

}  // namespace
