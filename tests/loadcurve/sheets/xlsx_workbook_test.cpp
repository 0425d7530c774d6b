/*
 * Exercises XlsxWorkbook on fixture workbooks and on ZIP archives that the test builds byte by
 * byte. Zip assembles local headers, a central directory and its end record from Part entries
 * whose flags, method and checksum can be falsified. OneSheet fills those parts with a minimal
 * workbook, its relationships, shared strings and one sheet. The XlsxWorkbookFromBytes fixture
 * writes each archive to a fresh file and reads the first sheet, so a case can be checked by its
 * rows or by the German message from error(). Each test opens a workbook before asking for its
 * sheets.
 */
#include "loadcurve/sheets/xlsx_workbook.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The fixtures directory comes from a compile-time macro and is read as UTF-8.
QString Fixture(const char* name) {
  return QString::fromUtf8(WATTIMO_LOADCURVE_FIXTURES) + QLatin1Char('/') + QLatin1String(name);
}

QByteArray FixtureBytes(const char* name) {
  QFile file(Fixture(name));
  // A file that cannot be opened gives an empty array, which the caller's ASSERT_FALSE(isEmpty())
  // then turns into a failure.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A ZIP file written part by part, so that a test can make it as damaged
// or as hostile as it needs.
struct Part {
  std::string name;
  std::string data;
  // When false, the data is stored unpacked; the method field can still claim deflate, as one
  // damage case does.
  bool deflate = true;
  // Written into the general-purpose flag field of both headers; in ZIP, bit 0 marks an encrypted
  // entry.
  std::uint16_t flags = 0;
  std::uint16_t method = 0xFFFF;  // the method the headers say; 0xFFFF: the one used
  std::uint32_t crcChange = 0;    // added to the checksum the headers say
};

// Writes the low 16 bits little-endian, as ZIP headers require, and drops any higher bits; through
// Put32, 0x04034b50 becomes the bytes 50 4B 03 04.
void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Negative window bits make a raw deflate stream with no zlib header or trailer, which is what ZIP
// method 8 holds. Sizing the buffer with deflateBound lets a single Z_FINISH call finish the
// stream, and total_out then trims the buffer.
std::string RawDeflate(const std::string& data) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// For each part, the local header is written, followed by the name and the packed bytes. A central
// directory entry with the same shared fields and that header's offset is collected alongside.
// After all parts come the directory and the end record. No extra fields, comments or data
// descriptors are written, and all sizes and offsets are 32-bit.
std::string Zip(const std::vector<Part>& parts) {
  std::string file;
  std::string directory;
  for (const Part& part : parts) {
    const std::string packed = part.deflate ? RawDeflate(part.data) : part.data;
    // 8 is deflate and 0 is stored; an override lets the headers claim one method while the bytes
    // are packed the other way.
    const std::uint16_t method = part.method != 0xFFFF ? part.method : (part.deflate ? 8 : 0);
    // The CRC-32 is taken over the unpacked data, so a non-zero crcChange shows up only when a
    // reader checks the inflated bytes.
    const std::uint32_t crc =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(part.data.data()),
                                         static_cast<uInt>(part.data.size()))) +
        part.crcChange;
    // These fields appear in the same order in the local header and in the directory entry:
    // version needed, flags, method, time and date, CRC, packed size, unpacked size, name length
    // and extra length.
    std::string common;
    Put16(common, 20);
    Put16(common, part.flags);
    Put16(common, method);
    Put32(common, 0);  // time and date
    Put32(common, crc);
    Put32(common, static_cast<std::uint32_t>(packed.size()));
    Put32(common, static_cast<std::uint32_t>(part.data.size()));
    Put16(common, static_cast<std::uint32_t>(part.name.size()));
    Put16(common, 0);
    // Taken before the signature is written, because the directory entry points at the start of
    // the local header.
    const auto offset = static_cast<std::uint32_t>(file.size());
    Put32(file, 0x04034b50);
    file += common + part.name + packed;
    Put32(directory, 0x02014b50);
    // Version made by, which only the directory entry carries ahead of the shared fields.
    Put16(directory, 20);
    directory += common;
    Put32(directory, 0);  // comment length, disk
    // Internal attributes, then external attributes on the next line, complete the directory
    // entry's fixed part.
    Put16(directory, 0);
    Put32(directory, 0);
    Put32(directory, offset);
    directory += part.name;
  }
  const auto directoryOffset = static_cast<std::uint32_t>(file.size());
  file += directory;
  // End record: signature, then both disk numbers as zero, the entry count for this disk and in
  // total, the directory size, its offset and a zero comment length.
  Put32(file, 0x06054b50);
  Put32(file, 0);
  Put16(file, static_cast<std::uint32_t>(parts.size()));
  Put16(file, static_cast<std::uint32_t>(parts.size()));
  Put32(file, static_cast<std::uint32_t>(directory.size()));
  Put32(file, directoryOffset);
  Put16(file, 0);
  return file;
}

