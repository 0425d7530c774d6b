// "Abrechnung.ini": its bytes, the two folders, lines kept on rewrite, and a
// save that fails leaving the old file as it was.
#include "billing/forecast/forecast_settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "record/data_folders.h"
#include "record/safe_file.h"
#include "tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;

// The shared settings for these tests. kSampleBytes shows how the month fields are written:
// firstMonth 2 becomes "März" and priceChangeMonth 6 becomes "Juli", so a month is stored as its
// zero-based index.
BillingSettings Sample() {
  BillingSettings s;
  // The amounts stay text and are written exactly as given, so "85,50" keeps its comma and "12.5"
  // keeps its dot.
  s.advance = "85,50";
  s.advanceCount = 11;
  s.firstMonth = 2;
  s.priceChangeMonth = 6;
  s.newPrice = "0,34";
  s.newBaseFee = "12.5";
  return s;
}

// The exact bytes that Encode gives for Sample() over an empty old file: six keys in a fixed
// order, each line ending in CRLF, and "März" with ä as the single Windows-1252 byte 0xE4.
const char kSampleBytes[] =
    "Abschlag=85,50\r\nAnzahlAbschlaege=11\r\nAbrechnungsbeginn=M\xE4rz\r\n"
    "Preisaenderung=Juli\r\nNeuerPreis=0,34\r\nNeueGrundgebuehr=12.5\r\n";

TEST(BillingSettingsBytes, WrittenAsWindows1252WithCrLf) {
  // The first argument holds the old file's bytes; an empty string means there are no old lines to
  // keep.
  EXPECT_EQ(EncodeBillingSettings("", Sample()), kSampleBytes);
  EXPECT_EQ(DecodeBillingSettings(kSampleBytes), Sample());
  BillingSettings none = Sample();
  // A priceChangeMonth of -1 is written as "keine", and an empty newPrice still gets its line,
  // with an empty value.
  none.priceChangeMonth = -1;
  none.newPrice.clear();
  EXPECT_EQ(EncodeBillingSettings("", none),
            "Abschlag=85,50\r\nAnzahlAbschlaege=11\r\nAbrechnungsbeginn=M\xE4rz\r\n"
            "Preisaenderung=keine\r\nNeuerPreis=\r\nNeueGrundgebuehr=12.5\r\n");
}

// Each case checks two things: what the program reads from the bytes, and what a rewrite with
// Sample() does to the lines that were already there.
TEST(BillingSettingsBytes, DamagedAndUnknownLinesAreIgnoredOnReadAndKeptOnRewrite) {
  const struct {
    const char* what;
    std::string bytes;
    BillingSettings read;   // what the program takes from them
    std::string rewritten;  // after storing Sample()
  } cases[] = {
      {"empty file: defaults", "", BillingSettings{}, kSampleBytes},
      {"unknown key and a comment stay where they were",
       "; Haushalt\r\nAbschlag=90\r\nFarbe=blau\r\n",
       [] {
         BillingSettings s;
         s.advance = "90";
         return s;
       }(),
       std::string("; Haushalt\r\nAbschlag=85,50\r\nFarbe=blau\r\n") +
           "AnzahlAbschlaege=11\r\nAbrechnungsbeginn=M\xE4rz\r\n"
           "Preisaenderung=Juli\r\nNeuerPreis=0,34\r\nNeueGrundgebuehr=12.5\r\n"},
      {"damaged values are ignored and kept; LF alone ends a line",
       "Abschlag=abc\nAnzahlAbschlaege=13\nAbrechnungsbeginn=Maerz\nPreisaenderung=Juli\n"
       "NeuerPreis=nan\nNeueGrundgebuehr=-1\nAbschlag 70\nAbschlag=1e308",
       [] {
         // Of these lines only "Preisaenderung=Juli" is taken. Nothing is taken from the other
         // values, from the line with no '=', or from "Maerz" spelt without ä. On rewrite, every
         // old line is kept with CRLF and the five keys without a valid line are appended.
         // Preisaenderung is not appended, because its valid line already stands.
         BillingSettings s;
         s.priceChangeMonth = 6;
         return s;
       }(),
       std::string("Abschlag=abc\r\nAnzahlAbschlaege=13\r\nAbrechnungsbeginn=Maerz\r\n"
                   "Preisaenderung=Juli\r\nNeuerPreis=nan\r\nNeueGrundgebuehr=-1\r\n"
                   "Abschlag 70\r\nAbschlag=1e308\r\n") +
           "Abschlag=85,50\r\nAnzahlAbschlaege=11\r\nAbrechnungsbeginn=M\xE4rz\r\n"
           "NeuerPreis=0,34\r\nNeueGrundgebuehr=12.5\r\n"},
      {"a key twice: the last counts, one line is written", "Abschlag=80\r\nAbschlag=95\r\n",
       [] {
         // On read the later Abschlag line wins (95). On rewrite the two lines become one, so the
         // result is exactly kSampleBytes.
         BillingSettings s;
         s.advance = "95";
         return s;
       }(),
       kSampleBytes},
      {"bytes beyond the code page's letters survive", "Notiz=\x80\x81\xFF\r\n", BillingSettings{},
       std::string("Notiz=\x80\x81\xFF\r\n") + kSampleBytes},
  };
  // The same old bytes feed both the decode check and the encode check.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeBillingSettings(c.bytes), c.read);
    EXPECT_EQ(EncodeBillingSettings(c.bytes, Sample()), c.rewritten);
  }
}

