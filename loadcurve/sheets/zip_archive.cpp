/*
 * Reads a ZIP's central directory once in Open and hands out parts from it later. Open finds the
 * end record in the file's last 22 + 65,535 bytes and rejects split and ZIP64 archives. It then
 * reads the whole directory in one piece and parses each entry into m_entries; any failure empties
 * that list through Fail. Find looks an entry up by name. OpenPart checks the entry's flags,
 * method and local header, then wraps the compressed bytes in an InflatingDevice that reads from
 * m_file, so every device shares the one open file.
 */
#include "loadcurve/sheets/zip_archive.h"

#include <QByteArray>
#include <algorithm>

#include "loadcurve/sheets/inflating_device.h"

namespace {

// The little-endian signatures of the end record, a central directory entry and a local header.
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kDirectorySignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
// Fixed sizes of those records, before their variable-length name, extra and comment fields.
constexpr std::int64_t kEndSize = 22;
constexpr std::int64_t kDirectoryEntrySize = 46;
constexpr std::int64_t kLocalHeaderSize = 30;
constexpr std::int64_t kLongestComment = 0xFFFF;
// A 32-bit field of all ones means the real value sits in a ZIP64 extra field.
constexpr std::uint32_t kZip64Marker = 0xFFFFFFFF;
// A workbook has a few dozen parts; more is no workbook.
constexpr std::size_t kMostEntries = 10000;
// Bit 0 of the general-purpose flags marks an encrypted entry.
constexpr std::uint16_t kEncrypted = 0x0001;

// ZIP stores integers little-endian. The bytes are combined as unsigned values so that a high byte
// cannot sign-extend.
std::uint16_t Read16(const char* at) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(at);
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t Read32(const char* at) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(at);
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

const QString kDamaged = QStringLiteral("Die Arbeitsmappe ist beschädigt oder unvollständig.");

}  // namespace

// Also clears the entries, so a failed Open never leaves a half-read directory for Find.
bool ZipArchive::Fail(const QString& message) {
  m_error = message;
  m_entries.clear();
  return false;
}

bool ZipArchive::Open(const QString& path) {
  m_entries.clear();
  m_error.clear();
  m_file.close();
  m_file.setFileName(path);
  // Read in pieces of known size; a buffer of its own would only copy them.
  if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    return Fail(QStringLiteral("Die Datei kann nicht gelesen werden."));
  }
  const std::int64_t size = m_file.size();
  // The end record is the last thing in the file, after at most a comment.
  const std::int64_t tailSize = std::min(size, kEndSize + kLongestComment);
  if (!m_file.seek(size - tailSize)) return Fail(kDamaged);
  const QByteArray tail = m_file.read(tailSize);
  if (tail.size() != tailSize) return Fail(kDamaged);
  std::int64_t end = -1;
  // Scanned backwards because the record comes after its comment; the match nearest the end wins.
  // A file shorter than 22 bytes never enters the loop and is reported as no workbook.
  for (std::int64_t at = tailSize - kEndSize; at >= 0; --at) {
    if (Read32(tail.constData() + at) == kEndSignature) {
      end = at;
      break;
    }
  }
  if (end < 0) return Fail(QStringLiteral("Die Datei ist keine .xlsx-Arbeitsmappe."));
  const char* record = tail.constData() + end;
  // Offsets 4 and 6 hold the disk numbers, 10 the total entry count, 12 and 16 the directory's
  // size and offset.
  const std::uint16_t count = Read16(record + 10);
  const std::uint32_t directorySize = Read32(record + 12);
  const std::uint32_t directoryOffset = Read32(record + 16);
  // Non-zero disk numbers mean a split archive; all-ones fields mean ZIP64.
  if (Read16(record + 4) != 0 || Read16(record + 6) != 0 || count == 0xFFFF ||
      directorySize == kZip64Marker || directoryOffset == kZip64Marker) {
    return Fail(
        QStringLiteral("Die Arbeitsmappe ist in mehrere Dateien geteilt oder im "
                       "ZIP64-Format gepackt; das kann Wattimo nicht lesen."));
  }
  const std::int64_t endInFile = size - tailSize + end;
  // The directory must end before the end record: offset 100 and size 50 fail when the end record
  // starts at 140.
  if (static_cast<std::int64_t>(directoryOffset) + directorySize > endInFile ||
      count > kMostEntries) {
    return Fail(kDamaged);
  }
  if (!m_file.seek(directoryOffset)) return Fail(kDamaged);
  const QByteArray directory = m_file.read(directorySize);
  if (directory.size() != static_cast<qsizetype>(directorySize)) return Fail(kDamaged);

  std::int64_t at = 0;
  for (std::uint16_t i = 0; i < count; ++i) {
    // Each entry is bounded twice. Its fixed part, and then its name, extra and comment fields,
    // must both lie inside the directory read.
    if (at + kDirectoryEntrySize > directory.size()) return Fail(kDamaged);
    const char* header = directory.constData() + at;
    if (Read32(header) != kDirectorySignature) return Fail(kDamaged);
    ZipEntry entry;
    entry.flags = Read16(header + 8);
    entry.method = Read16(header + 10);
    entry.crc = Read32(header + 16);
    entry.compressedSize = Read32(header + 20);
    entry.size = Read32(header + 24);
    const std::uint16_t nameLength = Read16(header + 28);
    const std::uint16_t extraLength = Read16(header + 30);
    const std::uint16_t commentLength = Read16(header + 32);
    entry.localHeader = Read32(header + 42);
    // The extra and comment fields are never parsed; only their lengths move the position on.
    const std::int64_t next = at + kDirectoryEntrySize + nameLength + extraLength + commentLength;
    if (next > directory.size()) return Fail(kDamaged);
    entry.name = QString::fromUtf8(header + kDirectoryEntrySize, nameLength);
    if (entry.compressedSize == kZip64Marker || entry.size == kZip64Marker ||
        entry.localHeader == kZip64Marker) {
      return Fail(
          QStringLiteral("Die Arbeitsmappe ist im ZIP64-Format gepackt; das kann "
                         "Wattimo nicht lesen."));
    }
    m_entries.push_back(std::move(entry));
    at = next;
  }
  return true;
}

