#include "readings/reading_table.h"

#include <algorithm>
#include <deque>

#include "readings/csv_text.h"
#include "readings/reading_fields.h"

namespace {

struct ValueColumn {
  std::size_t index = 0;
  std::optional<Register> reg;  // the column's own register, else the row's
};

struct Columns {
  std::optional<std::size_t> date, meter, reg, kind, note;
  std::vector<ValueColumn> values;
  // Columns the Zählerbuch has no place for; beyond `width` every column is one.
  std::vector<bool> foreign;
  std::size_t width = 0;
};

// The program's own order, for a Zählerbuch that lost its header line.
Columns OwnColumns() {
  Columns columns;
  columns.date = 0;
  columns.meter = 1;
  columns.reg = 2;
  columns.values.push_back({3, std::nullopt});
  columns.kind = 4;
  columns.note = 5;
  columns.width = 6;
  columns.foreign.assign(6, false);
  return columns;
}

std::optional<Columns> ColumnsOf(const std::vector<std::string_view>& header) {
  Columns columns;
  columns.width = header.size();
  columns.foreign.assign(header.size(), false);
  std::vector<bool> valueRegisters(kRegisters.size() + 1, false);  // the last: the row's
  const auto take = [&](std::optional<std::size_t>& slot, std::size_t i) {
    if (slot)
      columns.foreign[i] = true;
    else
      slot = i;
  };
  for (std::size_t i = 0; i < header.size(); ++i) {
    const HeaderCell cell = ClassifyHeaderCell(header[i]);
    switch (cell.role) {
      case ColumnRole::Date:
        take(columns.date, i);
        break;
      case ColumnRole::Meter:
        take(columns.meter, i);
        break;
      case ColumnRole::Register:
        take(columns.reg, i);
        break;
      case ColumnRole::Kind:
        take(columns.kind, i);
        break;
      case ColumnRole::Note:
        take(columns.note, i);
        break;
      case ColumnRole::Value: {
        // Two columns of one register would read it twice.
        const std::size_t slot = cell.reg ? static_cast<std::size_t>(*cell.reg) : kRegisters.size();
        if (valueRegisters[slot]) {
          columns.foreign[i] = true;
        } else {
          valueRegisters[slot] = true;
          columns.values.push_back({i, cell.reg});
        }
        break;
      }
      case ColumnRole::Unknown:
      case ColumnRole::Ignored:
        columns.foreign[i] = true;
        break;
    }
  }
  if (!columns.date || columns.values.empty()) return std::nullopt;
  return columns;
}

std::string_view Field(const std::vector<std::string_view>& fields,
                       std::optional<std::size_t> column) {
  if (!column || *column >= fields.size()) return {};
  return TrimField(fields[*column]);
}

bool IsBlank(const CsvReader& record) {
  for (const std::string_view field : record.fields()) {
    if (!TrimField(field).empty()) return false;
  }
  return true;
}

std::string Quoted(std::string_view text) {
  return "„" + std::string(text) + "“";
}

// A record that is nothing but one quoted field stands for the field's text:
// that is how a line the program could not read is written back.
std::string RowText(const CsvReader& record) {
  const std::string_view text = record.text();
  if (record.fields().size() == 1 && !record.unclosedQuote() && !text.empty() &&
      text.front() == '"') {
    const std::string_view field = record.fields()[0];
    std::string quoted = "\"";
    for (const char c : field) {
      if (c == '"') quoted += '"';
      quoted += c;
    }
    quoted += '"';
    if (quoted == text) return std::string(field);
  }
  return std::string(text);
}

// A reading whose value waits for the file's decimal separator.
struct PendingValue {
  std::size_t reading = 0;
  std::string_view value;
  std::string_view record;  // the row as it stands, should the value refuse it
};

class TableParser {
 public:
  TableParser(const TableOptions& options, std::string_view text, std::size_t lines)
      : m_options(options), m_text(text) {
    m_pending.reserve(lines);
  }

