#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace sidstar {
namespace {

// Windows-1252 bytes 128 to 159 as UTF-8, from the code page's published
// table; the five undefined bytes read as the control of the same number.
const char* const kUpperRow[32] = {
    "\u20AC", "\u0081", "\u201A", "\u0192", "\u201E", "\u2026", "\u2020", "\u2021",
    "\u02C6", "\u2030", "\u0160", "\u2039", "\u0152", "\u008D", "\u017D", "\u008F",
    "\u0090", "\u2018", "\u2019", "\u201C", "\u201D", "\u2022", "\u2013", "\u2014",
    "\u02DC", "\u2122", "\u0161", "\u203A", "\u0153", "\u009D", "\u017E", "\u0178",
};

// Bytes 160 to 255 are U+00A0 to U+00FF: two UTF-8 bytes.
std::string Latin1AsUtf8(int byte) {
  return {static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F))};
}

// A byte alone is UTF-8 only below 128: every other one reads as Windows-1252.
TEST(Utf8Test, EveryByteAloneReadsAsWindows1252) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string expected = byte < 128   ? std::string(1, static_cast<char>(byte))
                                 : byte < 160 ? std::string(kUpperRow[byte - 128])
                                              : Latin1AsUtf8(byte);
    EXPECT_EQ(Utf8OrWindows1252(std::string(1, static_cast<char>(byte))), expected) << byte;
  }
}

TEST(Utf8Test, WellFormedUtf8) {
  const struct {
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"", true},
      {std::string("A\0Z", 3), true},
      {"\xC2\x80", true},           // U+0080, the first of two bytes
      {"\xDF\xBF", true},           // U+07FF
      {"\xE0\xA0\x80", true},       // U+0800
      {"\xED\x9F\xBF", true},       // U+D7FF, below the surrogates
      {"\xEE\x80\x80", true},       // U+E000, above them
      {"\xEF\xBF\xBF", true},       // U+FFFF
      {"\xF0\x90\x80\x80", true},   // U+10000
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF, the last
      {"\xC0\x80", false},          // NUL overlong
      {"\xC1\xBF", false},          // overlong
      {"\xE0\x9F\xBF", false},      // overlong three
      {"\xF0\x8F\xBF\xBF", false},  // overlong four
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xF5\x80\x80\x80", false},  // no such lead
      {"\x80", false},              // a continuation alone
      {"\xC3", false},              // cut short at the end
      {"\xE2\x82", false},          // cut short at the end
      {"\xC3\x41", false},          // cut short by ASCII
      {"K\xC3\x89"
       "5E",
       true},  // KÉ5E
      {"K\xC9"
       "5E",
       false},  // the same in Windows-1252
  };
  for (const auto& c : cases) EXPECT_EQ(IsUtf8(c.bytes), c.utf8) << c.bytes;
}

// Each text is read by one rule as a whole: a text that is not UTF-8
// throughout is Windows-1252 throughout, even where part of it would be.
TEST(Utf8Test, NamesReadWhole) {
  const struct {
    std::string bytes;
    const char* shown;
  } cases[] = {
      {"FIX01", "FIX01"},
      {"F\xC3\x89X", "F\u00C9X"},  // UTF-8 as written
      {"F\xC9X", "F\u00C9X"},      // Windows-1252 byte
      {"\xE2\x82\xAC"
       "5",
       "\u20AC"
       "5"},  // UTF-8 euro
      {"\x80"
       "5",
       "\u20AC"
       "5"},                                     // Windows-1252 euro
      {"F\xC3\x89\xC9", "F\u00C3\u2030\u00C9"},  // UTF-8 then not: all 1252
      {"K\xC3", "K\u00C3"},                      // a key cut inside a character
      {"\xF0\x9F\x9B\xAB", "\U0001F6EB"},        // four bytes
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8OrWindows1252(c.bytes), c.shown) << c.bytes;
}

TEST(Utf8Test, Utf8OfEveryLength) {
  const struct {
    char32_t character;
    const char* utf8;
  } cases[] = {{0x41, "A"}, {0xE9, "\u00E9"}, {0x20AC, "\u20AC"}, {0x1F6EB, "\U0001F6EB"}};
  for (const auto& c : cases) {
    std::string out;
    AppendUtf8(out, c.character);
    EXPECT_EQ(out, c.utf8);
  }
}

}  // namespace
}  // namespace sidstar
