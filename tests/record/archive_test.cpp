/*
 * Tests the string and number encoding of Archive, which stores into a byte buffer when
 * default-constructed and loads from the bytes it is given otherwise. A string's length prefix
 * widens through escape values: one byte, then 0xFF and 16 bits, then 0xFFFF and 32 bits, then
 * 0xFFFFFFFF and 64 bits, all little-endian. 0xFF 0xFFFE 0xFF marks UTF-16 text, whose count of
 * units follows on the same ladder. A cut-off input reads as an EndOfFile error and a length of
 * 2^31 or more as a Generic one.
 */
#include "record/archive.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

// Returns only the length prefix written for a text of the given length, by cutting the trailing
// run of 'x' bytes off the stored bytes.
std::string Prefix(std::size_t length) {
  Archive archive;
  WriteArchiveString(archive, std::string(length, 'x'));
  return archive.StoredBytes().substr(0, archive.StoredBytes().size() - length);
}

// Each length sits at the edge of a prefix form. For 255 the one-byte form is escaped, so 0xFF is
// followed by 255 as 16 bits, 0xFF 0x00. 65534 needs the 32-bit form because 0xFFFE follows the
// escape only for wide text, so 0xFF 0xFFFF precedes 0xFE 0xFF 0x00 0x00. 70000 is 0x11170,
// written low byte first as 70 11 01 00.
TEST(record_ArchiveString, LengthPrefixFollowsTheTextLength) {
  struct Case {
    std::size_t length;
    std::string prefix;
  } cases[] = {
      {0, Bytes({0x00})},
      {254, Bytes({0xFE})},
      {255, Bytes({0xFF, 0xFF, 0x00})},
      {65533, Bytes({0xFF, 0xFD, 0xFF})},
      {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
      {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const Case& c : cases) EXPECT_EQ(Prefix(c.length), c.prefix) << c.length;
}

TEST(record_ArchiveString, TextIsStoredAsWindows1252) {
  Archive archive;
  // The euro sign, three bytes in UTF-8, is stored as the single byte 0x80, and the prefix 7
  // counts these stored bytes rather than UTF-8 bytes.
  WriteArchiveString(archive, "47.60 €");
  EXPECT_EQ(archive.StoredBytes(), Bytes({0x07, 0x34, 0x37, 0x2E, 0x36, 0x30, 0x20, 0x80}));
  // A character the code page cannot hold counts as one byte.
  Archive other;
  WriteArchiveString(other, "a中");
  EXPECT_EQ(other.StoredBytes(),
            "\x02"
            "a?");
}

// After the wide marker the length counts UTF-16 units, so 2 covers the four bytes of A€. Every
// case that reads must also consume all of its bytes, which BytesLeft confirms.
TEST(record_ArchiveString, ReadsEveryPrefixForm) {
  const std::string abc = "ABC";
  const std::string wideAEuro = Bytes({0x41, 0x00, 0xAC, 0x20});  // "A€" in UTF-16LE
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<std::string> text;  // nothing: EndOfFile expected
  } cases[] = {
      {"empty", Bytes({0}), ""},
      {"8-bit", Bytes({3}) + abc, "ABC"},
      {"16-bit length", Bytes({0xFF, 3, 0}) + abc, "ABC"},
      {"32-bit length", Bytes({0xFF, 0xFF, 0xFF, 3, 0, 0, 0}) + abc, "ABC"},
      {"64-bit length",
       Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0, 0, 0, 0}) + abc, "ABC"},
      {"wide empty", Bytes({0xFF, 0xFE, 0xFF, 0}), ""},
      {"high bytes", Bytes({4, 0x80, 0x81, 0xE4, 0x9F}), "€\xC2\x81äŸ"},
      {"wide", Bytes({0xFF, 0xFE, 0xFF, 2}) + wideAEuro, "A€"},
      {"wide 16-bit length", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 2, 0}) + wideAEuro, "A€"},
      {"wide 32-bit length", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}) + wideAEuro,
       "A€"},
      {"wide beyond the code page", Bytes({0xFF, 0xFE, 0xFF, 3, 0x2D, 0x4E, 0x3D, 0xD8, 0, 0xDE}),
       "??"},
      {"wide lone surrogate", Bytes({0xFF, 0xFE, 0xFF, 2, 0x00, 0xDC, 0x81, 0x00}), "?\xC2\x81"},
      {"nothing", "", std::nullopt},
      {"short text", Bytes({5, 0x41}), std::nullopt},
      {"short prefix", Bytes({0xFF, 0x10}), std::nullopt},
      {"short wide text", Bytes({0xFF, 0xFE, 0xFF, 1, 0x41}), std::nullopt},
      {"4 GiB", Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}) + abc, std::nullopt},
      {"8 GiB wide", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}),
       std::nullopt},
      {"64-bit 2^31-1",
       Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}),
       std::nullopt},
  };
  // Wide text gives one '?' per code point the code page lacks: the surrogate pair 0xD83D 0xDE00
  // gives a single '?', while a lone 0xDC00 gives its own.
  for (const Case& c : cases) {
    Archive archive(c.bytes);
    if (c.text) {
      EXPECT_EQ(ReadArchiveString(archive), *c.text) << c.what;
      EXPECT_EQ(archive.BytesLeft(), 0u) << c.what;
      continue;
    }
    try {
      ReadArchiveString(archive);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const ArchiveException& error) {
      // Even the wide count 0xFFFFFFFE and the 64-bit length 2^31-1 only run out of bytes and end
      // in EndOfFile; Generic is reserved for the next test's lengths.
      EXPECT_EQ(error.cause(), ArchiveException::EndOfFile) << c.what;
    }
  }
}