// Whatever the values, writing the program's own file again with the same
// settings changes nothing; before, an empty advance added a line
// "Abschlag=" at every rewrite.
TEST(BillingSettingsBytes, RewritingItsOwnOutputChangesNothing) {
  // With an empty advance, each rewrite must find its own "Abschlag=" line again and not append
  // another one.
  BillingSettings emptyAdvance = Sample();
  emptyAdvance.advance.clear();
  // Values that no reader accepts must still be written as they are, except the line break, which
  // is checked at the end of this test.
  BillingSettings odd;
  odd.advance = "12abc";
  odd.newPrice = "x";
  odd.newBaseFee = "zwei\nZeilen";
  const struct {
    const char* what;
    std::string oldBytes;
    BillingSettings settings;
  } cases[] = {
      {"an empty advance over nothing", "", emptyAdvance},
      {"an empty advance over a valid one", kSampleBytes, emptyAdvance},
      {"an empty advance over the lines it wrote before",
       "Abschlag=\r\nAbschlag=\r\nFarbe=blau\r\nAbschlag=\r\n", emptyAdvance},
      {"values no reader takes", "; Haushalt\r\n", odd},
      {"valid values over damaged lines", "Abschlag=abc\nNeuerPreis=nan\n", Sample()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Encoding the output a second time with the same settings must give identical bytes, which is
    // the fixed point this test requires.
    const std::string once = EncodeBillingSettings(c.oldBytes, c.settings);
    EXPECT_EQ(EncodeBillingSettings(once, c.settings), once);
  }
  // Two old empty Abschlag lines turn into one, kept at the first one's place. Farbe stays after
  // it and the missing keys follow.
  EXPECT_EQ(EncodeBillingSettings("Abschlag=\r\nAbschlag=\r\nFarbe=blau\r\n", emptyAdvance),
            "Abschlag=\r\nFarbe=blau\r\nAnzahlAbschlaege=11\r\nAbrechnungsbeginn=M\xE4rz\r\n"
            "Preisaenderung=Juli\r\nNeuerPreis=0,34\r\nNeueGrundgebuehr=12.5\r\n")
      << "the copies a rewrite added before are one line again";
  // The line break inside newBaseFee is written as a space, so the value cannot start a line of
  // its own.
  EXPECT_NE(EncodeBillingSettings("", odd).find("\r\nNeueGrundgebuehr=zwei Zeilen\r\n"),
            std::string::npos)
      << "a line break in a value cannot make a line of its own";
}

// m_home is a member, so it is constructed before the constructor body runs. Whatever it prepares
// therefore exists when the data folder paths are taken from the environment.
class BillingSettingsFolders : public ::testing::Test {
 protected:
  BillingSettingsFolders() {
    SetDataFolderPaths(DataFolderPathsFromEnvironment());
    fs::create_directories(Primary().parent_path());
    fs::create_directories(Fallback().parent_path());
  }
  fs::path Primary() const { return GetDataFolderPaths().primary / kBillingSettingsFile; }
  fs::path Fallback() const { return GetDataFolderPaths().fallback / kBillingSettingsFile; }
  // An ASSERT inside a void helper leaves only the helper. The test goes on after a failed Put.
  static void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(ReplaceFileContents(path, bytes));
  }

  testsupport::TempHome m_home;
};

