// The Win32 backend on real temporary folders (under Windows, or wine).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "convert/region_writer.h"
#include "housekeeping/purge.h"
#include "platform/error_testing.h"
#include "platform/platform_testing.h"
#include "platform/win32_test_support.h"

namespace sidstar {
namespace {

using namespace testing;

// A listing sorted by name: the order is the file system's.
std::vector<std::pair<std::string, uint32_t>> SortedListing(Platform& platform,
                                                            const std::string& pattern) {
  auto entries = ListAll(platform, pattern);
  // Pairs compare by name first, byte by byte, so capitals come before small letters: "A.TXT"
  // stands ahead of "b.txt". Expected lists in the tests have to be written in that order.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Members are constructed in the order they are declared, so the folder is set up before the
// platform and outlives it.
class Win32PlatformTest : public ::testing::Test {
 protected:
  ScopedWorkingFolder folder_;
  NoticeKeepingPlatform platform_;
};

TEST_F(Win32PlatformTest, FailedOpeningsCarryTheSystemErrorNumber) {
  MakeFolder("sid");
  // A folder named like a text file, so that only its being a folder can cause the refusal.
  MakeFolder("sid\\x.txt");
  // The numbers are Windows error codes: 2 file not found, 3 path not found, 5 access denied. For
  // NUL the 5 comes from the backend's own file type check, made after the system has opened the
  // device.
  struct Case {
    const char* path;
    int32_t reading;
    int32_t writing;
  } cases[] = {
      {"sid\\missing.txt", 2, 2},  // the region writer creates only on 2
      {"nosuch\\a.txt", 3, 3},     // a missing folder on the way
      {"sid\\x.txt", 5, 5},        // a folder is no file
      {"NUL", 5, 5},               // a device is refused, it could block
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { platform_.OpenForReading(c.path); }), c.reading) << c.path;
    EXPECT_EQ(ErrorOf([&] { platform_.OpenExistingForWriting(c.path); }), c.writing) << c.path;
  }
  // Creation turns only "already exists" into a null result; a missing folder is still raised.
  EXPECT_EQ(ErrorOf([&] { platform_.CreateNewForWriting("nosuch\\a.dat"); }), 3);
}

TEST_F(Win32PlatformTest, FileHeldOpenByAnotherProgramIsNeitherOpenedNorDeleted) {
  MakeFolder("sid");
  MakeFolder("Sid_Star");
  PutFile("sid\\ABCD.txt", "P|A|1\r");
  PutFile("Sid_Star\\XAV_sid_star_AB.dat", "[EARLIER]\r\n");
  {
    HeldOpenFile source("sid\\ABCD.txt");
    HeldOpenFile region("Sid_Star\\XAV_sid_star_AB.dat");
    // 32 is the sharing violation: the holder shares nothing, so even a plain read is refused.
    EXPECT_EQ(ErrorOf([&] { platform_.OpenForReading("sid\\ABCD.txt"); }), 32);
    RegionWriter writer(platform_);
    // The writer has to pass 32 on and not treat the file as missing. The path also differs in
    // letter case from the one created, yet names the same file.
    EXPECT_EQ(ErrorOf([&] { writer.OpenAppendOrCreate("sid_star\\XAV_sid_star_AB.dat"); }), 32);
    EXPECT_FALSE(platform_.RemoveFile("sid\\ABCD.txt"));
  }
  EXPECT_EQ(FileContent("Sid_Star\\XAV_sid_star_AB.dat"), "[EARLIER]\r\n");
  // The same deletion works once the holders are gone, which shows that the open handle was what
  // stopped it.
  EXPECT_TRUE(platform_.RemoveFile("sid\\ABCD.txt"));
  EXPECT_FALSE(Exists("sid\\ABCD.txt"));
}

TEST_F(Win32PlatformTest, OpenFilesShareReadingOnly) {
  PutFile("source.txt", "s");
  PutFile("region.dat", "r");
  auto source = platform_.OpenForReading("source.txt");
  // Two readers get along because each asks only to read and lets others read.
  EXPECT_EQ(ReadAll(*platform_.OpenForReading("source.txt")), "s");
  // Refused because `source` is still open and its handle does not share writing.
  EXPECT_EQ(ErrorOf([&] { platform_.OpenExistingForWriting("source.txt"); }), 32);
  auto region = platform_.OpenExistingForWriting("region.dat");
  EXPECT_EQ(FileContent("region.dat"), "r");  // a reader that lets the writer go on
  EXPECT_EQ(ErrorOf([&] { platform_.OpenExistingForWriting("region.dat"); }), 32);
  // Deletion needs every open handle to share it, and the backend's handles share reading only.
  EXPECT_FALSE(platform_.RemoveFile("region.dat"));
}

TEST_F(Win32PlatformTest, CreationNeverEmptiesAFileOfTheSameNameInAnyCase) {
  MakeFolder("Sid_Star");
  auto created = platform_.CreateNewForWriting("sid_star\\XAV_sid_star_AB.dat");
  ASSERT_NE(created, nullptr);
  created->Write("abc", 3);
  // Close gives up the handle, so destroying `created` later does not close it a second time.
  created->Close();
  // Folder and file both differ in case from the existing ones; the null result says that the file
  // was already there.
  EXPECT_EQ(platform_.CreateNewForWriting("SID_STAR\\xav_sid_star_ab.dat"), nullptr);
  EXPECT_EQ(FileContent("Sid_Star\\XAV_sid_star_AB.dat"), "abc");
  // The listing keeps the spelling the file was created with, and 32 is the archive bit.
  EXPECT_EQ(SortedListing(platform_, "Sid_Star\\*.dat"),
            (std::vector<std::pair<std::string, uint32_t>>{{"XAV_sid_star_AB.dat", 32}}));
}

TEST_F(Win32PlatformTest, AppendsAfterTheEndAndCutsBack) {
  PutFile("r.dat", std::string(300, 'a'));
  auto file = platform_.OpenExistingForWriting("R.DAT");
  EXPECT_EQ(file->SeekToEnd(), 300u);
  file->Write("bc", 2);
  EXPECT_EQ(file->SeekToEnd(), 302u);
  // Moves to offset 10 and ends the file there, so the next byte is the eleventh: ten times "a",
  // then "d".
  file->Truncate(10);
  file->Write("d", 1);  // the position stays where the file was cut
  file->Close();
  EXPECT_EQ(ReadAll(*platform_.OpenForReading("r.dat")), "aaaaaaaaaad");
}

TEST_F(Win32PlatformTest, ListsMatchingNamesWithTheirAttributeWords) {
  MakeFolder("sid");
  PutFile("sid\\b.txt", "");
  PutFile("sid\\A.TXT", "");
  PutFile("sid\\c.dat", "");
  PutFile("sid\\r.txt", "");
  SetAttributes("sid\\r.txt", 1);
  MakeFolder("sid\\sub.txt");
  // The words are sums of bits: 32 is archive, 33 is archive and read-only, 16 is a folder. The
  // pattern ignores case, so A.TXT matches, and folders are listed beside files.
  EXPECT_EQ(SortedListing(platform_, "sid\\*.txt"),
            (std::vector<std::pair<std::string, uint32_t>>{
                {"A.TXT", 32}, {"b.txt", 32}, {"r.txt", 33}, {"sub.txt", 16}}));
  ListingEntry entry;
  // No match in an existing folder and, below, a folder that does not exist both give null and
  // raise nothing.
  EXPECT_EQ(platform_.OpenListing("sid\\*.none", entry, ListingDetail::kNamesOnly), nullptr);
  EXPECT_EQ(platform_.OpenListing("star\\*.txt", entry, ListingDetail::kNamesOnly), nullptr);
}

TEST_F(Win32PlatformTest, FolderAndAttributeManagement) {
  EXPECT_TRUE(platform_.MakeFolder("Sid_Star"));
  EXPECT_FALSE(platform_.MakeFolder("sid_star"));
  PutFile("Sid_Star\\r.dat", "x");
  SetAttributes("Sid_Star\\r.dat", 1);
  EXPECT_FALSE(platform_.RemoveFile("Sid_Star\\r.dat"));  // read-only
  EXPECT_FALSE(platform_.RemoveFolder("Sid_Star"));       // not empty
  EXPECT_FALSE(platform_.RemoveFile("Sid_Star"));         // a folder is no file
  // This replaces the whole attribute word, which also clears the read-only bit; the deletion
  // below depends on that.
  EXPECT_TRUE(platform_.SetArchiveAttribute("Sid_Star\\r.dat"));
  EXPECT_EQ(Attributes("Sid_Star\\r.dat"), 32u);
  EXPECT_TRUE(platform_.RemoveFile("Sid_Star\\r.dat"));
  EXPECT_TRUE(platform_.RemoveFolder("Sid_Star"));
  EXPECT_FALSE(Exists("Sid_Star"));
}

TEST_F(Win32PlatformTest, PurgeRemovesATreeWithReadOnlyAndHiddenFiles) {
  MakeFolder("Sid_Star");
  MakeFolder("Sid_Star\\sub");
  MakeFolder("Sid_Star\\sub\\deeper");
  PutFile("Sid_Star\\a.dat", "a");
  PutFile("Sid_Star\\sub\\r.dat", "r");
  SetAttributes("Sid_Star\\sub\\r.dat", 1);
  PutFile("Sid_Star\\sub\\deeper\\h.dat", "h");
  SetAttributes("Sid_Star\\sub\\deeper\\h.dat", 2 | 4);  // hidden, system
  // One file left behind would keep its folder, and each folder above it, from being removed, so
  // the missing root proves that the whole tree went.
  EXPECT_TRUE(PurgeFolder(platform_, "Sid_Star"));
  EXPECT_EQ(platform_.TakeNotices(), std::vector<std::string>{});
  EXPECT_FALSE(Exists("Sid_Star"));
}

TEST_F(Win32PlatformTest, PurgeNamesWhatItCannotDeleteAndKeepsTheFolders) {
  MakeFolder("Sid_Star");
  MakeFolder("Sid_Star\\sub");
  PutFile("Sid_Star\\sub\\a.dat", "held");
  PutFile("Sid_Star\\b.dat", "b");
  {
    HeldOpenFile held("Sid_Star\\sub\\a.dat");
    // Still true with a file left over: the failure is told only by the notice.
    EXPECT_TRUE(PurgeFolder(platform_, "Sid_Star"));
  }
  EXPECT_EQ(platform_.TakeNotices(),
            std::vector<std::string>{"Could NOT delete Sid_Star\\sub\\a.dat"});
  EXPECT_EQ(FileContent("Sid_Star\\sub\\a.dat"), "held");
  // The file that could be deleted is gone, so the held one did not stop the purge.
  EXPECT_FALSE(Exists("Sid_Star\\b.dat"));
}

// The lock stands for the folder, not for the path that names it: taken
// once, it is refused to every later taker until the process ends.
TEST_F(Win32PlatformTest, WorkingFolderLockIsTakenOnce) {
  EXPECT_TRUE(platform_.LockWorkingFolder());
  // Refused even within the same process, since the system reports the mutex name as existing
  // whoever created it.
  EXPECT_FALSE(platform_.LockWorkingFolder());
  NoticeKeepingPlatform another;
  // The lock lives in the system under its name and not in the platform object, so a new object
  // meets it too.
  EXPECT_FALSE(another.LockWorkingFolder());
}

TEST_F(Win32PlatformTest, RewindReadsTheSameFileAgain) {
  PutFile("a.txt", "first");
  auto file = platform_.OpenForReading("a.txt");
  EXPECT_EQ(ReadAll(*file), "first");
  // Without this the second reading would start at the end of the file and find nothing.
  file->Rewind();
  EXPECT_EQ(ReadAll(*file), "first");
}

}  // namespace
}  // namespace sidstar
