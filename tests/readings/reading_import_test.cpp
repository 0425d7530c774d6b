// Readings imported from the files households bring along: spreadsheet
// exports in German and English, a meter app's export with OBIS columns, a
// file with bad rows; a meter exchange found in a file, and a second
// import that adds nothing.
#include "readings/reading_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "readings/reading_spread.h"
#include "record/safe_file.h"

namespace {

std::string Fixture(const char* name) {
  const std::filesystem::path path = std::filesystem::path(WATTIMO_READINGS_FIXTURES) / name;
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) ADD_FAILURE() << "missing fixture " << path;
  return bytes.value_or("");
}

Reading At(int year, int month, int day, const char* meter, Register reg, MilliKwh milli,
           ReadingKind kind = ReadingKind::Ordinary, const char* note = "") {
  return {DayOf(year, month, day), meter, reg, milli, kind, note};
}

std::vector<Reading> ReadingsOf(const ImportResult& result) {
  std::vector<Reading> readings;
  for (const ImportedReading& imported : result.readings) readings.push_back(imported.reading);
  return readings;
}

// The same four readings, as the German and the English export hold them.
std::vector<Reading> Household(const char* janNote) {
  const Register B = Register::Bezug;
  return {At(2025, 12, 31, "", B, 45000000, ReadingKind::Ordinary, "Jahresablesung"),
          At(2026, 1, 31, "", B, 45310500, ReadingKind::Ordinary, janNote),
          At(2026, 2, 28, "", B, 45590500), At(2026, 3, 31, "", B, 45850000)};
}

TEST(readings_Import, AGermanSpreadsheetExport) {
  // Windows-1252, ';', decimal comma with thousands points, TT.MM.JJJJ, a
  // title line above the header and a consumption column beside the
  // readings, which is no reading.
  const ImportResult result = ParseImport(Fixture("german_export.csv"), {}, {});
  EXPECT_EQ(result.message, "");
  EXPECT_EQ(result.separator, ';');
  EXPECT_EQ(result.decimal, ',');
  EXPECT_FALSE(result.decimalOpen);
  EXPECT_TRUE(result.refused.empty());
  std::vector<Reading> expected = Household("");
  expected[3].note = "Ostern weg";
  EXPECT_EQ(ReadingsOf(result), expected);
  EXPECT_EQ(result.readings[0].line, 3);
  EXPECT_EQ(result.NewCount(), 4u);
}

TEST(readings_Import, AnEnglishExportWithIsoDatesNewestFirst) {
  // ',', decimal point with thousands commas in quotes, ISO dates with a
  // time; "45,000" has three digits after its only comma and follows the
  // file's decimal point: 45000 kWh.
  const ImportResult result = ParseImport(Fixture("english_export.csv"), {}, {});
  EXPECT_EQ(result.separator, ',');
  EXPECT_EQ(result.decimal, '.');
  EXPECT_FALSE(result.decimalOpen);
  EXPECT_TRUE(result.refused.empty());
  std::vector<Reading> expected = Household("after holidays, late");
  expected[0].note = "";
  EXPECT_EQ(ReadingsOf(result), expected);
  EXPECT_EQ(result.readings[0].line, 5);  // the file's last line
}

TEST(readings_Import, AMeterAppsExportWithObisColumns) {
  const ImportResult result = ParseImport(Fixture("obis_export.csv"), {}, {});
  EXPECT_TRUE(result.refused.empty());
  const char* meter = "1EBZ0100123456";
  const std::vector<Reading> expected = {
      At(2026, 1, 1, meter, Register::BezugHT, 3000125),
      At(2026, 1, 1, meter, Register::BezugNT, 2000500),
      At(2026, 1, 1, meter, Register::Einspeisung, 150250),
      At(2026, 2, 1, meter, Register::BezugHT, 3200125),
      At(2026, 2, 1, meter, Register::BezugNT, 2110500),
      At(2026, 2, 1, meter, Register::Einspeisung, 160250),
      At(2026, 3, 1, meter, Register::BezugHT, 3380000),
      At(2026, 3, 1, meter, Register::BezugNT, 2219000),
      At(2026, 3, 1, meter, Register::Einspeisung, 190500),
  };
  EXPECT_EQ(ReadingsOf(result), expected);

  // The same as a long table: one row per register, named in an OBIS column.
  const ImportResult longForm = ParseImport(
      "Datum;Zähler;OBIS;Wert\n01.01.2026;Z1;1.8.0;100\n01.01.2026;Z1;2.8.0;5\n"
      "01.02.2026;Z1;1-0:1.8.0*255;200\n01.02.2026;Z1;2.8.0;9\n",
      {}, {});
  EXPECT_EQ(ReadingsOf(longForm),
            (std::vector<Reading>{At(2026, 1, 1, "Z1", Register::Bezug, 100000),
                                  At(2026, 1, 1, "Z1", Register::Einspeisung, 5000),
                                  At(2026, 2, 1, "Z1", Register::Bezug, 200000),
                                  At(2026, 2, 1, "Z1", Register::Einspeisung, 9000)}));
}

