#include "testing/conversion_model.h"

#include <gtest/gtest.h>

namespace sidstar {
namespace {

TEST(ConversionModelTest, SplitsLinesByTheSourceRules) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(ModelLines(""), Lines{});
  EXPECT_EQ(ModelLines("\x1A"
                       "P"),
            Lines{});
  EXPECT_EQ(ModelLines("\r\n"), Lines{""});
  EXPECT_EQ(ModelLines("a\r\nb"), (Lines{"a", "b"}));
  EXPECT_EQ(ModelLines("a\rb\r\n"), (Lines{"a", "b"}));
  EXPECT_EQ(ModelLines("a\r\r\nb"), (Lines{"a", "", "b"}));
  EXPECT_EQ(ModelLines("a\r\n\nb\n"), (Lines{"a", "\nb\n"}));
  EXPECT_EQ(ModelLines("a\x1A"
                       "b\r\nc"),
            Lines{"a"});
}

// The worked example: a blank-named point is dropped without using a number,
// short coordinates get a point in front, and STAR holds the runway back.
TEST(ConversionModelTest, ConvertsTheWorkedExample) {
  const std::string source =
      "P|ABC1A|24|x\r\nS|ALPHA|55972778|037414722|\r\nS| |0|0|\r\n"
      "S|BRAVO|55123456|037654321|\r\nP|ABC1B|06|\r\nS|CHARL|5598|03741|";
  const std::string points =
      "Point00=Name=[ALPHA] Lat=[55.972778] Lon=[037.414722]\r\n"
      "Point01=Name=[BRAVO] Lat=[55.123456] Lon=[037.654321]\r\n";
  EXPECT_EQ(ModelKindBlock(source, "ABCD", false),
            "[ABCD_SIDS]\r\nCount=2\r\n[ABCD_SID_000]\r\nId=ABC1A\r\nRNW=24\r\n" + points +
                "[ABCD_SID_001]\r\nId=ABC1B\r\nRNW=06\r\n"
                "Point00=Name=[CHARL] Lat=[.5598] Lon=[.03741]\r\n");
  EXPECT_EQ(ModelKindBlock(source, "ABCD", true),
            "[ABCD_STARS]\r\nCount=2\r\n[ABCD_STAR_000]\r\nId=ABC1A\r\n" + points +
                "RNW=24\r\n[ABCD_STAR_001]\r\nId=ABC1B\r\n"
                "Point00=Name=[CHARL] Lat=[.5598] Lon=[.03741]\r\nRNW=06\r\n");
  EXPECT_EQ(ModelKindBlock("S|A|1|2|\r\nno header\r\n", "ABCD", true), "");
}

TEST(ConversionModelTest, CutsFieldsByTheSeparatorRules) {
  // No "|" at all: every field is empty and the rest stays for the next cut.
  EXPECT_EQ(ModelKindBlock("P\r\nP|A|B\r\nS|NAME|1234567", "K", false),
            "[K_SIDS]\r\nCount=2\r\n[K_SID_000]\r\nId=\r\nRNW=\r\n"
            "[K_SID_001]\r\nId=A\r\nRNW=\r\n"
            "Point00=Name=[NAME] Lat=[.] Lon=[.]\r\n");
  // Only the bytes from the 3rd to the 102nd take part.
  const std::string far = "P|" + std::string(100, 'I') + "|24|";
  EXPECT_EQ(ModelKindBlock(far, "K", false),
            "[K_SIDS]\r\nCount=1\r\n[K_SID_000]\r\nId=\r\nRNW=\r\n");
}

}  // namespace
}  // namespace sidstar
