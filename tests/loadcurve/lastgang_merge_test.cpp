/*
 * Checks MergeLastgang, which folds imported intervals into a stored Lastgang per start and
 * register and counts each quarter-hour as added, replaced, same, not taken, kept different or
 * unusable. A value beats a missing one and measured beats substitute; at equal quality the
 * EqualQualityRule decides. Shorter intervals replace part of a longer one, which is split and the
 * uncovered part set missing, while a longer interval never replaces shorter ones unless all of
 * them are missing. Encoding the merged Lastgang shows the split rows and their sources.
 */
#include "loadcurve/lastgang_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Header the writer puts before the rows; expected encodings start with it.
constexpr std::string_view kHead =
    "\xEF\xBB\xBF"
    "Beginn;Zeit;Minuten;Zählwerk;kWh;Qualität;Quelle\r\n";

UtcMinutes Utc(int year, int month, int day, int hour, int minute) {
  return UtcOf(DayOf(year, month, day), hour * 60 + minute, 0);
}

// Defaults to a measured Bezug value.
LoadInterval Value(UtcMinutes start, int minutes, MicroKwh energy,
                   LoadQuality quality = LoadQuality::Gemessen,
                   LoadRegister reg = LoadRegister::Bezug) {
  return {start, minutes, reg, energy, quality};
}

// A missing value has no energy and quality Fehlt.
LoadInterval Missing(UtcMinutes start, int minutes = 15) {
  return {start, minutes, LoadRegister::Bezug, std::nullopt, LoadQuality::Fehlt};
}

// 15.01.2024 10:00 MEZ = 09:00 UTC.
const UtcMinutes kTen = Utc(2024, 1, 15, 9, 0);

// A winter day of 96 quarter-hours, Bezug and Einspeisung, with a substitute
// and a missing value among them.
std::vector<LoadInterval> WinterDay() {
  // Quarter-hour 30 is missing and 40 a substitute; Bezug grows by 1001 µkWh per quarter-hour (i =
  // 95 gives 105095), Einspeisung runs 40 to 59 with 5000 to 100000.
  std::vector<LoadInterval> day;
  const UtcMinutes begin = GermanDayBeginUtc(DayOf(2024, 1, 15));
  for (int i = 0; i < 96; ++i) {
    const UtcMinutes start = begin + 15 * i;
    if (i == 30) {
      day.push_back(Missing(start));
    } else {
      day.push_back(Value(start, 15, 10000 + 1001 * i,
                          i == 40 ? LoadQuality::Ersatzwert : LoadQuality::Gemessen));
    }
    if (i >= 40 && i < 60) {
      day.push_back(
          Value(start, 15, 5000 * (i - 39), LoadQuality::Gemessen, LoadRegister::Einspeisung));
    }
  }
  return day;
}

TEST(loadcurve_LastgangMerge, TheSameDataAgainChangesNoByteUnderAnyName) {
  // 96 Bezug plus 20 Einspeisung quarter-hours give the 116 added.
  const LastgangMerge first = MergeLastgang(Lastgang{}, WinterDay(), "Jänner.csv");
  // 96 quarter-hours of Bezug and 20 of Einspeisung, all new.
  EXPECT_EQ(first.counts, (LastgangMergeCounts{116, 0, 0, 0, 0, 0}));
  const std::string bytes = EncodeLastgang(first.lastgang);
  const Lastgang stored = DecodeLastgang(bytes);
  ASSERT_EQ(stored, first.lastgang);

  // Neither the source name nor the rule may change a row whose value and quality are equal: the
  // source stays, and so do the bytes.
  for (const char* name : {"Jänner.csv", "Kopie von Jänner.csv"}) {
    for (const EqualQualityRule rule :
         {EqualQualityRule::LaterImport, EqualQualityRule::KeepStored}) {
      const LastgangMerge again = MergeLastgang(stored, WinterDay(), name, rule);
      EXPECT_EQ(again.counts, (LastgangMergeCounts{0, 0, 116, 0, 0, 0})) << name;
      EXPECT_EQ(EncodeLastgang(again.lastgang), bytes) << name;
    }
  }
}

