#include "map/source_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/utf8.h"

namespace sidstar {
namespace {

// The reading of a system without a code page of its own.
std::string PortableReading(std::string_view bytes) { return Utf8OrWindows1252(bytes); }

// A reading that stands for a code page other than Windows-1252: 0xC6 is
// Cyrillic Zhe, as in Windows-1251. It counts the texts it is handed.
struct CyrillicReading {
  int* calls;
  std::string operator()(std::string_view bytes) const {
    ++*calls;
    std::string out;
    for (const char c : bytes) out.append(c == '\xC6' ? "\u0416" : std::string(1, c));
    return out;
  }
};

std::string DecodedUpperHalf(int byte) {
  return Utf8OrWindows1252(std::string(1, static_cast<char>(byte)));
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

TEST(SourceTextTest, EveryByteValueInXml) {
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(XmlText(std::string(1, static_cast<char>(byte)), PortableReading), ExpectedXml(byte))
        << byte;
  }
}

TEST(SourceTextTest, EveryByteValueInJson) {
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(JsonString(std::string(1, static_cast<char>(byte)), PortableReading),
              ExpectedJson(byte))
        << byte;
  }
}

TEST(SourceTextTest, WholeTextsKeepTheirOrderAndNulBytes) {
  const std::string name("A\0<\xC4\x80&\"", 7);
  EXPECT_EQ(XmlText(name, PortableReading), "A\u2400&lt;\u0100&amp;&quot;");
  EXPECT_EQ(JsonString(name, PortableReading), "\"A\\u0000<\u0100&\\\"\"");
  const std::string code_page("A\0<\xC4\x80\xC4&\"", 8);
  EXPECT_EQ(XmlText(code_page, PortableReading), "A\u2400&lt;\u00C4\u20AC\u00C4&amp;&quot;");
  EXPECT_EQ(JsonString(code_page, PortableReading), "\"A\\u0000<\u00C4\u20AC\u00C4&\\\"\"");
  EXPECT_EQ(XmlText("", PortableReading), "");
  EXPECT_EQ(JsonString("", PortableReading), "\"\"");
}

// A text is read as a whole, by the reading it is given, and only where it
// holds a byte above 127; its markup is escaped after the reading.
TEST(SourceTextTest, TextsAreReadByTheReadingGiven) {
  const struct {
    std::string bytes;
    const char* xml;
    const char* json;
    int reads;
  } cases[] = {
      {"FIX<1>", "FIX&lt;1&gt;", "\"FIX<1>\"", 0},
      {"\xC6UK\"", "\u0416UK&quot;", "\"\u0416UK\\\"\"", 1},
      {"A\xC6&\xC6", "A\u0416&amp;\u0416", "\"A\u0416&\u0416\"", 1},
  };
  for (const auto& c : cases) {
    int calls = 0;
    const TextReading read = CyrillicReading{&calls};
    EXPECT_EQ(XmlText(c.bytes, read), c.xml) << c.bytes;
    EXPECT_EQ(JsonString(c.bytes, read), c.json) << c.bytes;
    EXPECT_EQ(calls, 2 * c.reads) << c.bytes;
  }
}

// Whatever a reading gives, the output stays well formed: bytes that are
// not UTF-8 are read as Windows-1252, and XML never holds U+FFFE or U+FFFF.
TEST(SourceTextTest, OutputStaysWellFormed) {
  const TextReading as_is = [](std::string_view bytes) { return std::string(bytes); };
  EXPECT_EQ(XmlText("F\xC9X", as_is), "F\u00C9X");
  EXPECT_EQ(JsonString("F\xC9X", as_is), "\"F\u00C9X\"");
  EXPECT_EQ(XmlText("A\xEF\xBF\xBE"
                    "B\xEF\xBF\xBF",
                    PortableReading),
            "A\uFFFDB\uFFFD");
  EXPECT_EQ(XmlText("\xEF\xBF\xBD\xEF\xBF", PortableReading), "\u00EF\u00BF\u00BD\u00EF\u00BF");
  EXPECT_EQ(JsonString("A\xEF\xBF\xBE", PortableReading), "\"A\xEF\xBF\xBE\"");
}

}  // namespace
}  // namespace sidstar
