/*
 * Tests storing and loading CPelmo1Doc as the bytes of its archive format. Items stand in a fixed
 * order: twelve euro texts, twelve kWh texts, the two totals, the price, then the last kWh, euro,
 * month, start and end texts, twelve kWh doubles and the scale text. Each text uses the archive
 * string prefix and each double takes eight little-endian bytes. Loading reports Ok,
 * UnexpectedFormat or ReadError and leaves the document reset after a refused or empty file. Every
 * double is compared by its exact bits.
 */
#include "record/kwh_archive.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "allocation_probe.h"
#include "record/archive.h"
#include "record/codec1252.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

std::uint64_t Bits(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

// Doubles are compared by bits, so NaN payloads and the sign of zero matter, and a NaN equals a
// NaN with the same bits.
void ExpectSameDocument(const CPelmo1Doc& actual, const CPelmo1Doc& expected) {
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(actual.m_strEuro[i], expected.m_strEuro[i]) << "euro " << i;
    EXPECT_EQ(actual.m_strKwh[i], expected.m_strKwh[i]) << "kwh " << i;
    EXPECT_EQ(Bits(actual.m_dKwh[i]), Bits(expected.m_dKwh[i])) << "value " << i;
  }
  EXPECT_EQ(actual.m_strTotalKwh, expected.m_strTotalKwh);
  EXPECT_EQ(actual.m_strTotalEuro, expected.m_strTotalEuro);
  EXPECT_EQ(actual.m_strLastMonth, expected.m_strLastMonth);
  EXPECT_EQ(actual.m_strLastStart, expected.m_strLastStart);
  EXPECT_EQ(actual.m_strLastEnd, expected.m_strLastEnd);
  EXPECT_EQ(actual.m_strLastKwh, expected.m_strLastKwh);
  EXPECT_EQ(actual.m_strLastEuro, expected.m_strLastEuro);
  EXPECT_EQ(actual.m_strScale, expected.m_strScale);
  EXPECT_EQ(Bits(actual.m_dPrice), Bits(expected.m_dPrice));
}

// Collects pointers to all 32 text fields, euro and kWh texts first, so that tests can fill and
// tell them apart by index.
std::vector<std::string*> Texts(CPelmo1Doc& doc) {
  std::vector<std::string*> texts;
  for (auto& text : doc.m_strEuro) texts.push_back(&text);
  for (auto& text : doc.m_strKwh) texts.push_back(&text);
  for (std::string* text :
       {&doc.m_strTotalKwh, &doc.m_strTotalEuro, &doc.m_strLastMonth, &doc.m_strLastStart,
        &doc.m_strLastEnd, &doc.m_strLastKwh, &doc.m_strLastEuro, &doc.m_strScale}) {
    texts.push_back(text);
  }
  return texts;
}

// A text of the given length in the file, cycling through all 256 bytes from
// a start that differs per field, so that swapped fields are told apart.
std::string PatternText(std::size_t length, int start) {
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i) bytes += static_cast<char>((start + 37 * i) % 256);
  return Cp1252ToUtf8(bytes);
}

// Field k gets lengths[k % lengths.size()] and starts its pattern at k + 1, so with six lengths
// over 32 fields each length occurs five or six times.
CPelmo1Doc FullDocument(const std::vector<std::size_t>& lengths) {
  CPelmo1Doc doc;
  std::vector<std::string*> texts = Texts(doc);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    *texts[k] = PatternText(lengths[k % lengths.size()], static_cast<int>(k) + 1);
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::uint64_t odd[] = {0x7FF0000000000001,  // signalling NaN
                               0x7FF8DEADBEEF1234,  // quiet NaN with payload
                               0x0000000000000001, 0x800FFFFFFFFFFFFF};
  // The twelve kWh values cover zeros and infinities of both signs, NaNs with different bits and
  // the listed raw patterns, all of which must come back unchanged.
  doc.m_dKwh = {0.0,
                -0.0,
                std::numeric_limits<double>::infinity(),
                -std::numeric_limits<double>::infinity(),
                nan,
                -nan,
                std::bit_cast<double>(odd[0]),
                std::bit_cast<double>(odd[1]),
                std::bit_cast<double>(odd[2]),
                std::bit_cast<double>(odd[3]),
                std::numeric_limits<double>::max(),
                47.6};
  doc.m_dPrice = std::bit_cast<double>(std::uint64_t{0xFFF4000000000ABC});
  return doc;
}

