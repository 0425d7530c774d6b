// The Zählerbuch's file: its bytes, the lines it cannot read kept where a
// rewrite cannot lose them, the tolerance for what spreadsheets save back,
// and its place among the program's files.
#include "readings/zaehlerbuch_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "record/data_folders.h"
#include "record/safe_file.h"
#include "tests/support/temp_home.h"

namespace fs = std::filesystem;

namespace {

// Tests the Zählerbuch file. EncodeZaehlerbuch writes readings sorted by date, with decimal commas
// and CRLF line ends. DecodeZaehlerbuch reads them back and collects each unreadable line as a
// DamagedLine holding its line number, text and reason. A later encode puts those lines back
// verbatim after the sorted rows. Decoding also accepts what a spreadsheet may save back, and the
// on-disk fixture points the data folders at a temporary home so path choice, reading and writing
// act on real files. kHead is the exact start of every encode: a three-byte mark, then the six
// column names and CRLF.
constexpr char kHead[] =
    "\xEF\xBB\xBF"
    "Datum;Zähler;Zählwerk;Stand;Art;Notiz\r\n";

// Builds a Reading in field order; the defaults give an ordinary reading without a note, which
// encodes as two empty trailing fields.
Reading At(int year, int month, int day, const char* meter, Register reg, MilliKwh value,
           ReadingKind kind = ReadingKind::Ordinary, const char* note = "") {
  return {DayOf(year, month, day), meter, reg, value, kind, note};
}

TEST(readings_ZaehlerbuchFile, WritesTheRowsSortedInTheSpreadsheetsForm) {
  Zaehlerbuch book;
  // Out of order on purpose: the exchange day's Einbau before its Ausbau.
  book.readings = {
      At(2026, 6, 1, "1EBZ0100", Register::Bezug, 150125),
      At(2026, 5, 14, "1EBZ0100", Register::Bezug, 300, ReadingKind::Einbau,
         "Zähler \"neu\"; im Keller"),
      At(2026, 5, 14, "1ESY1160", Register::Bezug, 45210000, ReadingKind::Ausbau),
      At(2025, 12, 31, "1ESY1160", Register::Bezug, 45000000, ReadingKind::Abrechnung,
         "Jahresablesung"),
      At(2026, 1, 6, "", Register::Einspeisung, 12500),
  };
  // Values are MilliKwh written as kWh with a comma and only the decimals needed: 150125 becomes
  // 150,125, 300 becomes 0,3, and 45000000 becomes 45000. An empty meter and the Ordinary kind
  // leave their fields empty. The note with quotes and ';' is wrapped in quotes, with each inner
  // quote doubled.
  const std::string expected = std::string(kHead) +
                               "31.12.2025;1ESY1160;Bezug;45000;Abrechnung;Jahresablesung\r\n"
                               "06.01.2026;;Einspeisung;12,5;;\r\n"
                               "14.05.2026;1ESY1160;Bezug;45210;Ausbau;\r\n"
                               "14.05.2026;1EBZ0100;Bezug;0,3;Einbau;"
                               "\"Zähler \"\"neu\"\"; im Keller\"\r\n"
                               "01.06.2026;1EBZ0100;Bezug;150,125;;\r\n";
  EXPECT_EQ(EncodeZaehlerbuch(book), expected);

  // Decoding its own output yields no damaged lines; because rows come back sorted, the Einbau
  // with the quoted note sits at index 3, not at its list index 1.
  const Zaehlerbuch back = DecodeZaehlerbuch(expected);
  EXPECT_TRUE(back.damaged.empty());
  ASSERT_EQ(back.readings.size(), 5u);
  EXPECT_EQ(back.readings[3], book.readings[1]);  // the note with its quotes and ';'
  EXPECT_EQ(EncodeZaehlerbuch(back), expected);
  // Even an empty book is written with its column line.
  EXPECT_EQ(EncodeZaehlerbuch(Zaehlerbuch{}), kHead);
}

TEST(readings_ZaehlerbuchFile, DamagedLinesAreReportedAndKeptAfterTheRows) {
  const std::string file = std::string(kHead) +
                           "06.01.2026;;Bezug;1000;;\r\n"
                           "31.02.2026;;Bezug;1100;;\r\n"
                           "06.02.2026;;Bezug;1310;;\r\n"
                           "07.02.2026;;Bezug;viel;;\r\n"
                           "01.01.2026;;Bezug;900;;\r\n"
                           "08.02.2026;;Wärme;5;;\r\n"
                           "09.02.2026;;Bezug;5;;;Extra\r\n"
                           "10.02.2026;;Bezug;5;Tausch;\r\n"
                           "\r\n"
                           ";;;;;\r\n"
                           "11.02.2026;;Bezug\r\n";
  const Zaehlerbuch book = DecodeZaehlerbuch(file);
  // Three readings survive, sorted by date: 01.01 with 900 kWh first and 06.02 with 1310 kWh last,
  // stored as 900000 and 1310000 MilliKwh.
  ASSERT_EQ(book.readings.size(), 3u);
  EXPECT_EQ(book.readings[0].value, 900000);
  EXPECT_EQ(book.readings[2].value, 1310000);
  const std::vector<DamagedLine> damaged = {
      {3, "31.02.2026;;Bezug;1100;;", "„31.02.2026“ ist kein Datum"},
      {5, "07.02.2026;;Bezug;viel;;", "„viel“ ist kein Zählerstand"},
      {7, "08.02.2026;;Wärme;5;;", "Zählwerk „Wärme“ ist unbekannt"},
      {8, "09.02.2026;;Bezug;5;;;Extra", "„Extra“ steht in keiner Spalte des Zählerbuchs"},
      {9, "10.02.2026;;Bezug;5;Tausch;", "Art „Tausch“ ist unbekannt"},
      {12, "11.02.2026;;Bezug", "kein Zählerstand"},
  };
  EXPECT_EQ(book.damaged, damaged);
  // DamagedLinesText joins entries as "Zeile n: reason." separated by newlines, with no newline
  // after the last.
  EXPECT_EQ(DamagedLinesText({damaged[0], damaged[1]}),
            "Zeile 3: „31.02.2026“ ist kein Datum.\nZeile 5: „viel“ ist kein Zählerstand.");

  // Rewritten: the readings sorted, then each damaged line as it stood;
  // blank lines are no readings and nothing to keep.
  const std::string rewritten = std::string(kHead) +
                                "01.01.2026;;Bezug;900;;\r\n"
                                "06.01.2026;;Bezug;1000;;\r\n"
                                "06.02.2026;;Bezug;1310;;\r\n"
                                "31.02.2026;;Bezug;1100;;\r\n"
                                "07.02.2026;;Bezug;viel;;\r\n"
                                "08.02.2026;;Wärme;5;;\r\n"
                                "09.02.2026;;Bezug;5;;;Extra\r\n"
                                "10.02.2026;;Bezug;5;Tausch;\r\n"
                                "11.02.2026;;Bezug\r\n";
  // After re-reading, the damaged lines get new line numbers from their new position after the
  // readings, so only their texts are compared.
  EXPECT_EQ(EncodeZaehlerbuch(book), rewritten);
  const Zaehlerbuch again = DecodeZaehlerbuch(rewritten);
  EXPECT_EQ(again.readings, book.readings);
  ASSERT_EQ(again.damaged.size(), damaged.size());
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    EXPECT_EQ(again.damaged[i].text, damaged[i].text);
  }
}

