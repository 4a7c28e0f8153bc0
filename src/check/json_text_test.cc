#include "check/json_text.h"

#include <gtest/gtest.h>

#include "testing/memory_platform.h"

namespace sidstar {
namespace {

std::string Json(std::string_view bytes) {
  std::string out;
  AppendJsonText(out, bytes);
  return out;
}

std::string Message(std::string_view bytes) {
  std::string out;
  AppendJsonMessage(out, bytes);
  return out;
}

// A name is UTF-8 when all of it is, else Windows-1252 byte by byte; a
// message reads each sequence on its own. Either way the output is UTF-8.
TEST(JsonTextTest, NamesAndMessagesBecomeWellFormedUtf8) {
  const struct {
    std::string bytes;
    std::string name;
    std::string message;
  } cases[] = {
      {"KIAH", "\"KIAH\"", "\"KIAH\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\"", "\"a\\\"b\\\\c\""},
      {"\x01\x1f\x7f", "\"\\u0001\\u001F\x7f\"", "\"\\u0001\\u001F\x7f\""},
      {"K\xC3\x89X", "\"K\xC3\x89X\"", "\"K\xC3\x89X\""},                    // UTF-8 É
      {"K\xC9X", "\"K\xC3\x89X\"", "\"K\xC3\x89X\""},                        // Windows-1252 É
      {"\x80\x9f", "\"\xE2\x82\xAC\xC5\xB8\"", "\"\xE2\x82\xAC\xC5\xB8\""},  // € Ÿ
      {"\x81", "\"\xC2\x81\"", "\"\xC2\x81\""},  // undefined in the code page
      // A UTF-8 name and its first byte cut off on its own, as a region key.
      {"K\xC3\x89 K\xC3", "\"K\xC3\x83\xE2\x80\xB0 K\xC3\x83\"", "\"K\xC3\x89 K\xC3\x83\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Json(c.bytes), c.name) << c.bytes;
    EXPECT_EQ(Message(c.bytes), c.message) << c.bytes;
    EXPECT_TRUE(IsUtf8(Json(c.bytes))) << c.bytes;
  }
}

TEST(JsonTextTest, OnlyWellFormedUtf8IsUtf8) {
  for (const std::string_view good : {"", "abc", "\xC2\x80", "\xE0\xA0\x80", "\xED\x9F\xBF",
                                      "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"}) {
    EXPECT_TRUE(IsUtf8(good)) << good;
  }
  for (const std::string_view bad :
       {"\x80", "\xC0\x80", "\xC1\xBF", "\xE0\x9F\xBF",
        "\xED\xA0\x80",  // a surrogate
        "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xC3", "\xE2\x82", "\xC3\x28"}) {
    EXPECT_FALSE(IsUtf8(bad)) << bad;
  }
}

// Where names are bytes, as here, a URI gives every byte of the name.
TEST(JsonTextTest, PathsTakeForwardSlashesAndUrisNameEveryByte) {
  MemoryPlatform names;
  EXPECT_EQ(SlashedPath("sid\\ABCD.txt"), "sid/ABCD.txt");
  EXPECT_EQ(PathUri("sid\\ABCD.txt", names), "sid/ABCD.txt");
  EXPECT_EQ(PathUri("star\\a b#c%d?.txt", names), "star/a%20b%23c%25d%3F.txt");
  EXPECT_EQ(PathUri("sid\\K\xC3\x89X~_-.txt", names), "sid/K%C3%89X~_-.txt");
  EXPECT_EQ(PathUri("sid\\K\xC9X:\x1b.txt", names), "sid/K%C9X%3A%1B.txt");
  EXPECT_EQ(PathUri("star", names), "star");
}

}  // namespace
}  // namespace sidstar
