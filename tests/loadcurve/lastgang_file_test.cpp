/*
 * Checks the Lastgang CSV format and the file on disk against worked rows. DecodeLastgang turns
 * text into rows plus damaged lines, EncodeLastgang writes both back, and several tests require
 * the pair to reproduce the input byte for byte. The MEZ or MESZ tag fixes each German wall time
 * to one UTC minute. kWh text is read in several spreadsheet forms and rounded to millionths. Each
 * unreadable line is kept with a German reason. The fixture class points the data folders at a
 * temporary home before LastgangPath, ReadLastgang and WriteLastgang run.
 */
#include "loadcurve/lastgang_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "record/safe_file.h"
#include "tests/support/temp_home.h"

namespace fs = std::filesystem;

namespace {

// UTF-8 byte order mark plus the header line with CRLF: the exact start the writer produces, so
// expected file texts begin with it.
constexpr std::string_view kHead =
    "\xEF\xBB\xBF"
    "Beginn;Zeit;Minuten;Zählwerk;kWh;Qualität;Quelle\r\n";

// The arguments are a UTC date and clock, not German wall time: Utc(2024, 1, 1, 9, 0) is written
// back as 10:00 MEZ.
UtcMinutes Utc(int year, int month, int day, int hour, int minute) {
  return UtcOf(DayOf(year, month, day), hour * 60 + minute, 0);
}

// An unreadable fixture yields an empty string, which the round-trip test turns into a failed
// assertion instead of decoding nothing.
std::string Fixture(const char* name) {
  const std::optional<std::string> bytes =
      ReadWholeFile(fs::path(WATTIMO_LOADCURVE_FIXTURES) / name);
  return bytes.value_or("");
}

// Returns the first row with that start and register, or nullptr; the length is not compared, so
// callers check minutes separately.
const LastgangRow* Find(const Lastgang& lastgang, UtcMinutes start, LoadRegister reg) {
  for (const LastgangRow& row : lastgang.rows) {
    if (row.interval.start == start && row.interval.reg == reg) return &row;
  }
  return nullptr;
}

// Counts rows by the German day their start falls on, so 27.10.2024 with its 25 hours has 25 × 4 =
// 100 quarter-hours and 31.03.2024 has 23 × 4 = 92.
int RowsOfDay(const Lastgang& lastgang, DayNumber day, LoadRegister reg, int minutes) {
  return static_cast<int>(
      std::count_if(lastgang.rows.begin(), lastgang.rows.end(), [&](const LastgangRow& row) {
        return GermanDay(row.interval.start) == day && row.interval.reg == reg &&
               row.interval.minutes == minutes;
      }));
}

// The fixture mixes 15-minute, 60-minute and whole-day rows of both registers across both clock
// changes.
TEST(loadcurve_LastgangFile, ReadsAndWritesBackEveryByte) {
  const std::string bytes = Fixture("lastgang_round_trip.csv");
  ASSERT_FALSE(bytes.empty());
  const Lastgang lastgang = DecodeLastgang(bytes);
  // An empty text means no damaged line, so every fixture line became a row.
  EXPECT_EQ(DamagedLinesText(lastgang.damaged), "");
  // 100 + 92 quarter-hours of Bezug, 16 of Einspeisung, 24 hours, four days.
  EXPECT_EQ(lastgang.rows.size(), 236u);
  EXPECT_EQ(RowsOfDay(lastgang, DayOf(2024, 10, 27), LoadRegister::Bezug, 15), 100);
  EXPECT_EQ(RowsOfDay(lastgang, DayOf(2024, 10, 27), LoadRegister::Einspeisung, 15), 16);
  EXPECT_EQ(RowsOfDay(lastgang, DayOf(2024, 3, 31), LoadRegister::Bezug, 15), 92);
  EXPECT_EQ(RowsOfDay(lastgang, DayOf(2024, 4, 1), LoadRegister::Bezug, 60), 24);
  // Encoding must reproduce row order, number format, quoting and line endings exactly, or this
  // comparison fails.
  EXPECT_EQ(EncodeLastgang(lastgang), bytes);
}

// On 27.10.2024 the wall time 02:00 occurs twice, and only the zone field decides which UTC minute
// a row gets.
TEST(loadcurve_LastgangFile, TheZoneTellsTheOctoberHoursApart) {
  const Lastgang lastgang = DecodeLastgang(Fixture("lastgang_round_trip.csv"));
  struct Case {
    UtcMinutes start;
    LoadRegister reg;
    int minutes;
    std::optional<MicroKwh> energy;
    LoadQuality quality;
    const char* source;
  };
  // Rows are matched to the file they were imported from by the source field, kept as text.
  const char* october = "AT0010000000000000001000000000000_Oktober.csv";
  const std::vector<Case> cases = {
      // "27.10.2024 02:00;MESZ" is 00:00 UTC, "27.10.2024 02:00;MEZ" 01:00 UTC.
      {Utc(2024, 10, 27, 0, 0), LoadRegister::Bezug, 15, 41000, LoadQuality::Gemessen, october},
      {Utc(2024, 10, 27, 1, 0), LoadRegister::Bezug, 15, 53000, LoadQuality::Gemessen, october},
      // "02:45;MEZ;15;Bezug;0,271014": six decimals kept.
      {Utc(2024, 10, 27, 1, 45), LoadRegister::Bezug, 15, 271014, LoadQuality::Gemessen, october},
      // "01:15;MESZ;...;;fehlt" is 23:15 UTC of the day before.
      {Utc(2024, 10, 26, 23, 15), LoadRegister::Bezug, 15, std::nullopt, LoadQuality::Fehlt,
       october},
      // "31.03.2024 03:00;MESZ" follows "01:45;MEZ": 01:00 UTC after 00:45 UTC.
      {Utc(2024, 3, 31, 1, 0), LoadRegister::Bezug, 15, 41000, LoadQuality::Gemessen,
       "Netz_NOE_2024.csv"},
      // The 25-hour day 29.10.2023 begins 00:00 MESZ = 28.10. 22:00 UTC; the
      // 23-hour 26.03.2023 at 00:00 MEZ = 25.03. 23:00 UTC.
      {Utc(2023, 10, 28, 22, 0), LoadRegister::Bezug, 1500, 6942000, LoadQuality::Gemessen,
       "Tage 2023.csv"},
      {Utc(2023, 10, 28, 22, 0), LoadRegister::Einspeisung, 1500, std::nullopt, LoadQuality::Fehlt,
       "Tage 2023.csv"},
      {Utc(2023, 3, 25, 23, 0), LoadRegister::Bezug, 1380, 6100500, LoadQuality::Ersatzwert,
       "Tage 2023.csv"},
      // "Einspeisung; Oktober.csv" comes quoted and is read without its quotes;
      // quarter-hour 40 of the October day is 09:00 MEZ = 08:00 UTC.
      {Utc(2024, 10, 27, 8, 0), LoadRegister::Einspeisung, 15, 120999 + 40 * 10001,
       LoadQuality::Gemessen, "Einspeisung; Oktober.csv"},
  };
  for (const Case& c : cases) {
    const LastgangRow* row = Find(lastgang, c.start, c.reg);
    // The row must exist before its fields are read; the German stamp names the failing case.
    ASSERT_NE(row, nullptr) << GermanStamp(c.start);
    EXPECT_EQ(row->interval.minutes, c.minutes) << GermanStamp(c.start);
    EXPECT_EQ(row->interval.energy, c.energy) << GermanStamp(c.start);
    EXPECT_EQ(row->interval.quality, c.quality) << GermanStamp(c.start);
    EXPECT_EQ(row->source, c.source) << GermanStamp(c.start);
  }
}

// Three decimals at least, more only when the millionths need them: 1500 µkWh needs four (0,0015),
// and 7217010 drops its trailing zero to five (7,21701).
TEST(loadcurve_LastgangFile, KwhWithThreeDecimalsOrAsManyAsTheValueHas) {
  struct Case {
    MicroKwh energy;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{17000, "0,017"},
                                         {938000, "0,938"},
                                         {120999, "0,120999"},
                                         {1500, "0,0015"},
                                         {0, "0,000"},
                                         {12000000, "12,000"},
                                         {7217010, "7,21701"}}) {
    EXPECT_EQ(LastgangKwhText(c.energy), c.text) << c.energy;
  }
}

