// The list files: their bytes, their totals, their folder, and writes that
// never leave half a list behind.
#include "consumers/data/list_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "record/data_folders.h"
#include "record/safe_file.h"
#include "tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;

// kFernseher is the decoded form of kFernseherBytes below. The pair serves both as the expected
// result of reading and as the input for writing.
const ConsumerRow kFernseher = {"Fernseher", "100 W",      "4",      "12.00 kWh",
                                "3.00 €",    "146.00 kWh", "36.50 €"};
// Seven lines, one per cell in column order, each ended by CR LF. The euro sign is the single byte
// 0x80 here while the row above holds it as "€", so the file and the rows use different encodings.
const char kFernseherBytes[] =
    "Fernseher\r\n100 W\r\n4\r\n12.00 kWh\r\n3.00 \x80\r\n146.00 kWh\r\n36.50 \x80\r\n";

// One DecodeList case: the bytes to read and the rows and totals expected from them. `what` labels
// the case in a failing expectation.
struct DecodeCase {
  const char* what;
  std::string bytes;
  std::vector<ConsumerRow> rows;
  ListTotals totals;
};

TEST(DecodeList, RecordsOfSevenLinesAndTheirTotals) {
  // Totals run month kWh, year kWh, month €, year €, summed from cells 3, 5, 4 and 6; one
  // Fernseher gives 12.00 kWh, 146.00 kWh, 3.00 € and 36.50 €. An empty file gives default totals,
  // while rows with empty cells give "0.00" texts. In the case without a final line end, "x" adds
  // nothing and "1" adds 1.00 €, so a cell counts by its number, with or without a unit.
  const DecodeCase cases[] = {
      {"empty file", "", {}, {}},
      {"one record",
       kFernseherBytes,
       {kFernseher},
       {"12.00 kWh", "146.00 kWh", "3.00 €", "36.50 €"}},
      {"LF alone ends a line too",
       "Lampe\n60 W\n5\n9.00 kWh\n2.25 \x80\n109.50 kWh\n27.38 \x80\n",
       {{"Lampe", "60 W", "5", "9.00 kWh", "2.25 €", "109.50 kWh", "27.38 €"}},
       {"9.00 kWh", "109.50 kWh", "2.25 €", "27.38 €"}},
      {"a short last record has empty cells and counts only what it has",
       std::string(kFernseherBytes) + "Radio\r\n5 W\r\n2\r\n0.30 kWh\r\n",
       {kFernseher, {"Radio", "5 W", "2", "0.30 kWh", "", "", ""}},
       {"12.30 kWh", "146.00 kWh", "3.00 €", "36.50 €"}},
      {"a blank line after the last record is one more row",
       std::string(kFernseherBytes) + "\r\n",
       {kFernseher, {"", "", "", "", "", "", ""}},
       {"12.00 kWh", "146.00 kWh", "3.00 €", "36.50 €"}},
      {"a last line without line end still counts",
       "a\r\nb\r\nc\r\n0.33 kWh\r\n0.33 \x80\r\nx\r\n1",
       {{"a", "b", "c", "0.33 kWh", "0.33 €", "x", "1"}},
       {"0.33 kWh", "0.00 kWh", "0.33 €", "1.00 €"}},
      {"a CR inside a line belongs to the text",
       "a\rb\r\n",
       {{"a\rb", "", "", "", "", "", ""}},
       {"0.00 kWh", "0.00 kWh", "0.00 €", "0.00 €"}},
      {"Windows-1252 letters become UTF-8",
       "K\xfchlschrank \x84Gro\xdf\x93\r\n",
       {{"Kühlschrank „Groß“", "", "", "", "", "", ""}},
       {"0.00 kWh", "0.00 kWh", "0.00 €", "0.00 €"}},
  };
  for (const DecodeCase& c : cases) {
    const ConsumerListContents contents = DecodeList(c.bytes);
    EXPECT_EQ(contents.rows, c.rows) << c.what;
    EXPECT_EQ(contents.totals, c.totals) << c.what;
  }
}

TEST(DecodeList, TotalsAreSumsOfTheStoredTwoDecimalTexts) {
  std::string bytes;
  for (int i = 0; i < 3; ++i)
    bytes += "x\r\n1 W\r\n1\r\n0.03 kWh\r\n0.33 \x80\r\n0.37 kWh\r\n0.10 \x80\r\n";
  EXPECT_EQ(DecodeList(bytes).totals, (ListTotals{"0.09 kWh", "1.11 kWh", "0.99 €", "0.30 €"}));
}

