// The bill's keys in "Abrechnung.ini": their bytes, the forecast's lines and
// unknown ones left as they were, stable rewrites whatever the values, and
// the two data folders.
#include "billing/period/period_settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "billing/forecast/forecast_settings_file.h"
#include "record/data_folders.h"
#include "record/safe_file.h"
#include "tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;

// The bill's shared settings. newAdvance holds "95 €", whose euro sign is written as the
// Windows-1252 byte 0x80.
BillPeriodSettings Sample() {
  BillPeriodSettings s;
  s.from = DayOf(2025, 4, 1);
  s.to = DayOf(2026, 3, 31);
  s.dueDay = 15;
  s.changeFrom = DayOf(2025, 9, 1);
  s.newAdvance = "95 €";
  return s;
}

// The keys come in a fixed order, dates are written as DD.MM.YYYY, and each line ends in CRLF.
const std::string kSampleBytes =
    "ZeitraumVon=01.04.2025\r\nZeitraumBis=31.03.2026\r\nFaelligkeitstag=15\r\n"
    "AbschlagAb=01.09.2025\r\nNeuerAbschlag=95 \x80\r\n";

// A file as the forecast writes it today.
const std::string kForecastBytes =
    "Abschlag=85,50\r\nAnzahlAbschlaege=11\r\nAbrechnungsbeginn=M\xE4rz\r\n"
    "Preisaenderung=Juli\r\nNeuerPreis=0,34\r\nNeueGrundgebuehr=12.5\r\n";

TEST(BillPeriodSettingsBytes, WrittenAsWindows1252WithCrLf) {
  EXPECT_EQ(EncodeBillPeriodSettings("", Sample()), kSampleBytes);
  EXPECT_EQ(DecodeBillPeriodSettings(kSampleBytes), Sample());
  // Defaults encode as empty dates, due day 1 and an empty advance, and every key still gets its
  // line.
  EXPECT_EQ(
      EncodeBillPeriodSettings("", BillPeriodSettings{}),
      "ZeitraumVon=\r\nZeitraumBis=\r\nFaelligkeitstag=1\r\nAbschlagAb=\r\nNeuerAbschlag=\r\n");
  EXPECT_EQ(DecodeBillPeriodSettings(""), BillPeriodSettings{});
}

TEST(BillPeriodSettingsBytes, TheForecastsFileStaysAsItWas) {
  // Today's file: no key of the bill, the forecast's settings as before.
  EXPECT_EQ(DecodeBillPeriodSettings(kForecastBytes), BillPeriodSettings{});
  // None of the bill's keys are present, so all of them are appended after the forecast's lines,
  // and the forecast reads the same values as before.
  const std::string both = EncodeBillPeriodSettings(kForecastBytes, Sample());
  EXPECT_EQ(both, kForecastBytes + kSampleBytes);
  EXPECT_EQ(DecodeBillingSettings(both), DecodeBillingSettings(kForecastBytes));
  // Each writer keeps the other's lines.
  EXPECT_EQ(EncodeBillingSettings(both, DecodeBillingSettings(kForecastBytes)), both);
  EXPECT_EQ(DecodeBillPeriodSettings(EncodeBillingSettings(both, BillingSettings{})), Sample());
}