// Each kWh text sits in an otherwise identical line, so only the value parse differs between
// cases.
TEST(loadcurve_LastgangFile, ReadsWhatASpreadsheetSavedBack) {
  struct Case {
    const char* kwh;
    MicroKwh energy;
  };
  const std::vector<Case> cases = {
      {"0,017", 17000},
      {"0.219", 219000},
      {"3", 3000000},
      {",5", 500000},
      // 0.120999|999999185: the seventh decimal 9 rounds up to 0.121000.
      {"0,120999999999185", 121000},
      // Half a millionth rounds away from zero, less than half goes.
      {"0,0000005", 1},
      {"0,0000004", 0},
  };
  for (const Case& c : cases) {
    // No byte order mark, seconds in the stamp, the zone in small letters.
    const std::string text = std::string("Beginn;Zeit;Minuten;Zählwerk;kWh;Qualität;Quelle\n") +
                             "01.10.2024 00:00:00;mesz;15;bezug;" + c.kwh + ";Gemessen;a.csv\n";
    const Lastgang lastgang = DecodeLastgang(text);
    ASSERT_EQ(lastgang.rows.size(), 1u) << c.kwh << DamagedLinesText(lastgang.damaged);
    // 01.10.2024 00:00 MESZ is UTC+2, so the start is 30.09.2024 22:00 UTC for every case.
    EXPECT_EQ(lastgang.rows[0].interval.start, Utc(2024, 9, 30, 22, 0));
    EXPECT_EQ(lastgang.rows[0].interval.energy, c.energy) << c.kwh;
  }
  // Windows-1252 as a spreadsheet on a German Windows saves it, no zone
  // where the wall time is unique.
  const Lastgang saved = DecodeLastgang(
      "Beginn;Zeit;Minuten;Z\xE4hlwerk;kWh;Qualit\xE4t;Quelle\r\n"
      "15.01.2024 10:00;;60;Einspeisung;1,5;Ersatzwert;M\xFCller.csv\r\n");
  ASSERT_EQ(saved.rows.size(), 1u) << DamagedLinesText(saved.damaged);
  EXPECT_EQ(saved.rows[0].interval.start, Utc(2024, 1, 15, 9, 0));
  EXPECT_EQ(saved.rows[0].interval.minutes, 60);
  EXPECT_EQ(saved.rows[0].interval.reg, LoadRegister::Einspeisung);
  // "1,5" kWh is 1.5 × 10^6 = 1500000 µkWh.
  EXPECT_EQ(saved.rows[0].interval.energy, 1500000);
  EXPECT_EQ(saved.rows[0].source, "Müller.csv");
}

