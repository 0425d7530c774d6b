#pragma once

// What a printed PDF holds, read with poppler's tools as a person would look
// at it: its text, its number of pages, a page as a picture.

#include <QImage>
#include <QString>
#include <QStringList>

namespace testsupport {

// pdftotext's reading with the layout kept (a table row stays one line);
// empty when the file cannot be read.
QString PdfText(const QString& pdfPath);
// The lines of PdfText with runs of blanks squeezed to one.
QStringList PdfLines(const QString& pdfPath);
// The number of pages pdfinfo reports; 0 when the file cannot be read.
int PdfPageCount(const QString& pdfPath);
// A field of pdfinfo's report ("Title", "Page size"); empty when absent.
QString PdfInfo(const QString& pdfPath, const QString& field);
// The first page rendered by pdftoppm at dotsPerInch; null when it failed.
QImage PdfPageImage(const QString& pdfPath, int dotsPerInch);

// Waits up to timeoutMs for a PDF in folder that is not in `known`, while
// events are processed; its path, or empty when none came.
QString WaitForNewPdf(const QString& folder, const QStringList& known, int timeoutMs);
// The PDFs in folder now.
QStringList PdfsIn(const QString& folder);

}  // namespace testsupport
