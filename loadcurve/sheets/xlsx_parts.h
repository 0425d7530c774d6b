#pragma once

// The parts of an .xlsx workbook that its sheets refer to: the
// relationships that name the parts, the shared strings and the cell styles
// that tell a date from a number. Each is read from its part as it is
// inflated; a damaged part gives a German message.

#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "loadcurve/sheets/sheet_number_text.h"

struct XlsxRelationship {
  QString id;
  QString type;    // the type's URI
  QString target;  // the part's path in the archive, resolved
};

// The part a relationship's target names, seen from the part `source`
// ("xl/workbook.xml" + "worksheets/sheet1.xml" = "xl/worksheets/sheet1.xml";
// a target beginning with '/' is from the archive's root).
QString ResolvePartPath(const QString& source, const QString& target);

// "xl/_rels/workbook.xml.rels" for "xl/workbook.xml".
QString RelationshipsPath(const QString& part);

// Whether a relationship's type ends in this name ("worksheet", "styles").
bool IsRelationshipOf(const XlsxRelationship& relationship, const QString& name);

// A workbook names a few parts per sheet; more than this is no workbook.
inline constexpr std::size_t kMostRelationships = 1000;
bool ReadRelationships(QIODevice& device, const QString& source,
                       std::vector<XlsxRelationship>& relationships, QString& error);

// The texts of <t> elements inside the current element (a shared string's
// <si> or a cell's <is>), rich text runs joined, phonetic hints left out.
// The reader stands on the element's end afterwards.
std::string InlineText(QXmlStreamReader& xml);

// The shared strings in their order; a workbook holds at most kMost.
struct XlsxSharedStrings {
  static constexpr std::size_t kMost = std::size_t{1} << 22;
  std::deque<std::string> texts;
};
bool ReadSharedStrings(QIODevice& device, XlsxSharedStrings& strings, QString& error);

// What each cell style (the cell's "s", an index into <cellXfs>) makes of a
// number; styles beyond the spreadsheets' limit of 65,536 show numbers.
inline constexpr std::size_t kMostCellStyles = 65536;
bool ReadCellShapes(QIODevice& device, std::vector<NumberShape>& shapes, QString& error);

// The message for a part that is no readable XML, or for the device's
// failure beneath it.
QString PartError(const QXmlStreamReader& xml, const QIODevice& device, const QString& part);
