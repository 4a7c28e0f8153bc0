// The purge on real folders through the POSIX backend. A link planted in the
// output folder, or swapped in while the purge runs, must redirect nothing
// outside it, and whatever cannot be deleted must be named and fail the run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "housekeeping/purge.h"
#include "testing/platform_testing.h"
#include "testing/posix/child_process.h"
#include "testing/posix/posix_tree.h"
#include "testing/real_folder.h"
#include "testing/scoped_working_folder.h"

namespace sidstar {
namespace {

using namespace test_support;
using Strings = std::vector<std::string>;

// Every entry below `root` with its permission bits and, for files, content.
Strings Snapshot(const std::string& root) {
  Strings entries;
  for (const std::string& path : ListTree(root)) {
    const std::string full = root + "/" + path;
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", Mode(full));
    std::string entry = path + " " + mode;
    if (path.back() != '/') entry += " " + ReadFile(full).value_or("<unreadable>");
    entries.push_back(entry);
  }
  return entries;
}

// An outside folder that a link in the output folder could lead to, holding a
// writable file, a read-only file and a read-only folder.
Strings MakeOutsideFolder() {
  MakeFolders("outside/deep");
  WriteFile("outside/a.dat", "outside a");
  WriteFile("outside/ro.dat", "outside read-only");
  SetMode("outside/ro.dat", 0444);
  WriteFile("outside/deep/b.dat", "outside b");
  SetMode("outside/deep/b.dat", 0444);
  SetMode("outside/deep", 0555);
  return Snapshot("outside");
}

class PurgePosixTest : public ::testing::Test {
 protected:
  ScopedWorkingFolder folder_;
  NoticeKeepingPlatform platform_;
};

TEST_F(PurgePosixTest, ReadOnlyFilesGoWithoutNotice) {
  MakeFolders("Sid_Star/sub/deep");
  WriteFile("Sid_Star/ro.dat", "r");
  SetMode("Sid_Star/ro.dat", 0444);
  WriteFile("Sid_Star/sub/deep/none.dat", "n");
  SetMode("Sid_Star/sub/deep/none.dat", 0);
  MakeFifo("Sid_Star/sub/pipe");
  EXPECT_TRUE(PurgeFolder(platform_, "Sid_Star"));
  EXPECT_EQ(platform_.TakeNotices(), Strings{});
  EXPECT_FALSE(Exists("Sid_Star"));
}

TEST_F(PurgePosixTest, FolderWithoutOwnerWritePermissionIsNamedAndLeftWhole) {
  MakeFolders("Sid_Star/sub");
  WriteFile("Sid_Star/sub/a.dat", "kept");
  SetMode("Sid_Star/sub/a.dat", 0444);
  SetMode("Sid_Star/sub", 0555);
  WriteFile("Sid_Star/z.dat", "");
  EXPECT_TRUE(PurgeFolder(platform_, "Sid_Star"));
  EXPECT_EQ(platform_.TakeNotices(), Strings{"Could NOT delete Sid_Star\\sub"});
  EXPECT_EQ(Snapshot("Sid_Star"), (Strings{"sub/ 0755", "sub/a.dat 0444 kept"}));
}

TEST_F(PurgePosixTest, LinksAreRemovedAsLinksAndTheirTargetsStayAsTheyWere) {
  const Strings outside = MakeOutsideFolder();
  MakeFolders("Sid_Star/sub");
  MakeSymlink("../outside", "Sid_Star/folder_link");
  MakeSymlink("../../outside/deep", "Sid_Star/sub/deep_link");
  MakeSymlink("../outside/ro.dat", "Sid_Star/read_only_link");
  MakeSymlink("../outside/a.dat", "Sid_Star/file_link");
  MakeSymlink("nowhere", "Sid_Star/dangling_link");
  // Another name of the same read-only file: deleting it must not unprotect it.
  MakeHardLink("outside/ro.dat", "Sid_Star/hard_link.dat");
  EXPECT_TRUE(PurgeFolder(platform_, "Sid_Star"));
  EXPECT_EQ(platform_.TakeNotices(), Strings{});
  EXPECT_FALSE(Exists("Sid_Star"));
  EXPECT_EQ(Snapshot("outside"), outside);
}

TEST_F(PurgePosixTest, OutputFolderThatIsALinkIsLeftAloneAndTheRunFails) {
  const Strings outside = MakeOutsideFolder();
  MakeFolders("sid");
  WriteFile("sid/ABCD.txt", "P|A|1|\r\n");
  for (const char* link : {"Sid_Star", "sid_star"}) {
    SCOPED_TRACE(link);
    MakeSymlink("outside", link);
    const ProgramResult result = RunProgram(SIDSTAR_BINARY, {});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Could NOT create Sid_Star\n");
    EXPECT_TRUE(IsSymlink(link));
    EXPECT_EQ(Snapshot("outside"), outside);
    RemoveTree(link);
  }
}

// Another process keeps replacing a sub-folder by a link to an outside folder
// that holds the same names, while purges run one after the other: whatever
// the purge was doing when the link appeared, nothing outside may change.
TEST_F(PurgePosixTest, FolderSwappedForALinkDuringThePurgeRedirectsNothing) {
  const Strings outside = MakeOutsideFolder();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  uint64_t purges = 0, swaps = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    RemoveTree("Sid_Star");
    RemoveTree("hold");
    CopyTree("outside", "Sid_Star/sub");
    SetMode("Sid_Star/sub/ro.dat", 0444);
    SetMode("Sid_Star/sub/deep/b.dat", 0444);
    {
      FolderLinkSwapper swapper("Sid_Star/sub", "hold", "../outside");
      EXPECT_TRUE(PurgeFolder(platform_, "Sid_Star"));
      swaps += swapper.Swaps();
    }
    ++purges;
    platform_.TakeNotices();
    ASSERT_EQ(Snapshot("outside"), outside) << "after purge " << purges;
  }
  EXPECT_GT(swaps, 0u) << "the link never stood in the folder's place in " << purges << " purges";
}

// Run as a user who may not delete one file: the purge names that file with
// its backslash path, deletes what it may, and the run fails.
TEST_F(PurgePosixTest, EntryTheUserMayNotDeleteIsNamedAndTheRunFails) {
  const std::optional<Strings> unprivileged = UnprivilegedPrefix();
  if (!unprivileged) GTEST_SKIP() << "needs root and setpriv to run as an unprivileged user";
  // The build folder may be out of that user's reach; a copy here is not.
  SetMode(folder_.Path(), 0777);
  WriteFile("sidstar", ReadFile(SIDSTAR_BINARY).value());
  SetMode("sidstar", 0755);
  const std::string program = folder_.Path() + "/sidstar";
  if (RunProgram(program, {"--version"}, 60, *unprivileged).exit_status != 0) {
    GTEST_SKIP() << "user " << kUnprivilegedId << " cannot reach " << folder_.Path();
  }
  MakeFolders("Sid_Star/sub");
  SetMode("Sid_Star", 0777);
  WriteFile("Sid_Star/top.dat", "");
  WriteFile("Sid_Star/sub/a.dat", "root's");
  SetMode("Sid_Star/sub/a.dat", 0444);
  const ProgramResult result = RunProgram(program, {}, 60, *unprivileged);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "Could NOT delete Sid_Star\\sub\\a.dat\nCould NOT create Sid_Star\n");
  EXPECT_EQ(Snapshot("Sid_Star"), (Strings{"sub/ 0755", "sub/a.dat 0444 root's"}));
}

}  // namespace
}  // namespace sidstar
