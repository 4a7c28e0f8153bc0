// The purge on the in-memory file system, where every call it makes is seen.
#include "housekeeping/purge.h"

#include <gtest/gtest.h>

#include "testing/memory_platform.h"

namespace sidstar {
namespace {

using Strings = std::vector<std::string>;

// The calls that change the tree, as "Operation path", in the order made.
Strings Changes(const MemoryPlatform& platform) {
  Strings changes;
  for (const Call& call : platform.Calls()) {
    // Keeps attempts, not successes: a deletion that fails is listed as well. Opening and reading
    // a listing change nothing and are left out.
    if (call.operation == Operation::kSetArchiveAttribute ||
        call.operation == Operation::kRemoveFile || call.operation == Operation::kRemoveFolder) {
      changes.push_back(std::string(OperationName(call.operation)) + " " + call.path);
    }
  }
  return changes;
}

// With nothing to list, PurgeFolder skips its loop but still tries to remove the folder. That one
// attempt must do no harm, even when a file bears the folder's name.
TEST(PurgeFolderTest, WithoutAnOutputFolderChangesNothing) {
  for (const bool file_in_the_way : {false, true}) {
    MemoryPlatform platform;
    platform.AddFile("sid\\ABCD.txt", "P|A|1|\r");
    if (file_in_the_way) platform.AddFile("Sid_Star", "not a folder");
    const Strings before = platform.Tree();
    EXPECT_TRUE(PurgeFolder(platform, "Sid_Star"));
    EXPECT_EQ(platform.Tree(), before);
    EXPECT_EQ(platform.Notices(), Strings{});
    EXPECT_EQ(Changes(platform), Strings{"RemoveFolder Sid_Star"});
  }
}

TEST(PurgeFolderTest, RemovesAnEmptyOutputFolder) {
  MemoryPlatform platform;
  platform.AddFolder("Sid_Star");
  // PurgeFolder returns true whatever happens, so the proof lies in the tree checked next.
  EXPECT_TRUE(PurgeFolder(platform, "Sid_Star"));
  EXPECT_EQ(platform.Tree(), Strings{});
  EXPECT_EQ(platform.Notices(), Strings{});
}

// PurgeEntry calls PurgeFolder as soon as it meets a folder, so everything below sub goes between
// a.dat and z.dat, and a folder is removed only once its own loop has ended.
TEST(PurgeFolderTest, RemovesATreeDeepestFolderFirstAndItselfLast) {
  MemoryPlatform platform;
  platform.AddFile("Sid_Star\\a.dat", "1");
  platform.AddFile("Sid_Star\\sub\\b.dat", "2");
  platform.AddFile("Sid_Star\\sub\\deep\\c.dat", "3");
  platform.AddFolder("Sid_Star\\sub\\empty");
  platform.AddFile("Sid_Star\\z.dat", "4");
  platform.AddFile("keep.txt", "5");
  EXPECT_TRUE(PurgeFolder(platform, "Sid_Star"));
  // No SetArchiveAttribute appears, because these files are listed with exactly 32. The order of
  // the calls is part of the check.
  EXPECT_EQ(Changes(platform), (Strings{
                                   "RemoveFile Sid_Star\\a.dat",
                                   "RemoveFile Sid_Star\\sub\\b.dat",
                                   "RemoveFile Sid_Star\\sub\\deep\\c.dat",
                                   "RemoveFolder Sid_Star\\sub\\deep",
                                   "RemoveFolder Sid_Star\\sub\\empty",
                                   "RemoveFolder Sid_Star\\sub",
                                   "RemoveFile Sid_Star\\z.dat",
                                   "RemoveFolder Sid_Star",
                               }));
  EXPECT_EQ(platform.Tree(), Strings{"keep.txt"});
  EXPECT_EQ(platform.Notices(), Strings{});
}

// An entry's attribute word alone decides how it is handled: only exactly 16
// is a folder to descend into, only exactly 32 is deleted as it stands.
TEST(PurgeFolderTest, AttributeWordDecidesHowAnEntryIsHandled) {
  // Several words hold 16 or 32 plus another bit, such as 17 = 16 + 1, 48 = 32 + 16 and 1056 =
  // 1024 + 32. They would be handled differently if the purge tested single bits instead of
  // comparing the whole word.
  const struct {
    bool folder;
    uint32_t attributes;
    Strings changes;  // of the entry "Sid_Star\x"
    // True for the rows with a real folder: its word is not exactly 16, so it goes to RemoveFile,
    // which fails on a folder.
    bool notice;
  } cases[] = {
      {false, 32, {"RemoveFile Sid_Star\\x"}, false},
      {false, 33, {"SetArchiveAttribute Sid_Star\\x", "RemoveFile Sid_Star\\x"}, false},
      {false, 34, {"SetArchiveAttribute Sid_Star\\x", "RemoveFile Sid_Star\\x"}, false},
      {false, 0, {"SetArchiveAttribute Sid_Star\\x", "RemoveFile Sid_Star\\x"}, false},
      {false, 128, {"SetArchiveAttribute Sid_Star\\x", "RemoveFile Sid_Star\\x"}, false},
      {false, 1056, {"SetArchiveAttribute Sid_Star\\x", "RemoveFile Sid_Star\\x"}, false},
      {true, 17, {"SetArchiveAttribute Sid_Star\\x", "RemoveFile Sid_Star\\x"}, true},
      {true, 48, {"SetArchiveAttribute Sid_Star\\x", "RemoveFile Sid_Star\\x"}, true},
      {true, 1040, {"SetArchiveAttribute Sid_Star\\x", "RemoveFile Sid_Star\\x"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    MemoryPlatform platform;
    if (c.folder) {
      platform.AddFile("Sid_Star\\x\\inside.dat", "kept");
    } else {
      platform.AddFile("Sid_Star\\x", "gone");
    }
    // Changes only what the listing reports; x stays the file or folder it was created as.
    platform.SetListedAttributes("Sid_Star\\x", c.attributes);
    EXPECT_TRUE(PurgeFolder(platform, "Sid_Star"));
    Strings expected = c.changes;
    // The parent's removal is tried in each case, even when x is still inside it.
    expected.push_back("RemoveFolder Sid_Star");
    EXPECT_EQ(Changes(platform), expected);
    if (c.notice) {
      // The folder is named, its content never listed nor touched.
      EXPECT_EQ(platform.Notices(), Strings{"Could NOT delete Sid_Star\\x"});
      EXPECT_EQ(platform.FileContent("Sid_Star\\x\\inside.dat"), "kept");
      // Both a path inside x and the pattern PurgeFolder would list it with contain "x\", so its
      // absence shows that the purge never went in.
      for (const Call& call : platform.Calls()) EXPECT_EQ(call.path.find("x\\"), std::string::npos);
    } else {
      EXPECT_EQ(platform.Notices(), Strings{});
      EXPECT_EQ(platform.Tree(), Strings{});
    }
  }
}

TEST(PurgeFolderTest, FileThatCannotBeDeletedIsNamedAndThePurgeGoesOn) {
  MemoryPlatform platform;
  platform.AddFile("Sid_Star\\sub\\a.dat", "held");
  platform.AddFile("Sid_Star\\sub\\b.dat", "");
  platform.AddFile("Sid_Star\\z.dat", "");
  // The 1 selects the first RemoveFile call, which is the one for a.dat.
  platform.FailOperation(Operation::kRemoveFile, 1, 32);
  EXPECT_TRUE(PurgeFolder(platform, "Sid_Star"));
  EXPECT_EQ(platform.Notices(), Strings{"Could NOT delete Sid_Star\\sub\\a.dat"});
  EXPECT_EQ(Changes(platform), (Strings{
                                   "RemoveFile Sid_Star\\sub\\a.dat",
                                   "RemoveFile Sid_Star\\sub\\b.dat",
                                   "RemoveFolder Sid_Star\\sub",
                                   "RemoveFile Sid_Star\\z.dat",
                                   "RemoveFolder Sid_Star",
                               }));
  // One file left behind keeps each folder above it, although both removals were tried. Only a.dat
  // got a notice, as PurgeFolder does not report a folder it could not remove.
  EXPECT_EQ(platform.Tree(), (Strings{"Sid_Star\\", "Sid_Star\\sub\\", "Sid_Star\\sub\\a.dat"}));
}

TEST(PurgeFolderTest, FailedAttributeChangeStillTriesTheDeletion) {
  MemoryPlatform platform;
  platform.AddFile("Sid_Star\\ro.dat", "");
  // With the usual 32 the attribute step would be skipped, and the failure set up next would never
  // occur.
  platform.SetListedAttributes("Sid_Star\\ro.dat", 33);
  platform.FailOperation(Operation::kSetArchiveAttribute, 1, 5);
  EXPECT_TRUE(PurgeFolder(platform, "Sid_Star"));
  EXPECT_EQ(platform.Tree(), Strings{});
  // A notice depends on the result of RemoveFile alone, so a failed attribute change stays silent
  // when the deletion works.
  EXPECT_EQ(platform.Notices(), Strings{});
}

TEST(PurgeFolderTest, ListingThatFailsPartWayLeavesTheRestQuietly) {
  MemoryPlatform platform;
  platform.AddFile("Sid_Star\\a.dat", "");
  platform.AddFile("Sid_Star\\b.dat", "");
  // Opening the listing already delivers a.dat, so the first Next is the step to b.dat. Its
  // failure ends the loop after a.dat is gone.
  platform.FailOperation(Operation::kListingNext, 1, 1117);
  EXPECT_TRUE(PurgeFolder(platform, "Sid_Star"));
  EXPECT_EQ(platform.Tree(), (Strings{"Sid_Star\\", "Sid_Star\\b.dat"}));
  // b.dat was never tried, and notices come only from failed deletions; the folder still standing
  // is the one sign that something was left.
  EXPECT_EQ(platform.Notices(), Strings{});
}

TEST(PurgeFolderTest, SkipsTheFolderItselfItsParentAndEmptyNames) {
  // The names must be skipped before the attribute word is looked at. With 16, "." would lead the
  // purge into the same folder again and ".." into its parent; with the other words they would be
  // deleted as files.
  for (const uint32_t attributes : {16u, 17u, 32u, 33u, 48u}) {
    SCOPED_TRACE(attributes);
    MemoryPlatform platform;
    // This name and "..dat" below begin with dots but are ordinary files: only the exact names "."
    // and ".." are skipped.
    platform.AddFile("Sid_Star\\.hidden", "");
    platform.AddFile("Sid_Star\\sub\\..dat", "");
    // Seeded at both levels, since the skip must hold in the nested call too.
    for (const char* folder : {"Sid_Star", "Sid_Star\\sub"}) {
      for (const char* name : {".", "..", ""}) {
        platform.AddListingOnlyEntry(folder, name, attributes);
      }
    }
    EXPECT_TRUE(PurgeFolder(platform, "Sid_Star"));
    EXPECT_EQ(Changes(platform), (Strings{
                                     "RemoveFile Sid_Star\\.hidden",
                                     "RemoveFile Sid_Star\\sub\\..dat",
                                     "RemoveFolder Sid_Star\\sub",
                                     "RemoveFolder Sid_Star",
                                 }));
    EXPECT_EQ(platform.Notices(), Strings{});
    EXPECT_EQ(platform.Tree(), Strings{});
  }
}

}  // namespace
}  // namespace sidstar
