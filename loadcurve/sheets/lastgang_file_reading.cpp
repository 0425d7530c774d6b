#include "loadcurve/sheets/lastgang_file_reading.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "loadcurve/lastgang_layout.h"
#include "loadcurve/sheets/xlsx_workbook.h"

namespace {

// Every ZIP file, and so every .xlsx workbook, begins with a local header.
constexpr std::string_view kZipStart("PK\x03\x04", 4);

QString PathText(const std::filesystem::path& file) {
  return QDir::toNativeSeparators(QString::fromStdString(file.string()));
}

LastgangReading FileMessage(const std::filesystem::path& file, const QString& why) {
  LastgangReading reading;
  reading.message = (PathText(file) + QLatin1Char('\n') + why).toStdString();
  return reading;
}

bool HasExtension(const std::filesystem::path& file, QLatin1String extension) {
  return QString::fromStdString(file.extension().string())
             .compare(extension, Qt::CaseInsensitive) == 0;
}

// The sheets one after the other: the first whose rows a preset or mapping
// knows is read. When none is, the message is the one of the first sheet
// that looks like a table (a header above a date), else of the first sheet,
// so that the household is told what the file seems to be.
LastgangReading ReadWorkbook(const std::filesystem::path& file,
                             const std::vector<LastgangMapping>& mappings) {
  XlsxWorkbook book;
  if (!book.Open(QString::fromStdString(file.string()))) return FileMessage(file, book.error());
  const std::size_t sheets = book.SheetNames().size();
  std::optional<CellRows> unknown;
  bool unknownLooksLikeTable = false;
  for (std::size_t sheet = 0; sheet < sheets; ++sheet) {
    std::optional<std::vector<CellRow>> rows = book.ReadSheetRows(sheet);
    if (!rows) return FileMessage(file, book.error());
    CellRows cells;
    cells.rows = std::move(*rows);
    // Row n of the sheet stands at index n − 1: the reader's line numbers
    // are the sheet's row numbers.
    if (RecogniseLayout(cells.rows, mappings)) return ReadLastgangRows(cells, mappings);
    const bool looksLikeTable = LikelyHeaderRow(cells.rows).has_value();
    if (!unknown || (looksLikeTable && !unknownLooksLikeTable)) {
      unknown = std::move(cells);
      unknownLooksLikeTable = looksLikeTable;
    }
  }
  if (!unknown) return FileMessage(file, QStringLiteral("Die Arbeitsmappe hat kein Blatt."));
  return ReadLastgangRows(*unknown, mappings);
}

}  // namespace

LastgangReading ReadLastgangFromFile(const std::filesystem::path& file,
                                     const std::vector<LastgangMapping>& mappings) {
  if (HasExtension(file, QLatin1String(".xls"))) {
    return FileMessage(file, QStringLiteral("Bitte speichern Sie die Datei als .xlsx oder .csv."));
  }
  QFile source(QString::fromStdString(file.string()));
  if (!source.open(QIODevice::ReadOnly)) {
    return FileMessage(file, source.exists()
                                 ? QStringLiteral("Die Datei kann nicht gelesen werden.")
                                 : QStringLiteral("Die Datei kann nicht gefunden werden."));
  }
  // A workbook saved under another name is still a workbook: read as CSV,
  // its packed bytes would only say that no header was found.
  const QByteArray start = source.peek(static_cast<qint64>(kZipStart.size()));
  if (HasExtension(file, QLatin1String(".xlsx")) ||
      std::string_view(start.constData(), static_cast<std::size_t>(start.size())) == kZipStart) {
    source.close();
    return ReadWorkbook(file, mappings);
  }
  const QByteArray bytes = source.readAll();
  if (source.error() != QFileDevice::NoError) {
    return FileMessage(file, QStringLiteral("Die Datei kann nicht gelesen werden."));
  }
  return ReadLastgangCsv(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), mappings);
}
