// src/platform/posix: the POSIX backend, where the system's own headers may be seen.
#include "platform/posix/stored_name_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace sidstar {
namespace {

TEST(StoredNameCacheTest, AnswersForTheSameFolderAndNameInAnyLetterCase) {
  StoredNameCache cache;
  EXPECT_EQ(cache.Find("", "sid_star"), nullptr);
  cache.Remember("", "sid_star", "Sid_Star");
  ASSERT_NE(cache.Find("", "SID_STAR"), nullptr);
  EXPECT_EQ(*cache.Find("", "SID_STAR"), "Sid_Star");
  EXPECT_EQ(cache.Find("sid", "sid_star"), nullptr);
  cache.Remember("Sid_Star", "xav_sid_star_ab.dat", "XAV_sid_star_AB.dat");
  ASSERT_NE(cache.Find("sid_star", "XAV_SID_STAR_AB.DAT"), nullptr);
  EXPECT_EQ(*cache.Find("sid_star", "XAV_SID_STAR_AB.DAT"), "XAV_sid_star_AB.dat");
  // A folder path and a name never run together into another pair.
  EXPECT_EQ(cache.Find("Sid_Star\\xav_sid_star_ab.dat", ""), nullptr);
  cache.Forget("", "Sid_Star");
  EXPECT_EQ(cache.Find("", "sid_star"), nullptr);
}

TEST(StoredNameCacheTest, StartsAfreshInsteadOfGrowingWithoutBound) {
  StoredNameCache cache;
  for (size_t i = 0; i < StoredNameCache::kCapacity; ++i) {
    cache.Remember("f", "n" + std::to_string(i), "N" + std::to_string(i));
  }
  EXPECT_NE(cache.Find("f", "n0"), nullptr);
  cache.Remember("f", "last", "LAST");
  EXPECT_EQ(cache.Find("f", "n0"), nullptr);
  EXPECT_NE(cache.Find("f", "last"), nullptr);
}

}  // namespace
}  // namespace sidstar
