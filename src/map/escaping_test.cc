/*
 * Checks the XML, JSON and link escapers on each of the 256 byte values, one byte at a time,
 * against expectations worked out here. DecodedUpperHalf supplies the characters for bytes from
 * 128 up to both ExpectedXml and ExpectedJson, so the two formats differ only in how they treat
 * ASCII. The remaining tests use whole strings for what single bytes cannot show, such as order,
 * embedded NULs and empty input.
 */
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
  // Byte 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9, the UTF-8 of U+00E9.
  return {static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F))};
}

// Takes 128 to 255 only, as a smaller byte would index before the table: 128 reads entry 0, 159
// entry 31, and 160 is the first to be computed.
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
  // Must come before the test for ASCII below, which would otherwise expect 127 unchanged.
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
    // Includes 127, which JSON carries as it is while XML shows a symbol for it.
    expected.push_back(static_cast<char>(byte));
  } else {
    expected.append(DecodedUpperHalf(byte));
  }
  return expected.append("\"");
}

TEST(EscapingTest, EveryByteValueInXml) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop; it also makes a failure print the byte's number.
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
  // The length of 7 keeps the NUL at index 1, where a string built from the bare literal would
  // end.
  const std::string name("A\0<\xC4\x80&\"", 7);
  EXPECT_EQ(XmlText(name), "A\u2400&lt;\u00C4\u20AC&amp;&quot;");
  EXPECT_EQ(JsonString(name), "\"A\\u0000<\u00C4\u20AC&\\\"\"");
  EXPECT_EQ(XmlText(""), "");
  EXPECT_EQ(JsonString(""), "\"\"");
}

TEST(EscapingTest, EveryByteValueInALink) {
  static const char kHex[] = "0123456789ABCDEF";
  for (int byte = 0; byte < 256; ++byte) {
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                            byte == '_' || byte == '~';
    // The braces build a string of three characters: '#', 0x23, becomes %23.
    const std::string expected = unreserved ? std::string(1, static_cast<char>(byte))
                                            : std::string{'%', kHex[byte >> 4], kHex[byte & 15]};
    EXPECT_EQ(PercentEncoded(std::string(1, static_cast<char>(byte))), expected) << byte;
  }
}

TEST(EscapingTest, FileNamesAsLinks) {
  const struct {
    std::string name;
    const char* link;
  } cases[] = {
      {"KDEN.html", "KDEN.html"},
      {"K#1A.html", "K%231A.html"},          // else a fragment
      {"K?2B.html", "K%3F2B.html"},          // else a query
      {"K%3C.html", "K%253C.html"},          // else read as the byte 0x3C
      {"K:4D.html", "K%3A4D.html"},          // else a scheme
      {"K\u00C95E.html", "K%C3%895E.html"},  // UTF-8 name: each byte
      {"K\xC9"
       "5E.html",
       "K%C95E.html"},  // code page name: its byte
      {"A B/&'\"<>.html", "A%20B%2F%26%27%22%3C%3E.html"},
      {"~a-b_c.d", "~a-b_c.d"},
      {std::string("K\0Z", 3), "K%00Z"},
      {"", ""},
  };
  // A plain C string can hold each expected link, since even a NUL in the name becomes the text
  // %00.
  for (const auto& c : cases) EXPECT_EQ(PercentEncoded(c.name), c.link) << c.name;
}

TEST(EscapingTest, Utf8OfEveryLength) {
  const struct {
    char32_t character;
    const char* utf8;
  } cases[] = {{0x41, "A"}, {0xE9, "\u00E9"}, {0x20AC, "\u20AC"}, {0x1F6EB, "\U0001F6EB"}};
  // The four characters take one, two, three and four bytes in turn.
  for (const auto& c : cases) {
    std::string out;
    AppendUtf8(out, c.character);
    EXPECT_EQ(out, c.utf8);
  }
}

}  // namespace
}  // namespace sidstar
