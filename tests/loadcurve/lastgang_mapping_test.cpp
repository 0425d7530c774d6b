/*
 * Checks the mapping file that stores which column holds time, clock, value and OBIS for a foreign
 * CSV header, and how a mapping becomes a layout. Mappings are encoded and decoded back unchanged;
 * broken lines are reported with their line numbers while later valid lines for the same header
 * replace earlier ones.
 */
#include "loadcurve/lastgang_mapping.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Columns are written one-based and empty when unset; endStamps writes "Ende" and its default
// "Beginn". A header containing ';' is quoted with inner quotes doubled.
TEST(LastgangMappingTest, FileKeepsEveryChoice) {
  LastgangMapping gateway;
  gateway.header = "Zeitstempel;OBIS;Wert";
  gateway.timeColumn = 0;
  gateway.valueColumn = 2;
  gateway.unit = LoadUnit::Zaehlerstand;
  gateway.endStamps = true;
  gateway.decimal = '.';
  gateway.obisColumn = 1;
  LastgangMapping split;
  split.header = "Tag;Uhrzeit;Leistung \"W\"";
  split.timeColumn = 0;
  split.clockColumn = 1;
  split.valueColumn = 2;
  split.unit = LoadUnit::W;
  const std::string written = EncodeLastgangMappings({gateway, split});
  EXPECT_EQ(written,
            "\xEF\xBB\xBF"
            "Kopfzeile;Zeitspalte;Uhrzeitspalte;Wertspalte;Einheit;Zeitpunkt;Dezimaltrennzeichen;"
            "OBIS-Spalte\r\n"
            "\"Zeitstempel;OBIS;Wert\";1;;3;Zählerstand;Ende;.;2\r\n"
            "\"Tag;Uhrzeit;Leistung \"\"W\"\"\";1;2;3;W;Beginn;,;\r\n");
  const LastgangMappingFile back = DecodeLastgangMappings(written);
  EXPECT_TRUE(back.damaged.empty());
  EXPECT_EQ(back.mappings, (std::vector<LastgangMapping>{gateway, split}));
}

// The unquoted header splits into nine fields; two lines for "A;B" are valid and the later one
// (kW, Ende) wins; each "C;D" line has one bad field, and the last never closes its quote: 7
// damaged in all.
TEST(LastgangMappingTest, DamagedLinesAreNamedAndLaterLinesWin) {
  const std::string text =
      "Kopfzeile;Zeitspalte;Uhrzeitspalte;Wertspalte;Einheit;Zeitpunkt;Dezimaltrennzeichen;"
      "OBIS-Spalte\r\n"
      "A;B;1;;2;kWh;Beginn;,;\r\n"
      "\"A;B\";1;;2;kWh;Beginn;,;\r\n"
      "\"A;B\";1;;2;kW;Ende;,;\r\n"
      "\"C;D\";0;;2;kWh;Beginn;,;\r\n"
      "\"C;D\";1;;2;MWh;Beginn;,;\r\n"
      "\"C;D\";1;;2;kWh;Mitte;,;\r\n"
      "\"C;D\";1;;2;kWh;Beginn;x;\r\n"
      "\"C;D\";1;;2;kWh;Beginn;,;99999\r\n"
      "\"unclosed;1;;2;kWh;Beginn;,;\r\n";
  const LastgangMappingFile file = DecodeLastgangMappings(text);
  ASSERT_EQ(file.mappings.size(), 1u);
  EXPECT_EQ(file.mappings[0].header, "A;B");
  EXPECT_EQ(file.mappings[0].unit, LoadUnit::Kw);
  EXPECT_TRUE(file.mappings[0].endStamps);
  ASSERT_EQ(file.damaged.size(), 7u);
  EXPECT_EQ(file.damaged[0].line, 2);
  EXPECT_EQ(file.damaged[0].reason, "Die Zeile hat nicht 8 Felder.");
  EXPECT_EQ(file.damaged[6].line, 10);
  for (const DamagedMappingLine& damaged : file.damaged) EXPECT_FALSE(damaged.reason.empty());
}

TEST(LastgangMappingTest, LayoutNamesItsColumns) {
  LastgangMapping mapping;
  mapping.header = "Datum;Zeit;Einspeisung kWh";
  mapping.timeColumn = 0;
  mapping.clockColumn = 1;
  mapping.valueColumn = 2;
  mapping.endStamps = true;
  // With a clock column and end stamps the roles become EndDate and EndTime.
  const LastgangLayout layout = LayoutOfMapping(mapping, {"Datum", "Zeit", "Einspeisung kWh"});
  EXPECT_EQ(layout.name, "eigene Zuordnung (Ende der Viertelstunde)");
  ASSERT_NE(layout.Find(ColumnRole::EndDate), nullptr);
  EXPECT_EQ(layout.Find(ColumnRole::EndTime)->index, 1);
  EXPECT_EQ(layout.Find(ColumnRole::Energy)->reg, LoadRegister::Einspeisung);
  // Adding a mapping already in the list gives no second entry.
  EXPECT_EQ(WithMapping({mapping}, mapping).size(), 1u);
}

}  // namespace
