/*
 * Tests ReadPriceDownload on wholesale price downloads in three header layouts. It picks the
 * requested region's column, turns each local start into UTC minutes, records '-' rows as missing
 * periods, and reports damaged rows by line number. Files that are not price downloads get a
 * message and no prices. PriceGaps finds holes between the prices that were read. GapText and
 * PriceDownloadNotes turn gaps and notes into the German text shown to users. The fixture means
 * are worked out by hand in the comment above kFixtures.
 */
#include "market/price_download.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <sstream>
#include <string>

namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(WATTIMO_MARKET_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Sums in euros per MWh and divides by the count. With no prices this is 0/0, which is NaN, so
// callers check the count first.
double Mean(const std::vector<ExchangePrice>& prices) {
  double sum = 0;
  for (const ExchangePrice& p : prices) sum += p.euroPerMwh;
  return sum / static_cast<double>(prices.size());
}

// The hour and minute become minutes into the day, 60 × hour + minute.
UtcMinutes Utc(int year, int month, int day, int hour, int minute) {
  return UtcOf(DayOf(year, month, day), 60 * hour + minute, 0);
}

struct FixtureCase {
  const char* file;
  PriceRegion region;
  PriceLayout layout;
  std::size_t count;  // prices read
  int minutes;        // length of each
  double mean;        // €/MWh, by hand below
};

// grosshandel-stunden-2024: DE-LU 10.50 + 8.25 + 5.00 − 0.75 + 70.10 + 65.20
//   + 60.30 = 218.60 over 7 hours (the last row is '-') = 31.228571…;
//   AT 12 + 11 + 9.5 + 8 + 75 + 72 + 71 + 70 = 328.5 / 8 = 41.0625.
// grosshandel-alt-2024: 39.01 + 35.50 + 60.99 + 70.10 + 65.20 + 60.30 + 58.00
//   = 389.10 / 7 = 55.585714…
// grosshandel-englisch-2024: 10.50 + 8.25 + 5.00 + 65.20 + 60.30 = 149.25 / 5
//   = 29.85.
// grosshandel-viertelstunden-maerz-2024: four hours written as quarters with
//   '-' in three: 10.50 + 8.25 + 5.00 − 0.75 = 23.00 / 4 hours = 5.75.
// grosshandel-viertelstunden-oktober-2025: 17 quarter-hours of 26.10.2025
//   00:00–03:15, the hour 02:00 twice: 104.96 + 94.87 + 90.90 + 77.36 (368.09)
//   + 80 + 79.2 + 78.4 + 76 (313.6) + 75 + 74 + 73 + 72 (294) + 71 + 70 + 69
//   + 68 (278) − 5 = 1248.69 / 17 = 73.452352…; AT 17 × 90.00.
const FixtureCase kFixtures[] = {
    {"grosshandel-stunden-2024.csv", PriceRegion::DeLu, PriceLayout::Current, 7, 60, 218.60 / 7},
    {"grosshandel-stunden-2024.csv", PriceRegion::At, PriceLayout::Current, 8, 60, 41.0625},
    {"grosshandel-alt-2024.csv", PriceRegion::DeLu, PriceLayout::Older, 7, 60, 389.10 / 7},
    {"grosshandel-englisch-2024.csv", PriceRegion::DeLu, PriceLayout::English, 5, 60, 29.85},
    {"grosshandel-viertelstunden-maerz-2024.csv", PriceRegion::DeLu, PriceLayout::Current, 4, 60,
     5.75},
    {"grosshandel-viertelstunden-oktober-2025.csv", PriceRegion::DeLu, PriceLayout::Current, 17, 15,
     1248.69 / 17},
    {"grosshandel-viertelstunden-oktober-2025.csv", PriceRegion::At, PriceLayout::Current, 17, 15,
     90.0},
};

// Each fixture must be recognised in its layout with no message or damaged rows, and must give the
// counted number of prices of the stated length and region. Their mean must match the hand sum.
TEST(PriceDownload, FixturesGiveTheirHandCountedPricesAndMeans) {
  for (const FixtureCase& c : kFixtures) {
    SCOPED_TRACE(std::string(c.file) + " " + std::string(RegionCode(c.region)));
    const PriceDownload d = ReadPriceDownload(Fixture(c.file), c.region);
    ASSERT_EQ(d.message, "");
    EXPECT_EQ(d.layout, c.layout);
    // On failure, the notes are printed so the damaged rows can be seen.
    EXPECT_TRUE(d.damaged.empty()) << PriceDownloadNotes(d);
    ASSERT_EQ(d.prices.size(), c.count);
    for (const ExchangePrice& p : d.prices) {
      EXPECT_EQ(p.minutes, c.minutes);
      EXPECT_EQ(p.region, c.region);
    }
    // Comparing means checks every price value at once. For example, DE-LU hourly is 218.60 / 7 =
    // 31.228571….
    EXPECT_NEAR(Mean(d.prices), c.mean, 1e-9);
  }
}

TEST(PriceDownload, TheMarchRowIsReadByItsStartAndOctoberTwiceInFileOrder) {
  const PriceDownload d =
      ReadPriceDownload(Fixture("grosshandel-stunden-2024.csv"), PriceRegion::DeLu);
  ASSERT_EQ(d.prices.size(), 7u);
  // 31.03.2024 00:00 MEZ = 30.03. 23:00 UTC; 01:00 MEZ (end written as
  // 30.03. 02:00) = 00:00 UTC, an hour long; 03:00 MESZ = 01:00 UTC follows
  // it without a gap.
  EXPECT_EQ(d.prices[0].start, Utc(2024, 3, 30, 23, 0));
  // The hour after 01:00 MEZ starts at 00:00 UTC, one hour after prices[0], even though the wall
  // clock then skips 02:00.
  EXPECT_EQ(d.prices[1].start, Utc(2024, 3, 31, 0, 0));
  EXPECT_EQ(d.prices[1].minutes, 60);
  EXPECT_EQ(d.prices[2].start, Utc(2024, 3, 31, 1, 0));
  // 27.10.2024 02:00 first MESZ (00:00 UTC, 65.20), then MEZ (01:00 UTC, 60.30).
  EXPECT_EQ(d.prices[5].start, Utc(2024, 10, 27, 0, 0));
  EXPECT_DOUBLE_EQ(d.prices[5].euroPerMwh, 65.20);
  EXPECT_EQ(d.prices[6].start, Utc(2024, 10, 27, 1, 0));
  EXPECT_DOUBLE_EQ(d.prices[6].euroPerMwh, 60.30);
  // The '-' of 27.10. 03:00 MEZ is named, not taken as 0.
  ASSERT_EQ(d.missing.size(), 1u);
  // The gap text shows local wall times, so the missing hour reads 03:00–04:00.
  EXPECT_EQ(GapText(d.missing[0]), "vom 27.10.2024 03:00 bis 27.10.2024 04:00");
  EXPECT_EQ(PriceDownloadNotes(d), "Kein Preis vom 27.10.2024 03:00 bis 27.10.2024 04:00.");
  // Between March and October the file has no rows.
  const std::vector<PriceGap> gaps = PriceGaps(d.prices, PriceRegion::DeLu);
  ASSERT_EQ(gaps.size(), 1u);
  EXPECT_EQ(GapText(gaps[0]), "vom 31.03.2024 05:00 bis 27.10.2024 01:00");
}

TEST(PriceDownload, OctoberQuarterHoursAreHundredInstantsInUtcOrder) {
  const PriceDownload d =
      ReadPriceDownload(Fixture("grosshandel-viertelstunden-oktober-2025.csv"), PriceRegion::DeLu);
  // The 17 quarters are 00:00–00:45, 01:00–01:45, 02:00 MESZ, 02:00 MEZ and 03:00 MEZ. That is why
  // indices 8, 12 and 16 are the ones checked.
  ASSERT_EQ(d.prices.size(), 17u);
  // 26.10.2025 00:00 MESZ = 25.10. 22:00 UTC; every quarter follows the one
  // before by 15 minutes although the wall clock goes back at 03:00 MESZ.
  EXPECT_EQ(d.prices.front().start, Utc(2025, 10, 25, 22, 0));
  for (std::size_t i = 1; i < d.prices.size(); ++i)
    EXPECT_EQ(d.prices[i].start, d.prices[i - 1].start + 15);
  EXPECT_DOUBLE_EQ(d.prices[8].euroPerMwh, 75.00);   // 02:00 MESZ
  EXPECT_DOUBLE_EQ(d.prices[12].euroPerMwh, 71.00);  // 02:00 MEZ
  EXPECT_DOUBLE_EQ(d.prices[16].euroPerMwh, -5.00);  // 03:00 MEZ
  // Quarters that follow each other by 15 minutes in UTC leave no gap across the changeover.
  EXPECT_TRUE(PriceGaps(d.prices, PriceRegion::DeLu).empty());
  EXPECT_TRUE(d.missing.empty());
}

// Before October 2025 an Austrian quarter-hour download is folded into hours, giving the same four
// 60-minute prices as the hourly file.
TEST(PriceDownload, AnOldQuarterHourDownloadEqualsTheHourlyOne) {
  const PriceDownload quarters =
      ReadPriceDownload(Fixture("grosshandel-viertelstunden-maerz-2024.csv"), PriceRegion::At);
  const PriceDownload hours =
      ReadPriceDownload(Fixture("grosshandel-stunden-maerz-2024.csv"), PriceRegion::At);
  ASSERT_EQ(hours.prices.size(), 4u);
  EXPECT_EQ(quarters.prices, hours.prices);
  EXPECT_TRUE(quarters.missing.empty());
}

TEST(PriceDownload, QuarterHoursWithoutTheirHoursPriceAreGapsAfterOctober2025) {
  // After 01.10.2025 a '-' quarter is missing; before it, an hour whose
  // first quarter is '-' too has no price at all.
  const std::string header = "Datum von;Datum bis;Deutschland/Luxemburg [\xE2\x82\xAC/MWh]\n";
  const PriceDownload after = ReadPriceDownload(header +
                                                    "01.10.2025 00:00;01.10.2025 00:15;50,00\n"
                                                    "01.10.2025 00:15;01.10.2025 00:30;-\n",
                                                PriceRegion::DeLu);
  // From October 2025 a quarter with '-' stays a 15-minute missing period beside the priced
  // quarter.
  ASSERT_EQ(after.prices.size(), 1u);
  EXPECT_EQ(after.prices[0].minutes, 15);
  ASSERT_EQ(after.missing.size(), 1u);
  EXPECT_EQ(GapText(after.missing[0]), "vom 01.10.2025 00:15 bis 01.10.2025 00:30");

  const PriceDownload before = ReadPriceDownload(header +
                                                     "01.09.2025 00:00;01.09.2025 00:15;-\n"
                                                     "01.09.2025 00:15;01.09.2025 00:30;-\n"
                                                     "01.09.2025 00:30;01.09.2025 00:45;-\n"
                                                     "01.09.2025 00:45;01.09.2025 01:00;-\n"
                                                     "01.09.2025 01:00;01.09.2025 01:15;40,00\n",
                                                 PriceRegion::DeLu);
  // Before October 2025 four '-' quarters make one missing hour. The lone 01:00 quarter cannot
  // form a full hour, so it stays 15 minutes long.
  ASSERT_EQ(before.prices.size(), 1u);
  EXPECT_EQ(before.prices[0].minutes, 15);  // its hour is incomplete in the file
  ASSERT_EQ(before.missing.size(), 1u);
  EXPECT_EQ(GapText(before.missing[0]), "vom 01.09.2025 00:00 bis 01.09.2025 01:00");
}

// Each case is a wrong or empty file. The message must name what the file looks like instead, or
// the three accepted header beginnings, and no price may be read.
TEST(PriceDownload, OtherFilesSayWhatTheyAre) {
  struct Case {
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {"", "Die Datei ist leer."},
      {"Messzeitpunkt;Verbrauch (kWh);Qualit\xC3\xA4t;\n01.01.2024 00:15;0,938000;G;\n",
       "Die Datei sieht wie ein Lastgang oder eine Ablesung aus (Spalte \xE2\x80\x9EVerbrauch "
       "(kWh)\xE2\x80\x9C), nicht wie ein Download der Gro\xC3\x9Fhandelspreise."},
      {"Datum von;Datum bis;Gesamt (Netzlast) [MWh] Originalaufl\xC3\xB6sungen\n",
       "Die Datei enth\xC3\xA4lt Mengen in MWh (Spalte \xE2\x80\x9EGesamt (Netzlast) [MWh] "
       "Originalaufl\xC3\xB6sungen\xE2\x80\x9C), keine Gro\xC3\x9Fhandelspreise."},
      {"Datum von;Datum bis;\xC3\x96sterreich [\xE2\x82\xAC/MWh] Originalaufl\xC3\xB6sungen\n"
       "01.01.2024 00:00;01.01.2024 01:00;5,00\n",
       "Die Datei enth\xC3\xA4lt keine Preise f\xC3\xBCr Deutschland/Luxemburg, sondern f\xC3\xBCr "
       "\xC3\x96sterreich."},
      {"Datum von;Datum bis;Deutschland/Luxemburg [\xE2\x82\xAC/MWh]\n"
       "01.01.2024 00:00;01.01.2024 01:00;-\n",
       "Die Datei enth\xC3\xA4lt keinen einzigen Preis f\xC3\xBCr Deutschland/Luxemburg."},
      {"Hallo;Welt\n",
       "Die Datei ist kein Download der Gro\xC3\x9Fhandelspreise: ihre erste Zeile "
       "\xE2\x80\x9EHallo;Welt\xE2\x80\x9C beginnt nicht mit \xE2\x80\x9E"
       "Datum von;Datum bis\xE2\x80\x9C, \xE2\x80\x9E"
       "Datum;Anfang;Ende\xE2\x80\x9C oder \xE2\x80\x9EStart date;End date\xE2\x80\x9C."},
  };
  for (const Case& c : cases) {
    const PriceDownload d = ReadPriceDownload(c.bytes, PriceRegion::DeLu);
    EXPECT_EQ(d.message, c.message);
    EXPECT_TRUE(d.prices.empty());
  }
}

TEST(PriceDownload, DamagedRowsAreNamedAndTheRestIsRead) {
  const PriceDownload d = ReadPriceDownload(
      "Datum von;Datum bis;Deutschland/Luxemburg [\xE2\x82\xAC/MWh]\n"
      "01.01.2024 00:00;01.01.2024 01:00;1.234,56\n"
      "01.01.2024 01:00;01.01.2024 02:00;zwei\n"
      "31.03.2024 02:00;31.03.2024 03:00;7,00\n"
      "01.01.2024 00:00;01.01.2024 01:00;9,00\n"
      "01.01.2024 03:00\n"
      "01.01.2024 04:10;01.01.2024 05:10;3,00\n",
      PriceRegion::DeLu);
  ASSERT_EQ(d.prices.size(), 1u);
  EXPECT_DOUBLE_EQ(d.prices[0].euroPerMwh, 1234.56);
  EXPECT_EQ(PriceDownloadNotes(d),
            "Zeile 3 wird nicht verwendet: \xE2\x80\x9Ezwei\xE2\x80\x9C ist kein Preis.\n"
            "Zeile 4 wird nicht verwendet: Die Uhrzeit 31.03.2024 02:00 gibt es nicht (Beginn "
            "der Sommerzeit).\n"
            "Zeile 5 wird nicht verwendet: Der Zeitpunkt 01.01.2024 00:00 steht zweimal in der "
            "Datei.\n"
            "Zeile 6 wird nicht verwendet: Die Zeile hat zu wenige Felder.\n"
            "Zeile 7 wird nicht verwendet: Der Preis ab 01.01.2024 04:10 beginnt nicht zur "
            "vollen Stunde.");
}

}  // namespace
