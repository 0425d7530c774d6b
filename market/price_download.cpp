/*
 * Reads a saved wholesale price CSV into the prices of one region. After the bytes are decoded and
 * split by the guessed separator, the header decides the layout and the region's column, or yields
 * a message saying what else the file seems to be. Each data row's start is resolved from German
 * wall time to UTC in file order, and its length is taken from its end when that gives 15 or 60
 * minutes. Rows that fail are kept as damaged with their line and reason. TakeRows then sorts the
 * rows, drops repeated starts, folds old hours written as four quarters, and joins valueless rows
 * into gaps.
 */
#include "market/price_download.h"

#include <algorithm>
#include <optional>

#include "readings/csv_text.h"

namespace {

// A header prefix and the bidding zone whose column starts with it; two prefixes map to each zone,
// so German and English headers both match.
struct ColumnNames {
  std::string_view name;
  PriceRegion region;
};
// A zone's column starts with its name; "∅ Anrainer DE/LU" does not.
constexpr ColumnNames kColumns[] = {
    {"Deutschland/Luxemburg", PriceRegion::DeLu},
    {"Germany/Luxembourg", PriceRegion::DeLu},
    {"\xC3\x96sterreich", PriceRegion::At},
    {"Austria", PriceRegion::At},
};

// Strips only spaces and tabs from both ends; other whitespace stays part of the field.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Wraps the text in the fixed opening and closing marks used by the German messages.
std::string Quoted(std::string_view text) {
  return "\xE2\x80\x9E" + std::string(text) + "\xE2\x80\x9C";
}

// Tells the layout from the first two or three trimmed header fields; a field past the header's
// end compares as empty, so a one-field header matches no layout.
std::optional<PriceLayout> LayoutOf(const std::vector<std::string_view>& header) {
  const auto field = [&](std::size_t i) { return i < header.size() ? Trim(header[i]) : ""; };
  if (field(0) == "Datum von" && field(1) == "Datum bis") return PriceLayout::Current;
  if (field(0) == "Datum" && field(1) == "Anfang" && field(2) == "Ende") return PriceLayout::Older;
  if (field(0) == "Start date" && field(1) == "End date") return PriceLayout::English;
  return std::nullopt;
}

// What a file that is no price download seems to be, from its first line.
std::string WhatTheFileIs(const std::vector<std::string_view>& header, std::string_view line) {
  // The checks run in order, so a header with both a kWh and an [MWh] column is reported as a load
  // curve or reading.
  for (std::string_view field : header) {
    if (field.find("kWh") != std::string_view::npos)
      return "Die Datei sieht wie ein Lastgang oder eine Ablesung aus (Spalte " + Quoted(field) +
             "), nicht wie ein Download der Gro\xC3\x9Fhandelspreise.";
  }
  for (std::string_view field : header) {
    if (field.find("[MWh]") != std::string_view::npos)
      return "Die Datei enth\xC3\xA4lt Mengen in MWh (Spalte " + Quoted(field) +
             "), keine Gro\xC3\x9Fhandelspreise.";
  }
  // A tariff list and the saved price list are recognised only by their trimmed first field, and
  // only after the unit checks found nothing.
  if (!header.empty() && Trim(header[0]) == "G\xC3\xBCltig ab")
    return "Die Datei ist eine Liste von Tarifen, kein Download der Gro\xC3\x9Fhandelspreise.";
  if (!header.empty() && Trim(header[0]) == "Beginn")
    return "Die Datei ist die gespeicherte Liste der B\xC3\xB6rsenpreise, kein Download der "
           "Gro\xC3\x9Fhandelspreise.";
  // Shows at most the line's first 80 bytes, with a trailing mark when it was cut.
  std::string shown(line.substr(0, 80));
  if (line.size() > 80) shown += "\xE2\x80\xA6";
  return "Die Datei ist kein Download der Gro\xC3\x9Fhandelspreise: ihre erste Zeile " +
         Quoted(shown) + " beginnt nicht mit " + Quoted("Datum von;Datum bis") + ", " +
         Quoted("Datum;Anfang;Ende") + " oder " + Quoted("Start date;End date") + ".";
}

// One accepted data row awaiting TakeRows: UTC start, length 15 or 60, no value for '-' or an
// empty field, and the line number and text for duplicate reports; `text` views the decoded file
// text, so a Row must not outlive ReadPriceDownload's storage.
struct Row {
  UtcMinutes start = 0;
  int minutes = 60;
  std::optional<double> value;
  int line = 0;
  std::string_view text;
};

// Rows arrive sorted by start, so a valueless row that begins at or before the last gap's end
// extends that gap: 10:00–10:15 and 10:15–10:30 become one gap 10:00–10:30.
void AddMissing(std::vector<PriceGap>& missing, UtcMinutes from, UtcMinutes to) {
  if (!missing.empty() && missing.back().to >= from) {
    missing.back().to = std::max(missing.back().to, to);
    return;
  }
  missing.push_back({from, to});
}

// True for a quarter-hour row that is empty or repeats the first row's price; `first` must have a
// value, which the caller checks beforehand.
bool SameOrNone(const Row& quarter, const Row& first) {
  return quarter.minutes == 15 && (!quarter.value || *quarter.value == *first.value);
}

// The rows as prices, an hour written as four quarters before quarter-hour
// prices existed taken as one hourly price.
void TakeRows(std::vector<Row>& rows, PriceDownload& download) {
  // The sort is stable, so among rows with the same start the one earliest in the file comes first
  // and is the one kept.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.start < b.start; });
  // A start given twice (outside the October hour, which the resolver tells
  // apart) keeps its first row.
  std::size_t kept = 0;
  // Compacts in place: `kept` counts the rows retained so far, and after sorting each row needs
  // comparing only with the last kept one to catch every repeat.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (kept > 0 && rows[kept - 1].start == rows[i].start) {
      download.damaged.push_back(
          {rows[i].line, std::string(rows[i].text),
           "Der Zeitpunkt " + GermanStamp(rows[i].start) + " steht zweimal in der Datei."});
      continue;
    }
    rows[kept++] = rows[i];
  }
  rows.resize(kept);
  // Damaged entries from reading and from repeated starts are re-sorted by line, so the notes
  // follow the file's order.
  std::stable_sort(
      download.damaged.begin(), download.damaged.end(),
      [](const DamagedPriceLine& a, const DamagedPriceLine& b) { return a.line < b.line; });
  const UtcMinutes quartersBegin = QuarterHourPricesBegin();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    // An hour qualifies only if it starts on a full UTC hour, ends by QuarterHourPricesBegin(),
    // has a price in its first quarter, and the next three rows are its other quarters, each empty
    // or equal. Example: 00:00 at 50.0 followed by three '-' rows becomes one 60-minute price of
    // 50.0, and i skips the three.
    if (row.minutes == 15 && row.value && row.start % 60 == 0 && row.start + 60 <= quartersBegin &&
        i + 3 < rows.size() && rows[i + 1].start == row.start + 15 &&
        rows[i + 2].start == row.start + 30 && rows[i + 3].start == row.start + 45 &&
        SameOrNone(rows[i + 1], row) && SameOrNone(rows[i + 2], row) &&
        SameOrNone(rows[i + 3], row)) {
      download.prices.push_back({row.start, 60, download.region, *row.value});
      i += 3;
      continue;
    }
    // Any other row keeps its own length: a priced row becomes a price, a valueless one a gap.
    if (row.value)
      download.prices.push_back({row.start, row.minutes, download.region, *row.value});
    else
      AddMissing(download.missing, row.start, row.start + row.minutes);
  }
}

