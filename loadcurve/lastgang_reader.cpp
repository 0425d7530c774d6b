#include "loadcurve/lastgang_reader.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "loadcurve/energy_number.h"
#include "loadcurve/lastgang_row.h"
#include "loadcurve/local_time.h"
#include "loadcurve/quality_codes.h"
#include "loadcurve/register_readings.h"

namespace {

const char kMappingHint[] = "Ordnen Sie die Spalten einmal unter „Lastgang...“ zu.";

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
      if (slot != nullptr && *slot < 0) *slot = column.index;
    }
  }
  bool HasStart() const { return startStamp >= 0 || startDate >= 0; }
  bool HasEnd() const { return endStamp >= 0 || endDate >= 0; }
};

std::string_view Cell(const CellRow& row, int column) {
  if (column < 0 || column >= static_cast<int>(row.size())) return {};
  return Trimmed(row[column]);
}

// A stamp, or a date with its time of day beside it (joined in `joined`).
std::string_view StampText(const CellRow& row, int stamp, int date, int time, std::string& joined) {
  if (stamp >= 0) return Cell(row, stamp);
  joined.assign(Cell(row, date));
  const std::string_view clock = Cell(row, time);
  if (!clock.empty()) {
    joined += ' ';
    joined += clock;
  }
  return joined;
}

std::string RowText(const CellRow& row) {
  std::string text;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) text += ';';
    text += row[i];
  }
  return text;
}

std::string ClockText(int minute) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", minute / 60 % 100, minute % 60);
  return text;
}

