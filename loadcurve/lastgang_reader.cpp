/*
 * Turns a Lastgang CSV, or rows already split into cells, into intervals, refused lines with
 * German reasons, and notes. ReadCells first recognises the layout and header row from presets and
 * the household's mappings, maps column roles to indexes, picks the decimal mark, finds the
 * Zählpunkt, and checks the preamble for feed-in. RowReader then reads each data row into a reused
 * ParsedLastgangRow; lines without a time wait as pending and are refused later. Where a meter
 * reading column exists, all rows are gathered first so register readings can work across them.
 * Only then do the rows become intervals, which are sorted, with a second value for the same start
 * refused.
 */
#include "loadcurve/lastgang_reader.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "loadcurve/energy_number.h"
#include "loadcurve/lastgang_cells.h"
#include "loadcurve/lastgang_row.h"
#include "loadcurve/local_time.h"
#include "loadcurve/quality_codes.h"
#include "loadcurve/register_readings.h"

namespace {

// Added to every message that says the file's layout is unknown.
const char kMappingHint[] = "Ordnen Sie die Spalten einmal unter „Lastgang...“ zu.";

// Only the end loses a '\r', which a CR LF line ending can leave in the last cell.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The columns of a layout by their role; -1 where it has none.
struct Columns {
  int startStamp = -1;
  int endStamp = -1;
  int startDate = -1;
  int startTime = -1;
  int endDate = -1;
  int endTime = -1;
  int energy = -1;
  int reading = -1;
  int daily = -1;
  int quality = -1;
  int unit = -1;
  int obis = -1;
  int zaehlpunkt = -1;
  LoadRegister reg = LoadRegister::Bezug;

  // Fills each role's slot from the layout's columns; NotTaken and Ignore columns get none.
  explicit Columns(const LastgangLayout& layout) {
    for (const LastgangColumn& column : layout.columns) {
      int* slot = nullptr;
      switch (column.role) {
        case ColumnRole::StartStamp:
          slot = &startStamp;
          break;
        case ColumnRole::EndStamp:
          slot = &endStamp;
          break;
        case ColumnRole::StartDate:
          slot = &startDate;
          break;
        case ColumnRole::StartTime:
          slot = &startTime;
          break;
        case ColumnRole::EndDate:
          slot = &endDate;
          break;
        case ColumnRole::EndTime:
          slot = &endTime;
          break;
        case ColumnRole::Energy:
          slot = &energy;
          // `reg` is overwritten on each Energy or Reading column, so the last such column in the
          // layout sets it, even where its index is not the one kept.
          reg = column.reg;
          break;
        case ColumnRole::Reading:
          slot = &reading;
          reg = column.reg;
          break;
        case ColumnRole::DailyReading:
          slot = &daily;
          break;
        case ColumnRole::Quality:
          slot = &quality;
          break;
        case ColumnRole::Unit:
          slot = &unit;
          break;
        case ColumnRole::Obis:
          slot = &obis;
          break;
        case ColumnRole::Zaehlpunkt:
          slot = &zaehlpunkt;
          break;
        case ColumnRole::NotTaken:
        case ColumnRole::Ignore:
          break;
      }
      // The first column of a role wins; a later column with the same role is passed over.
      if (slot != nullptr && *slot < 0) *slot = column.index;
    }
  }
  // A date column counts as a start even without a time column; StampText then reads the date
  // alone.
  bool HasStart() const { return startStamp >= 0 || startDate >= 0; }
  bool HasEnd() const { return endStamp >= 0 || endDate >= 0; }
};

std::string_view Cell(CellViews row, int column) {
  // A short row reads as empty cells beyond its end rather than failing.
  if (column < 0 || column >= static_cast<int>(row.size())) return {};
  return Trimmed(row[column]);
}

// A stamp, or a date with its time of day beside it (joined in `joined`).
std::string_view StampText(CellViews row, int stamp, int date, int time, std::string& joined) {
  // A stamp column wins over a date and time pair of the same end.
  if (stamp >= 0) return Cell(row, stamp);
  // The returned view may point into `joined`, so it must be parsed before the next call
  // overwrites the buffer. Read parses the start before building the end.
  joined.assign(Cell(row, date));
  const std::string_view clock = Cell(row, time);
  // An empty time cell leaves the date alone, e.g. "01.02.2024" rather than "01.02.2024 ".
  if (!clock.empty()) {
    joined += ' ';
    joined += clock;
  }
  return joined;
}

// Rebuilds the line from untrimmed cells for a refusal's text, so the household sees it close to
// as written.
std::string RowText(CellViews row) {
  std::string text;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) text += ';';
    text += row[i];
  }
  return text;
}