TEST(readings_Import, BadRowsAreRefusedWithLineAndReason) {
  const ImportResult result = ParseImport(Fixture("bad_rows.csv"), {}, {});
  struct Expected {
    int line;
    const char* reason;
  };
  const Expected refused[] = {
      {3, "„31.02.2026“ ist kein Datum"},
      {4, "„abc“ ist kein Zählerstand"},
      {5, "„-5“ ist negativ"},
      {6, "kein Zählerstand"},
      {7, "kein Datum"},
      {8, "„1.310,5,5“: die Trennzeichen passen nicht zum Dezimaltrennzeichen der Datei"},
      {11, "gehört wohl zum neuen Zähler des Zählerwechsels in Zeile 10"},
      {12, "ein Anführungszeichen wird nicht geschlossen"},
  };
  ASSERT_EQ(result.refused.size(), std::size(refused));
  for (std::size_t i = 0; i < result.refused.size(); ++i) {
    EXPECT_EQ(result.refused[i].line, refused[i].line);
    EXPECT_EQ(result.refused[i].reason, refused[i].reason) << "line " << refused[i].line;
  }
  EXPECT_EQ(result.refused[0].text, "31.02.2026;1100;kein Tag");
  EXPECT_EQ(RefusedLinesText({result.refused[0], result.refused[3]}),
            "Zeile 3: „31.02.2026“ ist kein Datum.\nZeile 6: kein Zählerstand.");
  EXPECT_EQ(ReadingsOf(result),
            (std::vector<Reading>{At(2026, 1, 6, "", Register::Bezug, 1000000),
                                  At(2026, 2, 6, "", Register::Bezug, 1310000)}));
  // 1310 on 06.02., then 0.3 on 15.02.: no reading, a proposed exchange.
  ASSERT_EQ(result.exchanges.size(), 1u);
  const ProposedExchange& exchange = result.exchanges[0];
  EXPECT_EQ(exchange.line, 10);
  EXPECT_EQ(exchange.reg, Register::Bezug);
  EXPECT_EQ(exchange.oldMeter, "");
  EXPECT_EQ(exchange.previousDay, DayOf(2026, 2, 6));
  EXPECT_EQ(exchange.previous, 1310000);
  EXPECT_EQ(exchange.day, DayOf(2026, 2, 15));
  EXPECT_EQ(exchange.firstNew, 300);
}

TEST(readings_Import, AnAnsweredExchangeIsImportedWithTheRowsAfterIt) {
  // The old meter ended at 1350 on 15.02., the new one "N" began at 0.3;
  // 12 on 20.02. is then the new meter's.
  ImportOptions options;
  options.answers.push_back({10, Register::Bezug, 1350000, "N"});
  const ImportResult result = ParseImport(Fixture("bad_rows.csv"), {}, options);
  EXPECT_TRUE(result.exchanges.empty());
  EXPECT_EQ(ReadingsOf(result),
            (std::vector<Reading>{
                At(2026, 1, 6, "", Register::Bezug, 1000000),
                At(2026, 2, 6, "", Register::Bezug, 1310000),
                At(2026, 2, 15, "", Register::Bezug, 1350000, ReadingKind::Ausbau),
                At(2026, 2, 15, "N", Register::Bezug, 300, ReadingKind::Einbau, "neuer Zähler"),
                At(2026, 2, 20, "N", Register::Bezug, 12000)}));
  EXPECT_EQ(result.refused.size(), 7u);  // line 11 is a reading now

  // Imported again into the book it made: nothing new, no exchange proposed.
  const std::vector<Reading> book = MergeImport({}, result);
  const ImportResult again = ParseImport(Fixture("bad_rows.csv"), book, {});
  EXPECT_EQ(again.NewCount(), 0u);
  EXPECT_TRUE(again.exchanges.empty());
  EXPECT_EQ(MergeImport(book, again), book);
}

