#include "consumers/data/list_file.h"

#include <cstdio>
#include <cstring>
#include <system_error>

#include "record/codec1252.h"
#include "record/data_folders.h"
#include "record/number_text.h"
#include "record/safe_file.h"

std::filesystem::path ConsumerListPath(int list, DataFolder folder) {
  return DataFolderPath(folder) / (list == 2 ? kConsumerList2File : kConsumerList1File);
}

namespace {

// Hands out the lines of a text one by one, without their line ends.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : m_rest(bytes) {}

  // false at the end: a line needs at least one character or its line end.
  bool Next(std::string_view& line) {
    if (m_rest.empty()) return false;
    const void* found = std::memchr(m_rest.data(), '\n', m_rest.size());
    std::size_t length = m_rest.size();
    std::size_t skip = length;
    if (found != nullptr) {
      length = static_cast<std::size_t>(static_cast<const char*>(found) - m_rest.data());
      skip = length + 1;
      // CR LF ends a line as LF does; a CR elsewhere belongs to the text.
      if (length > 0 && m_rest[length - 1] == '\r') --length;
    }
    line = m_rest.substr(0, length);
    m_rest.remove_prefix(skip);
    return true;
  }

 private:
  std::string_view m_rest;
};

void AppendCell(std::string& out, std::string_view utf8) {
  std::string bytes = Utf8ToCp1252(utf8);
  for (char& c : bytes) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  out += bytes;
  out += "\r\n";
}

// The new list goes to a file beside the old one, which then takes its
// place; that would succeed even where the old file itself may not be
// written. Such a list is left as it is.
bool MayReplace(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return true;
  // Opening for appending writes nothing and tells whether writing is allowed.
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

}  // namespace

ConsumerListContents DecodeList(std::string_view bytes) {
  ConsumerListContents contents;
  double monthKwh = 0, monthCost = 0, yearKwh = 0, yearCost = 0;
  LineReader reader(bytes);
  std::string_view line;
  while (reader.Next(line)) {
    ConsumerRow& row = contents.rows.emplace_back(kConsumerColumns);
    row[kColumnName] = Cp1252ToUtf8(line);
    for (int column = 1; column < kConsumerColumns && reader.Next(line); ++column) {
      row[column] = Cp1252ToUtf8(line);
    }
    monthKwh += ParseNumber(row[kColumnMonthKwh]);
    monthCost += ParseNumber(row[kColumnMonthCost]);
    yearKwh += ParseNumber(row[kColumnYearKwh]);
    yearCost += ParseNumber(row[kColumnYearCost]);
  }
  if (!contents.rows.empty()) {
    contents.totals = {KwhCell(monthKwh), KwhCell(yearKwh), CostCell(monthCost),
                       CostCell(yearCost)};
  }
  return contents;
}

std::string EncodeList(const std::vector<ConsumerRow>& rows) {
  std::string bytes;
  for (const ConsumerRow& row : rows) {
    for (std::size_t column = 0; column < kConsumerColumns; ++column) {
      AppendCell(bytes, column < row.size() ? std::string_view(row[column]) : std::string_view());
    }
  }
  return bytes;
}

bool WriteList(int list, DataFolder folder, const std::vector<ConsumerRow>& rows) {
  const std::filesystem::path path = ConsumerListPath(list, folder);
  return MayReplace(path) && ReplaceFileContents(path, EncodeList(rows));
}

ConsumerListContents ReadList(int list, DataFolder folder) {
  const std::optional<std::string> bytes = ReadWholeFile(ConsumerListPath(list, folder));
  if (!bytes) return {};
  return DecodeList(*bytes);
}