TEST(loadcurve_LastgangMerge, QualityDecidesThenTheLaterImportOrWhatIsStored) {
  struct Case {
    const char* what;
    LoadInterval stored;
    LoadInterval imported;
    EqualQualityRule rule;
    bool taken;
    LastgangMergeCounts counts;  // added, replaced, same, notTaken, keptDifferent, unusable
  };
  const auto later = EqualQualityRule::LaterImport;
  const auto keep = EqualQualityRule::KeepStored;
  // The counts are in quarter-hours, so one 60-minute row counts four.
  const std::vector<Case> cases = {
      {"a measured value replaces a substitute",
       Value(kTen, 15, 100000, LoadQuality::Ersatzwert),
       Value(kTen, 15, 120000),
       keep,
       true,
       {0, 1, 0, 0, 0, 0}},
      {"a substitute never replaces a measured value",
       Value(kTen, 15, 120000),
       Value(kTen, 15, 100000, LoadQuality::Ersatzwert),
       later,
       false,
       {0, 0, 0, 1, 0, 0}},
      {"a value replaces a missing one",
       Missing(kTen),
       Value(kTen, 15, 100000, LoadQuality::Ersatzwert),
       keep,
       true,
       {0, 1, 0, 0, 0, 0}},
      {"a missing value never replaces a value",
       Value(kTen, 15, 100000, LoadQuality::Ersatzwert),
       Missing(kTen),
       later,
       false,
       {0, 0, 0, 1, 0, 0}},
      {"equal quality: the later import",
       Value(kTen, 15, 100000),
       Value(kTen, 15, 110000),
       later,
       true,
       {0, 1, 0, 0, 0, 0}},
      // An hour counts as its four quarter-hours.
      {"equal quality, the stored kept",
       Value(kTen, 60, 400000),
       Value(kTen, 60, 410000),
       keep,
       false,
       {0, 0, 0, 0, 4, 0}},
      {"equal substitutes, the stored kept",
       Value(kTen, 15, 1, LoadQuality::Ersatzwert),
       Value(kTen, 15, 2, LoadQuality::Ersatzwert),
       keep,
       false,
       {0, 0, 0, 0, 1, 0}},
      {"the same value changes nothing",
       Value(kTen, 15, 100000),
       Value(kTen, 15, 100000),
       later,
       false,
       {0, 0, 1, 0, 0, 0}},
      {"another register is another row",
       Value(kTen, 15, 100000),
       Value(kTen, 15, 50000, LoadQuality::Gemessen, LoadRegister::Einspeisung),
       later,
       true,
       {1, 0, 0, 0, 0, 0}},
      {"a quarter-hour off its grid is no interval",
       Value(kTen, 15, 100000),
       Value(kTen + 5, 15, 100000),
       later,
       false,
       {0, 0, 0, 0, 0, 1}},
      {"a negative value is no interval",
       Value(kTen, 15, 100000),
       Value(kTen + 15, 15, -1),
       later,
       false,
       {0, 0, 0, 0, 0, 1}},
  };
  // Each case starts from one stored row sourced "alt.csv", so the source shows which side won.
  for (const Case& c : cases) {
    Lastgang stored;
    stored.rows = {{c.stored, "alt.csv"}};
    const LastgangMerge merge = MergeLastgang(stored, {c.imported}, "neu.csv", c.rule);
    EXPECT_EQ(merge.counts, c.counts) << c.what;
    bool found = false;
    for (const LastgangRow& row : merge.lastgang.rows) {
      // Only the row at the imported start and register is judged; the stored Bezug row beside an
      // Einspeisung import is skipped.
      if (row.interval.start != c.imported.start || row.interval.reg != c.imported.reg) continue;
      found = true;
      if (c.taken) {
        EXPECT_EQ(row.interval.energy, c.imported.energy) << c.what;
        EXPECT_EQ(row.interval.quality, c.imported.quality) << c.what;
        EXPECT_EQ(row.source, "neu.csv") << c.what;
      } else {
        EXPECT_EQ(row, (LastgangRow{c.stored, "alt.csv"})) << c.what;
      }
    }
    // An unusable import leaves no row at its start: for kTen + 5 none exists, and kTen + 15 stays
    // empty.
    EXPECT_EQ(found, c.counts.unusable == 0) << c.what;
  }
}