bool IsBlank(const CellRow& row) {
  return std::all_of(row.begin(), row.end(),
                     [](const std::string& cell) { return Trimmed(cell).empty(); });
}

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
    if (text.find("€/MWh") != std::string::npos) {
      return "Diese Datei enthält Börsenpreise (€/MWh), keinen Lastgang.";
    }
    // A reading per day without a time of day: the Zählerbuch's kind of file.
    if (text.find("Zählerstand") != std::string::npos && *header + 1 < rows.size()) {
      const CellRow& first = rows[*header + 1];
      const bool clock = std::any_of(first.begin(), first.end(), [](const std::string& cell) {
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

class RowReader {
 public:
  RowReader(const LastgangLayout& layout, char decimal)
      : m_layout(layout), m_columns(layout), m_decimal(decimal) {}

  // The row read, or refused with its reason; nullopt when the row has no
  // time at all (a preamble line, a sum at the end), with `why` said.
  std::optional<ParsedLastgangRow> Read(const CellRow& row, std::size_t index, int line,
                                        std::string& why);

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
  GermanWallTimeResolver m_startResolver{false};
  GermanWallTimeResolver m_endResolver{true};
  std::map<std::string, int> m_otherObis;
  std::map<std::string, int> m_unknownQuality;
  std::string m_joined;  // a date and a time of day, joined
};

std::optional<UtcMinutes> RowReader::Instant(const ParsedStamp& stamp,
                                             GermanWallTimeResolver& resolver,
                                             ParsedLastgangRow& row) {
  if (stamp.offsetMinutes) return UtcOf(stamp.wall.day, stamp.wall.minute, *stamp.offsetMinutes);
  const std::optional<UtcMinutes> instant = resolver.Resolve(stamp.wall);
  if (!instant && !row.refused) {
    row.refused = true;
    row.reason =
        ClockText(stamp.wall.minute) + " gibt es am " + GermanDate(stamp.wall.day) + " nicht.";
  }
  return instant;
}

std::optional<ParsedLastgangRow> RowReader::Read(const CellRow& cells, std::size_t index, int line,
                                                 std::string& why) {
  const Columns& c = m_columns;
  ParsedLastgangRow row;
  row.line = line;
  row.reg = c.reg;
  std::optional<ParsedStamp> start;
  std::optional<ParsedStamp> end;
  if (c.HasStart()) {
    const std::string_view text =
        StampText(cells, c.startStamp, c.startDate, c.startTime, m_joined);
    start = ParseStamp(text);
    if (!start) {
      why = "„" + std::string(text) + "“ ist kein Zeitpunkt.";
      return std::nullopt;
    }
  }
  if (c.HasEnd()) {
    const std::string_view text = StampText(cells, c.endStamp, c.endDate, c.endTime, m_joined);
    end = ParseStamp(text);
    if (!end) {
      why = "„" + std::string(text) + "“ ist kein Zeitpunkt.";
      return std::nullopt;
    }
  }
  row.row = index;
  // Both resolvers see every row, so that each follows its column's order.
  UtcMinutes from = 0;
  UtcMinutes to = 0;
  if (start) from = Instant(*start, m_startResolver, row).value_or(0);
  if (end) to = Instant(*end, m_endResolver, row).value_or(0);
  if (row.refused) return row;
  if (start && end) {
    row.start = from;
    row.minutes = static_cast<int>(std::clamp<UtcMinutes>(to - from, -1, 1 << 20));
  } else if (start) {
    row.start = from;
  } else {
    row.readingTime = to;
    row.start = to - row.minutes;
  }
  const bool readingsOnly = c.reading >= 0 && c.energy < 0;
  if (!readingsOnly && !IsKeptLength(row.start, row.minutes)) {
    row.refused = true;
    row.reason = "Die Zeile umfasst " + std::to_string(row.minutes) +
                 " Minuten; gelesen werden Viertelstunden, Stunden und ganze Tage.";
    return row;
  }
  if (c.obis >= 0) {
    const std::string_view obis = Cell(cells, c.obis);
    if (obis.find("1.8.0") != std::string_view::npos) {
      row.reg = LoadRegister::Bezug;
    } else if (obis.find("2.8.0") != std::string_view::npos) {
      row.reg = LoadRegister::Einspeisung;
    } else if (!obis.empty()) {
      ++m_otherObis[std::string(obis)];
      why.clear();
      return std::nullopt;
    }
  }
  const std::optional<LoadUnit> unit =
      c.unit >= 0 ? UnitOfCell(Cell(cells, c.unit), m_layout.unit) : m_layout.unit;
  if (!unit) {
    row.refused = true;
    row.reason = "Die Einheit „" + std::string(Cell(cells, c.unit)) + "“ ist unbekannt.";
    return row;
  }
  if (c.quality >= 0) {
    const std::string_view code = Cell(cells, c.quality);
    const std::optional<LoadQuality> quality = QualityOfCell(code, m_layout.quality);
    if (quality) {
      row.quality = *quality;
    } else {
      ++m_unknownQuality[std::string(code)];
    }
  }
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
    if (!ok) return row;
    if (value.kind == NumberKind::Value)
      row.energy = EnergyOfValue(value.micro, *unit, row.minutes);
  }
  if (c.reading >= 0) {
    const EnergyNumber value = number(c.reading, ok);
    if (!ok) return row;
    if (value.kind == NumberKind::Value) row.reading = value.micro;
    row.readingWhole = value.whole;
  }
  if (c.daily >= 0) {
    const EnergyNumber value = ParseEnergyNumber(Cell(cells, c.daily), m_decimal);
    if (value.kind == NumberKind::Value) row.dailyReading = value.micro;
  }
  if (!readingsOnly && (!row.energy || row.quality == LoadQuality::Fehlt)) {
    if (c.reading < 0 || !row.reading) {
      row.energy.reset();
      row.quality = LoadQuality::Fehlt;
    }
  }
  return row;
}

char DecimalOfFile(const std::vector<CellRow>& rows, std::size_t from, const Columns& c) {
  DecimalGuess guess;
  for (std::size_t i = from; i < rows.size(); ++i) {
    for (const int column : {c.energy, c.reading, c.daily}) {
      if (column >= 0) guess.Add(Cell(rows[i], column));
    }
  }
  return guess.Decimal();
}

std::string ZaehlpunktOf(const std::vector<CellRow>& rows, std::size_t header, const Columns& c) {
  for (std::size_t i = 0; i <= header; ++i) {
    for (const std::string& cell : rows[i]) {
      std::string found = ZaehlpunktIn(cell);
      if (!found.empty()) return found;
    }
  }
  if (c.zaehlpunkt >= 0 && header + 1 < rows.size()) {
    return ZaehlpunktIn(Cell(rows[header + 1], c.zaehlpunkt));
  }
  return {};
}

// "Energierichtung;Einspeisung gemessen" (Kärnten), "Lieferrichtung:
// Einspeisung" (Graz): the direction named above the header.
bool FeedInByPreamble(const std::vector<CellRow>& rows, std::size_t header) {
  for (std::size_t i = 0; i < header; ++i) {
    std::string line;
    for (const std::string& cell : rows[i]) line += cell + ' ';
    if ((line.find("Energierichtung") != std::string::npos ||
         line.find("Lieferrichtung") != std::string::npos) &&
        RegisterOfTitle(line) == LoadRegister::Einspeisung) {
      return true;
    }
  }
  return false;
}

void NameColumnsNotTaken(const std::vector<CellRow>& rows, std::size_t header,
                         const LastgangLayout& layout, std::vector<std::string>& notes) {
  std::string names;
  for (const LastgangColumn& column : layout.columns) {
    if (column.role != ColumnRole::NotTaken) continue;
    const bool used = std::any_of(rows.begin() + header + 1, rows.end(), [&](const CellRow& row) {
      const std::string_view cell = Cell(row, column.index);
      return !cell.empty() && cell != "-";
    });
    if (!used) continue;
    names += names.empty() ? "„" : ", „";
    names += column.title + "“";
  }
  if (!names.empty()) notes.push_back("Nicht übernommen: " + names + ".");
}

}  // namespace

LastgangReading ReadLastgangRows(const CellRows& cells,
                                 const std::vector<LastgangMapping>& mappings) {
  LastgangReading result;
  const std::vector<CellRow>& rows = cells.rows;
  const auto lineOf = [&cells](std::size_t i) {
    return i < cells.lines.size() ? cells.lines[i] : static_cast<int>(i + 1);
  };
  const std::optional<RecognisedLayout> recognised = RecogniseLayout(rows, mappings);
  if (!recognised) {
    const std::optional<std::size_t> header = LikelyHeaderRow(rows);
    if (header) result.header = HeaderLineText(rows[*header]);
    result.message = UnknownFileMessage(rows, header);
    return result;
  }
  const LastgangLayout& layout = recognised->layout;
  const std::size_t headerRow = recognised->headerRow;
  result.format = layout.name;
  result.header = HeaderLineText(rows[headerRow]);
  const std::string firstTitle(rows[headerRow].empty() ? "" : Trimmed(rows[headerRow][0]));

  const Columns columns(layout);
  const char decimal =
      layout.decimal != 0 ? layout.decimal : DecimalOfFile(rows, headerRow + 1, columns);
  result.zaehlpunkt = ZaehlpunktOf(rows, headerRow, columns);
  RowReader reader(layout, decimal);
  if (FeedInByPreamble(rows, headerRow)) reader.FeedIn();
  std::vector<ParsedLastgangRow> read;
  read.reserve(rows.size() - headerRow);
  std::vector<RefusedLastgangLine> pending;  // rows without a time, maybe a preamble
  for (std::size_t i = headerRow + 1; i < rows.size(); ++i) {
    const CellRow& row = rows[i];
    if (IsBlank(row)) continue;
    if (!row.empty() && Trimmed(row[0]) == firstTitle && HeaderLineText(row) == result.header) {
      // A month begins again with its own preamble and header.
      pending.clear();
      continue;
    }
    std::string why;
    std::optional<ParsedLastgangRow> data = reader.Read(row, i, lineOf(i), why);
    if (!data) {
      if (!why.empty()) pending.push_back({lineOf(i), RowText(row), why});
      continue;
    }
    result.refused.insert(result.refused.end(), pending.begin(), pending.end());
    pending.clear();
    read.push_back(std::move(*data));
  }
  result.refused.insert(result.refused.end(), pending.begin(), pending.end());

  for (const LoadRegister reg : {LoadRegister::Bezug, LoadRegister::Einspeisung}) {
    std::vector<ParsedLastgangRow*> ofRegister;
    for (ParsedLastgangRow& row : read) {
      if (row.reg == reg && !row.refused) ofRegister.push_back(&row);
    }
    if (ofRegister.empty()) continue;
    if (columns.reading >= 0 && columns.energy >= 0) {
      ApplyRegisterReadings(ofRegister, result.notes);
    } else if (columns.reading >= 0) {
      IntervalsFromReadings(ofRegister);
    }
    if (columns.daily >= 0) CheckDailyReadings(ofRegister, result.notes);
  }

  // One value per register and start: a second row for it is refused.
  std::vector<ParsedLastgangRow*> kept;
  for (ParsedLastgangRow& row : read) {
    if (row.refused) {
      result.refused.push_back({row.line, RowText(rows[row.row]), row.reason});
    } else if (!row.chainStart) {
      kept.push_back(&row);
    }
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const ParsedLastgangRow* a, const ParsedLastgangRow* b) {
                     return a->start != b->start ? a->start < b->start : a->reg < b->reg;
                   });
  result.intervals.reserve(kept.size());
  const ParsedLastgangRow* previous = nullptr;
  for (const ParsedLastgangRow* row : kept) {
    if (previous != nullptr && previous->start == row->start && previous->reg == row->reg) {
      result.refused.push_back({row->line, RowText(rows[row->row]),
                                "Der Wert ab " + GermanStamp(row->start) +
                                    " steht schon in Zeile " + std::to_string(previous->line) +
                                    "."});
      continue;
    }
    previous = row;
    LoadInterval interval{row->start, row->minutes, row->reg, row->energy, row->quality};
    // Empty exactly when fehlt, whatever the file said besides.
    if (!interval.energy || interval.quality == LoadQuality::Fehlt) {
      interval.energy.reset();
      interval.quality = LoadQuality::Fehlt;
    }
    result.intervals.push_back(interval);
  }
  std::stable_sort(result.refused.begin(), result.refused.end(),
                   [](const auto& a, const auto& b) { return a.line < b.line; });

  NameColumnsNotTaken(rows, headerRow, layout, result.notes);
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

LastgangReading ReadLastgangCsv(std::string_view bytes,
                                const std::vector<LastgangMapping>& mappings) {
  const CellRows rows =
      ReadCsvRows(bytes, [&mappings](const CellRow& row) { return IsKnownHeader(row, mappings); });
  return ReadLastgangRows(rows, mappings);
}