TEST(readings_Import, ASecondImportAddsNothing) {
  const ImportResult first = ParseImport(Fixture("german_export.csv"), {}, {});
  const std::vector<Reading> book = MergeImport({}, first);
  ASSERT_EQ(book.size(), 4u);
  // The same file, and the English export of the same readings.
  for (const char* name : {"german_export.csv", "english_export.csv"}) {
    const ImportResult again = ParseImport(Fixture(name), book, {});
    EXPECT_EQ(again.NewCount(), 0u) << name;
    EXPECT_EQ(again.readings.size(), 4u) << name;
    EXPECT_TRUE(again.refused.empty()) << name;
    EXPECT_EQ(MergeImport(book, again), book) << name;
  }
  // A row twice in one file is one reading.
  const ImportResult twice = ParseImport("Datum;Stand\n06.01.2026;1000\n06.01.2026;1000\n", {}, {});
  EXPECT_EQ(twice.NewCount(), 1u);
  EXPECT_EQ(MergeImport({}, twice).size(), 1u);
}

TEST(readings_Import, RowsWithoutAMeterGetTheMeterInServiceOnTheirDate) {
  // "alt" until its Ausbau on 14.05., "neu" from its Einbau that day on.
  const Register B = Register::Bezug;
  const std::vector<Reading> book = {
      At(2026, 3, 31, "alt", B, 45000000), At(2026, 5, 14, "alt", B, 45210000, ReadingKind::Ausbau),
      At(2026, 5, 14, "neu", B, 300, ReadingKind::Einbau), At(2026, 6, 30, "neu", B, 500300)};
  const ImportResult result = ParseImport(
      "Datum;Stand\n30.04.2026;45100\n14.05.2026;0,3\n31.05.2026;200\n31.07.2026;900\n", book, {});
  EXPECT_TRUE(result.refused.empty());
  ASSERT_EQ(result.readings.size(), 4u);
  EXPECT_EQ(result.readings[0].reading.meter, "alt");
  EXPECT_EQ(result.readings[1].reading.meter, "neu");  // the Einbau itself
  EXPECT_TRUE(result.readings[1].present);
  EXPECT_EQ(result.readings[2].reading.meter, "neu");
  EXPECT_EQ(result.readings[3].reading.meter, "neu");  // after the last reading
  EXPECT_EQ(result.NewCount(), 3u);

  // Einspeisung has no meter of its own yet: the Bezug meter in service.
  const ImportResult feed = ParseImport("Datum;Einspeisung\n30.04.2026;12\n", book, {});
  ASSERT_EQ(feed.readings.size(), 1u);
  EXPECT_EQ(feed.readings[0].reading.meter, "alt");
  EXPECT_EQ(feed.readings[0].reading.reg, Register::Einspeisung);
}