TEST(record_ArchiveString, LengthOfTwoGibibytesIsAnError) {
  // Both lengths are at or above 2^31, the smallest length refused as Generic.
  for (std::uint64_t length : {std::uint64_t{1} << 31, ~std::uint64_t{0}}) {
    Archive store;
    // The prefix is assembled from numbers with no text behind it, climbing the escapes 0xFF,
    // 0xFFFF and 0xFFFFFFFF up to the 64-bit length.
    store.WriteUInt8(0xFF);
    store.WriteUInt16(0xFFFF);
    store.WriteUInt32(0xFFFFFFFF);
    store.WriteUInt64(length);
    Archive archive(store.StoredBytes());
    try {
      ReadArchiveString(archive);
      ADD_FAILURE() << length << ": no error";
    } catch (const ArchiveException& error) {
      EXPECT_EQ(error.cause(), ArchiveException::Generic) << length;
    }
  }
}

TEST(record_Archive, NumbersAreLittleEndianAndBitExact) {
  Archive store;
  store.WriteUInt16(0x1234);
  store.WriteUInt32(0x89ABCDEF);
  // A double is stored as its eight IEEE bytes, low byte first: 0.16 becomes 7B 14 AE 47 E1 7A C4
  // 3F, and the signalling NaN keeps its low payload bit, 01 … F0 7F.
  store << 0.16 << std::bit_cast<double>(std::uint64_t{0x7FF0000000000001});
  EXPECT_EQ(store.StoredBytes(),
            Bytes({0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0x7B, 0x14, 0xAE, 0x47, 0xE1,
                   0x7A, 0xC4, 0x3F, 1,    0,    0,    0,    0,    0,    0xF0, 0x7F}));
  Archive load(store.StoredBytes());
  EXPECT_TRUE(load.IsLoading());
  EXPECT_EQ(load.ReadUInt16(), 0x1234);
  EXPECT_EQ(load.ReadUInt32(), 0x89ABCDEFu);
  double price = 0, signalling = 0;
  load >> price >> signalling;
  EXPECT_EQ(price, 0.16);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(signalling), 0x7FF0000000000001u);
  // An archive works only in the direction it was made for: the loading one refuses writes and the
  // storing one refuses reads.
  EXPECT_THROW(load.WriteUInt8(1), ArchiveException);
  EXPECT_THROW(store.ReadUInt8(), ArchiveException);
}

}  // namespace
