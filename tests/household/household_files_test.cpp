// The household comparison's files: Stromspiegel.csv replaces the built-in
// table only as a whole, naming the first fault otherwise; Haushalt.ini
// keeps the answers, and every line the program does not own, as
// Abrechnung.ini does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "household/household_comparison.h"
#include "household/household_settings_file.h"
#include "household/stromspiegel.h"
#include "record/data_folders.h"
#include "record/safe_file.h"
#include "tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;

// The built-in table written out, each bound of Haus, ohne Strom raised by
// `shift` kWh so that a test sees which table counts.
std::string TableBytes(long long shift = 0, const std::string& lineEnd = "\r\n") {
  std::string bytes = "\xEF\xBB\xBFWohnform;Warmwasser;Personen;A;B;C;D;E;F" + lineEnd;
  const StromspiegelTable& table = BuiltInStromspiegel();
  for (Dwelling dwelling : {Dwelling::Haus, Dwelling::Wohnung}) {
    for (HotWater water : {HotWater::Ohne, HotWater::MitStrom}) {
      for (int persons = 1; persons <= 5; ++persons) {
        bytes += std::string(DwellingName(dwelling)) + ";" + std::string(HotWaterName(water)) +
                 ";" + std::to_string(persons);
        const bool shifted = dwelling == Dwelling::Haus && water == HotWater::Ohne;
        for (long long bound : table.Row(dwelling, water, persons))
          bytes += ";" + std::to_string(bound + (shifted ? shift : 0));
        bytes += lineEnd;
      }
    }
  }
  return bytes;
}

std::string Replace(std::string text, const std::string& what, const std::string& by) {
  const std::size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  if (at != std::string::npos) text.replace(at, what.size(), by);
  return text;
}

TEST(StromspiegelFile, AWholeTableReplacesTheBuiltInOne) {
  const StromspiegelDecode decoded = DecodeStromspiegel(TableBytes(100));
  ASSERT_TRUE(decoded.table) << decoded.message;
  EXPECT_EQ(decoded.table->edition, "Stromspiegel (Stromspiegel.csv)");
  // Haus, ohne Strom, 3: A 2400 + 100 = 2500, so 2500 kWh are A here and B
  // in the built-in table.
  const ClassBounds& row = decoded.table->Row(Dwelling::Haus, HotWater::Ohne, 3);
  EXPECT_EQ(ClassOf(row, 2500), 0);
  EXPECT_EQ(ClassOf(BuiltInStromspiegel().Row(Dwelling::Haus, HotWater::Ohne, 3), 2500), 1);
  // The other rows as built in: Wohnung, mit Strom, 5: F 8000.
  EXPECT_EQ(decoded.table->Row(Dwelling::Wohnung, HotWater::MitStrom, 5)[5], 8000);
  // As a spreadsheet may save it back: LF, no BOM, Windows-1252, another
  // separator, lower case, rows in any order.
  std::string plain = TableBytes(0, "\n").substr(3);
  EXPECT_TRUE(DecodeStromspiegel(plain).table);
  std::string commas = plain;
  for (char& c : commas) c = c == ';' ? ',' : c;
  EXPECT_TRUE(DecodeStromspiegel(commas).table);
  EXPECT_TRUE(DecodeStromspiegel(Replace(plain, "Haus;ohne Strom;1", "haus;OHNE STROM;1")).table);
}

TEST(StromspiegelFile, AFaultIsNamedAndTheBuiltInTableHolds) {
  const std::string good = TableBytes();
  const struct {
    std::string bytes;
    std::string message;
  } cases[] = {
      {"", "Stromspiegel.csv: Die Datei ist leer."},
      {Replace(good, "Personen;A", "Personen;X"),
       "Stromspiegel.csv, Zeile 1: Die Kopfzeile muss „Wohnform;Warmwasser;Personen;A;B;C;D;E;F“ "
       "lauten."},
      // Line 4 is Haus, ohne Strom, 3 persons.
      {Replace(good, "Haus;ohne Strom;3;2400;2800", "Haus;ohne Strom;3;2400;2300"),
       "Stromspiegel.csv, Zeile 4: Die Grenze von B muss größer sein als die von A."},
      {Replace(good, "Haus;ohne Strom;3;2400", "Haus;ohne Strom;3;2300;2400"),
       "Stromspiegel.csv, Zeile 4: Eine Zeile braucht 9 Felder: Wohnform, Warmwasser, Personen "
       "und die Grenzen von A bis F."},
      {Replace(good, "Haus;ohne Strom;3;2400", "Haus;ohne Strom;3;2400,5"),
       "Stromspiegel.csv, Zeile 4: „2400,5“ bei A ist keine ganze Zahl von kWh."},
      {Replace(good, "Haus;ohne Strom;3;2400", "Haus;ohne Strom;3;24x0"),
       "Stromspiegel.csv, Zeile 4: „24x0“ bei A ist keine ganze Zahl von kWh."},
      {Replace(good, "Haus;ohne Strom;3;", "Villa;ohne Strom;3;"),
       "Stromspiegel.csv, Zeile 4: „Villa“ ist keine Wohnform (Haus oder Wohnung)."},
      {Replace(good, "Haus;ohne Strom;3;", "Haus;elektrisch;3;"),
       "Stromspiegel.csv, Zeile 4: „elektrisch“: Warmwasser ist „mit Strom“ oder „ohne Strom“."},
      {Replace(good, "Haus;ohne Strom;3;", "Haus;ohne Strom;6;"),
       "Stromspiegel.csv, Zeile 4: „6“: Personen sind 1 bis 5 (5 und mehr)."},
      {Replace(good, "Haus;ohne Strom;3;", "Haus;ohne Strom;2;"),
       "Stromspiegel.csv, Zeile 4: Haus, ohne Strom, 2 Personen steht zum zweiten Mal da."},
      {good.substr(0, good.rfind("Wohnung;mit Strom;5")),
       "Stromspiegel.csv: Es fehlt die Zeile Wohnung, mit Strom, 5 Personen; alle 20 Zeilen "
       "werden gebraucht."},
  };
  for (const auto& c : cases) {
    const StromspiegelDecode decoded = DecodeStromspiegel(c.bytes);
    EXPECT_FALSE(decoded.table) << c.message;
    EXPECT_EQ(decoded.message, c.message);
  }

  testsupport::TempHome home;
  const fs::path path = home.root() / kStromspiegelFile;
  EXPECT_TRUE(ReadStromspiegel(path).table.builtIn);  // no file: not a word
  EXPECT_EQ(ReadStromspiegel(path).message, "");
  ASSERT_TRUE(ReplaceFileContents(path, cases[2].bytes));
  const StromspiegelChoice choice = ReadStromspiegel(path);
  EXPECT_TRUE(choice.table.builtIn);
  EXPECT_EQ(choice.table.edition, "Stromspiegel 2025");
  EXPECT_EQ(choice.message, cases[2].message + " Es gilt der Stromspiegel 2025.");
  ASSERT_TRUE(ReplaceFileContents(path, good));
  EXPECT_FALSE(ReadStromspiegel(path).table.builtIn);
}

