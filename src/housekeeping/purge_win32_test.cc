// The reset on real temporary folders under Windows (or wine): what the
// Win32 backend makes of the purge's deletions and attribute changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "housekeeping/purge.h"
#include "testing/error_testing.h"
#include "testing/platform_testing.h"
#include "testing/real_folder.h"
#include "testing/scoped_working_folder.h"
#include "testing/win32/win32_tree.h"

namespace sidstar {
namespace {

using namespace test_support;

class PurgeWin32Test : public ::testing::Test {
 protected:
  ScopedWorkingFolder folder_;
  NoticeKeepingPlatform platform_;
};

TEST_F(PurgeWin32Test, PurgeRemovesATreeWithReadOnlyAndHiddenFiles) {
  MakeFolders("Sid_Star");
  MakeFolders("Sid_Star\\sub");
  MakeFolders("Sid_Star\\sub\\deeper");
  WriteFile("Sid_Star\\a.dat", "a");
  WriteFile("Sid_Star\\sub\\r.dat", "r");
  SetAttributes("Sid_Star\\sub\\r.dat", 1);
  WriteFile("Sid_Star\\sub\\deeper\\h.dat", "h");
  SetAttributes("Sid_Star\\sub\\deeper\\h.dat", 2 | 4);  // hidden, system
  EXPECT_TRUE(PurgeFolder(platform_, "Sid_Star"));
  EXPECT_EQ(platform_.TakeNotices(), std::vector<std::string>{});
  EXPECT_FALSE(Exists("Sid_Star"));
}

// Names that the code page cannot hold (a best-fit spelling would name
// AB.dat or ABCD.dat, which do not exist) are deleted all the same.
TEST_F(PurgeWin32Test, PurgeDeletesNamesOutsideTheCodePage) {
  MakeFolders("Sid_Star");
  MakeFolderWide(L"Sid_Star\\\uFF21\uFF22");
  PutFileWide(L"Sid_Star\\\uFF21\uFF22\\\uFF21\uFF22.dat", "x");
  PutFileWide(L"Sid_Star\\\uFF21\uFF22.dat", "x");
  PutFileWide(L"Sid_Star\\ABC\u010E.dat", "x");
  EXPECT_TRUE(PurgeFolder(platform_, "Sid_Star"));
  EXPECT_EQ(platform_.TakeNotices(), std::vector<std::string>{});
  EXPECT_FALSE(Exists("Sid_Star"));
}

TEST_F(PurgeWin32Test, PurgeNamesWhatItCannotDeleteAndKeepsTheFolders) {
  MakeFolders("Sid_Star");
  MakeFolders("Sid_Star\\sub");
  WriteFile("Sid_Star\\sub\\a.dat", "held");
  WriteFile("Sid_Star\\b.dat", "b");
  {
    HeldOpenFile held("Sid_Star\\sub\\a.dat");
    EXPECT_TRUE(PurgeFolder(platform_, "Sid_Star"));
  }
  EXPECT_EQ(platform_.TakeNotices(),
            std::vector<std::string>{"Could NOT delete Sid_Star\\sub\\a.dat"});
  EXPECT_EQ(ReadFile("Sid_Star\\sub\\a.dat"), "held");
  EXPECT_FALSE(Exists("Sid_Star\\b.dat"));
}

// A file with further names keeps its read-only attribute: it belongs to the
// file, not to the name in Sid_Star. Windows will not delete a read-only
// name, so the reset names it and leaves it.
TEST_F(PurgeWin32Test, ResetLeavesTheAttributesOfFilesWithOtherNames) {
  WriteFile("kept.dat", "kept");
  SetAttributes("kept.dat", 1);
  WriteFile("plain.dat", "plain");
  MakeFolders("Sid_Star");
  MakeHardLink("Sid_Star\\kept.dat", "kept.dat");
  MakeHardLink("Sid_Star\\plain.dat", "plain.dat");
  EXPECT_TRUE(platform_.SetArchiveAttribute("Sid_Star\\kept.dat"));
  EXPECT_EQ(Attributes("kept.dat"), 33u);
  PurgeFolder(platform_, "Sid_Star");
  EXPECT_EQ(platform_.TakeNotices(),
            std::vector<std::string>{"Could NOT delete Sid_Star\\kept.dat"});
  EXPECT_EQ(Attributes("kept.dat"), 33u);
  EXPECT_EQ(ReadFile("kept.dat"), "kept");
  EXPECT_EQ(ReadFile("plain.dat"), "plain");
  EXPECT_FALSE(Exists("Sid_Star\\plain.dat"));  // the second name alone went
}

// Real Windows makes links for an unprivileged user in developer mode; wine
// and other systems skip these.
TEST_F(PurgeWin32Test, LinksInsideSidStarAreRemovedAsLinks) {
  MakeFolders("navdata");
  WriteFile("navdata\\keep.dat", "keep");
  SetAttributes("navdata\\keep.dat", 1);
  MakeFolders("Sid_Star");
  if (!MakeSymbolicLink("Sid_Star\\file.dat", "..\\navdata\\keep.dat", false) ||
      !MakeSymbolicLink("Sid_Star\\folder", "..\\navdata", true)) {
    GTEST_SKIP() << "this system makes no symbolic links";
  }
  EXPECT_TRUE(platform_.SetArchiveAttribute("Sid_Star\\file.dat"));
  EXPECT_EQ(Attributes("navdata\\keep.dat"), 33u);
  EXPECT_FALSE(platform_.RemoveFolder("Sid_Star\\folder"));  // a link is no folder
  EXPECT_EQ(ErrorOf([&] { platform_.OpenExistingForWriting("Sid_Star\\file.dat"); }), 1921);
  EXPECT_TRUE(PurgeFolder(platform_, "Sid_Star"));
  EXPECT_EQ(platform_.TakeNotices(), std::vector<std::string>{});
  EXPECT_FALSE(Exists("Sid_Star"));
  EXPECT_EQ(ReadFile("navdata\\keep.dat"), "keep");
  EXPECT_EQ(Attributes("navdata\\keep.dat"), 33u);
}

TEST_F(PurgeWin32Test, SidStarThatIsALinkIsNeitherEmptiedNorRemoved) {
  MakeFolders("navdata");
  WriteFile("navdata\\keep.dat", "keep");
  if (!MakeSymbolicLink("Sid_Star", "navdata", true)) {
    GTEST_SKIP() << "this system makes no symbolic links";
  }
  EXPECT_TRUE(PurgeFolder(platform_, "Sid_Star"));
  EXPECT_EQ(platform_.TakeNotices(), std::vector<std::string>{});
  EXPECT_FALSE(platform_.MakeFolder("Sid_Star"));
  EXPECT_EQ(ReadFile("navdata\\keep.dat"), "keep");
  EXPECT_EQ(ReadFile("Sid_Star\\keep.dat"), "keep");  // still the link
}

}  // namespace
}  // namespace sidstar
