/*
 * Runs FileReference on files held in a MemoryPlatform and compares the reference, or its absence,
 * with the expected one.
 */
#include "check/reference.h"

#include <gtest/gtest.h>

#include "testing/memory_platform.h"

namespace sidstar {
namespace {

// The first case samples latitudes 10, 11, 12 and longitudes 20, 21, 22, which gives 11, 21. In
// the second only A and D count, one too few.
TEST(FileReferenceTest, NeedsThreePointsInRangeThatTheRunWrites) {
  const struct {
    const char* content;
    std::optional<GeoPoint> reference;
  } cases[] = {
      {"P|A|1|\r\nS|A|10000000|20000000|\r\nS|B|11000000|21000000|\r\nS|C|12000000|22000000|\r\n",
       GeoPoint{11, 21}},
      // Dropped, malformed, out of range or before the first header: not counted.
      {"S|X|10000000|20000000|\r\nP|A|1|\r\nS| |10000000|20000000|\r\nS|A|10000000|20000000|\r\n"
       "S|B|110000|21000000|\r\nS|C|95000000|22000000|\r\nS|D|12000000|22000000|\r\n",
       std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    MemoryPlatform platform;
    platform.AddFile("sid\\ABCD.txt", c.content);
    const std::optional<GeoPoint> reference = FileReference(platform, "sid\\ABCD.txt");
    // Ends the test on a mismatch, so c.reference is dereferenced below only when it holds a
    // value.
    ASSERT_EQ(reference.has_value(), c.reference.has_value()) << c.content;
    if (reference) {
      EXPECT_DOUBLE_EQ(reference->latitude, c.reference->latitude);
      EXPECT_DOUBLE_EQ(reference->longitude, c.reference->longitude);
    }
    EXPECT_EQ(platform.OpenHandles(), 0);
  }
}

}  // namespace
}  // namespace sidstar