const char* kWorkbook =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Blatt\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char* kWorkbookRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";

// A workbook of one sheet "Blatt" with this sheet data and these shared strings.
std::vector<Part> OneSheet(const std::string& sheetData, const std::string& strings = "<sst/>") {
  // Cases rely on this order: parts[0] is the workbook and parts[3] the sheet.
  return {{"xl/workbook.xml", kWorkbook},
          {"xl/_rels/workbook.xml.rels", kWorkbookRels},
          {"xl/sharedStrings.xml", strings},
          {"xl/worksheets/sheet1.xml",
           "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"}};
}

class XlsxWorkbookFromBytes : public ::testing::Test {
 protected:
  QString Write(const std::string& bytes) {
    // Numbering the files Mappe1.xlsx, Mappe2.xlsx and so on keeps a later case from overwriting
    // an earlier one's file.
    const QString path = m_dir.filePath(QStringLiteral("Mappe%1.xlsx").arg(++m_count));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  // The first sheet's rows, or the message why the workbook or the sheet
  // cannot be read.
  std::pair<Rows, QString> FirstSheet(const std::string& bytes) {
    XlsxWorkbook book;
    // An Open failure gives empty rows and its message; otherwise absent rows give empty rows with
    // the read error, and present rows give an empty message.
    if (!book.Open(Write(bytes))) return {{}, book.error()};
    std::optional<Rows> rows = book.ReadSheetRows(0);
    return {rows.value_or(Rows{}), rows ? QString() : book.error()};
  }

  QTemporaryDir m_dir;
  int m_count = 0;
};

TEST(XlsxWorkbook, ASpreadsheetProgramsWorkbookSheetBySheet) {
  XlsxWorkbook book;
  ASSERT_TRUE(book.Open(Fixture("lastgang_sheets.xlsx"))) << book.error().toStdString();
  EXPECT_FALSE(book.date1904());
  EXPECT_EQ(book.SheetNames(), (std::vector<std::string>{"Hinweise", "Werte"}));
  EXPECT_EQ(
      book.ReadSheetRows(0),
      (Rows{{"Anlagennummer", "12345678"}, {}, {"Leistung in kW, Mittelwert der Viertelstunde"}}));
  // Stamps styled "DD.MM.YYYY HH:MM", the day alone (built-in 14), the time
  // alone (built-in 20); 23:59:59.6 rounds to the next midnight.
  const Rows values = {
      {"Leistungszeitraum Beginn", "Leistungszeitraum Ende", "Leistung", "Einheit", "Tag",
       "Uhrzeit"},
      {"28.04.2022 00:00", "28.04.2022 00:15", "0.052", "KW", "28.04.2022", "00:00"},
      {"28.04.2022 00:15", "28.04.2022 00:30", "0.06", "KW", "28.04.2022", "00:15"},
      {"28.04.2022 23:45", "29.04.2022 00:00", "1.5", "KW", "28.04.2022", "23:45"},
  };
  EXPECT_EQ(book.ReadSheetRows(1), values);

  // The 1904 system gives the same stamps from serial numbers 1462 days
  // smaller; its sheet begins at row 2.
  XlsxWorkbook mac;
  ASSERT_TRUE(mac.Open(Fixture("lastgang_1904.xlsx"))) << mac.error().toStdString();
  EXPECT_TRUE(mac.date1904());
  Rows expected1904 = values;
  expected1904[0].clear();
  EXPECT_EQ(mac.ReadSheetRows(0), expected1904);
}

TEST(XlsxWorkbook, StringsFormulasAndCellsInTheirColumns) {
  XlsxWorkbook book;
  ASSERT_TRUE(book.Open(Fixture("handmade_cells.xlsx"))) << book.error().toStdString();
  EXPECT_EQ(book.SheetNames(), (std::vector<std::string>{"Zählerstände", "Leer"}));
  const Rows expected = {
      // Shared strings, rich text runs joined without their phonetic hint,
      // D1 inline after an empty C1.
      {"Zeitstempel", "Zählerstand (kWh)", "", "Notiz"},
      // A custom date format; formulas give their cached values.
      {"01.01.2024 00:15", "11447.758", "11.447758", "Zähler 1"},
      {},
      {},
      // Built-in 22; "0.000 kWh/d", "[h]:mm" and a built-in 14 redefined as
      // "0.0" are numbers; cells without a reference follow the one before;
      // a boolean; a rich inline string in H.
      {"01.01.2024 12:00", "0.017", "1.5", "3", "WAHR", "", "", "gemessen"},
      {"Bezug & Einspeisung", "#DIV/0!", "", "0.121", "-0.00000025", "100000000000000000000"},
  };
  EXPECT_EQ(book.ReadSheetRows(0), expected);
  EXPECT_EQ(book.ReadSheetRows(1), Rows{});

  // A handler that has seen enough stops the reading.
  std::vector<int> seen;
  // The handler's return value decides whether reading goes on: row 2 returns false, so only rows
  // 1 and 2 are seen, and ReadSheet still reports success.
  EXPECT_TRUE(book.ReadSheet(0, [&seen](int row, const std::vector<std::string>&) {
    seen.push_back(row);
    return row < 2;
  }));
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  // Index 2 is past the two sheets, so the read is refused.
  EXPECT_FALSE(book.ReadSheet(2, [](int, const std::vector<std::string>&) { return true; }));
}

TEST_F(XlsxWorkbookFromBytes, OtherFilesAreNamed) {
  const std::string xls =
      std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');
  EXPECT_EQ(FirstSheet(xls).second,
            "Die Datei ist eine Arbeitsmappe im alten Excel-Format (.xls). Bitte speichern Sie "
            "die Datei als .xlsx oder .csv.");
  // CSV text, an empty file and a ZIP without the workbook parts all get the same not-a-workbook
  // message; only the missing file at the end gets the cannot-read message.
  EXPECT_EQ(FirstSheet("Datum;Verbrauch\r\n01.01.2024;3,5\r\n").second,
            "Die Datei ist keine .xlsx-Arbeitsmappe.");
  EXPECT_EQ(FirstSheet("").second, "Die Datei ist keine .xlsx-Arbeitsmappe.");
  EXPECT_EQ(FirstSheet(Zip({{"word/document.xml", "<document/>"}})).second,
            "Die Datei ist keine .xlsx-Arbeitsmappe.");
  XlsxWorkbook book;
  EXPECT_FALSE(book.Open(m_dir.filePath(QStringLiteral("fehlt.xlsx"))));
  EXPECT_EQ(book.error(), "Die Datei kann nicht gelesen werden.");
}

TEST_F(XlsxWorkbookFromBytes, DamagedAndHostileWorkbooksGiveAMessage) {
  struct Case {
    const char* what;
    std::vector<Part> parts;
    const char* message;
  };
  std::vector<Case> cases;
  // The message starts empty because the parts are changed after push_back; cases.back() then
  // fills in both.
  cases.push_back({"a wrong checksum", OneSheet("<row/>"), ""});
  cases.back().parts[3].crcChange = 1;
  cases.back().message = "Der Teil „xl/worksheets/sheet1.xml“ der Arbeitsmappe ist beschädigt.";
  cases.push_back({"an encrypted part", OneSheet("<row/>"),
                   "Die Arbeitsmappe ist verschlüsselt. Bitte speichern Sie sie ohne Kennwort."});
  cases.back().parts[0].flags = 1;
  cases.push_back({"another packing", OneSheet("<row/>"),
                   "Der Teil „xl/workbook.xml“ der Arbeitsmappe ist auf eine Art gepackt, die "
                   "Wattimo nicht lesen kann."});
  // A method other than 0 and 8 is named as unreadable packing.
  cases.back().parts[0].method = 12;
  cases.push_back({"stored bytes said to be deflated", OneSheet("<row/>"),
                   "Der Teil „xl/worksheets/sheet1.xml“ der Arbeitsmappe ist beschädigt."});
  // The headers claim deflate for bytes that were stored as is, so inflating them fails and the
  // part counts as damaged.
  cases.back().parts[3].deflate = false;
  cases.back().parts[3].method = 8;
  // Index 1 points past the single <si> entry.
  cases.push_back({"a shared string that is not there",
                   OneSheet("<row><c t=\"s\"><v>1</v></c></row>", "<sst><si><t>a</t></si></sst>"),
                   "Das Blatt „Blatt“ ist beschädigt."});
  cases.push_back({"rows going back", OneSheet("<row r=\"2\"/><row r=\"1\"/>"),
                   "Das Blatt „Blatt“ ist beschädigt."});
  // AMK is one column past AMJ, which the check after the loop shows to be 1024.
  cases.push_back({"a column beyond the limit", OneSheet("<row><c r=\"AMK1\"><v>1</v></c></row>"),
                   "Das Blatt „Blatt“ hat mehr als 1024 Spalten oder ist beschädigt."});
  // The unclosed <v> makes the XML reader fail, and the message carries its line.
  cases.push_back(
      {"no XML", OneSheet("<row><c><v>1</c></row>"),
       "Der Teil „xl/worksheets/sheet1.xml“ der Arbeitsmappe ist beschädigt (Zeile 1)."});
  for (const Case& c : cases) {
    EXPECT_EQ(FirstSheet(Zip(c.parts)).second.toStdString(), c.message) << c.what;
  }
  // The last column there is, AMJ = (1 × 26 + 13) × 26 + 10 = 1024.
  EXPECT_EQ(FirstSheet(Zip(OneSheet("<row><c r=\"AMJ1\"><v>1</v></c></row>"))).first[0].size(),
            1024u);
}

TEST_F(XlsxWorkbookFromBytes, InflatingStopsAt64MegabytesOfXml) {
  // 1,200 elements of 60,000 spaces each, 72 MB, pack into about 70 kB.
  std::string sheet = "<row><c><v>1</v></c></row>";
  for (int i = 0; i < 1200; ++i) sheet += "<x/>" + std::string(60000, ' ');
  sheet += "<row><c><v>2</v></c></row>";
  std::vector<int> rows;
  XlsxWorkbook book;
  ASSERT_TRUE(book.Open(Write(Zip(OneSheet(sheet)))));
  // Row 1 is delivered before the limit is hit; the failure then stops the read before row 2.
  EXPECT_FALSE(book.ReadSheet(0, [&rows](int row, const std::vector<std::string>&) {
    rows.push_back(row);
    return true;
  }));
  EXPECT_EQ(book.error(),
            "Der Teil „xl/worksheets/sheet1.xml“ der Arbeitsmappe ist größer als 64 MB.");
  EXPECT_EQ(rows, std::vector<int>{1});
}

TEST_F(XlsxWorkbookFromBytes, ATextLongerThanAnyCellIsRefused) {
  // 64 kB between two '<' pass, one byte more does not: an XML reader holds
  // such a run whole.
  const auto sheetWithText = [](std::size_t run) {
    // The run after the '<' of "<t>" up to the one of "</t>": "t>" and the text.
    return OneSheet("<row><c t=\"inlineStr\"><is><t>" + std::string(run - 2, 'a') +
                    "</t></is></c></row>");
  };
  // A run of exactly 64 × 1024 bytes is accepted, leaving 65534 characters of text in the cell.
  const auto [rows, error] = FirstSheet(Zip(sheetWithText(64 * 1024)));
  EXPECT_EQ(error, "");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].size(), 64u * 1024 - 2);
  EXPECT_EQ(FirstSheet(Zip(sheetWithText(64 * 1024 + 1))).second,
            "Der Teil „xl/worksheets/sheet1.xml“ der Arbeitsmappe hat einen Text von mehr als "
            "64 kB.");
}