TEST(EncodeList, SevenCrLfLinesPerRowTopRowFirst) {
  // An empty list encodes to no bytes at all. Rows are written in the order given, and decoding
  // gives back the same rows.
  EXPECT_EQ(EncodeList({}), "");
  const ConsumerRow lampe = {"Lampe", "60 W", "5", "9.00 kWh", "2.25 €", "109.50 kWh", "27.38 €"};
  const std::string bytes = EncodeList({kFernseher, lampe});
  EXPECT_EQ(bytes,
            std::string(kFernseherBytes) +
                "Lampe\r\n60 W\r\n5\r\n9.00 kWh\r\n2.25 \x80\r\n109.50 kWh\r\n27.38 \x80\r\n");
  EXPECT_EQ(DecodeList(bytes).rows, (std::vector<ConsumerRow>{kFernseher, lampe}));
}

TEST(EncodeList, ALineBreakInACellCannotSplitTheRecord) {
  // CR and LF inside a cell each become a space, so "zwei\r\nZeilen" is written with two spaces.
  // The 20 bytes checked are exactly the first two lines. The second row still decodes as
  // kFernseher, so the seven-line framing held.
  const ConsumerRow row = {"zwei\r\nZeilen", "1\n W", "", "", "", "", ""};
  const std::string bytes = EncodeList({row, kFernseher});
  EXPECT_EQ(bytes.substr(0, 20), "zwei  Zeilen\r\n1  W\r\n");
  const ConsumerListContents back = DecodeList(bytes);
  ASSERT_EQ(back.rows.size(), 2u);
  EXPECT_EQ(back.rows[1], kFernseher);
}

TEST(EncodeList, MissingCellsAreEmptyLinesAndCharactersOutsideTheCodePageBecomeQuestionMarks) {
  // A row with two cells is padded with five empty lines. ö is written as one byte, and ✓, which
  // has no byte in that code page, as "?".
  EXPECT_EQ(EncodeList({{"Föhn ✓", "1 W"}}), "F\xf6hn ?\r\n1 W\r\n\r\n\r\n\r\n\r\n\r\n");
}

class ListFileTest : public testing::Test {
 protected:
  // home is a member, so it is constructed before this body runs; the folder paths are read from
  // the environment while it exists.
  ListFileTest() {
    SetDataFolderPaths(DataFolderPathsFromEnvironment());
    fs::create_directories(GetDataFolderPaths().primary);
    fs::create_directories(GetDataFolderPaths().fallback);
  }
  static std::string Bytes(const fs::path& path) { return ReadWholeFile(path).value_or("<none>"); }

  testsupport::TempHome home;
};

TEST_F(ListFileTest, EachListHasItsFileInTheChosenFolderOnly) {
  // List 1 maps to "Verbraucherliste.dat" and list 2 to "Verbraucherliste1.dat", in whichever
  // folder is passed. Reading or writing the fallback folder never touches the primary one.
  EXPECT_EQ(ConsumerListPath(1, DataFolder::Primary),
            GetDataFolderPaths().primary / "Verbraucherliste.dat");
  EXPECT_EQ(ConsumerListPath(2, DataFolder::Primary),
            GetDataFolderPaths().primary / "Verbraucherliste1.dat");
  EXPECT_EQ(ConsumerListPath(1, DataFolder::Fallback),
            GetDataFolderPaths().fallback / "Verbraucherliste.dat");
  EXPECT_EQ(ConsumerListPath(2, DataFolder::Fallback),
            GetDataFolderPaths().fallback / "Verbraucherliste1.dat");

  std::ofstream(ConsumerListPath(2, DataFolder::Primary), std::ios::binary) << kFernseherBytes;
  EXPECT_TRUE(ReadList(2, DataFolder::Fallback).rows.empty())
      << "the primary folder's list is not read";
  EXPECT_TRUE(WriteList(2, DataFolder::Fallback, {kFernseher, kFernseher}));
  EXPECT_EQ(ReadList(2, DataFolder::Fallback).rows.size(), 2u);
  EXPECT_EQ(Bytes(ConsumerListPath(2, DataFolder::Primary)), kFernseherBytes) << "and not written";
  EXPECT_EQ(Bytes(ConsumerListPath(1, DataFolder::Fallback)), "<none>") << "list 1 is another file";
}

