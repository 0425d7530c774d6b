#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringView>
#include <array>
#include <ctime>
#include <optional>
#include <string>

#include "chart/chart_labels.h"
#include "chart/year_comparison_figures.h"

// The year out of the program: the figures as CSV for spreadsheets, the
// consumption report as a PDF page, the chart as a PNG or SVG picture.

enum class ExportFormat { Csv, Pdf, Png, Svg };

struct ExportFormatInfo {
  ExportFormat format;
  const char* name;    // on the command line: "csv", "pdf", "png", "svg"
  const char* filter;  // in the save dialog
  const char* suffix;  // without the dot
};

// In the order the save dialog offers them.
const std::array<ExportFormatInfo, 4>& ExportFormats();
const ExportFormatInfo& ExportFormatOf(ExportFormat format);
// The format of a command-line name, any case; nullopt for anything else.
std::optional<ExportFormat> ExportFormatNamed(QStringView name);

// What the exports show: the chart's copies of the year, as the window draws
// them, and the document's title for the report's title line.
struct ExportSource {
  std::array<double, 12> kwh{};
  std::string scale;
  std::string marker;
  ChartLabels labels;
  std::string documentTitle;
  // Other years the window shows beside the open one; none on the command line.
  YearComparison comparison;
};

// The size of the PNG and SVG pictures: the chart as a window of this size
// shows it.
inline constexpr QSize kExportPictureSize(1600, 1200);

// The file's bytes. localTime is the moment the report names as its
// printing time. Empty when the picture or PDF could not be made.
QByteArray ExportBytes(ExportFormat format, const ExportSource& source, const std::tm& localTime);

// Makes the export at this moment and writes it to target in one piece: an
// existing target is replaced only once the new file is complete. False
// when it could not be written; the old file is then as it was.
bool WriteExport(ExportFormat format, const ExportSource& source, const QString& target);

// The German message for a target that could not be written.
QString ExportFailedText(const QString& target);
