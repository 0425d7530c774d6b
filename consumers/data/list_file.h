#pragma once

// The two consumer list files. A list is a text file in Windows-1252 of
// seven CR LF lines per row, top row first: name, power, hours, and the
// month's and year's kWh and cost, each exactly as the table shows it. An
// empty list is an empty file. No totals and no price are stored: reading
// recomputes the totals from the cells.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "consumers/data/consumer_row.h"
#include "record/data_folders.h"

// The list (1 or 2) in the given data folder. List 1 is "Verbraucherliste.dat", list 2
// "Verbraucherliste1.dat".
std::filesystem::path ConsumerListPath(int list, DataFolder folder);

struct ConsumerListContents {
  std::vector<ConsumerRow> rows;  // seven texts each, in file order
  // Sums of cells 3 to 6 over all rows; empty texts when there is no row.
  ListTotals totals;
};

// The file's bytes as rows. Lines end with CR LF or a single LF; a last line
// without a line end still counts. A short last record gives empty cells, a
// blank line is the name of one more row.
ConsumerListContents DecodeList(std::string_view bytes);
// The rows as the file's bytes. A line break inside a cell would split the
// record and shift every row after it, so it is written as a blank.
std::string EncodeList(const std::vector<ConsumerRow>& rows);

// Replaces the list's file with the rows, whole or not at all: a write that
// fails leaves the old file as it was, and a file that may not be written is
// not replaced. false when nothing was written.
bool WriteList(int list, DataFolder folder, const std::vector<ConsumerRow>& rows);
// The list's rows and totals; an empty list when the file cannot be read.
ConsumerListContents ReadList(int list, DataFolder folder);
