/*
 * Fills one flat array of cell views, the offsets where rows begin and each row's line. The cells
 * come either from a sheet's rows, whose rows also serve as the leading rows, or from CSV bytes
 * split by a separator chosen with the header test, with the first rows kept as owned copies.
 */
#include "loadcurve/lastgang_cells.h"

#include <algorithm>
#include <functional>

#include "loadcurve/lastgang_layout.h"

LastgangCells::LastgangCells(const CellRows& rows) : m_leading(&rows.rows) {
  std::size_t count = 0;
  for (const CellRow& row : rows.rows) count += row.size();
  m_cells.reserve(count);
  m_begins.reserve(rows.rows.size() + 1);
  m_lines.reserve(rows.rows.size());
  for (std::size_t i = 0; i < rows.rows.size(); ++i) {
    m_cells.insert(m_cells.end(), rows.rows[i].begin(), rows.rows[i].end());
    // m_begins starts with 0, so each push ends row i and begins row i + 1.
    m_begins.push_back(m_cells.size());
    // A row without a given line number takes its 1-based position.
    m_lines.push_back(i < rows.lines.size() ? rows.lines[i] : static_cast<int>(i + 1));
  }
}

LastgangCells::LastgangCells(std::string_view bytes, const HeaderTest& isHeader) {
  CsvEncoding encoding = CsvEncoding::Utf8;
  const std::string_view text = DecodeLastgangBytes(bytes, encoding, m_decoded);
  const char separator = LastgangSeparator(text, isHeader);
  // One record a line, near enough, and a few cells each.
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  m_begins.reserve(lines + 1);
  m_lines.reserve(lines);
  m_cells.reserve(lines * 4);
  VisitCsvRows(text, separator, [this, text](const std::vector<std::string_view>& cells, int line) {
    const auto inText = [text](std::string_view cell) {
      const std::less_equal<const char*> notAfter;
      return notAfter(text.data(), cell.data()) &&
             notAfter(cell.data() + cell.size(), text.data() + text.size());
    };
    // A row whose cells all lie inside the decoded text is added as views; any other cell is first
    // copied into m_copies.
    if (std::all_of(cells.begin(), cells.end(), inText)) {
      Add(cells, line);
      return;
    }
    std::vector<std::string_view> kept;
    kept.reserve(cells.size());
    for (const std::string_view cell : cells) {
      kept.push_back(inText(cell) ? cell : std::string_view(m_copies.emplace_back(cell)));
    }
    Add(kept, line);
  });
}

void LastgangCells::Add(const std::vector<std::string_view>& cells, int line) {
  // kLastgangHeaderSearch + 1 rows are kept whole: the searched rows and the one after them.
  if (m_lines.size() <= kLastgangHeaderSearch)
    m_ownLeading.emplace_back(cells.begin(), cells.end());
  m_cells.insert(m_cells.end(), cells.begin(), cells.end());
  m_begins.push_back(m_cells.size());
  m_lines.push_back(line);
}
