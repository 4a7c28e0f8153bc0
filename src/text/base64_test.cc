#include "text/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace sidstar {
namespace {

TEST(Base64Test, KnownEncodings) {
  const struct {
    std::string bytes;
    const char* base64;
  } cases[] = {
      // The examples of RFC 4648: no padding, two '=', one '='.
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      // The last two digits, and bytes above 127 and NUL.
      {"\xfb\xff\xbf", "+/+/"},
      {std::string("\0\0\0\xff", 4), "AAAA/w=="},
  };
  for (const auto& c : cases) EXPECT_EQ(Base64(c.bytes), c.base64) << c.bytes;
}

}  // namespace
}  // namespace sidstar