TEST(HouseholdIni, TheAnswersAndEveryOtherLineKept) {
  HouseholdAnswers answers;
  answers.persons = 3;
  answers.dwelling = Dwelling::Haus;
  answers.water = HotWater::Ohne;
  answers.deductionKwh = 2400;
  answers.year = 2024;
  answers.supplierCo2 = {{2024, 0}};
  const std::string fresh = EncodeHouseholdSettings("", answers);
  EXPECT_EQ(fresh,
            "Personen=3\r\nWohnform=Haus\r\nWarmwasser=ohne Strom\r\nAbzug=2400\r\n"
            "Jahr=2024\r\nCO2 2024=0\r\n");
  EXPECT_EQ(DecodeHouseholdSettings(fresh), answers);
  EXPECT_EQ(EncodeHouseholdSettings(fresh, answers), fresh);

  // A hand-edited file: a comment, a repeated key, another year's figure, a
  // figure the dialog would refuse, LF line ends.
  const std::string edited =
      "; unser Haushalt\nPersonen=4\nPersonen=7\nCO2 2023=350,5\nCO2 2025=viel\nNotiz=\xE4\n";
  const HouseholdAnswers read = DecodeHouseholdSettings(edited);
  EXPECT_EQ(read.persons, 4);  // the first line of a key counts
  EXPECT_EQ(read.supplierCo2, (std::map<int, long long>{{2023, 3505}}));
  EXPECT_EQ(read.dwelling, Dwelling::Wohnung);  // the default
  // The household empties 2023's field and gives 2024's: 2023's line goes.
  HouseholdAnswers changed = read;
  changed.supplierCo2 = {{2024, 3630}};
  changed.year = 2024;
  EXPECT_EQ(EncodeHouseholdSettings(edited, changed),
            "; unser Haushalt\r\nPersonen=4\r\nCO2 2025=viel\r\nNotiz=\xE4\r\n"
            "Wohnform=Wohnung\r\nWarmwasser=ohne Strom\r\nAbzug=0\r\nJahr=2024\r\n"
            "CO2 2024=363\r\n");
  // Values the program would not write are not taken.
  const HouseholdAnswers bad =
      DecodeHouseholdSettings("Personen=0\r\nWohnform=Villa\r\nAbzug=-3\r\nJahr=12\r\n");
  EXPECT_EQ(bad, HouseholdAnswers{});
}

TEST(HouseholdIni, WrittenToEveryDataFolderAndNeverHalf) {
  testsupport::TempHome home;
  SetDataFolderPaths(DataFolderPathsFromEnvironment());
  const DataFolderPaths& paths = GetDataFolderPaths();
  fs::create_directories(paths.primary);
  fs::create_directories(paths.fallback);
  ASSERT_TRUE(ReplaceFileContents(paths.fallback / kHouseholdFile, "Eigenes=1\r\n"));
  HouseholdAnswers answers;
  answers.persons = 2;
  answers.year = 2025;
  EXPECT_TRUE(WriteHouseholdSettings(answers));
  EXPECT_EQ(ReadHouseholdSettings(), answers);
  EXPECT_EQ(ReadWholeFile(paths.fallback / kHouseholdFile).value_or("").rfind("Eigenes=1\r\n", 0),
            0u);
  EXPECT_TRUE(fs::exists(paths.primary / kHouseholdFile));

  // A file that is there but cannot be read is not written over.
  const fs::path blocked = paths.primary / kHouseholdFile;
  fs::remove(blocked);
  fs::create_directory(blocked);
  EXPECT_FALSE(WriteHouseholdFile(blocked, answers));
  EXPECT_TRUE(fs::is_directory(blocked));
}

}  // namespace
