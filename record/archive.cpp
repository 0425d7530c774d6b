/*
 * Archive is either storing, appending to its own buffer, or loading, reading from a borrowed view
 * at a moving position. Every write and read first checks that mode and throws Generic on the
 * wrong one. Integers of each width pass through one little-endian helper in each direction, and
 * doubles go through as their 64-bit pattern. WriteArchiveString converts UTF-8 to Windows-1252
 * behind an escalating length prefix. ReadArchiveString accepts those prefixes plus a wide marker,
 * converting UTF-16 text through Windows-1252 to UTF-8.
 */
#include "record/archive.h"

#include <bit>

#include "record/codec1252.h"

const char* ArchiveException::what() const noexcept {
  return m_cause == EndOfFile ? "unexpected end of archive" : "archive error";
}

void Archive::WriteBytes(std::string_view bytes) {
  if (!m_storing) throw ArchiveException(ArchiveException::Generic);
  m_output.append(bytes);
}

void Archive::WriteLittleEndian(std::uint64_t value, std::size_t size) {
  if (!m_storing) throw ArchiveException(ArchiveException::Generic);
  // Lowest byte first: 0x1234 with size 2 gives the bytes 34 12.
  for (std::size_t i = 0; i < size; ++i) m_output += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void Archive::WriteUInt8(std::uint8_t value) {
  WriteLittleEndian(value, 1);
}
void Archive::WriteUInt16(std::uint16_t value) {
  WriteLittleEndian(value, 2);
}
void Archive::WriteUInt32(std::uint32_t value) {
  WriteLittleEndian(value, 4);
}
void Archive::WriteUInt64(std::uint64_t value) {
  WriteLittleEndian(value, 8);
}
void Archive::WriteDouble(double value) {
  WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

std::string_view Archive::ReadBytes(std::size_t count) {
  if (m_storing) throw ArchiveException(ArchiveException::Generic);
  // The size is checked before anything is taken, and the position advances only when the read
  // succeeds.
  if (count > BytesLeft()) throw ArchiveException(ArchiveException::EndOfFile);
  const std::string_view bytes = m_input.substr(m_position, count);
  m_position += count;
  return bytes;
}

std::uint64_t Archive::ReadLittleEndian(std::size_t size) {
  const std::string_view bytes = ReadBytes(size);
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    value |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  }
  return value;
}

std::uint8_t Archive::ReadUInt8() {
  return static_cast<std::uint8_t>(ReadLittleEndian(1));
}
std::uint16_t Archive::ReadUInt16() {
  return static_cast<std::uint16_t>(ReadLittleEndian(2));
}
std::uint32_t Archive::ReadUInt32() {
  return static_cast<std::uint32_t>(ReadLittleEndian(4));
}
std::uint64_t Archive::ReadUInt64() {
  return ReadLittleEndian(8);
}
double Archive::ReadDouble() {
  return std::bit_cast<double>(ReadLittleEndian(8));
}

void WriteArchiveString(Archive& archive, std::string_view utf8) {
  const std::string bytes = Utf8ToCp1252(utf8);
  const std::uint64_t n = bytes.size();
  // Each all-ones value is reserved as an escape to the next wider field. A length of 254 takes
  // one byte; 300 gives FF 2C 01. The 16-bit values FFFE and FFFF are never written as lengths.
  if (n < 0xFF) {
    archive.WriteUInt8(static_cast<std::uint8_t>(n));
  } else {
    archive.WriteUInt8(0xFF);
    if (n < 0xFFFE) {
      archive.WriteUInt16(static_cast<std::uint16_t>(n));
    } else {
      archive.WriteUInt16(0xFFFF);
      if (n < 0xFFFFFFFF) {
        archive.WriteUInt32(static_cast<std::uint32_t>(n));
      } else {
        archive.WriteUInt32(0xFFFFFFFF);
        archive.WriteUInt64(n);
      }
    }
  }
  archive.WriteBytes(bytes);
}

namespace {

// UTF-16 little-endian characters to Windows-1252; a character the code page
// cannot hold, and a lone surrogate, becomes '?'.
std::string Utf16ToCp1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() / 2);
  auto unit = [&](std::size_t i) {
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                 (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  };
  const std::size_t count = bytes.size() / 2;
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t u = unit(i);
    // A valid surrogate pair consumes both units and yields a single '?'.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count && unit(i + 1) >= 0xDC00 &&
        unit(i + 1) <= 0xDFFF) {
      ++i;  // a pair stands for one character beyond the code page
      out += '?';
    } else {
      out += CodePointToCp1252(u);  // lone surrogates give '?' here as well
    }
  }
  return out;
}

}  // namespace

std::string ReadArchiveString(Archive& archive) {
  bool wide = false;
  std::uint64_t length = archive.ReadUInt8();
  if (length == 0xFF) {
    std::uint16_t word = archive.ReadUInt16();
    // FF FE FF marks wide text, after which the length follows as a byte, or as FF plus 16 bits.
    // For example, FF FE FF 05 is five UTF-16 characters, so ten bytes are read.
    if (word == 0xFFFE) {
      wide = true;
      const std::uint8_t byte = archive.ReadUInt8();
      word = byte < 0xFF ? byte : archive.ReadUInt16();
    }
    length = word;
    if (word == 0xFFFF) {
      const std::uint32_t dword = archive.ReadUInt32();
      length = dword;
      if (dword == 0xFFFFFFFF) {
        length = archive.ReadUInt64();
        // A 64-bit length of 2^31 or more is refused before any bytes are requested.
        if (length >= (std::uint64_t{1} << 31)) throw ArchiveException(ArchiveException::Generic);
      }
    }
  }
  // ReadBytes checks the length against the bytes that remain before any
  // text is made, so no file can ask for more memory than it has bytes.
  if (!wide) return Cp1252ToUtf8(archive.ReadBytes(length));
  // Wide text passes through Windows-1252 first, so the UTF-8 result holds only characters that
  // code page can represent.
  return Cp1252ToUtf8(Utf16ToCp1252(archive.ReadBytes(2 * length)));
}
