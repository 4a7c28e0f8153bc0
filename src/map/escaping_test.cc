#include "map/escaping.h"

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

std::string DecodedUpperHalf(int byte) {
  return byte < 160 ? std::string(kUpperRow[byte - 128]) : Latin1AsUtf8(byte);
}

std::string ExpectedXml(int byte) {
  switch (byte) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&apos;";
  }
  // U+2400 + byte: E2 90 80+byte; U+2421 for 127.
  if (byte < 32) return {'\xE2', '\x90', static_cast<char>(0x80 + byte)};
  if (byte == 127) return "\u2421";
  if (byte < 128) return std::string(1, static_cast<char>(byte));
  return DecodedUpperHalf(byte);
}

std::string ExpectedJson(int byte) {
  static const char kHex[] = "0123456789abcdef";
  std::string expected = "\"";
  if (byte == '"' || byte == '\\') {
    expected.push_back('\\');
    expected.push_back(static_cast<char>(byte));
  } else if (byte < 32) {
    expected.append("\\u00").push_back(kHex[byte >> 4]);
    expected.push_back(kHex[byte & 15]);
  } else if (byte < 128) {
    expected.push_back(static_cast<char>(byte));
  } else {
    expected.append(DecodedUpperHalf(byte));
  }
  return expected.append("\"");
}

TEST(EscapingTest, EveryByteValueInXml) {
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(XmlText(std::string(1, static_cast<char>(byte))), ExpectedXml(byte)) << byte;
  }
}

TEST(EscapingTest, EveryByteValueInJson) {
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(JsonString(std::string(1, static_cast<char>(byte))), ExpectedJson(byte)) << byte;
  }
}

TEST(EscapingTest, WholeTextsKeepTheirOrderAndNulBytes) {
  const std::string name("A\0<\xC4\x80&\"", 7);
  EXPECT_EQ(XmlText(name), "A\u2400&lt;\u00C4\u20AC&amp;&quot;");
  EXPECT_EQ(JsonString(name), "\"A\\u0000<\u00C4\u20AC&\\\"\"");
  EXPECT_EQ(XmlText(""), "");
  EXPECT_EQ(JsonString(""), "\"\"");
}

TEST(EscapingTest, Utf8OfEveryLength) {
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
