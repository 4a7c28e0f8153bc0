#include "text/percent.h"

#include <gtest/gtest.h>

#include <string>

namespace sidstar {
namespace {

TEST(PercentTest, EveryByteValueInALink) {
  static const char kHex[] = "0123456789ABCDEF";
  for (int byte = 0; byte < 256; ++byte) {
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                            byte == '_' || byte == '~';
    const std::string expected = unreserved ? std::string(1, static_cast<char>(byte))
                                            : std::string{'%', kHex[byte >> 4], kHex[byte & 15]};
    EXPECT_EQ(PercentEncoded(std::string(1, static_cast<char>(byte))), expected) << byte;
  }
}

TEST(PercentTest, FileNamesAsLinks) {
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
  for (const auto& c : cases) EXPECT_EQ(PercentEncoded(c.name), c.link) << c.name;
}

// A name comes back byte for byte; a '%' that starts no escape, as a name
// written by hand may hold, stands for itself.
TEST(PercentTest, DecodingGivesTheBytesBack) {
  const struct {
    const char* text;
    std::string bytes;
  } cases[] = {
      {"K%231A.html", "K#1A.html"},
      {"K%253C.html", "K%3C.html"},
      {"K%c3%89%C3%89", "K\u00C9\u00C9"},  // either case
      {"K%00Z", std::string("K\0Z", 3)},
      {"%", "%"},
      {"100%", "100%"},
      {"%4", "%4"},  // cut short at the end
      {"%4G%G4", "%4G%G4"},
      {"%%41", "%A"},
      {"%41", "A"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentDecoded(c.text), c.bytes) << c.text;
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte.push_back(static_cast<char>(byte));
  EXPECT_EQ(PercentDecoded(PercentEncoded(every_byte)), every_byte);
}

}  // namespace
}  // namespace sidstar
