/*
 * Tests how wholesale prices are kept in Boersenpreise.csv. A download is read with
 * ReadPriceDownload, merged into a decoded ExchangePriceFile with MergePrices, and written back
 * with EncodeExchangePriceFile. Re-encoding a decoded file must give the same bytes. Rows are
 * ordered by start, with DE-LU before AT at the same start. Quarter-hours displace their hour, but
 * an hour never displaces quarters. Damaged lines are reported by line number and written back
 * unchanged.
 */
#include "market/exchange_price_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "market/price_download.h"
#include "tests/support/temp_home.h"

namespace {

std::string Fixture(const std::string& name) {
  // Binary mode keeps the fixtures' line endings byte for byte, because the tests compare exact
  // bytes.
  std::ifstream in(std::string(WATTIMO_MARKET_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The bytes Boersenpreise.csv holds after importing one download.
std::string Imported(const std::string& stored, const std::string& fixture, PriceRegion region) {
  // The stored bytes are decoded first, so whatever is already stored takes part in the merge,
  // exactly as in a real import.
  ExchangePriceFile file = DecodeExchangePriceFile(stored);
  MergePrices(file, ReadPriceDownload(Fixture(fixture), region).prices);
  return EncodeExchangePriceFile(file);
}

const std::string kEmpty;
const std::string kHead =
    "\xEF\xBB\xBF"
    "Beginn;Zeit;Minuten;Gebiet;Euro pro MWh\r\n";

// The local time and zone written in each row must tell apart the two 02:00 hours of the October
// changeover. March has no 02:00 row at all.
TEST(ExchangePriceFile, AnHourlyDownloadIsStoredInLocalTimeWithItsZone) {
  // Both regions of the March hours, DE-LU before AT at each start; the
  // first 02:00 of October is MESZ, the second MEZ.
  std::string bytes = Imported(kEmpty, "grosshandel-stunden-2024.csv", PriceRegion::DeLu);
  EXPECT_EQ(bytes, kHead +
                       "31.03.2024 00:00;MEZ;60;DE-LU;10,50\r\n"
                       "31.03.2024 01:00;MEZ;60;DE-LU;8,25\r\n"
                       "31.03.2024 03:00;MESZ;60;DE-LU;5,00\r\n"
                       "31.03.2024 04:00;MESZ;60;DE-LU;-0,75\r\n"
                       "27.10.2024 01:00;MESZ;60;DE-LU;70,10\r\n"
                       "27.10.2024 02:00;MESZ;60;DE-LU;65,20\r\n"
                       "27.10.2024 02:00;MEZ;60;DE-LU;60,30\r\n");
  // The AT import lands between the stored DE-LU rows. The 71 bytes are the first two rows after
  // the header: 37 bytes for the DE-LU row and 34 for the AT row.
  bytes = Imported(bytes, "grosshandel-stunden-maerz-2024.csv", PriceRegion::At);
  EXPECT_EQ(bytes.substr(kHead.size(), 71),
            "31.03.2024 00:00;MEZ;60;DE-LU;10,50\r\n"
            "31.03.2024 00:00;MEZ;60;AT;12,00\r\n");
}

// MergePrices returns how many stored rows changed. Importing the same download again must report
// 0 and give the same bytes.
TEST(ExchangePriceFile, ImportingTwiceChangesNoByte) {
  for (const char* fixture :
       {"grosshandel-stunden-2024.csv", "grosshandel-alt-2024.csv", "grosshandel-englisch-2024.csv",
        "grosshandel-viertelstunden-oktober-2025.csv"}) {
    SCOPED_TRACE(fixture);
    const std::string once = Imported(kEmpty, fixture, PriceRegion::DeLu);
    ExchangePriceFile file = DecodeExchangePriceFile(once);
    EXPECT_EQ(MergePrices(file, ReadPriceDownload(Fixture(fixture), PriceRegion::DeLu).prices), 0);
    EXPECT_EQ(EncodeExchangePriceFile(file), once);
  }
}

// A quarter-hour download from before October 2025 is read as whole hours, so it stores the same
// rows as the hourly download.
TEST(ExchangePriceFile, BothDownloadsOfOnePeriodGiveTheSameBytes) {
  const std::string hours =
      Imported(kEmpty, "grosshandel-stunden-maerz-2024.csv", PriceRegion::DeLu);
  const std::string quarters =
      Imported(kEmpty, "grosshandel-viertelstunden-maerz-2024.csv", PriceRegion::DeLu);
  EXPECT_EQ(quarters, hours);
  // Importing the quarters on top of the stored hours must leave the bytes unchanged.
  EXPECT_EQ(Imported(hours, "grosshandel-viertelstunden-maerz-2024.csv", PriceRegion::DeLu), hours);
}

TEST(ExchangePriceFile, ALaterImportReplacesAndAQuarterHourReplacesItsHour) {
  ExchangePriceFile file;
  // Midnight UTC on 01.10.2025 is 02:00 MESZ, the wall time the encoded rows show.
  const UtcMinutes h = UtcOf(DayOf(2025, 10, 1), 0, 0);  // 01.10.2025 02:00 MESZ
  MergePrices(file, {{h, 60, PriceRegion::DeLu, 50},
                     {h + 60, 60, PriceRegion::DeLu, 60},
                     {h, 60, PriceRegion::At, 55}});
  // A corrected hour replaces the hour; quarter-hours replace their hour
  // (01.10. 02:00–03:00 of DE-LU) but neither another hour nor Austria.
  EXPECT_EQ(MergePrices(file, {{h + 60, 60, PriceRegion::DeLu, 61}}), 1);
  // The count is one removed DE-LU hour plus four added quarters, which gives 5. The AT hour at
  // the same start is untouched.
  EXPECT_EQ(MergePrices(file, {{h, 15, PriceRegion::DeLu, 40},
                               {h + 15, 15, PriceRegion::DeLu, 41},
                               {h + 30, 15, PriceRegion::DeLu, 42},
                               {h + 45, 15, PriceRegion::DeLu, 43}}),
            5);  // the hour gone, four quarters new
  // An hour never replaces the quarters stored in it.
  EXPECT_EQ(MergePrices(file, {{h, 60, PriceRegion::DeLu, 99}}), 0);
  // At 02:00 the DE-LU quarter comes before the AT hour, and the corrected 03:00 hour keeps its
  // new price 61.
  EXPECT_EQ(EncodeExchangePriceFile(file), kHead +
                                               "01.10.2025 02:00;MESZ;15;DE-LU;40,00\r\n"
                                               "01.10.2025 02:00;MESZ;60;AT;55,00\r\n"
                                               "01.10.2025 02:15;MESZ;15;DE-LU;41,00\r\n"
                                               "01.10.2025 02:30;MESZ;15;DE-LU;42,00\r\n"
                                               "01.10.2025 02:45;MESZ;15;DE-LU;43,00\r\n"
                                               "01.10.2025 03:00;MESZ;60;DE-LU;61,00\r\n");
}

TEST(ExchangePriceFile, DamagedLinesAreNamedAndKept) {
  const std::string bytes = kHead +
                            "01.01.2024 00:00;MEZ;60;DE-LU;30,00\r\n"
                            "01.01.2024 00:30;MEZ;15;DE-LU;31,00\r\n"
                            "27.10.2024 02:00;MESZ;60;DE-LU;1,5\r\n"
                            "31.03.2024 02:00;MEZ;60;DE-LU;1,00\r\n"
                            "01.07.2024 00:00;MEZ;60;DE-LU;1,00\r\n"
                            "01.01.2024 01:00;MEZ;60;CH;1,00\r\n"
                            "01.01.2024 02:00;MEZ;30;DE-LU;1,00\r\n"
                            "01.01.2024 03:00;MEZ;60;DE-LU;viel\r\n"
                            "kaputt\r\n";
  const ExchangePriceFile file = DecodeExchangePriceFile(bytes);
  ASSERT_EQ(file.prices.size(), 2u);
  EXPECT_DOUBLE_EQ(file.prices[1].euroPerMwh, 1.5);
  EXPECT_EQ(
      DamagedPriceMessage(file.damaged),
      "Boersenpreise.csv: Zeile 3 wird nicht verwendet: Die Zeit ist schon durch Zeile 2 "
      "belegt.\n"
      "Boersenpreise.csv: Zeile 5 wird nicht verwendet: 31.03.2024 02:00 MEZ gibt es "
      "nicht.\n"
      "Boersenpreise.csv: Zeile 6 wird nicht verwendet: 01.07.2024 00:00 MEZ gibt es "
      "nicht.\n"
      "Boersenpreise.csv: Zeile 7 wird nicht verwendet: Das Gebiet muss DE-LU oder AT "
      "sein.\n"
      "Boersenpreise.csv: Zeile 8 wird nicht verwendet: Die Minuten m\xC3\xBCssen 15 oder 60 "
      "sein.\n"
      "Boersenpreise.csv: Zeile 9 wird nicht verwendet: \xE2\x80\x9Eviel\xE2\x80\x9C ist kein "
      "Preis.\n"
      "Boersenpreise.csv: Zeile 10 wird nicht verwendet: Die Zeile hat nicht f\xC3\xBCnf "
      "Felder.");
  const std::string written = EncodeExchangePriceFile(file);
  // Damaged lines are not dropped. They are written back as they were, so "kaputt" still ends the
  // file.
  EXPECT_EQ(written.substr(written.size() - 8), "kaputt\r\n");
  // Decoding the written bytes again must find the same damaged lines and encode to identical
  // bytes.
  EXPECT_EQ(DecodeExchangePriceFile(written).damaged.size(), file.damaged.size());
  EXPECT_EQ(EncodeExchangePriceFile(DecodeExchangePriceFile(written)), written);
}

TEST(ExchangePriceFile, WrittenAndReadBackBesideTheZaehlerbuch) {
  testsupport::TempHome home;
  // TempHome keeps the primary data folder away from the real one for this test.
  const std::filesystem::path path = ExchangePriceFilePath(DataFolder::Primary);
  EXPECT_EQ(path.filename(), "Boersenpreise.csv");
  // A file that does not exist yet counts as readable and empty, not as a failure.
  const ExchangePriceFileRead missing = ReadExchangePriceFile(path);
  EXPECT_TRUE(missing.readable);
  EXPECT_TRUE(missing.file.prices.empty());
  // The parent folder is created before writing.
  std::filesystem::create_directories(path.parent_path());
  ExchangePriceFile file;
  MergePrices(file,
              ReadPriceDownload(Fixture("grosshandel-alt-2024.csv"), PriceRegion::DeLu).prices);
  ASSERT_TRUE(WriteExchangePriceFile(path, file));
  EXPECT_EQ(ReadExchangePriceFile(path).file, file);
}

}  // namespace
