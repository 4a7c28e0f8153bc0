/*
 * Pins down the pure string rules that paths and names follow: splitting, letter case, listing
 * order, wildcards, command line paths and device names. Each test passes literals to free
 * functions and compares results, so no file system is touched and the tests share no state or
 * order.
 */
#include "platform/path_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sidstar {
namespace {

TEST(PathRulesTest, SplitsOnBackslashOnly) {
  EXPECT_EQ(SplitPath("Sid_Star\\sub\\a.dat"),
            (std::vector<std::string_view>{"Sid_Star", "sub", "a.dat"}));
  EXPECT_EQ(SplitPath("a/b"), (std::vector<std::string_view>{"a/b"}));
  // The empty component between two separators is kept, not merged away, so a caller can still
  // refuse it with IsNameableComponent.
  EXPECT_EQ(SplitPath("a\\\\b"), (std::vector<std::string_view>{"a", "", "b"}));
  // An empty path gives one empty component, not an empty vector.
  EXPECT_EQ(SplitPath(""), (std::vector<std::string_view>{""}));
}

TEST(PathRulesTest, RefusesEmptyDotAndDotDot) {
  EXPECT_FALSE(IsNameableComponent(""));
  EXPECT_FALSE(IsNameableComponent("."));
  EXPECT_FALSE(IsNameableComponent(".."));
  EXPECT_TRUE(IsNameableComponent("..."));
  EXPECT_TRUE(IsNameableComponent(".txt"));
}

TEST(PathRulesTest, FoldsAsciiLettersOnly) {
  EXPECT_TRUE(FoldedEquals("sid_star", "Sid_Star"));
  EXPECT_TRUE(FoldedEquals("XAV_sid_star_ab.dat", "XAV_SID_STAR_AB.DAT"));
  // These bytes differ by 0x20, as do "[" and "{" below and as ASCII letter pairs do, so folding
  // by that bit without a check for A to Z would wrongly equate them.
  EXPECT_FALSE(FoldedEquals("\xe9", "\xc9"));
  EXPECT_FALSE(FoldedEquals("[", "{"));
  EXPECT_FALSE(FoldedEquals("ab", "abc"));
}

TEST(PathRulesTest, ListingOrderIsUpperCasedThenRaw) {
  // The byte 0xE9 must come last, as 233; compared as a signed char it would be negative and sort
  // first.
  std::vector<std::string> names = {"b.txt", "A.txt",  "a.txt",   "_x.txt",
                                    "B.txt", "ab.txt", "\xe9.txt"};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return ListingOrderLess(a, b); });
  // '_' (95) sorts after the upper-cased letters (65..90); 'A' before 'a' on ties.
  EXPECT_EQ(names, (std::vector<std::string>{"A.txt", "a.txt", "ab.txt", "B.txt", "b.txt", "_x.txt",
                                             "\xe9.txt"}));
}

TEST(PathRulesTest, MatchesWildcardsWithoutRegardToCase) {
  // "*.*" matches even "noext", which has no dot, so it can't be treated as a plain pattern.
  // "a.txt.txt" needs the star to stretch past the first ".txt".
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.txt", "ABCD.txt", true},  {"*.txt", "abcd.TXT", true},
      {"*.txt", ".txt", true},      {"*.txt", "abcd.txt.bak", false},
      {"*.txt", "abcdtxt", false},  {"*.*", "noext", true},
      {"*.*", ".", true},           {"?.txt", "a.txt", true},
      {"?.txt", "ab.txt", false},   {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "aXXbYY", false},   {"*", "", true},
      {"*.txt", "a.txt.txt", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

TEST(PathRulesTest, HostilePatternsStayLinear) {
  // The missing "b" forces a failure: a matcher that backtracks through every star would try about
  // 8e22 placements of the five "a"s. No time is asserted, so such a matcher would show as a hang.
  const std::string name(100000, 'a');
  EXPECT_FALSE(MatchesPattern("*a*a*a*a*a*b", name));
}

// A folder given on the command line: its own name is the platform's, the
// folder holding it goes to the system as it stands, roots and drives kept.
TEST(PathRulesTest, PlacesACommandLinePathInItsFolder) {
  struct Case {
    std::string path, folder, name;
  };
  // Either slash separates here, unlike in SplitPath, and a trailing one is dropped. "/site" keeps
  // "/" as its folder, because "" stands for a path with no folder part.
  const Case cases[] = {
      {"site", "", "site"},   {"../site", "..", "site"},    {"/tmp/site/", "/tmp", "site"},
      {"/site", "/", "site"}, {"C:\\site", "C:\\", "site"}, {"out\\sub\\site", "out\\sub", "site"},
      {"/", "/", ""},
  };
  for (const Case& c : cases) {
    const CommandLinePlace place = PlaceOnCommandLine(c.path);
    EXPECT_EQ(place.folder, c.folder) << c.path;
    EXPECT_EQ(place.name, c.name) << c.path;
  }
  // An empty folder adds no separator; "\a.txt" would name the root on Windows.
  EXPECT_EQ(InsideFolder("", "a.txt"), "a.txt");
  EXPECT_EQ(InsideFolder("sid\\sub", "a.txt"), "sid\\sub\\a.txt");
}

// Windows opens these names as devices in any folder, whatever follows a
// dot.
TEST(PathRulesTest, KnowsTheNamesWindowsTakesForDevices) {
  // Exactly one digit must follow COM or LPT, so "COM10" is an ordinary name, while the space
  // before the dot in "NUL .txt" doesn't hide the device.
  const struct {
    const char* name;
    bool device;
  } cases[] = {
      {"COM1", true},      {"com0", true},    {"LpT9.txt", true}, {"NUL .txt", true},
      {"con", true},       {"CONOUT$", true}, {"COM", false},     {"COM10", false},
      {"COMA", false},     {"KCOM", false},   {"LPT", false},     {"CONSOLE", false},
      {"NULL.txt", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWindowsDeviceName(c.name), c.device) << c.name;
}

}  // namespace
}  // namespace sidstar
