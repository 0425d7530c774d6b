// "Tarife.csv": the bytes the program writes, what a spreadsheet may make of
// them and still be read, damaged lines reported with their number, never
// used and kept on rewrite, and the file on disk.
#include "billing/tariffs/tariff_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "record/safe_file.h"
#include "tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;

// Takes day, month, year in that order to match the dates written in the file, while DayOf takes
// the year first.
DayNumber D(int day, int month, int year) {
  return DayOf(year, month, day);
}

// The seven column names as the written file holds them, ending in CRLF.
const std::string kHeader =
    "G\xC3\xBCltig ab;Arbeitspreis;Arbeitspreis NT;Grundpreis pro Monat;Grundpreis pro Jahr;"
    "Einspeiseverg\xC3\xBCtung;Gutschrift pro Jahr\r\n";
// The UTF-8 byte order mark that starts every file the program writes.
const std::string kBom = "\xEF\xBB\xBF";

// Two tariffs: one with a monthly fee, then HT/NT with a yearly fee, a
// feed-in tariff and the §14a credit.
TariffFile Sample() {
  // The first row sets only a price and a monthly fee. The second sets a night price, a yearly
  // fee, a feed-in tariff and a credit. Whatever a row leaves unset is written as an empty field.
  TariffFile file;
  TariffRow first;
  first.validFrom = D(1, 1, 2025);
  first.price = 0.30;
  first.baseFeeMonth = 11;
  TariffRow second;
  second.validFrom = D(1, 1, 2026);
  second.price = 0.3412;
  second.priceNt = 0.248;
  second.baseFeeYear = 174;
  second.feedIn = 0.0794;
  second.credit = 165;
  file.rows = {first, second};
  return file;
}

// Every line has seven fields, and unset values stay empty. Prices keep their own digits
// ("0,3412"), while fees get two decimals ("11,00").
const std::string kSampleBytes = kBom + kHeader +
                                 "01.01.2025;0,30;;11,00;;;\r\n"
                                 "01.01.2026;0,3412;0,248;;174,00;0,0794;165,00\r\n";

TEST(TariffFileBytes, WrittenAsASpreadsheetOpensThem) {
  // Encoding and decoding must round-trip. An empty file, or one holding only the BOM and header,
  // decodes to no rows. Encoding no rows still writes the BOM and header.
  EXPECT_EQ(EncodeTariffFile(Sample()), kSampleBytes);
  EXPECT_EQ(DecodeTariffFile(kSampleBytes), Sample());
  EXPECT_EQ(EncodeTariffFile(TariffFile{}), kBom + kHeader);
  EXPECT_EQ(DecodeTariffFile(kBom + kHeader), TariffFile{});
  EXPECT_EQ(DecodeTariffFile(""), TariffFile{});
}

TEST(TariffFileBytes, WhatASpreadsheetSavesBackStillReads) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no BOM, LF",
       "G\xC3\xBCltig ab;Arbeitspreis\n01.01.2025;0,30;;11,00;;;\n"
       "01.01.2026;0,3412;0,248;;174,00;0,0794;165,00\n"},
      {"Windows-1252, the rows the other way round",
       "G\xFCltig ab;Arbeitspreis;Arbeitspreis NT\r\n"
       "01.01.2026;0,3412;0,248;;174,00;0,0794;165,00\r\n01.01.2025;0,30;;11,00;;;\r\n"},
      {"quoted fields, decimal points, euro signs, short dates",
       kBom + kHeader + "\"01.01.25\";\"0.30 \xE2\x82\xAC\";;11;;;\r\n" +
           "1.1.2026;0.3412;\"0,248\";;\"174\";0.0794;165\r\n"},
      {"ISO dates, trailing fields left out or one more, blank lines",
       kBom + kHeader + "2025-01-01;0,30;;11,00\r\n;;;;;;\r\n\r\n" +
           "2026-01-01;0,3412;0,248;;174,00;0,0794;165,00;\r\n"},
  };
  // Each variant must decode to Sample() and encode back to exactly kSampleBytes. This holds
  // whether rows come in reverse order, under a short or Windows-1252 header, quoted, with decimal
  // points, euro signs, "25" years, ISO dates, fewer or one extra empty field, or blank lines.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TariffFile file = DecodeTariffFile(c.bytes);
    EXPECT_EQ(file, Sample()) << DamagedTariffMessage(file.damaged);
    EXPECT_EQ(EncodeTariffFile(file), kSampleBytes);
  }
}

