/*
 * Holds the built-in Stromspiegel 2025 table, reads a replacement from Stromspiegel.csv and sorts
 * a yearly kWh figure into its class. DecodeStromspiegel checks the header, then each row's
 * dwelling, hot water, person count and six rising bounds, and stops at the first fault with its
 * line. It hands out a table only after all 20 combinations have appeared exactly once.
 * ReadStromspiegel keeps BuiltInStromspiegel for a missing, unreadable or faulty file, with a
 * message in the last two cases. Row picks a household's bounds, and ClassOf, ClassLetter and
 * ClassWord turn a figure into its class.
 */
#include "household/stromspiegel.h"

#include <algorithm>
#include <system_error>

#include "billing/tariffs/tariff_file.h"
#include "readings/csv_text.h"
#include "record/safe_file.h"

namespace {

using Rows = std::array<ClassBounds, kLargestTablePersons>;

// Stromspiegel für Deutschland 2025 (co2online), transcribed row by row.
constexpr Rows kHausOhne = {{{1100, 1500, 1700, 2000, 2400, 3000},
                             {1900, 2200, 2500, 2900, 3300, 4000},
                             {2400, 2800, 3200, 3600, 4000, 5000},
                             {2600, 3100, 3500, 4000, 4500, 5600},
                             {3000, 3600, 4100, 4800, 5500, 7000}}};
// As in the table above: one row per person count 1 … 5, six bounds A … F each, rising within a
// row as ClassOf needs.
constexpr Rows kHausMit = {{{1300, 1600, 2000, 2300, 2900, 4000},
                            {2000, 2500, 3000, 3500, 4000, 5500},
                            {2700, 3400, 3900, 4500, 5100, 7000},
                            {3000, 3700, 4300, 5000, 6000, 7900},
                            {3700, 4600, 5400, 6300, 7400, 10000}}};
constexpr Rows kWohnungOhne = {{{700, 900, 1100, 1400, 1500, 2000},
                                {1200, 1500, 1700, 2000, 2400, 3000},
                                {1500, 1900, 2200, 2600, 3000, 3700},
                                {1700, 2000, 2500, 2900, 3400, 4100},
                                {2000, 2400, 2800, 3500, 4000, 5000}}};
constexpr Rows kWohnungMit = {{{900, 1200, 1500, 1700, 2000, 2700},
                               {1600, 2000, 2500, 2800, 3200, 4000},
                               {2000, 2800, 3300, 3700, 4500, 5500},
                               {2400, 3000, 3700, 4200, 4900, 6000},
                               {2500, 3700, 4500, 5000, 6500, 8000}}};

constexpr std::array<std::string_view, kClassCount> kWords = {
    "gering", "niedrig", "mittel", "mittel", "hoch", "hoch", "sehr hoch"};

// No household uses more than this in a year; a larger figure is a typing slip.
constexpr long long kLargestBound = 1'000'000;

// Strips only spaces and tabs; other blanks, such as a non-breaking space, stay and keep a name or
// number from matching.
std::string Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

// Lowers ASCII letters only, which is enough because every name it is compared with is plain
// ASCII.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::optional<HotWater> HotWaterNamed(std::string_view text) {
  // Case and outer blanks do not matter, but the inner space must be a single one: "Mit  Strom"
  // fails.
  const std::string name = Lower(Trimmed(text));
  if (name == "mit strom") return HotWater::MitStrom;
  if (name == "ohne strom") return HotWater::Ohne;
  return std::nullopt;
}

// Whole kWh only: the table's bounds are whole, and a fraction would be a
// figure nobody can check against the printed table.
std::optional<long long> WholeNumber(std::string_view text, long long largest) {
  // Digits only after trimming, so a sign, a decimal point or a thousands separator as in "1.100"
  // is refused. At most nine digits keep the value below 10⁹, so it cannot overflow before the
  // range check.
  const std::string digits = Trimmed(text);
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  long long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > largest) return std::nullopt;
  return value;
}

std::string LineFault(int line, const std::string& what) {
  return std::string(kStromspiegelFile) + ", Zeile " + std::to_string(line) + ": " + what;
}

// Takes plain ints so the final check can loop over indices. 0 and 1 follow the enums' order,
// Wohnung before Haus and Ohne before MitStrom, so (1, 0, 3) gives "Haus, ohne Strom, 3 Personen".
std::string RowName(int dwelling, int water, int persons) {
  return std::string(DwellingName(static_cast<Dwelling>(dwelling))) + ", " +
         std::string(HotWaterName(static_cast<HotWater>(water))) + ", " + std::to_string(persons) +
         (persons == 1 ? " Person" : " Personen");
}

}  // namespace