TEST(readings_ZaehlerbuchFile, AnUnreadableValueTouchesNoOtherLine) {
  // A value mistyped in a spreadsheet, in three forms: the line is kept and
  // named, and every other reading keeps its meter and its note.
  struct Case {
    const char* value;
    const char* reason;
  };
  // The third value is refused not as plain text but because its points clash with the decimal
  // separator the decoder settled on for this file.
  const Case cases[] = {
      {"abc", "„abc“ ist kein Zählerstand"},
      {"ca. 1150", "„ca. 1150“ ist kein Zählerstand"},
      {"15.01.2026",
       "„15.01.2026“: die Trennzeichen passen nicht zum Dezimaltrennzeichen der Datei"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The damaged line sits between readings of the same meter, so the case shows that only this
    // line fails and that its neighbours keep meter and note.
    const std::string damaged = std::string("15.01.2026;1ESY1160;Bezug;") + c.value + ";;";
    const std::string file = std::string(kHead) + "01.01.2026;1ESY1160;Bezug;1000;;Neujahr\r\n" +
                             damaged + "\r\n" +
                             "01.02.2026;1ESY1160;Bezug;1300;;\r\n"
                             "01.03.2026;1ESY1160;Bezug;1600;;\r\n";
    const Zaehlerbuch book = DecodeZaehlerbuch(file);
    EXPECT_EQ(book.readings,
              (std::vector<Reading>{At(2026, 1, 1, "1ESY1160", Register::Bezug, 1000000,
                                       ReadingKind::Ordinary, "Neujahr"),
                                    At(2026, 2, 1, "1ESY1160", Register::Bezug, 1300000),
                                    At(2026, 3, 1, "1ESY1160", Register::Bezug, 1600000)}));
    EXPECT_EQ(book.damaged, (std::vector<DamagedLine>{{3, damaged, c.reason}}));
    // Written back: every reading with its meter, the damaged line after them.
    EXPECT_EQ(EncodeZaehlerbuch(book), std::string(kHead) +
                                           "01.01.2026;1ESY1160;Bezug;1000;;Neujahr\r\n"
                                           "01.02.2026;1ESY1160;Bezug;1300;;\r\n"
                                           "01.03.2026;1ESY1160;Bezug;1600;;\r\n" +
                                           damaged + "\r\n");
  }
}

TEST(readings_ZaehlerbuchFile, ADamagedLineThatWouldReadAmongTheNewLinesStaysOneField) {
  // The file's readings have decimal points, so "1001,5" is no reading in
  // it. Among the rewritten rows, which have decimal commas, it would be
  // one: it goes back as one quoted field, its text unchanged.
  const std::string file =
      "Datum;Zähler;Zählwerk;Stand;Art;Notiz\r\n"
      "06.01.2026;;Bezug;1000.5;;\r\n"
      "07.01.2026;;Bezug;1001,5;;\r\n"
      "08.01.2026;;Bezug;1002.5;;\r\n";
  // The other rows use a decimal point, so "1001,5" is refused here even though a comma-decimal
  // file would accept it.
  const Zaehlerbuch book = DecodeZaehlerbuch(file);
  ASSERT_EQ(book.readings.size(), 2u);
  ASSERT_EQ(book.damaged.size(), 1u);
  EXPECT_EQ(book.damaged[0].text, "07.01.2026;;Bezug;1001,5;;");
  // Since the rewritten rows use commas, the line would parse as a reading there, so the encoder
  // writes the whole line quoted as one field; decoding that gives back a damaged line with the
  // original text.
  const std::string rewritten = EncodeZaehlerbuch(book);
  EXPECT_EQ(rewritten, std::string(kHead) +
                           "06.01.2026;;Bezug;1000,5;;\r\n"
                           "08.01.2026;;Bezug;1002,5;;\r\n"
                           "\"07.01.2026;;Bezug;1001,5;;\"\r\n");
  const Zaehlerbuch again = DecodeZaehlerbuch(rewritten);
  EXPECT_EQ(again.readings, book.readings);
  ASSERT_EQ(again.damaged.size(), 1u);
  EXPECT_EQ(again.damaged[0].text, book.damaged[0].text);
  // Encoding the re-read book gives the same bytes, so repeated saves stay stable.
  EXPECT_EQ(EncodeZaehlerbuch(again), rewritten);
}

TEST(readings_ZaehlerbuchFile, ANoteOfManyLinesWithCommasKeepsTheFilesSeparator) {
  // Counted line by line, the note's lines cut by ',' would outnumber the
  // file's own; the header says ';'.
  Zaehlerbuch book;
  book.readings = {
      At(2026, 1, 31, "", Register::Bezug, 45318500, ReadingKind::Ordinary,
         "Ablesung, Keller\r\nZähler, alt\r\n2025-12-31, 45\r\nnach Urlaub, spät\r\na, b"),
      At(2026, 2, 28, "", Register::Bezug, 45590500)};
  // The note holds five CRLF lines with a comma each. The round trip shows the header's ';' still
  // decides the separator, and the note comes back whole as one field.
  const Zaehlerbuch back = DecodeZaehlerbuch(EncodeZaehlerbuch(book));
  EXPECT_TRUE(back.damaged.empty());
  EXPECT_EQ(back.readings, book.readings);
}

TEST(readings_ZaehlerbuchFile, ReadsWhatASpreadsheetSavedBack) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The first case has single-byte text and the two-digit year 26. The third has a quoted value
  // with a thousands point and no line end after its row. The fourth, without a header, is read in
  // the program's own column order.
  const Case cases[] = {
      {"Windows-1252, no mark, two-digit years",
       "Datum;Z\xE4hler;Z\xE4hlwerk;Stand;Art;Notiz\r\n06.01.26;;Bezug;1000,5;;K\xFC"
       "che\r\n"},
      {"commas between fields, decimal point",
       "Datum,Zähler,Zählwerk,Stand,Art,Notiz\n06.01.2026,,Bezug,1000.5,,Küche\n"},
      {"numbers as a spreadsheet formats them",
       "\xEF\xBB\xBF"
       "Datum;Zähler;Zählwerk;Stand;Art;Notiz\r\n06.01.2026;;Bezug;\"1.000,50\";;Küche"},
      {"no header line: the program's own columns", "06.01.2026;;Bezug;1000,5;;Küche\r\n"},
  };
  // Every variant must decode to this one reading: 1000,5 kWh as 1000500 MilliKwh on 06.01.2026
  // with the note Küche.
  const Reading expected{DayOf(2026, 1, 6),     "",     Register::Bezug, 1000500,
                         ReadingKind::Ordinary, "Küche"};
  for (const Case& c : cases) {
    const Zaehlerbuch book = DecodeZaehlerbuch(c.bytes);
    EXPECT_TRUE(book.damaged.empty()) << c.what;
    ASSERT_EQ(book.readings.size(), 1u) << c.what;
    EXPECT_EQ(book.readings[0], expected) << c.what;
  }
}