  void Row(const CsvReader& record, const Columns& columns, ReadingTable& table) {
    const std::vector<std::string_view>& fields = record.fields();
    for (const ValueColumn& column : columns.values) {
      Hint(Field(fields, column.index), record.line(), table);
    }
    const std::size_t first = table.readings.size();
    std::string reason = Read(record, columns, table);
    if (!reason.empty()) {
      table.refused.push_back({record.line(), RowText(record), std::move(reason)});
      return;
    }
    for (std::size_t i = first; i < table.readings.size(); ++i) {
      table.lines.push_back(record.line());
      if (m_options.mode == TableMode::Import) table.texts.push_back(RowText(record));
    }
  }

  // The readings' values under the file's decimal separator; a row with a
  // value that does not read is refused and gives no reading.
  void Values(ReadingTable& table) {
    const bool open = m_commas == 0 && m_points == 0 && m_ambiguous;
    // The German form wins a tie: it is the one this program writes.
    table.decimal = m_options.decimal.value_or(m_points > m_commas ? '.' : ',');
    table.decimalOpen = open && !m_options.decimal;
    std::vector<int> refusedLines;
    for (const PendingValue& pending : m_pending) {
      const ValueField value = ParseValueField(pending.value, table.decimal);
      if (value.problem == ValueProblem::None) {
        table.readings[pending.reading].value = value.milli;
        continue;
      }
      const int line = table.lines[pending.reading];
      if (!refusedLines.empty() && refusedLines.back() == line) continue;  // its first says it
      refusedLines.push_back(line);
      table.refused.push_back(
          {line, std::string(pending.record), ValueProblemText(pending.value, value.problem)});
    }
    if (refusedLines.empty()) return;
    std::stable_sort(table.refused.begin(), table.refused.end(),
                     [](const RefusedRow& a, const RefusedRow& b) { return a.line < b.line; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < table.readings.size(); ++i) {
      if (std::binary_search(refusedLines.begin(), refusedLines.end(), table.lines[i])) continue;
      // A string moved onto itself comes out empty: the readings before the
      // first refused row stay where they are, meter and note untouched.
      if (kept != i) {
        table.readings[kept] = std::move(table.readings[i]);
        table.lines[kept] = table.lines[i];
        if (!table.texts.empty()) table.texts[kept] = std::move(table.texts[i]);
      }
      ++kept;
    }
    table.readings.resize(kept);
    table.lines.resize(kept);
    if (!table.texts.empty()) table.texts.resize(kept);
  }

 private:
  // The row's readings with their values still to read; why it holds none
  // when something stands against it.
  std::string Read(const CsvReader& record, const Columns& columns, ReadingTable& table) {
    if (record.unclosedQuote()) return "ein Anführungszeichen wird nicht geschlossen";
    const std::vector<std::string_view>& fields = record.fields();
    if (m_options.mode == TableMode::Zaehlerbuch) {
      for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i < columns.width && !columns.foreign[i]) continue;
        const std::string_view text = TrimField(fields[i]);
        if (!text.empty()) return Quoted(text) + " steht in keiner Spalte des Zählerbuchs";
      }
    }
    const std::string_view date = Field(fields, columns.date);
    if (date.empty()) return "kein Datum";
    const std::optional<DayNumber> day = ParseReadingDate(date);
    if (!day) return Quoted(date) + " ist kein Datum";
    Register rowRegister = Register::Bezug;
    if (const std::string_view text = Field(fields, columns.reg); !text.empty()) {
      const std::optional<Register> reg = ParseRegisterField(text);
      if (!reg) return "Zählwerk " + Quoted(text) + " ist unbekannt";
      rowRegister = *reg;
    }
    ReadingKind kind = ReadingKind::Ordinary;
    if (const std::string_view text = Field(fields, columns.kind); !text.empty()) {
      const std::optional<ReadingKind> named = ParseKindField(text);
      if (!named) return "Art " + Quoted(text) + " ist unbekannt";
      kind = *named;
    }
    const std::size_t first = table.readings.size();
    for (const ValueColumn& column : columns.values) {
      const std::string_view value = Field(fields, column.index);
      if (value.empty()) continue;
      m_pending.push_back({table.readings.size(), Keep(value), record.text()});
      Reading& reading = table.readings.emplace_back();
      reading.day = *day;
      reading.meter = Field(fields, columns.meter);
      reading.reg = column.reg.value_or(rowRegister);
      reading.kind = kind;
      reading.note = Field(fields, columns.note);
    }
    if (table.readings.size() == first) return "kein Zählerstand";
    return {};
  }

