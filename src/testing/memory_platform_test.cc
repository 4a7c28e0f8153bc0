#include "testing/memory_platform.h"

#include <gtest/gtest.h>

#include "testing/error_testing.h"

namespace sidstar {
namespace {

TEST(MemoryPlatformTest, LooksUpNamesLikeTheSystemBackends) {
  MemoryPlatform platform;
  platform.AddFile("Sid_Star\\XAV_sid_star_AB.dat", "x");
  EXPECT_EQ(platform.FileContent("sid_star\\xav_SID_STAR_ab.dat"), "x");
  EXPECT_EQ(platform.CreateNewForWriting("sid_star\\XAV_sid_star_ab.dat"), nullptr);
  EXPECT_EQ(ErrorOf([&] { platform.OpenForReading("Sid_Star\\missing"); }), 2);
  EXPECT_EQ(ErrorOf([&] { platform.OpenForReading("nowhere\\missing"); }), 3);
  EXPECT_EQ(ErrorOf([&] { platform.OpenForReading("Sid_Star"); }), 5);
  EXPECT_EQ(ErrorOf([&] { platform.OpenForReading("Sid_Star\\..\\x"); }), 3);
}

TEST(MemoryPlatformTest, FailsTheChosenCallOnceOrFromThenOn) {
  MemoryPlatform platform;
  platform.AddFile("a", "abc");
  platform.FailOperation(Operation::kRead, 2, 32);
  auto file = platform.OpenForReading("a");
  char buffer[1];
  EXPECT_EQ(file->Read(buffer, 1), 1u);
  EXPECT_EQ(ErrorOf([&] { file->Read(buffer, 1); }), 32);
  EXPECT_EQ(file->Read(buffer, 1), 1u);
  platform.FailCall(platform.CallCount() + 1, 112, /*persistent=*/true);
  EXPECT_EQ(ErrorOf([&] { file->Read(buffer, 1); }), 112);
  EXPECT_FALSE(platform.MakeFolder("b"));
  EXPECT_EQ(platform.OpenHandles(), 1);
  EXPECT_EQ(ErrorOf([&] { file->Close(); }), 112);
  EXPECT_EQ(platform.OpenHandles(), 0);
}

}  // namespace
}  // namespace sidstar