const ClassBounds& StromspiegelTable::Row(Dwelling dwelling, HotWater water, int persons) const {
  // Five stands for five or more; a count below one has no row of its own.
  const int row = std::clamp(persons, 1, kLargestTablePersons);
  // The indices follow the enums' values, so reordering Dwelling or HotWater changes which bounds
  // a household gets.
  return rows[static_cast<std::size_t>(dwelling)][static_cast<std::size_t>(water)]
             [static_cast<std::size_t>(row - 1)];
}

const StromspiegelTable& BuiltInStromspiegel() {
  // Built on the first call and kept for the program's life; every caller gets a reference to the
  // same table.
  static const StromspiegelTable table = [] {
    StromspiegelTable t;
    t.edition = "Stromspiegel 2025";
    t.source = "co2online";
    // Each pair is {ohne, mit} because HotWater::Ohne is 0 and MitStrom is 1.
    t.rows[static_cast<std::size_t>(Dwelling::Haus)] = {kHausOhne, kHausMit};
    t.rows[static_cast<std::size_t>(Dwelling::Wohnung)] = {kWohnungOhne, kWohnungMit};
    return t;
  }();
  return table;
}

// Bounds are inclusive upper limits. With 1100, 1500, … 3000, 1500 kWh gives 1 (B) and 3001 gives
// 6 (G); a figure at or below the first bound lands in A.
int ClassOf(const ClassBounds& bounds, long long kwh) {
  for (int i = 0; i < kBoundCount; ++i) {
    if (bounds[static_cast<std::size_t>(i)] >= kwh) return i;
  }
  return kClassCount - 1;
}

// 0 … 6 give 'A' … 'G'; the index is not checked.
char ClassLetter(int index) {
  return static_cast<char>('A' + index);
}

// Expects 0 … 6, as ClassOf gives; the index is not checked.
std::string_view ClassWord(int index) {
  return kWords[static_cast<std::size_t>(index)];
}

std::string_view DwellingName(Dwelling dwelling) {
  return dwelling == Dwelling::Haus ? "Haus" : "Wohnung";
}

std::string_view HotWaterName(HotWater water) {
  return water == HotWater::MitStrom ? "mit Strom" : "ohne Strom";
}

std::optional<Dwelling> DwellingNamed(std::string_view text) {
  const std::string name = Lower(Trimmed(text));
  if (name == "haus") return Dwelling::Haus;
  if (name == "wohnung") return Dwelling::Wohnung;
  return std::nullopt;
}

