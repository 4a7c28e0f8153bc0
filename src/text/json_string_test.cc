#include "text/json_string.h"

#include <gtest/gtest.h>

#include <string>

namespace sidstar {
namespace {

std::string Json(std::string_view text, HexCase hex) {
  std::string out = "[";
  AppendJsonQuoted(out, text, hex);
  return out;
}

// Every byte value through a reading is in map/source_text_test.cc; here the
// escaping of UTF-8 alone. JSON may hold any character but the quote, the
// backslash and the controls below 32: the rest stays as it is, U+007F and
// U+FFFE among them.
TEST(JsonStringTest, QuoteBackslashAndControlsInEitherCase) {
  const struct {
    std::string text;
    const char* small;
    const char* capital;
  } cases[] = {
      {"", "[\"\"", "[\"\""},
      {"KIAH", "[\"KIAH\"", "[\"KIAH\""},
      {"a\"b\\c", "[\"a\\\"b\\\\c\"", "[\"a\\\"b\\\\c\""},
      {"\x01\x1f\x1b", "[\"\\u0001\\u001f\\u001b\"", "[\"\\u0001\\u001F\\u001B\""},
      {"\x7f\u0416\u20AC\xEF\xBF\xBE", "[\"\x7f\u0416\u20AC\xEF\xBF\xBE\"",
       "[\"\x7f\u0416\u20AC\xEF\xBF\xBE\""},
      {std::string("A\0<", 3), "[\"A\\u0000<\"", "[\"A\\u0000<\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Json(c.text, HexCase::kSmall), c.small) << c.text;
    EXPECT_EQ(Json(c.text, HexCase::kCapital), c.capital) << c.text;
  }
}

}  // namespace
}  // namespace sidstar
