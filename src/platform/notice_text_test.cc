#include "platform/notice_text.h"

#include <gtest/gtest.h>

namespace sidstar {
namespace {

TEST(OneLineNoticeTest, ShowsEveryControlByteAsAQuestionMark) {
  const std::pair<std::string, std::string> cases[] = {
      {"Could NOT delete Sid_Star\\a.dat", "Could NOT delete Sid_Star\\a.dat"},
      {"Could NOT delete Sid_Star\\\x1b]0;owned\x07\n.dat",
       "Could NOT delete Sid_Star\\?]0;owned??.dat"},
      {std::string("a\0b\r\t\x1f\x7f", 7), "a?b????"},
      // Bytes of 128 and above are text in some code page: kept.
      {"\xC4\xD6 \x80\xFF ~", "\xC4\xD6 \x80\xFF ~"},
      {"", ""},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(OneLineNotice(text), shown);
}

}  // namespace
}  // namespace sidstar