class ZaehlerbuchFileTest : public ::testing::Test {
 protected:
  // Declared before m_paths so it is constructed first; m_paths' initializer calls its dataHome()
  // and home().
  testsupport::TempHome m_home;
  DataFolderPaths m_paths{m_home.dataHome(), m_home.dataHome() / "Quendra-Strompreis",
                          m_home.home() / "Wattimo-Strompreis"};
  // Creates the primary and fallback folders and installs the paths, so the file functions under
  // test resolve into the temporary home.
  void SetUp() override {
    fs::create_directories(m_paths.primary);
    fs::create_directories(m_paths.fallback);
    SetDataFolderPaths(m_paths);
  }
};
using readings_ZaehlerbuchFileOnDisk = ZaehlerbuchFileTest;

TEST_F(readings_ZaehlerbuchFileOnDisk, LivesInTheDataFolderAndIsReplacedWhole) {
  EXPECT_EQ(ZaehlerbuchPath(DataFolder::Primary), m_paths.primary / "Zaehlerbuch.csv");
  EXPECT_EQ(ZaehlerbuchPath(DataFolder::Fallback), m_paths.fallback / "Zaehlerbuch.csv");
  const fs::path path = ZaehlerbuchPath(DataFolder::Primary);

  // A missing file is no failure: exists is false, readable is true and the book is empty.
  const ZaehlerbuchFile missing = ReadZaehlerbuch(path);
  EXPECT_FALSE(missing.exists);
  EXPECT_TRUE(missing.readable);
  EXPECT_TRUE(missing.book.readings.empty());

  Zaehlerbuch book;
  book.readings = {At(2026, 1, 6, "", Register::Bezug, 1000000)};
  book.damaged = {{4, "kaputt;", "kein Datum"}};
  // The damaged line is written verbatim after the readings; its stored line number 4 is not part
  // of the file.
  ASSERT_TRUE(WriteZaehlerbuch(path, book));
  EXPECT_EQ(ReadWholeFile(path), std::string(kHead) + "06.01.2026;;Bezug;1000;;\r\nkaputt;\r\n");
  const ZaehlerbuchFile read = ReadZaehlerbuch(path);
  EXPECT_TRUE(read.exists);
  EXPECT_EQ(read.book.readings, book.readings);
  ASSERT_EQ(read.book.damaged.size(), 1u);
  EXPECT_EQ(read.book.damaged[0].line, 3);
  EXPECT_EQ(read.book.damaged[0].text, "kaputt;");
  // Writing to the primary path leaves the fallback folder without a file.
  EXPECT_FALSE(fs::exists(m_paths.fallback / "Zaehlerbuch.csv"));
}

