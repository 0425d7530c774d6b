#include "billing/dialog/solar_report.h"

#include <QRect>
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "billing/dialog/solar_chart.h"
#include "billing/solar/solar_texts.h"

namespace {

using platform::ColorRef;
using platform::FontSpec;

constexpr ColorRef kBlack = platform::Rgb(0, 0, 0);
constexpr ColorRef kBlue = platform::Rgb(0, 0, 255);

// The fonts of the other printouts; the table is smaller to hold nine columns.
const FontSpec kTitleFont{"Arial", -50, 600};
const FontSpec kBodyFont{"Times New Roman", -40, 400};
const FontSpec kTableFont{"Times New Roman", -32, 400};

// Short enough for 19.5 mm each; the units stand on the line below.
constexpr std::array<const char*, 8> kHeadings = {"Erzeugung", "Eigenverbr.", "Einspeisung",
                                                  "Bezug",     "Hausverbr.",  "EV-Quote",
                                                  "Autarkie",  "Ersparnis"};
constexpr std::array<const char*, 8> kUnits = {"kWh", "kWh", "kWh", "kWh", "kWh", "%", "%", "€"};
constexpr int kMonthX = 50;
constexpr int kFirstColumnX = 300;
constexpr int kColumnStep = 195;
constexpr int kHeadingY = -330;
constexpr int kFirstRowY = -460;
constexpr int kRowStep = 60;
constexpr int kAfterTableY = kFirstRowY - 13 * kRowStep - 40;
constexpr int kBodyLineStep = 50;
constexpr int kNoteLineStep = 42;
// Characters of a line: the widest sentences in the fonts above stay within
// the page's 180 mm at an average of 0.45 em a character, with room to spare.
constexpr std::size_t kBodyLineChars = 95;
constexpr std::size_t kNoteLineChars = 115;
// A note's further lines stand indented under its first.
constexpr int kNoteIndent = 40;
// The chart: 180 mm × 90 mm, 150 mm below the top.
constexpr double kChartLeftMm = 5;
constexpr double kChartTopMm = 150;
constexpr double kChartWidthMm = 180;
constexpr double kChartHeightMm = 90;
// The notes under the chart.
constexpr int kNotesY = -static_cast<int>((kChartTopMm + kChartHeightMm + 8) * 10);

std::string FormatTime(const char* format, const std::tm& localTime) {
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &localTime);
  return std::string(buffer, length);
}

std::size_t Characters(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Lines of at most `width` characters, broken between words.
std::vector<std::string> Wrapped(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && Characters(line) + 1 + Characters(word) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void Row(platform::Canvas& dc, int y, const SolarMonth& row) {
  dc.TextOut(kMonthX, y, SolarRowLabel(row));
  const std::array<std::string, 8> cells = SolarScreenCells(row);
  for (std::size_t c = 0; c < cells.size(); ++c)
    dc.TextOut(kFirstColumnX + kColumnStep * static_cast<int>(c), y, cells[c]);
}

// Under the chart, why each "—" of the table is one, and which months the
// year's line sums; what the page cannot hold is left to the dialog.
void DrawNotes(platform::Canvas& dc, const SolarBalance& balance, int pageBottom) {
  const std::vector<SolarNote> notes = SolarNotes(balance);
  if (notes.empty()) return;
  // The chart left its own mapping behind.
  dc.SetLoMetricMapping();
  dc.SetTextAlign(platform::TextAlign::BaselineLeft);
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  dc.SelectFont(kTableFont);
  dc.SetTextColor(kBlack);
  dc.TextOut(kMonthX, kNotesY, "Warum ein Wert fehlt:");
  std::vector<std::pair<int, std::string>> lines;  // indent, text
  for (const SolarNote& note : notes) {
    const std::vector<std::string> wrapped =
        Wrapped(note.rows + ": " + note.reason, kNoteLineChars);
    for (std::size_t i = 0; i < wrapped.size(); ++i)
      lines.emplace_back(i == 0 ? 0 : kNoteIndent, wrapped[i]);
  }
  const int firstY = kNotesY - kNoteLineStep - 10;
  const int room = std::max(1, (firstY - pageBottom - 40) / kNoteLineStep + 1);
  const bool cut = static_cast<int>(lines.size()) > room;
  if (cut) {
    lines.resize(static_cast<std::size_t>(room - 1));
    lines.emplace_back(
        0, "Weitere Hinweise stehen im Dialog unter \xE2\x80\x9EWarum ein Wert fehlt\xE2\x80\x9C.");
  }
  int y = firstY;
  for (const auto& [indent, text] : lines) {
    dc.TextOut(kMonthX + indent, y, text);
    y -= kNoteLineStep;
  }
}

}  // namespace

void DrawSolarReport(platform::Canvas& dc, QSize printableArea, const SolarBalance& balance,
                     const std::tm& localTime) {
  dc.SetLoMetricMapping();
  dc.SelectFont(kTitleFont);
  dc.SetTextColor(kBlue);
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  dc.TextOut(50, -100, "Solarbilanz " + std::to_string(balance.year));

  dc.SelectFont(kBodyFont);
  dc.SetTextAlign(platform::TextAlign::BaselineLeft);
  dc.SetTextColor(kBlack);
  dc.TextOut(50, -230, FormatTime("Datum: %d.%m.%Y   Uhrzeit: %H:%M", localTime));

  dc.SelectFont(kTableFont);
  dc.TextOut(kMonthX, kHeadingY, "Monat");
  for (std::size_t c = 0; c < kHeadings.size(); ++c) {
    const int x = kFirstColumnX + kColumnStep * static_cast<int>(c);
    dc.TextOut(x, kHeadingY, kHeadings[c]);
    dc.TextOut(x, kHeadingY - 45, kUnits[c]);
  }
  dc.MoveTo(kMonthX, kHeadingY - 65);
  dc.LineTo(kFirstColumnX + kColumnStep * 8, kHeadingY - 65);
  for (std::size_t i = 0; i < balance.months.size(); ++i)
    Row(dc, kFirstRowY - kRowStep * static_cast<int>(i), balance.months[i]);
  const int totalY = kFirstRowY - kRowStep * 12;
  dc.MoveTo(kMonthX, totalY + 45);
  dc.LineTo(kFirstColumnX + kColumnStep * 8, totalY + 45);
  dc.SetTextColor(kBlue);
  Row(dc, totalY, balance.total);
  dc.SetTextColor(kBlack);
  if (balance.amortisation) {
    // Its sentences wrapped: one line would run off the page.
    dc.SelectFont(kBodyFont);
    int y = kAfterTableY;
    for (const std::string& line :
         Wrapped(AmortisationText(*balance.amortisation), kBodyLineChars)) {
      dc.TextOut(kMonthX, y, line);
      y -= kBodyLineStep;
    }
  }
  const QSizeF page = dc.DeviceSizeMm();
  if (page.width() <= 0 || page.height() <= 0) return;
  const double perMmX = printableArea.width() / page.width();
  const double perMmY = printableArea.height() / page.height();
  DrawSolarChart(
      dc, balance.months,
      QRect(static_cast<int>(kChartLeftMm * perMmX), static_cast<int>(kChartTopMm * perMmY),
            static_cast<int>(kChartWidthMm * perMmX), static_cast<int>(kChartHeightMm * perMmY)));
  DrawNotes(dc, balance, -static_cast<int>(page.height() * 10));
}
