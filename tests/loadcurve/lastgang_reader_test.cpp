#include "loadcurve/lastgang_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "loadcurve/lastgang_summary.h"

namespace {

std::string Fixture(const std::string& name) {
  std::ifstream file(std::string(WATTIMO_LOADCURVE_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

struct FixtureCase {
  const char* file;
  const char* format;
  const char* zaehlpunkt;
  SumPeriod period;
  std::vector<std::string> lines;  // after "Format: …"
};

// Each fixture keeps its portal's header, separator, encoding, number and
// date form; the sums below are worked out from its rows by hand.
const std::vector<FixtureCase> kFixtures = {
    // 96 × 0.010 on 31.01.2024; its last row stamped 01.02.2024 00:00 is the
    // quarter-hour 23:45–24:00 of January. Then 2 × 0.500 in February.
    {"e_control.csv",
     "E-Control (Ende der Viertelstunde)",
     "AT0010000000000000001000000000000",
     SumPeriod::Month,
     {"01.2024: 0.960 kWh, 96 Viertelstunden, 0 fehlen, 0 Ersatzwerte",
      "02.2024: 1.000 kWh, 2 Viertelstunden, 0 fehlen, 0 Ersatzwerte"}},
    // 0.069 + 0.071; two values not yet there: missing, not 0.
    {"wiener_netze.csv",
     "Wiener Netze (Beginn der Viertelstunde)",
     "AT0010000000000000001000012345678",
     SumPeriod::Day,
     {"22.06.2023: 0.140 kWh, 2 Viertelstunden, 2 fehlen, 0 Ersatzwerte"}},
    // The 25-hour day in 100 end stamps (02:15 … 02:45 twice, "02:00" after
    // 02:45 the end of the last CEST quarter-hour): 98 × 0.069 = 6.762 plus
    // 2 × 0.090 marked Ersatzwert = 6.942.
    {"netz_noe_2023.csv",
     "Netz NÖ 2023 (Ende der Viertelstunde)",
     "",
     SumPeriod::Day,
     {"29.10.2023: 6.942 kWh, 100 Viertelstunden, 0 fehlen, 2 Ersatzwerte"}},
    // The March day: 92 × 0.010000; "02:00" after "01:45" ends at 03:00.
    // "G" on every row is measured for this portal.
    {"netz_noe_2024.csv",
     "Netz NÖ 2024 (Ende der Viertelstunde)",
     "",
     SumPeriod::Day,
     {"31.03.2024: 0.920 kWh, 92 Viertelstunden, 0 fehlen, 0 Ersatzwerte"}},
    // Total offtake 0.461 + 0.300, not the supplier's share.
    {"netz_noe_community.csv",
     "Netz NÖ Energiegemeinschaft (Ende der Viertelstunde)",
     "",
     SumPeriod::Day,
     {"01.01.2024: 0.761 kWh, 2 Viertelstunden, 0 fehlen, 0 Ersatzwerte"}},
    // 0.250 + 0.125 fed in.
    {"netz_noe_feed_in.csv",
     "Netz NÖ Einspeisung (Ende der Viertelstunde)",
     "",
     SumPeriod::Day,
     {"Zählwerk: Einspeisung", "01.06.2024: 0.375 kWh, 2 Viertelstunden, 0 fehlen, 0 Ersatzwerte"}},
    // 0.004 + 0.006 + 0.010 (Ersatzwert "x") + 0.020.
    {"linz.csv",
     "Linz Netz (Beginn und Ende der Viertelstunde)",
     "",
     SumPeriod::Day,
     {"03.07.2024: 0.040 kWh, 4 Viertelstunden, 0 fehlen, 1 Ersatzwerte"}},
    // ISO-8859-1, CR LF: L1 0.154 + L2 0.200 + L1 0.100 = 0.454; the L3 row is
    // no value.
    {"kaernten_2025.csv",
     "Kärnten Netz 2025 (Beginn und Ende der Viertelstunde)",
     "AT00700XXXXXXXXXXXXXXXXXXXXXXXXXX",
     SumPeriod::Day,
     {"01.09.2025: 0.454 kWh, 3 Viertelstunden, 1 fehlen, 1 Ersatzwerte"}},
    // Seven preamble lines; 0.207 + 0.193 + 0.100.
    {"kaernten_old.csv",
     "Kärnten Netz (Beginn der Viertelstunde)",
     "AT0070000000000000000000000012345",
     SumPeriod::Day,
     {"27.03.2024: 0.500 kWh, 3 Viertelstunden, 0 fehlen, 0 Ersatzwerte"}},
    // The 25-hour day written with 96 rows: 96 × 0.050, the CET pass of
    // 02:00–03:00 missing.
    {"salzburg_2023.csv",
     "Salzburg Netz 2023 (Beginn der Viertelstunde)",
     "",
     SumPeriod::Day,
     {"29.10.2023: 4.800 kWh, 96 Viertelstunden, 4 fehlen, 0 Ersatzwerte"}},
    // 0.05 (L1) + 0.07 (L2) + 0.03 (L1).
    {"salzburg_2026.csv",
     "Salzburg Netz 2026 (Beginn der Viertelstunde)",
     "",
     SumPeriod::Day,
     {"01.01.2026: 0.150 kWh, 3 Viertelstunden, 0 fehlen, 1 Ersatzwerte"}},
    // Readings 11447.758 → 11447.800 → (11450 untrusted) → 11450.123: the
    // first row keeps its 0.045, the second the difference 0.042, the last
    // two share 11450.123 − 11447.800 = 2.323 as Ersatzwerte. Total 2.410 =
    // 11450.123 − 11447.758 + 0.045, where the interval column says 2.710.
    {"graz_2026.csv",
     "Stromnetz Graz (Ende der Viertelstunde)",
     "",
     SumPeriod::Day,
     {"01.03.2026: 2.410 kWh, 4 Viertelstunden, 0 fehlen, 2 Ersatzwerte"}},
    // Decimal point; the row ending 03:00 CEST has a reading but no value:
    // 0.100 + (5000.350 − 5000.100) + (5000.400 − 5000.350) = 0.400.
    {"graz_2024.csv",
     "Stromnetz Graz (Ende der Viertelstunde)",
     "",
     SumPeriod::Day,
     {"31.03.2024: 0.400 kWh, 3 Viertelstunden, 0 fehlen, 0 Ersatzwerte"}},
    // "sep=;" line; 0.013 VAL + 0.017 EST.
    {"steiermark.csv",
     "Energienetze Steiermark (Beginn und Ende der Viertelstunde)",
     "AT0080100000000000000000000123456",
     SumPeriod::Day,
     {"28.04.2022: 0.030 kWh, 2 Viertelstunden, 0 fehlen, 1 Ersatzwerte"}},
    {"steiermark_2024.csv",
     "Energienetze Steiermark 2024 (Beginn und Ende der Viertelstunde)",
     "AT0080100000000000000000000123456",
     SumPeriod::Day,
     {"01.02.2024: 0.050 kWh, 2 Viertelstunden, 0 fehlen, 0 Ersatzwerte"}},
    // Mean power in kW: 0.400 × ¼ = 0.100, 1.234 × ¼ = 0.3085; 0.4085 → 0.409.
    {"steiermark_2024_leistung.csv",
     "Energienetze Steiermark 2024 Leistung (Beginn und Ende der Viertelstunde)",
     "AT0080100000000000000000000123456",
     SumPeriod::Day,
     {"01.02.2024: 0.409 kWh, 2 Viertelstunden, 0 fehlen, 0 Ersatzwerte"}},
    // A preamble and header per month: 96 × 0.010 in October, 192 in November.
    {"burgenland.csv",
     "Netz Burgenland (Beginn und Ende der Viertelstunde)",
     "AT0090000000000000000000000049656",
     SumPeriod::Month,
     {"10.2023: 0.960 kWh, 96 Viertelstunden, 0 fehlen, 0 Ersatzwerte",
      "11.2023: 1.920 kWh, 192 Viertelstunden, 0 fehlen, 0 Ersatzwerte"}},
    // UTF-16LE without a mark: 0.089 + 0.011 and an hour of 0.400 (4 quarter-
    // hours); 00:30–01:00 is not in the file: 2 missing.
    {"vorarlberg.csv",
     "Vorarlberg Netz (Beginn und Ende der Viertelstunde)",
     "AT0090000000000000000000000000001",
     SumPeriod::Day,
     {"15.08.2023: 0.500 kWh, 6 Viertelstunden, 2 fehlen, 0 Ersatzwerte"}},
    // Quarter-hours left, day sums right: 0.531 + 0.469 + 0.250.
    {"tinetz.csv",
     "TINETZ (Beginn und Ende der Viertelstunde)",
     "AT0900000000000000000000000000042",
     SumPeriod::Day,
     {"01.10.2023: 1.250 kWh, 3 Viertelstunden, 0 fehlen, 0 Ersatzwerte"}},
    // The same with the day sums on the left.
    {"tinetz_right.csv",
     "TINETZ (Beginn und Ende der Viertelstunde)",
     "AT0900000000000000000000000000042",
     SumPeriod::Day,
     {"01.10.2023: 1.250 kWh, 3 Viertelstunden, 0 fehlen, 0 Ersatzwerte"}},
};

TEST(LastgangReaderTest, EveryPresetGivesItsHandComputedSums) {
  for (const FixtureCase& c : kFixtures) {
    const std::string bytes = Fixture(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    const LastgangReading reading = ReadLastgangCsv(bytes, {});
    EXPECT_EQ(reading.message, "") << c.file;
    EXPECT_EQ(reading.format, c.format) << c.file;
    EXPECT_EQ(reading.zaehlpunkt, c.zaehlpunkt) << c.file;
    for (const RefusedLastgangLine& refused : reading.refused) {
      ADD_FAILURE() << c.file << " line " << refused.line << ": " << refused.reason;
    }
    std::vector<std::string> expected{std::string("Format: ") + c.format};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(LastgangSummaryLines(reading, c.period), expected) << c.file;
  }
}

TEST(LastgangReaderTest, EnergyIsKeptInMillionths) {
  // 2.323 kWh shared by the interval values 2 and 0.623 (sum 2.623):
  // 2323000 × 2/2.623 = 1771254.29…, 2323000 × 0.623/2.623 = 551745.71…;
  // the millionth left over goes to the second, whose share lost more.
  const LastgangReading graz = ReadLastgangCsv(Fixture("graz_2026.csv"), {});
  ASSERT_EQ(graz.intervals.size(), 4u);
  const std::vector<std::optional<MicroKwh>> energies{45000, 42000, 1771254, 551746};
  const std::vector<LoadQuality> qualities{LoadQuality::Gemessen, LoadQuality::Gemessen,
                                           LoadQuality::Ersatzwert, LoadQuality::Ersatzwert};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(graz.intervals[i].energy, energies[i]) << i;
    EXPECT_EQ(graz.intervals[i].quality, qualities[i]) << i;
  }
  ASSERT_EQ(graz.notes.size(), 1u);
  EXPECT_NE(graz.notes[0].find("(zuerst Zeile 5)"), std::string::npos) << graz.notes[0];

  // 1.234 kW over a quarter-hour: 308500 millionths exactly.
  const LastgangReading power = ReadLastgangCsv(Fixture("steiermark_2024_leistung.csv"), {});
  ASSERT_EQ(power.intervals.size(), 2u);
  EXPECT_EQ(power.intervals[1].energy, 308500);
}

TEST(LastgangReaderTest, StartsAreUtcAcrossClockChanges) {
  const auto utc = [](int y, int mo, int d, int h, int mi) {
    return UtcOf(DayOf(y, mo, d), h * 60 + mi, 0);
  };
  // End stamps on 29.10.2023: the first interval 00:00–00:15 CEST begins at
  // 28.10. 22:00 UTC; the last ends at 24:00 CET = 23:00 UTC.
  const LastgangReading october = ReadLastgangCsv(Fixture("netz_noe_2023.csv"), {});
  ASSERT_EQ(october.intervals.size(), 100u);
  EXPECT_EQ(october.intervals.front().start, utc(2023, 10, 28, 22, 0));
  EXPECT_EQ(october.intervals.back().start, utc(2023, 10, 29, 22, 45));
  for (std::size_t i = 1; i < october.intervals.size(); ++i) {
    EXPECT_EQ(october.intervals[i].start - october.intervals[i - 1].start, 15) << i;
  }
  // The end-stamped row 01.02.2024 00:00 begins 31.01. 23:45 MEZ.
  const LastgangReading eControl = ReadLastgangCsv(Fixture("e_control.csv"), {});
  ASSERT_EQ(eControl.intervals.size(), 98u);
  EXPECT_EQ(eControl.intervals[95].start, utc(2024, 1, 31, 22, 45));
  // TINETZ's "00:14:59" is the minute 00:15.
  const LastgangReading tinetz = ReadLastgangCsv(Fixture("tinetz.csv"), {});
  ASSERT_EQ(tinetz.intervals.size(), 3u);
  EXPECT_EQ(tinetz.intervals[0].minutes, 15);
}

TEST(LastgangReaderTest, DailyRegisterIsACheckOnly) {
  // 01.11.: 1001.920 − 1000.960 = 0.960 = 96 × 0.010, quiet; 02.11.:
  // 1002.990 − 1001.920 = 1.070 against 0.960: named. The intervals stay.
  const LastgangReading reading = ReadLastgangCsv(Fixture("burgenland.csv"), {});
  EXPECT_EQ(reading.notes,
            (std::vector<std::string>{"Am 02.11.2023 ergibt der Zählerstand 1.070 kWh, die "
                                      "Viertelstunden 0.960 kWh."}));
  EXPECT_EQ(reading.intervals.size(), 288u);
}

TEST(LastgangReaderTest, MissingQuarterHoursAreNamedByDay) {
  const LastgangReading reading = ReadLastgangCsv(Fixture("salzburg_2023.csv"), {});
  EXPECT_EQ(MissingDayNotes(reading.intervals, LoadRegister::Bezug),
            std::vector<std::string>{"4 Viertelstunden fehlen am 29.10.2023"});
}

TEST(LastgangReaderTest, ColumnsNotTakenAreNamed) {
  const LastgangReading reading = ReadLastgangCsv(Fixture("netz_noe_community.csv"), {});
  EXPECT_EQ(reading.notes,
            std::vector<std::string>{"Nicht übernommen: „Restnetzbezug (kWh)“, „Eigendeckung "
                                     "(kWh)“, „Ideeller Anteil (kWh)“."});
}

TEST(LastgangReaderTest, BadLinesAreRefusedWithTheirReason) {
  const std::string text =
      "Datum;Zeit;kWh;Status\n"
      "31.03.2024;01:45:00;0,100;Der Wert ist gültig\n"
      "31.03.2024;02:15:00;0,100;Der Wert ist gültig\n"
      "31.03.2024;03:00:00;abc;Der Wert ist gültig\n"
      "31.03.2024;03:15:00;0,200;Der Wert ist gültig\n"
      "31.03.2024;03:15:00;0,300;Der Wert ist gültig\n"
      "31.02.2024;03:30:00;0,300;Der Wert ist gültig\n";
  const LastgangReading reading = ReadLastgangCsv(text, {});
  ASSERT_EQ(reading.refused.size(), 4u);
  EXPECT_EQ(reading.refused[0].line, 3);
  EXPECT_EQ(reading.refused[0].reason, "02:15 gibt es am 31.03.2024 nicht.");
  EXPECT_EQ(reading.refused[1].reason, "„abc“ ist kein Wert.");
  EXPECT_EQ(reading.refused[2].line, 6);
  EXPECT_EQ(reading.refused[2].reason, "Der Wert ab 31.03.2024 03:15 steht schon in Zeile 5.");
  EXPECT_EQ(reading.refused[3].reason, "„31.02.2024 03:30:00“ ist kein Zeitpunkt.");
  // What is left: 01:45 MEZ and 03:15 MESZ, 0.100 + 0.200.
  ASSERT_EQ(reading.intervals.size(), 2u);
  EXPECT_EQ(*reading.intervals[0].energy + *reading.intervals[1].energy, 300000);
}

TEST(LastgangReaderTest, UnknownFilesSayWhatToDo) {
  const LastgangReading unknown =
      ReadLastgangCsv("Zeit;Wirkleistung\n01.05.2025 00:15;400\n01.05.2025 00:30;123,4\n", {});
  EXPECT_EQ(unknown.message,
            "Diese Datei hat eine Kopfzeile, die Wattimo nicht kennt. Ordnen Sie die Spalten "
            "einmal unter „Lastgang...“ zu.");
  EXPECT_EQ(unknown.header, "Zeit;Wirkleistung");
  const LastgangReading prices = ReadLastgangCsv(
      "Datum von;Datum bis;Deutschland/Luxemburg [€/MWh] Originalauflösungen\n"
      "01.01.2024 00:00;01.01.2024 01:00;0,10\n01.01.2024 01:00;01.01.2024 02:00;0,20\n",
      {});
  EXPECT_EQ(prices.message, "Diese Datei enthält Börsenpreise (€/MWh), keinen Lastgang.");
  const LastgangReading nothing = ReadLastgangCsv("", {});
  EXPECT_NE(nothing.message.find("„Lastgang...“"), std::string::npos);
}

TEST(LastgangReaderTest, MappingReadsWattsAndGatewayReadings) {
  // 400 W × ¼ h = 0.100 kWh; 123.4 W × ¼ h = 0.03085 kWh; 0.13085 → 0.131.
  LastgangMapping watts;
  watts.header = "Zeit;Wirkleistung";
  watts.unit = LoadUnit::W;
  watts.endStamps = true;
  const LastgangReading power =
      ReadLastgangCsv("Zeit;Wirkleistung\n01.05.2025 00:15;400\n01.05.2025 00:30;123,4\n", {watts});
  EXPECT_EQ(LastgangSummaryLines(power, SumPeriod::Day),
            (std::vector<std::string>{
                "Format: eigene Zuordnung (Ende der Viertelstunde)",
                "01.05.2025: 0.131 kWh, 2 Viertelstunden, 0 fehlen, 0 Ersatzwerte"}));

  // A gateway's register readings with OBIS codes: Bezug 1234.5 → 1234.625
  // (0.125) → 1234.600 (falling: missing); Einspeisung 100 → 100 → 100.5.
  LastgangMapping gateway;
  gateway.header = "Zeitstempel;OBIS;Wert";
  gateway.valueColumn = 2;
  gateway.obisColumn = 1;
  gateway.unit = LoadUnit::Zaehlerstand;
  const LastgangReading readings = ReadLastgangCsv(
      "Zeitstempel;OBIS;Wert\n"
      "01.05.2025 00:00;1-0:1.8.0;1234,5000\n01.05.2025 00:00;1-0:2.8.0;100,0000\n"
      "01.05.2025 00:15;1-0:1.8.0;1234,6250\n01.05.2025 00:15;1-0:2.8.0;100,0000\n"
      "01.05.2025 00:30;1-0:1.8.0;1234,6000\n01.05.2025 00:30;1-0:2.8.0;100,5000\n"
      "01.05.2025 00:30;1-0:1.8.1;555\n",
      {gateway});
  EXPECT_EQ(LastgangSummaryLines(readings, SumPeriod::Day),
            (std::vector<std::string>{
                "Format: eigene Zuordnung (Zählerstände)",
                "01.05.2025: 0.125 kWh, 1 Viertelstunden, 1 fehlen, 0 Ersatzwerte",
                "Zählwerk: Einspeisung",
                "01.05.2025: 0.500 kWh, 2 Viertelstunden, 0 fehlen, 0 Ersatzwerte"}));
  EXPECT_EQ(readings.notes,
            std::vector<std::string>{"Nicht übernommen: 1 Zeilen mit OBIS „1-0:1.8.1“."});
  EXPECT_TRUE(readings.refused.empty());
}

TEST(LastgangReaderTest, OneBlockPerRegisterIsSortedByStart) {
  // All Bezug rows first, then Einspeisung; line 6 repeats 00:00 of
  // Einspeisung, whose first value stands in line 4 and is kept.
  LastgangMapping obis;
  obis.header = "Zeit;OBIS;kWh";
  obis.valueColumn = 2;
  obis.obisColumn = 1;
  const LastgangReading reading = ReadLastgangCsv(
      "Zeit;OBIS;kWh\n"
      "01.05.2025 00:00;1-0:1.8.0;0,100\n01.05.2025 00:15;1-0:1.8.0;0,200\n"
      "01.05.2025 00:00;1-0:2.8.0;0,010\n01.05.2025 00:15;1-0:2.8.0;0,020\n"
      "01.05.2025 00:00;1-0:2.8.0;0,030\n",
      {obis});
  // 00:00 CEST on 01.05.2025 is 30.04. 22:00 UTC.
  const UtcMinutes day = GermanDayBeginUtc(DayOf(2025, 5, 1));
  const LoadRegister b = LoadRegister::Bezug;
  const LoadRegister e = LoadRegister::Einspeisung;
  const std::vector<std::tuple<UtcMinutes, LoadRegister, MicroKwh>> expected = {
      {day, b, 100000}, {day, e, 10000}, {day + 15, b, 200000}, {day + 15, e, 20000}};
  std::vector<std::tuple<UtcMinutes, LoadRegister, MicroKwh>> read;
  for (const LoadInterval& interval : reading.intervals) {
    read.emplace_back(interval.start, interval.reg, interval.energy.value_or(-1));
  }
  EXPECT_EQ(read, expected);
  ASSERT_EQ(reading.refused.size(), 1u);
  EXPECT_EQ(reading.refused[0].line, 6);
  EXPECT_EQ(reading.refused[0].text, "01.05.2025 00:00;1-0:2.8.0;0,030");
  EXPECT_EQ(reading.refused[0].reason, "Der Wert ab 01.05.2025 00:00 steht schon in Zeile 4.");
}

TEST(LastgangReaderTest, ThePreambleNamesFeedIn) {
  // 0.207 + 0.193 kWh fed in, as the line above the header says.
  const LastgangReading reading = ReadLastgangCsv(
      "Kundennummer;1234567\nEnergierichtung;Einspeisung gemessen\n"
      "Datum;Zeit;kWh;Status\n27.03.2024;11:00:00;0,207;Der Wert ist gültig\n"
      "27.03.2024;11:15:00;0,193;Der Wert ist gültig\n",
      {});
  EXPECT_EQ(LastgangSummaryLines(reading, SumPeriod::Day),
            (std::vector<std::string>{
                "Format: Kärnten Netz (Beginn der Viertelstunde)", "Zählwerk: Einspeisung",
                "27.03.2024: 0.400 kWh, 2 Viertelstunden, 0 fehlen, 0 Ersatzwerte"}));
}

}  // namespace
