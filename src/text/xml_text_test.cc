#include "text/xml_text.h"

#include <gtest/gtest.h>

#include <string>

namespace sidstar {
namespace {

std::string Xml(std::string_view text) {
  std::string out = "<";
  AppendXmlEscaped(out, text);
  return out;
}

// Every byte value through a reading is in map/source_text_test.cc; here the
// escaping of UTF-8 alone: markup, controls, characters beyond ASCII as they
// are but for the two no XML document may hold. A sequence cut short is no
// noncharacter.
TEST(XmlTextTest, MarkupControlsAndNoncharacters) {
  const struct {
    std::string text;
    const char* xml;
  } cases[] = {
      {"", "<"},
      {"FIX01", "<FIX01"},
      {"&<>\"'", "<&amp;&lt;&gt;&quot;&apos;"},
      {"\x01\x1f\x7f", "<\u2401\u241F\u2421"},
      {"\u0416UK\u20AC", "<\u0416UK\u20AC"},
      {"A\xEF\xBF\xBE"
       "B\xEF\xBF\xBF",
       "<A\uFFFDB\uFFFD"},
      {"\xEF\xBF\xBD\xEF\xBF", "<\xEF\xBF\xBD\xEF\xBF"},
      {std::string("A\0<\u0100&\"", 7), "<A\u2400&lt;\u0100&amp;&quot;"},
  };
  for (const auto& c : cases) EXPECT_EQ(Xml(c.text), c.xml) << c.text;
}

}  // namespace
}  // namespace sidstar
