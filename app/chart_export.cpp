/*
 * Turns an ExportSource into the bytes of one of four file formats and writes them to disk.
 * ExportBytes picks the path by format: CSV comes straight from the label texts, PNG and SVG paint
 * the chart through PaintChart on an image or an SVG picture, and PDF draws the consumption report
 * on an A4 page. WriteExport supplies the current local time and passes the bytes to
 * ReplaceFileContents. An empty result counts as failure.
 */
#include "app/chart_export.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "chart/chart_drawing.h"
#include "chart/report_printing.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/svg_picture.h"
#include "record/safe_file.h"
#include "record/year_csv.h"

namespace {

// The table's order is the save dialog's order. Its front entry (CSV) is also what ExportFormatOf
// returns for a format the table does not list.
const std::array<ExportFormatInfo, 4> kFormats = {{
    {ExportFormat::Csv, "csv", "CSV für Tabellenkalkulationen (*.csv)", "csv"},
    {ExportFormat::Pdf, "pdf", "PDF (*.pdf)", "pdf"},
    {ExportFormat::Png, "png", "PNG (*.png)", "png"},
    {ExportFormat::Svg, "svg", "SVG (*.svg)", "svg"},
}};

// The report's page: A4 with the printable area of an ordinary printer.
constexpr double kPdfMarginMm = 5.0;
constexpr int kPdfResolution = 1200;

// Paints the chart as a window of kExportPictureSize does: white, then the
// drawing.
void PaintChart(QPaintDevice& device, const ExportSource& source) {
  QPainter painter(&device);
  // The whole picture is filled first, so any area the drawing leaves untouched is white rather
  // than holding the image's undefined starting pixels.
  painter.fillRect(QRect(QPoint(0, 0), kExportPictureSize), Qt::white);
  platform::PainterCanvas canvas(painter);
  std::array<double, 12> kwh = source.kwh;  // the drawing lowers values in place
  DrawChart(canvas, kExportPictureSize.width(), kExportPictureSize.height(), kwh, source.scale,
            source.marker, source.labels, &source.comparison);
}

QByteArray Png(const ExportSource& source) {
  QImage image(kExportPictureSize, QImage::Format_RGB32);
  PaintChart(image, source);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A failed encode yields an empty array. WriteExport treats that as failure instead of writing
  // an empty file.
  if (!image.save(&buffer, "PNG")) return {};
  return bytes;
}

QByteArray Svg(const ExportSource& source) {
  platform::SvgPicture picture(kExportPictureSize);
  PaintChart(picture, source);
  return picture.Document();
}

QByteArray Pdf(const ExportSource& source, const std::tm& localTime) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const std::string title = ReportTitle(source.documentTitle);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                    QPageLayout::Millimeter));
    writer.setTitle(QString::fromStdString(title));
    writer.setCreator(QStringLiteral("Wattimo"));
    QPainter painter;
    // If the painter cannot start on the writer, an empty array is returned and nothing gets
    // written.
    if (!painter.begin(&writer)) return {};
    platform::PainterCanvas canvas(painter);
    DrawConsumptionReport(canvas, title, localTime, source.labels);
  }  // the canvas, painter and writer finish the file in this order
  return bytes;
}

}  // namespace

const std::array<ExportFormatInfo, 4>& ExportFormats() {
  return kFormats;
}

const ExportFormatInfo& ExportFormatOf(ExportFormat format) {
  for (const ExportFormatInfo& info : kFormats) {
    if (info.format == format) return info;
  }
  return kFormats.front();
}

std::optional<ExportFormat> ExportFormatNamed(QStringView name) {
  for (const ExportFormatInfo& info : kFormats) {
    // Names compare case-insensitively: "PNG" and "Png" both give ExportFormat::Png.
    if (name.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0) return info.format;
  }
  return std::nullopt;
}

QByteArray ExportBytes(ExportFormat format, const ExportSource& source, const std::tm& localTime) {
  switch (format) {
    case ExportFormat::Csv: {
      const std::string csv = YearCsv(source.labels.kwh, source.labels.euro);
      return QByteArray(csv.data(), static_cast<qsizetype>(csv.size()));
    }
    case ExportFormat::Pdf:
      return Pdf(source, localTime);
    case ExportFormat::Png:
      return Png(source);
    case ExportFormat::Svg:
      return Svg(source);
  }
  // Reached only for a value outside the enum's four members. The empty result makes WriteExport
  // fail.
  return {};
}

bool WriteExport(ExportFormat format, const ExportSource& source, const QString& target) {
  // The printing time is taken once here, so the PDF names the moment the file was made.
  const std::time_t now = std::time(nullptr);
  std::tm localTime{};
  localtime_r(&now, &localTime);
  const QByteArray bytes = ExportBytes(format, source, localTime);
  // No bytes means ReplaceFileContents is never called, so an existing target stays untouched.
  if (bytes.isEmpty()) return false;
  return ReplaceFileContents(std::filesystem::path(QFile::encodeName(target).toStdString()),
                             std::string_view(bytes.constData(), bytes.size()));
}

QString ExportFailedText(const QString& target) {
  return QStringLiteral(
             "%1\nDie Datei kann nicht geschrieben werden.\nÜberprüfen Sie, ob der Ordner "
             "existiert und Sie darin schreiben dürfen.")
      .arg(QDir::toNativeSeparators(target));
}