TEST_F(ListFileTest, AnEmptyListIsAnEmptyFileAndReadsWithEmptyTotals) {
  std::ofstream(ConsumerListPath(1, DataFolder::Primary), std::ios::binary) << kFernseherBytes;
  // Writing an empty list over a filled file leaves a zero-byte file, not a missing one, and
  // reading it gives default totals.
  EXPECT_TRUE(WriteList(1, DataFolder::Primary, {}));
  EXPECT_EQ(Bytes(ConsumerListPath(1, DataFolder::Primary)), "");
  const ConsumerListContents contents = ReadList(1, DataFolder::Primary);
  EXPECT_TRUE(contents.rows.empty());
  EXPECT_EQ(contents.totals, ListTotals{});
}

TEST_F(ListFileTest, AFileThatCannotBeReadIsAnEmptyList) {
  // With the primary folder gone, reading gives an empty list, and writing fails without creating
  // the folder.
  fs::remove_all(GetDataFolderPaths().primary);
  const ConsumerListContents missing = ReadList(1, DataFolder::Primary);
  EXPECT_TRUE(missing.rows.empty());
  EXPECT_EQ(missing.totals, ListTotals{});
  EXPECT_FALSE(WriteList(1, DataFolder::Primary, {kFernseher})) << "no folder, no file";
  EXPECT_FALSE(fs::exists(GetDataFolderPaths().primary));

  fs::create_directories(
      ConsumerListPath(1, DataFolder::Fallback));  // a folder where the file should be
  EXPECT_TRUE(ReadList(1, DataFolder::Fallback).rows.empty());
  EXPECT_FALSE(WriteList(1, DataFolder::Fallback, {kFernseher}));
  EXPECT_TRUE(fs::is_directory(ConsumerListPath(1, DataFolder::Fallback)));
}

TEST_F(ListFileTest, AFailedWriteLeavesTheOldListWhole) {
  std::ofstream(ConsumerListPath(1, DataFolder::Primary), std::ios::binary) << kFernseherBytes;
  // Without write permission on the folder, the write must fail and leave the old bytes.
  // Permission comes back right after the call, before the skip or the check, so the folder is
  // writable again either way.
  fs::permissions(GetDataFolderPaths().primary, fs::perms::owner_write, fs::perm_options::remove);
  const bool written = WriteList(1, DataFolder::Primary, {});
  fs::permissions(GetDataFolderPaths().primary, fs::perms::owner_write, fs::perm_options::add);
  // A process that ignores permissions has written; nothing can be learned then.
  if (written) GTEST_SKIP() << "running with rights that ignore folder permissions";
  EXPECT_EQ(Bytes(ConsumerListPath(1, DataFolder::Primary)), kFernseherBytes);
}

TEST_F(ListFileTest, AFileThatMayNotBeWrittenIsNotReplaced) {
  // The list of someone else, which this user may neither read nor write:
  // it shows as an empty list, and leaving that empty list must not replace it.
  std::ofstream(ConsumerListPath(2, DataFolder::Primary), std::ios::binary) << kFernseherBytes;
  fs::permissions(ConsumerListPath(2, DataFolder::Primary), fs::perms::none);
  // Opening for append neither truncates nor alters the file, so it tests whether permissions are
  // enforced without touching the list.
  if (std::FILE* probe = std::fopen(ConsumerListPath(2, DataFolder::Primary).c_str(), "ab")) {
    std::fclose(probe);
    fs::permissions(ConsumerListPath(2, DataFolder::Primary), fs::perms::owner_all);
    GTEST_SKIP() << "running with rights that ignore file permissions";
  }
  EXPECT_TRUE(ReadList(2, DataFolder::Primary).rows.empty());
  // The unreadable list shows as empty, and writing that empty list back must fail.
  EXPECT_FALSE(WriteList(2, DataFolder::Primary, {}));
  // Rights are restored first so the old bytes can be read back for the comparison.
  fs::permissions(ConsumerListPath(2, DataFolder::Primary), fs::perms::owner_all);
  EXPECT_EQ(Bytes(ConsumerListPath(2, DataFolder::Primary)), kFernseherBytes);
}

}  // namespace