// Minute of day as "HH:MM", e.g. 135 gives "02:15". Hours are taken modulo 100, so the text fits
// the buffer.
std::string ClockText(int minute) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", minute / 60 % 100, minute % 60);
  return text;
}

// A row with no cells at all counts as blank as well.
bool IsBlank(CellViews row) {
  return std::all_of(row.begin(), row.end(),
                     [](std::string_view cell) { return Trimmed(cell).empty(); });
}

// ASCII lowercase only, so "KWH" and "kWh" both give Kwh. An empty cell falls back to the layout's
// unit, and any other text gives nothing, which Read refuses.
std::optional<LoadUnit> UnitOfCell(std::string_view cell, LoadUnit otherwise) {
  std::string lower(cell);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (lower.empty()) return otherwise;
  if (lower == "kwh") return LoadUnit::Kwh;
  if (lower == "kw") return LoadUnit::Kw;
  if (lower == "w") return LoadUnit::W;
  return std::nullopt;
}

// Why a file is no Lastgang, in the household's words: what it seems to be.
std::string UnknownFileMessage(const std::vector<CellRow>& rows,
                               std::optional<std::size_t> header) {
  if (header) {
    const std::string text = HeaderLineText(rows[*header]);
    // A price file gives this message whatever else its header holds.
    if (text.find("€/MWh") != std::string::npos) {
      return "Diese Datei enthält Börsenpreise (€/MWh), keinen Lastgang.";
    }
    // A reading per day without a time of day: the Zählerbuch's kind of file.
    if (text.find("Zählerstand") != std::string::npos && *header + 1 < rows.size()) {
      const CellRow& first = rows[*header + 1];
      const bool clock = std::any_of(first.begin(), first.end(), [](const std::string& cell) {
        // A cell counts as a time of day when it parses as a stamp and contains ':'. A first data
        // row with none means readings per day.
        return ParseStamp(cell) && cell.find(':') != std::string::npos;
      });
      if (!clock) {
        return "Diese Datei enthält Zählerstände, keinen Lastgang. Lesen Sie sie unter "
               "„Importieren...“ ein.";
      }
    }
    return std::string("Diese Datei hat eine Kopfzeile, die Wattimo nicht kennt. ") + kMappingHint;
  }
  return std::string(
             "In der Datei steht keine Zeile mit Datum und Uhrzeit unter einer "
             "Kopfzeile. ") +
         kMappingHint;
}

// Reads one data row at a time; it keeps the resolvers' state and the counts of skipped OBIS codes
// and unknown quality codes across rows.
class RowReader {
 public:
  // The layout is held by reference, so it must outlive the reader.
  RowReader(const LastgangLayout& layout, char decimal)
      : m_layout(layout), m_columns(layout), m_decimal(decimal) {}

  // Fills `row` with the row read, or refused with its reason; false when
  // the row has no time at all (a preamble line, a sum at the end), with
  // `why` said. One row serves every line, so that reading a line touches
  // no fresh memory.
  bool Read(CellViews cells, std::size_t index, int line, ParsedLastgangRow& row, std::string& why);

