/*
 * Checks that the derived keys and paths are plain byte cuts of the listed name, for both kinds of
 * procedure.
 */
#include "convert/sources.h"

#include <gtest/gtest.h>

namespace sidstar {
namespace {

TEST(DeriveSourceNamesTest, TakesKeysFromTheNameAsItStands) {
  // The dot gets no special treatment: "A.txt" gives the airport key "A.tx" and the region key
  // "A.", so its region path holds two dots before "dat". Small letters and spaces also stay as
  // they are.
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

}  // namespace
}  // namespace sidstar