TEST(loadcurve_LastgangMerge, QuarterHoursReplaceTheHourTheRestOfItMissing) {
  Lastgang stored;
  stored.rows = {{Value(kTen, 60, 400000), "Stunden.csv"},
                 {Value(kTen + 60, 60, 500000), "Stunden.csv"}};
  const LastgangMerge merge = MergeLastgang(
      stored, {Value(kTen, 15, 100000), Value(kTen + 15, 15, 120000, LoadQuality::Ersatzwert)},
      "Viertelstunden.csv", EqualQualityRule::KeepStored);
  // Shorter intervals replace a measured hour even under KeepStored; only the two imported
  // quarter-hours count as replaced.
  EXPECT_EQ(merge.counts, (LastgangMergeCounts{0, 2, 0, 0, 0, 0}));
  // 10:30 and 10:45 of the hour become missing; 11:00 stays as it was.
  EXPECT_EQ(EncodeLastgang(merge.lastgang),
            std::string(kHead) +
                "15.01.2024 10:00;MEZ;15;Bezug;0,100;gemessen;Viertelstunden.csv\r\n"
                "15.01.2024 10:15;MEZ;15;Bezug;0,120;Ersatzwert;Viertelstunden.csv\r\n"
                "15.01.2024 10:30;MEZ;15;Bezug;;fehlt;Viertelstunden.csv\r\n"
                "15.01.2024 10:45;MEZ;15;Bezug;;fehlt;Viertelstunden.csv\r\n"
                "15.01.2024 11:00;MEZ;60;Bezug;0,500;gemessen;Stunden.csv\r\n");

  // The hours again: a longer interval never replaces shorter ones.
  const LastgangMerge hoursAgain = MergeLastgang(
      merge.lastgang, {stored.rows[0].interval, stored.rows[1].interval}, "Stunden.csv");
  // The 11:00 hour equals what is stored (4 same); the 10:00 hour is not taken over its
  // quarter-hours (4 not taken).
  EXPECT_EQ(hoursAgain.counts, (LastgangMergeCounts{0, 0, 4, 4, 0, 0}));
  EXPECT_EQ(hoursAgain.lastgang, merge.lastgang);
}

