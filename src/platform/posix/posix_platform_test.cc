// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
// The POSIX backend on real temporary folders.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "testing/error_testing.h"
#include "testing/platform_testing.h"
#include "testing/posix/child_process.h"
#include "testing/posix/folder_reads.h"
#include "testing/posix/posix_tree.h"
#include "testing/real_folder.h"
#include "testing/scoped_working_folder.h"

namespace sidstar {
namespace {

using namespace test_support;

class PosixPlatformTest : public ::testing::Test {
 protected:
  ScopedWorkingFolder folder_;
  std::unique_ptr<Platform> platform_ = MakeSystemPlatform();
};

TEST_F(PosixPlatformTest, ExactNameWinsOverCaseInsensitiveMatch) {
  MakeFolders("d");
  WriteFile("d/ab", "lower");
  WriteFile("d/AB", "upper");
  WriteFile("d/Cd", "mixed");
  EXPECT_EQ(ReadAll(*platform_->OpenForReading("d\\ab")), "lower");
  EXPECT_EQ(ReadAll(*platform_->OpenForReading("D\\AB")), "upper");
  EXPECT_EQ(ReadAll(*platform_->OpenForReading("d\\aB")), "upper");  // first in listing order
  EXPECT_EQ(ReadAll(*platform_->OpenForReading("d\\CD")), "mixed");
}

TEST_F(PosixPlatformTest, RemembersStoredSpellingsOnlyWhileTheyStillAnswer) {
  MakeFolders("Sid_Star");
  WriteFile("Sid_Star/A.dat", "1");
  EXPECT_EQ(ReadAll(*platform_->OpenForReading("sid_star\\a.dat")), "1");
  // Gone and made again in another spelling, as a reset of the folder may do.
  RemoveTree("Sid_Star");
  MakeFolders("SID_STAR");
  WriteFile("SID_STAR/a.DAT", "2");
  EXPECT_EQ(ReadAll(*platform_->OpenForReading("sid_star\\a.dat")), "2");
  auto file = platform_->OpenExistingForWriting("sid_star\\A.dat");
  EXPECT_EQ(file->SeekToEnd(), 1u);
  file->Close();
  // An exact spelling, once it exists, wins over the remembered one as soon
  // as the folder is walked again.
  MakeFolders("sid_star");
  WriteFile("sid_star/a.dat", "3");
  EXPECT_EQ(ReadAll(*platform_->OpenForReading("Sid_star\\A.dat")), "2");
  EXPECT_EQ(ReadAll(*platform_->OpenForReading("sid_star\\a.dat")), "3");
}

TEST_F(PosixPlatformTest, HeldFoldersServeUntilLetGo) {
  MakeFolders("sid");
  WriteFile("sid/A.TXT", "1");
  WriteFile("sid/B.TXT", "2");
  EXPECT_EQ(ReadAll(*platform_->OpenForReading("sid\\a.txt")), "1");
  // A folder of the same name made by another program is seen from the
  // first name the held one lacks.
  ASSERT_EQ(std::rename("sid", "old"), 0);
  MakeFolders("sid");
  WriteFile("sid/C.TXT", "3");
  EXPECT_EQ(ReadAll(*platform_->OpenForReading("sid\\b.txt")), "2");
  EXPECT_EQ(ReadAll(*platform_->OpenForReading("sid\\c.txt")), "3");
  EXPECT_EQ(ErrorOf([&] { platform_->OpenForReading("sid\\a.txt"); }), 2);
  // Writing lets go of its folder at every change this program makes.
  MakeFolders("out");
  ASSERT_NE(platform_->CreateNewForWriting("out\\x.dat"), nullptr);
  RemoveTree("out");
  MakeFolders("out");
  EXPECT_TRUE(platform_->MakeFolder("out\\sub"));
  ASSERT_NE(platform_->CreateNewForWriting("out\\x.dat"), nullptr);
  EXPECT_TRUE(Exists("out/x.dat"));
}

// The output folder's names are read once: a name missing in every spelling
// is known missing without another scan, and names this program creates are
// added. A spelling another program adds afterwards is seen once this program
// changes the tree, which lets go of the folder.
TEST_F(PosixPlatformTest, OutputFolderIsScannedOnceForNamesMissingInEverySpelling) {
  MakeFolders("out");
  WriteFile("out/OLD.dat", "old");
  EXPECT_EQ(ErrorOf([&] { platform_->OpenExistingForWriting("out\\new.dat"); }), 2);
  auto created = platform_->CreateNewForWriting("out\\new.dat");
  ASSERT_NE(created, nullptr);
  created->Close();
  EXPECT_EQ(platform_->OpenExistingForWriting("out\\NEW.DAT")->SeekToEnd(), 0u);
  EXPECT_EQ(platform_->OpenExistingForWriting("out\\old.DAT")->SeekToEnd(), 3u);
  WriteFile("out/later.dat", "later");
  EXPECT_EQ(platform_->OpenExistingForWriting("out\\later.dat")->SeekToEnd(), 5u);  // exact
  EXPECT_EQ(ErrorOf([&] { platform_->OpenExistingForWriting("out\\LATER.dat"); }), 2);
  EXPECT_TRUE(platform_->MakeFolder("elsewhere"));
  EXPECT_EQ(platform_->OpenExistingForWriting("out\\LATER.dat")->SeekToEnd(), 5u);
}

// A file created in the output folder is removed through the held folder by
// its name as it stands; another spelling still finds its entry.
TEST_F(PosixPlatformTest, RemovesFromTheHeldOutputFolderInAnySpelling) {
  MakeFolders("out");
  WriteFile("out/OLD.dat", "old");
  ASSERT_NE(platform_->CreateNewForWriting("out\\new.dat"), nullptr);
  EXPECT_TRUE(platform_->RemoveFile("out\\new.dat"));
  EXPECT_FALSE(Exists("out/new.dat"));
  ASSERT_NE(platform_->CreateNewForWriting("out\\other.dat"), nullptr);
  EXPECT_TRUE(platform_->RemoveFile("out\\old.DAT"));
  EXPECT_EQ(ListFolder("out"), std::vector<std::string>{"other.dat"});
  EXPECT_FALSE(platform_->RemoveFile("out\\new.dat"));
}

// However many names it holds, the output folder's names are read once and
// answer for every spelling, the first one in listing order winning.
TEST_F(PosixPlatformTest, OutputFolderOfManyNamesIsReadOnceForEverySpelling) {
  MakeFolders("out");
  for (int i = 0; i < 5000; ++i) WriteFile("out/f" + std::to_string(i) + ".dat", "");
  WriteFile("out/TWO.dat", "upper");
  WriteFile("out/two.dat", "lower");
  EXPECT_EQ(ErrorOf([&] { platform_->OpenExistingForWriting("out\\missing.dat"); }), 2);
  ASSERT_NE(platform_->CreateNewForWriting("out\\missing.dat"), nullptr);
  EXPECT_EQ(platform_->CreateNewForWriting("out\\MISSING.dat"), nullptr);
  EXPECT_EQ(platform_->OpenExistingForWriting("out\\F4999.DAT")->SeekToEnd(), 0u);
  EXPECT_EQ(platform_->OpenExistingForWriting("out\\Two.dat")->SeekToEnd(), 5u);
  EXPECT_EQ(ReadAll(*platform_->OpenExistingForWriting("out\\tWO.DAT")), "upper");
  WriteFile("out/late.dat", "late");
  EXPECT_EQ(ErrorOf([&] { platform_->OpenExistingForWriting("out\\LATE.dat"); }), 2);
  EXPECT_TRUE(platform_->MakeFolder("elsewhere"));
  EXPECT_EQ(platform_->OpenExistingForWriting("out\\LATE.dat")->SeekToEnd(), 4u);
}

TEST_F(PosixPlatformTest, ADanglingLinkOfTheExactNameWinsWhenFollowingLinks) {
  MakeFolders("SID");
  WriteFile("SID/A.TXT", "upper");
  MakeSymlink("missing", "sid");
  EXPECT_EQ(ErrorOf([&] { platform_->OpenForReading("sid\\A.TXT"); }), 3);
  EXPECT_EQ(ReadAll(*platform_->OpenForReading("Sid\\a.txt")), "upper");
  MakeSymlink("missing", "SID/a.txt");
  EXPECT_EQ(ErrorOf([&] { platform_->OpenForReading("SID\\a.txt"); }), 2);
  EXPECT_EQ(ReadAll(*platform_->OpenForReading("SID\\A.txt")), "upper");
}

TEST_F(PosixPlatformTest, ListsInFoldedOrderMatchingPatternsWithAttributeWords) {
  MakeFolders("sid/sub.txt");
  WriteFile("sid/b.txt", "");
  WriteFile("sid/A.TXT", "");
  WriteFile("sid/a.txt", "");
  WriteFile("sid/ro.txt", "");
  SetMode("sid/ro.txt", 0444);
  WriteFile("sid/c.dat", "");
  WriteFile("sid/back\\slash.txt", "");
  WriteFile("outside.txt", "");
  MakeSymlink("../outside.txt", "sid/link.txt");
  MakeSymlink("missing", "sid/dangling.txt");
  const std::vector<std::pair<std::string, uint32_t>> names = {
      {"A.TXT", 0},    {"a.txt", 0},  {"b.txt", 0},  {"dangling.txt", 0},
      {"link.txt", 0}, {"ro.txt", 0}, {"sub.txt", 0}};
  EXPECT_EQ(ListAll(*platform_, "SID\\*.txt", ListingDetail::kNamesOnly), names);
  const std::vector<std::pair<std::string, uint32_t>> words = {
      {"A.TXT", 32},          {"a.txt", 32},      {"b.txt", 32},  {"c.dat", 32},
      {"dangling.txt", 1056}, {"link.txt", 1056}, {"ro.txt", 33}, {"sub.txt", 16}};
  EXPECT_EQ(ListAll(*platform_, "sid\\*.*", ListingDetail::kAttributes), words);
  ListingEntry entry;
  EXPECT_EQ(platform_->OpenListing("sid\\*.none", entry, ListingDetail::kNamesOnly), nullptr);
  EXPECT_EQ(platform_->OpenListing("nothing\\*.txt", entry, ListingDetail::kNamesOnly), nullptr);
}

// A name holding a backslash can be named by no path: only a listing of
// every name shows it, as it stands, with its attribute word.
TEST_F(PosixPlatformTest, ShowsNamesNoPathCanNameOnlyToAListingOfEveryName) {
  MakeFolders("xml/K\\E");
  WriteFile("xml/K\\D.procedures.xml", "");
  WriteFile("xml/KAAA.procedures.xml", "");
  MakeSymlink("KAAA.procedures.xml", "xml/L\\M.procedures.xml");
  const std::vector<std::pair<std::string, uint32_t>> nameable = {{"KAAA.procedures.xml", 32}};
  EXPECT_EQ(ListAll(*platform_, "xml\\*", ListingDetail::kAttributes), nameable);
  const std::vector<std::pair<std::string, uint32_t>> every = {{"KAAA.procedures.xml", 32},
                                                               {"K\\D.procedures.xml", 32},
                                                               {"K\\E", 16},
                                                               {"L\\M.procedures.xml", 1056}};
  EXPECT_EQ(ListAll(*platform_, "XML\\*", ListingDetail::kEveryName), every);
  ListingEntry entry;
  ASSERT_NE(platform_->OpenListing("xml\\K?E", entry, ListingDetail::kEveryName), nullptr);
  EXPECT_EQ(entry.name, "K\\E");
  EXPECT_EQ(platform_->OpenListing("xml\\K?E", entry, ListingDetail::kAttributes), nullptr);
}

// Creating in a folder of its own looks for no other spelling: however
// many files the folder gets, it is not read for any. Never through a link.
TEST_F(PosixPlatformTest, CreatesInAFolderOfItsOwnWithoutReadingIt) {
  ASSERT_TRUE(platform_->CreateFolder("new"));
  ASSERT_TRUE(platform_->CreateFolder("new\\sid"));
  const uint64_t before = FolderReadsSoFar();
  for (int i = 0; i < 100; ++i) {
    ASSERT_NE(platform_->CreateNewInOwnFolder("new\\sid\\K" + std::to_string(i) + ".txt"), nullptr);
  }
  EXPECT_EQ(FolderReadsSoFar(), before);
  EXPECT_EQ(ListFolder("new/sid").size(), 100u);
  WriteFile("outside.txt", "kept");
  MakeSymlink("../../outside.txt", "new/sid/link.txt");
  EXPECT_EQ(platform_->CreateNewInOwnFolder("new\\sid\\link.txt"), nullptr);
  MakeSymlink("sid", "new/linked");
  EXPECT_NE(ErrorOf([&] { platform_->CreateNewInOwnFolder("new\\linked\\a.txt"); }), 0);
  EXPECT_EQ(ReadFile("outside.txt"), "kept");
  EXPECT_FALSE(Exists("new/sid/a.txt"));
}

TEST_F(PosixPlatformTest, ReportsTheWin32ErrorNumbers) {
  MakeFolders("sid/old.txt");
  WriteFile("sid/a.txt", "x");
  MakeFifo("sid/fifo.txt");
  MakeSocket("sid/sock.txt");
  // Missing files and folders, and folders, as on every backend (the
  // contract); what only a POSIX system has besides:
  EXPECT_EQ(ErrorOf([&] { platform_->OpenForReading("sid\\fifo.txt"); }), 5);
  EXPECT_EQ(ErrorOf([&] { platform_->OpenForReading("sid\\sock.txt"); }), 5);
  EXPECT_EQ(ErrorOf([&] { platform_->OpenForReading("sid\\..\\sid\\a.txt"); }), 3);
  EXPECT_EQ(ErrorOf([&] { platform_->OpenForReading("sid\\\\a.txt"); }), 3);
  EXPECT_EQ(ErrorOf([&] { platform_->OpenForReading("sid/a.txt"); }), 3);
  if (!RunningAsRoot()) {
    SetMode("sid/a.txt", 0);
    EXPECT_EQ(ErrorOf([&] { platform_->OpenForReading("sid\\a.txt"); }), 5);
  }
}

TEST_F(PosixPlatformTest, ReadingFollowsLinksButWritingNeverDoes) {
  MakeFolders("real");
  WriteFile("real/a.txt", "linked");
  MakeSymlink("real", "sid");
  MakeFolders("Sid_Star");
  MakeSymlink("../real/a.txt", "Sid_Star/XAV_sid_star_AB.dat");
  MakeSymlink("../real", "Sid_Star/sub");
  EXPECT_EQ(ReadAll(*platform_->OpenForReading("sid\\A.txt")), "linked");
  EXPECT_NE(ErrorOf([&] { platform_->OpenExistingForWriting("Sid_Star\\XAV_sid_star_AB.dat"); }),
            0);
  EXPECT_NE(ErrorOf([&] { platform_->CreateNewForWriting("Sid_Star\\sub\\new.dat"); }), 0);
  EXPECT_FALSE(platform_->MakeFolder("Sid_Star\\sub\\x"));
  EXPECT_FALSE(platform_->RemoveFile("Sid_Star\\sub\\a.txt"));
  EXPECT_FALSE(platform_->RemoveFolder("Sid_Star\\sub"));
  SetMode("real/a.txt", 0444);
  EXPECT_TRUE(platform_->SetArchiveAttribute("Sid_Star\\XAV_sid_star_AB.dat"));
  EXPECT_EQ(Mode("real/a.txt"), 0444u);
  EXPECT_TRUE(platform_->RemoveFile("Sid_Star\\XAV_sid_star_AB.dat"));
  EXPECT_EQ(ReadFile("real/a.txt"), "linked");
  EXPECT_EQ(ListFolder("real"), std::vector<std::string>{"a.txt"});
}

// The read-only attribute is the owner's write permission: clearing it gives
// that alone back, and a read-only file can be deleted, as the folder's
// permissions decide that here.
TEST_F(PosixPlatformTest, ArchiveAttributeGivesTheOwnerWritePermission) {
  MakeFolders("Sid_Star");
  WriteFile("Sid_Star/ro.dat", "x");
  SetMode("Sid_Star/ro.dat", 0444);
  EXPECT_TRUE(platform_->SetArchiveAttribute("sid_star\\RO.dat"));
  EXPECT_EQ(Mode("Sid_Star/ro.dat"), 0644u);
  SetMode("Sid_Star/ro.dat", 0444);
  EXPECT_TRUE(platform_->RemoveFile("Sid_Star\\ro.dat"));
}

// The lock goes with the platform that took it and ends with it, as with
// the process of a run; the file it leaves blocks nobody.
TEST_F(PosixPlatformTest, WorkingFolderLockIsHeldUntilItsHolderEnds) {
  EXPECT_EQ(platform_->LockWorkingFolder("Sid_Star.lock"), RunLock::kTaken);
  EXPECT_EQ(MakeSystemPlatform()->LockWorkingFolder("Sid_Star.lock"), RunLock::kHeldElsewhere);
  platform_.reset();
  EXPECT_EQ(ListFolder("."), std::vector<std::string>{"Sid_Star.lock"});
  EXPECT_EQ(MakeSystemPlatform()->LockWorkingFolder("Sid_Star.lock"), RunLock::kTaken);
}

// wine takes LockFileEx as a process's record lock (F_SETLK) in its server,
// and network clients forward such locks: one held on the first byte keeps
// the run out.
TEST_F(PosixPlatformTest, WorkingFolderLockMeetsAProcesssRecordLock) {
  {
    HeldFolderLock other_build(".");
    EXPECT_EQ(platform_->LockWorkingFolder("Sid_Star.lock"), RunLock::kHeldElsewhere);
  }
  EXPECT_EQ(platform_->LockWorkingFolder("Sid_Star.lock"), RunLock::kTaken);
}

// The lock file is never reached through a link, nor taken for a folder; the
// failure names it.
TEST_F(PosixPlatformTest, WorkingFolderLockRefusesALinkOrFolderAsItsFile) {
  WriteFile("elsewhere", "keep");
  MakeSymlink("elsewhere", "Sid_Star.lock");
  EXPECT_EQ(FailureMessageOf([&] { platform_->LockWorkingFolder("Sid_Star.lock"); }),
            "Could NOT lock Sid_Star.lock: File access denied");
  ASSERT_EQ(std::remove("Sid_Star.lock"), 0);
  MakeFolders("Sid_Star.lock");
  EXPECT_EQ(FailureMessageOf([&] { platform_->LockWorkingFolder("Sid_Star.lock"); }),
            "Could NOT lock Sid_Star.lock: File access denied");
}

TEST_F(PosixPlatformTest, RewindReadsTheFileOpenedEvenWhenReplaced) {
  WriteFile("a.txt", "first");
  auto file = platform_->OpenForReading("a.txt");
  EXPECT_EQ(ReadAll(*file), "first");
  WriteFile("b.txt", "second");
  ASSERT_EQ(std::rename("b.txt", "a.txt"), 0);
  file->Rewind();
  EXPECT_EQ(ReadAll(*file), "first");
}

}  // namespace
}  // namespace sidstar