TEST(readings_Import, RowsThatContradictTheBookAreRefused) {
  const Register B = Register::Bezug;
  const std::vector<Reading> book = {At(2026, 1, 31, "A", B, 1300000),
                                     At(2026, 3, 31, "A", B, 1800000)};
  const ImportResult result = ParseImport(
      "Datum;Zähler;Stand\n"
      "28.02.2026;A;1900\n"  // above the book's 1800 on 31.03.
      "31.01.2026;A;1310\n"  // another value on a day the book holds
      "30.04.2026;A;1700\n"  // below 1800, and the file names its meter
      "15.03.2026;B;5\n"     // a second meter among A's readings
      "20.03.2026;B;9\n"
      "30.04.2026;A;1900\n",
      book, {});
  struct Expected {
    int line;
    const char* reason;
  };
  const Expected refused[] = {
      {2, "größer als der spätere Stand 1800 kWh am 31.03.2026"},
      {3, "am 31.01.2026 steht schon der Stand 1300 kWh"},
      {4, "kleiner als der vorige Stand 1800 kWh am 31.03.2026"},
      {5,
       "Der Zähler A und der Zähler B zählen das Zählwerk Bezug beide vom 16.03.2026 bis zum "
       "20.03.2026."},
      {6,
       "Der Zähler A und der Zähler B zählen das Zählwerk Bezug beide vom 16.03.2026 bis zum "
       "20.03.2026."},
  };
  ASSERT_EQ(result.refused.size(), std::size(refused));
  for (std::size_t i = 0; i < result.refused.size(); ++i) {
    EXPECT_EQ(result.refused[i].line, refused[i].line);
    EXPECT_EQ(result.refused[i].reason, refused[i].reason) << "line " << refused[i].line;
  }
  EXPECT_EQ(ReadingsOf(result), (std::vector<Reading>{At(2026, 4, 30, "A", B, 1900000)}));

  // A row repeated in the file goes with the row it repeats: B's readings
  // among A's are refused, and so is the repetition.
  const ImportResult repeated =
      ParseImport("Datum;Zähler;Stand\n15.02.2026;B;5\n15.02.2026;B;5\n20.02.2026;B;9\n", book, {});
  EXPECT_EQ(repeated.NewCount(), 0u);
  EXPECT_TRUE(repeated.readings.empty());
  ASSERT_EQ(repeated.refused.size(), 3u);
  EXPECT_EQ(repeated.refused[1].line, 3);
  EXPECT_EQ(repeated.refused[1].reason, "wiederholt eine Zeile, die nicht übernommen wird");
}

TEST(readings_Import, TheFileDecidesItsDecimalSeparatorOrLeavesItOpen) {
  // "45,210" and "45,520" read as 45.21 and 45.52 or as 45210 and 45520.
  const char* open = "Datum;Stand\n06.01.2026;45,210\n06.02.2026;45,520\n";
  const ImportResult assumed = ParseImport(open, {}, {});
  EXPECT_TRUE(assumed.decimalOpen);
  EXPECT_EQ(assumed.decimal, ',');
  EXPECT_EQ(assumed.readings[1].reading.value, 45520);
  ImportOptions point;
  point.decimal = '.';
  const ImportResult chosen = ParseImport(open, {}, point);
  EXPECT_FALSE(chosen.decimalOpen);
  EXPECT_EQ(chosen.readings[1].reading.value, 45520000);
  // One reading with a decimal comma decides it for the ambiguous ones.
  const ImportResult decided =
      ParseImport("Datum;Stand\n06.01.2026;45.210\n06.02.2026;45.520,5\n", {}, {});
  EXPECT_FALSE(decided.decimalOpen);
  EXPECT_EQ(decided.readings[0].reading.value, 45210000);
  // The first reading in question, for the preview to ask about.
  EXPECT_EQ(assumed.ambiguousValue, "45,210");
  EXPECT_EQ(assumed.ambiguousLine, 2);
  EXPECT_EQ(ParseImport("Datum;Stand\n06.01.2026;45210\n", {}, {}).ambiguousValue, "");
}

TEST(readings_Import, AnUnreadableValueLeavesTheOtherRowsTheirMeter) {
  const ImportResult result = ParseImport(
      "Datum;Zähler;Stand;Notiz\n01.01.2026;1ESY1160;1000;Neujahr\n15.01.2026;1ESY1160;abc;\n"
      "01.02.2026;1ESY1160;1300;\n",
      {}, {});
  EXPECT_EQ(ReadingsOf(result),
            (std::vector<Reading>{At(2026, 1, 1, "1ESY1160", Register::Bezug, 1000000,
                                     ReadingKind::Ordinary, "Neujahr"),
                                  At(2026, 2, 1, "1ESY1160", Register::Bezug, 1300000)}));
  ASSERT_EQ(result.refused.size(), 1u);
  EXPECT_EQ(result.refused[0].line, 3);
  EXPECT_EQ(result.refused[0].text, "15.01.2026;1ESY1160;abc;");
}

