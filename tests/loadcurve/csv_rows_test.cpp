/*
 * Tests that ReadCsvRows turns UTF-8 (with or without BOM), Windows-1252 and UTF-16LE bytes into
 * the same UTF-8 cells. It takes the separator from a sep= line, from a header row picked out by a
 * predicate, or else from the cut that gives the most cells. It unquotes doubled quotes, records
 * each row's 1-based source line and yields parallel rows and lines for any input.
 */
#include "loadcurve/csv_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only right for ASCII: each character gets a zero high byte and no BOM is added, so the encoding
// must be recognised from the bytes alone.
std::string Utf16Le(std::string_view ascii) {
  std::string bytes;
  for (char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// Passed as the predicate that marks the header row, whose cells then decide the separator.
bool HasBeginColumn(const CellRow& row) {
  return !row.empty() && row[0] == "Beginn der Messreihe";
}

TEST(CsvRowsTest, EncodingsBecomeTheSameCells) {
  struct Case {
    std::string bytes;
    CsvEncoding encoding;
  };
  // "Zählpunkt" in UTF-8 (C3 A4), in Windows-1252 (E4) and in UTF-16LE (E4 00).
  const std::string utf16 = Utf16Le("Z") + std::string("\xE4\0", 2) + Utf16Le("hlpunkt;1\r\n");
  // All five byte forms must yield the cell "Zählpunkt" in UTF-8 and report the encoding they were
  // read as.
  for (const Case& c :
       {Case{"\xEF\xBB\xBFZ\xC3\xA4hlpunkt;1\r\n", CsvEncoding::Utf8},
        Case{"Z\xC3\xA4hlpunkt;1\r\n", CsvEncoding::Utf8},
        Case{"Z\xE4hlpunkt;1\r\n", CsvEncoding::Windows1252}, Case{utf16, CsvEncoding::Utf16},
        Case{"\xFF\xFE" + utf16, CsvEncoding::Utf16}}) {
    const CellRows rows = ReadCsvRows(c.bytes, nullptr);
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.encoding, c.encoding);
    EXPECT_EQ(rows.rows[0], (CellRow{"Z\xC3\xA4hlpunkt", "1"}));
  }
}

TEST(CsvRowsTest, SeparatorComesFromTheHeaderLine) {
  // The preamble has one cell under every separator; the header names it.
  const std::string text =
      "Vertragskonto: 1, 2, 3, 4\n"
      "Beginn der Messreihe;Ende der Messreihe;Messwert in kWh\n"
      "15.08.2023 00:00;15.08.2023 00:15;0,089\n";
  const CellRows rows = ReadCsvRows(text, HasBeginColumn);
  EXPECT_EQ(rows.separator, ';');
  ASSERT_EQ(rows.rows.size(), 3u);
  EXPECT_EQ(rows.rows[2], (CellRow{"15.08.2023 00:00", "15.08.2023 00:15", "0,089"}));
  EXPECT_EQ(rows.lines[2], 3);
  // Without a header the widest cut wins: ',' gives the preamble 4 cells,
  // ';' the header 3 and the data 3; so ',' here, and ';' once the header
  // is known.
  EXPECT_EQ(LastgangSeparator(text, nullptr), ',');
  EXPECT_EQ(LastgangSeparator("a\tb\tc\n1,5\t2\t3\n", nullptr), '\t');
}

TEST(CsvRowsTest, SepLineAndQuotedFields) {
  const std::string text =
      "sep=;\r\n"
      "\"Datum und Uhrzeit\";\"Lastg\xC3\xA4nge (306,499 kWh)\";\"Status\"\r\n"
      "\"2023-06-08 00:00:00\";0.219;\"Wert ist \"\"g\xC3\xBCltig\"\"\"\r\n"
      "\r\n";
  const CellRows rows = ReadCsvRows(text, nullptr);
  EXPECT_EQ(rows.separator, ';');
  ASSERT_EQ(rows.rows.size(), 2u);
  EXPECT_EQ(rows.rows[0][1], "Lastg\xC3\xA4nge (306,499 kWh)");
  EXPECT_EQ(rows.rows[1][2], "Wert ist \"g\xC3\xBCltig\"");
  EXPECT_EQ(rows.lines[1], 3);
}

// Empty input, a lone NUL or quote, a BOM followed by a single odd byte, and an unfinished sep=
// must all keep rows and lines the same length.
TEST(CsvRowsTest, OddBytesNeverFail) {
  for (const std::string& bytes :
       {std::string(), std::string("\0", 1), std::string("\"", 1), std::string("\xFF\xFE\x41"),
        std::string("a\0b\0\0\0", 6), std::string("sep=")}) {
    const CellRows rows = ReadCsvRows(bytes, nullptr);
    EXPECT_EQ(rows.rows.size(), rows.lines.size());
  }
}

}  // namespace