TEST_F(XlsxWorkbookFromBytes, EveryTruncationOrDamagedByteIsAMessage) {
  const QByteArray whole = FixtureBytes("handmade_cells.xlsx");
  ASSERT_FALSE(whole.isEmpty());
  // Every 13th prefix length, starting at zero, must be refused by Open with a message.
  for (qsizetype length = 0; length < whole.size(); length += 13) {
    XlsxWorkbook book;
    EXPECT_FALSE(book.Open(Write(whole.left(length).toStdString()))) << length;
    EXPECT_FALSE(book.error().isEmpty()) << length;
  }
  int refused = 0;
  for (qsizetype at = 0; at < whole.size(); at += 7) {
    QByteArray damaged = whole;
    // XOR with 0x5A changes four bits of one byte at every 7th offset. A damaged file may still
    // open and read, so only refusals are checked for a message, and more than half of the tried
    // offsets must be refused.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
    XlsxWorkbook book;
    bool read = book.Open(Write(damaged.toStdString()));
    // The loop stops at the first sheet that fails, so error() belongs to that failure.
    for (std::size_t sheet = 0; read && sheet < book.SheetNames().size(); ++sheet) {
      read = book.ReadSheetRows(sheet).has_value();
    }
    if (!read) {
      ++refused;
      EXPECT_FALSE(book.error().isEmpty()) << at;
    }
  }
  // Most bytes are packed data, names or headers whose change shows.
  EXPECT_GT(refused, whole.size() / 7 / 2);
}

}  // namespace