TEST(TariffFileBytes, DamagedLinesAreReportedNeverUsedAndKeptAfterTheRows) {
  const std::string bytes = kBom + kHeader +
                            "01.01.2026;0,3412;0,248;;174,00;0,0794;165,00\r\n"  // 2
                            "01.07.2025;;;11,00;;;\r\n"                          // 3
                            "31.02.2025;0,30;;;;;\r\n"                           // 4
                            "01.01.2025;0,30;;11,00;;;\r\n"                      // 5
                            "01.03.2025;0,30;;11,00;132,00;;\r\n"                // 6
                            "01.01.2025;0,29;;;;;\r\n"                           // 7
                            "01.04.2025;\"0,30;;;;;\r\n"                         // 8
                            "01.05.2025;0,30;;;;;;x\r\n"                         // 9
                            "01.06.2025;-0,30;;;;;\r\n";                         // 10
  const TariffFile file = DecodeTariffFile(bytes);
  EXPECT_EQ(file.rows, Sample().rows);
  const std::vector<DamagedTariffLine> damaged = {
      {3, "01.07.2025;;;11,00;;;",
       "Der Tarif ab 01.07.2025 hat keinen Arbeitspreis: bitte geben Sie ihn in €/kWh ein."},
      {4, "31.02.2025;0,30;;;;;", "Gültig ab: „31.02.2025“ ist kein Datum (TT.MM.JJJJ)."},
      {6, "01.03.2025;0,30;;11,00;132,00;;",
       "Grundpreis: bitte geben Sie ihn entweder pro Monat oder pro Jahr an, nicht beides."},
      {7, "01.01.2025;0,29;;;;;", "Für den 01.01.2025 gilt schon der Tarif aus Zeile 5."},
      {8, "01.04.2025;\"0,30;;;;;", "Ein Anführungszeichen ist nicht geschlossen."},
      {9, "01.05.2025;0,30;;;;;;x", "Die Zeile hat mehr als sieben Felder."},
      {10, "01.06.2025;-0,30;;;;;",
       "Arbeitspreis: „-0,30“ ist negativ; erlaubt sind nur Beträge über 0."},
  };
  EXPECT_EQ(file.damaged, damaged);
  // The messages are joined by "\n" with no trailing newline, and each is prefixed with the file
  // name and line number.
  EXPECT_EQ(DamagedTariffMessage({damaged[0], damaged[3]}),
            "Tarife.csv: Zeile 3 wird nicht verwendet: Der Tarif ab 01.07.2025 hat keinen "
            "Arbeitspreis: bitte geben Sie ihn in €/kWh ein.\n"
            "Tarife.csv: Zeile 7 wird nicht verwendet: Für den 01.01.2025 gilt schon der Tarif aus "
            "Zeile 5.");

  // A rewrite puts the valid rows first, in date order, then each damaged line's own text in line
  // order with CRLF. None of those lines is dropped.
  const std::string rewritten = EncodeTariffFile(file);
  std::string expected = kSampleBytes;
  for (const DamagedTariffLine& line : damaged) expected += line.text + "\r\n";
  EXPECT_EQ(rewritten, expected);
  // Read again, the same rows and the same lines, and written again the same bytes.
  const TariffFile again = DecodeTariffFile(rewritten);
  EXPECT_EQ(again.rows, file.rows);
  // Once moved after the rows, the damaged lines carry new numbers, so only their text is
  // compared. A second encoding yields the same bytes.
  ASSERT_EQ(again.damaged.size(), damaged.size());
  for (std::size_t i = 0; i < damaged.size(); ++i)
    EXPECT_EQ(again.damaged[i].text, damaged[i].text);
  EXPECT_EQ(EncodeTariffFile(again), rewritten);
}

class TariffFileOnDisk : public ::testing::Test {
 protected:
  // m_home is a member, so it is built before this body runs, and the paths are read from the
  // environment as it stands afterwards. The primary folder is created so writes have somewhere to
  // go.
  TariffFileOnDisk() {
    SetDataFolderPaths(DataFolderPathsFromEnvironment());
    fs::create_directories(DataFolderPath(DataFolder::Primary));
  }
  testsupport::TempHome m_home;
};

TEST_F(TariffFileOnDisk, BesideTheZaehlerbuchInTheDataFolder) {
  // The file sits directly in each data folder under the fixed name "Tarife.csv".
  EXPECT_EQ(TariffFilePath(DataFolder::Primary), GetDataFolderPaths().primary / "Tarife.csv");
  EXPECT_EQ(TariffFilePath(DataFolder::Fallback), GetDataFolderPaths().fallback / "Tarife.csv");
}

TEST_F(TariffFileOnDisk, AMissingFileHoldsNoTariffAndIsNotMade) {
  const fs::path path = TariffFilePath(DataFolder::Primary);
  // Reading a missing file counts as readable, with no rows and no message, and the read does not
  // create it.
  const TariffFileRead read = ReadTariffFile(path);
  EXPECT_TRUE(read.readable);
  EXPECT_EQ(read.file, TariffFile{});
  EXPECT_EQ(read.message, "");
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(TariffFileOnDisk, WrittenAndReadBack) {
  const fs::path path = TariffFilePath(DataFolder::Primary);
  TariffFile file = Sample();
  file.damaged.push_back({4, "kaputt", "egal"});
  ASSERT_TRUE(WriteTariffFile(path, file));
  EXPECT_EQ(ReadWholeFile(path), kSampleBytes + "kaputt\r\n");
  const TariffFileRead read = ReadTariffFile(path);
  EXPECT_TRUE(read.readable);
  EXPECT_EQ(read.file.rows, Sample().rows);
  EXPECT_EQ(read.message,
            "Tarife.csv: Zeile 4 wird nicht verwendet: Gültig ab: „kaputt“ ist kein Datum "
            "(TT.MM.JJJJ).");
}

TEST_F(TariffFileOnDisk, AFileThatCannotBeReadIsSaidSoAndCannotBeReplaced) {
  // A folder of the file's name can be neither read nor replaced.
  const fs::path path = TariffFilePath(DataFolder::Primary);
  // A directory stands at the file's path. Reading fails with a message quoting the path. Writing
  // returns false and leaves the directory and its contents in place.
  fs::create_directories(path / "inside");
  const TariffFileRead read = ReadTariffFile(path);
  EXPECT_FALSE(read.readable);
  EXPECT_EQ(read.message, "Die Tarife lassen sich nicht lesen: „" + path.string() + "“.");
  EXPECT_FALSE(WriteTariffFile(path, Sample()));
  EXPECT_TRUE(fs::is_directory(path / "inside"));
}

}  // namespace
