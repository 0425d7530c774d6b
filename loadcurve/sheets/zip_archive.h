#pragma once

// The parts of a ZIP file as an .xlsx workbook holds them: the central
// directory read from the end of the file, each part given as a device that
// inflates it while it is read. Nothing of a part is held whole, and a part
// gives at most a fixed number of bytes, however small it was compressed.
//
// A file that is no ZIP, a truncated or damaged one, an encrypted part or a
// ZIP64 archive gives a German message, never a crash.

#include <QFile>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

struct ZipEntry {
  QString name;
  std::uint16_t flags = 0;
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  std::uint32_t crc = 0;
  std::uint32_t compressedSize = 0;
  std::uint32_t size = 0;
  std::uint32_t localHeader = 0;  // offset of the part's local header
};

class ZipArchive {
 public:
  // The most a part may give: 64 MB of XML.
  static constexpr std::int64_t kPartLimit = 64LL * 1024 * 1024;

  // False with a message when the file is no readable ZIP.
  bool Open(const QString& path);
  const QString& error() const { return m_error; }

  const std::vector<ZipEntry>& entries() const { return m_entries; }
  // The entry of this name (exactly, else without regard to case).
  const ZipEntry* Find(const QString& name) const;

  // A device that gives the part's bytes, open for reading; null with a
  // message when the part cannot be read at all. The device fails (a read
  // gives -1 and its errorString() says why) where the data turns out
  // damaged or grows beyond `limit`. The archive must outlive the device.
  std::unique_ptr<QIODevice> OpenPart(const ZipEntry& entry, std::int64_t limit = kPartLimit);

 private:
  bool Fail(const QString& message);

  QFile m_file;
  QString m_error;
  std::vector<ZipEntry> m_entries;
};