TEST(BillPeriodSettingsBytes, ValuesReadAndRewritten) {
  const struct {
    const char* what;
    std::string bytes;
    BillPeriodSettings read;
  } cases[] = {
      {"values that are none", "Faelligkeitstag=29\r\nZeitraumVon=1.4.2025\r\nNeuerAbschlag=0\r\n",
       BillPeriodSettings{}},
      {"the first line of a key counts",
       "Faelligkeitstag=15\r\nFaelligkeitstag=3\r\nAbschlagAb=01.09.2025\r\n",
       [] {
         BillPeriodSettings s;
         s.dueDay = 15;
         s.changeFrom = DayOf(2025, 9, 1);
         return s;
       }()},
      {"LF only, a comment kept", "; Haushalt\nZeitraumBis=31.03.2026\n",
       [] {
         BillPeriodSettings s;
         s.to = DayOf(2026, 3, 31);
         return s;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeBillPeriodSettings(c.bytes), c.read);
    const std::string rewritten = EncodeBillPeriodSettings(c.bytes, Sample());
    // Whatever the old lines were, the rewrite reads back as Sample(), and the comment is kept
    // only when it was there before.
    EXPECT_EQ(DecodeBillPeriodSettings(rewritten), Sample());
    EXPECT_EQ(rewritten.find("; Haushalt") != std::string::npos,
              c.bytes.find("; Haushalt") != std::string::npos);
  }
}

TEST(BillPeriodSettingsBytes, ARewriteOfItsOwnOutputChangesNothingWhateverTheValues) {
  BillPeriodSettings odd;
  // Due day 31 is written as it is. The check asserts only that a second encode changes nothing.
  odd.newAdvance = "abc";  // no amount: read as none, written as it is
  odd.dueDay = 31;
  for (const BillPeriodSettings& settings : {Sample(), BillPeriodSettings{}, odd}) {
    const std::string once = EncodeBillPeriodSettings(kForecastBytes, settings);
    EXPECT_EQ(EncodeBillPeriodSettings(once, settings), once);
  }
}

class BillPeriodSettingsFolders : public ::testing::Test {
 protected:
  // Both folders are created up front, so ReplaceFileContents can write straight to either file
  // path.
  BillPeriodSettingsFolders() {
    SetDataFolderPaths(DataFolderPathsFromEnvironment());
    fs::create_directories(GetDataFolderPaths().primary);
    fs::create_directories(GetDataFolderPaths().fallback);
  }
  fs::path Primary() const { return GetDataFolderPaths().primary / kBillingSettingsFile; }
  fs::path Fallback() const { return GetDataFolderPaths().fallback / kBillingSettingsFile; }
  testsupport::TempHome m_home;
};

TEST_F(BillPeriodSettingsFolders, ReadFromTheFallbackWhenItHoldsAnythingWrittenToBoth) {
  EXPECT_EQ(ReadBillPeriodSettings(), BillPeriodSettings{});
  // The fallback holds no file, so the primary's due day 3 is read.
  ASSERT_TRUE(ReplaceFileContents(Primary(), "Faelligkeitstag=3\r\n"));
  EXPECT_EQ(ReadBillPeriodSettings().dueDay, 3);
  ASSERT_TRUE(ReplaceFileContents(Fallback(), kForecastBytes));
  // Once the fallback holds the forecast's lines, it wins even without a due day, so the default 1
  // is returned and the primary's 3 is ignored.
  EXPECT_EQ(ReadBillPeriodSettings().dueDay, 1);

  // Each folder is rewritten from its own old bytes. In the primary, Faelligkeitstag keeps its
  // first position and the other keys are appended.
  EXPECT_TRUE(WriteBillPeriodSettings(Sample()));
  EXPECT_EQ(ReadWholeFile(Fallback()), kForecastBytes + kSampleBytes);
  // The primary's line of the due day carries the new value where it stood.
  EXPECT_EQ(ReadWholeFile(Primary()),
            "Faelligkeitstag=15\r\nZeitraumVon=01.04.2025\r\nZeitraumBis=31.03.2026\r\n"
            "AbschlagAb=01.09.2025\r\nNeuerAbschlag=95 \x80\r\n");
  EXPECT_EQ(ReadBillPeriodSettings(), Sample());
}

// The bill's dialog writes its keys and the forecast's advance in one write
// over what it read; another window's change since stops it in both folders.
TEST_F(BillPeriodSettingsFolders, BothKeySetsAtOnceAndOnlyOverWhatWasRead) {
  ASSERT_TRUE(ReplaceFileContents(Primary(), kForecastBytes));
  const DataFolderBytes read = ReadDataFolderBytes(kBillingSettingsFile);
  BillingSettings billing = DecodeBillingSettings(kForecastBytes);
  billing.advance = "90";
  const std::string outside = kForecastBytes + "; anderes Fenster\r\n";
  ASSERT_TRUE(ReplaceFileContents(Fallback(), outside));
  // The fallback changed after read was taken, so nothing is written and now holds both folders'
  // current bytes.
  GuardedFolderWrite write = UpdateBillSettings(read, billing, Sample());
  EXPECT_EQ(write.outcome, GuardedOutcome::Changed);
  EXPECT_EQ(write.now, (DataFolderBytes{kForecastBytes, outside}));
  EXPECT_EQ(ReadWholeFile(Primary()), kForecastBytes);
  EXPECT_EQ(ReadWholeFile(Fallback()), outside);

  write = UpdateBillSettings(write.now, billing, Sample());
  EXPECT_EQ(write.outcome, GuardedOutcome::Written);
  std::string expected = kForecastBytes;
  // In the forecast's bytes only the Abschlag line changes, and it stays in place. The bill's keys
  // follow, after the other window's comment where there is one.
  expected.replace(0, std::string("Abschlag=85,50").size(), "Abschlag=90");
  EXPECT_EQ(ReadWholeFile(Primary()), expected + kSampleBytes);
  EXPECT_EQ(ReadWholeFile(Fallback()), expected + "; anderes Fenster\r\n" + kSampleBytes);
  EXPECT_EQ(write.now, ReadDataFolderBytes(kBillingSettingsFile));
  EXPECT_EQ(ReadBillPeriodSettings(), Sample());
  EXPECT_EQ(ReadBillingSettings().advance, "90");
}

TEST_F(BillPeriodSettingsFolders, AFileThatCannotBeReplacedIsReportedAndKept) {
  // A directory at the fallback path makes the write report false. The primary, which had no file,
  // is still written with the bill's keys alone.
  fs::create_directories(Fallback() / "inside");
  EXPECT_FALSE(WriteBillPeriodSettings(Sample()));
  EXPECT_TRUE(fs::is_directory(Fallback() / "inside"));
  EXPECT_EQ(ReadWholeFile(Primary()), kSampleBytes);
}

}  // namespace