  void Hint(std::string_view text, int line, ReadingTable& table) {
    if (text.empty()) return;
    switch (DecimalHintOf(text)) {
      case DecimalHint::Comma:
        ++m_commas;
        break;
      case DecimalHint::Point:
        ++m_points;
        break;
      case DecimalHint::Ambiguous:
        if (!m_ambiguous) {
          table.ambiguousValue = std::string(text);
          table.ambiguousLine = line;
        }
        m_ambiguous = true;
        break;
      default:
        break;
    }
  }

  // A field that had to be unquoted lives only as long as its record.
  std::string_view Keep(std::string_view field) {
    const bool inText = field.data() >= m_text.data() &&
                        field.data() + field.size() <= m_text.data() + m_text.size();
    return inText ? field : m_kept.emplace_back(field);
  }

  const TableOptions& m_options;
  std::string_view m_text;
  std::vector<PendingValue> m_pending;
  std::deque<std::string> m_kept;
  std::size_t m_commas = 0;
  std::size_t m_points = 0;
  bool m_ambiguous = false;
};

}  // namespace

ReadingTable ParseReadingTable(std::string_view bytes, const TableOptions& options) {
  ReadingTable table;
  std::string storage;
  const std::string_view text = DecodeCsvBytes(bytes, storage);
  // The header is the first of the first lines that names a date and a
  // reading; titles and blank lines may stand before it. The separator that
  // shows it is the file's: what the rows hold (a note with commas, a line
  // end in quotes) cannot outvote it.
  constexpr int kHeaderSearch = 10;
  std::optional<Columns> columns;
  int headerRecord = -1;
  for (const char separator : {';', '\t', '|', ','}) {
    CsvReader reader(text, separator);
    for (int r = 0; r < kHeaderSearch && reader.Next() && !reader.unclosedQuote(); ++r) {
      columns = ColumnsOf(reader.fields());
      if (columns) {
        headerRecord = r;
        break;
      }
    }
    if (columns) {
      table.separator = separator;
      table.headerFound = true;
      break;
    }
  }
  if (!columns) {
    table.separator = GuessSeparator(text);
    if (options.mode == TableMode::Import) return table;
    columns = OwnColumns();
  }
  table.meterGiven = columns->meter.has_value();

  // Room for a reading a line, so that nothing is moved while it grows.
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  const std::size_t expected = std::min(lines * columns->values.size(), text.size() / 2 + 1);
  table.readings.reserve(expected);
  table.lines.reserve(expected);
  TableParser parser(options, text, expected);
  CsvReader reader(text, table.separator);
  for (int r = 0; reader.Next(); ++r) {
    if (r == headerRecord) continue;
    if (IsBlank(reader) && !reader.unclosedQuote()) continue;
    if (r < headerRecord) {
      // An export's title lines are nothing to import; in the Zählerbuch
      // they are lines to keep.
      if (options.mode == TableMode::Zaehlerbuch) {
        table.refused.push_back({reader.line(), RowText(reader), "steht vor der Kopfzeile"});
      }
      continue;
    }
    parser.Row(reader, *columns, table);
  }
  parser.Values(table);
  return table;
}