StromspiegelDecode DecodeStromspiegel(std::string_view bytes) {
  StromspiegelDecode result;
  std::string storage;
  // DecodeCsvBytes may return a view into storage, which must therefore live as long as text and
  // the reader.
  const std::string_view text = DecodeCsvBytes(bytes, storage);
  CsvReader reader(text, GuessSeparator(text));
  // A file without a single record is reported as empty, and ReadStromspiegel keeps the built-in
  // table.
  if (!reader.Next()) {
    result.message = std::string(kStromspiegelFile) + ": Die Datei ist leer.";
    return result;
  }
  static constexpr std::array<std::string_view, 9> kColumns = {
      "wohnform", "warmwasser", "personen", "a", "b", "c", "d", "e", "f"};
  const auto& header = reader.fields();
  // The header must have exactly nine cells with these names, case and blanks aside, so a
  // reordered column is refused rather than read under the wrong letter.
  bool headerHolds = header.size() == kColumns.size();
  for (std::size_t i = 0; headerHolds && i < kColumns.size(); ++i)
    headerHolds = Lower(Trimmed(header[i])) == kColumns[i];
  if (!headerHolds) {
    result.message = LineFault(
        reader.line(), "Die Kopfzeile muss „" + std::string(kStromspiegelHeader) + "“ lauten.");
    return result;
  }

  StromspiegelTable table;
  table.edition = "Stromspiegel (" + std::string(kStromspiegelFile) + ")";
  table.source = std::string(kStromspiegelFile);
  table.builtIn = false;
  // Marks each dwelling × hot water × persons combination met, both to refuse a second row for it
  // and to find a missing one at the end.
  std::array<std::array<std::array<bool, kLargestTablePersons>, 2>, 2> seen{};
  while (reader.Next()) {
    const int line = reader.line();
    const auto& fields = reader.fields();
    if (reader.unclosedQuote() || fields.size() != kColumns.size()) {
      result.message = LineFault(line,
                                 "Eine Zeile braucht 9 Felder: Wohnform, Warmwasser, "
                                 "Personen und die Grenzen von A bis F.");
      return result;
    }
    const std::optional<Dwelling> dwelling = DwellingNamed(fields[0]);
    if (!dwelling) {
      result.message =
          LineFault(line, "„" + Trimmed(fields[0]) + "“ ist keine Wohnform (Haus oder Wohnung).");
      return result;
    }
    const std::optional<HotWater> water = HotWaterNamed(fields[1]);
    if (!water) {
      result.message = LineFault(
          line, "„" + Trimmed(fields[1]) + "“: Warmwasser ist „mit Strom“ oder „ohne Strom“.");
      return result;
    }
    // WholeNumber caps the count at five and zero is refused here, so a row for 6 or 0 persons
    // fails with the same message.
    const std::optional<long long> persons = WholeNumber(fields[2], kLargestTablePersons);
    if (!persons || *persons < 1) {
      result.message =
          LineFault(line, "„" + Trimmed(fields[2]) + "“: Personen sind 1 bis 5 (5 und mehr).");
      return result;
    }
    const auto d = static_cast<std::size_t>(*dwelling);
    const auto w = static_cast<std::size_t>(*water);
    const auto p = static_cast<std::size_t>(*persons - 1);
    if (seen[d][w][p]) {
      result.message = LineFault(
          line, RowName(static_cast<int>(d), static_cast<int>(w), static_cast<int>(*persons)) +
                    " steht zum zweiten Mal da.");
      return result;
    }
    seen[d][w][p] = true;
    ClassBounds bounds{};
    for (int i = 0; i < kBoundCount; ++i) {
      const std::string_view field = fields[static_cast<std::size_t>(3 + i)];
      const std::optional<long long> bound = WholeNumber(field, kLargestBound);
      const std::string letter(1, ClassLetter(i));
      if (!bound) {
        result.message = LineFault(
            line, "„" + Trimmed(field) + "“ bei " + letter + " ist keine ganze Zahl von kWh.");
        return result;
      }
      // Each bound must be strictly larger than the one before. With 1500 after 1500, ClassOf
      // would stop at the first of the two, and the second class could never be reached.
      if (i > 0 && *bound <= bounds[static_cast<std::size_t>(i - 1)]) {
        result.message =
            LineFault(line, "Die Grenze von " + letter + " muss größer sein als die von " +
                                std::string(1, ClassLetter(i - 1)) + ".");
        return result;
      }
      bounds[static_cast<std::size_t>(i)] = *bound;
    }
    table.rows[d][w][p] = bounds;
  }
  // A gap is searched for only after the whole file has been read, so a faulty line is named
  // before a missing row. The first missing combination in dwelling, hot water, persons order is
  // the one named.
  for (int d = 0; d < 2; ++d) {
    for (int w = 0; w < 2; ++w) {
      for (int p = 0; p < kLargestTablePersons; ++p) {
        if (seen[static_cast<std::size_t>(d)][static_cast<std::size_t>(w)]
                [static_cast<std::size_t>(p)])
          continue;
        result.message = std::string(kStromspiegelFile) + ": Es fehlt die Zeile " +
                         RowName(d, w, p + 1) + "; alle 20 Zeilen werden gebraucht.";
        return result;
      }
    }
  }
  result.table = std::move(table);
  return result;
}

std::filesystem::path StromspiegelPath(DataFolder folder) {
  // The table's file sits in the same folder as the tariff file.
  return TariffFilePath(folder).parent_path() / kStromspiegelFile;
}

StromspiegelChoice ReadStromspiegel(const std::filesystem::path& path) {
  StromspiegelChoice choice{BuiltInStromspiegel(), {}};
  std::error_code error;
  // exists with an error_code returns false on any error, so a path that cannot even be checked is
  // treated like a missing file, with no message.
  if (!std::filesystem::exists(path, error)) return choice;
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    choice.message = std::string(kStromspiegelFile) +
                     ": Die Datei kann nicht gelesen werden; es gilt der Stromspiegel 2025.";
    return choice;
  }
  StromspiegelDecode decoded = DecodeStromspiegel(*bytes);
  if (decoded.table) {
    choice.table = std::move(*decoded.table);
  } else {
    choice.message = decoded.message + " Es gilt der Stromspiegel 2025.";
  }
  return choice;
}