// An exact match is preferred. The case-insensitive pass runs only when none exists and returns
// the first match in directory order. The pointer stays valid until the next Open.
const ZipEntry* ZipArchive::Find(const QString& name) const {
  for (const ZipEntry& entry : m_entries) {
    if (entry.name == name) return &entry;
  }
  for (const ZipEntry& entry : m_entries) {
    if (entry.name.compare(name, Qt::CaseInsensitive) == 0) return &entry;
  }
  return nullptr;
}

// Only encryption, the method, the local header and the data's range are checked here. Damage
// inside the data shows only as the device's failure while it reads.
std::unique_ptr<QIODevice> ZipArchive::OpenPart(const ZipEntry& entry, std::int64_t limit) {
  if (entry.flags & kEncrypted) {
    m_error = QStringLiteral(
        "Die Arbeitsmappe ist verschlüsselt. Bitte speichern Sie sie ohne "
        "Kennwort.");
    return nullptr;
  }
  if (entry.method != 0 && entry.method != 8) {
    m_error = QStringLiteral(
                  "Der Teil „%1“ der Arbeitsmappe ist auf eine Art gepackt, die "
                  "Wattimo nicht lesen kann.")
                  .arg(entry.name);
    return nullptr;
  }
  const std::int64_t size = m_file.size();
  char header[kLocalHeaderSize];
  if (static_cast<std::int64_t>(entry.localHeader) + kLocalHeaderSize > size ||
      !m_file.seek(entry.localHeader) ||
      m_file.read(header, kLocalHeaderSize) != kLocalHeaderSize ||
      Read32(header) != kLocalSignature) {
    m_error = kDamaged;
    return nullptr;
  }
  // The local header's own name and extra lengths, at offsets 26 and 28, may differ from the
  // directory's, so the data's start is taken from them.
  const std::int64_t dataStart = static_cast<std::int64_t>(entry.localHeader) + kLocalHeaderSize +
                                 Read16(header + 26) + Read16(header + 28);
  // compressedSize is at most 2^32 − 1, so this sum cannot overflow 64 bits.
  if (dataStart + entry.compressedSize > size) {
    m_error = kDamaged;
    return nullptr;
  }
  return std::make_unique<InflatingDevice>(m_file, entry, dataStart, limit);
}
