/*
 * Opens an .xlsx workbook in stages and then reads its sheets as rows of cell texts. Open rejects
 * an old compound file, opens the ZIP, finds the workbook part through the package relationships
 * and hands over to ReadWorkbook, which lists the sheets by their relationship ids and then loads
 * the shared strings and cell styles. Every part goes through ReadPart, which opens an inflating
 * device from m_zip and passes it to a lambda, so the XML is parsed while it is inflated.
 * ReadSheet turns each raw cell value into text with CellText, which needs the strings, styles and
 * date system that Open read, so Open must succeed first. Failures store their German message in
 * m_error through Fail and return false.
 */
#include "loadcurve/sheets/xlsx_workbook.h"

#include <QFile>
#include <QXmlStreamReader>
#include <memory>

namespace {

// Used by Open when the package has no _rels/.rels, or when that part names no officeDocument.
const QString kDefaultWorkbook = QStringLiteral("xl/workbook.xml");

// The first bytes of an OLE2 compound file, which Excel 97–2003 writes.
constexpr unsigned char kCompoundFile[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Compares only the first eight bytes. A file that cannot be opened, or is shorter than that,
// counts as no compound file, and Open then lets the ZIP reader report it.
bool IsCompoundFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return false;
  const QByteArray start = file.read(sizeof kCompoundFile);
  return start.size() == static_cast<qsizetype>(sizeof kCompoundFile) &&
         std::equal(start.begin(), start.end(), std::begin(kCompoundFile),
                    [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

// The loop condition of every XML walk here. It stops at the document's end and at the first parse
// or device error, which the callers then report through hasError.
bool ReadsOn(QXmlStreamReader& xml) {
  return !xml.atEnd() && !xml.hasError();
}

// Anything other than these two spellings counts as false, including a missing attribute.
bool IsTrue(QStringView text) {
  return text == QLatin1String("1") || text == QLatin1String("true");
}

// The column of a reference such as "C5" (0 for A); nullopt when it names
// none or one beyond the limit.
std::optional<std::size_t> ColumnOf(QStringView reference) {
  std::size_t column = 0;
  qsizetype letters = 0;
  for (const QChar c : reference) {
    const char16_t u = c.toUpper().unicode();
    if (u < u'A' || u > u'Z') break;
    // Letters count in bijective base 26, so A is 1 and AA is 27. For "AB12", A gives 1 and B
    // gives 1·26+2 = 28; the digit then stops the loop and 27 is returned.
    column = column * 26 + (u - u'A' + 1);
    // Rejecting at once on a fourth letter, or on a running value above kMostColumns, keeps the
    // value from growing without bound.
    if (++letters > 3 || column > XlsxWorkbook::kMostColumns) return std::nullopt;
  }
  // A reference that starts with a digit or another non-letter names no column.
  if (letters == 0) return std::nullopt;
  return column - 1;
}

}  // namespace

// Lets every failure path store its message and return false in one statement.
bool XlsxWorkbook::Fail(const QString& message) {
  m_error = message;
  return false;
}

// Clears everything from an earlier Open first, so a failed open leaves no sheets, strings or
// styles of the previous file behind.
bool XlsxWorkbook::Open(const QString& path) {
  m_error.clear();
  m_date1904 = false;
  m_sheets.clear();
  m_strings.texts.clear();
  m_shapes.clear();
  // Checked before the ZIP reader so that an .xls gets its own message rather than the general one
  // for a file that is no ZIP.
  if (IsCompoundFile(path)) {
    return Fail(
        QStringLiteral("Die Datei ist eine Arbeitsmappe im alten Excel-Format (.xls). "
                       "Bitte speichern Sie die Datei als .xlsx oder .csv."));
  }
  if (!m_zip.Open(path)) return Fail(m_zip.error());

  // The package's relationships name the workbook; without them it stands
  // where every spreadsheet puts it.
  QString workbook = kDefaultWorkbook;
  if (m_zip.Find(QStringLiteral("_rels/.rels")) != nullptr) {
    std::vector<XlsxRelationship> package;
    // An empty source stands for the package itself, whose relationships name parts from the
    // archive's root.
    if (!ReadPart(QStringLiteral("_rels/.rels"), [&package, this](QIODevice& device) {
          return ReadRelationships(device, QString(), package, m_error);
        })) {
      return false;
    }
    // The first officeDocument relationship wins. When there is none, the default path stays.
    for (const XlsxRelationship& relationship : package) {
      if (IsRelationshipOf(relationship, QStringLiteral("officeDocument"))) {
        workbook = relationship.target;
        break;
      }
    }
  }
  // A workbook path that is named but absent from the archive is reported as no workbook, not as a
  // damaged one.
  if (m_zip.Find(workbook) == nullptr) {
    return Fail(QStringLiteral("Die Datei ist keine .xlsx-Arbeitsmappe."));
  }
  return ReadWorkbook(workbook);
}

// The relationships are read before the workbook XML, because each <sheet> carries only an id and
// its part path is in them. A workbook without a relationships part therefore gets no sheets,
// strings or styles.
bool XlsxWorkbook::ReadWorkbook(const QString& part) {
  std::vector<XlsxRelationship> relationships;
  const QString relationshipsPart = RelationshipsPath(part);
  if (m_zip.Find(relationshipsPart) != nullptr &&
      !ReadPart(relationshipsPart, [&](QIODevice& device) {
        return ReadRelationships(device, part, relationships, m_error);
      })) {
    return false;
  }
  const bool read = ReadPart(part, [&](QIODevice& device) {
    QXmlStreamReader xml(&device);
    while (ReadsOn(xml)) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      const QXmlStreamAttributes attributes = xml.attributes();
      if (xml.name() == QLatin1String("workbookPr")) {
        m_date1904 = IsTrue(attributes.value(QLatin1String("date1904")));
      } else if (xml.name() == QLatin1String("sheet")) {
        // r:id, whatever prefix its namespace has.
        QString id;
        for (const QXmlStreamAttribute& attribute : attributes) {
          // Matching the local name plus a non-empty namespace skips an unprefixed id and accepts
          // the relationship id under whatever prefix the file uses.
          if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty()) {
            id = attribute.value().toString();
          }
        }
        for (const XlsxRelationship& relationship : relationships) {
          // A sheet whose id matches no relationship is left out. The list stops growing at
          // kMostRelationships, so an oversized workbook cannot make it huge.
          if (relationship.id == id && m_sheets.size() < kMostRelationships) {
            m_sheets.push_back({attributes.value(QLatin1String("name")).toString().toStdString(),
                                relationship.target});
            break;
          }
        }
      }
    }
    // An error raised by the reader, or by the inflating device beneath it, becomes a message
    // naming the part.
    if (!xml.hasError()) return true;
    m_error = PartError(xml, device, part);
    return false;
  });
  if (!read) return false;

  // Only relationships whose targets exist are read. A missing sharedStrings part makes every
  // string cell fail later; a missing styles part makes all numbers show plainly.
  for (const XlsxRelationship& relationship : relationships) {
    if (m_zip.Find(relationship.target) == nullptr) continue;
    if (IsRelationshipOf(relationship, QStringLiteral("sharedStrings"))) {
      if (!ReadPart(relationship.target, [this](QIODevice& device) {
            return ReadSharedStrings(device, m_strings, m_error);
          })) {
        return false;
      }
    } else if (IsRelationshipOf(relationship, QStringLiteral("styles"))) {
      if (!ReadPart(relationship.target, [this](QIODevice& device) {
            return ReadCellShapes(device, m_shapes, m_error);
          })) {
        return false;
      }
    }
  }
  return true;
}

// Reports only a missing entry or a part that cannot be opened; a failure inside the reader is the
// reader's own to report. The device lives only for the reader's call and is destroyed when
// ReadPart returns.
bool XlsxWorkbook::ReadPart(const QString& part, const std::function<bool(QIODevice&)>& reader) {
  const ZipEntry* entry = m_zip.Find(part);
  if (entry == nullptr) {
    return Fail(QStringLiteral("Der Teil „%1“ fehlt in der Arbeitsmappe.").arg(part));
  }
  const std::unique_ptr<QIODevice> device = m_zip.OpenPart(*entry);
  if (!device) return Fail(m_zip.error());
  return reader(*device);
}

std::vector<std::string> XlsxWorkbook::SheetNames() const {
  std::vector<std::string> names;
  names.reserve(m_sheets.size());
  for (const Sheet& sheet : m_sheets) names.push_back(sheet.name);
  return names;
}

// Turns a cell's t attribute, its s style index and its raw value into the cell's text.
std::optional<std::string> XlsxWorkbook::CellText(const QString& type, int style,
                                                  const std::string& value) const {
  if (type == QLatin1String("s")) {
    bool number = false;
    const qulonglong index = QString::fromStdString(value).toULongLong(&number);
    // With three shared strings, "3" or "x" gives nullopt, and "2" gives the third text.
    if (!number || index >= m_strings.texts.size()) return std::nullopt;
    return m_strings.texts[static_cast<std::size_t>(index)];
  }
  // Any value other than "1" is taken as false.
  if (type == QLatin1String("b")) return std::string(value == "1" ? "WAHR" : "FALSCH");
  // Texts, a formula's text, errors and ISO dates stand as they are.
  if (!type.isEmpty() && type != QLatin1String("n")) return value;
  // An empty number stays empty instead of being formatted.
  if (value.empty()) return value;
  // A cell without a valid s, or with an index beyond the styles read, shows as a plain number.
  const NumberShape shape = style >= 0 && static_cast<std::size_t>(style) < m_shapes.size()
                                ? m_shapes[static_cast<std::size_t>(style)]
                                : NumberShape::Number;
  if (shape != NumberShape::Number) {
    // When SerialDateText declines the value, a date or time style falls back to the plain number.
    if (std::optional<std::string> stamp = SerialDateText(value, shape, m_date1904)) {
      return stamp;
    }
  }
  return PlainNumberText(value);
}

// Hands on each row when its end tag is read, with its cells placed by column. Rows the sheet
// leaves out are never handed on, so the row numbers passed can jump. A handler returning false
// ends the read with success.
bool XlsxWorkbook::ReadSheet(std::size_t index, const RowHandler& handler) {
  if (index >= m_sheets.size())
    return Fail(QStringLiteral("Die Arbeitsmappe hat kein solches Blatt."));
  const QString part = m_sheets[index].part;
  // Built once, before the lambda, because several failure paths inside it use the same message.
  const QString damaged = QStringLiteral("Das Blatt „%1“ ist beschädigt.")
                              .arg(QString::fromStdString(m_sheets[index].name));
  return ReadPart(part, [&](QIODevice& device) {
    QXmlStreamReader xml(&device);
    std::vector<std::string> cells;
    int row = 0;
    bool inRow = false;
    std::size_t nextColumn = 0;
    while (ReadsOn(xml)) {
      const QXmlStreamReader::TokenType token = xml.readNext();
      if (token == QXmlStreamReader::EndElement && inRow && xml.name() == QLatin1String("row")) {
        inRow = false;
        if (!handler(row, cells)) return true;
        continue;
      }
      if (token != QXmlStreamReader::StartElement) continue;
      const QXmlStreamAttributes attributes = xml.attributes();
      if (xml.name() == QLatin1String("row")) {
        const QStringView number = attributes.value(QLatin1String("r"));
        // A row without r follows the previous one. Rows must rise strictly and stay within
        // kMostRows, so r="5" after row 5, r="0" or a non-number (toInt gives 0) marks the sheet
        // damaged.
        const int next = number.isEmpty() ? row + 1 : number.toInt();
        if (next <= row || next > kMostRows) return Fail(damaged);
        row = next;
        inRow = true;
        cells.clear();
        nextColumn = 0;
      } else if (inRow && xml.name() == QLatin1String("c")) {
        const QStringView reference = attributes.value(QLatin1String("r"));
        const std::optional<std::size_t> column =
            reference.isEmpty() ? std::optional<std::size_t>(nextColumn) : ColumnOf(reference);
        if (!column || *column >= kMostColumns) {
          return Fail(QStringLiteral("Das Blatt „%1“ hat mehr als %2 Spalten oder ist beschädigt.")
                          .arg(QString::fromStdString(m_sheets[index].name))
                          .arg(kMostColumns));
        }
        const QString type = attributes.value(QLatin1String("t")).toString();
        bool styled = false;
        // An s that is missing or not a number gives style −1, which CellText shows as a plain
        // number.
        int style = attributes.value(QLatin1String("s")).toInt(&styled);
        if (!styled) style = -1;
        std::string value;
        // The value, an inline string, or a formula whose cached value follows.
        while (ReadsOn(xml)) {
          const QXmlStreamReader::TokenType inner = xml.readNext();
          if (inner == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) break;
          if (inner != QXmlStreamReader::StartElement) continue;
          if (xml.name() == QLatin1String("v")) {
            value = xml.readElementText().toStdString();
          } else if (xml.name() == QLatin1String("is")) {
            value = InlineText(xml);
          } else {
            xml.skipCurrentElement();
          }
        }
        // A parse or device error inside a cell leaves both loops, so the final check reports it.
        if (xml.hasError()) break;
        const std::optional<std::string> text = CellText(type, style, value);
        if (!text) return Fail(damaged);
        // cells grows to reach the cell's column: a row holding only C5 gets two empty texts
        // before it. A later cell at a lower column overwrites in place.
        if (cells.size() <= *column) cells.resize(*column + 1);
        cells[*column] = *text;
        nextColumn = *column + 1;
      }
    }
    // A row cut off before its end tag is never handed on.
    if (!xml.hasError()) return true;
    return Fail(PartError(xml, device, part));
  });
}

std::optional<std::vector<std::vector<std::string>>> XlsxWorkbook::ReadSheetRows(
    std::size_t index) {
  std::vector<std::vector<std::string>> rows;
  // Row numbers rise strictly, so each resize only grows the vector. Rows 1 and 4 give four
  // entries, the middle two empty.
  const bool read = ReadSheet(index, [&rows](int row, const std::vector<std::string>& cells) {
    rows.resize(static_cast<std::size_t>(row));
    rows.back() = cells;
    return true;
  });
  // On failure the rows read so far are dropped, and the message stays in error().
  if (!read) return std::nullopt;
  return rows;
}
