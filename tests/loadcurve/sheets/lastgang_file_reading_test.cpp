#include "loadcurve/sheets/lastgang_file_reading.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "loadcurve/lastgang_layout.h"
#include "loadcurve/local_time.h"

namespace {

namespace fs = std::filesystem;

fs::path Fixture(const char* name) {
  return fs::path(WATTIMO_LOADCURVE_FIXTURES) / name;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An interval as a test compares it: start, length, register, energy, quality.
struct Seen {
  UtcMinutes start;
  int minutes;
  LoadRegister reg;
  std::optional<MicroKwh> energy;
  LoadQuality quality;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> IntervalsOf(const LastgangReading& reading) {
  std::vector<Seen> seen;
  for (const LoadInterval& i : reading.intervals) {
    seen.push_back({i.start, i.minutes, i.reg, i.energy, i.quality});
  }
  return seen;
}

class LastgangFileReading : public ::testing::Test {
 protected:
  fs::path Write(const char* name, const std::string& bytes) {
    const fs::path path = fs::path(m_dir.path().toStdString()) / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  QTemporaryDir m_dir;
};

TEST_F(LastgangFileReading, AWorkbookIsReadFromItsFirstSheetWithAKnownHeader) {
  // A sheet of notes comes first; the values' sheet holds the 25-hour day
  // 27.10.2024 from 00:00 CEST (26.10. 22:00 UTC), whose wall times
  // 02:00–02:45 stand twice: 100 quarter-hours of 0.4 kW × ¼ h = 0.1 kWh,
  // the 10th (from 02:15 CEST) a substitute ("EST").
  const UtcMinutes day = GermanDayBeginUtc(DayOf(2024, 10, 27));
  std::vector<Seen> expected;
  for (int k = 0; k < 100; ++k) {
    expected.push_back({day + 15 * k, 15, LoadRegister::Bezug, 100000,
                        k == 9 ? LoadQuality::Ersatzwert : LoadQuality::Gemessen});
  }
  // The same day in a workbook of the 1904 date system.
  for (const char* name : {"steiermark_2024_leistung.xlsx", "steiermark_2024_leistung_1904.xlsx"}) {
    const LastgangReading reading = ReadLastgangFromFile(Fixture(name), {});
    EXPECT_EQ(reading.message, "") << name;
    EXPECT_EQ(reading.format,
              "Energienetze Steiermark 2024 Leistung (Beginn und Ende der Viertelstunde)")
        << name;
    EXPECT_EQ(reading.zaehlpunkt, "AT0080100000000000000000000123456") << name;
    EXPECT_EQ(IntervalsOf(reading), expected) << name;
    EXPECT_TRUE(reading.refused.empty()) << name;
    EXPECT_TRUE(reading.notes.empty()) << name;
  }
}

TEST_F(LastgangFileReading, AnyOtherFileIsReadAsCsv) {
  const std::string bytes = Bytes(Fixture("e_control.csv"));
  ASSERT_FALSE(bytes.empty());
  const LastgangReading fromFile = ReadLastgangFromFile(Fixture("e_control.csv"), {});
  const LastgangReading fromBytes = ReadLastgangCsv(bytes, {});
  EXPECT_EQ(fromFile.format, "E-Control (Ende der Viertelstunde)");
  // 96 quarter-hours of January and 2 of February.
  EXPECT_EQ(fromFile.intervals.size(), 98u);
  EXPECT_EQ(IntervalsOf(fromFile), IntervalsOf(fromBytes));
  // Named .txt, or without any ending: still CSV.
  EXPECT_EQ(IntervalsOf(ReadLastgangFromFile(Write("export.txt", bytes), {})),
            IntervalsOf(fromBytes));
  EXPECT_EQ(IntervalsOf(ReadLastgangFromFile(Write("export", bytes), {})), IntervalsOf(fromBytes));
}

TEST_F(LastgangFileReading, FilesThatCannotBeReadSayWhy) {
  const std::string workbook = Bytes(Fixture("lastgang_sheets.xlsx"));
  ASSERT_GT(workbook.size(), 600u);
  // A byte of the values' sheet changed inside its packed data (30 bytes of
  // local header and the name before it).
  const std::string sheet = "xl/worksheets/sheet2.xml";
  const std::size_t part = workbook.find(sheet);
  ASSERT_NE(part, std::string::npos);
  std::string flipped = workbook;
  flipped[part + sheet.size() + 40] ^= 0x5A;
  struct Case {
    const char* what;
    fs::path path;
    const char* why;  // the message after the path's line
  };
  const std::vector<Case> cases = {
      {"an old workbook, whatever it holds", Write("Lastgang.XLS", Bytes(Fixture("e_control.csv"))),
       "Bitte speichern Sie die Datei als .xlsx oder .csv."},
      {"no file", fs::path(m_dir.path().toStdString()) / "fehlt.csv",
       "Die Datei kann nicht gefunden werden."},
      {"a folder", fs::path(m_dir.path().toStdString()), "Die Datei kann nicht gelesen werden."},
      {"CSV saved as .xlsx", Write("text.xlsx", Bytes(Fixture("e_control.csv"))),
       "Die Datei ist keine .xlsx-Arbeitsmappe."},
      {"a truncated workbook", Write("halb.xlsx", workbook.substr(0, workbook.size() / 2)),
       "Die Datei ist keine .xlsx-Arbeitsmappe."},
      {"a workbook truncated under another name",
       Write("halb.csv", workbook.substr(0, workbook.size() / 2)),
       "Die Datei ist keine .xlsx-Arbeitsmappe."},
      {"an empty .xlsx", Write("leer.xlsx", ""), "Die Datei ist keine .xlsx-Arbeitsmappe."},
  };
  for (const Case& c : cases) {
    const LastgangReading reading = ReadLastgangFromFile(c.path, {});
    EXPECT_EQ(reading.message, c.path.string() + "\n" + c.why) << c.what;
    EXPECT_TRUE(reading.intervals.empty()) << c.what;
  }
  // A damaged byte inside a part: the part is named, nothing is taken.
  const fs::path damaged = Write("kaputt.xlsx", flipped);
  const LastgangReading reading = ReadLastgangFromFile(damaged, {});
  EXPECT_EQ(reading.message.rfind(
                damaged.string() + "\nDer Teil „" + sheet + "“ der Arbeitsmappe ist beschädigt", 0),
            0u)
      << reading.message;
  EXPECT_TRUE(reading.intervals.empty());
}

TEST_F(LastgangFileReading, AWorkbookNoPresetKnowsIsReadThroughAMapping) {
  // Its first sheet: "Zeitstempel | Zählerstand (kWh) | | Notiz", then
  // values at row 2 and row 5, and a text in row 6.
  const fs::path workbook = Fixture("handmade_cells.xlsx");
  const std::string header = HeaderLineText({"Zeitstempel", "Zählerstand (kWh)", "", "Notiz"});
  // Its dates stand in rows 2 and 5, never in two rows one after the other:
  // nothing looks like a header that a mapping could be made for.
  const LastgangReading unknown = ReadLastgangFromFile(workbook, {});
  EXPECT_EQ(unknown.message,
            "In der Datei steht keine Zeile mit Datum und Uhrzeit unter einer Kopfzeile. Ordnen "
            "Sie die Spalten einmal unter „Lastgang...“ zu.");
  EXPECT_TRUE(unknown.intervals.empty());

  LastgangMapping mapping;
  mapping.header = header;
  mapping.timeColumn = 0;
  mapping.valueColumn = 1;
  mapping.unit = LoadUnit::Kwh;
  mapping.endStamps = true;
  mapping.decimal = '.';
  const LastgangReading mapped = ReadLastgangFromFile(workbook, {mapping});
  EXPECT_EQ(mapped.message, "");
  EXPECT_EQ(mapped.format, "eigene Zuordnung (Ende der Viertelstunde)");
  // 01.01.2024 00:15 and 12:00 CET are the ends of the quarter-hours from
  // 00:00 and from 11:45 (705 minutes after midnight).
  const UtcMinutes day = GermanDayBeginUtc(DayOf(2024, 1, 1));
  EXPECT_EQ(IntervalsOf(mapped),
            (std::vector<Seen>{
                {day, 15, LoadRegister::Bezug, 11447758000, LoadQuality::Gemessen},
                {day + 705, 15, LoadRegister::Bezug, 17000, LoadQuality::Gemessen},
            }));
  // Lines are the sheet's row numbers.
  ASSERT_EQ(mapped.refused.size(), 1u);
  EXPECT_EQ(mapped.refused[0].line, 6);
}

}  // namespace
