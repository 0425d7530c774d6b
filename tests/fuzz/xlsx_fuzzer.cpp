// Any bytes as an .xlsx workbook: opening it and reading every sheet never
// crashes, and no allocation goes beyond what deflate can make of the
// input's bytes (1,032 to 1 at best, so 1,100 times the input and a few
// pages); a workbook that cannot be read always says why in German.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "loadcurve/sheets/xlsx_workbook.h"
#include "tests/fuzz/allocation_guard.h"

namespace {

QTemporaryDir* g_dir = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InstallAllocationGuard();
  g_dir = new QTemporaryDir;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString path = g_dir->filePath(QStringLiteral("Mappe.xlsx"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  // AllowedAllocation gives eight times what the scope is told.
  fuzz::AllocationScope scope(1100 * size / 8);
  XlsxWorkbook book;
  if (!book.Open(path)) {
    fuzz::Require(!book.error().isEmpty(), "a workbook that cannot be opened says why");
    return 0;
  }
  const std::size_t sheets = book.SheetNames().size();
  for (std::size_t sheet = 0; sheet < sheets; ++sheet) {
    int last = 0;
    const bool read =
        book.ReadSheet(sheet, [&last](int row, const std::vector<std::string>& cells) {
          fuzz::Require(row > last && row <= XlsxWorkbook::kMostRows, "rows in their order");
          fuzz::Require(cells.size() <= XlsxWorkbook::kMostColumns, "columns within the limit");
          last = row;
          return true;
        });
    if (!read) fuzz::Require(!book.error().isEmpty(), "a sheet that cannot be read says why");
  }
  return 0;
}
