// Staging beside a target: the names a scheme spells and reads back, the
// search for a free one, and a file or folder made beside, renamed in or
// removed, in memory with faults and interruptions injected.
#include "platform/staging.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

constexpr NameScheme kParts{".", ".part", ".", ".part", 20};
constexpr NameScheme kPages{"", ".html", "~", ".html", kAsManyAsNeeded};
constexpr NameScheme kFolders{".", ".importing", ".importing-", "", 20, true};

TEST(StagingTest, SpellsTheNamesOfAScheme) {
  EXPECT_EQ(kParts.Name("KDEN.html", 1), ".KDEN.html.part");
  EXPECT_EQ(kParts.Name("KDEN.html", 12), ".KDEN.html.12.part");
  EXPECT_EQ(kPages.Name("KDEN", 1), "KDEN.html");
  EXPECT_EQ(kPages.Name("KDEN", 2), "KDEN~2.html");
  EXPECT_EQ(kFolders.Name("cycle", 1), ".cycle.importing");
  EXPECT_EQ(kFolders.Name("cycle", 20), ".cycle.importing-20");
  // Cut short, no longer than the stem, where a character ends.
  EXPECT_EQ(kFolders.Name("cycle-2603-xml", 1, true), ".cyc.importing");
  EXPECT_EQ(kFolders.Name("c\xc3\xa9-2603-xml-ab", 2, true), ".c.importing-2");
  const std::string longest(250, 'a');
  EXPECT_EQ(kFolders.Name(longest, 1), "." + std::string(239, 'a') + ".importing");
  // A scheme that does not shorten spells every name whole.
  EXPECT_EQ(kParts.Name(longest, 1, true), "." + longest + ".part");
}

// What a listed name is a name of: every stem whose n spells it, and no
// other, so that a remnant is known by the page it was written for.
TEST(StagingTest, ReadsTheStemsANameIsANameOf) {
  const struct {
    const char* name;
    std::vector<std::string> stems;
  } cases[] = {
      {".KDEN.html.part", {"KDEN.html"}},
      {".KDEN.html.2.part", {"KDEN.html.2", "KDEN.html"}},
      {".KDEN.html.20.part", {"KDEN.html.20", "KDEN.html"}},
      {".KDEN.html.21.part", {"KDEN.html.21"}},  // past the last
      {".KDEN.html.1.part", {"KDEN.html.1"}},    // the first has no number
      {".KDEN.html.02.part", {"KDEN.html.02"}},  // no zero in front
      {".KDEN.html.2x.part", {"KDEN.html.2x"}},
      {"...2.part", {"..2", "."}},
      {"..2.part", {".2"}},  // no empty stem
      {".part", {}},
      {"..part", {}},
      {"KDEN.html.part", {}},
      {".KDEN.html", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kParts.StemsOf(c.name), c.stems) << c.name;
  }
  for (int n = 1; n <= kParts.last; ++n) {
    EXPECT_EQ(kParts.StemsOf(kParts.Name("KDEN.html", n)).back(), "KDEN.html") << n;
  }
}

// A page of airport COM1 would be the device COM1 on Windows.
TEST(StagingTest, TriesNoNameThatWindowsTakesForADevice) {
  std::vector<std::string> tried;
  const auto take = [&](const std::string& name, int) {
    tried.push_back(name);
    return true;
  };
  EXPECT_EQ(TakeFreeName(kPages, "COM1", take), "COM1~2.html");
  EXPECT_EQ(TakeFreeName(kPages, "nul ", take), "nul ~2.html");
  EXPECT_EQ(TakeFreeName(kPages, "AUX1", take), "AUX1.html");
  EXPECT_EQ(tried, (std::vector<std::string>{"COM1~2.html", "nul ~2.html", "AUX1.html"}));
}

