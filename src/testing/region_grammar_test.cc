/*
 * Tests the region file checks with one sound sample and copies of it that are each damaged in one
 * place. The sample must pass both checks, and each damaged copy must fail the check it was made
 * for.
 */
#include "testing/region_grammar.h"

#include <gtest/gtest.h>

namespace sidstar {
namespace {

// Covers the less usual sound forms too: an empty name, empty Id and runway values, a section
// without points, and a lone 10 inside a name.
const std::string kSound =
    "[ABCD_SIDS]\r\nCount=2\r\n[ABCD_SID_000]\r\nId=A\r\nRNW=1\r\n"
    "Point00=Name=[N] Lat=[.1] Lon=[.2]\r\nPoint01=Name=[] Lat=[.] Lon=[.]\r\n"
    "[ABCD_SID_001]\r\nId=\r\nRNW=\r\n"
    "[ABCD_STARS]\r\nCount=1\r\n[ABCD_STAR_000]\r\nId=B\r\n"
    "Point00=Name=[a\nb] Lat=[.1] Lon=[.2]\r\nRNW=2\r\n";

TEST(RegionGrammarTest, AcceptsSoundFilesAndTheEmptyFile) {
  for (const std::string& content : {kSound, std::string()}) {
    EXPECT_EQ(LineEndViolation(content), "");
    EXPECT_EQ(RegionGrammarViolation(content), "");
  }
}

TEST(RegionGrammarTest, FindsBrokenLineEnds) {
  // In turn: a last line without an end, a lone 13 at the very end, and a 13 within a line.
  for (const std::string& content : {kSound + "RNW=3", kSound + "\r", std::string("a\rb\r\n")}) {
    EXPECT_NE(LineEndViolation(content), "") << content;
  }
}

TEST(RegionGrammarTest, FindsBrokenBlocks) {
  // Changes the first match only. "Count=1" hits the STAR block, as the SID block has "Count=2".
  // Text that is absent from the sample makes replace throw, so a stale pattern cannot pass
  // unnoticed.
  auto replaced = [](std::string_view from, std::string_view to) {
    std::string content = kSound;
    content.replace(content.find(from), from.size(), to);
    return content;
  };
  const std::string broken[] = {
      replaced("Count=2", "Count=3"),                // fewer sections than counted
      replaced("Count=2", "Count=1"),                // more sections than counted
      replaced("Count=1", "Count=0"),                // a block without sections
      replaced("Count=2", "Count=02"),               // not plain decimal
      replaced("[ABCD_SID_001]", "[ABCD_SID_002]"),  // numbering skips
      replaced("Point01", "Point02"),
      replaced("Id=B\r\n", ""),
      replaced("Id=B\r\nPoint00=Name=[a\nb] Lat=[.1] Lon=[.2]\r\nRNW=2",  // STAR runway first
               "Id=B\r\nRNW=2\r\nPoint00=Name=[a\nb] Lat=[.1] Lon=[.2]"),
      replaced("RNW=1\r\n", ""),
      replaced("] Lat=[.1] Lon=[.2]\r\nPoint01", " Lat=[.1] Lon=[.2]\r\nPoint01"),
      replaced("[ABCD_STARS]", "[ABCD_STAR]"),
      kSound + "trailing\r\n",
  };
  for (const std::string& content : broken) {
    EXPECT_NE(RegionGrammarViolation(content), "") << content;
  }
}

}  // namespace
}  // namespace sidstar
