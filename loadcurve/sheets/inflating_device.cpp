/*
 * Streams one ZIP part as a read-only sequential QIODevice, taking compressed bytes from the
 * archive file on demand. readData inflates with zlib for method 8 and copies bytes as stored for
 * any other method. Every read is checked against the byte limit and the longest run without '<',
 * and the CRC-32 is checked once the part has ended. After the first failure every read gives -1
 * and errorString() keeps the first message.
 */
#include "loadcurve/sheets/inflating_device.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr std::int64_t kInputChunk = 64 * 1024;

QString Damaged(const ZipEntry& entry) {
  return QStringLiteral("Der Teil „%1“ der Arbeitsmappe ist beschädigt.").arg(entry.name);
}

}  // namespace

InflatingDevice::InflatingDevice(QFile& file, const ZipEntry& entry, std::int64_t dataStart,
                                 std::int64_t limit)
    : m_file(file),
      m_entry(entry),
      m_position(dataStart),
      m_remaining(entry.compressedSize),
      m_limit(limit),
      m_crc(static_cast<std::uint32_t>(crc32(0L, Z_NULL, 0))) {
  // Method 8 is deflate. A failed init is recorded at once, and ReadDeflated then fails on its
  // null stream.
  if (m_entry.method == 8) {
    m_stream = new z_stream{};
    // Raw deflate: a ZIP part has no zlib header.
    if (inflateInit2(m_stream, -MAX_WBITS) != Z_OK) {
      delete m_stream;
      m_stream = nullptr;
      m_failed = true;
      setErrorString(Damaged(m_entry));
    }
  }
  // QXmlStreamReader reads in blocks of its own; a buffer here would only copy.
  QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

InflatingDevice::~InflatingDevice() {
  if (m_stream != nullptr) {
    inflateEnd(m_stream);
    delete m_stream;
  }
}

// Only the first message is kept, so a later check cannot hide the cause.
qint64 InflatingDevice::Fail(const QString& message) {
  if (!m_failed) setErrorString(message);
  m_failed = true;
  return -1;
}

bool InflatingDevice::FillInput() {
  if (m_remaining <= 0) return false;
  const std::int64_t chunk = std::min(m_remaining, kInputChunk);
  m_input.resize(static_cast<std::size_t>(chunk));
  // Seeking before every read makes the result independent of where other readers of the shared
  // QFile left its position.
  if (!m_file.seek(m_position) ||
      m_file.read(reinterpret_cast<char*>(m_input.data()), chunk) != chunk) {
    return false;
  }
  m_position += chunk;
  m_remaining -= chunk;
  // The next_in pointer points into m_input, which stays valid until the next FillInput resizes
  // it.
  m_stream->next_in = m_input.data();
  m_stream->avail_in = static_cast<uInt>(chunk);
  return true;
}

qint64 InflatingDevice::readData(char* data, qint64 maxSize) {
  if (m_failed) return -1;
  if (m_ended || maxSize <= 0) return 0;
  // Never more than the limit and one byte beyond it, which tells that the
  // part is too big.
  maxSize = std::min<qint64>({maxSize, m_limit - m_produced + 1, qint64{1} << 30});
  const qint64 produced =
      m_entry.method == 8 ? ReadDeflated(data, maxSize) : ReadStored(data, maxSize);
  if (produced < 0) return -1;
  m_produced += produced;
  if (m_produced > m_limit) {
    return Fail(QStringLiteral("Der Teil „%1“ der Arbeitsmappe ist größer als %2 MB.")
                    .arg(m_entry.name)
                    .arg(m_limit / (1024 * 1024)));
  }
  // The run count carries over between reads through m_run, so a long text split across reads is
  // still caught.
  for (qint64 i = 0; i < produced; ++i) {
    if (data[i] == '<') {
      m_run = 0;
    } else if (++m_run > kLongestRun) {
      return Fail(QStringLiteral("Der Teil „%1“ der Arbeitsmappe hat einen Text von mehr als "
                                 "%2 kB.")
                      .arg(m_entry.name)
                      .arg(kLongestRun / 1024));
    }
  }
  m_crc = static_cast<std::uint32_t>(
      crc32(m_crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(produced)));
  // The CRC can only be compared after the last bytes, including those of this read, have been
  // added.
  if (m_ended && m_crc != m_entry.crc) return Fail(Damaged(m_entry));
  return produced;
}

bool InflatingDevice::atEnd() const {
  return m_failed || (m_ended && QIODevice::bytesAvailable() == 0);
}

qint64 InflatingDevice::ReadStored(char* data, qint64 maxSize) {
  // For a stored part the compressed size is the data size. A read with nothing left marks the end
  // and gives 0.
  const qint64 wanted = std::min<qint64>(maxSize, m_remaining);
  if (wanted == 0) {
    m_ended = true;
    return 0;
  }
  if (!m_file.seek(m_position) || m_file.read(data, wanted) != wanted) {
    return Fail(Damaged(m_entry));
  }
  m_position += wanted;
  m_remaining -= wanted;
  if (m_remaining == 0) m_ended = true;
  return wanted;
}

qint64 InflatingDevice::ReadDeflated(char* data, qint64 maxSize) {
  if (m_stream == nullptr) return Fail(Damaged(m_entry));
  m_stream->next_out = reinterpret_cast<Bytef*>(data);
  m_stream->avail_out = static_cast<uInt>(maxSize);
  while (m_stream->avail_out > 0) {
    if (m_stream->avail_in == 0 && !FillInput()) {
      // The compressed bytes are spent before the stream says it ended.
      if (m_stream->avail_out < static_cast<uInt>(maxSize)) break;
      return Fail(Damaged(m_entry));
    }
    const int status = inflate(m_stream, Z_NO_FLUSH);
    if (status == Z_STREAM_END) {
      m_ended = true;
      break;
    }
    if (status != Z_OK) return Fail(Damaged(m_entry));
  }
  return maxSize - static_cast<qint64>(m_stream->avail_out);
}
