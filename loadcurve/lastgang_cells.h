#pragma once

// The rows of a Lastgang as views of their cells, side by side in one
// array: reading a file of a hundred thousand rows makes no string per cell
// and no vector per row. Made from a sheet's rows (views of their strings)
// or from a CSV file's bytes (views of its text; only a cell that had to be
// unquoted is copied). The leading rows are kept whole as well, for the
// layout recognition that reads them as a sheet gives them.

#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "loadcurve/csv_rows.h"

using CellViews = std::span<const std::string_view>;

class LastgangCells {
 public:
  // Views of `rows`, which must outlive this.
  explicit LastgangCells(const CellRows& rows);
  // The rows ReadCsvRows would give for the same bytes.
  LastgangCells(std::string_view bytes, const HeaderTest& isHeader);
  // Views point into this object: it stays where it was made.
  LastgangCells(const LastgangCells&) = delete;
  LastgangCells& operator=(const LastgangCells&) = delete;

  std::size_t size() const { return m_lines.size(); }
  CellViews Row(std::size_t index) const {
    return CellViews(m_cells.data() + m_begins[index], m_begins[index + 1] - m_begins[index]);
  }
  // The line of the file the row begins on, 1 for the first.
  int Line(std::size_t index) const { return m_lines[index]; }
  // The first rows whole: every row of a sheet, of a CSV file as many as a
  // header is searched in, and the one after the last of them.
  const std::vector<CellRow>& leading() const { return *m_leading; }

 private:
  void Add(const std::vector<std::string_view>& cells, int line);

  std::vector<std::string_view> m_cells;
  std::vector<std::size_t> m_begins{0};  // of each row in m_cells, and the end
  std::vector<int> m_lines;
  std::string m_decoded;             // the text, where the bytes were not UTF-8
  std::deque<std::string> m_copies;  // unquoted cells; a deque keeps them in place
  std::vector<CellRow> m_ownLeading;
  const std::vector<CellRow>* m_leading = &m_ownLeading;
};
