#pragma once

// An .xlsx workbook read sheet by sheet into rows of cell texts (UTF-8), so
// that a caller can look at one sheet after the other and stop at the first
// it recognises. A sheet is read as it is inflated, never held whole, and
// each part gives at most 64 MB of XML.
//
// A cell's text is its shared or inline string, a formula's cached value,
// or its number: a number styled as a date or time becomes the German
// stamp ("TT.MM.JJJJ HH:MM", "TT.MM.JJJJ", "HH:MM"; see sheet_number_text.h),
// any other a plain number with a decimal point. Cells stand in the
// columns their references name; the ones a row leaves out are empty.
//
// An .xls file (Excel 97–2003) is named as such; a damaged, truncated or
// hostile file gives a German message, never a crash.

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "loadcurve/sheets/sheet_number_text.h"
#include "loadcurve/sheets/xlsx_parts.h"
#include "loadcurve/sheets/zip_archive.h"

class XlsxWorkbook {
 public:
  // A row has at most this many columns (A … AMJ), a sheet at most this
  // many rows: those of the spreadsheets' own limits that a Lastgang needs.
  static constexpr std::size_t kMostColumns = 1024;
  static constexpr int kMostRows = 1048576;

  // Reads the workbook's list of sheets, its shared strings and styles;
  // false with a message when the file is no readable workbook.
  bool Open(const QString& path);
  const QString& error() const { return m_error; }
  // The 1904 date system.
  bool date1904() const { return m_date1904; }

  // The sheets' names in the workbook's order.
  std::vector<std::string> SheetNames() const;

  // Hands on the rows of a sheet in their order: the row's number (1 for
  // the first) and its cells. The handler returns false to stop. Returns
  // false with a message when the sheet turns out damaged; the rows handed
  // on until then stand as read.
  using RowHandler = std::function<bool(int row, const std::vector<std::string>& cells)>;
  bool ReadSheet(std::size_t index, const RowHandler& handler);

  // Every row of a sheet, row n at index n − 1 (a row the sheet leaves out
  // is empty); nullopt with a message.
  std::optional<std::vector<std::vector<std::string>>> ReadSheetRows(std::size_t index);

 private:
  struct Sheet {
    std::string name;
    QString part;
  };

  bool Fail(const QString& message);
  // The parts the workbook's relationships name.
  bool ReadWorkbook(const QString& part);
  bool ReadPart(const QString& part, const std::function<bool(QIODevice&)>& reader);
  // nullopt for a shared string the workbook does not have.
  std::optional<std::string> CellText(const QString& type, int style,
                                      const std::string& value) const;

  ZipArchive m_zip;
  QString m_error;
  bool m_date1904 = false;
  std::vector<Sheet> m_sheets;
  XlsxSharedStrings m_strings;
  std::vector<NumberShape> m_shapes;
};
