#include "testing/memory_platform.h"

#include <gtest/gtest.h>

#include "testing/error_testing.h"

namespace sidstar {
namespace {

// Lookups, errors and listings are held to the system backends by the
// platform contract; here what the fake adds: a path component that no
// Windows name can be refuses as on POSIX.
TEST(MemoryPlatformTest, RefusesComponentsThatNameNoEntry) {
  MemoryPlatform platform;
  platform.AddFile("Sid_Star\\XAV_sid_star_AB.dat", "x");
  EXPECT_EQ(platform.FileContent("sid_star\\xav_SID_STAR_ab.dat"), "x");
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