TEST(StagingTest, TriesShorterNamesOnceTheSystemFindsOneTooLong) {
  std::vector<std::string> tried;
  const auto take = [&](const std::string& name, int n) {
    tried.push_back(name);
    if (name.size() > 20) throw EInOutError(kErrorPathNotFound, kErrorFilenameTooLong);
    return n == 2;
  };
  EXPECT_EQ(TakeFreeName(kFolders, "cycle-2603-xml", take), ".c.importing-2");
  EXPECT_EQ(tried, (std::vector<std::string>{".cycle-2603-xml.importing", ".cyc.importing",
                                             ".c.importing-2"}));
  // Where the scheme does not shorten, or the shorter name is too long too,
  // the system's refusal stands.
  EXPECT_THROW(TakeFreeName(kParts, "cycle-2603-xml-b", take), EInOutError);
  const auto too_long = [](const std::string&, int) -> bool {
    throw EInOutError(kErrorPathNotFound, kErrorFilenameTooLong);
  };
  EXPECT_THROW(TakeFreeName(kFolders, "x", too_long), EInOutError);
  EXPECT_EQ(TakeFreeName(kParts, "x", [](const std::string&, int) { return false; }), "");
}

// A file is written beside and renamed over what stands in its place, as an
// entry: the file a link of that name points to is never written.
TEST(StagingTest, AFileKeptReplacesItsTargetAndOneNotKeptGoes) {
  MemoryPlatform platform;
  platform.AddFile("site\\KDEN.html", "old");
  platform.AddFile("site\\.KDEN.html.part", "a file of the user's");
  {
    StagedEntry file(platform, "site\\KDEN.html", kParts, Staged::kFile);
    EXPECT_EQ(file.Path(), "site\\.KDEN.html.2.part");
    file.Write("new");
    EXPECT_TRUE(file.Keep());
  }
  EXPECT_EQ(platform.FileContent("site\\KDEN.html"), "new");
  EXPECT_EQ(platform.FileContent("site\\.KDEN.html.part"), "a file of the user's");
  {
    // A remnant of the caller's own is replaced.
    StagedEntry file(platform, "site\\KDEN.html", kParts, Staged::kFile, true);
    EXPECT_EQ(file.Path(), "site\\.KDEN.html.part");
    file.Write("newer");
  }
  EXPECT_EQ(platform.Tree(), (std::vector<std::string>{"site\\", "site\\KDEN.html"}));
  EXPECT_EQ(platform.FileContent("site\\KDEN.html"), "new");
  EXPECT_EQ(platform.OpenHandles(), 0);

  for (int n = 1; n <= kParts.last; ++n) platform.AddFile("site\\" + kParts.Name("A", n), "");
  try {
    StagedEntry file(platform, "site\\A", kParts, Staged::kFile);
    ADD_FAILURE() << "made " << file.Path();
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.Number(), kErrorAlreadyExists);
  }
}

TEST(StagingTest, AFolderTakesNoNameAnEntryHolds) {
  MemoryPlatform platform;
  StagedEntry folder(platform, "out", kFolders, Staged::kFolder);
  folder.MakeFolder("sid");
  folder.WriteFile("sid\\KDEN.txt", "P|A|ALL|\r\n");
  platform.AddFile("OUT", "made meanwhile");
  EXPECT_FALSE(folder.Keep());
  EXPECT_TRUE(platform.Exists(".out.importing\\sid\\KDEN.txt"));
  EXPECT_TRUE(folder.Discard());
  EXPECT_EQ(platform.Tree(), (std::vector<std::string>{"OUT"}));
}

// An interruption before any call of the removal has that call made again:
// everything goes, and the interruption is raised after.
TEST(StagingTest, RemovesAFolderWholeThoughAnInterruptionComes) {
  for (uint64_t nth = 1; nth <= 5; ++nth) {
    SCOPED_TRACE(nth);
    MemoryPlatform platform;
    StagedEntry folder(platform, "out", kFolders, Staged::kFolder);
    folder.MakeFolder("sid");
    folder.MakeFolder("star");
    folder.WriteFile("sid\\KDEN.txt", "");
    folder.WriteFile("star\\KDEN.txt", "");
    platform.CatchInterruptions();
    platform.InterruptBeforeCall(platform.CallCount() + nth);
    EXPECT_THROW(folder.Discard(), EInterrupted);
    EXPECT_EQ(platform.Tree(), std::vector<std::string>{});
    EXPECT_TRUE(folder.Discard());
  }
}

}  // namespace
}  // namespace sidstar