// A document that is visibly not reset, to load into.
CPelmo1Doc Scribbled() {
  CPelmo1Doc doc = FullDocument({3});
  doc.m_dPrice = 0.31;
  return doc;
}

// The reset document takes 136 bytes. It has 26 empty texts of one zero byte each for the 24
// monthly texts and the two totals, then the default price 0.16. Five empty last-entry texts
// follow, then twelve zero doubles of eight bytes, 96, then the empty scale.
const std::string kResetFile = std::string(26, '\0') +
                               Bytes({0x7B, 0x14, 0xAE, 0x47, 0xE1, 0x7A, 0xC4, 0x3F}) +
                               std::string(5 + 96 + 1, '\0');

TEST(record_KwhArchive, ResetDocumentIsThe136BytesOfTheFormat) {
  ASSERT_EQ(kResetFile.size(), 136u);
  CPelmo1Doc fresh;
  EXPECT_EQ(StoreDocument(fresh), kResetFile);
  // OnNewDocument must reset every field, including a price other than 0.16.
  CPelmo1Doc used = Scribbled();
  EXPECT_TRUE(used.OnNewDocument());
  EXPECT_EQ(StoreDocument(used), kResetFile);
  ExpectSameDocument(used, fresh);
  EXPECT_EQ(fresh.m_dPrice, 0.16);
}

TEST(record_KwhArchive, ItemsStandInFileOrder) {
  CPelmo1Doc doc;
  doc.m_strEuro[0] = "47.60 €";
  doc.m_strKwh[11] = "k";
  doc.m_strTotalKwh = "T";
  doc.m_strTotalEuro = "U";
  doc.m_dPrice = 1.0;
  doc.m_strLastKwh = "a";
  doc.m_strLastEuro = "b";
  doc.m_strLastMonth = "März";
  doc.m_strLastStart = "d";
  doc.m_strLastEnd = "e";
  doc.m_dKwh[0] = 2.0;
  doc.m_strScale = "OK";
  // Unset fields appear as their zero bytes. März is written with the prefix 0x04 and a single
  // byte for ä, and the 88 zero bytes are the eleven kWh doubles after the first.
  const std::string expected =
      Bytes({0x07, 0x34, 0x37, 0x2E, 0x36, 0x30, 0x20, 0x80}) + std::string(11 + 11, '\0') +
      "\x01k\x01T\x01U" + Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}) +
      "\x01"
      "a\x01"
      "b\x04M\xE4rz" +
      "\x01"
      "d\x01"
      "e" +
      Bytes({0, 0, 0, 0, 0, 0, 0, 0x40}) + std::string(88, '\0') + "\x02OK";
  EXPECT_EQ(StoreDocument(doc), expected);
}

TEST(record_KwhArchive, EveryFieldSurvivesStoreAndLoad) {
  // The lengths sit on both sides of each prefix change, so every prefix form is written and read,
  // and storing the loaded document reproduces the same bytes.
  const CPelmo1Doc original = FullDocument({0, 254, 255, 65533, 65534, 70000});
  const std::string file = StoreDocument(original);
  CPelmo1Doc loaded = Scribbled();
  ASSERT_EQ(LoadDocument(loaded, file), LoadResult::Ok);
  ExpectSameDocument(loaded, original);
  EXPECT_EQ(StoreDocument(loaded), file);
}

