// CSV text as spreadsheets save it: its encoding, its records and fields
// with their quoting, its separator.
#include "readings/csv_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(readings_CsvText, BytesBecomeUtf8WhateverTheyWereSavedIn) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  };
  // Each case gives the raw bytes and the UTF-8 the decoder must return; strings holding zero
  // bytes are built with an explicit length so they are not cut at the first zero.
  const Case cases[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBFZ\xC3\xA4hler", "Z\xC3\xA4hler"},
      {"UTF-8 without it", "Z\xC3\xA4hler", "Z\xC3\xA4hler"},
      {"Windows-1252: ä and €", "Z\xE4hler 5\x80", "Z\xC3\xA4hler 5\xE2\x82\xAC"},
      // The mark says UTF-8; a stray byte of Windows-1252 is still an ä.
      {"UTF-8 mark, one stray byte", "\xEF\xBB\xBF\xC3\xA4 \xE4", "\xC3\xA4 \xC3\xA4"},
      {"UTF-16 LE", std::string("\xFF\xFEZ\0\xE4\0", 6), "Z\xC3\xA4"},
      {"UTF-16 BE", std::string("\xFE\xFF\0Z\0\xE4", 6), "Z\xC3\xA4"},
      {"UTF-16 LE surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
      {"UTF-16 LE lone surrogate", std::string("\xFF\xFE\x3D\xD8", 4), "\xEF\xBF\xBD"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeCsvBytes(c.bytes), c.text) << c.what;
}

TEST(readings_CsvText, RecordsAndFieldsWithTheSpreadsheetsQuoting) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::vector<std::string>> fields;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {"CR LF, LF and a lone CR end lines",
       "a;b\r\nc\nd\re",
       {{"a", "b"}, {"c"}, {"d"}, {"e"}},
       {1, 2, 3, 4}},
      {"blank lines are left out", "a\r\n\r\n\nb\r\n", {{"a"}, {"b"}}, {1, 4}},
      {"empty fields count", ";;x;", {{"", "", "x", ""}}, {1}},
      {"a quoted separator and a doubled quote",
       "\"a;b\";\"say \"\"hi\"\"\"",
       {{"a;b", "say \"hi\""}},
       {1}},
      {"a line end inside quotes",
       "\"two\r\nlines\";x\r\nnext",
       {{"two\r\nlines", "x"}, {"next"}},
       {1, 3}},
      {"text after the closing quote stays", "\"a\"b;c", {{"ab", "c"}}, {1}},
      {"a quote inside a field is a character", "a\"b;c", {{"a\"b", "c"}}, {1}},
  };
  for (const Case& c : cases) {
    // The separator is given explicitly here; GuessSeparator is tested on its own further down.
    const std::vector<CsvRecord> records = SplitCsvRecords(c.text, ';');
    ASSERT_EQ(records.size(), c.fields.size()) << c.what;
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].fields, c.fields[i]) << c.what;
      EXPECT_EQ(records[i].line, c.lines[i]) << c.what;
      // No case leaves a quote open, so unclosedQuote must be false in every record.
      EXPECT_FALSE(records[i].unclosedQuote) << c.what;
    }
  }
}

TEST(readings_CsvText, AnUnclosedQuoteRunsToTheEndAndKeepsItsText) {
  const std::vector<CsvRecord> records = SplitCsvRecords("a;b\r\n\"open;c\r\nd;e\r\n", ';');
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(records[1].unclosedQuote);
  EXPECT_EQ(records[1].line, 2);
  // One line end at the very end is the record's own, so that writing the
  // text back with a line end reads as the same record.
  EXPECT_EQ(records[1].text, "\"open;c\r\nd;e");
  // Splitting the kept text again with a line end added gives one record with the same text.
  const std::vector<CsvRecord> again = SplitCsvRecords(records[1].text + "\r\n", ';');
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].text, records[1].text);
}

TEST(readings_CsvText, TheSeparatorThatCutsTheLinesEvenly) {
  struct Case {
    const char* what;
    const char* text;
    char separator;
  };
  // The decimal commas in the German case and the comma inside the bars case's note must not win.
  // In the title case the first line has no separator, yet ';' is still chosen from the lines
  // below it, and the one-column text with no separator at all gives ';'.
  const Case cases[] = {
      {"German, with decimal commas", "Datum;Stand\n06.01.2026;1000,5\n06.02.2026;1310,5\n", ';'},
      {"English", "Date,kWh\n2026-01-06,1000.5\n2026-02-06,\"1,310.5\"\n", ','},
      {"tabs", "Datum\tStand\n06.01.2026\t1000,5\n", '\t'},
      {"bars", "Datum|Stand|Notiz\n06.01.2026|1000,5|a, b\n", '|'},
      {"a title line above", "Zählerstände 2026\nDatum;Stand\n06.01.2026;1000\n", ';'},
      {"one column", "Stand\n1000\n", ';'},
  };
  for (const Case& c : cases) EXPECT_EQ(GuessSeparator(c.text), c.separator) << c.what;
}

TEST(readings_CsvText, FieldsAreQuotedOnlyWhenTheyMustBe) {
  // Only the separator, a quote or a line end forces quoting; a comma under ';' does not, and
  // quotes inside a quoted field are doubled.
  EXPECT_EQ(CsvField("1ESY1160", ';'), "1ESY1160");
  EXPECT_EQ(CsvField("Keller, links", ';'), "Keller, links");
  EXPECT_EQ(CsvField("a;b", ';'), "\"a;b\"");
  EXPECT_EQ(CsvField("Zähler \"alt\"", ';'), "\"Zähler \"\"alt\"\"\"");
  EXPECT_EQ(CsvField("zwei\r\nZeilen", ';'), "\"zwei\r\nZeilen\"");
  EXPECT_EQ(CsvField("", ';'), "");
  // What is quoted reads back as it was.
  for (const std::string text : {"a;b", "\"", "x\ny", "\"\";;\r"}) {
    const std::vector<CsvRecord> records = SplitCsvRecords(CsvField(text, ';') + ";z", ';');
    ASSERT_EQ(records.size(), 1u) << text;
    EXPECT_EQ(records[0].fields, (std::vector<std::string>{text, "z"})) << text;
  }
}

}  // namespace