TEST(loadcurve_LastgangMerge, AMissingQuarterHourLeavesTheHoursValue) {
  Lastgang stored;
  stored.rows = {{Value(kTen, 60, 400000), "Stunden.csv"}};
  const LastgangMerge merge = MergeLastgang(stored, {Missing(kTen + 30)}, "Lücke.csv");
  // The hour is not split for a missing quarter-hour; the import counts as not taken.
  EXPECT_EQ(merge.counts, (LastgangMergeCounts{0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(merge.lastgang, stored);
}

TEST(loadcurve_LastgangMerge, AnHourFillsQuarterHoursThatAreAllMissing) {
  Lastgang stored;
  stored.rows = {{Missing(kTen), "a.csv"}, {Missing(kTen + 45), "a.csv"}};
  const LastgangMerge merge = MergeLastgang(stored, {Value(kTen, 60, 400000)}, "b.csv");
  // All four quarter-hours of the hour count as replaced, though only two were stored, and one
  // 60-minute row takes their place.
  EXPECT_EQ(merge.counts, (LastgangMergeCounts{0, 4, 0, 0, 0, 0}));
  EXPECT_EQ(EncodeLastgang(merge.lastgang),
            std::string(kHead) + "15.01.2024 10:00;MEZ;60;Bezug;0,400;gemessen;b.csv\r\n");
  // A missing hour fills nothing.
  const LastgangMerge missing = MergeLastgang(stored, {Missing(kTen, 60)}, "b.csv");
  EXPECT_EQ(missing.counts, (LastgangMergeCounts{0, 0, 0, 4, 0, 0}));
  EXPECT_EQ(missing.lastgang, stored);
}

// The stored whole day is split at the imported interval's length, hours here instead of
// quarter-hours.
TEST(loadcurve_LastgangMerge, AnHourReplacesTheShortMarchDayInTwentyThreePieces) {
  // 31.03.2024 has 23 hours, from 00:00 MEZ = 30.03. 23:00 UTC.
  const UtcMinutes day = Utc(2024, 3, 30, 23, 0);
  Lastgang stored;
  stored.rows = {{Value(day, 1380, 6100000, LoadQuality::Ersatzwert), "Tage.csv"}};
  // 03:00 MESZ = 01:00 UTC, the day's third hour.
  const LastgangMerge merge =
      MergeLastgang(stored, {Value(Utc(2024, 3, 31, 1, 0), 60, 300000)}, "Stunden.csv");
  EXPECT_EQ(merge.counts, (LastgangMergeCounts{0, 4, 0, 0, 0, 0}));
  // 1380 minutes of the short day give 23 hours, all with the new source and only the imported one
  // with a value.
  ASSERT_EQ(merge.lastgang.rows.size(), 23u);
  for (std::size_t i = 0; i < 23; ++i) {
    const LastgangRow& row = merge.lastgang.rows[i];
    EXPECT_EQ(row.interval.start, day + 60 * static_cast<UtcMinutes>(i)) << i;
    EXPECT_EQ(row.interval.minutes, 60) << i;
    EXPECT_EQ(row.interval.energy.has_value(), i == 2) << i;
    EXPECT_EQ(row.source, "Stunden.csv") << i;
  }
  // The day starts 23:00 UTC, so piece 2 is 01:00 UTC, shown as 03:00 because 02:00 does not exist
  // that day.
  EXPECT_EQ(GermanStamp(merge.lastgang.rows[2].interval.start), "31.03.2024 03:00");
}

TEST(loadcurve_LastgangMerge, AFilesQuarterHoursWinOverItsOwnDay) {
  // One import with the day's sum and two of its quarter-hours, the sum
  // listed last: the quarter-hours are kept, the rest of the day missing.
  const UtcMinutes day = GermanDayBeginUtc(DayOf(2024, 1, 15));
  const std::vector<LoadInterval> imported = {Value(day, 15, 10000), Value(day + 15, 15, 20000),
                                              Value(day, 1440, 7000000)};
  const LastgangMerge merge = MergeLastgang(Lastgang{}, imported, "TINETZ.csv");
  // The day sum is split into 96 quarter-hours so the file's own two quarter-hours keep their
  // values.
  ASSERT_EQ(merge.lastgang.rows.size(), 96u);
  EXPECT_EQ(merge.lastgang.rows[0].interval.energy, 10000);
  EXPECT_EQ(merge.lastgang.rows[1].interval.energy, 20000);
  EXPECT_FALSE(merge.lastgang.rows[2].interval.energy);
  EXPECT_FALSE(merge.lastgang.rows[95].interval.energy);
  // Imported again, nothing changes.
  const LastgangMerge again = MergeLastgang(merge.lastgang, imported, "TINETZ.csv");
  // Re-importing the same file is stable: the split day stays as it is.
  EXPECT_EQ(again.lastgang, merge.lastgang);
}

TEST(loadcurve_LastgangMerge, KeepsTheDamagedLinesAndAReadableSourceName) {
  Lastgang stored;
  stored.damaged = {{2, "kaputt", "die Zeile hat 1 statt 7 Felder"}};
  // A file name in Windows-1252 is kept as the file will read it back.
  const LastgangMerge merge = MergeLastgang(stored, {Value(kTen, 15, 1000)}, "J\xE4nner.csv");
  EXPECT_EQ(merge.lastgang.damaged, stored.damaged);
  ASSERT_EQ(merge.lastgang.rows.size(), 1u);
  // The Windows-1252 name is stored in the form the decoder gives back, so the round trip below
  // keeps it.
  EXPECT_EQ(merge.lastgang.rows[0].source, "Jänner.csv");
  EXPECT_EQ(DecodeLastgang(EncodeLastgang(merge.lastgang)).rows, merge.lastgang.rows);
}

}  // namespace
