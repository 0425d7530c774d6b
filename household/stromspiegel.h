#pragma once

// The Stromspiegel für Deutschland: a household's yearly Haushaltsstrom put
// into classes A (gering) … G (sehr hoch) by its size (1 … 5, "5" for five
// or more persons), its building (Haus: a one- or two-family house,
// Wohnung: a flat in a house of many) and whether its hot water is heated
// electrically. Each row gives the upper bounds of A … F in whole kWh,
// inclusive; above F is G.
//
// The 2025 edition is built in. "Stromspiegel.csv" beside Tarife.csv, in
// the form a spreadsheet opens (UTF-8 with a BOM or Windows-1252, ';' or
// ',' or a tab, CR LF or LF), replaces it as a whole when it holds all 20
// rows, each combination once, whole kWh rising from A to F:
//
//   Wohnform;Warmwasser;Personen;A;B;C;D;E;F
//   Haus;ohne Strom;1;1100;1500;1700;2000;2400;3000
//
// A file that does not hold is never half used: the built-in table stays
// and the first fault is named with its line.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "record/data_folders.h"

inline constexpr std::string_view kStromspiegelFile = "Stromspiegel.csv";
inline constexpr std::string_view kStromspiegelHeader = "Wohnform;Warmwasser;Personen;A;B;C;D;E;F";

enum class Dwelling { Wohnung, Haus };
enum class HotWater { Ohne, MitStrom };

inline constexpr int kClassCount = 7;         // A … G
inline constexpr int kBoundCount = 6;         // A … F have an upper bound
inline constexpr int kTableRows = 2 * 2 * 5;  // building × hot water × persons
inline constexpr int kLargestTablePersons = 5;

using ClassBounds = std::array<long long, kBoundCount>;

struct StromspiegelTable {
  std::string edition;  // "Stromspiegel 2025", or "Stromspiegel (Stromspiegel.csv)"
  std::string source;   // who published it
  // [dwelling][hot water][persons − 1]
  std::array<std::array<std::array<ClassBounds, kLargestTablePersons>, 2>, 2> rows{};
  bool builtIn = true;

  const ClassBounds& Row(Dwelling dwelling, HotWater water, int persons) const;
};

const StromspiegelTable& BuiltInStromspiegel();

// 0 = A … 6 = G: the first class whose bound is ≥ kwh, else G.
int ClassOf(const ClassBounds& bounds, long long kwh);
char ClassLetter(int index);
// "gering", "niedrig", "mittel", "mittel", "hoch", "hoch", "sehr hoch".
std::string_view ClassWord(int index);

// "Haus"/"Wohnung", "mit Strom"/"ohne Strom": the words of the file and the dialog.
std::string_view DwellingName(Dwelling dwelling);
std::string_view HotWaterName(HotWater water);
std::optional<Dwelling> DwellingNamed(std::string_view text);  // either case

struct StromspiegelDecode {
  std::optional<StromspiegelTable> table;  // set only when the whole file holds
  std::string message;                     // "Stromspiegel.csv, Zeile 4: ...", when it does not
};
StromspiegelDecode DecodeStromspiegel(std::string_view bytes);

std::filesystem::path StromspiegelPath(DataFolder folder);

struct StromspiegelChoice {
  StromspiegelTable table;  // the file's, or the built-in one
  std::string message;      // why a file that is there is not used
};
// Read when a comparison is asked for; a missing file is the built-in table
// without a word.
StromspiegelChoice ReadStromspiegel(const std::filesystem::path& path);