TEST_F(readings_ZaehlerbuchFileOnDisk, WithoutTheViewsChoiceTheFolderThatHoldsIt) {
  // Both folders exist, neither holds the file: the primary.
  EXPECT_EQ(ZaehlerbuchFolder(), DataFolder::Primary);
  // Once only the fallback holds the file it is chosen; once both hold it, the primary is chosen.
  ASSERT_TRUE(WriteZaehlerbuch(ZaehlerbuchPath(DataFolder::Fallback), Zaehlerbuch{}));
  EXPECT_EQ(ZaehlerbuchFolder(), DataFolder::Fallback);
  ASSERT_TRUE(WriteZaehlerbuch(ZaehlerbuchPath(DataFolder::Primary), Zaehlerbuch{}));
  EXPECT_EQ(ZaehlerbuchFolder(), DataFolder::Primary);
  // Only the fallback folder exists: it.
  fs::remove_all(m_paths.primary);
  fs::remove(ZaehlerbuchPath(DataFolder::Fallback));
  EXPECT_EQ(ZaehlerbuchFolder(), DataFolder::Fallback);
  EXPECT_FALSE(fs::exists(m_paths.primary));
}

TEST_F(readings_ZaehlerbuchFileOnDisk, AFileThatCannotBeReadIsNeitherReadNorReplaced) {
  // A folder of the file's name can be found but not read, by anyone.
  const fs::path path = ZaehlerbuchPath(DataFolder::Primary);
  // A directory at the file's path counts as existing but unreadable, and WriteZaehlerbuch returns
  // false and leaves the directory in place.
  fs::create_directory(path);
  const ZaehlerbuchFile file = ReadZaehlerbuch(path);
  EXPECT_TRUE(file.exists);
  EXPECT_FALSE(file.readable);
  EXPECT_EQ(file.message, "Das Zählerbuch\n" + path.string() + "\nkann nicht gelesen werden.");
  EXPECT_FALSE(WriteZaehlerbuch(path, Zaehlerbuch{}));
  EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
