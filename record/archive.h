#pragma once

// The serialization archive of the document files: raw little-endian integers,
// 8-byte doubles bit for bit, and counted texts in Windows-1252.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

class ArchiveException : public std::exception {
 public:
  enum Cause {
    Generic,    // the bytes make no sense (a length beyond any text the format allows)
    EndOfFile,  // fewer bytes remain than an item needs
  };

  explicit ArchiveException(Cause cause) : m_cause(cause) {}
  Cause cause() const { return m_cause; }
  const char* what() const noexcept override;

 private:
  Cause m_cause;
};

class Archive {
 public:
  // An archive that stores into its own byte buffer.
  Archive() = default;
  // An archive that loads from the given bytes; they must outlive the archive.
  explicit Archive(std::string_view bytes) : m_storing(false), m_input(bytes) {}

  bool IsStoring() const { return m_storing; }
  bool IsLoading() const { return !m_storing; }

  // Storing. On a loading archive these throw Generic.
  void WriteBytes(std::string_view bytes);
  void WriteUInt8(std::uint8_t value);
  void WriteUInt16(std::uint16_t value);
  void WriteUInt32(std::uint32_t value);
  void WriteUInt64(std::uint64_t value);
  void WriteDouble(double value);

  // Loading. Each throws EndOfFile when fewer bytes remain than it needs,
  // before anything is allocated; on a storing archive they throw Generic.
  std::string_view ReadBytes(std::size_t count);
  std::uint8_t ReadUInt8();
  std::uint16_t ReadUInt16();
  std::uint32_t ReadUInt32();
  std::uint64_t ReadUInt64();
  double ReadDouble();

  // Bytes not yet read.
  std::size_t BytesLeft() const { return m_input.size() - m_position; }

  // What has been stored so far.
  const std::string& StoredBytes() const { return m_output; }
  std::string TakeStoredBytes() { return std::move(m_output); }

  Archive& operator<<(double value) {
    WriteDouble(value);
    return *this;
  }
  Archive& operator>>(double& value) {
    value = ReadDouble();
    return *this;
  }

 private:
  std::uint64_t ReadLittleEndian(std::size_t size);
  void WriteLittleEndian(std::uint64_t value, std::size_t size);

  bool m_storing = true;
  std::string m_output;
  std::string_view m_input;
  std::size_t m_position = 0;
};

// Writes the text (UTF-8) as Windows-1252 behind its length prefix:
// 1 byte below 255, 0xFF plus 16 bits below 0xFFFE, then 0xFF 0xFFFF plus
// 32 bits, and for the largest texts 0xFF 0xFFFF 0xFFFFFFFF plus 64 bits.
void WriteArchiveString(Archive& archive, std::string_view utf8);

// Reads one counted text in any of the prefix forms, including texts stored
// as UTF-16 (marked by FF FE FF), and returns it as UTF-8. A 64-bit length
// of 2^31 or more throws Generic.
std::string ReadArchiveString(Archive& archive);