TEST(record_KwhArchive, WideTextIsReadAndStoredAgainAs8Bit) {
  // Item 1 as UTF-16: "47,60 €" plus a character the code page lacks.
  std::string file = Bytes({0xFF, 0xFE, 0xFF, 8});
  // The literal ends in a zero unit, which is skipped, leaving the eight units the count 8 covers.
  // The rest of the file is the reset file without its first item, the empty euro[0].
  for (char16_t c : u"47,60 €中") {
    if (c != 0) file += Bytes({c & 0xFF, c >> 8});
  }
  file += kResetFile.substr(1);
  CPelmo1Doc doc;
  ASSERT_EQ(LoadDocument(doc, file), LoadResult::Ok);
  EXPECT_EQ(doc.m_strEuro[0], "47,60 €?");
  EXPECT_EQ(StoreDocument(doc),
            "\x08"
            "47,60 \x80?" +
                kResetFile.substr(1));
}

TEST(record_KwhArchive, EmptyFileGivesAResetDocument) {
  CPelmo1Doc doc = Scribbled();
  EXPECT_EQ(LoadDocument(doc, ""), LoadResult::Ok);
  ExpectSameDocument(doc, CPelmo1Doc());
}

// Extra bytes after the scale text do not make the load fail.
TEST(record_KwhArchive, BytesAfterTheLastItemAreIgnored) {
  CPelmo1Doc doc = Scribbled();
  EXPECT_EQ(LoadDocument(doc, kResetFile + "\x05trailing"), LoadResult::Ok);
  ExpectSameDocument(doc, CPelmo1Doc());
}

TEST(record_KwhArchive, TruncatedFileIsRefusedAndLeavesAResetDocument) {
  // Small enough to cut at every length, with one- and three-byte prefixes.
  const std::string small = StoreDocument(FullDocument({0, 1, 254, 255, 300}));
  // A last item with the seven-byte prefix, cut around the prefix and inside.
  CPelmo1Doc bigDoc;
  bigDoc.m_strScale = PatternText(65534, 9);
  const std::string big = StoreDocument(bigDoc);
  // Cuts start at length 1 because an empty file loads as a reset document. The big document's
  // scale starts at byte 135, so cuts below 200 fall before, inside and after its seven-byte
  // prefix. Every 4099th length after that and the last byte sample the text.
  std::vector<std::string> cuts;
  for (std::size_t length = 1; length < small.size(); ++length)
    cuts.push_back(small.substr(0, length));
  for (std::size_t length = 1; length < 200; ++length) cuts.push_back(big.substr(0, length));
  for (std::size_t length = 200; length < big.size(); length += 4099)
    cuts.push_back(big.substr(0, length));
  cuts.push_back(big.substr(0, big.size() - 1));
  for (const std::string& cut : cuts) {
    CPelmo1Doc doc = Scribbled();
    ASSERT_EQ(LoadDocument(doc, cut), LoadResult::UnexpectedFormat) << cut.size();
    ExpectSameDocument(doc, CPelmo1Doc());
  }
}

// Each crafted length stands first, before a complete reset file. Lengths from 2^31 up give
// ReadError, while the others only run past the end and give UnexpectedFormat. The probe checks
// that no allocation during loading exceeds the file's size.
TEST(record_KwhArchive, CraftedLengthsAreRefusedWithoutAllocating) {
  const std::string seven = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  struct Case {
    const char* what;
    std::string firstItem;
    LoadResult result;
  } cases[] = {
      {"64-bit 2^31", seven + Bytes({0, 0, 0, 0x80, 0, 0, 0, 0}), LoadResult::ReadError},
      {"64-bit 2^64-1", seven + std::string(8, '\xFF'), LoadResult::ReadError},
      {"64-bit 2^31-1", seven + Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}),
       LoadResult::UnexpectedFormat},
      {"4 GiB", Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}), LoadResult::UnexpectedFormat},
      {"wide 4 GiB", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}),
       LoadResult::UnexpectedFormat},
  };
  for (const Case& c : cases) {
    CPelmo1Doc doc = Scribbled();
    const std::string file = c.firstItem + kResetFile;
    LoadResult result = LoadResult::Ok;
    {
      const AllocationProbe probe;
      EXPECT_NO_THROW(result = LoadDocument(doc, file)) << c.what;
      EXPECT_LE(probe.Largest(), file.size()) << c.what;
    }
    EXPECT_EQ(result, c.result) << c.what;
    ExpectSameDocument(doc, CPelmo1Doc());
  }
}

}  // namespace