TEST(readings_Import, AnExchangeOnADayBetweenTheReadingsLosesNoKwh) {
  // The old meter read 14 480,3 on 01.10., was taken out at 14 600,0 on
  // 20.10.; the new one started at 0 and read 120,5 on 01.11.
  const char* file = "Datum;Stand\n01.10.2026;14.480,3\n01.11.2026;120,5\n01.12.2026;380,2\n";
  const ImportResult proposed = ParseImport(file, {}, {});
  ASSERT_EQ(proposed.exchanges.size(), 1u);
  ImportOptions options;
  options.answers.push_back(
      {proposed.exchanges[0].line, Register::Bezug, 14600000, "1EBZ777", DayOf(2026, 10, 20), 0});
  const ImportResult result = ParseImport(file, {}, options);
  const Register B = Register::Bezug;
  EXPECT_EQ(
      ReadingsOf(result),
      (std::vector<Reading>{
          At(2026, 10, 1, "", B, 14480300), At(2026, 10, 20, "", B, 14600000, ReadingKind::Ausbau),
          At(2026, 10, 20, "1EBZ777", B, 0, ReadingKind::Einbau),
          At(2026, 11, 1, "1EBZ777", B, 120500), At(2026, 12, 1, "1EBZ777", B, 380200)}));
  EXPECT_TRUE(result.refused.empty());
  // From 01.10. to 01.11.: 14 600,0 - 14 480,3 + 120,5 - 0 = 240,2 kWh.
  const DaySeries october = ReadingSpread(MergeImport({}, result), SpreadMode::Even)
                                .BezugDays(DayOf(2026, 10, 2), DayOf(2026, 11, 2));
  double kwh = 0;
  for (const double day : october.kwh) kwh += day;
  EXPECT_NEAR(kwh, 240.2, 1e-9);

  // A day that is not between the two readings answers nothing.
  for (const DayNumber day : {DayOf(2026, 10, 1), DayOf(2026, 11, 2)}) {
    options.answers[0].day = day;
    EXPECT_EQ(ParseImport(file, {}, options).exchanges.size(), 1u) << GermanDate(day);
  }
}

TEST(readings_Import, AFileWithoutItsHeaderWordsIsNoTable) {
  const ImportResult result = ParseImport("06.01.2026;1000\n06.02.2026;1310\n", {}, {});
  EXPECT_EQ(result.message,
            "In der Datei steht keine Kopfzeile mit einer Spalte für das Datum (Datum, "
            "Ablesedatum oder Date) und einer für den Zählerstand (Zählerstand, Stand, Wert oder "
            "kWh).");
  EXPECT_TRUE(result.readings.empty());
  EXPECT_EQ(ParseImport("", {}, {}).message, result.message);
}

TEST(readings_Import, ALastgangIsSentToItsOwnImport) {
  const std::string kPointer =
      "Diese Datei ist ein Lastgang (Viertelstundenwerte). Lesen Sie sie unter „Lastgang...“ "
      "ein.";
  // "Datum" and "kWh" would make these quarter-hours readings.
  const ImportResult split = ParseImport(
      "Datum;Zeit;kWh;Status\n27.03.2024;00:00:00;0,207;Der Wert ist gültig\n"
      "27.03.2024;00:15:00;0,193;Der Wert ist gültig\n27.03.2024;00:30:00;0,100;Der Wert ist "
      "gültig\n27.03.2024;00:45:00;0,100;Der Wert ist gültig\n",
      {}, {});
  EXPECT_EQ(split.message, kPointer);
  EXPECT_TRUE(split.readings.empty());
  // A start and an end in each row, across midnight, in UTF-16LE without
  // its mark.
  std::string utf16;
  for (const char c : std::string("Beginn;Ende;Messwert in kWh\r\n"
                                  "15.08.2023 23:30;15.08.2023 23:45;0,089\r\n"
                                  "15.08.2023 23:45;16.08.2023 00:00;0,011\r\n"
                                  "16.08.2023 00:00;16.08.2023 00:15;0,011\r\n")) {
    utf16 += c;
    utf16 += '\0';
  }
  EXPECT_EQ(ParseImport(utf16, {}, {}).message, kPointer);
  // Readings with the time they were taken stay readings.
  const ImportResult timed = ParseImport(
      "Datum;Uhrzeit;Stand\n06.01.2026;08:10;1000\n06.02.2026;19:45;1310\n"
      "06.03.2026;08:00;1600\n06.04.2026;08:15;1900\n",
      {}, {});
  EXPECT_EQ(timed.message, "");
  EXPECT_EQ(timed.readings.size(), 4u);
}

}  // namespace
