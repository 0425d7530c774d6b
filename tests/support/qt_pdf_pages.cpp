/*
 * Reads printed PDFs through the poppler command-line tools, run as child processes: pdftotext for
 * the text, pdfinfo for fields and the page count, and pdftoppm for the first page as a PNG in a
 * temporary folder. A tool that fails or takes longer than 60 seconds yields an empty string, 0 or
 * a null image. WaitForNewPdf polls a folder, letting Qt handle events between rounds, until a PDF
 * it did not know has pages.
 */
#include "tests/support/qt_pdf_pages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

namespace testsupport {

namespace {

// Output counts only after a normal exit with code 0 within the wait. Otherwise the empty string
// is returned, the same as for a document with no text.
QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    return QString();
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QString PdfText(const QString& pdfPath) {
  return Run(QStringLiteral("pdftotext"),
             {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

QStringList PdfLines(const QString& pdfPath) {
  QStringList lines;
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  for (QString line : PdfText(pdfPath).split(QLatin1Char('\n'))) {
    // Example: '  Gesamt:   12,00 €' becomes 'Gesamt: 12,00 €'; lines left empty are dropped.
    line = line.replace(blanks, QStringLiteral(" ")).trimmed();
    if (!line.isEmpty()) lines << line;
  }
  return lines;
}

QString PdfInfo(const QString& pdfPath, const QString& field) {
  const QString info = Run(QStringLiteral("pdfinfo"), {pdfPath});
  for (const QString& line : info.split(QLatin1Char('\n'))) {
    // The colon right after the name makes 'Page' match only 'Page:', and not 'Pages:' or 'Page
    // size:'.
    if (line.startsWith(field + QLatin1Char(':'))) return line.mid(field.size() + 1).trimmed();
  }
  return QString();
}

int PdfPageCount(const QString& pdfPath) {
  // toInt gives 0 for the empty string, so a pdfinfo run that fails reads as no pages.
  return PdfInfo(pdfPath, QStringLiteral("Pages")).toInt();
}

QImage PdfPageImage(const QString& pdfPath, int dotsPerInch) {
  QTemporaryDir folder;
  if (!folder.isValid()) return QImage();
  const QString base = folder.filePath(QStringLiteral("page"));
  QProcess process;
  process.start(
      QStringLiteral("pdftoppm"),
      {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
       QStringLiteral("1"), QStringLiteral("-r"), QString::number(dotsPerInch), pdfPath, base});
  // With -singlefile, pdftoppm writes the base name plus .png. The QImage is loaded here, before
  // the temporary folder is removed on return.
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return QImage();
  return QImage(base + QStringLiteral(".png"));
}

QStringList PdfsIn(const QString& folder) {
  QStringList paths;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
    paths << dir.filePath(name);
  }
  return paths;
}

QString WaitForNewPdf(const QString& folder, const QStringList& known, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  do {
    QCoreApplication::processEvents();
    for (const QString& path : PdfsIn(folder)) {
      if (known.contains(path)) continue;
      // The print system writes the file in steps; it is done once a PDF
      // reader finds its pages.
      if (PdfPageCount(path) > 0) return path;
    }
    // do-while scans the folder at least once, even with a timeout of 0.
    QThread::msleep(50);
  } while (!deadline.hasExpired());
  return QString();
}

}  // namespace testsupport
