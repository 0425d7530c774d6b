/*
 * Tests the market code behind the dynamic tariff without any dialog: the gross ct/kWh price from
 * a terms row and an exchange price in €/MWh, the checking of typed terms into a row or a message,
 * the decoding, encoding and date lookup of the terms file, and the summing of the adder parts for
 * a year. Inputs are built in memory through the helpers Terms and Texts, which fix the validity
 * to 01.01.2024 and vary only what a case needs. WrittenBesideTheTariffs reads and writes a real
 * file under a temporary home; the other tests work on strings and structs.
 */
#include <gtest/gtest.h>

#include <string>

#include "market/adder_parts.h"
#include "market/dynamic_tariff_file.h"
#include "market/dynamic_tariff_row.h"
#include "tests/support/temp_home.h"

namespace {

// Builds a terms row valid from 01.01.2024 with the given net adders in ct/kWh; the factor
// defaults to 0 and the VAT to 19 %, so a case names only what differs.
DynamicTariffRow Terms(double adders, double factor = 0, double vat = 19) {
  DynamicTariffRow row;
  row.validFrom = DayOf(2024, 1, 1);
  row.adders = adders;
  row.factor = factor;
  row.vatPercent = vat;
  return row;
}

TEST(DynamicPrice, WorkedCases) {
  DynamicTariffRow capped = Terms(17);
  capped.cap = 40;
  capped.floor = 0;
  DynamicTariffRow austrian = Terms(12, 0, 20);
  austrian.region = PriceRegion::At;
  struct Case {
    const char* what;
    DynamicTariffRow row;
    double euroPerMwh;
    double cents;  // ct/kWh gross
  };
  // Each expected value is worked by hand as (€/MWh ÷ 10 × (1 + factor) + adders) × (1 + VAT),
  // then held between floor and cap; e.g. 100 €/MWh is 10 ct, plus 12 gives 22, times 1.20 gives
  // 26.4.
  const Case cases[] = {
      // (9.20225 + 17.00) × 1.19 = 26.20225 × 1.19 = 31.1806775
      {"an hourly price given to the core", Terms(17), 92.0225, 31.1806775},
      // a file's two decimals: (9.202 + 17.00) × 1.19 = 31.18038
      {"the same price as a file carries it", Terms(17), 92.02, 31.18038},
      // (10.496 + 17) × 1.19 = 32.72024: the first quarter of the worked example
      {"a quarter-hour", Terms(17), 104.96, 32.72024},
      // (−5 × 1.03 + 17) × 1.19 = 11.85 × 1.19 = 14.1015
      {"a negative price with a factor", Terms(17, 0.03), -50, 14.1015},
      // (50 + 17) × 1.19 = 79.73 above the cap of 40
      {"a cap", capped, 500, 40},
      // (−30 + 17) × 1.19 = −15.47 below the floor of 0
      {"a floor", capped, -300, 0},
      // within both: (5 + 17) × 1.19 = 26.18
      {"between cap and floor", capped, 50, 26.18},
      // (10 + 12) × 1.20 = 26.4: Austria's VAT
      {"VAT 20 % for an Austrian household", austrian, 100, 26.4},
      // (−10 + 17) × 1 = 7: a price below zero without VAT stays as it is
      {"no VAT", Terms(17, 0, 0), -100, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tolerance of 1e-9 still tells 92.0225 from 92.02, whose results differ by about 0.0003
    // ct, so the price must not be rounded to a file's two decimals before the adders are applied.
    EXPECT_NEAR(DynamicPrice(c.row, c.euroPerMwh), c.cents, 1e-9);
  }
}

// Typed terms holding only a date and the adders; every other field is left unset so that the
// check's defaults apply.
DynamicTariffTexts Texts(std::string adders) {
  DynamicTariffTexts t;
  t.validFrom = "01.01.2024";
  t.adders = std::move(adders);
  return t;
}

TEST(DynamicTariffTexts, CheckedWithClearMessages) {
  struct Case {
    DynamicTariffTexts texts;
    std::string message;
  };
  DynamicTariffTexts noDate = Texts("17");
  noDate.validFrom = "31.02.2024";
  DynamicTariffTexts region = Texts("17");
  region.region = "CH";
  DynamicTariffTexts factor = Texts("17");
  factor.factor = "-1";
  DynamicTariffTexts vat = Texts("17");
  vat.vat = "120";
  DynamicTariffTexts negativeVat = Texts("17");
  negativeVat.vat = "-1";
  DynamicTariffTexts fee = Texts("17");
  fee.baseFeeMonth = "-5";
  DynamicTariffTexts capBelow = Texts("17");
  capBelow.cap = "20";
  capBelow.floor = "25,5";
  DynamicTariffTexts word = Texts("siebzehn");
  const Case cases[] = {
      {noDate,
       "G\xC3\xBCltig ab: \xE2\x80\x9E"
       "31.02.2024\xE2\x80\x9C ist kein Datum (TT.MM.JJJJ)."},
      {region,
       "Gebiet: \xE2\x80\x9E"
       "CH\xE2\x80\x9C ist unbekannt: bitte DE-LU oder AT."},
      {Texts(""),
       "Der dynamische Tarif ab 01.01.2024 hat keinen Aufschlag netto: bitte geben Sie die "
       "Aufschl\xC3\xA4ge in ct/kWh ein (Arbeitspreis des Lieferanten, Netzentgelt, Umlagen und "
       "Steuern)."},
      {factor,
       "Faktor: \xE2\x80\x9E-1\xE2\x80\x9C ist zu klein: der Faktor muss gr\xC3\xB6\xC3\x9F"
       "er als -1 sein (0,03 = 3 % Aufschlag auf den B\xC3\xB6rsenpreis)."},
      {vat,
       "Mehrwertsteuer: \xE2\x80\x9E"
       "120\xE2\x80\x9C geht nicht: die Mehrwertsteuer liegt "
       "zwischen 0 und 100 %."},
      {negativeVat,
       "Mehrwertsteuer: \xE2\x80\x9E-1\xE2\x80\x9C geht nicht: die Mehrwertsteuer liegt zwischen "
       "0 und 100 %."},
      {capBelow, "Die Obergrenze (20.00 ct/kWh) liegt unter der Untergrenze (25.50 ct/kWh)."},
  };
  // Each of these is refused with no row and with exactly this message.
  for (const Case& c : cases) {
    const DynamicTariffCheck check = CheckDynamicTariffTexts(c.texts);
    EXPECT_FALSE(check.row);
    EXPECT_EQ(check.message, c.message);
  }
  // A negative base fee and a word for the adders are refused as well, but only the presence of
  // some message is checked, not its wording.
  for (const DynamicTariffTexts& refused : {fee, word}) {
    const DynamicTariffCheck check = CheckDynamicTariffTexts(refused);
    EXPECT_FALSE(check.row);
    EXPECT_FALSE(check.message.empty());
  }
  // Defaults: DE-LU with 19 %, AT with 20 %, factor 0, nothing else.
  DynamicTariffTexts at = Texts("12,5");
  // Region AT without a typed VAT yields 20 %; "12,5" with a decimal comma reads as 12.5, while
  // "16.0639" below shows that a decimal point is accepted too.
  at.region = "AT";
  const DynamicTariffCheck austrian = CheckDynamicTariffTexts(at);
  ASSERT_TRUE(austrian.row);
  EXPECT_EQ(austrian.row->vatPercent, 20);
  EXPECT_EQ(austrian.row->adders, 12.5);
  const DynamicTariffCheck german = CheckDynamicTariffTexts(Texts("16.0639"));
  ASSERT_TRUE(german.row);
  EXPECT_EQ(german.row->vatPercent, 19);
  EXPECT_EQ(german.row->factor, 0);
  // Untyped cap, floor and base fee must all test false.
  EXPECT_FALSE(german.row->cap || german.row->floor || german.row->baseFeeMonth);
}

TEST(DynamicTariffFile, RowsOnDatesWrittenAndReadBack) {
  const std::string bytes =
      "\xEF\xBB\xBFG\xC3\xBCltig ab;Gebiet;Aufschlag netto;Faktor;Mehrwertsteuer;Grundpreis pro "
      "Monat;Obergrenze;Untergrenze\r\n"
      "01.07.2025;DE-LU;17,5;0,03;19;9,90;45;0\r\n"
      "1.1.25;;16,0639;;;;;\r\n"
      "01.01.2026;AT;12;0;20;;;-5\r\n"
      "01.02.2026;DE-LU;;;;;;\r\n"
      "01.01.2025;DE-LU;18;;;;;\r\n";
  const DynamicTariffFile file = DecodeDynamicTariffFile(bytes);
  ASSERT_EQ(file.rows.size(), 3u);
  EXPECT_EQ(file.rows[0].validFrom, DayOf(2025, 1, 1));
  EXPECT_EQ(file.rows[0].adders, 16.0639);
  EXPECT_EQ(file.rows[1].factor, 0.03);
  EXPECT_EQ(file.rows[1].baseFeeMonth, 9.90);
  EXPECT_EQ(file.rows[2].region, PriceRegion::At);
  EXPECT_EQ(file.rows[2].floor, -5);
  EXPECT_EQ(DamagedDynamicTariffMessage(file.damaged),
            "DynamischerTarif.csv: Zeile 5 wird nicht verwendet: Der dynamische Tarif ab "
            "01.02.2026 hat keinen Aufschlag netto: bitte geben Sie die Aufschl\xC3\xA4ge in "
            "ct/kWh ein (Arbeitspreis des Lieferanten, Netzentgelt, Umlagen und Steuern).\n"
            "DynamischerTarif.csv: Zeile 6 wird nicht verwendet: F\xC3\xBCr den 01.01.2025 gilt "
            "schon der dynamische Tarif aus Zeile 3.");
  // Writing puts the kept rows first, in date order with at least two decimals and blanks for
  // unset fields, then the damaged rows exactly as they were read, so a refused row is not lost;
  // decoding and encoding again changes no byte.
  const std::string written = EncodeDynamicTariffFile(file);
  EXPECT_EQ(written.substr(written.find("\r\n") + 2),
            "01.01.2025;DE-LU;16,0639;0,00;19,00;;;\r\n"
            "01.07.2025;DE-LU;17,50;0,03;19,00;9,90;45,00;0,00\r\n"
            "01.01.2026;AT;12,00;0,00;20,00;;;-5,00\r\n"
            "01.02.2026;DE-LU;;;;;;\r\n"
            "01.01.2025;DE-LU;18;;;;;\r\n");
  EXPECT_EQ(DecodeDynamicTariffFile(written).rows, file.rows);
  EXPECT_EQ(EncodeDynamicTariffFile(DecodeDynamicTariffFile(written)), written);
  // DynamicTariffOn gives the latest row valid on the day, or null before the first: 31.12.2024
  // has none, 30.06.2025 still gets the January row, 01.07.2025 the July one.
  EXPECT_EQ(DynamicTariffOn(file.rows, DayOf(2024, 12, 31)), nullptr);
  EXPECT_EQ(DynamicTariffOn(file.rows, DayOf(2025, 6, 30)), &file.rows[0]);
  EXPECT_EQ(DynamicTariffOn(file.rows, DayOf(2025, 7, 1)), &file.rows[1]);
}

TEST(DynamicTariffFile, WrittenBesideTheTariffs) {
  testsupport::TempHome home;
  const std::filesystem::path path = DynamicTariffFilePath(DataFolder::Primary);
  EXPECT_EQ(path.filename(), "DynamischerTarif.csv");
  // Reading a file that does not exist yet gives no rows.
  EXPECT_TRUE(ReadDynamicTariffFile(path).file.rows.empty());
  std::filesystem::create_directories(path.parent_path());
  DynamicTariffFile file;
  file.rows.push_back(Terms(17));
  ASSERT_TRUE(WriteDynamicTariffFile(path, file));
  EXPECT_EQ(ReadDynamicTariffFile(path).file, file);
}

TEST(AdderParts, SummedFromTheYearsFigures) {
  struct Case {
    AdderInput input;
    double total;
    const char* note;
  };
  // Each total is the supplier's markup plus the grid fee plus five figures of the year, the last
  // being the Konzessionsabgabe by town size; a year without figures takes those of the nearest
  // known year and says so in the note.
  const Case cases[] = {
      // 8.00 + 7.00 + 2.05 + 0.275 + 0.656 + 0.643 + 1.32 = 19.944
      {{2024, 8.00, 7.00, TownSize::UpTo25000}, 19.944, ""},
      // 9.5 + 6.25 + 2.05 + 0.277 + 0.816 + 1.558 + 1.99 = 22.441
      {{2025, 9.5, 6.25, TownSize::UpTo500000}, 22.441, ""},
      // 10.1234 + 8.1 + 2.05 + 0.446 + 0.941 + 1.559 + 2.39 = 25.6094
      {{2026, 10.1234, 8.1, TownSize::Larger}, 25.6094, ""},
      // 2027 takes 2026's: 5 + 5 + 2.05 + 0.446 + 0.941 + 1.559 + 0.61 = 15.606
      {{2027, 5, 5, TownSize::OffPeak}, 15.606, "Werte von 2026"},
      // 2023 takes 2024's: 0 + 0 + 2.05 + 0.275 + 0.656 + 0.643 + 1.59 = 5.214
      {{2023, 0, 0, TownSize::UpTo100000}, 5.214, "Werte von 2024"},
  };
  for (const Case& c : cases) {
    const AdderSum sum = SumAdders(c.input);
    EXPECT_DOUBLE_EQ(sum.total, c.total);
    EXPECT_EQ(sum.figuresNote, c.note);
    // Seven parts in a fixed order, Stromsteuer third and Konzessionsabgabe last.
    ASSERT_EQ(sum.parts.size(), 7u);
    EXPECT_EQ(sum.parts[2].name, "Stromsteuer");
    EXPECT_EQ(sum.parts[6].name, "Konzessionsabgabe");
  }
}

}  // namespace
