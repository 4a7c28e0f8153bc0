/*
 * Drives Run and RunOn inside the test process, on a platform that keeps its files in memory. A
 * test first plants sources and sets up locks, failures or interruptions, then calls Run, and
 * afterwards reads back the tree, the file bytes, the notices and the recorded calls. The setup
 * has to be complete before Run, which does all its work in that one call. Together the tests pin
 * down the order of lock, reset, SID pass and STAR pass, and what remains when one of these steps
 * stops the run.
 */
#include "main/run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "check/check_sources.h"
#include "testing/memory_platform.h"

namespace sidstar {
namespace {

TEST(RunTest, WithoutSourcesLeavesAnEmptyOutputFolder) {
  MemoryPlatform platform;
  // The namespace is needed: inside a test body a plain Run would find the member of testing::Test
  // first.
  EXPECT_EQ(sidstar::Run(platform), kExitSuccess);
  // A trailing backslash marks a folder. The lock leaves no file in this tree, unlike in a real
  // folder.
  EXPECT_EQ(platform.Tree(), std::vector<std::string>{"Sid_Star\\"});
  EXPECT_TRUE(platform.Notices().empty());
}

TEST(RunTest, ConvertsSidBeforeStarIntoOneRegionFile) {
  MemoryPlatform platform;
  // The STAR source is added first, so the order in the output can only come from the order of the
  // passes.
  platform.AddFile("star\\ABXY.txt", "P|ARR1|06|\r");
  platform.AddFile("sid\\ABCD.txt", "P|DEP1|24|\r");
  platform.AddFile("Sid_Star\\stale.dat", "old");
  EXPECT_EQ(sidstar::Run(platform), kExitSuccess);
  // ABCD and ABXY share the first two letters and so the region file AB. The second pass must
  // append to what the first wrote, not replace it.
  EXPECT_EQ(platform.FileContent("Sid_Star\\XAV_sid_star_AB.dat"),
            "[ABCD_SIDS]\r\nCount=1\r\n[ABCD_SID_000]\r\nId=DEP1\r\nRNW=24\r\n"
            "[ABXY_STARS]\r\nCount=1\r\n[ABXY_STAR_000]\r\nId=ARR1\r\nRNW=06\r\n");
  EXPECT_FALSE(platform.Exists("Sid_Star\\stale.dat"));
  EXPECT_TRUE(platform.Notices().empty());
}

TEST(RunTest, FailureShowsOneNoticeStopsTheRunAndFails) {
  MemoryPlatform platform;
  platform.AddFile("sid\\AAAA.txt", "P|A|1|\r");
  // A folder in place of a source fails when it is opened. It sorts between AAAA and ACCC, so one
  // source is done before the failure and one is still to come.
  platform.AddFolder("sid\\ABCD.txt");
  platform.AddFile("sid\\ACCC.txt", "P|C|1|\r");
  platform.AddFile("star\\AAAA.txt", "P|S|1|\r");
  EXPECT_EQ(sidstar::Run(platform), kExitFailure);
  EXPECT_EQ(platform.Notices(), std::vector<std::string>{"File access denied"});
  EXPECT_EQ(platform.FileContent("Sid_Star\\XAV_sid_star_AA.dat"),
            "[AAAA_SIDS]\r\nCount=1\r\n[AAAA_SID_000]\r\nId=A\r\nRNW=1\r\n");
  EXPECT_FALSE(platform.Exists("Sid_Star\\XAV_sid_star_AC.dat"));
}

TEST(RunTest, OutputFolderThatCannotBeCreatedIsReportedAsFailure) {
  MemoryPlatform platform;
  // The reset leaves a plain file alone and creating the folder then fails, which ends the run
  // before any source is converted.
  platform.AddFile("Sid_Star", "a file in the way");
  platform.AddFile("sid\\ABCD.txt", "P|A|1|\r");
  EXPECT_EQ(sidstar::Run(platform), kExitFailure);
  EXPECT_EQ(platform.Notices(), std::vector<std::string>{"Could NOT create Sid_Star"});
  EXPECT_EQ(platform.FileContent("Sid_Star"), "a file in the way");
}

TEST(RunTest, OutOfMemoryIsAFailureNotice) {
  class ExhaustedPlatform : public MemoryPlatform {
    // Throws in the middle of the reset, after the lock is taken, so the exception has to travel
    // through Run's own failure handling.
    bool MakeFolder(const std::string&) override { throw std::bad_alloc(); }
  } platform;
  EXPECT_EQ(sidstar::Run(platform), kExitFailure);
  EXPECT_EQ(platform.Notices(), std::vector<std::string>{"Out of memory"});
}

const std::string kCheckedProcedure = "P|ABC1A|24|\r\nS|ALPHA|55972778|037414722|\r\n";

// Everything a run leaves behind: the tree, every file's bytes, the notices.
std::vector<std::string> Outcome(const MemoryPlatform& platform, int status) {
  std::vector<std::string> outcome = {"status " + std::to_string(status)};
  for (const std::string& path : platform.Tree()) {
    // Folders have no content and are marked as such, which keeps them apart from empty files.
    outcome.push_back(path + " = " + platform.FileContent(path).value_or("(folder)"));
  }
  for (const std::string& notice : platform.Notices()) outcome.push_back("notice " + notice);
  return outcome;
}

TEST(RunTest, RunAfterCheckGivesWhatARunAloneGives) {
  MemoryPlatform checked;
  MemoryPlatform unchecked;
  for (MemoryPlatform* platform : {&checked, &unchecked}) {
    // The sources hold irregular input on purpose: a procedure line cut short, a blank point name,
    // a lower-case file name, a leading UTF-8 byte order mark and a 0x1A byte between two
    // procedures. A check that altered any of it would change the later conversion.
    platform->AddFile("sid\\ABCD.txt", kCheckedProcedure + "P|ABC1B\r\nS| |0|0|\r\nS|B|1|2|\r\n");
    platform->AddFile("sid\\abxy.txt", "\xEF\xBB\xBF" + kCheckedProcedure);
    platform->AddFile("star\\ABCD.txt", kCheckedProcedure + "\x1a" + kCheckedProcedure);
    platform->AddFile("Sid_Star\\stale.dat", "old");
  }
  std::ostringstream report;
  // The report text is not looked at; only what the check does to the platform matters.
  CheckSources(checked, report);
  const int checked_status = sidstar::Run(checked);
  const int unchecked_status = sidstar::Run(unchecked);
  EXPECT_EQ(Outcome(checked, checked_status), Outcome(unchecked, unchecked_status));
}

TEST(RunTest, LockHeldByAnotherRunTouchesNothing) {
  MemoryPlatform platform;
  platform.AddFile("sid\\ABCD.txt", "P|A|1|\r");
  platform.AddFile("Sid_Star\\XAV_sid_star_AB.dat", "the other run's block");
  platform.SetLockHeldElsewhere(true);
  EXPECT_EQ(sidstar::Run(platform), kExitFailure);
  EXPECT_EQ(platform.Notices(),
            std::vector<std::string>{"Another run of sidstar is using this folder"});
  EXPECT_EQ(platform.FileContent("Sid_Star\\XAV_sid_star_AB.dat"), "the other run's block");
  // One call means that nothing was even listed, let alone purged. The assertion stops the test
  // here if the list is empty, before the next line reads its first element.
  ASSERT_EQ(platform.Calls().size(), 1u);
  EXPECT_EQ(platform.Calls()[0].operation, Operation::kLockWorkingFolder);
}

// Where the file system offers no locks the run says so and goes on.
TEST(RunTest, FolderWithoutLocksIsConvertedAfterANotice) {
  MemoryPlatform platform;
  platform.AddFile("sid\\ABCD.txt", "P|A|1|\r");
  platform.SetLocksUnavailable(true);
  EXPECT_EQ(sidstar::Run(platform), kExitSuccess);
  // The exact list also shows that the missing lock is told once and that no failure notice
  // follows.
  EXPECT_EQ(platform.Notices(), std::vector<std::string>{std::string(kNoLockNotice)});
  EXPECT_TRUE(platform.Exists("Sid_Star\\XAV_sid_star_AB.dat"));
}

TEST(RunTest, LockIsTakenBeforeAnythingIsTouched) {
  MemoryPlatform platform;
  platform.AddFile("sid\\ABCD.txt", "P|A|1|\r");
  EXPECT_EQ(sidstar::Run(platform), kExitSuccess);
  EXPECT_TRUE(platform.LockTaken());
  EXPECT_EQ(platform.Calls().front().operation, Operation::kLockWorkingFolder);
}

TEST(RunTest, InterruptionEndsTheRunWithoutANotice) {
  MemoryPlatform platform;
  platform.AddFile("sid\\ABCD.txt", "P|A|1|\r");
  platform.AddFile("sid\\EFGH.txt", "P|B|1|\r");
  // Just before the second source is opened.
  platform.BeforeCall(Operation::kOpenForReading, 2,
                      [&] { platform.InterruptBeforeCall(platform.CallCount()); });
  // The interruption is not turned into a failure notice on its way out; Run catches it and
  // returns the status that EndInterrupted gives.
  EXPECT_EQ(sidstar::Run(platform), MemoryPlatform::kInterruptedStatus);
  EXPECT_TRUE(platform.EndedInterrupted());
  EXPECT_TRUE(platform.Notices().empty());
  // ABCD was complete before the interruption, so its region file stays. EFGH was never opened, so
  // there is none for it.
  EXPECT_TRUE(platform.Exists("Sid_Star\\XAV_sid_star_AB.dat"));
  EXPECT_FALSE(platform.Exists("Sid_Star\\XAV_sid_star_EF.dat"));
}

TEST(RunOnTest, PlatformThatCannotBeMadeForWantOfMemoryIsAFailureNotice) {
  std::vector<std::string> shown;
  // The return type is written out because the body only throws: it would otherwise be deduced as
  // void, which does not fit the function RunOn takes.
  const int status = RunOn([]() -> std::unique_ptr<Platform> { throw std::bad_alloc(); },
                           [&](const std::string& text) { shown.push_back(text); });
  EXPECT_EQ(status, kExitFailure);
  EXPECT_EQ(shown, std::vector<std::string>{"Out of memory"});
}

}  // namespace
}  // namespace sidstar