  const Columns& columns() const { return m_columns; }
  // A preamble that says the file is feed-in where the columns do not.
  void FeedIn() { m_columns.reg = LoadRegister::Einspeisung; }
  const std::map<std::string, int>& otherObis() const { return m_otherObis; }
  const std::map<std::string, int>& unknownQuality() const { return m_unknownQuality; }

 private:
  std::optional<UtcMinutes> Instant(const ParsedStamp& stamp, GermanWallTimeResolver& resolver,
                                    ParsedLastgangRow& row);

  const LastgangLayout& m_layout;
  Columns m_columns;
  char m_decimal;
  // One resolver each for start and end stamps, so each sees only its own column's run of times.
  GermanWallTimeResolver m_startResolver{false};
  GermanWallTimeResolver m_endResolver{true};
  std::map<std::string, int> m_otherObis;
  std::map<std::string, int> m_unknownQuality;
  std::string m_joined;  // a date and a time of day, joined
};

// A stamp with its own offset is converted directly. A local wall time goes through the resolver,
// and a time that day does not have refuses the row, e.g. "02:30 gibt es am … nicht.".
std::optional<UtcMinutes> RowReader::Instant(const ParsedStamp& stamp,
                                             GermanWallTimeResolver& resolver,
                                             ParsedLastgangRow& row) {
  if (stamp.offsetMinutes) return UtcOf(stamp.wall.day, stamp.wall.minute, *stamp.offsetMinutes);
  const std::optional<UtcMinutes> instant = resolver.Resolve(stamp.wall);
  // Only the first failing stamp's reason is kept when both fail.
  if (!instant && !row.refused) {
    row.refused = true;
    row.reason =
        ClockText(stamp.wall.minute) + " gibt es am " + GermanDate(stamp.wall.day) + " nicht.";
  }
  return instant;
}

