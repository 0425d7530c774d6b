/*
 * These tests check that LastgangCells, built from CSV text, gives the same cell rows and line
 * numbers as ReadCsvRows. They also check that reading load-curve bytes directly with
 * ReadLastgangCsv matches feeding ReadCsvRows' rows to ReadLastgangRows. Fixture files come from
 * the WATTIMO_LOADCURVE_FIXTURES directory, and Described flattens a reading into lines so two
 * readings compare in full. EControlRows builds files longer than the header search window, so
 * rows past it are exercised too.
 */
#include "loadcurve/lastgang_cells.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "loadcurve/lastgang_layout.h"
#include "loadcurve/lastgang_reader.h"

namespace {

std::string Fixture(const std::string& name) {
  // Opened in binary so CR bytes and non-UTF-8 encodings reach the readers unchanged. A missing
  // file leaves an empty string, which the byte test rejects.
  std::ifstream file(std::string(WATTIMO_LOADCURVE_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Header predicate passed to the row readers, with empty options.
bool KnownHeader(const CellRow& row) {
  return IsKnownHeader(row, {});
}

// Everything a reading says, one line each, to compare two readings whole.
std::vector<std::string> Described(const LastgangReading& reading) {
  std::vector<std::string> lines = {"message " + reading.message, "header " + reading.header,
                                    "format " + reading.format, "zaehlpunkt " + reading.zaehlpunkt};
  for (const LoadInterval& interval : reading.intervals) {
    // A missing energy prints as "-", so an absent value and a zero are told apart.
    lines.push_back("interval " + std::to_string(interval.start) + " " +
                    std::to_string(interval.minutes) + " " + LoadRegisterName(interval.reg) + " " +
                    (interval.energy ? std::to_string(*interval.energy) : "-") + " " +
                    LoadQualityName(interval.quality));
  }
  for (const RefusedLastgangLine& refused : reading.refused) {
    lines.push_back("refused " + std::to_string(refused.line) + " " + refused.text + " " +
                    refused.reason);
  }
  for (const std::string& note : reading.notes) lines.push_back("note " + note);
  return lines;
}

// Quarter-hours in the E-Control layout from 01.01.2024 00:15, `rows` of
// them, more than the rows a header is searched in.
std::string EControlRows(int rows) {
  std::string text = "Ende Ablesezeitraum;Messintervall;Abrechnungsmaßeinheit;Verbrauch [kWh]\n";
  for (int i = 1; i <= rows; ++i) {
    // Row i lies i quarter-hours after 01.01. 00:00 and stands on line i+1 after the header. For
    // example, i = 97 gives minute 1455, which is 2024-01-02T00:15. The value is 0,(i mod 1000) in
    // three digits, so i = 5 writes 0,005.
    const int minute = i * 15;
    char line[64];
    std::snprintf(line, sizeof line, "2024-01-%02dT%02d:%02d+01:00;QH;KWH;0,%03d\n",
                  1 + minute / 1440, minute / 60 % 24, minute % 60, i % 1000);
    text += line;
  }
  return text;
}

// Texts whose cells ReadCsvRows copies: quoted, quotes doubled, text after
// the closing quote, a record over two lines, a "sep=" line, other encodings.
const std::vector<std::string> kTexts = {
    "sep=;\nA;\"B;C\";\"say \"\"hi\"\"\"\n\n\"two\nlines\";x\"y\"\n\"open;end\r\n",
    "Z\xE4hlpunkt;\"\xE4\"\"\";1\r\n2;3\r\n",
    std::string("A\0;\0\"\0B\0\"\0\"\0C\0\"\0\n\0", 18) + std::string("1\0;\0002\0", 6),
};

TEST(LastgangCellsTest, CellsAndLinesAreThoseOfTheCsvRows) {
  // The third text needs an explicit length because it holds NUL bytes between its characters;
  // "\0002" is the octal NUL followed by '2'.
  std::vector<std::string> texts = kTexts;
  // 300 generated rows push the quoted cells at the end past the leading rows.
  texts.push_back(EControlRows(300) + "\"x;y\";\"\"\"\";z\n");
  for (const std::string& text : texts) {
    const CellRows rows = ReadCsvRows(text, KnownHeader);
    const LastgangCells cells(text, KnownHeader);
    ASSERT_EQ(cells.size(), rows.rows.size()) << text;
    ASSERT_GE(rows.rows.size(), 2u) << text;
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
      const CellViews row = cells.Row(i);
      EXPECT_EQ(CellRow(row.begin(), row.end()), rows.rows[i]) << text << " row " << i;
      EXPECT_EQ(cells.Line(i), rows.lines[i]) << text << " row " << i;
    }
    // The leading rows whole: as many as a header is searched in, and one.
    const std::size_t leading = std::min(rows.rows.size(), kLastgangHeaderSearch + 1);
    EXPECT_EQ(cells.leading(),
              std::vector<CellRow>(rows.rows.begin(), rows.rows.begin() + leading));
    // A sheet's rows are all leading, their lines as the rows say.
    const LastgangCells ofRows(rows);
    // Built from CellRows, leading() is the very vector passed in (same address), not a copy.
    EXPECT_EQ(&ofRows.leading(), &rows.rows);
    ASSERT_EQ(ofRows.size(), rows.rows.size());
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
      EXPECT_EQ(ofRows.Line(i), rows.lines[i]);
      EXPECT_EQ(ofRows.Row(i).size(), rows.rows[i].size());
    }
  }
  // Rows without lines count from 1.
  CellRows sheet;
  sheet.rows = {{"a"}, {"b", "c"}};
  const LastgangCells ofSheet(sheet);
  EXPECT_EQ(ofSheet.Line(1), 2);
  EXPECT_EQ(ofSheet.Row(1)[1], "c");
}

TEST(LastgangCellsTest, ReadingTheBytesGivesWhatTheirRowsGive) {
  std::vector<std::string> files;
  for (const char* name : {"burgenland.csv",
                           "e_control.csv",
                           "graz_2024.csv",
                           "graz_2026.csv",
                           "kaernten_2025.csv",
                           "kaernten_old.csv",
                           "linz.csv",
                           "netz_noe_2023.csv",
                           "netz_noe_2024.csv",
                           "netz_noe_community.csv",
                           "netz_noe_feed_in.csv",
                           "salzburg_2023.csv",
                           "salzburg_2026.csv",
                           "steiermark.csv",
                           "steiermark_2024.csv",
                           "steiermark_2024_leistung.csv",
                           "tinetz.csv",
                           "tinetz_right.csv",
                           "vorarlberg.csv",
                           "wiener_netze.csv"}) {
    files.push_back(Fixture(name));
    ASSERT_FALSE(files.back().empty()) << name;
  }
  // Past the leading rows: a quoted refused row, a row read twice, the
  // header again, a row without a time.
  files.push_back(EControlRows(300) + "\"2024-01-02T00:15+01:00\";QH;\"KWH\";\"x\"\"y\"\n" +
                  "2024-01-02T00:15+01:00;QH;KWH;0,5\n" +
                  "Ende Ablesezeitraum;Messintervall;Abrechnungsmaßeinheit;Verbrauch [kWh]\n" +
                  "Summe;;;12,5\n2024-01-05T00:15+01:00;QH;KWH;0,5\n");
  for (const std::string& bytes : files) {
    const LastgangReading direct = ReadLastgangCsv(bytes, {});
    const LastgangReading viaRows = ReadLastgangRows(ReadCsvRows(bytes, KnownHeader), {});
    // Every fixture, and the built file, must read without an error message.
    EXPECT_EQ(direct.message, "") << bytes.substr(0, 80);
    EXPECT_EQ(Described(direct), Described(viaRows)) << bytes.substr(0, 80);
  }
  const LastgangReading last = ReadLastgangCsv(files.back(), {});
  // 300 rows and 05.01.; 02.01. 00:15 stands in line 98 already.
  EXPECT_EQ(last.intervals.size(), 301u);
  ASSERT_EQ(last.refused.size(), 3u);
  EXPECT_EQ(last.refused[0].line, 302);
  // The refused text is the row rejoined with ';' after unquoting, so "x""y" appears as x"y.
  EXPECT_EQ(last.refused[0].text, "2024-01-02T00:15+01:00;QH;KWH;x\"y");
  EXPECT_EQ(last.refused[1].line, 303);
  EXPECT_EQ(last.refused[1].text, "2024-01-02T00:15+01:00;QH;KWH;0,5");
  EXPECT_EQ(last.refused[2].line, 305);
  EXPECT_EQ(last.refused[2].text, "Summe;;;12,5");
}

}  // namespace
