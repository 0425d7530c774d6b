/*
 * Tests the conversion between Windows-1252 bytes and UTF-8, and the lookup of month names. Every
 * byte from 0 to 255 maps to one character, and each byte the code page leaves undefined maps to
 * the control character of the same value, so any byte string survives a round trip. UTF-8 the
 * code page cannot hold becomes '?', and KeepCp1252 yields the same text as encoding then
 * decoding.
 */
#include "record/codec1252.h"

#include <gtest/gtest.h>

#include <string>

#include "record/months.h"

namespace {

TEST(record_Codec1252, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1252(utf8), all);
  EXPECT_EQ(KeepCp1252(utf8), utf8);
}

TEST(record_Codec1252, BytesBecomeTheirCharacters) {
  struct Case {
    std::string bytes, utf8;
  } cases[] = {
      {"\x80", "€"},
      {"\x81", "\xC2\x81"},
      {"\x8D", "\xC2\x8D"},
      {"\x8F", "\xC2\x8F"},
      {"\x90", "\xC2\x90"},
      {"\x9D", "\xC2\x9D"},
      {"\x8A", "Š"},
      {"\x9F", "Ÿ"},
      {"\x96", "–"},
      {"\xA0", "\xC2\xA0"},
      {"M\xE4rz", "März"},
      {"\xDF\xFF", "ßÿ"},
      {std::string(1, '\0'), std::string(1, '\0')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.bytes), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes);
  }
}

// Invalid bytes cost one '?' each, as the overlong, surrogate and past-range cases show, while a
// valid start of a sequence that is cut off costs a single '?' however many of its bytes are
// present.
TEST(record_Codec1252, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
  struct Case {
    std::string utf8, bytes;
  } cases[] = {
      {"a中b", "a?b"},
      {"😀", "?"},             // beyond the BMP
      {"\xC2\x80", "?"},      // U+0080: the byte 0x80 is the euro sign
      {"\xEF\xBF\xBD", "?"},  // U+FFFD
      {"\xC3", "?"},          // cut-off sequence at the end
      {"\xE2\x82"
       "A",
       "?A"},                        // cut-off sequence inside
      {"\xC0\x80", "??"},            // overlong NUL
      {"\xED\xA0\x80", "???"},       // encoded surrogate
      {"\xF4\x90\x80\x80", "????"},  // past U+10FFFF
      {"\x80\xBF", "??"},            // stray continuation bytes
      {"\xFF", "?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(KeepCp1252(c.utf8), Cp1252ToUtf8(c.bytes)) << c.utf8;
  }
}

// MonthIndex compares raw UTF-8 bytes, so a different case, a trailing space, a transliteration,
// the Windows-1252 spelling or an abbreviation all miss and give -1.
TEST(record_MonthNames, IndexIsFoundByExactBytes) {
  ASSERT_EQ(kMonthNames.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(MonthIndex(kMonthNames[i]), i);
  EXPECT_EQ(kMonthNames[2], "M\xC3\xA4rz");
  for (const char* other : {"", "januar", "Januar ", "Maerz", "M\xE4rz", "Dez"}) {
    EXPECT_EQ(MonthIndex(other), -1) << other;
  }
}

}  // namespace