bool RowReader::Read(CellViews cells, std::size_t index, int line, ParsedLastgangRow& row,
                     std::string& why) {
  const Columns& c = m_columns;
  // Reset on every call, since the same object serves every line.
  row = ParsedLastgangRow();
  row.line = line;
  row.reg = c.reg;
  std::optional<ParsedStamp> start;
  std::optional<ParsedStamp> end;
  if (c.HasStart()) {
    const std::string_view text =
        StampText(cells, c.startStamp, c.startDate, c.startTime, m_joined);
    start = ParseStamp(text);
    if (!start) {
      // A start that cannot be parsed means the row has no time at all, so it goes to the caller's
      // pending lines rather than being refused.
      why = "„" + std::string(text) + "“ ist kein Zeitpunkt.";
      return false;
    }
  }
  if (c.HasEnd()) {
    const std::string_view text = StampText(cells, c.endStamp, c.endDate, c.endTime, m_joined);
    end = ParseStamp(text);
    if (!end) {
      why = "„" + std::string(text) + "“ ist kein Zeitpunkt.";
      return false;
    }
  }
  row.row = index;
  // Both resolvers see every row, so that each follows its column's order.
  UtcMinutes from = 0;
  UtcMinutes to = 0;
  // Both resolvers run even when the start already failed, so the end resolver misses no row.
  if (start) from = Instant(*start, m_startResolver, row).value_or(0);
  if (end) to = Instant(*end, m_endResolver, row).value_or(0);
  // A refusal from either stamp ends the row here; `from` and `to` are only placeholders then.
  if (row.refused) return true;
  if (start && end) {
    row.start = from;
    // The difference is clamped into int range, and any negative span becomes -1. For example,
    // 23:45 to 00:00 of the next day gives 15.
    row.minutes = static_cast<int>(std::clamp<UtcMinutes>(to - from, -1, 1 << 20));
  } else if (start) {
    // With a start only, the row keeps the length a fresh ParsedLastgangRow has.
    row.start = from;
  } else {
    // With an end only, the end is the reading's time and the start lies the row's default length
    // before it.
    row.readingTime = to;
    row.start = to - row.minutes;
  }
  // Rows of a layout with readings and no energy column get their intervals from
  // IntervalsFromReadings after all rows are read, so their length is not checked here.
  const bool readingsOnly = c.reading >= 0 && c.energy < 0;
  if (!readingsOnly && !IsKeptLength(row.start, row.minutes)) {
    row.refused = true;
    row.reason = "Die Zeile umfasst " + std::to_string(row.minutes) +
                 " Minuten; gelesen werden Viertelstunden, Stunden und ganze Tage.";
    return true;
  }
  if (c.obis >= 0) {
    const std::string_view obis = Cell(cells, c.obis);
    // A substring test, so "1-0:1.8.0" and a bare "1.8.0" both count.
    if (obis.find("1.8.0") != std::string_view::npos) {
      row.reg = LoadRegister::Bezug;
    } else if (obis.find("2.8.0") != std::string_view::npos) {
      row.reg = LoadRegister::Einspeisung;
    } else if (!obis.empty()) {
      ++m_otherObis[std::string(obis)];
      // An unknown OBIS is only counted: with `why` empty, the row is neither refused nor pending.
      why.clear();
      return false;
    }
  }
  const std::optional<LoadUnit> unit =
      c.unit >= 0 ? UnitOfCell(Cell(cells, c.unit), m_layout.unit) : m_layout.unit;
  if (!unit) {
    row.refused = true;
    row.reason = "Die Einheit „" + std::string(Cell(cells, c.unit)) + "“ ist unbekannt.";
    return true;
  }
  if (c.quality >= 0) {
    const std::string_view code = Cell(cells, c.quality);
    // An unknown code is counted for a note and leaves the row's default quality.
    const std::optional<LoadQuality> quality = QualityOfCell(code, m_layout.quality);
    if (quality) {
      row.quality = *quality;
    } else {
      ++m_unknownQuality[std::string(code)];
    }
  }
  // An invalid or negative value refuses the row. Any other kind that is not a value, such as an
  // empty cell, passes and just leaves the field unset.
  const auto number = [&](int column, bool& ok) {
    const EnergyNumber value = ParseEnergyNumber(Cell(cells, column), m_decimal);
    if (value.kind == NumberKind::Invalid || (value.kind == NumberKind::Value && value.micro < 0)) {
      ok = false;
      row.refused = true;
      row.reason = "„" + std::string(Cell(cells, column)) + "“ ist kein Wert.";
    }
    return value;
  };
  bool ok = true;
  if (c.energy >= 0) {
    const EnergyNumber value = number(c.energy, ok);
    if (!ok) return true;
    if (value.kind == NumberKind::Value)
      row.energy = EnergyOfValue(value.micro, *unit, row.minutes);
  }
  if (c.reading >= 0) {
    const EnergyNumber value = number(c.reading, ok);
    if (!ok) return true;
    if (value.kind == NumberKind::Value) row.reading = value.micro;
    // Set whatever kind the cell was, even without a value.
    row.readingWhole = value.whole;
  }
  if (c.daily >= 0) {
    // A bad daily reading refuses nothing; the row just has no daily reading.
    const EnergyNumber value = ParseEnergyNumber(Cell(cells, c.daily), m_decimal);
    if (value.kind == NumberKind::Value) row.dailyReading = value.micro;
  }
  if (!readingsOnly && (!row.energy || row.quality == LoadQuality::Fehlt)) {
    // A missing value stays open where a reading column has a reading, for ApplyRegisterReadings
    // to settle. Otherwise the row is made fehlt with no energy.
    if (c.reading < 0 || !row.reading) {
      row.energy.reset();
      row.quality = LoadQuality::Fehlt;
    }
  }
  return true;
}