// Minutes since day 0, so a difference between two wall times works across midnight.
long long WallMinutes(const LocalTime& wall) {
  return static_cast<long long>(wall.day) * 1440 + wall.minute;
}

}  // namespace

PriceDownload ReadPriceDownload(std::string_view bytes, PriceRegion region) {
  PriceDownload download;
  download.region = region;
  std::string storage;
  // `storage` holds the decoded text when decoding needs a copy; `text` may view it, so both must
  // stay alive while the reader and the rows are used.
  const std::string_view text = DecodeCsvBytes(bytes, storage);
  CsvReader reader(text, GuessSeparator(text));
  if (!reader.Next()) {
    download.message = "Die Datei ist leer.";
    return download;
  }
  const std::vector<std::string_view> header = reader.fields();
  const std::optional<PriceLayout> layout = LayoutOf(header);
  if (!layout) {
    download.message = WhatTheFileIs(header, reader.text());
    return download;
  }
  download.layout = *layout;
  // Zone columns begin after the two time columns, or after three in the older layout.
  const std::size_t first = *layout == PriceLayout::Older ? 3 : 2;
  std::optional<std::size_t> column;
  std::vector<std::string> others;
  // Every column is scanned: the first one matching the region becomes `column`, and the names of
  // other zones are collected for the message.
  for (std::size_t i = first; i < header.size(); ++i) {
    for (const ColumnNames& names : kColumns) {
      if (Trim(header[i]).substr(0, names.name.size()) != names.name) continue;
      if (names.region == region && !column) column = i;
      if (names.region != region) others.emplace_back(RegionName(names.region));
    }
  }
  const bool quantities = std::any_of(header.begin(), header.end(), [](std::string_view f) {
    return f.find("[MWh]") != std::string_view::npos;
  });
  // A file with no zone column at all but an [MWh] column is a quantity download, and
  // WhatTheFileIs explains it.
  if (!column && others.empty() && quantities) {
    download.message = WhatTheFileIs(header, reader.text());
    return download;
  }
  // Names only the first other zone found, for example when an Austrian download is read for
  // Germany/Luxembourg.
  if (!column) {
    download.message =
        "Die Datei enth\xC3\xA4lt keine Preise f\xC3\xBCr " + std::string(RegionName(region)) +
        (others.empty() ? std::string(".") : ", sondern f\xC3\xBCr " + others.front() + ".");
    return download;
  }

  GermanWallTimeResolver resolver;
  std::vector<Row> rows;
  // The previous row's length, used when a row's end gives neither 15 nor 60 minutes; 0 until the
  // first row, and then 60 is assumed.
  int lastMinutes = 0;
  while (reader.Next()) {
    const std::vector<std::string_view>& f = reader.fields();
    const auto damaged = [&](std::string reason) {
      download.damaged.push_back({reader.line(), std::string(reader.text()), std::move(reason)});
    };
    // A row with an unclosed quote or too few fields to reach the region's column is damaged;
    // because `column` is at least 2, the time fields f[0] and f[1] exist whenever this passes.
    if (reader.unclosedQuote() || f.size() <= *column) {
      damaged("Die Zeile hat zu wenige Felder.");
      continue;
    }
    std::string startText(Trim(f[0]));
    std::string endText(Trim(f[1]));
    // The older layout gives a date, a start time and an end time, so both stamps are built on the
    // row's own date.
    if (*layout == PriceLayout::Older) {
      endText = startText + " " + std::string(Trim(f[2]));
      startText += " " + std::string(Trim(f[1]));
    }
    const std::optional<ParsedStamp> start = ParseStamp(startText);
    const std::optional<ParsedStamp> end = ParseStamp(endText);
    // A start that fails to parse, or carries a UTC offset, is damaged, because the download
    // writes plain German local time.
    if (!start || start->offsetMinutes) {
      damaged(Quoted(startText) + " ist kein Zeitpunkt (TT.MM.JJJJ HH:MM).");
      continue;
    }
    // The resolver keeps state across rows: called in file order, it reads the repeated October
    // hour as summer time on its first pass, and it returns nothing for a March time that the
    // clock skips.
    const std::optional<UtcMinutes> utc = resolver.Resolve(start->wall);
    if (!utc) {
      damaged("Die Uhrzeit " + startText + " gibt es nicht (Beginn der Sommerzeit).");
      continue;
    }
    // Only the start counts; the length comes from the end where it is an
    // hour or a quarter-hour after it (the older layout's last hour ends at
    // 00:00 of its own date), else it is the row before's.
    int minutes = lastMinutes != 0 ? lastMinutes : 60;
    if (end) {
      long long length = WallMinutes(end->wall) - WallMinutes(start->wall);
      // Example: an older-layout row from 23:00 to 00:00 of the same date gives −1380 minutes, and
      // adding 1440 gives 60.
      if (*layout == PriceLayout::Older && length <= 0) length += 1440;
      if (length == 15 || length == 60) minutes = static_cast<int>(length);
    }
    lastMinutes = minutes;
    // Alignment is checked in UTC: an hour must start at a multiple of 60 UTC minutes and a
    // quarter-hour at a multiple of 15. German offsets are whole hours, so an hour row at 10:30
    // local fails.
    if (*utc % minutes != 0) {
      damaged("Der Preis ab " + startText + " beginnt nicht zur vollen " +
              (minutes == 60 ? "Stunde." : "Viertelstunde."));
      continue;
    }
    const std::string_view value = Trim(f[*column]);
    Row row{*utc, minutes, std::nullopt, reader.line(), reader.text()};
    // An empty field or '-' keeps the row without a value, to become a gap; any other text must
    // parse as a price.
    if (!value.empty() && value != "-") {
      row.value = ParsePriceText(value);
      if (!row.value) {
        damaged(Quoted(value) + " ist kein Preis.");
        continue;
      }
    }
    rows.push_back(row);
  }
  // Damaged rows and gaps are still filled when no price was found at all; only `message` marks
  // that case.
  TakeRows(rows, download);
  if (download.prices.empty())
    download.message = "Die Datei enth\xC3\xA4lt keinen einzigen Preis f\xC3\xBCr " +
                       std::string(RegionName(region)) + ".";
  return download;
}

// Damaged lines come first, in line order, then the gaps; lines are joined by newlines, with none
// after the last.
std::string PriceDownloadNotes(const PriceDownload& download) {
  std::string notes;
  const auto add = [&](const std::string& line) {
    if (!notes.empty()) notes += '\n';
    notes += line;
  };
  for (const DamagedPriceLine& row : download.damaged)
    add("Zeile " + std::to_string(row.line) + " wird nicht verwendet: " + row.reason);
  for (const PriceGap& gap : download.missing) add("Kein Preis " + GapText(gap) + ".");
  return notes;
}