// A window writes only over what it read: a change in either folder since
// stops the write in both, and the window learns what the files hold now.
TEST_F(BillingSettingsFolders, AWindowWritesOnlyOverWhatItRead) {
  Put(Primary(), "Farbe=blau\r\nAbschlag=80\r\n");
  const DataFolderBytes read = ReadDataFolderBytes(kBillingSettingsFile);
  EXPECT_EQ(read.primary, "Farbe=blau\r\nAbschlag=80\r\n");
  EXPECT_EQ(read.fallback, std::nullopt);
  // Another window saves meanwhile, in the fallback folder only.
  Put(Fallback(), "Abschlag=95\r\n");
  // read was taken before the fallback file appeared, so the update reports Changed, writes
  // nothing, and returns in now what both folders hold at this point.
  GuardedFolderWrite write = UpdateBillingSettings(read, Sample());
  EXPECT_EQ(write.outcome, GuardedOutcome::Changed);
  EXPECT_EQ(write.now, (DataFolderBytes{"Farbe=blau\r\nAbschlag=80\r\n", "Abschlag=95\r\n"}));
  EXPECT_EQ(ReadWholeFile(Primary()), "Farbe=blau\r\nAbschlag=80\r\n") << "neither is written";
  // The fallback now holds a file, so it is read in preference to the primary.
  EXPECT_EQ(ReadBillingSettings().advance, "95");
  // Over what it now knows, both are written, each keeping its own lines.
  write = UpdateBillingSettings(write.now, Sample());
  EXPECT_EQ(write.outcome, GuardedOutcome::Written);
  const DataFolderBytes written{std::string("Farbe=blau\r\n") + kSampleBytes, kSampleBytes};
  EXPECT_EQ(write.now, written);
  EXPECT_EQ(ReadDataFolderBytes(kBillingSettingsFile), written);
  // Without a data folder to write to, nothing is.
  fs::remove_all(Primary().parent_path());
  fs::remove_all(Fallback().parent_path());
  // An empty read matches folders that are missing. The outcome is Written, yet neither folder is
  // created.
  EXPECT_EQ(UpdateBillingSettings({}, Sample()).outcome, GuardedOutcome::Written);
  EXPECT_FALSE(fs::exists(Primary().parent_path()));
}

// With neither file present, the defaults are returned, and reading must not create either file.
TEST_F(BillingSettingsFolders, MissingFilesMeanDefaultsAndAreNotCreatedByReading) {
  EXPECT_EQ(ReadBillingSettings(), BillingSettings{});
  EXPECT_FALSE(fs::exists(Primary()));
  EXPECT_FALSE(fs::exists(Fallback()));
}

TEST_F(BillingSettingsFolders, TheFallbackFolderWinsWhenItHoldsAnything) {
  Put(Primary(), "Abschlag=80\r\n");
  EXPECT_EQ(ReadBillingSettings().advance, "80");
  Put(Fallback(), "Abschlag=95\r\n");
  EXPECT_EQ(ReadBillingSettings().advance, "95");
}

// Only the primary holds a file beforehand. Its Farbe line is kept in front, and the fallback file
// is created holding only the keys.
TEST_F(BillingSettingsFolders, WritingReplacesTheFileInBothFoldersKeepingEachOnesLines) {
  Put(Primary(), "Farbe=blau\r\n");
  EXPECT_TRUE(WriteBillingSettings(Sample()));
  EXPECT_EQ(ReadWholeFile(Primary()), std::string("Farbe=blau\r\n") + kSampleBytes);
  EXPECT_EQ(ReadWholeFile(Fallback()), std::string(kSampleBytes));
  EXPECT_EQ(ReadBillingSettings(), Sample());
}

// A missing folder is neither an error nor created: the write still reports true.
TEST_F(BillingSettingsFolders, AFolderThatIsMissingIsSkipped) {
  fs::remove_all(Fallback().parent_path());
  EXPECT_TRUE(WriteBillingSettings(Sample()));
  EXPECT_EQ(ReadWholeFile(Primary()), std::string(kSampleBytes));
  EXPECT_FALSE(fs::exists(Fallback().parent_path()));
}

// A directory at the fallback file's path makes that replacement fail. The call returns false, the
// directory survives, and the primary is still written.
TEST_F(BillingSettingsFolders, AWriteThatFailsIsReportedAndLeavesWhatWasThere) {
  Put(Primary(), "Abschlag=80\r\n");
  // A folder of the file's name cannot be replaced by the file.
  fs::create_directories(Fallback() / "inside");
  EXPECT_FALSE(WriteBillingSettings(Sample()));
  EXPECT_TRUE(fs::is_directory(Fallback() / "inside"));
  EXPECT_EQ(ReadWholeFile(Primary()), std::string(kSampleBytes)) << "the other folder is written";
  // Beside the file, only the folder's lock file.
  std::set<std::string> entries;
  for (const auto& entry : fs::directory_iterator(Fallback().parent_path()))
    entries.insert(entry.path().filename().string());
  EXPECT_EQ(entries, (std::set<std::string>{"Abrechnung.ini", ".wattimo.lock"}))
      << "no temporary file left behind";
}

}  // namespace