// Every data row's energy, reading and daily cells feed the guess, including lines that later turn
// out to be no data.
char DecimalOfFile(const LastgangCells& rows, std::size_t from, const Columns& c) {
  DecimalGuess guess;
  for (std::size_t i = from; i < rows.size(); ++i) {
    for (const int column : {c.energy, c.reading, c.daily}) {
      if (column >= 0) guess.Add(Cell(rows.Row(i), column));
    }
  }
  return guess.Decimal();
}

// The preamble and header come first, searched from the top. Only then is the first data row's
// Zählpunkt column tried, and an empty string means none was found.
std::string ZaehlpunktOf(const std::vector<CellRow>& rows, std::size_t header, const Columns& c) {
  for (std::size_t i = 0; i <= header; ++i) {
    for (const std::string& cell : rows[i]) {
      std::string found = ZaehlpunktIn(cell);
      if (!found.empty()) return found;
    }
  }
  if (c.zaehlpunkt >= 0 && header + 1 < rows.size()) {
    const CellRow& first = rows[header + 1];
    if (c.zaehlpunkt < static_cast<int>(first.size())) {
      return ZaehlpunktIn(Trimmed(first[c.zaehlpunkt]));
    }
  }
  return {};
}

// "Energierichtung;Einspeisung gemessen" (Kärnten), "Lieferrichtung:
// Einspeisung" (Graz): the direction named above the header.
bool FeedInByPreamble(const std::vector<CellRow>& rows, std::size_t header) {
  for (std::size_t i = 0; i < header; ++i) {
    std::string line;
    // Cells are joined with spaces, so a direction split over two cells, like
    // "Energierichtung;Einspeisung gemessen", is read as one text.
    for (const std::string& cell : rows[i]) line += cell + ' ';
    if ((line.find("Energierichtung") != std::string::npos ||
         line.find("Lieferrichtung") != std::string::npos) &&
        RegisterOfTitle(line) == LoadRegister::Einspeisung) {
      return true;
    }
  }
  return false;
}

// A NotTaken column is named only if some data row holds something other than empty or "-". The
// names are joined as „A“, „B“.
void NameColumnsNotTaken(const LastgangCells& rows, std::size_t header,
                         const LastgangLayout& layout, std::vector<std::string>& notes) {
  std::string names;
  for (const LastgangColumn& column : layout.columns) {
    if (column.role != ColumnRole::NotTaken) continue;
    bool used = false;
    for (std::size_t i = header + 1; i < rows.size() && !used; ++i) {
      const std::string_view cell = Cell(rows.Row(i), column.index);
      used = !cell.empty() && cell != "-";
    }
    if (!used) continue;
    names += names.empty() ? "„" : ", „";
    names += column.title + "“";
  }
  if (!names.empty()) notes.push_back("Nicht übernommen: " + names + ".");
}

// Where an interval was read: its line, and its row for a refusal's text.
struct RowOrigin {
  int line = 0;
  std::size_t row = 0;
};

// A strict weak order over start, then register; length plays no part.
bool StartsBefore(const LoadInterval& a, const LoadInterval& b) {
  return a.start != b.start ? a.start < b.start : a.reg < b.reg;
}