// After the first data line each line carries exactly one fault, so each reason stands alone; only
// that first line becomes a row.
TEST(loadcurve_LastgangFile, KeepsAndNamesTheLinesItCannotRead) {
  const std::string bytes = std::string(kHead) +
                            "01.07.2024 10:00;MESZ;15;Bezug;0,100;gemessen;a.csv\r\n"     // 2
                            "31.03.2024 02:15;MEZ;15;Bezug;0,100;gemessen;a.csv\r\n"      // 3
                            "01.07.2024 10:00;MEZ;15;Bezug;0,100;gemessen;a.csv\r\n"      // 4
                            "01.07.2024 10:15;MESZ;15;Bezug;0,100;fehlt;a.csv\r\n"        // 5
                            "01.07.2024 10:30;MESZ;15;Bezug;;gemessen;a.csv\r\n"          // 6
                            "01.07.2024 10:00;MESZ;60;Bezug;0,400;gemessen;a.csv\r\n"     // 7
                            "01.07.2024 10:05;MESZ;15;Bezug;0,100;gemessen;a.csv\r\n"     // 8
                            "01.07.2024 10:00;MESZ;15;HT;0,100;gemessen;a.csv\r\n"        // 9
                            "01.07.2024 10:00;MESZ;15;Einspeisung;-0,1;gemessen;\r\n"     // 10
                            "01.07.2024 11:00;MESZ;15;Einspeisung;0,1;geschätzt;\r\n"     // 11
                            "27.10.2024 02:30;;15;Bezug;0,1;gemessen;\r\n"                // 12
                            "Zähler am 02.07. getauscht\r\n"                              // 13
                            "\"01.07.2024 12:00;MESZ;15;Bezug;0,1;gemessen;a.csv\"\r\n"   // 14
                            "01.07.2024 12:15;MESZ;15;Bezug;0,100;gemessen;\"a.csv\r\n";  // 15
  const Lastgang lastgang = DecodeLastgang(bytes);
  // Everything else went to damaged, in file order.
  ASSERT_EQ(lastgang.rows.size(), 1u);
  EXPECT_EQ(DamagedLinesText(lastgang.damaged),
            "Zeile 3: 02:15 MEZ gibt es am 31.03.2024 nicht.\n"
            "Zeile 4: 10:00 MEZ gibt es am 01.07.2024 nicht.\n"
            "Zeile 5: ein Wert mit der Qualität „fehlt“.\n"
            "Zeile 6: kein Wert, aber die Qualität „gemessen“.\n"
            "Zeile 7: das Zählwerk hat für diese Zeit schon Zeile 2.\n"
            "Zeile 8: „15“ Minuten ab „01.07.2024 10:05“ sind weder Viertelstunde noch Stunde "
            "noch der ganze Tag.\n"
            "Zeile 9: „HT“ ist kein Zählwerk (Bezug oder Einspeisung).\n"
            "Zeile 10: „-0,1“ ist kein Wert in kWh.\n"
            "Zeile 11: „geschätzt“ ist keine Qualität (gemessen, Ersatzwert oder fehlt).\n"
            "Zeile 12: ohne „MEZ“ oder „MESZ“ ist die Zeit nicht eindeutig.\n"
            "Zeile 13: die Zeile hat 1 statt 7 Felder.\n"
            "Zeile 14: die Zeile hat 1 statt 7 Felder.\n"
            "Zeile 15: ein Anführungszeichen wird nicht geschlossen.");
  // Written back after the rows, as they stood; the quoted line 14 stands
  // for its text and goes back quoted, so it stays one field.
  const std::string written = EncodeLastgang(lastgang);
  // Decoding the written text again must give the same rows and damaged lines, which requires
  // damaged text to be written verbatim.
  const Lastgang back = DecodeLastgang(written);
  EXPECT_EQ(back.rows, lastgang.rows);
  ASSERT_EQ(back.damaged.size(), lastgang.damaged.size());
  for (std::size_t i = 0; i < back.damaged.size(); ++i) {
    EXPECT_EQ(back.damaged[i].text, lastgang.damaged[i].text) << i;
    EXPECT_EQ(back.damaged[i].reason, lastgang.damaged[i].reason) << i;
  }
  // The row was first already, so the file comes back as it was.
  EXPECT_EQ(written, bytes);
  // Encoding is stable: a second round trip writes the same bytes.
  EXPECT_EQ(EncodeLastgang(back), written);
}

