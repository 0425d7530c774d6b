// The arithmetic and files behind "Lastgang...": a month's quarter-hours
// across the clock changes, the Zählpunkt kept in Lastgang.ini, the rows a
// removal takes, and the stored values an import would change.
#include "loadcurve/dialog/lastgang_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loadcurve/dialog/lastgang_months.h"
#include "loadcurve/dialog/lastgang_preview.h"
#include "loadcurve/lastgang_merge.h"

namespace {

// The test expects months to be counted in German local days, not UTC days, so each clock-change
// day moves the total by four quarter-hours: March 2024 gives 31×96−4 = 2972 and October 2024
// gives 31×96+4 = 2980.
TEST(LastgangMonthsTest, AMonthCountsTheQuarterHoursOfItsGermanDays) {
  struct Case {
    int year, month, quarterHours;
  } const cases[] = {
      {2024, 2, 29 * 96},       // leap February
      {2023, 2, 28 * 96},       //
      {2024, 3, 31 * 96 - 4},   // 31.03.2024 has 92
      {2024, 10, 31 * 96 + 4},  // 27.10.2024 has 100
      {2023, 6, 30 * 96},       //
  };
  for (const Case& c : cases) {
    // Streaming month and year names the failing case in the message, since each case shares the
    // same assertion.
    EXPECT_EQ(QuarterHoursOfMonth(c.year, c.month), c.quarterHours) << c.month << "." << c.year;
  }
}

// The cases cover a missing file, a single existing line, duplicate Zaehlpunkt lines and a last
// line without a newline. The expected results show duplicates collapsing into one replaced line,
// other lines kept in order, LF endings rewritten as CRLF, and a CRLF added after an unterminated
// last line.
TEST(LastgangSettingsTest, TheZaehlpunktLineIsReplacedAndTheRestKept) {
  struct Case {
    FileBytes before;
    const char* after;
  } const cases[] = {
      {std::nullopt, "Zaehlpunkt=AT2\r\n"},
      {std::string("Zaehlpunkt=AT1\r\n"), "Zaehlpunkt=AT2\r\n"},
      {std::string("Notiz=x\nZaehlpunkt=AT1\nZaehlpunkt=AT0\n"), "Notiz=x\r\nZaehlpunkt=AT2\r\n"},
      {std::string("Notiz=x"), "Notiz=x\r\nZaehlpunkt=AT2\r\n"},
  };
  for (const Case& c : cases) {
    const std::string after = SettingsWithZaehlpunkt(c.before, "AT2");
    EXPECT_EQ(after, c.after);
    // Round trip: whatever SettingsWithZaehlpunkt writes, ZaehlpunktOfSettings must read back as
    // the same value.
    EXPECT_EQ(ZaehlpunktOfSettings(after), "AT2");
  }
  EXPECT_EQ(ZaehlpunktOfSettings(std::nullopt), "");
  EXPECT_EQ(ZaehlpunktOfSettings(std::string("Notiz=x\r\n")), "");
}

// Builds a Bezug, Gemessen row starting `minute` minutes after the German day's UTC start,
// `minutes` long, tagged with its source file name.
LastgangRow Row(DayNumber day, int minute, int minutes, MicroKwh energy, const char* source) {
  return {{GermanDayBeginUtc(day) + minute, minutes, LoadRegister::Bezug, energy,
           LoadQuality::Gemessen},
          source};
}

// 26.10.2024 two quarter-hours of a.csv; 27.10.2024 (100 quarter-hours)
// as one day-long value of b.csv; 28.10.2024 an hour of a.csv.
TEST(LastgangRemovalTest, AFileOrAPeriodIsTakenOutWithItsQuarterHours) {
  const DayNumber day = DayOf(2024, 10, 26);
  Lastgang stored;
  // The third row is 1500 minutes long, so it covers 1500/15 = 100 quarter-hours: the whole long
  // day after the Saturday.
  stored.rows = {Row(day, 0, 15, 100, "a.csv"), Row(day, 15, 15, 200, "a.csv"),
                 Row(day + 1, 0, 1500, 5000, "b.csv"), Row(day + 2, 60, 60, 400, "a.csv")};
  // Damaged entries are not rows, and the test expects removal to pass them through unchanged.
  stored.damaged = {{7, "kaputt", "Grund"}};

  const LastgangRemoval a = RemoveLastgangSource(stored, "a.csv");
  // The count is in quarter-hours, not rows: two 15-minute rows give 2, and the 60-minute row
  // gives 4.
  EXPECT_EQ(a.removedQuarterHours, 2 + 4);
  ASSERT_EQ(a.lastgang.rows.size(), 1u);
  EXPECT_EQ(a.lastgang.rows[0].source, "b.csv");
  EXPECT_EQ(a.lastgang.damaged, stored.damaged);

  // Both bounds are day numbers and included. Removing day+1 alone takes the single b.csv row, 100
  // quarter-hours, and leaves the other three rows.
  const LastgangRemoval sunday = RemoveLastgangPeriod(stored, day + 1, day + 1);
  EXPECT_EQ(sunday.removedQuarterHours, 100);
  EXPECT_EQ(sunday.lastgang.rows.size(), 3u);
  EXPECT_EQ(RemoveLastgangPeriod(stored, day + 3, day + 9).removedQuarterHours, 0);

  // One entry per distinct file, with its quarter-hours summed: a.csv 2+4 = 6, b.csv 100.
  const std::vector<LastgangSource> sources = LastgangSources(stored);
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].name, "a.csv");
  EXPECT_EQ(sources[0].quarterHours, 6);
  EXPECT_EQ(sources[1].quarterHours, 100);
}