// By start, Bezug before Einspeisung, rows of one start in the file's
// order. A portal writes its rows in order, so the check is all the work.
void SortByStart(std::vector<LoadInterval>& intervals, std::vector<RowOrigin>& origins) {
  // The common in-order file costs one pass and no copies.
  if (std::is_sorted(intervals.begin(), intervals.end(), StartsBefore)) return;
  std::vector<std::size_t> order(intervals.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Indexes are sorted rather than intervals, so that origins stay beside their intervals.
  std::stable_sort(order.begin(), order.end(), [&intervals](std::size_t a, std::size_t b) {
    return StartsBefore(intervals[a], intervals[b]);
  });
  std::vector<LoadInterval> sortedIntervals;
  std::vector<RowOrigin> sortedOrigins;
  sortedIntervals.reserve(order.size());
  sortedOrigins.reserve(order.size());
  for (const std::size_t i : order) {
    sortedIntervals.push_back(intervals[i]);
    sortedOrigins.push_back(origins[i]);
  }
  intervals = std::move(sortedIntervals);
  origins = std::move(sortedOrigins);
}

LastgangReading ReadCells(const LastgangCells& cells,
                          const std::vector<LastgangMapping>& mappings) {
  LastgangReading result;
  // Layout recognition and header search work on these rows; data rows are reached through `cells`
  // by index.
  const std::vector<CellRow>& rows = cells.leading();
  const auto lineOf = [&cells](std::size_t i) { return cells.Line(i); };
  const std::optional<RecognisedLayout> recognised = RecogniseLayout(rows, mappings);
  if (!recognised) {
    // Even an unknown file reports its likely header, so the household can map it.
    const std::optional<std::size_t> header = LikelyHeaderRow(rows);
    if (header) result.header = HeaderLineText(rows[*header]);
    result.message = UnknownFileMessage(rows, header);
    return result;
  }
  const LastgangLayout& layout = recognised->layout;
  const std::size_t headerRow = recognised->headerRow;
  result.format = layout.name;
  result.header = HeaderLineText(rows[headerRow]);
  // Used as a cheap first test for a header repeated further down.
  const std::string firstTitle(rows[headerRow].empty() ? "" : Trimmed(rows[headerRow][0]));

  const Columns columns(layout);
  // A decimal of 0 in the layout means "guess from the data".
  const char decimal =
      layout.decimal != 0 ? layout.decimal : DecimalOfFile(cells, headerRow + 1, columns);
  result.zaehlpunkt = ZaehlpunktOf(rows, headerRow, columns);
  RowReader reader(layout, decimal);
  if (FeedInByPreamble(rows, headerRow)) reader.FeedIn();
  // Rows are kept whole only where register readings have their say on
  // the rows around them; otherwise each becomes its interval at once.
  const bool registers = columns.reading >= 0 || columns.daily >= 0;
  std::vector<ParsedLastgangRow> read;
  // The header row is counted too, so the reservations are one larger than needed.
  if (registers) read.reserve(cells.size() - headerRow);
  std::vector<RowOrigin> origins;  // beside result.intervals
  result.intervals.reserve(cells.size() - headerRow);
  origins.reserve(cells.size() - headerRow);
  // Refused rows go to the list with their raw text. A chainStart row gives no interval, and every
  // other row gives exactly one interval with its origin.
  const auto keep = [&result, &origins, &cells](ParsedLastgangRow& row) {
    if (row.refused) {
      result.refused.push_back({row.line, RowText(cells.Row(row.row)), std::move(row.reason)});
    } else if (!row.chainStart) {
      LoadInterval interval{row.start, row.minutes, row.reg, row.energy, row.quality};
      // Empty exactly when fehlt, whatever the file said besides.
      if (!interval.energy || interval.quality == LoadQuality::Fehlt) {
        interval.energy.reset();
        interval.quality = LoadQuality::Fehlt;
      }
      result.intervals.push_back(interval);
      origins.push_back({row.line, row.row});
    }
  };
  std::vector<RefusedLastgangLine> pending;  // rows without a time, maybe a preamble
  ParsedLastgangRow data;
  std::string why;
  for (std::size_t i = headerRow + 1; i < cells.size(); ++i) {
    const CellViews row = cells.Row(i);
    if (IsBlank(row)) continue;
    // The full header text is compared only when the first cell already equals the header's first
    // title.
    if (!row.empty() && Trimmed(row[0]) == firstTitle &&
        HeaderLineText(CellRow(row.begin(), row.end())) == result.header) {
      // A month begins again with its own preamble and header.
      pending.clear();
      continue;
    }
    why.clear();
    // A line with no time and a reason waits as pending. A line with an empty reason, such as
    // another OBIS, is dropped without a word.
    if (!reader.Read(row, i, lineOf(i), data, why)) {
      if (!why.empty()) pending.push_back({lineOf(i), RowText(row), why});
      continue;
    }
    // A row with a time shows the pending lines were no preamble, so they are refused. Only a
    // repeated header clears them, and lines still pending at the end are refused below.
    result.refused.insert(result.refused.end(), pending.begin(), pending.end());
    pending.clear();
    if (registers) {
      read.push_back(std::move(data));
    } else {
      keep(data);
    }
  }
  result.refused.insert(result.refused.end(), pending.begin(), pending.end());

  // Register readings are worked per register, so Bezug and Einspeisung never borrow each other's
  // readings.
  for (const LoadRegister reg : {LoadRegister::Bezug, LoadRegister::Einspeisung}) {
    std::vector<ParsedLastgangRow*> ofRegister;
    for (ParsedLastgangRow& row : read) {
      if (row.reg == reg && !row.refused) ofRegister.push_back(&row);
    }
    if (ofRegister.empty()) continue;
    // With both energy and reading columns, the readings correct the energies; with readings only,
    // the intervals come from them.
    if (columns.reading >= 0 && columns.energy >= 0) {
      ApplyRegisterReadings(ofRegister, result.notes);
    } else if (columns.reading >= 0) {
      IntervalsFromReadings(ofRegister);
    }
    if (columns.daily >= 0) CheckDailyReadings(ofRegister, result.notes);
  }
  for (ParsedLastgangRow& row : read) keep(row);
  // Frees the rows' memory before the sort and the rest of the work.
  read = {};

  SortByStart(result.intervals, origins);
  // One value per register and start: a second row for it is refused.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < result.intervals.size(); ++i) {
    const LoadInterval& interval = result.intervals[i];
    if (kept > 0 && result.intervals[kept - 1].start == interval.start &&
        result.intervals[kept - 1].reg == interval.reg) {
      result.refused.push_back({origins[i].line, RowText(cells.Row(origins[i].row)),
                                "Der Wert ab " + GermanStamp(interval.start) +
                                    " steht schon in Zeile " +
                                    std::to_string(origins[kept - 1].line) + "."});
      continue;
    }
    // Compacts in place, moving origins along with their intervals.
    result.intervals[kept] = interval;
    origins[kept] = origins[i];
    ++kept;
  }
  result.intervals.resize(kept);
  // Sorted by line so refusals read top to bottom; a stable sort keeps the insertion order within
  // a line.
  std::stable_sort(result.refused.begin(), result.refused.end(),
                   [](const auto& a, const auto& b) { return a.line < b.line; });

  NameColumnsNotTaken(cells, headerRow, layout, result.notes);
  // One note per OBIS code, in the map's key order.
  for (const auto& [code, count] : reader.otherObis()) {
    result.notes.push_back("Nicht übernommen: " + std::to_string(count) + " Zeilen mit OBIS „" +
                           code + "“.");
  }
  for (const auto& [code, count] : reader.unknownQuality()) {
    result.notes.push_back("Die Qualität „" + code + "“ (" + std::to_string(count) +
                           " Zeilen) ist unbekannt; die Werte gelten als gemessen.");
  }
  return result;
}

}  // namespace

// Reads rows already split into cells, skipping byte decoding.
LastgangReading ReadLastgangRows(const CellRows& rows,
                                 const std::vector<LastgangMapping>& mappings) {
  const LastgangCells cells(rows);
  return ReadCells(cells, mappings);
}

LastgangReading ReadLastgangCsv(std::string_view bytes,
                                const std::vector<LastgangMapping>& mappings) {
  // The cells are built from the bytes with a test that knows the presets' and the mappings'
  // headers.
  const LastgangCells cells(
      bytes, [&mappings](const CellRow& row) { return IsKnownHeader(row, mappings); });
  return ReadCells(cells, mappings);
}
