#include "main/run.h"

#include <gtest/gtest.h>

#include "platform/memory_platform.h"

namespace sidstar {
namespace {

TEST(DeriveSourceNamesTest, TakesKeysFromTheNameAsItStands) {
  const struct {
    const ProcedureKind* kind;
    const char* name;
    const char* airport;
    const char* region;
    const char* source;
    const char* region_path;
  } cases[] = {
      {&kSidKind, "ABCD.txt", "ABCD", "AB", "sid\\ABCD.txt", "sid_star\\XAV_sid_star_AB.dat"},
      {&kSidKind, "A.txt", "A.tx", "A.", "sid\\A.txt", "sid_star\\XAV_sid_star_A..dat"},
      {&kStarKind, ".txt", ".txt", ".t", "star\\.txt", "sid_star\\XAV_sid_star_.t.dat"},
      {&kStarKind, "abcd.txt", "abcd", "ab", "star\\abcd.txt", "sid_star\\XAV_sid_star_ab.dat"},
      {&kSidKind, "A B.txt", "A B.", "A ", "sid\\A B.txt", "sid_star\\XAV_sid_star_A .dat"},
  };
  for (const auto& c : cases) {
    const SourceNames names = DeriveSourceNames(*c.kind, c.name);
    EXPECT_EQ(names.airport_key, c.airport) << c.name;
    EXPECT_EQ(names.region_key, c.region) << c.name;
    EXPECT_EQ(names.source_path, c.source) << c.name;
    EXPECT_EQ(names.region_path, c.region_path) << c.name;
  }
}

TEST(RunTest, WithoutSourcesLeavesAnEmptyOutputFolder) {
  MemoryPlatform platform;
  EXPECT_EQ(sidstar::Run(platform), kExitSuccess);
  EXPECT_EQ(platform.Tree(), std::vector<std::string>{"Sid_Star\\"});
  EXPECT_TRUE(platform.Notices().empty());
}

TEST(RunTest, ConvertsSidBeforeStarIntoOneRegionFile) {
  MemoryPlatform platform;
  platform.AddFile("star\\ABXY.txt", "P|ARR1|06|\r");
  platform.AddFile("sid\\ABCD.txt", "P|DEP1|24|\r");
  platform.AddFile("Sid_Star\\stale.dat", "old");
  EXPECT_EQ(sidstar::Run(platform), kExitSuccess);
  EXPECT_EQ(platform.FileContent("Sid_Star\\XAV_sid_star_AB.dat"),
            "[ABCD_SIDS]\r\nCount=1\r\n[ABCD_SID_000]\r\nId=DEP1\r\nRNW=24\r\n"
            "[ABXY_STARS]\r\nCount=1\r\n[ABXY_STAR_000]\r\nId=ARR1\r\nRNW=06\r\n");
  EXPECT_FALSE(platform.Exists("Sid_Star\\stale.dat"));
  EXPECT_TRUE(platform.Notices().empty());
}

TEST(RunTest, FailureShowsOneNoticeStopsTheRunAndFails) {
  MemoryPlatform platform;
  platform.AddFile("sid\\AAAA.txt", "P|A|1|\r");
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
  platform.AddFile("Sid_Star", "a file in the way");
  platform.AddFile("sid\\ABCD.txt", "P|A|1|\r");
  EXPECT_EQ(sidstar::Run(platform), kExitFailure);
  EXPECT_EQ(platform.Notices(), std::vector<std::string>{"Could NOT create Sid_Star"});
  EXPECT_EQ(platform.FileContent("Sid_Star"), "a file in the way");
}

TEST(RunTest, OutOfMemoryIsAFailureNotice) {
  class ExhaustedPlatform : public MemoryPlatform {
    bool MakeFolder(const std::string&) override { throw std::bad_alloc(); }
  } platform;
  EXPECT_EQ(sidstar::Run(platform), kExitFailure);
  EXPECT_EQ(platform.Notices(), std::vector<std::string>{"Out of memory"});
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
  ASSERT_EQ(platform.Calls().size(), 1u);
  EXPECT_EQ(platform.Calls()[0].operation, Operation::kLockWorkingFolder);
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
  EXPECT_EQ(sidstar::Run(platform), MemoryPlatform::kInterruptedStatus);
  EXPECT_TRUE(platform.EndedInterrupted());
  EXPECT_TRUE(platform.Notices().empty());
  EXPECT_TRUE(platform.Exists("Sid_Star\\XAV_sid_star_AB.dat"));
  EXPECT_FALSE(platform.Exists("Sid_Star\\XAV_sid_star_EF.dat"));
}

TEST(RunOnTest, PlatformThatCannotBeMadeForWantOfMemoryIsAFailureNotice) {
  std::vector<std::string> shown;
  const int status = RunOn([]() -> std::unique_ptr<Platform> { throw std::bad_alloc(); },
                           [&](const std::string& text) { shown.push_back(text); });
  EXPECT_EQ(status, kExitFailure);
  EXPECT_EQ(shown, std::vector<std::string>{"Out of memory"});
}

}  // namespace
}  // namespace sidstar