// Stored: 00:00 0.100 gemessen, 00:15 0.200 Ersatzwert, 00:30 fehlt.
// Import: 00:00 0.100 (same), 00:15 0.250 gemessen (a substitute replaced
// by a measured value: changes), 00:30 0.300 (no value before: no change
// of a stored value). One quarter-hour changes.
TEST(LastgangChangesTest, OnlyStoredValuesThatTheImportChangesAreCounted) {
  const DayNumber day = DayOf(2024, 1, 10);
  Lastgang stored;
  stored.rows = {Row(day, 0, 15, 100000, "alt.csv"), Row(day, 15, 15, 200000, "alt.csv"),
                 Row(day, 30, 15, 0, "alt.csv")};
  // Row 1 becomes a substitute value; row 2 loses its energy and is marked Fehlt.
  stored.rows[1].interval.quality = LoadQuality::Ersatzwert;
  stored.rows[2].interval.energy.reset();
  stored.rows[2].interval.quality = LoadQuality::Fehlt;
  std::vector<LoadInterval> imported;
  for (const auto& [minute, energy] : {std::pair{0, 100000}, {15, 250000}, {30, 300000}}) {
    imported.push_back(
        {GermanDayBeginUtc(day) + minute, 15, LoadRegister::Bezug, energy, LoadQuality::Gemessen});
  }
  const LastgangMerge merged = MergeLastgang(stored, imported, "neu.csv");
  // Only 00:15 counts: its stored 200000 differs from the imported 250000. 00:00 is equal, and
  // 00:30 had no stored energy to change. `first` describes each change with a German date, the
  // register and comma-decimal kWh.
  const ChangedValues changed = ChangedStoredValues(stored, merged.lastgang);
  EXPECT_EQ(changed.quarterHours, 1);
  EXPECT_EQ(changed.first,
            (std::vector<std::string>{"10.01.2024 00:15 Bezug: 0,200 kWh → 0,250 kWh"}));
}

TEST(LastgangImportReadTest, AnXlsFileIsNamedNotRead) {
  // The expected message follows from the path's .XLS ending alone; the bytes passed in play no
  // part in this outcome.
  const LastgangReading reading = ReadLastgangImport("irrelevant", "/tmp/Lastgang.XLS", {});
  EXPECT_EQ(reading.message, "Bitte speichern Sie die Datei als .xlsx oder .csv.");
  EXPECT_TRUE(reading.intervals.empty());
}

}  // namespace
