#pragma once

// One part of a ZIP file read as it is inflated: a sequential device over
// the part's compressed bytes in the archive file, giving at most `limit`
// bytes. Damaged data, a part that ends early, a wrong checksum, more
// bytes than the limit or a longer text than kLongestRun make a read give
// -1 with a German errorString().

#include <QFile>
#include <QIODevice>
#include <cstdint>
#include <vector>

#include "loadcurve/sheets/zip_archive.h"

struct z_stream_s;

class InflatingDevice : public QIODevice {
 public:
  // The parts are XML, and an XML reader holds a text or a tag whole: the
  // longest run of bytes without a '<' a part may have. A cell holds at most
  // 32,767 characters; this bounds what a few bytes packed tightly can make
  // a reader hold.
  static constexpr std::int64_t kLongestRun = 64 * 1024;

  // `dataStart` is where the part's compressed bytes begin in the file.
  InflatingDevice(QFile& file, const ZipEntry& entry, std::int64_t dataStart, std::int64_t limit);
  ~InflatingDevice() override;
  InflatingDevice(const InflatingDevice&) = delete;
  InflatingDevice& operator=(const InflatingDevice&) = delete;

  bool isSequential() const override { return true; }
  bool atEnd() const override;
  // Whether a read failed; errorString() says why.
  bool failed() const { return m_failed; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  qint64 Fail(const QString& message);
  // More compressed bytes into the input buffer; false when none are left.
  bool FillInput();
  qint64 ReadStored(char* data, qint64 maxSize);
  qint64 ReadDeflated(char* data, qint64 maxSize);

  QFile& m_file;
  ZipEntry m_entry;
  std::int64_t m_position;   // next compressed byte in the file
  std::int64_t m_remaining;  // compressed bytes not yet read from the file
  std::int64_t m_limit;
  std::int64_t m_produced = 0;
  std::int64_t m_run = 0;  // bytes since the last '<'
  std::uint32_t m_crc = 0;
  bool m_ended = false;
  bool m_failed = false;
  std::vector<unsigned char> m_input;
  z_stream_s* m_stream = nullptr;
};
