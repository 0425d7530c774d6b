/*
 * Reads a workbook's small XML parts with QXmlStreamReader: relationship lists, shared strings and
 * the number shape of each cell style. Each reader scans tokens to the end or the first error and
 * appends to the caller's vector. It stops with a German message once a count limit is reached. An
 * XML error is reported through PartError, which prefers an InflatingDevice's own message when the
 * device failed. Targets are resolved relative to the part that refers to them.
 */
#include "loadcurve/sheets/xlsx_parts.h"

#include <QStringList>
#include <map>

#include "loadcurve/sheets/inflating_device.h"

namespace {

bool ReadsOn(QXmlStreamReader& xml) {
  return !xml.atEnd() && !xml.hasError();
}

// On success the error is left untouched.
bool Finished(QXmlStreamReader& xml, QIODevice& device, const QString& part, QString& error) {
  if (!xml.hasError()) return true;
  error = PartError(xml, device, part);
  return false;
}

}  // namespace

// Example: source "xl/workbook.xml" and target "worksheets/sheet1.xml" give
// "xl/worksheets/sheet1.xml". Target "/xl/styles.xml" gives "xl/styles.xml", because empty pieces
// are skipped. A ".." above the top is dropped, so the result never starts with '/'.
QString ResolvePartPath(const QString& source, const QString& target) {
  QString path;
  if (!target.startsWith(QLatin1Char('/'))) {
    const qsizetype slash = source.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) path = source.left(slash + 1);
  }
  path += target;
  QStringList parts;
  for (const QString& piece : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (piece == QLatin1String("..")) {
      if (!parts.isEmpty()) parts.removeLast();
    } else if (piece != QLatin1String(".")) {
      parts.append(piece);
    }
  }
  return parts.join(QLatin1Char('/'));
}

QString RelationshipsPath(const QString& part) {
  const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
  // Example: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". With no slash, left(0) is empty
  // and the result begins with "_rels/".
  return part.left(slash + 1) + QLatin1String("_rels/") + part.mid(slash + 1) +
         QLatin1String(".rels");
}

bool IsRelationshipOf(const XlsxRelationship& relationship, const QString& name) {
  // The leading '/' makes the whole last segment of the type match, not just its tail.
  return relationship.type.endsWith(QLatin1Char('/') + name);
}

bool ReadRelationships(QIODevice& device, const QString& source,
                       std::vector<XlsxRelationship>& relationships, QString& error) {
  QXmlStreamReader xml(&device);
  while (ReadsOn(xml)) {
    if (xml.readNext() != QXmlStreamReader::StartElement ||
        xml.name() != QLatin1String("Relationship")) {
      continue;
    }
    const QXmlStreamAttributes attributes = xml.attributes();
    // Links to the outside (a hyperlink's address) are no parts.
    if (attributes.value(QLatin1String("TargetMode")) == QLatin1String("External")) continue;
    // The limit is checked before the push, so the list never exceeds kMostRelationships.
    if (relationships.size() == kMostRelationships) {
      error = QStringLiteral("Die Arbeitsmappe hat mehr Teile, als Wattimo lesen kann.");
      return false;
    }
    relationships.push_back(
        {attributes.value(QLatin1String("Id")).toString(),
         attributes.value(QLatin1String("Type")).toString(),
         ResolvePartPath(source, attributes.value(QLatin1String("Target")).toString())});
  }
  return Finished(xml, device, RelationshipsPath(source), error);
}

// Called with the reader on an opening element. Collects the text of every <t> beneath it outside
// <rPh>, and returns at that element's matching end. Because readElementText consumes the end of
// <t>, depth is lowered at once. Example: <si><r><t>Wert</t></r><rPh><t>x</t></rPh></si> gives
// "Wert".
std::string InlineText(QXmlStreamReader& xml) {
  QString text;
  int depth = 0;
  int phonetic = 0;  // inside <rPh>, the reading aid of East Asian text
  while (ReadsOn(xml)) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      if (xml.name() == QLatin1String("rPh")) ++phonetic;
      if (xml.name() == QLatin1String("t")) {
        const QString run = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        --depth;
        if (phonetic == 0) text += run;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      if (depth == 0) break;
      --depth;
      if (xml.name() == QLatin1String("rPh")) --phonetic;
    }
  }
  return text.toStdString();
}

bool ReadSharedStrings(QIODevice& device, XlsxSharedStrings& strings, QString& error) {
  QXmlStreamReader xml(&device);
  while (ReadsOn(xml)) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("si")) {
      continue;
    }
    if (strings.texts.size() == XlsxSharedStrings::kMost) {
      error = QStringLiteral("Die Arbeitsmappe hat mehr Texte, als Wattimo lesen kann.");
      return false;
    }
    // Texts are stored in <si> order, so a cell's shared-string index is its position here.
    strings.texts.push_back(InlineText(xml));
  }
  return Finished(xml, device, QStringLiteral("sharedStrings.xml"), error);
}

// Number formats are gathered by id, then each <xf> inside <cellXfs> adds one shape in order, so a
// cell's style index selects its shape. A custom id overrides the built-in meaning, but only for
// <xf> elements read after its <numFmt>. <xf> elements elsewhere, such as in cellStyleXfs, are
// ignored. Those beyond kMostCellStyles are dropped silently.
bool ReadCellShapes(QIODevice& device, std::vector<NumberShape>& shapes, QString& error) {
  QXmlStreamReader xml(&device);
  std::map<int, NumberShape> custom;
  bool inCellFormats = false;
  while (ReadsOn(xml)) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) {
      inCellFormats = false;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes attributes = xml.attributes();
    if (xml.name() == QLatin1String("numFmt")) {
      bool number = false;
      const int id = attributes.value(QLatin1String("numFmtId")).toInt(&number);
      if (number) {
        custom[id] = ShapeOfFormatCode(
            attributes.value(QLatin1String("formatCode")).toString().toStdString());
      }
    } else if (xml.name() == QLatin1String("cellXfs")) {
      inCellFormats = true;
    } else if (inCellFormats && xml.name() == QLatin1String("xf") &&
               shapes.size() < kMostCellStyles) {
      // A missing numFmtId reads as 0, which is built-in format 0, a plain Number.
      const int id = attributes.value(QLatin1String("numFmtId")).toInt();
      const auto found = custom.find(id);
      shapes.push_back(found != custom.end() ? found->second : ShapeOfBuiltInFormat(id));
    }
  }
  return Finished(xml, device, QStringLiteral("styles.xml"), error);
}

QString PartError(const QXmlStreamReader& xml, const QIODevice& device, const QString& part) {
  // When the inflating device failed, its message (too large, damaged, a text too long) replaces
  // the reader's error, which would only show the input stopping.
  const auto* inflating = dynamic_cast<const InflatingDevice*>(&device);
  if (inflating != nullptr && inflating->failed()) return inflating->errorString();
  return QStringLiteral("Der Teil „%1“ der Arbeitsmappe ist beschädigt (Zeile %2).")
      .arg(part)
      .arg(xml.lineNumber());
}