// SetUp creates only the primary folder, so the fallback folder stays absent for the tests that
// write there.
class LastgangFileTest : public ::testing::Test {
 protected:
  // Declared before m_paths so the temporary home exists when m_paths is built from it.
  testsupport::TempHome m_home;
  DataFolderPaths m_paths{m_home.dataHome(), m_home.dataHome() / "Quendra-Strompreis",
                          m_home.home() / "Wattimo-Strompreis"};
  void SetUp() override {
    fs::create_directories(m_paths.primary);
    // Registers the paths before any test calls LastgangPath.
    SetDataFolderPaths(m_paths);
  }
};
using loadcurve_LastgangFileOnDisk = LastgangFileTest;

TEST_F(loadcurve_LastgangFileOnDisk, LivesBesideTheZaehlerbuchAndIsReplacedWhole) {
  EXPECT_EQ(LastgangPath(DataFolder::Primary), m_paths.primary / "Lastgang.csv");
  EXPECT_EQ(LastgangPath(DataFolder::Fallback), m_paths.fallback / "Lastgang.csv");
  const fs::path path = LastgangPath(DataFolder::Primary);
  // A missing file is not an error: it does not exist and still counts as readable.
  const LastgangFile missing = ReadLastgang(path);
  EXPECT_FALSE(missing.exists);
  EXPECT_TRUE(missing.readable);

  Lastgang lastgang;
  lastgang.rows = {
      {{Utc(2024, 1, 1, 9, 0), 15, LoadRegister::Bezug, 17000, LoadQuality::Gemessen}, "a.csv"}};
  lastgang.damaged = {{5, "kaputt;", "die Zeile hat 1 statt 7 Felder"}};
  ASSERT_TRUE(WriteLastgang(path, lastgang));
  // The row is written as German wall time (09:00 UTC → 10:00 MEZ), 17000 µkWh as 0,017 and the
  // quality in lower case; the damaged text follows unchanged.
  EXPECT_EQ(
      ReadWholeFile(path),
      std::string(kHead) + "01.01.2024 10:00;MEZ;15;Bezug;0,017;gemessen;a.csv\r\nkaputt;\r\n");
  const LastgangFile read = ReadLastgang(path);
  EXPECT_TRUE(read.exists);
  EXPECT_EQ(read.lastgang.rows, lastgang.rows);
  ASSERT_EQ(read.lastgang.damaged.size(), 1u);
  EXPECT_EQ(read.lastgang.damaged[0].line, 3);

  // A folder that is gone: nothing written, nothing made.
  EXPECT_FALSE(WriteLastgang(m_paths.fallback / "Lastgang.csv", lastgang));
  // The failed write did not create the missing folder.
  EXPECT_FALSE(fs::exists(m_paths.fallback));
}

// A folder in the file's place makes the path exist but not be readable.
TEST_F(loadcurve_LastgangFileOnDisk, AFileThatCannotBeReadIsNeitherReadNorReplaced) {
  const fs::path path = LastgangPath(DataFolder::Primary);
  fs::create_directory(path);
  const LastgangFile file = ReadLastgang(path);
  EXPECT_TRUE(file.exists);
  EXPECT_FALSE(file.readable);
  EXPECT_EQ(file.message, "Der Lastgang\n" + path.string() + "\nkann nicht gelesen werden.");
  // An unreadable file is not overwritten; the folder is still there afterwards.
  EXPECT_FALSE(WriteLastgang(path, Lastgang{}));
  EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
